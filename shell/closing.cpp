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

// The main window's position: as the settings hold it, and as it is to be kept. Only a place
// the program or the user chose is kept: where start-up put the window, or where the user's last
// drag left it. A window system that puts the window somewhere else (a compositor that places
// X11 windows as it likes, a screen that went away) has not moved the user's table, and the next
// start should again ask for the place the user chose.
struct KeptPosition {
    std::string storedX, storedY;
    std::string chosenX, chosenY;
    // From a press that may start a drag until the button is up and the window at rest: the
    // moves in between are the user's.
    bool userMoving = false;

    bool Pending() const { return chosenX != storedX || chosenY != storedY; }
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

// "X" and "Y" with the place kept for the main window (where start-up put it, or where the
// user's last drag left it), recorded as stored; none where the window system cannot tell where
// windows stand (Wayland), since the position saved by an earlier run is worth more than the
// (0, 0) it reports there.
std::vector<IniEntry> PositionEntries() {
    if (!platform::TopLevelPositionsKnown()) {
        return {};
    }
    KeptPosition& kept = Kept();
    kept.storedX = kept.chosenX;
    kept.storedY = kept.chosenY;
    return {{"X", kept.storedX}, {"Y", kept.storedY}};
}

// Waits a full interval from now (from this step of a move, or from the press) before looking
// whether the window has come to rest.
void RestartRestTimer() {
    MoveRestTimer().SetEnabled(false);
    MoveRestTimer().SetEnabled(true);
}

void OnMainFormMoved() {
    KeptPosition& kept = Kept();
    if (!kept.userMoving || !platform::TopLevelPositionsKnown()) {
        return;  // not the user's move, or no place the window system can tell
    }
    const MainForm& main = TheMainForm();
    // Read now, while the display is surely there to tell.
    kept.chosenX = LeftText(*main.form);
    kept.chosenY = TopText(*main.form);
    RestartRestTimer();
}

// The window has not moved for a whole interval: its place is stored. The drag is over once the
// button is up too; a user who holds still with the button down may still move on, and the timer
// goes on looking.
void OnMoveRest() {
    StorePendingValues();
    if (!platform::LeftButtonHeld()) {
        MoveRestTimer().SetEnabled(false);
        Kept().userMoving = false;
    }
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
    // Where start-up put the window: the place kept until the user drags it elsewhere.
    const std::string left = LeftText(form);
    const std::string top = TopText(form);
    Kept() = {left, top, left, top, false};
    MoveRestTimer().SetEnabled(false);
    MoveRestTimer().SetInterval(kMoveRestMilliseconds);
    MoveRestTimer().OnTimer = OnMoveRest;
    form.OnMoved = OnMainFormMoved;
    InstallPendingStoreAtExit();
}

void StorePoints(std::int32_t points) {
    // With the position, so that a file made now holds the three values in their order.
    const MainForm& main = TheMainForm();
    std::vector<IniEntry> entries;
    if (main.form) {
        entries = PositionEntries();
    }
    entries.push_back({"POINT", std::to_string(points)});
    Store(entries);
}

void NoteUserMoveStarting() {
    if (!TheMainForm().form) {
        return;
    }
    Kept().userMoving = true;
    RestartRestTimer();  // so that a press without any move ends the drag too
}

void StorePendingValues() {
    KeptPosition& kept = Kept();
    if (!kept.Pending()) {
        return;
    }
    kept.storedX = kept.chosenX;
    kept.storedY = kept.chosenY;
    Store({{"X", kept.storedX}, {"Y", kept.storedY}});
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
        Kept().userMoving = false;
        MoveRestTimer().SetEnabled(false);
        std::vector<IniEntry> entries = PositionEntries();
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
