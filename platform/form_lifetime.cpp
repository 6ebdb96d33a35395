// What making, loading, closing and unloading a form mean, the same on every window system: the
// backends add only the window itself, showing and hiding it and the modal loop.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/backend/events.h"
#include "platform/backend/window.h"
#include "platform/form.h"
#include "platform/loaded_forms.h"

namespace platform {
namespace {

std::vector<Form*>& LoadedList() {
    static std::vector<Form*> forms;
    return forms;
}

}  // namespace

struct Form::Impl {
    WindowHandle hwnd{};  // none when the system made no window
};

Form::Form(std::string name)
    : name_(std::move(name)), caption_(name_), impl_(std::make_unique<Impl>()) {
    impl_->hwnd = backend::MakeWindow(WindowHandle{}, name_);
    if (backend::SurfaceWindow* window = backend::SurfaceWindowOf(impl_->hwnd)) {
        window->autoRedraw = true;  // a form's window always shows its image
    }
    backend::AttachEvents(impl_->hwnd, backend::EventsOf(*this));
    AddLoadedForm(this);
    if (DefaultIcon().WellFormed()) {
        SetIcon(DefaultIcon());
    }
}

Form::~Form() {
    backend::DetachEvents(impl_->hwnd);
    RemoveLoadedForm(this);
    backend::EndModal(impl_->hwnd);
    backend::EndWindowOutsideDelivery(impl_->hwnd);
}

WindowHandle Form::hwnd() const {
    return impl_->hwnd;
}

void AddLoadedForm(Form* form) {
    LoadedList().push_back(form);
}

void RemoveLoadedForm(Form* form) {
    auto& forms = LoadedList();
    forms.erase(std::remove(forms.begin(), forms.end(), form), forms.end());
}

std::vector<Form*> LoadedForms() {
    return LoadedList();
}

void Form::Show() {
    if (!loaded_) {
        loaded_ = true;
        AddLoadedForm(this);
    }
    backend::ShowOrHideWindow(hwnd(), true);
}

void Form::ShowModal(const Form* owner) {
    backend::RunModal(hwnd(), owner && owner != this ? owner->hwnd() : WindowHandle{}, [this] {
        Show();
        return loaded_;
    });
}

void Form::Close() {
    if (!loaded_ || closing_) {
        return;
    }
    closing_ = true;
    if (OnQueryUnload) {
        OnQueryUnload();
    }
    closing_ = false;
    Unload();
}

void Form::Unload() {
    if (!loaded_) {
        return;
    }
    loaded_ = false;
    RemoveLoadedForm(this);
    // Attached anew: a delivery whose handler closed the form raises nothing more for it.
    backend::AttachEvents(hwnd(), backend::EventsOf(*this));
    HideUnloaded();
}

void Form::HideUnloaded() {
    // The loop first: ending it gives the other windows their input back, and hiding the modal
    // window then hands the activation to one of them rather than to another program's.
    backend::EndModal(hwnd());
    backend::ShowOrHideWindow(hwnd(), false);
}

}  // namespace platform
