#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/backend/controls.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/widget_registry.h"

namespace platform::backend {
namespace {

// Paints a line whose ends are given relative to the widget's own rectangle.
class LineWidget final : public QWidget {
  public:
    explicit LineWidget(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    QPoint from;
    QPoint to;
    int width = 1;
    std::optional<QColor> colour;

    // Covers the line's pixels, `a` and `b` in the parent's pixels.
    void Place(QPoint a, QPoint b) {
        const bool horizontal = a.y() == b.y();
        const bool vertical = a.x() == b.x();
        QRect r;
        if (horizontal) {
            r = QRect(std::min(a.x(), b.x()), a.y(), std::abs(b.x() - a.x()) + 1, width);
        } else if (vertical) {
            r = QRect(a.x(), std::min(a.y(), b.y()), width, std::abs(b.y() - a.y()) + 1);
        } else {
            r = QRect(a, b).normalized().adjusted(-width, -width, width, width);
        }
        setGeometry(r);
        from = a - r.topLeft();
        to = b - r.topLeft();
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor c = colour.value_or(palette().color(QPalette::WindowText));
        if (from.y() == to.y() || from.x() == to.x()) {
            // Straight across or down: exact pixel rows or columns, the first one at the point.
            p.fillRect(rect(), c);
            return;
        }
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(from, to);
    }
};

}  // namespace

struct NativeControl {
    ControlKind kind;
    QPointer<QWidget> widget;
    std::function<void()> onClick;
};

void* NativeClientOf(WindowHandle form) {
    return qt::WidgetFromHwnd(form);
}

NativeControl* MakeControl(WindowHandle form, ControlKind kind, const std::string& name,
                           std::function<void()> onClick) {
    auto* parent = static_cast<QWidget*>(NativeClientOf(form));
    if (!parent) {
        return nullptr;
    }
    auto* control = new NativeControl{kind, nullptr, std::move(onClick)};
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
            QObject::connect(button, &QPushButton::clicked, [control] {
                // Copied: the handler may close the window and so destroy this control.
                const std::function<void()> run = control->onClick;
                if (run) {
                    run();
                }
            });
            control->widget = button;
            break;
        }
        case ControlKind::Picture:
            control->widget = new QLabel(parent);
            break;
        case ControlKind::Line:
            control->widget = new LineWidget(parent);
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
            if (control->kind == ControlKind::Picture) {
                widget->move(look.left, look.top);
            } else {
                widget->setGeometry(look.left, look.top, look.width, look.height);
            }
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
                label->resize(look.picture.width, look.picture.height);
            }
            break;
        case ControlChange::Line:
            if (auto* line = dynamic_cast<LineWidget*>(widget)) {
                line->width = look.lineWidth;
                line->colour = look.lineColour
                                   ? std::optional<QColor>(qt::ToQColor(*look.lineColour))
                                   : std::nullopt;
                line->Place({look.ends.x1, look.ends.y1}, {look.ends.x2, look.ends.y2});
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

Color DialogFaceColor() {
    return qt::FromQRgb(QApplication::palette().color(QPalette::Window).rgb());
}

}  // namespace platform::backend
