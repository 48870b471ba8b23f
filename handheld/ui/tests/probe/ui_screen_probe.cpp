// Shows a pop-up of the UI kit over a backdrop of known pixels on whatever
// screen it is given, says "ready" on its standard output once both are on
// screen, and ends when its standard input closes (the X screen tests).
#include "CShadowDlg.h"
#include "screen_probe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include <unistd.h>

namespace {

class Backdrop final : public QWidget {
  public:
    Backdrop() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        picture_ = QImage(kProbeScreen, QImage::Format_RGB32);
        for (int y = 0; y < picture_.height(); ++y)
            for (int x = 0; x < picture_.width(); ++x)
                picture_.setPixel(x, y, ProbeBackdropPixel(x, y));
        setGeometry(QRect(QPoint(0, 0), kProbeScreen));
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

  private:
    QImage picture_;
};

bool exposed(QWidget& w)
{
    return w.windowHandle() && w.windowHandle()->isExposed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Backdrop backdrop;
    backdrop.show();
    CShadowDlg popup(kSettingPopupTemplate, &backdrop);
    popup.setGeometry(kProbePopup);
    popup.show();
    QTimer::singleShot(kProbeLifeMs, &app, &QCoreApplication::quit);
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, [&] {
        if (!exposed(backdrop) || !exposed(popup))
            return;
        ready.stop();
        backdrop.repaint();
        popup.repaint();
        QGuiApplication::sync();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    ready.start(10);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char byte;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            app.quit();
    });
    return app.exec();
}
