// The icon of forms given none of their own, kept apart from the forms: the program's identity
// sets it (application.cpp) before the first window is made.

#include "platform/form.h"

namespace platform {
namespace {

Image& Stored() {
    static Image icon;
    return icon;
}

}  // namespace

void Form::SetDefaultIcon(const Image& icon) {
    Stored() = icon;
}

const Image& Form::DefaultIcon() {
    return Stored();
}

}  // namespace platform
