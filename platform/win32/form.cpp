#include "platform/form.h"

#include <algorithm>

#include "platform/backend/controls.h"
#include "platform/backend/events.h"
#include "platform/backend/surface_present.h"
#include "platform/backend/window.h"
#include "platform/loaded_forms.h"
#include "platform/screen.h"
#include "platform/win32/native.h"
#include "platform/win32/utf16.h"

// Sent by systems that show windows per screen at its own DPI; older headers lack them.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_GETDPISCALEDSIZE
#define WM_GETDPISCALEDSIZE 0x02E4
#endif

namespace platform {
namespace {

// Windows kept out of the taskbar that still need a caption (the About window) are owned by this
// hidden window: the taskbar shows no owned window.
HWND HiddenOwner() {
    static HWND owner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                          win32::Instance(), nullptr);
    return owner;
}

}  // namespace

// A form's window state (see win32::SurfaceWindow).
struct FormWindow final : win32::SurfaceWindow {
    ~FormWindow() override {
        if (backBrush) {
            ::DeleteObject(backBrush);
        }
        if (icon) {
            ::DestroyIcon(icon);
        }
    }

    backend::WindowLook look;
    HBRUSH backBrush = nullptr;  // for the labels' background
    HICON icon = nullptr;
    // The modal loop running for this window, if any: set to false to end it.
    bool* modalRunning = nullptr;

    DWORD Style() const override {
        return look.border == BorderStyle::None
                   ? WS_POPUP | WS_CLIPCHILDREN
                   : WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    }
    DWORD ExStyle() const override {
        DWORD ex = 0;
        if (look.border == BorderStyle::FixedDialog) {
            ex |= WS_EX_DLGMODALFRAME;
        } else if (!look.showInTaskbar) {
            ex |= WS_EX_TOOLWINDOW;  // no taskbar button, no caption to make small
        }
        if (look.topMost) {
            ex |= WS_EX_TOPMOST;
        }
        return ex;
    }

    void ApplyStyles() {
        ::SetWindowLongPtrW(
            native, GWL_STYLE,
            static_cast<LONG_PTR>(Style()) | (::IsWindowVisible(native) ? WS_VISIBLE : 0));
        ::SetWindowLongPtrW(native, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle()));
        const bool owned = look.border == BorderStyle::FixedDialog && !look.showInTaskbar;
        ::SetWindowLongPtrW(native, GWLP_HWNDPARENT,
                            reinterpret_cast<LONG_PTR>(owned ? HiddenOwner() : nullptr));
        ::SetWindowPos(native, look.topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }

    void Made() override {
        // The scale starts from the DPI the system had when the user logged on; the screen the
        // first window opens on may have been set to another since. Later windows, made at the
        // desktop's origin too, keep the scale the program has meanwhile: the main window may be
        // on another screen than the origin's, and a scale follows the screens the program's
        // windows are moved to (WM_DPICHANGED), not where a window is made.
        if (const int dpi = win32::WindowDpi(native); dpi > 0 && LoadedForms().empty()) {
            win32::ChangeScale(win32::ScaleForDpi(dpi));
        }
    }

    void BackColorChanged() override {
        if (backBrush) {
            ::DeleteObject(backBrush);
            backBrush = nullptr;
        }
        ::InvalidateRect(native, nullptr, TRUE);
    }

