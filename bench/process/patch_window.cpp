// The floor for a click's latency: a bare frameless 32 x 32 Qt window that repaints a patch of
// itself on each click (on the release, where the game's views raise Click), and does nothing
// else. The game's click on a hand is timed against this.

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdlib>

namespace {

class PatchWindow final : public QWidget {
  public:
    PatchWindow() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setWindowTitle(QStringLiteral("Patch"));
        setFixedSize(32, 32);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 128, 0));
        // Where a hand's coins lie: x 1..9, y 6..8.
        p.fillRect(1, 6, 9, 3, lit_ ? QColor(255, 255, 0) : QColor(0, 128, 0));
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
            lit_ = !lit_;
            update(1, 6, 9, 3);
        }
    }

  private:
    bool lit_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PatchWindow window;
    // Where the benchmark watches: kobanto_patch_window [X Y], by default the table's own place.
    window.move(argc > 2 ? std::atoi(argv[1]) : 100, argc > 2 ? std::atoi(argv[2]) : 200);
    window.show();
    return QApplication::exec();
}
