/*
 * Runs the update for the Updatesoft8 variant: identification and the enter request (16) use the
 * framed protocol, after which the instrument's boot loader is driven with text records. OnComm
 * hands bytes to ReceiveFramed until isp_ is set outside step 0, then to MSCom_updatesoftComm8,
 * which switches on UpdateStep: the "U" sync (19200, then 9600 baud), the oscillator and erase
 * records, each HEX line, a read-back compared with the file, and the closing records of steps 8
 * to 15. Before each send the receive threshold is set to the awaited answer's length. Time-outs
 * and wrong answers go through HandleFailure, which resends, changes the link or gives up.
 */
#include "u_updatesoft8.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "message_box.h"
#include "u_USB.h"
#include "u_commfun.h"
#include "update_boxes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>

#include <array>
#include <cmath>
#include <iterator>

namespace {
Q_LOGGING_CATEGORY(lcIsp51, "qv.update.isp51")

constexpr int kSoft8ResendMs = 1000;
// Time-out while the instrument erases (step 5).
constexpr int kEraseWaitMs = 40000;
// A failure in step 5 gets one more send with this shorter wait, then the give-up.
constexpr int kEraseLastWaitMs = 5000;
constexpr int kSoft8ErasedPauseMs = 500;
constexpr int kReopenPauseMs = 10;
// SendText starts RetryCount at 1, so five sends per request.
constexpr int kSoft8Sends = 5;
// The read-back request's echo alone, then the request again for echo and line.
constexpr int kReadBackEchoBytes = 21;
constexpr int kReadBackFirstLineBytes = 42;
// A read-back line at or past this address is the last.
constexpr int kLastReadBackLine = 0xFFE1;
constexpr unsigned kModalError = 0x2010;
constexpr unsigned kModalInfo = 0x2040;

// Sent in step 2 and expected back as the answer's first byte.
const QByteArray kSync = QByteArrayLiteral("U");
const QByteArray kOscillatorRecord = QByteArrayLiteral(":010000020BF2");
const QByteArray kEraseRecord = QByteArrayLiteral(":0100000307F5");
const QByteArray kFirstCloseRecord = QByteArrayLiteral(":020000030400F7");
constexpr const char* kSettings19200 = "19200,N,8,1";
constexpr const char* kSettings9600 = "9600,N,8,1";

// Steps 10 to 15: the record sent on entering the step, and the bytes its answer takes.
struct TClosingRecord {
    int Step;
    const char* Text;
    // Receive threshold set before the record is sent.
    int Threshold;
};
// The last record's two characters after its checksum are what the loader
// expects; its threshold is the one before it.
constexpr std::array<TClosingRecord, 6> kClosingRecords{{
    {10, ":020000050002F7", 18},
    {11, ":030000030601FCF7", 20},
    {12, ":020000030500F6", 18},
    {13, ":020000030501F5", 18},
    {14, ":020000030502F4", 18},
    {15, ":02000005800178C2", 18},
}};

// Indexed by UpdateStep 0 to 15; SetStep logs names only inside this range.
constexpr const char* kStepNames[] = {
    "identification",       "request 16 sent",   "synchronising", "oscillator record sent",
    "erase record sent",    "erasing",           "programming",   "reading back",
    "first closing record", "its \".\" awaited", "closing 10",    "closing 11",
    "closing 12",           "closing 13",        "closing 14",    "closing 15",
};

// The Chinese text in that language, the alternative otherwise.
QString Lang(const QString& chinese, const QString& other)
{
    return Chinese() ? chinese : other;
}

// A box shown by the application itself, past the language-aware routine.
void SystemBox(const QString& text, const QString& caption, unsigned flags)
{
    qv::MessageRequest r;
    r.text = text;
    r.caption = caption;
    r.flags = flags;
    r.icon = qv::iconFromFlags(flags);
    r.buttons = qv::buttonsFromFlags(flags);
    r.systemStyle = true;
    qv::showMessage(r);
}

// False on an empty answer.
bool FirstIs(const QByteArray& bytes, char c)
{
    return !bytes.isEmpty() && bytes[0] == c;
}

// Answers shorter than three bytes never match; "ab.cd" matches '.'.
bool ThirdFromEndIs(const QByteArray& bytes, char c)
{
    return bytes.size() >= 3 && bytes[bytes.size() - 3] == c;
}

} // namespace

