// Loading, closing and unloading forms, and the end of a modal loop, on windows kept in memory:
// the order the handlers run in, what is loaded and shown after each step.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/headless/headless.h"

namespace {

using platform::Form;
using platform::backend::PointerAction;
namespace headless = platform::headless;

// Drives forms on the in-memory window system and compares what each step leaves behind: an event
// log, the names in the loaded collection in their order, and each surviving form's state. The
// closing test builds a fresh pair of forms for every table row, the modal test queues its steps
// as posted events before the dialog's loop starts, and the centring test works out positions in
// pixels and compares them in twips. The loaded collection and the screens lie outside any one
// test, so the closing test checks that its forms have left the collection and the centring test
// sets a single screen at its end.
std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (const Form* form : platform::LoadedForms()) {
        names.push_back(form->Name());
    }
    return names;
}

// Two shown forms whose close-request handlers write into one log how their form stood then.
struct Desk {
    std::unique_ptr<Form> first = std::make_unique<Form>("frmFirst");
    std::unique_ptr<Form> second = std::make_unique<Form>("frmSecond");
    // Declared after the forms, so it is destroyed before them. That holds because destroying a
    // form raises no close request, which the "destroyed" case checks.
    std::vector<std::string> log;

    Desk() {
        for (Form* form : {first.get(), second.get()}) {
            form->SetClientSize(480, 480);
            // The handler keeps the addresses of this Desk and of the form, so a Desk has to stay
            // where it was built. Cases that assign their own OnQueryUnload replace this logging.
            form->OnQueryUnload = [this, form] { log.push_back("QueryUnload " + State(*form)); };
            form->Show();
        }
    }

    // A form that is neither loaded nor visible gives its bare name, so "frmFirst" in a table
    // means unloaded and hidden, while "frmFirst loaded shown" means both. It is static so that
    // the modal test can use it without a Desk.
    static std::string State(const Form& form) {
        return form.Name() + (form.Loaded() ? " loaded" : "") + (form.Visible() ? " shown" : "");
    }
    // The forms that still exist, as they stand.
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (const Form* form : {first.get(), second.get()}) {
            if (form) {
                states.push_back(State(*form));
            }
        }
        return states;
    }
    // Sends a press and a release at client pixel (4, 4), inside the 32 x 32 pixels that 480 twips
    // make. The form is asked for its handle again for the release, so a press handler may close
    // the form but must not destroy it.
    void Click(Form& form, PointerAction press = PointerAction::Press) {
        headless::Pointer(form.hwnd(), press, platform::vbLeftButton, 4, 4);
        headless::Pointer(form.hwnd(), PointerAction::Release, platform::vbLeftButton, 4, 4);
    }
};

