#include "platform/menu.h"

#include <deque>
#include <utility>
#include <vector>

#include "platform/form.h"
#include "platform/win32/native.h"
#include "platform/win32/utf16.h"

namespace platform {

struct PopupMenu::Impl {
    HWND owner{};
    HMENU menu = nullptr;
    std::vector<std::function<void()>> handlers;  // item i has command id i + 1
    // Each item carries its name as its item data, for whatever looks at the open menu from
    // inside the program (its tests); a deque keeps the names where they are as items are added.
    std::deque<std::string> names;
};

PopupMenu::PopupMenu(Form& owner, std::string name, std::string)
    : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
    impl_->owner = owner.hwnd();
    impl_->menu = ::CreatePopupMenu();
}

PopupMenu::~PopupMenu() {
    ::DestroyMenu(impl_->menu);
}

void PopupMenu::AddItem(const std::string& name, const std::string& caption,
                        std::function<void()> onClick) {
    impl_->handlers.push_back(std::move(onClick));
    impl_->names.push_back(name);
    const UINT_PTR id = impl_->handlers.size();
    if (caption == "-") {
        // A separator neither chooses anything nor closes the menu.
        ::AppendMenuW(impl_->menu, MF_SEPARATOR, id, nullptr);
    } else {
        ::AppendMenuW(impl_->menu, MF_STRING, id, win32::Utf16(caption).c_str());
    }
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_DATA;
    item.dwItemData = reinterpret_cast<ULONG_PTR>(&impl_->names.back());
    ::SetMenuItemInfoW(impl_->menu, static_cast<UINT>(id), FALSE, &item);
}

void PopupMenu::Popup(const Form* shownFor) {
    // Owned by the window it opens for: a menu takes the scale of its owner's screen, and the
    // window it belongs to may be a hidden one at the desktop's origin, on another screen.
    ::HWND owner = win32::NativeWindow(shownFor ? shownFor->hwnd() : impl_->owner);
    if (!owner) {
        return;
    }
    POINT at{};
    ::GetCursorPos(&at);
    // The menu closes again when the user clicks elsewhere only if its owner is in front.
    ::SetForegroundWindow(owner);
    const UINT chosen = static_cast<UINT>(
        ::TrackPopupMenu(impl_->menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD,
                         at.x, at.y, 0, owner, nullptr));
    ::PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen == 0 || chosen > impl_->handlers.size()) {
        return;
    }
    // Copy the handler: it may end the program or destroy this menu's window.
    const std::function<void()> run = impl_->handlers[chosen - 1];
    if (run) {
        run();
    }
}

}  // namespace platform
