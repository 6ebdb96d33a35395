#include "platform/controls.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/form.h"
#include "platform/qt/image_conversion.h"
#include "platform/qt/widget_registry.h"
#include "platform/screen.h"

namespace platform {
namespace {

int PixelsX(int twips) {
    return PixelsFromTwips(twips, TwipsPerPixelX());
}
int PixelsY(int twips) {
    return PixelsFromTwips(twips, TwipsPerPixelY());
}

QRect PixelRect(int left, int top, int width, int height) {
    return {PixelsX(left), PixelsY(top), PixelsX(width), PixelsY(height)};
}

QWidget* ClientOf(Form& form) {
    return qt::WidgetFromHwnd(form.hwnd());
}

// Free faces with the metrics of the usual Windows ones. Qt consults substitutes only when the
// face asked for is not installed, so a system that has the original keeps it. fontconfig has no
// alias for the full-width Japanese face names, and without one it picks a face with no Japanese
// glyphs at all.
void InstallFontSubstitutes() {
    static const bool installed = [] {
        QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐ明朝"),
                                   {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
        QFont::insertSubstitutions(QString::fromUtf8("ＭＳ 明朝"),
                                   {QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho")});
        QFont::insertSubstitutions(QStringLiteral("MS PMincho"),
                                   {QStringLiteral("IPAPMincho"), QStringLiteral("IPAMincho")});
        QFont::insertSubstitutions(QStringLiteral("MS Mincho"),
                                   {QStringLiteral("IPAMincho"), QStringLiteral("IPAPMincho")});
        QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"));
        return true;
    }();
    (void)installed;
}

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

COLORREF DialogFaceColor() {
    return qt::FromQRgb(QApplication::palette().color(QPalette::Window).rgb());
}

// ---- Label

struct Label::Impl {
    QPointer<QLabel> label;
};

Label::Label(Form& parent, const std::string& name) : impl_(std::make_unique<Impl>()) {
    impl_->label = new QLabel(ClientOf(parent));
    impl_->label->setObjectName(QString::fromStdString(name));
    impl_->label->setTextFormat(Qt::PlainText);
    impl_->label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    impl_->label->setWordWrap(false);
    impl_->label->setFocusPolicy(Qt::NoFocus);
    impl_->label->show();
}

Label::~Label() {
    delete impl_->label.data();
}

void Label::Move(int left, int top, int width, int height) {
    impl_->label->setGeometry(PixelRect(left, top, width, height));
}

void Label::SetCaption(const std::string& caption) {
    impl_->label->setText(QString::fromStdString(caption));
}

void Label::SetFont(const FontSpec& font) {
    InstallFontSubstitutes();
    QFont f(QString::fromStdString(font.name));
    f.setPointSizeF(font.points);
    f.setBold(font.bold);
    impl_->label->setFont(f);
}

// ---- Line

struct Line::Impl {
    QPointer<LineWidget> widget;
    QPoint a;
    QPoint b;

    void Place() {
        LineWidget* w = widget;
        const int grow = w->width;
        const bool horizontal = a.y() == b.y();
        const bool vertical = a.x() == b.x();
        QRect r;
        if (horizontal) {
            r = QRect(std::min(a.x(), b.x()), a.y(), std::abs(b.x() - a.x()) + 1, grow);
        } else if (vertical) {
            r = QRect(a.x(), std::min(a.y(), b.y()), grow, std::abs(b.y() - a.y()) + 1);
        } else {
            r = QRect(a, b).normalized().adjusted(-grow, -grow, grow, grow);
        }
        w->setGeometry(r);
        w->from = a - r.topLeft();
        w->to = b - r.topLeft();
        w->update();
    }
};

Line::Line(Form& parent, const std::string& name) : impl_(std::make_unique<Impl>()) {
    impl_->widget = new LineWidget(ClientOf(parent));
    impl_->widget->setObjectName(QString::fromStdString(name));
    impl_->widget->show();
}

Line::~Line() {
    delete impl_->widget.data();
}

void Line::SetEnds(int x1, int y1, int x2, int y2) {
    impl_->a = QPoint(PixelsX(x1), PixelsY(y1));
    impl_->b = QPoint(PixelsX(x2), PixelsY(y2));
    impl_->Place();
}

void Line::SetBorderWidth(int pixels) {
    impl_->widget->width = std::max(1, pixels);
    impl_->Place();
}

void Line::SetBorderColor(COLORREF colour) {
    impl_->widget->colour = qt::ToQColor(colour);
    impl_->widget->update();
}

// ---- CommandButton

struct CommandButton::Impl {
    QPointer<QPushButton> button;
};

CommandButton::CommandButton(Form& parent, const std::string& name)
    : impl_(std::make_unique<Impl>()) {
    impl_->button = new QPushButton(ClientOf(parent));
    impl_->button->setObjectName(QString::fromStdString(name));
    impl_->button->setAutoDefault(false);
    QObject::connect(impl_->button, &QPushButton::clicked, [this] {
        // Copied: the handler may close the window and so destroy this button.
        const std::function<void()> run = OnClick;
        if (run) {
            run();
        }
    });
    impl_->button->show();
}

CommandButton::~CommandButton() {
    delete impl_->button.data();
}

void CommandButton::Move(int left, int top, int width, int height) {
    impl_->button->setGeometry(PixelRect(left, top, width, height));
}

void CommandButton::SetCaption(const std::string& caption) {
    impl_->button->setText(QString::fromStdString(caption));
}

void CommandButton::SetDefault(bool isDefault) {
    impl_->button->setDefault(isDefault);
}

void CommandButton::SetFocus() {
    impl_->button->setFocus(Qt::OtherFocusReason);
}

// ---- ImageControl

struct ImageControl::Impl {
    QPointer<QLabel> label;
};

ImageControl::ImageControl(Form& parent, const std::string& name)
    : impl_(std::make_unique<Impl>()) {
    impl_->label = new QLabel(ClientOf(parent));
    impl_->label->setObjectName(QString::fromStdString(name));
    impl_->label->setFocusPolicy(Qt::NoFocus);
    impl_->label->show();
}

ImageControl::~ImageControl() {
    delete impl_->label.data();
}

void ImageControl::Move(int left, int top) {
    impl_->label->move(PixelsX(left), PixelsY(top));
}

void ImageControl::SetPicture(const Image& picture) {
    if (!picture.WellFormed()) {
        return;
    }
    impl_->label->setPixmap(QPixmap::fromImage(qt::ToQImage(picture)));
    impl_->label->resize(picture.width, picture.height);
}

}  // namespace platform
