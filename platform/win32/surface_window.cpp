// A form's and a picture box's windows on Win32: made, found and ended alike.

#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/win32/native.h"
#include "platform/win32/utf16.h"

namespace platform {

namespace win32 {

void SurfaceWindow::FitSurface() {
    RECT client{};
    ::GetClientRect(native, &client);
    surface.Fit(ToLogical(client.right), ToLogical(client.bottom), backColor);
}

void SurfaceWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(native, &paint);
    RECT client{};
    ::GetClientRect(native, &client);
    const Image& image = surface.image();
    if (!autoRedraw || ToDevice(image.width) < client.right ||
        ToDevice(image.height) < client.bottom) {
        HBRUSH back = ::CreateSolidBrush(ToNative(backColor));
        ::FillRect(dc, &client, back);
        ::DeleteObject(back);
    }
    if (autoRedraw) {
        ShowImage(dc, image);
    }
    ::EndPaint(native, &paint);
}

SurfaceWindow* StateFor(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<SurfaceWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SurfaceWindow* state = StateFor(window, message, lParam);
    if (!state) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (const std::optional<LRESULT> answer = state->KindMessage(message, wParam, lParam)) {
        return *answer;
    }
    if (const std::optional<backend::PointerEvent> pointer =
            PointerOf(window, message, wParam, lParam)) {
        HoldPointerWhileLeftPressed(window, *pointer);
        // Every release is answered too, so that the default handling sends no WM_CONTEXTMENU.
        // The window may be gone when this returns (a handler ended it, or its form went), and
        // its state with it: nothing of it is read after.
        backend::DeliverPointer(state->hwnd, *pointer);
        return 0;
    }
    switch (message) {
        case WM_PAINT:
            state->Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers every pixel
        case WM_SIZE:
            state->FitSurface();
            return 0;
        case WM_NCDESTROY:
            DestroyState(window);
            break;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void DestroyState(HWND window) {
    SurfaceWindow* state = StateFor(window, WM_NULL, 0);
    backend::WindowDestroyed(state->hwnd);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete state;
}

}  // namespace win32

namespace backend {

WindowHandle MakeWindow(WindowHandle parent, const std::string& caption) {
    win32::RegisterClasses();
    HWND parentWindow = nullptr;
    if (parent != WindowHandle{} && !(parentWindow = win32::NativeWindow(parent))) {
        return {};
    }
    win32::SurfaceWindow* state = parentWindow ? win32::NewBoxWindow() : win32::NewFormWindow();
    state->native = ::CreateWindowExW(state->ExStyle(),
                                      parentWindow ? win32::kPictureBoxClass : win32::kFormClass,
                                      win32::Utf16(caption).c_str(), state->Style(), 0, 0, 0, 0,
                                      parentWindow, nullptr, win32::Instance(), state);
    if (!state->native) {
        delete state;
        return {};
    }
    WindowMade(state, parentWindow != nullptr);
    state->surface.present = [native = state->native] { ::InvalidateRect(native, nullptr, FALSE); };
    state->Made();
    return state->hwnd;
}

// The state goes with the window, at its WM_NCDESTROY.
void EndWindow(WindowHandle window) {
    if (HWND native = win32::NativeWindow(window)) {
        ::DestroyWindow(native);
    }
}

}  // namespace backend

}  // namespace platform
