// A picture box's tooltip as the player meets it on Windows: the pointer, moved by the system's
// own input, rests on the box and the system's tooltip window shows the box's newest text.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/picture_box.h"

namespace {

constexpr int kTwips = 15;
constexpr int kLeft = 120;  // the form's place on the screen, in pixels
constexpr int kTop = 140;
constexpr int kSide = 32;

BOOL CALLBACK CollectTooltip(HWND window, LPARAM list) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpiW(name, L"tooltips_class32") == 0) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

// Every tooltip window of this thread, shown or not.
std::vector<HWND> Tooltips() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), &CollectTooltip, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring Text(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Handles events until `done` holds; false after five seconds.
template <typename Condition>
bool WaitFor(Condition done) {
    for (int i = 0; i < 500; ++i) {
        platform::ProcessPendingEvents();
        if (done()) {
            return true;
        }
        Sleep(10);
    }
    return false;
}

// Moves the pointer as a mouse would, through the system's input queue.
void MovePointer(int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

bool OwnWindowAt(int x, int y) {
    const HWND there = WindowFromPoint(POINT{x, y});
    return there && GetWindowThreadProcessId(there, nullptr) == GetCurrentThreadId();
}

// The middle of the form on the screen, where the pointer comes to rest.
constexpr int kMiddleX = kLeft + kSide / 2;
constexpr int kMiddleY = kTop + kSide / 2;

// A form at (kLeft, kTop) with one picture box over the whole of it.
struct BoxOnForm {
    explicit BoxOnForm(const char* caption) : form(caption), box(form) {
        form.Move(kLeft * kTwips, kTop * kTwips);
        form.Resize(kSide * kTwips, kSide * kTwips);
        box.Move(0, 0, kSide * kTwips, kSide * kTwips);
    }
    platform::Form form;
    platform::PictureBox box;
};

// Shows the form and waits until it is on the screen.
bool ShowOnScreen(platform::Form& form) {
    form.Show();
    return WaitFor([] { return OwnWindowAt(kMiddleX, kMiddleY); });
}

// Brings the pointer to rest on the form's middle with a last small move, as a hand does.
void RestPointerOnForm() {
    MovePointer(kMiddleX, kMiddleY);
    MovePointer(kMiddleX + 1, kMiddleY + 1);
}

struct TipCase {
    const char* name;
    std::vector<std::string> textsBeforeThePointerCame;
    std::string textWhileShown;  // set after the first showing; "" for none
};

TEST(PictureBoxTooltip, ShowsTheNewestTextOnceThePointerRests) {
    const std::vector<TipCase> cases = {
        {"one text", {"17"}, ""},
        {"the text changed before the pointer came", {"5", "", "21"}, ""},
        {"the text changed after the tooltip was made", {"9"}, "20Pt."},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        MovePointer(0, 0);  // away from where the box will be
        BoxOnForm shown("TipForm");
        for (const std::string& text : c.textsBeforeThePointerCame) {
            shown.box.SetToolTipText(text);
        }
        ASSERT_TRUE(ShowOnScreen(shown.form));
        // Nothing of the tooltip exists before the pointer first comes.
        EXPECT_TRUE(Tooltips().empty());

        const std::wstring want(c.textsBeforeThePointerCame.back().begin(),
                                c.textsBeforeThePointerCame.back().end());
        const auto shownWith = [](const std::wstring& text) {
            for (HWND tip : Tooltips()) {
                if (IsWindowVisible(tip) && Text(tip) == text) {
                    return true;
                }
            }
            return false;
        };
        RestPointerOnForm();
        EXPECT_TRUE(WaitFor([&] { return shownWith(want); }));
        EXPECT_EQ(Tooltips().size(), 1U);

        if (!c.textWhileShown.empty()) {
            shown.box.SetToolTipText(c.textWhileShown);
            MovePointer(0, 0);
            ASSERT_TRUE(WaitFor([&] {
                for (HWND tip : Tooltips()) {
                    if (IsWindowVisible(tip)) {
                        return false;
                    }
                }
                return true;
            }));
            MovePointer(kMiddleX, kMiddleY);
            MovePointer(kMiddleX - 1, kMiddleY - 1);
            const std::wstring newer(c.textWhileShown.begin(), c.textWhileShown.end());
            EXPECT_TRUE(WaitFor([&] { return shownWith(newer); }));
            EXPECT_EQ(Tooltips().size(), 1U);
        }
    }
    MovePointer(0, 0);
}

// What the box tells its tooltip of its tool: each message's size of the description.
struct ToolMessage {
    UINT message;
    UINT size;
};

std::vector<ToolMessage>& SeenToolMessages() {
    static std::vector<ToolMessage> seen;
    return seen;
}

LRESULT CALLBACK NoteToolMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && (sent->message == TTM_ADDTOOLW || sent->message == TTM_SETTOOLINFOW ||
                              sent->message == TTM_UPDATETIPTEXTW)) {
        SeenToolMessages().push_back(
            {sent->message, reinterpret_cast<const TTTOOLINFOW*>(sent->lParam)->cbSize});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Wine's tooltip takes a description of any size; the system folder's comctl32 on Windows
// (version 5) refuses every size beyond its own, the header's version 2 one, and the tool then
// never shows. So the size the box hands over is checked here.
TEST(PictureBoxTooltip, DescribesItsToolInASizeCommonControls5Accepts) {
    const auto version5Size = static_cast<UINT>(TTTOOLINFOW_V2_SIZE);
    ASSERT_LT(version5Size, sizeof(TTTOOLINFOW)) << "the header's newest is the longer one";
    SeenToolMessages().clear();
    const HHOOK hook =
        SetWindowsHookExW(WH_CALLWNDPROC, &NoteToolMessage, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    MovePointer(0, 0);
    BoxOnForm shown("SizeForm");
    shown.box.SetToolTipText("17");
    ASSERT_TRUE(ShowOnScreen(shown.form));
    RestPointerOnForm();
    EXPECT_TRUE(WaitFor([&] { return Tooltips().size() == 1; }));
    shown.box.SetToolTipText("20Pt.");
    UnhookWindowsHookEx(hook);
    MovePointer(0, 0);

    const std::vector<ToolMessage> seen = SeenToolMessages();
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(TTM_ADDTOOLW));
    EXPECT_EQ(seen[1].message, static_cast<UINT>(TTM_UPDATETIPTEXTW));
    for (const ToolMessage& m : seen) {
        EXPECT_EQ(m.size, version5Size) << "message " << m.message;
    }
}

TEST(PictureBoxTooltip, ABoxWithoutTextNeverMakesOne) {
    MovePointer(0, 0);
    BoxOnForm shown("NoTipForm");
    ASSERT_TRUE(ShowOnScreen(shown.form));
    RestPointerOnForm();
    // Longer than a tooltip with a text takes to be made (it is made on the first move).
    for (int i = 0; i < 30; ++i) {
        platform::ProcessPendingEvents();
        Sleep(10);
    }
    EXPECT_TRUE(Tooltips().empty());
    MovePointer(0, 0);
}

}  // namespace
