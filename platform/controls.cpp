#include "platform/controls.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/backend/controls.h"
#include "platform/backend/window.h"
#include "platform/font_faces.h"
#include "platform/form.h"
#include "platform/handle_table.h"
#include "platform/screen.h"
#include "platform/window_pixels.h"

namespace platform {
namespace {

int PixelsX(int twips) {
    return PixelsFromTwips(twips, TwipsPerPixelX());
}
int PixelsY(int twips) {
    return PixelsFromTwips(twips, TwipsPerPixelY());
}

class NativeChild;

// The controls alive, by the id their native child reports them by.
HandleTable<backend::ControlId, NativeChild*>& Controls() {
    static HandleTable<backend::ControlId, NativeChild*> controls{0x60000000};
    return controls;
}

// A native child of a window's client area and what it shows, kept here so that the backend is
// handed the whole of it after each change, and can ask for it again.
class NativeChild {
  public:
    // `onClick`, if given, is the handler a press of the button runs: it lives as long as this.
    NativeChild(Form& parent, backend::ControlKind kind, const std::string& name,
                const std::function<void()>* onClick = nullptr)
        : id_(Controls().Add(this)),
          onClick_(onClick),
          control_(backend::MakeControl(parent.hwnd(), kind, id_, name)) {}
    ~NativeChild() {
        if (control_) {
            backend::DestroyControl(control_);
        }
        Controls().Remove(id_);
    }
    NativeChild(const NativeChild&) = delete;
    NativeChild& operator=(const NativeChild&) = delete;

    // Changes what the control shows and shows it.
    template <typename Change>
    void Set(backend::ControlChange what, Change&& change) {
        change(look_);
        if (control_) {
            backend::UpdateControl(control_, look_, what);
        }
    }

    // Twips of the client area.
    void Place(int left, int top, int width, int height) {
        Set(backend::ControlChange::Place, [&](backend::ControlLook& look) {
            look.left = PixelsX(left);
            look.top = PixelsY(top);
            look.width = PixelsX(width);
            look.height = PixelsY(height);
        });
    }

    void Caption(const std::string& caption) {
        Set(backend::ControlChange::Caption,
            [&](backend::ControlLook& look) { look.caption = caption; });
    }

    const backend::ControlLook& look() const { return look_; }

    void Press() const {
        if (onClick_ && *onClick_) {
            // Copied: the handler may close the window and so destroy this control.
            const std::function<void()> run = *onClick_;
            run();
        }
    }

  private:
    backend::ControlId id_;
    const std::function<void()>* onClick_;
    backend::ControlLook look_;
    backend::NativeControl* control_;
};

}  // namespace

namespace backend {

void DeliverButtonPress(ControlId id) {
    if (NativeChild* const* child = Controls().Find(id)) {
        (*child)->Press();
    }
}

const ControlLook* ControlLookOf(ControlId id) {
    NativeChild* const* child = Controls().Find(id);
    return child ? &(*child)->look() : nullptr;
}

}  // namespace backend

Color DialogFaceColor() {
    return backend::QuerySystemColors().dialogFace;
}

// ---- Label

struct Label::Impl {
    NativeChild child;
};

Label::Label(Form& parent, const std::string& name)
    : impl_(new Impl{NativeChild(parent, backend::ControlKind::Label, name)}) {}

Label::~Label() = default;

void Label::Move(int left, int top, int width, int height) {
    impl_->child.Place(left, top, width, height);
}

void Label::SetCaption(const std::string& caption) {
    impl_->child.Caption(caption);
}

void Label::SetFont(const FontSpec& font) {
    backend::FontChoice choice;
    choice.face = FaceFor(font.name, &backend::FontFaceInstalled);
    choice.points = font.points;
    choice.bold = font.bold;
    choice.japanese = IsJapaneseFace(font.name);
    impl_->child.Set(backend::ControlChange::Font,
                     [&](backend::ControlLook& look) { look.font = choice; });
}

// ---- Line

// A line is drawn by the runtime over its form's persistent image, above what the program draws
// there and untouched by Cls; the form's window may go first.
struct Line::Impl {
    WindowHandle form;
    backend::PixelSurface::Line line;
    std::optional<Color> colour;  // none: the system's window-text colour

    void Show() {
        if (backend::SurfaceWindow* window = backend::SurfaceWindowOf(form)) {
            line.colour = colour.value_or(backend::QuerySystemColors().windowText);
            window->surface.SetLine(this, line);
            window->surface.present();
        }
    }
};

// Shown once its ends, width or colour are first given.
Line::Line(Form& parent, const std::string&) : impl_(new Impl{parent.hwnd(), {}, {}}) {}

Line::~Line() {
    if (backend::SurfaceWindow* window = backend::SurfaceWindowOf(impl_->form)) {
        window->surface.RemoveLine(impl_.get());
        window->surface.present();
    }
}

void Line::SetEnds(int x1, int y1, int x2, int y2) {
    auto& line = impl_->line;
    line.x1 = PixelsX(x1);
    line.y1 = PixelsY(y1);
    line.x2 = PixelsX(x2);
    line.y2 = PixelsY(y2);
    impl_->Show();
}

void Line::SetBorderWidth(int pixels) {
    impl_->line.width = std::max(1, pixels);
    impl_->Show();
}

void Line::SetBorderColor(Color colour) {
    impl_->colour = colour;
    impl_->Show();
}

// ---- CommandButton

struct CommandButton::Impl {
    NativeChild child;
};

CommandButton::CommandButton(Form& parent, const std::string& name)
    : impl_(new Impl{NativeChild(parent, backend::ControlKind::Button, name, &OnClick)}) {}

CommandButton::~CommandButton() = default;

void CommandButton::Move(int left, int top, int width, int height) {
    impl_->child.Place(left, top, width, height);
}

void CommandButton::SetCaption(const std::string& caption) {
    impl_->child.Caption(caption);
}

void CommandButton::SetDefault(bool isDefault) {
    impl_->child.Set(backend::ControlChange::Default,
                     [&](backend::ControlLook& look) { look.isDefault = isDefault; });
}

void CommandButton::SetFocus() {
    impl_->child.Set(backend::ControlChange::Focus, [](backend::ControlLook&) {});
}

// ---- ImageControl

struct ImageControl::Impl {
    NativeChild child;
};

ImageControl::ImageControl(Form& parent, const std::string& name)
    : impl_(new Impl{NativeChild(parent, backend::ControlKind::Picture, name)}) {}

ImageControl::~ImageControl() = default;

void ImageControl::Move(int left, int top) {
    impl_->child.Set(backend::ControlChange::Place, [&](backend::ControlLook& look) {
        look.left = PixelsX(left);
        look.top = PixelsY(top);
    });
}

void ImageControl::SetPicture(const Image& picture) {
    if (!picture.WellFormed()) {
        return;
    }
    // Shown at its own size.
    impl_->child.Set(backend::ControlChange::Picture, [&](backend::ControlLook& look) {
        look.picture = picture;
        look.width = picture.width;
        look.height = picture.height;
    });
    impl_->child.Set(backend::ControlChange::Place, [](backend::ControlLook&) {});
}

}  // namespace platform
