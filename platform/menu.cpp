#include "platform/menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include <utility>
#include <vector>

#include "platform/form.h"
#include "platform/qt/widget_registry.h"

namespace platform {

struct PopupMenu::Impl {
    QPointer<QMenu> menu;
    std::vector<std::pair<QAction*, std::function<void()>>> handlers;
};

PopupMenu::PopupMenu(Form& owner, std::string name, std::string caption)
    : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
    // The menu lives as long as its window's widget, and no longer.
    impl_->menu = new QMenu(QString::fromStdString(caption), qt::WidgetFromHwnd(owner.hwnd()));
    impl_->menu->setObjectName(QString::fromStdString(name_));
}

PopupMenu::~PopupMenu() {
    delete impl_->menu.data();
}

void PopupMenu::AddItem(const std::string& name, const std::string& caption,
                        std::function<void()> onClick) {
    QAction* action = caption == "-" ? impl_->menu->addSeparator()
                                     : impl_->menu->addAction(QString::fromStdString(caption));
    action->setObjectName(QString::fromStdString(name));
    if (action->isSeparator()) {
        // A click on the line neither chooses anything nor closes the menu.
        action->setEnabled(false);
    }
    impl_->handlers.emplace_back(action, std::move(onClick));
}

void PopupMenu::Popup() {
    QMenu* menu = impl_->menu;
    if (!menu) {
        return;
    }
    QAction* chosen = menu->exec(QCursor::pos());
    if (!chosen || chosen->isSeparator()) {
        return;
    }
    // Copy the handler: it may end the program or destroy this menu's window.
    for (const auto& [action, handler] : impl_->handlers) {
        if (action == chosen) {
            const std::function<void()> run = handler;
            if (run) {
                run();
            }
            return;
        }
    }
}

}  // namespace platform
