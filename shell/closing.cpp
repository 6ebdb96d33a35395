#include "shell/closing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/application.h"
#include "platform/termination.h"
#include "platform/timer.h"
#include "platform/window_drag.h"
#include "platform/window_system.h"
#include "shell/number_text.h"
#include "shell/settings.h"

namespace shell {
namespace {

// How long the main window has to stand still after a move before its position is stored: a
// drag moves it many times a second, and only where it comes to rest is worth a write.
constexpr int kMoveRestMilliseconds = 300;

struct MainForm {
    platform::Form* form = nullptr;
    const std::int32_t* ppoint = nullptr;
};

MainForm& TheMainForm() {
    static MainForm main;
    return main;
}

// The main window's position as the settings hold it, and a newer one not stored yet.
struct KeptPosition {
    std::string storedX, storedY;
    std::string pendingX, pendingY;
    bool pending = false;
};

KeptPosition& Kept() {
    static KeptPosition kept;
    return kept;
}

// Never destroyed: the timer must not outlive the application object at the program's end.
platform::Timer& MoveRestTimer() {
    static auto* timer = new platform::Timer;
    return *timer;
}

IniWriter& Writer() {
    static IniWriter writer;
    return writer;
}

void Store(const std::vector<IniEntry>& entries) {
    if (Writer()) {
        Writer()("Data", entries);
    } else {
        PutIniValues("Data", entries);
    }
}

std::string LeftText(const platform::Form& form) {
    return SingleText(static_cast<float>(form.Left()));
}

std::string TopText(const platform::Form& form) {
    return SingleText(static_cast<float>(form.Top()));
}

bool StillLoaded(const platform::Form* form) {
    const std::vector<platform::Form*> loaded = platform::LoadedForms();
    return std::find(loaded.begin(), loaded.end(), form) != loaded.end();
}

// "X" and "Y" with where the main window stands now, recorded as stored; none where the window
// system cannot tell where windows stand (Wayland), since the position saved by an earlier run
// is worth more than the (0, 0) it reports there.
std::vector<IniEntry> PositionEntries(const platform::Form& form) {
    if (!platform::TopLevelPositionsKnown()) {
        return {};
    }
    KeptPosition& kept = Kept();
    kept.pending = false;
    MoveRestTimer().SetEnabled(false);
    kept.storedX = LeftText(form);
    kept.storedY = TopText(form);
    return {{"X", kept.storedX}, {"Y", kept.storedY}};
}

void OnMainFormMoved() {
    if (!platform::TopLevelPositionsKnown()) {
        return;  // what the window system reports is no place to keep
    }
    const MainForm& main = TheMainForm();
    KeptPosition& kept = Kept();
    // Read now, while the display is surely there to tell.
    kept.pendingX = LeftText(*main.form);
    kept.pendingY = TopText(*main.form);
    kept.pending = kept.pendingX != kept.storedX || kept.pendingY != kept.storedY;
    MoveRestTimer().SetEnabled(false);
    MoveRestTimer().SetEnabled(kept.pending);  // a full interval from this step of the move
}

void InstallPendingStoreAtExit() {
    static bool installed = false;
    if (installed) {
        return;
    }
    // Everything the handler uses is made first, so that it is still there when it runs.
    Kept();
    Writer();
    CurrentSettingsPath();
    platform::LoadedForms();
    std::atexit([] {
        // Only for the main window of this run: one already gone has nothing left to store.
        if (StillLoaded(TheMainForm().form)) {
            StorePendingValues();
        }
    });
    installed = true;
}

}  // namespace

void SetMainForm(platform::Form& form, const std::int32_t& ppoint) {
    TheMainForm() = {&form, &ppoint};
    platform::EnableWindowDrag(form.hwnd());
    Kept() = {LeftText(form), TopText(form), {}, {}, false};
    MoveRestTimer().SetEnabled(false);
    MoveRestTimer().SetInterval(kMoveRestMilliseconds);
    MoveRestTimer().OnTimer = [] {
        MoveRestTimer().SetEnabled(false);
        StorePendingValues();
    };
    form.OnMoved = OnMainFormMoved;
    InstallPendingStoreAtExit();
}

void StorePoints(std::int32_t points) {
    // With the position, so that a file made now holds the three values in their order.
    const MainForm& main = TheMainForm();
    std::vector<IniEntry> entries;
    if (main.form) {
        entries = PositionEntries(*main.form);
    }
    entries.push_back({"POINT", std::to_string(points)});
    Store(entries);
}

void StorePendingValues() {
    KeptPosition& kept = Kept();
    if (!kept.pending) {
        return;
    }
    kept.pending = false;
    MoveRestTimer().SetEnabled(false);
    Store({{"X", kept.pendingX}, {"Y", kept.pendingY}});
    kept.storedX = kept.pendingX;
    kept.storedY = kept.pendingY;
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
        Kept().pending = false;
        MoveRestTimer().SetEnabled(false);
        std::vector<IniEntry> entries = PositionEntries(*main.form);
        entries.push_back({"POINT", std::to_string(*main.ppoint)});
        Store(entries);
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
