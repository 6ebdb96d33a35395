// A window's look handed down to the window system: only what differs from the look it showed,
// so that a caption set again does not rebuild a frame (Qt hides and shows a window whose flags
// are set) and an icon set again makes no new system icon.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window.h"
#include "platform/form.h"
#include "platform/headless/headless.h"
#include "platform/picture_box.h"

namespace {

using platform::BorderStyle;
using platform::Image;
using platform::backend::LookChanges;
namespace headless = platform::headless;

// Sets captions, icons, borders and tooltips on forms and a picture box, then compares the list of
// changes the in-memory window system recorded for each window, one entry for each time a look was
// handed down. Taking that list also empties it, so a second take returns only what came later. A
// window's first entry has every part set, and later entries have just the part that differs.
const LookChanges kEverything{true, true, true, true};
// The flags stand for frame, caption, icon and tooltip in that order. Border style, taskbar
// presence and topmost all count as frame.
const LookChanges kFrame{true, false, false, false};
const LookChanges kCaption{false, true, false, false};
const LookChanges kIcon{false, false, true, false};
const LookChanges kTooltip{false, false, false, true};

// Each call fills a new buffer, so two icons of one colour are equal by their pixels alone, not by
// sharing storage.
Image Icon(platform::Color colour) {
    return {2, 2, std::vector<platform::Color>(4, colour)};
}

TEST(HeadlessLooks, OnlyWhatChangedIsHandedDown) {
    struct Case {
        const char* name;
        std::function<void(platform::Form&, platform::PictureBox&)> steps;
        // Both lists are checked in every case, so a step on the form must leave the box's list
        // empty, and the other way round.
        std::vector<LookChanges> form;
        std::vector<LookChanges> box;
    };
    const std::vector<Case> cases = {
        {"a form's first look goes down whole: what the system made the window with is its own",
         [](platform::Form& f, platform::PictureBox&) { f.SetCaption("Form1"); },
         {kEverything},
         {}},
        {"the same caption again: nothing",
         [](platform::Form& f, platform::PictureBox&) {
             f.SetCaption("About");
             f.SetCaption("About");
         },
         {kEverything},
         {}},
        {"each part alone",
         [](platform::Form& f, platform::PictureBox&) {
             // Six calls, six entries: the first caption goes down whole, then caption, three
             // frame changes and the icon follow one by one.
             f.SetCaption("About");
             f.SetCaption("Kobanto");
             f.SetBorderStyle(BorderStyle::FixedDialog);
             f.SetShowInTaskbar(false);
             f.SetTopMost(true);
             f.SetIcon(Icon(0x0000FF));
         },
         {kEverything, kCaption, kFrame, kFrame, kFrame, kIcon},
         {}},
        {"an icon of the same pixels again: nothing; other pixels: the icon",
         [](platform::Form& f, platform::PictureBox&) {
             f.SetIcon(Icon(0x0000FF));
             f.SetIcon(Icon(0x0000FF));
             f.SetIcon(Icon(0x00FF00));
         },
         {kEverything, kIcon},
         {}},
        {"a box's tooltip: whole the first time, then only a text that differs",
         [](platform::Form&, platform::PictureBox& b) {
             // Four calls, three entries, because the repeated text hands nothing down.
             b.SetToolTipText("20Pt.");
             b.SetToolTipText("20Pt.");
             b.SetToolTipText("21Pt.");
             b.SetToolTipText("");
         },
         {},
         {kEverything, kTooltip, kTooltip}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<platform::Form>("Form1");
        auto box = std::make_unique<platform::PictureBox>(*form);
        c.steps(*form, *box);
        EXPECT_EQ(headless::TakeLookChanges(form->hwnd()), c.form);
        EXPECT_EQ(headless::TakeLookChanges(box->hwnd()), c.box);
    }
}

// The program's icon is every new form's until the form is given its own.
TEST(HeadlessLooks, ANewFormShowsTheDefaultIcon) {
    // Joins what creating the form handed down with what SetIcon added. The single whole entry
    // expected twice below has different sources: SetIcon when there is no default icon, creation
    // when there is one.
    const auto looks = [](const Image& other) {
        platform::Form form("Form1");
        std::vector<LookChanges> changes = headless::TakeLookChanges(form.hwnd());
        form.SetIcon(other);
        const std::vector<LookChanges> then = headless::TakeLookChanges(form.hwnd());
        changes.insert(changes.end(), then.begin(), then.end());
        return changes;
    };
    EXPECT_EQ(looks(Icon(0x0000FF)), std::vector<LookChanges>{kEverything})
        << "no default icon: nothing handed down until the form is dressed";
    platform::Form::SetDefaultIcon(Icon(0x0000FF));
    EXPECT_EQ(looks(Icon(0x0000FF)), std::vector<LookChanges>{kEverything})
        << "made with the default icon: the same icon again changes nothing";
    // With a default icon in place creation hands down the whole look, so a different icon
    // afterwards adds an icon entry alone.
    EXPECT_EQ(looks(Icon(0x00FF00)), (std::vector<LookChanges>{kEverything, kIcon}));
    // The default outlives the forms made with it. Left set, it would give later tests' new forms
    // an entry before their first step.
    platform::Form::SetDefaultIcon(Image{});
}

}  // namespace
