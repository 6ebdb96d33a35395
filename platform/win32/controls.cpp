#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/backend/controls.h"
#include "platform/win32/native.h"
#include "platform/win32/utf16.h"

namespace platform::backend {
namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The font of the system's dialogs, for controls that are given none, at the scale now shown.
// The system gives it for the scale the program started at.
HFONT DefaultFont() {
    static const LOGFONTW system = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        return metrics.lfMessageFont;
    }();
    static const int startScale = win32::Scale();
    static std::vector<std::pair<int, HFONT>> made;  // by scale; kept for the whole run
    const int scale = win32::Scale();
    for (const auto& [at, font] : made) {
        if (at == scale) {
            return font;
        }
    }
    LOGFONTW spec = system;
    spec.lfHeight = ::MulDiv(spec.lfHeight, scale, startScale);
    made.emplace_back(scale, ::CreateFontIndirectW(&spec));
    return made.back().second;
}

// The character height of a font of so many points, in device pixels of the scale.
int FontHeight(double points) {
    return -::MulDiv(static_cast<int>(points * 100 + 0.5), win32::LogicalDpi() * win32::Scale(),
                     7200);
}

// A bitmap of the picture with each pixel as a square of the scale.
HBITMAP ScaledBitmap(const Image& picture, int scale) {
    const int width = picture.width * scale;
    const int height = picture.height * scale;
    const BITMAPINFO info = win32::DibInfo(width, height);
    void* bits = nullptr;
    HBITMAP made = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!made) {
        return nullptr;
    }
    const std::vector<std::uint32_t> pixels = win32::DibPixels(picture);
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out[static_cast<std::size_t>(y) * width + x] =
                pixels[static_cast<std::size_t>(y / scale) * picture.width + x / scale];
        }
    }
    return made;
}

// A font or bitmap the control made, deleted once the control no longer shows it.
template <typename Handle>
using OwnedGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, decltype(&::DeleteObject)>;

}  // namespace

// A child window, shown as the look the runtime keeps for it says.
struct NativeControl {
    ControlKind kind;
    ControlId id;  // a button's press is reported by it
    HWND window = nullptr;
    OwnedGdiObject<HFONT> font{nullptr, &::DeleteObject};      // the label's own, if given one
    OwnedGdiObject<HBITMAP> bitmap{nullptr, &::DeleteObject};  // the picture shown

    void Show(ControlChange change, const ControlLook& look);
};

void NativeControl::Show(ControlChange change, const ControlLook& look) {
    using win32::ToDevice;
    switch (change) {
        case ControlChange::Place:
            // Logical pixels, shown as device pixels of the scale.
            ::SetWindowPos(window, nullptr, ToDevice(look.left), ToDevice(look.top),
                           ToDevice(look.width), ToDevice(look.height),
                           SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case ControlChange::Caption:
            ::SetWindowTextW(window, win32::Utf16(look.caption).c_str());
            break;
        case ControlChange::Font: {
            if (!look.font) {
                ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), TRUE);
                break;
            }
            LOGFONTW made{};
            made.lfHeight = FontHeight(look.font->points);
            made.lfWeight = look.font->bold ? FW_BOLD : FW_NORMAL;
            made.lfCharSet = look.font->japanese ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
            win32::Utf16(look.font->face).copy(made.lfFaceName, LF_FACESIZE - 1);
            HFONT next = ::CreateFontIndirectW(&made);
            ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(next), TRUE);
            font.reset(next);
            break;
        }
        case ControlChange::Default:
            ::SendMessageW(window, BM_SETSTYLE, look.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                           TRUE);
            break;
        case ControlChange::Picture: {
            HBITMAP made = ScaledBitmap(look.picture, win32::Scale());
            if (!made) {
                break;
            }
            ::SendMessageW(window, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(made));
            bitmap.reset(made);
            break;
        }
        case ControlChange::Focus:
            ::SetFocus(window);
            break;
    }
}

NativeControl* MakeControl(WindowHandle form, ControlKind kind, ControlId id, const std::string&) {
    HWND parent = win32::NativeWindow(form);
    if (!parent) {
        return nullptr;
    }
    auto* control = new NativeControl{kind, id};
    const wchar_t* className = kind == ControlKind::Button ? L"BUTTON" : L"STATIC";
    const DWORD style = kind == ControlKind::Button    ? BS_PUSHBUTTON | WS_TABSTOP
                        : kind == ControlKind::Picture ? SS_BITMAP
                                                       : SS_LEFT | SS_NOPREFIX;
    control->window = ::CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                                        0, parent, nullptr, win32::Instance(), nullptr);
    if (kind == ControlKind::Button) {
        ::SetWindowLongPtrW(control->window, GWLP_USERDATA, static_cast<LONG_PTR>(id));
    }
    if (kind != ControlKind::Picture) {
        ::SendMessageW(control->window, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
    }
    return control;
}

void UpdateControl(NativeControl* control, const ControlLook& look, ControlChange change) {
    control->Show(change, look);
}

void DestroyControl(NativeControl* control) {
    ::SetWindowLongPtrW(control->window, GWLP_USERDATA, 0);
    ::DestroyWindow(control->window);
    delete control;  // and with it the font and the bitmap the window showed
}

bool FontFaceInstalled(const std::string& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    win32::Utf16(face).copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &wanted, &NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

SystemColors QuerySystemColors() {
    const auto colour = [](int which) {
        const DWORD c = ::GetSysColor(which);
        return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
    };
    return {colour(COLOR_BTNFACE), colour(COLOR_WINDOWTEXT)};
}

}  // namespace platform::backend
