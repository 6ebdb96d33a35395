#include "platform/menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include <utility>
#include <vector>

#include "platform/form.h"
#include "platform/qt/widget_registry.h"

namespace platform {

namespace {

// Qt chooses an item on the release of any button; the menus of this program take the left
// button only, so that the right button that opened the menu cannot choose 終了 by accident.
class LeftButtonOnly final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonPress ||
            e->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(e);
            auto* menu = qobject_cast<QMenu*>(parent());
            // A press outside the menu still closes it, whatever the button.
            const bool inside = menu && menu->rect().contains(mouse->position().toPoint());
            return mouse->button() != Qt::LeftButton && inside;
        }
        return false;
    }
};

}  // namespace

struct PopupMenu::Impl {
    QPointer<QMenu> menu;
    std::vector<std::pair<QAction*, std::function<void()>>> handlers;
};

PopupMenu::PopupMenu(Form& owner, std::string name, std::string caption)
    : name_(std::move(name)), impl_(std::make_unique<Impl>()) {
    // The menu lives as long as its window's widget, and no longer.
    impl_->menu = new QMenu(QString::fromStdString(caption), qt::WidgetFromHwnd(owner.hwnd()));
    impl_->menu->setObjectName(QString::fromStdString(name_));
    impl_->menu->installEventFilter(new LeftButtonOnly(impl_->menu));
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

// Qt gives the menu the scale of the screen it opens on, whichever window it belongs to.
void PopupMenu::Popup(const Form*) {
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
