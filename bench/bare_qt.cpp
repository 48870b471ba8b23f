// The yardstick of the start-up figure: a bare Qt Widgets program that shows
// one window of the handheld's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(272, 480);
    window.show();
    return QApplication::exec();
}
