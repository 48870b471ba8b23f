/*
 * Runs the desktop application in the test's own process and drives it as a person would. The
 * constructor points the program folder at a fresh temporary folder, resets the link globals,
 * makes the data module, publishes it through dm_comm and only then builds the main window; the
 * destructor undoes this in reverse. Connect and RunUpload first arm WhenModal to answer the
 * dialog the action brings up, then take the main window's action, and WaitFor keeps the event
 * loop turning until a condition holds. The answers run from timers and show events, so they are
 * served from whatever event loop is running when the dialog appears.
 */
#include "desktop_side.h"

#include "DataFunc.h"
#include "IPEdit.h"
#include "app_home.h"
#include "ini_file.h"
#include "link_globals.h"
#include "radio_group.h"
#include "serial_ports.h"
#include "u_SelectCom.h"
#include "u_commfun.h"
#include "u_main.h"
#include "u_upload_areas.h"
#include "u_upload_result.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <utility>

namespace e2e {
namespace {

// Also the bound for how long WhenModal waits for its dialog to appear.
constexpr int kConnectMs = 30000;
// A serial upload waits 1.2 s for every piece; a lost serial link takes three time-outs.
constexpr int kUploadMs = 180000;

// Calls `wake` soon after a window of type T is shown (from the event loop,
// once the show is complete and the window is the modal one).
template <class T> class ShowWatch : public QObject {
  public:
    // The filter is installed on the application, so it sees the show event of every object; as a
    // child of the poll timer it is deleted together with it.
    explicit ShowWatch(std::function<void()> wake, QObject* parent) : QObject(parent), wake_(std::move(wake))
    {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A zero-delay timer runs `wake` after the show has been handled; returning false lets the
        // event through unchanged.
        if (event->type() == QEvent::Show && qobject_cast<T*>(watched))
            QTimer::singleShot(0, this, wake_);
        return false;
    }

  private:
    std::function<void()> wake_;
};

// Runs `act` on the first modal window of type T that comes up (bounded). It
// wakes on the window's show event; the poll is only the fallback.
template <class T> void WhenModal(std::function<void(T*)> act)
{
    // Parented to the application and removed with deleteLater once it has run, so no caller needs
    // to keep it.
    auto* timer = new QTimer(qApp);
    QElapsedTimer since;
    since.start();
    // Called both by the poll and by show events; the isActive guard makes `act` run at most once,
    // since the first call that acts stops the timer.
    auto check = [timer, since, act] {
        if (!timer->isActive())
            return;
        T* window = qobject_cast<T*>(QApplication::activeModalWidget());
        // While no modal window of type T is up, polling goes on until kConnectMs; past that the
        // timer stops without calling `act`.
        if (!window && since.elapsed() < kConnectMs)
            return;
        timer->stop();
        timer->deleteLater();
        if (window)
            act(window);
    };
    QObject::connect(timer, &QTimer::timeout, timer, check);
    new ShowWatch<T>(check, timer);
    timer->start(5);
}

// Clears the state that the link code keeps in globals, so nothing from one Desktop carries over
// to the next.
void resetLinkGlobals()
{
    ResetLinkState();
    UploadBusy = false;
    RecordSlots.Reset();
    GraphSlots.Reset();
    TMscomm_global::ResetReceive();
}

} // namespace

// The condition is tested before the clock, so one already true returns at once; each turn handles
// events for up to 20 ms, so the bound can be passed by about one turn.
bool WaitFor(const std::function<bool()>& cond, int msecs)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > msecs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

Desktop::Desktop()
{
    // When the temporary folder could not be made nothing else is set up, and ok() reports false.
    if (!home_.isValid())
        return;
    qv::setAppHome(home_.path());
    resetLinkGlobals();
    LanguageName = QStringLiteral("RUSSIAN");
    dm_.DataModuleCreate();
    dm_comm = &dm_;
    main_ = std::make_unique<Tfrm_main>();
}

Desktop::~Desktop()
{
    // The main window goes first, while dm_comm still points at the data module; dm_ itself is
    // destroyed only after this body.
    main_.reset();
    dm_comm = nullptr;
    LanguageName.clear();
    qv::setSerialPortTable(std::nullopt);
    resetLinkGlobals();
}

void Desktop::Configure(int model, quint16 tcpPort, const QString& com3Device)
{
    qv::IniFile ini(qv::homePath(QStringLiteral("config.ini")));
    // Autosave is off, so the four keys are written together by the single save at the end.
    ini.setAutoSave(false);
    ini.writeInteger(QStringLiteral("OPTION"), QStringLiteral("MACHINE_TYPE"), model);
    ini.writeInteger(QStringLiteral("TYPE"), QStringLiteral("MACHINE_PROTOCOL_TYPE"), 32);
    ini.writeInteger(QStringLiteral("NET"), QStringLiteral("TCP_PORT"), tcpPort);
    ini.writeString(QStringLiteral("COM_PORTS"), QStringLiteral("COM3"), com3Device);
    ini.save();
}

bool Desktop::Connect(bool network)
{
    // Cleared first, so the wait below only succeeds on this connect's identification.
    LinkState = 0;
    // Armed before the action, so the answer is waiting when the connection dialog comes up.
    WhenModal<TFrm_Sel_Com>([network](TFrm_Sel_Com* w) {
        w->rg_ConnectType->setItemIndex(network ? TFrm_Sel_Com::NetIndex : TFrm_Sel_Com::UsbIndex);
        w->ipdt_testIP->setIPAddress(QStringLiteral("127.0.0.1"));
        w->accept();
    });
    main_->ac_connectExecute();
    return WaitFor([] { return LinkState == 1; }, kConnectMs);
}

QString Desktop::Why() const
{
    QStringList parts;
    for (int panel = 0; panel < 3; ++panel)
        parts << QStringLiteral("panel %1: %2").arg(panel).arg(main_->StatusText(panel));
    for (const qv::MessageRequest& m : boxes_.shown)
        parts << QStringLiteral("message: ") + m.text;
    return parts.join(QLatin1Char('\n'));
}

Desktop::Upload Desktop::RunUpload(const std::function<void()>& midway)
{
    // Cleared so that the messages returned belong to this upload only.
    boxes_.shown.clear();
    Upload out;
    WhenModal<Tfrm_upload_result>([&out, &midway](Tfrm_upload_result* w) {
        if (midway) {
            // Right where the count of received records first shows 1, before
            // the next request goes out.
            auto fired = std::make_shared<bool>(false);
            // textChanged fires on every count; the shared flag makes `midway` run once, on the
            // first count of 1 or more.
            QObject::connect(w->edt_recv_sum, &QLineEdit::textChanged, w, [fired, &midway](const QString& n) {
                if (!*fired && n.toInt() >= 1) {
                    *fired = true;
                    midway();
                }
            });
        }
        w->btn_Upload->click();
        // The upload is over when the global busy flag is clear and the Upload button is enabled
        // again; status and memo are read only after that.
        out.finished = WaitFor([w] { return !UploadBusy && w->btn_Upload->isEnabled(); }, kUploadMs);
        out.status = w->panel_com_state->text();
        out.memo = w->mem_save_result->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        w->btn_close->click();
    });
    main_->ac_uploadExecute();
    for (const qv::MessageRequest& m : boxes_.shown)
        out.messages << m.text;
    return out;
}

} // namespace e2e
