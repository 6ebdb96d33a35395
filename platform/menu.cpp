#include "platform/menu.h"

#include <utility>
#include <vector>

#include "platform/backend/dialogs.h"
#include "platform/form.h"

namespace platform {

namespace {

// The caption that makes an item a separator line.
constexpr const char* kSeparatorCaption = "-";

}  // namespace

struct PopupMenu::Impl {
    WindowHandle owner{};
    std::string caption;
    std::vector<backend::MenuEntry> entries;
    std::vector<std::function<void()>> handlers;  // one for each entry
};

PopupMenu::PopupMenu(Form& owner, std::string name, std::string caption)
    : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
    impl_->owner = owner.hwnd();
    impl_->caption = std::move(caption);
}

PopupMenu::~PopupMenu() = default;

void PopupMenu::AddItem(const std::string& name, const std::string& caption,
                        std::function<void()> onClick) {
    const bool separator = caption == kSeparatorCaption;
    impl_->entries.push_back({name, separator ? std::string() : caption, separator});
    impl_->handlers.push_back(std::move(onClick));
}

void PopupMenu::Popup(const Form* shownFor) {
    // Owned by the window it opens for: a menu takes the scale of its owner's screen, and the
    // window it belongs to may be a hidden one at the desktop's origin, on another screen.
    const WindowHandle owner = shownFor ? shownFor->hwnd() : impl_->owner;
    const int chosen = backend::ShowPopupMenu(owner, impl_->caption, impl_->entries);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= impl_->entries.size() ||
        impl_->entries[static_cast<std::size_t>(chosen)].separator) {
        return;
    }
    // Copied: the handler may end the program or destroy this menu's window, and this menu.
    const std::function<void()> run = impl_->handlers[static_cast<std::size_t>(chosen)];
    if (run) {
        run();
    }
}

}  // namespace platform
