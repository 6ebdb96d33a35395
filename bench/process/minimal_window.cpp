// The floor Qt sets for the table: the least a Qt program does to put a 32 x 32 borderless
// window on the screen. Start-up time and memory of the real program are read against this.

#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    window.setWindowTitle(QStringLiteral("Minimal"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFixedSize(32, 32);
    window.move(100, 200);  // where the benchmark watches, the table's own stored place
    window.show();
    return QApplication::exec();
}
