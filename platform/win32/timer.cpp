#include "platform/backend/timer.h"

#include "platform/win32/native.h"

namespace platform::backend {
namespace {

// A thread timer's tick: it comes from whichever message loop is running, the menu's and the
// message box's included.
void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    DeliverTick(TimerId{id});
}

}  // namespace

TimerId StartTimer(int milliseconds) {
    return TimerId{::SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), &Tick)};
}

void StopTimer(TimerId timer) {
    ::KillTimer(nullptr, static_cast<UINT_PTR>(timer));
}

}  // namespace platform::backend
