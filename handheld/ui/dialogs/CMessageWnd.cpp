#include "CMessageWnd.h"

#include "bmp_file.h"
#include "clock.h"
#include "hh_dialog.h"
#include "key_driver.h"
#include "messages.h"
#include "screen_colormap.h"
#include "ui_fonts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>
#include <QWindow>

namespace {

CMessageWnd* g_messageWnd = nullptr;
bool g_messageWndEnabled = false;

// How long a new window may take to be exposed by the window system.
constexpr int kExposeRounds = 200;
constexpr auto kExposeRound = std::chrono::milliseconds(10);

// While a message window waits to be exposed, nothing else may start: other
// objects' timer ticks (a low-battery box, a page's refresh) are skipped and
// front-panel keys already queued are dropped. Input stays queued, and so
// does a socket's news (the power key's signal among them): its notifier
// fires again once the wait is over.
class HoldBack final : public QObject {
  public:
    explicit HoldBack(QWidget* wnd) : wnd_(wnd) { QCoreApplication::instance()->installEventFilter(this); }
    ~HoldBack() override { QCoreApplication::instance()->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == wnd_ || (wnd_ && watched == wnd_->windowHandle()))
            return false;
        if (e->type() == QEvent::Timer || e->type() == QEvent::SockAct)
            return true;
        const qv::MessageEvent* m = qv::asMessage(e);
        return m && m->message == qv::keyMessage();
    }

  private:
    QPointer<QWidget> wnd_;
};

// The callers block their thread right after the window opens (the splash
// and farewell pauses), and a window the window system has not exposed yet
// stays blank until events run again. So wait, bounded, until it is exposed,
// paint it and make sure the server has the picture.
void PaintOnScreen(QPointer<CMessageWnd> wnd)
{
    HoldBack holdBack(wnd);
    for (int round = 0; round < kExposeRounds; ++round) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
        if (!wnd || (wnd->windowHandle() && wnd->windowHandle()->isExposed()))
            break;
        qv::clock().sleepFor(kExposeRound);
    }
    if (!wnd)
        return;
    wnd->repaint();
    // Flushes the picture to the window system and waits until it has it
    // (events run meanwhile, still held back as above).
    QGuiApplication::sync();
}

} // namespace

CMessageWnd::CMessageWnd(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CMessageWnd::~CMessageWnd()
{
    if (g_messageWnd == this)
        g_messageWnd = nullptr;
}

int CMessageWnd::LoadBitmapFile(const QString& path)
{
    picture_ = LoadBmpFile(path, &error_);
    if (picture_.isNull())
        return 0;
    background_ = ToColorRef(QColor(picture_.pixel(0, 0)));
    return 1;
}

void CMessageWnd::Close()
{
    timer_.stop();
    QWidget* owner = parentWidget();
    close();
    if (owner)
        owner->window()->repaint();
}

void CMessageWnd::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == timer_.timerId())
        Close();
    else
        QWidget::timerEvent(e);
}

void CMessageWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(background_));
    const bool hasPicture = !picture_.isNull();
    if (hasPicture)
        p.drawImage((width() - picture_.width()) / 2, (height() - picture_.height()) / 2, picture_);
    if (upper_.isEmpty() || lower_.isEmpty())
        return;
    p.setFont(FontFromLogFont(LogFont{19, 0, 400, QStringLiteral("Tahoma")}));
    p.setPen(Qt::black);
    const int base = hasPicture ? 380 : 180;
    auto line = [&](int top, const QString& text) {
        p.drawText(QRect(5, top, 262, 30), Qt::AlignCenter | Qt::TextSingleLine, text);
    };
    const qsizetype hash = upper_.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        line(base, upper_.left(hash));
        line(base + 30, upper_.mid(hash + 1));
    } else {
        line(base + 30, upper_);
    }
    line(base + 60, lower_);
}

CMessageWnd* OpenMessageWnd()
{
    return g_messageWnd;
}

void EnableMessageWnd(int flag)
{
    g_messageWndEnabled = flag != 0;
}

int ShowMessageWnd(int ms, const QString& picturePath, const QString& upper, const QString& lower,
                   int fullScreen, QWidget* parent)
{
    if (!g_messageWndEnabled || g_messageWnd)
        return 0;
    auto* wnd = new CMessageWnd(parent);
    g_messageWnd = wnd;
    wnd->SetUpperText(upper);
    wnd->SetLowerText(lower);
    if (!wnd->LoadBitmapFile(picturePath)) {
        if (upper.isEmpty() || lower.isEmpty()) {
            delete wnd;
            return 0;
        }
        wnd->SetBackgroundColor(0xFFFFFF);
        fullScreen = 1;
    }
    const QRect screen = ScreenRect();
    const QSize size = fullScreen ? screen.size() : wnd->Picture().size();
    wnd->resize(size);
    wnd->move(screen.topLeft() +
              QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2));
    // The farewell picture lies over the main dialog: see screen_colormap.h.
    UseScreenColormap(wnd);
    wnd->show();
    QPointer<CMessageWnd> shown(wnd);
    PaintOnScreen(shown);
    // A power-off while it waited may have replaced it.
    if (!shown)
        return 0;
    shown->StartTimer(ms);
    return 1;
}