// Separate from Tfrm_updatesoft's unit; shared by every Tfrm_updatesoft8 window for the program
// run.
TUpdaterUnit& Tfrm_updatesoft8::State()
{
    static TUpdaterUnit unit;
    return unit;
}

Tfrm_updatesoft8::Tfrm_updatesoft8(QWidget* owner, std::unique_ptr<qv::DeviceSource> devices)
    : TUpdateWizard(owner, TWizardId::Updatesoft8, State())
{
    setObjectName(QStringLiteral("frm_updatesoft8"));
    DeviceDetect1 = new TDeviceDetect(this, std::move(devices));
    DeviceDetect1->setObjectName(QStringLiteral("DeviceDetect1"));
    (void)DeviceDetect1->SetUsbGuid(QLatin1String(kPortsClassGuid));
    connect(DeviceDetect1, &TDeviceDetect::OnUSBRemove, this,
            [this](TDeviceDetect*) { DeviceDetect1USBRemove(); });
    connect(&timer_erase, &ClockTimer::timeout, this, [this] { timer_eraseTimer(); });
}

Tfrm_updatesoft8::~Tfrm_updatesoft8() = default;

// Files above kMaxHexFileBytes are refused before reading, and the read stops one byte past the
// limit. On refusal the name fields are cleared and Next disabled, so the wizard cannot move on
// without an image.
bool Tfrm_updatesoft8::LoadChosenFile(const QString& path)
{
    // A new image on each choice; a refused file leaves none.
    image_.reset();
    QFile f(path);
    QByteArray data;
    QString why;
    if (!f.open(QIODevice::ReadOnly))
        why = f.errorString();
    else if (f.size() > kMaxHexFileBytes)
        why = QStringLiteral("%1 bytes").arg(f.size());
    else
        data = f.read(kMaxHexFileBytes + 1);
    if (why.isEmpty()) {
        THexReadResult r = ReadIntelHex(data);
        if (r.Image) {
            image_ = std::move(r.Image);
            return true;
        }
        why = r.Error;
    }
    qCWarning(lcIsp51) << "HEX file refused:" << path << why;
    Edt_filename->clear();
    Edt_file_version->clear();
    Btn_next->setEnabled(false);
    ShowMessageBox(QCoreApplication::translate("TUpdateWizard",
                                               "Выбранный файл не подходит для подключенного прибора,") +
                       QStringLiteral("\n\r") +
                       QCoreApplication::translate("TUpdateWizard",
                                                   "Проверьте, или свяжитесь с технической поддержкой."),
                   QCoreApplication::translate("TUpdateWizard", "Подсказка"), 0x2030);
    return false;
}

void Tfrm_updatesoft8::SetStep(int step)
{
    if (step != Unit().UpdateStep && step >= 0 && step < int(std::size(kStepNames)))
        qCInfo(lcIsp51) << "step" << step << kStepNames[step];
    Unit().UpdateStep = std::uint8_t(step);
}

// isp_ picks OnComm's path: when set, answers outside step 0 go to the text-record handler.
void Tfrm_updatesoft8::SetIsp(bool isp)
{
    isp_ = isp;
}

// The interval is set on every send because steps use different waits.
void Tfrm_updatesoft8::SendText(const QByteArray& text, int resendMs)
{
    WireText = text;
    SendWire();
    Unit().RetryCount = 1;
    timer_resend_connect.setInterval(resendMs);
    timer_resend_connect.start();
}

void Tfrm_updatesoft8::SendRecord(const QByteArray& text, int threshold)
{
    MSCom_updatesoft.setReceiveThreshold(threshold);
    SendText(text);
}

