// What every file of the Win32 backend shares: the native window behind a handle, the
// persistent images, colour and icon conversions, the window classes and one message step.

#include <windowsx.h>

#include <algorithm>
#include <cstddef>
#include <cwchar>

#include "platform/form.h"
#include "platform/win32/native.h"

namespace platform::win32 {

HWND NativeWindow(platform::WindowHandle window) {
    const auto* state = static_cast<const SurfaceWindow*>(backend::SurfaceWindowOf(window));
    return state ? state->native : nullptr;
}

// ---- Persistent images

namespace {

// One memory DC with a DIB section that every paint reuses: the system copies a DIB section to
// a window along its fast path (a BitBlt), where pixels handed over from the program's own
// memory (StretchDIBits) are converted anew on every call. It grows to the largest image shown
// and lives as long as the process.
struct PaintBuffer {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    std::uint32_t* bits = nullptr;  // 0x00RRGGBB per pixel, top row first
    int width = 0;
    int height = 0;

    // Room for an image of this size; false when the system has no memory for it.
    bool Reserve(int w, int h) {
        if (bits && w <= width && h <= height) {
            return true;
        }
        if (!dc) {
            HDC screen = ::GetDC(nullptr);
            dc = ::CreateCompatibleDC(screen);
            ::ReleaseDC(nullptr, screen);
            if (!dc) {
                return false;
            }
        }
        const int newWidth = std::max(w, width);
        const int newHeight = std::max(h, height);
        const BITMAPINFO info = DibInfo(newWidth, newHeight);
        void* newBits = nullptr;
        HBITMAP grown = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &newBits, nullptr, 0);
        if (!grown) {
            return false;
        }
        ::SelectObject(dc, grown);  // the DC's own first bitmap needs no putting back: it stays
        if (bitmap) {
            ::DeleteObject(bitmap);
        }
        bitmap = grown;
        bits = static_cast<std::uint32_t*>(newBits);
        width = newWidth;
        height = newHeight;
        return true;
    }
};

PaintBuffer& ThePaintBuffer() {
    static PaintBuffer* const buffer = new PaintBuffer;
    return *buffer;
}

}  // namespace

void ShowImage(HDC target, const platform::Image& image) {
    PaintBuffer& buffer = ThePaintBuffer();
    if (!image.WellFormed() || !buffer.Reserve(image.width, image.height)) {
        return;
    }
    ::GdiFlush();  // the system may still be reading the section from the last paint
    for (int y = 0; y < image.height; ++y) {
        std::transform(image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width,
                       image.pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * image.width,
                       buffer.bits + static_cast<std::ptrdiff_t>(y) * buffer.width, DibPixel);
    }
    const int scale = Scale();
    if (scale == 1) {
        ::BitBlt(target, 0, 0, image.width, image.height, buffer.dc, 0, 0, SRCCOPY);
        return;
    }
    // COLORONCOLOR drops or repeats whole pixels: at a whole scale each pixel is repeated into
    // its square, with no colour of a neighbour mixed in.
    const int oldMode = ::SetStretchBltMode(target, COLORONCOLOR);
    ::StretchBlt(target, 0, 0, image.width * scale, image.height * scale, buffer.dc, 0, 0,
                 image.width, image.height, SRCCOPY);
    ::SetStretchBltMode(target, oldMode);
}

// ---- Colours and images

BITMAPINFO DibInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

std::vector<std::uint32_t> DibPixels(const platform::Image& image) {
    std::vector<std::uint32_t> pixels(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), pixels.begin(), DibPixel);
    return pixels;
}

HICON IconFromImage(const platform::Image& image) {
    if (!image.WellFormed()) {
        return nullptr;
    }
    const BITMAPINFO info = DibInfo(image.width, image.height);
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP colour = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (!colour) {
        return nullptr;
    }
    std::vector<std::uint32_t> pixels = DibPixels(image);
    for (std::uint32_t& p : pixels) {
        p |= 0xFF000000;  // opaque
    }
    std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
    // An all-zero AND mask: every pixel is the colour bitmap's.
    const std::vector<BYTE> maskBits(
        static_cast<std::size_t>((image.width + 15) / 16 * 2) * image.height, 0);
    HBITMAP mask = ::CreateBitmap(image.width, image.height, 1, 1, maskBits.data());
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmColor = colour;
    icon.hbmMask = mask;
    HICON result = ::CreateIconIndirect(&icon);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    return result;
}

