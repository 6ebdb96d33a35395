#include "shell/closing.h"

#include <algorithm>
#include <vector>

#include "platform/application.h"
#include "platform/termination.h"
#include "platform/window_drag.h"
#include "platform/window_system.h"
#include "shell/number_text.h"
#include "shell/settings.h"

namespace shell {
namespace {

struct MainForm {
    platform::Form* form = nullptr;
    const std::int32_t* ppoint = nullptr;
};

MainForm& TheMainForm() {
    static MainForm main;
    return main;
}

IniWriter& Writer() {
    static IniWriter writer;
    return writer;
}

void Store(const std::string& key, const std::string& value) {
    if (Writer()) {
        Writer()("Data", key, value);
    } else {
        PutIniValue("Data", key, value);
    }
}

bool StillLoaded(const platform::Form* form) {
    const std::vector<platform::Form*> loaded = platform::LoadedForms();
    return std::find(loaded.begin(), loaded.end(), form) != loaded.end();
}

}  // namespace

void SetMainForm(platform::Form& form, const std::int32_t& ppoint) {
    TheMainForm() = {&form, &ppoint};
    platform::EnableWindowDrag(form.hwnd());
}

void UnloadOtherForms(const std::string& name) {
    // Closing one window may close or unload others (the nested closing sequence does), so the
    // list is taken once and each window checked again just before it is closed.
    const std::vector<platform::Form*> forms = platform::LoadedForms();
    for (platform::Form* form : forms) {
        if (StillLoaded(form) && form->Name() != name) {
            form->Close();
        }
    }
}

void SaveAndExit(const std::string& name) {
    const MainForm& main = TheMainForm();
    if (main.form && main.ppoint) {
        // Where the window system cannot tell where the window stands (Wayland), the position
        // saved by an earlier run is worth more than the (0, 0) it reports.
        if (platform::TopLevelPositionsKnown()) {
            Store("X", SingleText(static_cast<float>(main.form->Left())));
            Store("Y", SingleText(static_cast<float>(main.form->Top())));
        }
        Store("POINT", std::to_string(*main.ppoint));
    }
    UnloadOtherForms(name);
    platform::EndProgram(0);
}

void SetIniWriter(IniWriter writer) {
    Writer() = std::move(writer);
}

void InstallTerminationHandlers() {
    platform::InstallTerminationHandler([] {
        platform::Form* main = TheMainForm().form;
        if (main && main->Loaded()) {
            main->Close();  // its close handling is the closing sequence, which ends the program
        }
        // Whatever is left (no main window, or one that did not end the program) ends now.
        platform::EndProgram(0);
    });
}

}  // namespace shell