TEST(HeadlessForms, TheClosingSequenceAndTheLoadedForms) {
    struct Case {
        const char* name;
        std::function<void(Desk&)> steps;
        std::vector<std::string> log;
        std::vector<std::string> loaded;
        std::vector<std::string> states;  // afterwards
    };
    const std::vector<Case> cases = {
        {"closed: QueryUnload while still loaded and shown, then unloaded and hidden",
         [](Desk& d) { d.first->Close(); },
         {"QueryUnload frmFirst loaded shown"},
         {"frmSecond"},
         {"frmFirst", "frmSecond loaded shown"}},
        {"a close request from the window system closes the same way",
         [](Desk& d) { headless::CloseRequest(d.first->hwnd()); },
         {"QueryUnload frmFirst loaded shown"},
         {"frmSecond"},
         {"frmFirst", "frmSecond loaded shown"}},
        {"closed again while closing, by the program or the window system: nothing more",
         [](Desk& d) {
             // Replaces the logging handler, then asks twice more from inside the first request. A
             // single "QueryUnload" in the log shows that neither nested request raised the event
             // again.
             d.first->OnQueryUnload = [&d] {
                 d.log.push_back("QueryUnload");
                 d.first->Close();
                 headless::CloseRequest(d.first->hwnd());
             };
             d.first->Close();
         },
         {"QueryUnload"},
         {"frmSecond"},
         {"frmFirst", "frmSecond loaded shown"}},
        {"closed again once unloaded: nothing",
         [](Desk& d) {
             // Three requests, one log entry: only the first finds the form loaded.
             d.first->Close();
             d.first->Close();
             headless::CloseRequest(d.first->hwnd());
         },
         {"QueryUnload frmFirst loaded shown"},
         {"frmSecond"},
         {"frmFirst", "frmSecond loaded shown"}},
        {"shown again: loaded again, last in the collection, and closes again",
         [](Desk& d) {
             d.first->Close();
             d.first->Show();
             // Checked in mid-sequence because the Close that follows takes the form out again.
             // The order has turned round from frmFirst, frmSecond, since loading anew appends.
             EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"frmSecond", "frmFirst"}));
             d.first->Close();
         },
         {"QueryUnload frmFirst loaded shown", "QueryUnload frmFirst loaded shown"},
         {"frmSecond"},
         {"frmFirst", "frmSecond loaded shown"}},
        {"one form's close request closes the other inside it, as the closing sequence does",
         [](Desk& d) {
             d.second->OnQueryUnload = [&d] {
                 // Logged before the other form is closed, so frmSecond comes first in the log.
                 // The state also shows that frmSecond is still loaded and shown while its own
                 // request runs.
                 d.log.push_back("QueryUnload " + Desk::State(*d.second));
                 d.first->Close();
             };
             headless::CloseRequest(d.second->hwnd());
         },
         {"QueryUnload frmSecond loaded shown", "QueryUnload frmFirst loaded shown"},
         {},
         {"frmFirst", "frmSecond"}},
        {"closed from its own Click handler",
         [](Desk& d) {
             d.first->OnClick = [&d] { d.first->Close(); };
             d.Click(*d.first);
         },
         {"QueryUnload frmFirst loaded shown"},
         {"frmSecond"},
         {"frmFirst", "frmSecond loaded shown"}},
        {"closed from its MouseDown on a double click's second press: no DblClick after it",
         [](Desk& d) {
             // The form is already unloaded when the rest of the double press and the release are
             // dealt with. A DblClick raised after this handler would show up as a second log
             // entry.
             d.first->OnMouseDown = [&d](int, int, int, int) { d.first->Close(); };
             d.first->OnDblClick = [&d] { d.log.push_back("DblClick"); };
             d.Click(*d.first, PointerAction::DoublePress);
         },
         {"QueryUnload frmFirst loaded shown"},
         {"frmSecond"},
         {"frmFirst", "frmSecond loaded shown"}},
        {"a hidden form takes no click until it is shown again",
         [](Desk& d) {
             // Two clicks are sent but one is logged, the one after Show. This case ends with both
             // forms loaded, so the Desk's destruction has to clear the collection.
             d.first->OnClick = [&d] { d.log.push_back("Click"); };
             d.first->Close();
             d.Click(*d.first);
             d.first->Show();
             d.Click(*d.first);
         },
         {"QueryUnload frmFirst loaded shown", "Click"},
         {"frmSecond", "frmFirst"},
         {"frmFirst loaded shown", "frmSecond loaded shown"}},
        {"destroyed: out of the collection, loaded or not, with no close request",
         [](Desk& d) {
             // The first form goes while loaded and the second after a Close, so the one log entry
             // comes from that Close and neither destruction adds to it.
             d.first.reset();
             d.second->Close();
             d.second.reset();
         },
         {"QueryUnload frmSecond loaded shown"},
         {},
         {}},
        {"destroyed from another form's close request",
         [](Desk& d) {
             // This handler logs nothing itself, so an empty log proves that frmFirst was
             // destroyed without its own handler being run.
             d.second->OnQueryUnload = [&d] { d.first.reset(); };
             d.second->Close();
         },
         {},
         {},
         {"frmSecond"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block ends the Desk before the last check, which therefore also covers
            // forms a case left loaded, such as frmSecond in the first case.
            Desk desk;
            ASSERT_EQ(LoadedNames(), (std::vector<std::string>{"frmFirst", "frmSecond"}));
            c.steps(desk);
            EXPECT_EQ(desk.log, c.log);
            EXPECT_EQ(LoadedNames(), c.loaded);
            EXPECT_EQ(desk.States(), c.states);
        }
        EXPECT_TRUE(platform::LoadedForms().empty());
    }
}

