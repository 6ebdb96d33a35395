#include "platform/backend/system.h"
#include "platform/win32/native.h"

namespace platform {

namespace win32 {

void SessionEnding() {
    backend::RequestProgramEnd();
}

}  // namespace win32

namespace backend {

void WatchEndRequests() {
    // The session's end comes to every top-level window as WM_ENDSESSION (form.cpp).
}

}  // namespace backend
}  // namespace platform
