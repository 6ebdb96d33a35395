#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "platform/backend/controls.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/surface_window.h"

namespace platform::backend {

struct NativeControl {
    QPointer<QWidget> widget;  // gone with its window
};

NativeControl* MakeControl(WindowHandle form, ControlKind kind, ControlId id,
                           const std::string& name) {
    QWidget* parent = qt::WidgetFromHwnd(form);
    if (!parent) {
        return nullptr;
    }
    auto* control = new NativeControl{nullptr};
    switch (kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(false);
            control->widget = label;
            break;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(parent);
            button->setAutoDefault(false);
            QObject::connect(button, &QPushButton::clicked, [id] { DeliverButtonPress(id); });
            control->widget = button;
            break;
        }
        case ControlKind::Picture:
            control->widget = new QLabel(parent);
            break;
    }
    if (kind != ControlKind::Button) {
        control->widget->setFocusPolicy(Qt::NoFocus);
    }
    control->widget->setObjectName(QString::fromStdString(name));
    control->widget->show();
    return control;
}

void UpdateControl(NativeControl* control, const ControlLook& look, ControlChange change) {
    QWidget* widget = control->widget;
    if (!widget) {
        return;  // gone with its window
    }
    switch (change) {
        case ControlChange::Place:
            widget->setGeometry(look.left, look.top, look.width, look.height);
            break;
        case ControlChange::Caption:
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                label->setText(QString::fromStdString(look.caption));
            } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
                button->setText(QString::fromStdString(look.caption));
            }
            break;
        case ControlChange::Font:
            if (look.font) {
                QFont font(QString::fromStdString(look.font->face));
                font.setPointSizeF(look.font->points);
                font.setBold(look.font->bold);
                widget->setFont(font);
            } else {
                widget->setFont(QFont());
            }
            break;
        case ControlChange::Default:
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                button->setDefault(look.isDefault);
            }
            break;
        case ControlChange::Picture:
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                label->setPixmap(QPixmap::fromImage(qt::ToQImage(look.picture)));
            }
            break;
        case ControlChange::Focus:
            widget->setFocus(Qt::OtherFocusReason);
            break;
    }
}

void DestroyControl(NativeControl* control) {
    delete control->widget.data();
    delete control;
}

bool FontFaceInstalled(const std::string& face) {
    return QFontDatabase::hasFamily(QString::fromStdString(face));
}

SystemColors QuerySystemColors() {
    const QPalette palette = QApplication::palette();
    return {qt::FromQRgb(palette.color(QPalette::Window).rgb()),
            qt::FromQRgb(palette.color(QPalette::WindowText).rgb())};
}

}  // namespace platform::backend
