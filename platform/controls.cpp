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

using NativeChild = NativeControlOwner::Child;

// The controls alive, by the id their native child reports them by.
HandleTable<backend::ControlId, NativeChild*>& Controls() {
    static HandleTable<backend::ControlId, NativeChild*> controls{0x60000000};
    return controls;
}

}  // namespace

// A native child of a window's client area and what it shows, kept here so that the backend is
// handed the whole of it after each change, and can ask for it again.
class NativeControlOwner::Child {
  public:
    // `onClick`, if given, is the handler a press of the button runs: it lives as long as this.
    Child(Form& parent, backend::ControlKind kind, const std::string& name,
          const std::function<void()>* onClick = nullptr)
        : id_(Controls().Add(this)),
          onClick_(onClick),
          control_(backend::MakeControl(parent.hwnd(), kind, id_, name)) {}
    ~Child() {
        if (control_) {
            backend::DestroyControl(control_);
        }
        Controls().Remove(id_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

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

    void ShowAgain() {
        if (!control_) {
            return;
        }
        backend::UpdateControl(control_, look_, backend::ControlChange::Place);
        if (!look_.picture.pixels.empty()) {
            backend::UpdateControl(control_, look_, backend::ControlChange::Picture);
        } else {
            backend::UpdateControl(control_, look_, backend::ControlChange::Font);
        }
    }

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

NativeControlOwner::NativeControlOwner(std::unique_ptr<Child> child) : child_(std::move(child)) {}

NativeControlOwner::~NativeControlOwner() = default;

void CaptionedControl::Move(int left, int top, int width, int height) {
    child().Place(left, top, width, height);
}

void CaptionedControl::SetCaption(const std::string& caption) {
    child().Caption(caption);
}

namespace backend {

void DeliverButtonPress(ControlId id) {
    if (NativeChild* const* child = Controls().Find(id)) {
        (*child)->Press();
    }
}

void ShowControlsAgain() {
    Controls().ForEach([](ControlId, NativeChild* child) { child->ShowAgain(); });
}

}  // namespace backend

Color DialogFaceColor() {
    return backend::QuerySystemColors().dialogFace;
}

// ---- Label

Label::Label(Form& parent, const std::string& name)
    : CaptionedControl(std::make_unique<Child>(parent, backend::ControlKind::Label, name)) {}

void Label::SetFont(const FontSpec& font) {
    backend::FontChoice choice;
    choice.face = FaceFor(font.name, &backend::FontFaceInstalled);
    choice.points = font.points;
    choice.bold = font.bold;
    choice.japanese = IsJapaneseFace(font.name);
    child().Set(backend::ControlChange::Font,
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

CommandButton::CommandButton(Form& parent, const std::string& name)
    : CaptionedControl(
          std::make_unique<Child>(parent, backend::ControlKind::Button, name, &OnClick)) {}

void CommandButton::SetDefault(bool isDefault) {
    child().Set(backend::ControlChange::Default,
                [&](backend::ControlLook& look) { look.isDefault = isDefault; });
}

void CommandButton::SetFocus() {
    child().Set(backend::ControlChange::Focus, [](backend::ControlLook&) {});
}

// ---- ImageControl

ImageControl::ImageControl(Form& parent, const std::string& name)
    : NativeControlOwner(std::make_unique<Child>(parent, backend::ControlKind::Picture, name)) {}

void ImageControl::Move(int left, int top) {
    child().Set(backend::ControlChange::Place, [&](backend::ControlLook& look) {
        look.left = PixelsX(left);
        look.top = PixelsY(top);
    });
}

void ImageControl::SetPicture(const Image& picture) {
    if (!picture.WellFormed()) {
        return;
    }
    // Shown at its own size.
    child().Set(backend::ControlChange::Picture, [&](backend::ControlLook& look) {
        look.picture = picture;
        look.width = picture.width;
        look.height = picture.height;
    });
    child().Set(backend::ControlChange::Place, [](backend::ControlLook&) {});
}

}  // namespace platform