void Tfrm_updatesoft8::StartUpdate()
{
    // Needs a parsed image and an accepted path; otherwise the port closes and the panel is handed
    // back.
    if (!image_ || ImagePath().isEmpty()) {
        MSCom_updatesoft.close();
        SetControlsEnabled(true);
        Btn_close->setEnabled(true);
        ShowMessageBox(QCoreApplication::translate("TUpdateWizard",
                                                   "Выбранный файл не подходит для подключенного прибора,") +
                           QStringLiteral("\n\r") +
                           QCoreApplication::translate("TUpdateWizard",
                                                       "Проверьте, или свяжитесь с технической поддержкой."),
                       QCoreApplication::translate("TUpdateWizard", "Подсказка"), 0x2030);
        return;
    }
    // A give-up at 9600 baud leaves the port there; every update starts at 19200.
    MSCom_updatesoft.setSettings(QLatin1String(kSettings19200));
    MSCom_updatesoft.setReceiveThreshold(1);
    // LinkState 2: the sync starts at once. RetryCount at five sends the first failure, after 20
    // s, straight to the baud fallback in HandleFailure.
    if (LinkState == 2) {
        SetIsp(true);
        WireText = kSync;
        if (!SendWire()) {
            SetControlsEnabled(true);
            Btn_close->setEnabled(true);
            ShowMessageBox(tr("Ошибочная команда!"),
                           QCoreApplication::translate("TUpdateWizard", "Подсказка"), 0x30);
            return;
        }
        Unit().RetryCount = kSoft8Sends;
        SetStep(2);
        SetOperState(tr("ПК отправил команду на удаление секции кода на прибор"));
        timer_resend_connect.setInterval(20000);
        timer_resend_connect.start();
        SetProgress(0);
        return;
    }
    SetIsp(false);
    SetStep(1);
    SetOperState(tr("ПК отправил прибору команду на обновление ПО"));
    if (TMscomm_global::PrepareCommand(16))
        SendText(WireText);
}

void Tfrm_updatesoft8::OnComm(int event)
{
    if (event != qv::SerialReceive) {
        TUpdateWizard::OnComm(event);
        return;
    }
    const QByteArray bytes = MSCom_updatesoft.readAll();
    // Identification (step 0) is always framed.
    if (isp_ && Unit().UpdateStep != 0)
        MSCom_updatesoftComm8(bytes);
    else
        MSCom_updatesoftComm32(bytes);
}

void Tfrm_updatesoft8::MSCom_updatesoftComm32(const QByteArray& bytes)
{
    ReceiveFramed(bytes);
}

// Framed replies matter only in step 1. A reply to 16 switches to text mode and sends the sync;
// any other command stops with the panel enabled and the step left at 1.
void Tfrm_updatesoft8::ProtocolReply()
{
    if (Unit().UpdateStep != 1) {
        timer_resend_connect.start();
        return;
    }
    if (RecvBuf[6] == 16) {
        SetStep(2);
        SetIsp(true);
        SendText(kSync);
        return;
    }
    SetControlsEnabled(true);
    Btn_close->setEnabled(true);
    SystemBox(Lang(tr("仪表返回进入升级状态信息错误，请重启仪表，然后重新进入升级界面再升级！"),
                   tr("Failed!Try it again.")),
              tr("错误"), kTopmostError);
}

void Tfrm_updatesoft8::ProtocolTimeout()
{
    HandleFailure();
}

void Tfrm_updatesoft8::BadReply()
{
    HandleFailure();
}

