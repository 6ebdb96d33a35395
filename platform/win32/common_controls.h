#pragma once

// The system's common controls (here only the tooltip), loaded the first time one is needed.

namespace platform::win32 {

// Loads comctl32 and registers its tooltip class, once per process; false when either failed,
// and then on every later call without trying again.
bool TooltipClassReady();

}  // namespace platform::win32
