// VYRK-7340: on a desktop the analyser's application runs in a 272 x 480 window.
#include "app_home.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VYRK-7340"));
    QStringList args = QApplication::arguments();
    QString error;
    if (!qv::initAppHome(args, &error)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("VYRK-7340"));
    window.setFixedSize(272, 480);
    window.show();
    return QApplication::exec();
}