// The resend timer stops on every non-empty answer; each branch that goes on re-arms it, directly
// or through SendText.
void Tfrm_updatesoft8::MSCom_updatesoftComm8(const QByteArray& bytes)
{
    // An event with nothing to read leaves the wait for the answer running.
    if (bytes.isEmpty())
        return;
    timer_resend_connect.stop();
    const int step = Unit().UpdateStep;
    // Steps 6 and later read the image; without one the answer counts as a failure.
    if (step >= 6 && !image_) {
        HandleFailure();
        return;
    }
    switch (step) {
    case 0:
    // Text in steps 0 and 1 is not awaited; the 1000 ms wait starts again.
    case 1:
        timer_resend_connect.setInterval(kSoft8ResendMs);
        timer_resend_connect.start();
        return;
    case 2:
        if (!FirstIs(bytes, 'U')) {
            timer_resend_connect.start(); // keep waiting
            return;
        }
        if (Chinese())
            SetOperState(tr("PC机与仪表波特率协商成功!"));
        SetStep(3);
        SetControlsEnabled(false);
        SendRecord(kOscillatorRecord, 15);
        if (Chinese())
            SetOperState(tr("正在发送晶振参数..."));
        return;
    case 3:
        // The oscillator record is answered with '.' third from the end; the erase record follows,
        // awaiting 13 bytes.
        if (!ThirdFromEndIs(bytes, '.'))
            break;
        SendRecord(kEraseRecord, 13);
        SetStep(4);
        SetOperState(tr("ПК отправил команду на удаление секции кода на прибор"));
        return;
    case 4:
        // A leading ':' means the erase record was taken: answers are then read three bytes at a
        // time with a 40 s time-out while the gauge moves.
        if (!FirstIs(bytes, ':'))
            break;
        MSCom_updatesoft.setReceiveThreshold(3);
        SetStep(5);
        timer_resend_connect.setInterval(kEraseWaitMs);
        timer_resend_connect.start();
        SetOperState(tr("Стираю секцию кода инструмента..."));
        SetProgress(0);
        timer_erase.start();
        return;
    case 5:
        // No resend timer runs during the 500 ms pause; the first HEX line arms it again.
        if (!FirstIs(bytes, '.'))
            break;
        SetProgress(100);
        After(kSoft8ErasedPauseMs, [this] {
            SetStep(6);
            SetOperState(Lang(tr("正在编程..."), tr("In programming")));
            SetProgress(0);
            timer_erase.stop();
            charsSent_ = 0;
            lineIndex_ = 0;
            SendNextHexLine();
        });
        return;
    case 6:
        // Each line's answer must hold '.' third from the end; after the last line the read-back
        // starts.
        if (!ThirdFromEndIs(bytes, '.'))
            break;
        if (lineIndex_ < image_->HexLines.size()) {
            SendNextHexLine();
            return;
        }
        SetStep(7);
        SetOperState(Lang(tr("正在校验程序..."), tr("checking... ...")));
        SetProgress(0);
        StartVerify();
        return;
    case 7:
        ReadBack(bytes);
        return;
    default:
        CloseRecords(bytes);
        return;
    }
    // A wrong answer in steps 3 to 6 is handled like a time-out.
    HandleFailure();
}

// Progress counts characters: 2500 of TotalChars 10000 shows 25%. The awaited answer is the line's
// length plus three bytes, the last three being where step 6 looks for '.'.
void Tfrm_updatesoft8::SendNextHexLine()
{
    const QString& line = image_->HexLines[lineIndex_];
    charsSent_ += line.size();
    SetProgress(image_->TotalChars > 0 ? int(charsSent_ * 100 / image_->TotalChars) : 100);
    progrs_update_state->repaint();
    MSCom_updatesoft.setReceiveThreshold(int(line.size()) + 3);
    SendText(line.toLatin1());
    ++lineIndex_;
}

// The buffer starts as kImageChars zero bytes; the first request covers addresses 0 to 15 and
// awaits only its 21-byte echo.
void Tfrm_updatesoft8::StartVerify()
{
    readBack_ = QByteArray(kImageChars, '\0');
    SendRecord(ReadBackRequest(0, 15).toLatin1(), kReadBackEchoBytes);
}