    // A form's own messages (see SurfaceWindow::KindMessage).
    std::optional<LRESULT> KindMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_CAPTURECHANGED:
            case WM_CANCELMODE: {
                // Another window took the pointer (a menu, a message box): a drag armed here ends.
                // The default handling of WM_CANCELMODE lets the capture go.
                backend::PointerEvent lost;
                lost.action = backend::PointerAction::Lost;
                backend::DeliverPointer(hwnd, lost);
                break;
            }
            case WM_DPICHANGED: {
                // Moved to a screen of another DPI: the whole program takes that screen's scale,
                // and this window the place the system suggests for it.
                const auto* suggested = reinterpret_cast<const RECT*>(lParam);
                win32::PlaceScale();  // kept at the scale the program started with
                win32::ChangeScale(win32::ScaleForDpi(LOWORD(wParam)));
                // The new screen's frame and caption around the same client area, also where the
                // scale stays the same.
                backend::WindowPlace frame;
                frame.clientSize = {surface.image().width, surface.image().height};
                backend::PlaceWindow(hwnd, frame);
                ::SetWindowPos(native, nullptr, suggested->left, suggested->top, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                return 0;
            }
            case WM_GETDPISCALEDSIZE: {
                // The size the window will have on the new screen: whole squares of the new scale,
                // not the old size stretched by the ratio of the two DPIs.
                RECT client{};
                ::GetClientRect(native, &client);
                const int to = win32::ScaleForDpi(static_cast<int>(wParam));
                RECT r{0, 0, win32::ToLogical(client.right) * to,
                       win32::ToLogical(client.bottom) * to};
                win32::AdjustWindowRectForDpi(r, Style(), ExStyle(), static_cast<int>(wParam));
                auto* size = reinterpret_cast<SIZE*>(lParam);
                size->cx = r.right - r.left;
                size->cy = r.bottom - r.top;
                return TRUE;
            }
            case WM_MOVE:
                // Every step of a move, the system's move loop included.
                backend::DeliverMoved(hwnd);
                return 0;
            case WM_COMMAND:
                if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                    backend::DeliverButtonPress(static_cast<backend::ControlId>(
                        ::GetWindowLongPtrW(reinterpret_cast<HWND>(lParam), GWLP_USERDATA)));
                    return 0;
                }
                break;
            case WM_CTLCOLORSTATIC: {
                HDC dc = reinterpret_cast<HDC>(wParam);
                ::SetBkColor(dc, win32::ToNative(backColor));
                ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
                if (!backBrush) {
                    backBrush = ::CreateSolidBrush(win32::ToNative(backColor));
                }
                return reinterpret_cast<LRESULT>(backBrush);
            }
            case WM_CLOSE:
                // The window system asks to close: the form decides, through its own close
                // handling.
                backend::DeliverCloseRequest(hwnd);
                return 0;
            case WM_QUERYENDSESSION:
                return TRUE;
            case WM_ENDSESSION:
                if (wParam) {
                    win32::SessionEnding();
                }
                return 0;
            default:
                break;
        }
        return std::nullopt;
    }
};

win32::SurfaceWindow* win32::NewFormWindow() {
    return new FormWindow;
}

namespace {

// A form's state from its handle; nullptr for any other window, or none.
FormWindow* FormOf(platform::WindowHandle window) {
    return dynamic_cast<FormWindow*>(backend::SurfaceWindowOf(window));
}

}  // namespace

