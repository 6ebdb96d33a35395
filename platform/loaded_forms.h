#pragma once

// The collection of loaded windows, kept by the backends as forms are made and go (form.h).

#include "platform/form.h"

namespace platform {

// The form is loaded now: last in LoadedForms().
void AddLoadedForm(Form* form);
// The form is no longer loaded (or is going).
void RemoveLoadedForm(Form* form);

}  // namespace platform