void Tfrm_updatesoft8::ReadBack(const QByteArray& bytes)
{
    if (FirstIs(bytes, ':')) {
        // The echo alone: the loader answers the request's second send with the line.
        if (bytes.size() > kReadBackEchoBytes) {
            HandleFailure();
            return;
        }
        // The same request goes again from WireText, now awaiting 42 bytes.
        MSCom_updatesoft.setReceiveThreshold(kReadBackFirstLineBytes);
        SendText(WireText);
        return;
    }
    const std::optional<TReadBackLine> line = ParseReadBackLine(bytes);
    // Two hex digits per byte, so address 16 lands at character 32; a line running past
    // kImageChars fails.
    const qsizetype at = line ? qsizetype(2) * line->Address : 0;
    if (!line || at + line->Digits.size() > kImageChars) {
        HandleFailure();
        return;
    }
    const int a = line->Address;
    const int length = image_->ImageLength;
    SetProgress(int(std::nearbyint(double(a) / length * 100)));
    readBack_.replace(at, line->Digits.size(), line->Digits);
    // Requests continue with the next 16 addresses while the line read lies inside the image and
    // below kLastReadBackLine. Example: length 100, the line at 96 brings a request for 112 to
    // 127, whose answer ends the loop.
    if (a <= length - 1 && a < kLastReadBackLine) {
        const QString next = ReadBackRequest(a + 16, a + 31);
        // The awaited answer is as long as the request text.
        SendRecord(next.toLatin1(), int(next.size()));
        return;
    }
    // A mismatch stops with the panel enabled and the step left at 7.
    if (ReadBackMatches(image_->ExpectedImageText, readBack_, length)) {
        SetProgress(0);
        SendRecord(kFirstCloseRecord, 15);
        SetStep(8);
        return;
    }
    qCWarning(lcIsp51) << "read-back differs from the file";
    SetOperState(Lang(tr("仪表FLASH文件校验失败，请重新进行升级"), tr("Failed!")));
    SetControlsEnabled(true);
    Btn_close->setEnabled(true);
    SystemBox(Lang(tr("仪表FLASH文件校验失败，请重新进行升级"), tr("Failed!Try it again.")), tr("错误"),
              kModalError);
}

// Step 8's ':' leads to step 9 (threshold 3, 1000 ms); a good answer in steps 9 to 14 sends the
// next step's row of kClosingRecords, and step 15's answer ends the update.
void Tfrm_updatesoft8::CloseRecords(const QByteArray& bytes)
{
    const int step = Unit().UpdateStep;
    if (step == 9) {
        if (!FirstIs(bytes, '.')) {
            // Back to step 8: WireText still holds the first closing record, and its ':' answer
            // must re-enter the step 8 branch.
            SetStep(8);
            HandleFailure();
            return;
        }
    } else if (!FirstIs(bytes, ':')) {
        HandleFailure();
        return;
    }
    if (step == 8) {
        MSCom_updatesoft.setReceiveThreshold(3);
        SetStep(9);
        timer_resend_connect.setInterval(kSoft8ResendMs);
        timer_resend_connect.start();
        return;
    }
    if (step == 15) {
        Succeeded();
        return;
    }
    for (const TClosingRecord& r : kClosingRecords)
        if (r.Step == step + 1) {
            SetStep(r.Step);
            SendRecord(QByteArray(r.Text), r.Threshold);
            return;
        }
    HandleFailure();
}

// Status line and box appear only in Chinese; the window closes either way.
void Tfrm_updatesoft8::Succeeded()
{
    if (Chinese())
        SetOperState(tr("升级成功结束"));
    SetProgress(100);
    SetControlsEnabled(true);
    qCInfo(lcIsp51) << "update done";
    if (Chinese())
        SystemBox(tr("升级成功结束"), tr("Приглашение"), kModalInfo);
    close();
}