// ---- Classes and the message step

const wchar_t kFormClass[] = L"KobantoForm";
const wchar_t kPictureBoxClass[] = L"KobantoPictureBox";

HINSTANCE Instance() {
    return ::GetModuleHandleW(nullptr);
}

void RegisterClasses() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    // Double clicks arrive as WM_LBUTTONDBLCLK: the second press of a double click.
    form.style = CS_DBLCLKS;
    form.lpfnWndProc = &SurfaceProc;
    form.hInstance = Instance();
    form.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    form.lpszClassName = kFormClass;
    ::RegisterClassExW(&form);

    WNDCLASSEXW box = form;
    box.lpszClassName = kPictureBoxClass;
    ::RegisterClassExW(&box);
}

void DispatchOne(MSG& message) {
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
        // Anywhere in a form's window, its controls included; a message box's window is of
        // another class, and its GWLP_USERDATA is not a state.
        HWND root = ::GetAncestor(message.hwnd, GA_ROOT);
        wchar_t name[32] = {};
        if (root && ::GetClassNameW(root, name, 32) != 0 && std::wcscmp(name, kFormClass) == 0) {
            const SurfaceWindow* form = StateFor(root, WM_NULL, 0);
            if (form && backend::DeliverDefaultKey(form->hwnd)) {
                return;
            }
        }
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

namespace {

// What a mouse button's message stands for.
struct PointerButton {
    backend::PointerAction action = backend::PointerAction::Press;
    int button = 0;
};

// The second press of a double click arrives as the button's double-click message alone (the
// window classes ask for them: CS_DBLCLKS); only the left button has double clicks of its own.
std::optional<PointerButton> ButtonOf(UINT message) {
    using enum backend::PointerAction;
    switch (message) {
        case WM_LBUTTONDOWN:
            return PointerButton{Press, vbLeftButton};
        case WM_LBUTTONDBLCLK:
            return PointerButton{DoublePress, vbLeftButton};
        case WM_LBUTTONUP:
            return PointerButton{Release, vbLeftButton};
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
            return PointerButton{Press, vbRightButton};
        case WM_RBUTTONUP:
            return PointerButton{Release, vbRightButton};
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            return PointerButton{Press, vbMiddleButton};
        case WM_MBUTTONUP:
            return PointerButton{Release, vbMiddleButton};
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<backend::PointerEvent> PointerOf(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    using enum backend::PointerAction;
    const std::optional<PointerButton> pointer =
        message == WM_MOUSEMOVE ? PointerButton{Move, 0} : ButtonOf(message);
    if (!pointer) {
        return std::nullopt;
    }
    // The shift code (1 Shift, 2 Ctrl, 4 Alt): Alt is not in the message's key state and is read
    // from the keyboard.
    const int shift = (wParam & MK_SHIFT ? 1 : 0) | (wParam & MK_CONTROL ? 2 : 0) |
                      (::GetKeyState(VK_MENU) & 0x8000 ? 4 : 0);
    POINT onScreen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ClientToScreen(window, &onScreen);
    // MK_LBUTTON is the primary button, swapped or not.
    return backend::PointerEvent{pointer->action,
                                 pointer->button,
                                 shift,
                                 ToLogical(GET_X_LPARAM(lParam)),
                                 ToLogical(GET_Y_LPARAM(lParam)),
                                 {PlaceFromDevice(onScreen.x), PlaceFromDevice(onScreen.y)},
                                 (wParam & MK_LBUTTON) != 0};
}

void HoldPointerWhileLeftPressed(HWND window, const backend::PointerEvent& event) {
    if (event.button != vbLeftButton) {
        return;
    }
    if (event.action != backend::PointerAction::Release) {
        ::SetCapture(window);
    } else if (::GetCapture() == window) {
        ::ReleaseCapture();
    }
}

}  // namespace platform::win32