// A dialog shown modally over the main window: ShowModal runs the window system's events until
// the dialog is unloaded or goes, and returns then, leaving what came after for the program's
// own loop.
TEST(HeadlessForms, AModalLoopEndsWithItsForm) {
    struct Case {
        const char* name;
        // The dialog is passed as its owning pointer so that a case can destroy it as well as
        // close it.
        std::function<void(Form& main, std::unique_ptr<Form>& dialog)> unload;
        std::vector<std::string> loaded;  // after ShowModal has returned
    };
    const std::vector<Case> cases = {
        {"closed", [](Form&, std::unique_ptr<Form>& dialog) { dialog->Close(); }, {"Form1"}},
        {"a close request from the window system",
         [](Form&, std::unique_ptr<Form>& dialog) { headless::CloseRequest(dialog->hwnd()); },
         {"Form1"}},
        {"closed from its own Click handler",
         [](Form&, std::unique_ptr<Form>& dialog) {
             dialog->OnClick = [&dialog] { dialog->Close(); };
             headless::Pointer(dialog->hwnd(), PointerAction::Press, platform::vbLeftButton, 1, 1);
             headless::Pointer(dialog->hwnd(), PointerAction::Release, platform::vbLeftButton, 1,
                               1);
         },
         {"Form1"}},
        {"closed by the main window's closing sequence",
         [](Form& main, std::unique_ptr<Form>& dialog) {
             // The dialog is closed inside the main window's request, so both are unloaded by the
             // time ShowModal returns and the expected collection is empty.
             main.OnQueryUnload = [&dialog] { dialog->Close(); };
             main.Close();
         },
         {}},
        {"destroyed", [](Form&, std::unique_ptr<Form>& dialog) { dialog.reset(); }, {"Form1"}},
        {"destroyed from its own Click handler",
         [](Form&, std::unique_ptr<Form>& dialog) {
             dialog->OnClick = [&dialog] { dialog.reset(); };
             // Copied before any event is sent: the Click handler empties the dialog pointer, so
             // nothing may be read through it afterwards.
             const platform::WindowHandle window = dialog->hwnd();
             headless::Pointer(window, PointerAction::Press, platform::vbLeftButton, 1, 1);
             headless::Pointer(window, PointerAction::Release, platform::vbLeftButton, 1, 1);
         },
         {"Form1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form main("Form1");
        main.Show();
        auto dialog = std::make_unique<Form>("frm_Version");
        dialog->SetClientSize(480, 480);
        std::vector<std::string> log;
        // Taken beforehand and compared as a difference, so that a loop stalled in an earlier case
        // does not fail this one.
        const int stalled = headless::StalledModalLoops();
        // All three events are posted before ShowModal, which does not return until the dialog is
        // gone. The first runs inside the loop and records the dialog loaded and shown, the second
        // unloads it.
        headless::PostEvent([&] {
            log.push_back(Desk::State(*dialog));
            EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Form1", "frm_Version"}));
        });
        headless::PostEvent([&] { c.unload(main, dialog); });
        // Has to be still waiting when the loop ends. A loop that went on to drain the queue would
        // log this before "ShowModal returned".
        headless::PostEvent([&] { log.push_back("after the dialog"); });
        dialog->ShowModal(&main);
        log.push_back("ShowModal returned");
        EXPECT_EQ(headless::StalledModalLoops(), stalled) << "the loop never ended";
        EXPECT_EQ(LoadedNames(), c.loaded);
        if (dialog) {
            EXPECT_EQ(Desk::State(*dialog), "frm_Version");
        }
        // Runs the event left over. It must happen within this pass, because the posted functions
        // refer to the pass's own log, main window and dialog.
        headless::HandlePostedEvents();
        EXPECT_EQ(log, (std::vector<std::string>{"frm_Version loaded shown", "ShowModal returned",
                                                 "after the dialog"}));
    }
}

}  // namespace

// A form is centred on the screen most of the main window lies on, else on the primary one, and
// centred again when the window system frames it anew, until it is moved.
TEST(HeadlessForms, CentredOnTheScreenTheMainWindowLiesOn) {
    constexpr int kTwips = 15;
    // The primary screen is the second: one lies left of it, a smaller one right of it.
    headless::SetScreens({{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}, {1920, 0, 1024, 768}}, 1);
    // Halves are cut by integer division: on the right screen the left edge is 1920 + 761 / 2 =
    // 2300 and the top 693 / 2 = 346. A main window at -20 has 20 columns left of zero and 12 on
    // the primary screen, so the left screen wins.
    struct Case {
        const char* where;
        int mainLeft;  // pixels; the main window is 32 x 32
        int mainTop;
        int left;  // pixels of the centred 263 x 75 form
        int top;
    } const cases[] = {
        {"wholly on the right screen", 2000, 100, 1920 + (1024 - 263) / 2, (768 - 75) / 2},
        {"20 of 32 columns on the left screen", -20, 10, -1280 + (1280 - 263) / 2, (1024 - 75) / 2},
        {"on no screen: the primary", 5000, 5000, (1920 - 263) / 2, (1080 - 75) / 2},
    };
    // CenterOnScreen takes no argument and finds this window by itself. It is never shown here;
    // moving it is enough to choose the screen.
    Form main("frmMain");
    main.SetClientSize(32 * kTwips, 32 * kTwips);
    for (const Case& c : cases) {
        main.Move(c.mainLeft * kTwips, c.mainTop * kTwips);
        Form about("frmAbout");
        about.SetClientSize(263 * kTwips, 75 * kTwips);
        about.CenterOnScreen();
        EXPECT_EQ(about.Left(), c.left * kTwips) << c.where;
        EXPECT_EQ(about.Top(), c.top * kTwips) << c.where;
    }

    main.Move(2000 * kTwips, 100 * kTwips);
    Form about("frmAbout");
    about.SetClientSize(263 * kTwips, 75 * kTwips);
    about.CenterOnScreen();
    // The frame makes the form 271 x 105, so its left edge goes from 2300 to 1920 + 753 / 2 = 2296
    // and its top from 346 to 663 / 2 = 331.
    headless::Reframe(about.hwnd(), 263 + 8, 75 + 30);
    EXPECT_EQ(about.Left(), (1920 + (1024 - 271) / 2) * kTwips) << "framed: centred again";
    EXPECT_EQ(about.Top(), (768 - 105) / 2 * kTwips);
    about.Move(0, 0);
    // A size different from the last frame's, which would put the left edge at 2295 if the form
    // were still being centred.
    headless::Reframe(about.hwnd(), 263 + 10, 75 + 40);
    EXPECT_EQ(about.Left(), 0) << "moved since: left where it was put";
    EXPECT_EQ(about.Top(), 0);
    headless::SetScreens({{0, 0, 1920, 1080}}, 0);
}