// On the identification page the base class's resend and give-up run. Elsewhere the last text is
// resent while RetryCount is under five; step 5 allows just one more send with a 5 s wait.
void Tfrm_updatesoft8::HandleFailure()
{
    timer_resend_connect.stop();
    if (CurrentPage() == QLatin1String("readmachine_page")) {
        TUpdateWizard::BadReply(); // the identification's resend and give-up
        return;
    }
    const int step = Unit().UpdateStep;
    if (Unit().RetryCount < kSoft8Sends) {
        SendWire();
        ++Unit().RetryCount;
        if (step == 5) {
            timer_resend_connect.setInterval(kEraseLastWaitMs);
            Unit().RetryCount = kSoft8Sends;
        }
        timer_resend_connect.start();
        return;
    }
    // A sync failing at 19200 baud is retried at 9600 with a fresh five sends; failing at 9600
    // ends with an error box, the window left open.
    if (step == 2) {
        if (MSCom_updatesoft.settings() == QLatin1String(kSettings19200)) {
            qCInfo(lcIsp51) << "no \"U\" at 19200 baud, trying 9600";
            MSCom_updatesoft.close();
            MSCom_updatesoft.setSettings(QLatin1String(kSettings9600));
            if (!TMscomm_global::OpenPort(MSCom_updatesoft)) {
                SetControlsEnabled(true);
                Btn_close->setEnabled(true);
                return;
            }
            SendText(kSync);
            return;
        }
        SetControlsEnabled(true);
        Btn_close->setEnabled(true);
        if (Chinese())
            SystemBox(tr("PC机与仪表协商波特率出错，请检查PC机和仪表的串口连接状况。"), tr("错误"),
                      kModalError);
        else
            SystemBox(tr("Не удалось подключиься к прибору,  проверьте готов ли анализатор!"), tr("Error"),
                      kModalError);
        return;
    }
    // Step 1 out of sends: the port reopens at 19200 and, 10 ms later, the sync goes out as if
    // request 16 had been answered.
    if (step == 1) {
        // No framed answer: the instrument may already wait in its loader.
        MSCom_updatesoft.close();
        MSCom_updatesoft.setSettings(QLatin1String(kSettings19200));
        if (!TMscomm_global::OpenPort(MSCom_updatesoft)) {
            SetControlsEnabled(true);
            Btn_close->setEnabled(true);
            return;
        }
        After(kReopenPauseMs, [this] {
            timer_resend_connect.stop();
            SetIsp(true);
            SendText(kSync);
            SetStep(2);
            if (Chinese())
                SetOperState(tr(" 正在与仪表协商波特率..."));
        });
        return;
    }
    // Other steps: the gauge stops, the step is shown, LinkState goes to 0 and the window closes.
    SetControlsEnabled(true);
    timer_erase.stop();
    SetOperState(tr("Выход по тайм ауту произошел") + QString::number(step) + tr("фаза"));
    SetProgress(0);
    ShowMessageBox(tr("Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!"),
                   QCoreApplication::translate("TUpdateWizard", "Подсказка"), kModalError);
    LinkState = 0;
    close();
}

void Tfrm_updatesoft8::timer_eraseTimer()
{
    // Only in step 5: +2 per tick, so from 0 the bar reaches 100 after 50 ticks and the timer
    // stops.
    if (Unit().UpdateStep != 5 || Progress() >= 100) {
        timer_erase.stop();
        return;
    }
    SetProgress(Progress() + 2);
    if (Progress() >= 100)
        timer_erase.stop();
}

bool Tfrm_updatesoft8::OwnPortGone() const
{
    const QString path = MSCom_updatesoft.devicePath();
    return path.isEmpty() || !QFileInfo::exists(path);
}

// Removals of other devices are ignored; the error box is skipped only at step 15.
void Tfrm_updatesoft8::DeviceDetect1USBRemove()
{
    if (!OwnPortGone())
        return;
    qCWarning(lcIsp51) << "the serial port went away:" << MSCom_updatesoft.devicePath();
    SetControlsEnabled(true);
    timer_erase.stop();
    if (Unit().UpdateStep != 15)
        SystemBox(tr("USB порт не подключен!"), tr("错误"), kTopmostError);
    close();
}
