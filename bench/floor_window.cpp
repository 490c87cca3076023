// The floor of the start-up measurement: the least a Qt program with a window
// of the planner's size and kind does before its first frame. An empty
// frameless 377 x 540 widget, shown; no pictures, fonts, mask or labels.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(377, 540);
    window.show();
    return QApplication::exec();
}
