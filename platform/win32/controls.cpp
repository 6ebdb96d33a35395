#include "platform/controls.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/form.h"
#include "platform/win32/font_faces.h"
#include "platform/win32/native.h"
#include "platform/win32/utf16.h"

namespace platform {
namespace {

::HWND ClientOf(Form& form) {
    return win32::NativeWindow(form.hwnd());
}

::HWND MakeChild(Form& parent, const wchar_t* className, DWORD style, const std::string& name) {
    return ::CreateWindowExW(0, className, win32::Utf16(name).c_str(),
                             WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, ClientOf(parent), nullptr,
                             win32::Instance(), nullptr);
}

// Twips of logical pixels, shown as device pixels of the scale.
void Place(::HWND control, int left, int top, int width, int height) {
    using win32::ToDevice;
    ::SetWindowPos(control, nullptr, ToDevice(win32::PixelsX(left)), ToDevice(win32::PixelsY(top)),
                   ToDevice(win32::PixelsX(width)), ToDevice(win32::PixelsY(height)),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FaceInstalled(const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    ::HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &wanted, &NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

std::wstring InstalledFace(const std::string& name) {
    return win32::FaceFor(name, &FaceInstalled);
}

bool IsJapaneseFace(const std::string& name) {
    return name.find("明朝") != std::string::npos || name.find("Mincho") != std::string::npos;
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

}  // namespace

COLORREF DialogFaceColor() {
    const DWORD c = ::GetSysColor(COLOR_BTNFACE);
    return Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// ---- Label

struct Label::Impl {
    ::HWND control = nullptr;
    HFONT font = nullptr;
    std::optional<FontSpec> spec;  // the font given, if any

    // The font given, or the dialogs' font, at the scale now shown.
    void ApplyFont() {
        if (!spec) {
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), TRUE);
            return;
        }
        LOGFONTW made{};
        made.lfHeight = FontHeight(spec->points);
        made.lfWeight = spec->bold ? FW_BOLD : FW_NORMAL;
        made.lfCharSet = IsJapaneseFace(spec->name) ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
        InstalledFace(spec->name).copy(made.lfFaceName, LF_FACESIZE - 1);
        HFONT next = ::CreateFontIndirectW(&made);
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(next), TRUE);
        if (font) {
            ::DeleteObject(font);
        }
        font = next;
    }
};

Label::Label(Form& parent, const std::string& name) : impl_(std::make_unique<Impl>()) {
    impl_->control = MakeChild(parent, L"STATIC", SS_LEFT | SS_NOPREFIX, "");
    ::SetWindowTextW(impl_->control, L"");
    ::SendMessageW(impl_->control, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
    win32::WhenScaleChanges(impl_.get(), [impl = impl_.get()](int, int) { impl->ApplyFont(); });
    (void)name;
}

Label::~Label() {
    win32::ForgetScaleChanges(impl_.get());
    ::DestroyWindow(impl_->control);
    if (impl_->font) {
        ::DeleteObject(impl_->font);
    }
}

void Label::Move(int left, int top, int width, int height) {
    Place(impl_->control, left, top, width, height);
}

void Label::SetCaption(const std::string& caption) {
    ::SetWindowTextW(impl_->control, win32::Utf16(caption).c_str());
}

void Label::SetFont(const FontSpec& font) {
    impl_->spec = font;
    impl_->ApplyFont();
}

// ---- Line: drawn by its form, over the form's surface

struct Line::Impl {
    HWND form{};
    win32::LineSpec spec;
};

Line::Line(Form& parent, const std::string&) : impl_(std::make_unique<Impl>()) {
    impl_->form = parent.hwnd();
    win32::AttachLine(impl_->form, &impl_->spec);
}

Line::~Line() {
    win32::DetachLine(impl_->form, &impl_->spec);
}

void Line::SetEnds(int x1, int y1, int x2, int y2) {
    impl_->spec.from = {win32::PixelsX(x1), win32::PixelsY(y1)};
    impl_->spec.to = {win32::PixelsX(x2), win32::PixelsY(y2)};
    win32::RepaintForm(impl_->form);
}

void Line::SetBorderWidth(int pixels) {
    impl_->spec.width = std::max(1, pixels);
    win32::RepaintForm(impl_->form);
}

void Line::SetBorderColor(COLORREF colour) {
    impl_->spec.hasColour = true;
    impl_->spec.colour = colour;
    win32::RepaintForm(impl_->form);
}

// ---- CommandButton

struct CommandButton::Impl {
    ::HWND control = nullptr;
    std::function<void()> click;  // runs OnClick; the form's window finds it by the control
};

CommandButton::CommandButton(Form& parent, const std::string& name)
    : impl_(std::make_unique<Impl>()) {
    impl_->control = MakeChild(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, "");
    (void)name;
    ::SendMessageW(impl_->control, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
    impl_->click = [this] {
        // Copied: the handler may close the window and so destroy this button.
        const std::function<void()> run = OnClick;
        if (run) {
            run();
        }
    };
    ::SetWindowLongPtrW(impl_->control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&impl_->click));
    win32::WhenScaleChanges(impl_.get(), [control = impl_->control](int, int) {
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), TRUE);
    });
}

CommandButton::~CommandButton() {
    win32::ForgetScaleChanges(impl_.get());
    ::SetWindowLongPtrW(impl_->control, GWLP_USERDATA, 0);
    ::DestroyWindow(impl_->control);
}

void CommandButton::Move(int left, int top, int width, int height) {
    Place(impl_->control, left, top, width, height);
}

void CommandButton::SetCaption(const std::string& caption) {
    ::SetWindowTextW(impl_->control, win32::Utf16(caption).c_str());
}

void CommandButton::SetDefault(bool isDefault) {
    ::SendMessageW(impl_->control, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void CommandButton::SetFocus() {
    ::SetFocus(impl_->control);
}

// ---- ImageControl

struct ImageControl::Impl {
    ::HWND control = nullptr;
    HBITMAP bitmap = nullptr;
    Image picture;

    // Shows the picture with each pixel as a square of the scale.
    void Show() {
        const int scale = win32::Scale();
        const int width = picture.width * scale;
        const int height = picture.height * scale;
        const BITMAPINFO info = win32::DibInfo(width, height);
        void* bits = nullptr;
        HBITMAP made = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!made) {
            return;
        }
        const std::vector<std::uint32_t> pixels = win32::DibPixels(picture);
        auto* out = static_cast<std::uint32_t*>(bits);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                out[static_cast<std::size_t>(y) * width + x] =
                    pixels[static_cast<std::size_t>(y / scale) * picture.width + x / scale];
            }
        }
        ::SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(made));
        ::SetWindowPos(control, nullptr, 0, 0, width, height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (bitmap) {
            ::DeleteObject(bitmap);
        }
        bitmap = made;
    }
};

ImageControl::ImageControl(Form& parent, const std::string&) : impl_(std::make_unique<Impl>()) {
    impl_->control = MakeChild(parent, L"STATIC", SS_BITMAP, "");
    win32::WhenScaleChanges(impl_.get(), [impl = impl_.get()](int, int) {
        if (impl->picture.width > 0) {
            impl->Show();
        }
    });
}

ImageControl::~ImageControl() {
    win32::ForgetScaleChanges(impl_.get());
    ::DestroyWindow(impl_->control);
    if (impl_->bitmap) {
        ::DeleteObject(impl_->bitmap);
    }
}

void ImageControl::Move(int left, int top) {
    ::SetWindowPos(impl_->control, nullptr, win32::ToDevice(win32::PixelsX(left)),
                   win32::ToDevice(win32::PixelsY(top)), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ImageControl::SetPicture(const Image& picture) {
    if (!picture.WellFormed()) {
        return;
    }
    impl_->picture = picture;
    impl_->Show();
}

}  // namespace platform
