// Shows a pop-up of the UI kit over a backdrop of known pixels on whatever
// screen it is given, says "ready" on its standard output once both are on
// screen, and ends when its standard input closes (the X screen tests).
//
// The argument picks the pop-up: "shadow" (default) a bare setting pop-up
// shown as a window; "message", "keyboard" and "wizard" the message box, the
// name keyboard and the settings wizard run modally over a backdrop that is
// itself a modal dialog, as the program runs them over its main dialog.
#include "CQVMessageBox.h"
#include "CShadowDlg.h"
#include "CkeyBoardDlg.h"
#include "screen_probe.h"
#include "setup_wizard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

class Backdrop final : public HhDialog {
  public:
    Backdrop() : HhDialog(0)
    {
        picture_ = QImage(kProbeScreen, QImage::Format_RGB32);
        for (int y = 0; y < picture_.height(); ++y)
            for (int x = 0; x < picture_.width(); ++x)
                picture_.setPixel(x, y, ProbeBackdropPixel(x, y));
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setFixedSize(kProbeScreen);
        move(0, 0);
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

// Says "ready" once both windows are exposed and painted.
void sayReadyWhenShown(QWidget& backdrop, const std::function<QWidget*()>& popup, QObject* context)
{
    auto* ready = new QTimer(context);
    QObject::connect(ready, &QTimer::timeout, context, [&backdrop, popup, ready] {
        QWidget* shown = popup();
        if (!shown || !exposed(backdrop) || !exposed(*shown))
            return;
        ready->stop();
        backdrop.repaint();
        shown->repaint();
        QGuiApplication::sync();
        std::printf("ready\n");
        std::fflush(stdout);
    });
    ready->start(10);
}

// The modal pop-up a mode runs; it ends when the program quits.
std::unique_ptr<HhDialog> makeModal(const QString& mode, QWidget* backdrop, HhDialog* wizardPage)
{
    if (mode == QLatin1String("message")) {
        auto box = std::make_unique<CQVMessageBox>();
        box->SetCaption(QStringLiteral("Внимание"));
        box->SetText(QStringLiteral("Остановить тест?"));
        box->SetIconKind(1);
        box->SetOneButton(0);
        return box;
    }
    if (mode == QLatin1String("keyboard")) {
        auto keyboard = std::make_unique<CkeyBoardDlg>(backdrop);
        keyboard->SetPrompt(QStringLiteral("Имя"));
        keyboard->SetInputKind(19);
        return keyboard;
    }
    auto wizard = std::make_unique<CSetupWizardDlg>(backdrop);
    wizard->SetTitle(QStringLiteral("Настройки"));
    wizard->AddPage(wizardPage);
    return wizard;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shadow");
    Backdrop backdrop;
    QTimer::singleShot(kProbeLifeMs, &app, [&] { QCoreApplication::exit(0); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char byte;
        if (::read(STDIN_FILENO, &byte, 1) <= 0)
            QCoreApplication::exit(0);
    });

    if (mode == QLatin1String("shadow")) {
        backdrop.show();
        CShadowDlg popup(kSettingPopupTemplate, &backdrop);
        popup.setGeometry(kProbePopup);
        popup.show();
        sayReadyWhenShown(backdrop, [&] { return &popup; }, &app);
        return app.exec();
    }
    // Modal over modal, each with its own loop; quitting ends both loops.
    // The wizard borrows its page and hands it back when it goes.
    HhDialog wizardPage(0);
    std::unique_ptr<HhDialog> popup;
    QTimer::singleShot(0, &backdrop, [&] {
        popup = makeModal(mode, &backdrop, &wizardPage);
        popup->DoModal();
        backdrop.EndDialog(IDCANCEL);
    });
    sayReadyWhenShown(backdrop, [&] { return popup.get(); }, &app);
    backdrop.DoModal();
    return 0;
}
