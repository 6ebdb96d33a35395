#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Form;

// A popup menu that belongs to a window. Items are shown in the order they were added; an item
// whose caption is "-" is drawn as a separator line and cannot be chosen. Items are chosen with
// the left button (or the keyboard); other buttons over the menu do nothing.
class PopupMenu {
  public:
    PopupMenu(Form& owner, std::string name, std::string caption);
    ~PopupMenu();

    const std::string& Name() const { return name_; }

    // Adds an item; `onClick` runs when the item is chosen, after the menu has closed.
    void AddItem(const std::string& name, const std::string& caption,
                 std::function<void()> onClick);

    // Shows the menu with its top-left corner at the mouse pointer and returns once an item has
    // been chosen (and its handler has run) or the menu has been dismissed. Timers keep ticking
    // and other windows keep repainting while it is open. `shownFor` is the window the menu
    // opens for, which owns it while it is open (null: the window the menu belongs to).
    void Popup(const Form* shownFor = nullptr);

  private:
    struct Impl;
    std::string name_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
