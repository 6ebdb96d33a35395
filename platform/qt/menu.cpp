#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

#include "platform/backend/dialogs.h"
#include "platform/qt/surface_window.h"

namespace platform::backend {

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

// Qt gives the menu the scale of the screen it opens on.
int ShowPopupMenu(WindowHandle owner, const std::string& title,
                  const std::vector<MenuEntry>& entries) {
    QWidget* parent = qt::WidgetFromHwnd(owner);
    if (!parent) {
        return -1;
    }
    // A child of the owner's widget: the menu goes with it, should the owner go while it is open.
    QPointer<QMenu> menu = new QMenu(QString::fromStdString(title), parent);
    menu->installEventFilter(new LeftButtonOnly(menu));
    for (const MenuEntry& entry : entries) {
        QAction* action = entry.separator ? menu->addSeparator()
                                          : menu->addAction(QString::fromStdString(entry.caption));
        action->setObjectName(QString::fromStdString(entry.name));
        if (entry.separator) {
            // A click on the line neither chooses anything nor closes the menu.
            action->setEnabled(false);
        }
    }
    QAction* chosen = menu->exec(QCursor::pos());
    const int index = menu && chosen ? static_cast<int>(menu->actions().indexOf(chosen)) : -1;
    delete menu.data();
    return index;
}

}  // namespace platform::backend
