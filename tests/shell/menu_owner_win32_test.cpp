// On Windows the popup menu opens owned by the main window it is shown for, not by the hidden
// menu host: a menu takes its owner's screen and scale, and the host stays at the desktop's
// origin, which on a desk of several screens may be another screen than the table's.

#include <windows.h>

#include "platform/win32/native.h"
#include "shell/frm_menu.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/window_probe.h"

namespace shell_test {
namespace {

class PopupMenuOwner : public ShellTest {};

// A CALLBACK function, as the 32-bit calling convention needs (a lambda is not one).
BOOL CALLBACK NoteMenuWindow(::HWND window, LPARAM found) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (::IsWindowVisible(window) && lstrcmpW(name, L"#32768") == 0) {
        *reinterpret_cast<::HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

::HWND ShownMenuWindow() {
    ::HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &NoteMenuWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

TEST_F(PopupMenuOwner, TheMainWindowOwnsTheOpenMenu) {
    MakeMainForm(1500, 1500, 20);
    const ::HWND main = platform::win32::NativeWindow(form1_->hwnd());
    probe::SetPointer({110, 110});
    ::HWND owner = nullptr;
    bool open = false;
    probe::RunWhen([] { return probe::OpenMenu().has_value(); },
                   [&] {
                       open = true;
                       owner = ::GetWindow(ShownMenuWindow(), GW_OWNER);
                       probe::DismissMenu();
                   });
    shell::ShowPopupMenu(form1_.get());
    ASSERT_TRUE(open);
    EXPECT_EQ(owner, main);
}

}  // namespace
}  // namespace shell_test
