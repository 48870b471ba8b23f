/*
 * Runs one engine routine on a worker thread and mirrors the shared network console into a
 * read-only box every 500 ms. StartRun joins any earlier worker before it resets the stop flag.
 * Stop and the destructor join through StopWorker. A run that ends by itself hands the label back
 * to the UI thread through a queued call.
 */
#include "net_console_page.h"

#include "CSkinButton.h"
#include "clock.h"
#include "dialog_timers.h"
#include "icmp.h"
#include "net_console.h"
#include "ping_host.h"
#include "string_table.h"
#include "trace_route.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

constexpr int kStrStart = 254;
constexpr int kStrStop = 258;

QString forBox(QString text)
{
    // The console keeps "\r\n" while the box breaks at "\n" alone, so "a\r\nb" is shown as "a\nb";
    // shown_ still holds the console text with its "\r".
    return text.remove(QLatin1Char('\r'));
}

} // namespace

CNetConsolePage::CNetConsolePage(Engine engine, QWidget* parent)
    : HhDialog(kTemplate, parent), engine_(std::move(engine)),
      timers_(new DialogTimers(this, [this](int) { RefreshConsoleView(); }))
{
    SetTemplateSize(137, 155);
    box_ = AddControl(kTextId, new QPlainTextEdit, 3, 3, 131, 128);
    box_->setReadOnly(true);
    box_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    AddButton(kStartStopId, LoadStringById(kStrStop), 72, 134, 62, 18);
    // The refresh timer starts in the constructor, so refreshes run from the page's creation, even
    // before OnInitDialog starts the first run.
    timers_->SetTimer(kRefreshTimer, kRefreshMs);
}

CNetConsolePage::~CNetConsolePage()
{
    timers_->KillTimer(kRefreshTimer);
    StopWorker();
}

bool CNetConsolePage::OnInitDialog()
{
    HhDialog::OnInitDialog();
    auto* button = Item<CSkinButton>(kStartStopId);
    button->SetFlat(false);
    button->SetDrawBorder(true);
    StartRun();
    return true;
}

void CNetConsolePage::OnCommand(int id)
{
    if (id == kStartStopId) {
        if (running_.load())
            Stop();
        else
            StartRun();
        return;
    }
    HhDialog::OnCommand(id);
}

void CNetConsolePage::StartRun()
{
    // The old worker must be joined before stop_ goes back to false, or it could miss the request
    // to stop and keep printing into the new run.
    StopWorker();
    stop_.store(false);
    running_.store(true);
    // Emptied here too, so that no refresh before the engine's first step
    // shows the previous run again.
    NetConsoleClear();
    shown_.clear();
    box_->clear();
    SetDlgItemText(kStartStopId, LoadStringById(kStrStop));
    worker_ = std::thread([this] { workerProc(); });
}

void CNetConsolePage::Stop()
{
    StopWorker();
    running_.store(false);
    SetDlgItemText(kStartStopId, LoadStringById(kStrStart));
}

void CNetConsolePage::StopWorker()
{
    if (!worker_.joinable())
        return;
    stop_.store(true);
    qv::clock().wake();
    worker_.join();
}

void CNetConsolePage::workerProc()
{
    engine_(stop_);
    // A stopped run leaves running_ and the button label to Stop or StartRun, which set them on
    // the UI thread.
    if (stop_.load())
        return;
    running_.store(false);
    // The button belongs to the UI thread; the call is dropped with the page.
    QMetaObject::invokeMethod(this, [this] { runEnded(); }, Qt::QueuedConnection);
}

void CNetConsolePage::runEnded()
{
    // If a new run was started before this queued call arrives, running_ is true again and the
    // label stays at stop.
    if (!running_.load())
        SetDlgItemText(kStartStopId, LoadStringById(kStrStart));
}

QString CNetConsolePage::BoxText() const
{
    return box_->toPlainText();
}

void CNetConsolePage::RefreshConsoleView()
{
    const QString snapshot = NetConsoleSnapshot();
    if (snapshot == shown_)
        return;
    // Only text added behind what is shown is appended: a console trimmed
    // and grown again between two refreshes can be longer than the box and
    // still hold other text.
    if (snapshot.size() > shown_.size() && snapshot.startsWith(shown_)) {
        QTextCursor cursor = box_->textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(forBox(snapshot.right(snapshot.size() - shown_.size())));
    } else {
        box_->setPlainText(forBox(snapshot));
    }
    shown_ = snapshot;
    box_->verticalScrollBar()->setValue(box_->verticalScrollBar()->maximum());
}

CPingResDlg::CPingResDlg(const QString& target, int length, int count, QWidget* parent)
    : CNetConsolePage(
          [target, length, count](const std::atomic<bool>& stop) {
              PingHost(target, length, count, qv::icmp(), stop);
          },
          parent)
{
}

CTraceResDlg::CTraceResDlg(const QString& target, int timeoutMs, QWidget* parent)
    : CNetConsolePage(
          [target, timeoutMs](const std::atomic<bool>& stop) { TraceRoute(target, timeoutMs, qv::icmp(), stop); },
          parent)
{
}
