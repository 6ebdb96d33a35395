// What loading, closing and unloading a form mean, the same on every window system: the backends
// add only showing and hiding the window itself.

#include <algorithm>
#include <vector>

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
    backend::RevealWindow(hwnd());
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
    HideUnloaded();
}

}  // namespace platform
