#include "shell/closing.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/application.h"
#include "platform/screen.h"
#include "platform/termination.h"
#include "platform/timer.h"
#include "platform/window_drag.h"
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

// A save during play does not wait for another copy of the game that holds the settings file at
// that moment, so the window is never held up: it is tried again every kRetryMilliseconds, and
// after kPutOffAtMost the file is given up on as one that cannot be written (the values go to
// the next place).
constexpr std::chrono::milliseconds kPlayPatience{0};
constexpr int kRetryMilliseconds = 100;
constexpr std::chrono::seconds kPutOffAtMost{5};

// Values put off because another copy of the game held the settings file: the latest value of
// each key, in the order the keys came first.
struct PutOff {
    std::vector<IniEntry> entries;
    std::optional<std::chrono::steady_clock::time_point> since;
};

PutOff& Waiting() {
    static PutOff waiting;
    return waiting;
}

// Never destroyed, as MoveRestTimer.
platform::Timer& RetryTimer() {
    static auto* timer = new platform::Timer;
    return *timer;
}

void Merge(std::vector<IniEntry>& into, const std::vector<IniEntry>& entries) {
    for (const IniEntry& entry : entries) {
        const auto same = std::find_if(into.begin(), into.end(),
                                       [&](const IniEntry& e) { return e.key == entry.key; });
        if (same == into.end()) {
            into.push_back(entry);
        } else {
            same->value = entry.value;
        }
    }
}

void TryWaitingValues() {
    PutOff& waiting = Waiting();
    const auto now = std::chrono::steady_clock::now();
    const bool overdue = waiting.since && now - *waiting.since >= kPutOffAtMost;
    if (StoreIniValues("Data", waiting.entries, kPlayPatience, !overdue) == SaveOutcome::kBusy) {
        waiting.since = waiting.since.value_or(now);
        RetryTimer().SetEnabled(true);
        return;
    }
    waiting = {};
    RetryTimer().SetEnabled(false);
}

// A save during play: never holds up the window for more than a frame.
void Store(const std::vector<IniEntry>& entries) {
    if (Writer()) {
        Writer()("Data", entries);
        return;
    }
    Merge(Waiting().entries, entries);
    TryWaitingValues();
}

// The save at the program's end: whatever was put off, with these, in one transaction, each file
// waited for at most kSavePatience. `storedBefore`: the closing sequence around this one (the
// sequences nest) has stored the same values already, so only what was put off since is stored.
void StoreAtEnd(const std::vector<IniEntry>& entries, bool storedBefore = false) {
    if (Writer()) {
        if (!entries.empty()) {
            Writer()("Data", entries);
        }
        return;
    }
    PutOff& waiting = Waiting();
    if (!storedBefore) {
        Merge(waiting.entries, entries);
    }
    RetryTimer().SetEnabled(false);
    if (!waiting.entries.empty()) {
        StoreIniValues("Data", waiting.entries, kSavePatience, false);
    }
    waiting = {};
}

bool SameEntries(const std::vector<IniEntry>& a, const std::vector<IniEntry>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const IniEntry& x, const IniEntry& y) { return x.key == y.key && x.value == y.value; });
}

// What the closing sequence that is running stored, while it runs; null outside of one.
const std::vector<IniEntry>*& StoredByTheSequence() {
    static const std::vector<IniEntry>* stored = nullptr;
    return stored;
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

// "X" and "Y" of a drag not stored yet, taken as stored; none when there is none.
std::vector<IniEntry> TakePendingPosition() {
    KeptPosition& kept = Kept();
    if (!kept.Pending()) {
        return {};
    }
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

// The window has not moved for a whole interval: its place is stored, as a save during play. The
// drag is over once the button is up too; a user who holds still with the button down may still
// move on, and the timer goes on looking.
void OnMoveRest() {
    const std::vector<IniEntry> entries = TakePendingPosition();
    if (!entries.empty()) {
        Store(entries);
    }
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
    Waiting();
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
    // Where start-up put the window: the place kept until the user drags it elsewhere.
    const std::string left = LeftText(form);
    const std::string top = TopText(form);
    Kept() = {left, top, left, top, false};
    MoveRestTimer().SetEnabled(false);
    MoveRestTimer().SetInterval(kMoveRestMilliseconds);
    MoveRestTimer().OnTimer = OnMoveRest;
    RetryTimer().SetEnabled(false);
    RetryTimer().SetInterval(kRetryMilliseconds);
    RetryTimer().OnTimer = TryWaitingValues;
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
    StoreAtEnd(TakePendingPosition());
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
    const std::vector<IniEntry>* outer = StoredByTheSequence();
    std::vector<IniEntry> entries;
    if (main.form && main.ppoint) {
        Kept().userMoving = false;
        MoveRestTimer().SetEnabled(false);
        entries = PositionEntries();
        entries.push_back({"POINT", std::to_string(*main.ppoint)});
        StoreAtEnd(entries, outer != nullptr && SameEntries(*outer, entries));
    }
    // Known to the nested sequence while the other windows close; given back when a test ends
    // the program by throwing.
    struct Running {
        const std::vector<IniEntry>* outer;
        ~Running() { StoredByTheSequence() = outer; }
    } running{outer};
    StoredByTheSequence() = &entries;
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