namespace backend {

// Places and sizes are logical pixels: a window at device pixel 201 of a desktop that started
// at twice the scale is at logical pixel 101, whichever screen it is on now.
Rect WindowFrame(WindowHandle window) {
    HWND native = win32::NativeWindow(window);
    RECT r{};
    if (!native || !::GetWindowRect(native, &r)) {
        return {};
    }
    if (::GetWindowLongPtrW(native, GWL_STYLE) & WS_CHILD) {
        ::MapWindowPoints(nullptr, ::GetParent(native), reinterpret_cast<POINT*>(&r), 2);
        return {win32::ToLogical(r.left), win32::ToLogical(r.top), win32::ToLogical(r.right),
                win32::ToLogical(r.bottom)};
    }
    const int left = win32::PlaceFromDevice(r.left);
    const int top = win32::PlaceFromDevice(r.top);
    return {left, top, left + win32::ToLogical(r.right - r.left),
            top + win32::ToLogical(r.bottom - r.top)};
}

// Logical pixels: a child window's shown as device pixels of the scale, a top-level window's
// place as the desktop's (see PlaceToDevice), its client area with the frame of the screen it
// is on around it.
void PlaceWindow(WindowHandle window, const WindowPlace& place) {
    HWND native = win32::NativeWindow(window);
    win32::SurfaceWindow* state = native ? win32::StateFor(native, WM_NULL, 0) : nullptr;
    if (!state) {
        return;
    }
    const bool child = (::GetWindowLongPtrW(native, GWL_STYLE) & WS_CHILD) != 0;
    const bool toTop = place.toTop && child;
    UINT flags = SWP_NOACTIVATE | (toTop ? 0 : SWP_NOZORDER);
    RECT size{};
    if (place.clientSize) {
        size = {0, 0, win32::ToDevice(place.clientSize->width),
                win32::ToDevice(place.clientSize->height)};
        if (!child) {
            win32::AdjustWindowRectForDpi(size, state->Style(), state->ExStyle(),
                                          win32::WindowDpi(native));
        }
    } else {
        flags |= SWP_NOSIZE;
    }
    POINT at{};
    if (place.origin) {
        at = child ? POINT{win32::ToDevice(place.origin->x), win32::ToDevice(place.origin->y)}
                   : POINT{win32::PlaceToDevice(place.origin->x),
                           win32::PlaceToDevice(place.origin->y)};
    } else {
        flags |= SWP_NOMOVE;
    }
    if (place.clientSize || place.origin || toTop) {
        ::SetWindowPos(native, toTop ? HWND_TOP : nullptr, at.x, at.y, size.right - size.left,
                       size.bottom - size.top, flags);
    }
    if (place.clientSize) {
        state->FitSurface();
    }
}

void SetWindowLook(WindowHandle window, const WindowLook& look, const LookChanges& changed) {
    if (changed.tooltip) {
        win32::SetBoxTooltip(window, look.tooltip);
    }
    FormWindow* impl = FormOf(window);
    if (!impl) {
        return;  // a child window has no frame, caption or icon of its own
    }
    impl->look = look;
    if (changed.frame) {
        impl->ApplyStyles();
    }
    if (changed.caption) {
        ::SetWindowTextW(impl->native, win32::Utf16(look.caption).c_str());
    }
    HICON made = changed.icon ? win32::IconFromImage(look.icon) : nullptr;
    if (made) {
        ::SendMessageW(impl->native, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
        ::SendMessageW(impl->native, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
        if (impl->icon) {
            ::DestroyIcon(impl->icon);
        }
        impl->icon = made;
    }
}

void RunModal(WindowHandle window, WindowHandle owner, const std::function<bool()>& show) {
    FormWindow* state = FormOf(window);
    if (!state) {
        return;
    }
    // Every other window of the program takes no input while this one is open.
    std::vector<HWND> disabled;
    for (Form* other : LoadedForms()) {
        HWND native = win32::NativeWindow(other->hwnd());
        if (native != state->native && native && ::IsWindowEnabled(native)) {
            ::EnableWindow(native, FALSE);
            disabled.push_back(native);
        }
    }
    if (HWND ownerWindow = win32::NativeWindow(owner)) {
        // Owned: kept above its owner and with the owner's program.
        ::SetWindowLongPtrW(state->native, GWLP_HWNDPARENT,
                            reinterpret_cast<LONG_PTR>(ownerWindow));
    }
    bool running = show();
    ::SetForegroundWindow(state->native);
    state->modalRunning = &running;
    MSG message;
    while (running) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            ::PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
            break;
        }
        win32::DispatchOne(message);
    }
    // The window may be gone by now (running was cleared before it went): only locals below.
    for (HWND native : disabled) {
        if (::IsWindow(native)) {
            ::EnableWindow(native, TRUE);
        }
    }
    if (running) {
        state->modalRunning = nullptr;
    }
}

void EndModal(WindowHandle window) {
    FormWindow* state = FormOf(window);
    if (!state || !state->modalRunning) {
        return;
    }
    // Other windows first: hiding the modal one would otherwise hand the activation to some
    // other program's window.
    *state->modalRunning = false;
    state->modalRunning = nullptr;
    for (Form* other : LoadedForms()) {
        if (HWND native = win32::NativeWindow(other->hwnd())) {
            ::EnableWindow(native, TRUE);
        }
    }
    ::PostMessageW(nullptr, WM_NULL, 0, 0);
}

void SetWindowShown(WindowHandle window, bool shown) {
    HWND native = win32::NativeWindow(window);
    if (!native) {
        return;
    }
    ::ShowWindow(native, shown ? SW_SHOW : SW_HIDE);
    if (shown) {
        ::UpdateWindow(native);
    }
}

}  // namespace backend

}  // namespace platform
