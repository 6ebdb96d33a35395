#include "platform/backend/dialogs.h"
#include "platform/win32/native.h"
#include "platform/win32/utf16.h"

namespace platform::backend {

int ShowPopupMenu(WindowHandle owner, const std::string&, const std::vector<MenuEntry>& entries) {
    HWND ownerWindow = win32::NativeWindow(owner);
    if (!ownerWindow) {
        return -1;
    }
    HMENU menu = ::CreatePopupMenu();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const UINT_PTR id = i + 1;  // 0 is no choice
        if (entries[i].separator) {
            // A separator neither chooses anything nor closes the menu.
            ::AppendMenuW(menu, MF_SEPARATOR, id, nullptr);
        } else {
            ::AppendMenuW(menu, MF_STRING, id, win32::Utf16(entries[i].caption).c_str());
        }
        // Each item carries its name as its item data, for whatever looks at the open menu from
        // inside the program (its tests).
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_DATA;
        item.dwItemData = reinterpret_cast<ULONG_PTR>(&entries[i].name);
        ::SetMenuItemInfoW(menu, static_cast<UINT>(id), FALSE, &item);
    }
    POINT at{};
    ::GetCursorPos(&at);
    // The menu closes again when the user clicks elsewhere only if its owner is in front.
    ::SetForegroundWindow(ownerWindow);
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x,
                         at.y, 0, ownerWindow, nullptr));
    ::PostMessageW(ownerWindow, WM_NULL, 0, 0);
    ::DestroyMenu(menu);
    return chosen == 0 ? -1 : static_cast<int>(chosen - 1);
}

}  // namespace platform::backend
