#include "platform/window_system.h"

namespace platform {

// There is one window system here, and it places top-level windows where they ask to be.
bool TopLevelPositionsKnown() {
    return true;
}

}  // namespace platform
