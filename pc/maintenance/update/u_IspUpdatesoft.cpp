/*
 * Runs the in-system programming variant of the update wizard. At LinkState 1 it first asks the
 * running program over the framed protocol to enter the boot loader; otherwise it talks to the
 * boot loader's text protocol at once. IspReply moves the shared UpdateStep through the handshake
 * (question, synchronize, frequency, unlock, prepare and erase all) and then through each block:
 * write to RAM, uu-encoded lines with a decimal checksum line per group, prepare sector, copy.
 * Blocks are written from index 2 to the end, then blocks 0 and 1, and last the Go command.
 * HandleFailure resends the current WireText up to five times, then tries 9600 baud, reopens the
 * port after step 1, or gives up. `handler_` chooses which receiver reads incoming bytes.
 */
#include "u_IspUpdatesoft.h"

#include "DataFunc.h"
#include "byte_reader.h"
#include "link_globals.h"
#include "message_box.h"
#include "u_commfun.h"
#include "update_boxes.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>

#include <exception>
#include <iterator>

namespace {
Q_LOGGING_CATEGORY(lcIsp, "qv.update.isp")

constexpr int kResendMs = 1000;
constexpr int kBootModeWaitMs = 20000;
constexpr int kReadWaitMs = 120; // lets the whole answer arrive before it is read
constexpr int kReopenWaitMs = 100;
// The number of sends of one request before HandleFailure stops resending and acts on the step.
constexpr int kSends = 5;
constexpr unsigned kTaskModalError = 0x2010;

// At step 2 any answer that begins with this word is accepted, with or without an echo.
const QByteArray kSyncWord("Synchronized");
const QByteArray kQuestion("?\r\n");
const QByteArray kSynchronized("Synchronized\r\n");
const QByteArray kFrequency("11059.2\r\n");
const QByteArray kUnlock("U 23130\r\n");
const QByteArray kPrepareAll("P 0 16\r\n");
const QByteArray kEraseAll("E 0 16\r\n");
const QByteArray kGo("G 0 A\r\n");

QString Hint()
{
    return QCoreApplication::translate("Tfrm_IspUpdatesoft", "Подсказка");
}

QByteArray Decimal(qint64 v)
{
    return QByteArray::number(v);
}

// Maps a 6-bit value to its uuencode character, writing 0 as '`' and not as a blank. For example
// 33 gives 0x41, 'A'.
char UuChar(unsigned v)
{
    return v == 0 ? '`' : char(0x20 + v);
}

} // namespace

// Encodes one line: a length character (0x20 + byte count, not passed through UuChar) followed by
// four characters for every three bytes, with missing bytes taken as 0. Example: 01 02 03 gives
// '#', then the values 0, 16, 8 and 3, which encode as "`0(#".
QByteArray EncodeUuLine(const QByteArray& bytes)
{
    QByteArray out;
    out.append(char(0x20 + bytes.size()));
    const qv::ByteReader in(bytes.constData(), std::size_t(bytes.size()), "line");
    for (std::size_t i = 0; i < in.size(); i += 3) {
        const unsigned b0 = in.u8(i);
        const unsigned b1 = in.fits(i + 1, 1) ? in.u8(i + 1) : 0;
        const unsigned b2 = in.fits(i + 2, 1) ? in.u8(i + 2) : 0;
        out.append(UuChar(b0 >> 2));
        out.append(UuChar(((b0 & 3) << 4) | (b1 >> 4)));
        out.append(UuChar(((b1 & 15) << 2) | (b2 >> 6)));
        out.append(UuChar(b2 & 63));
    }
    return out;
}

// Maps a block index to its flash sector. Blocks 0–15 go two to a sector (0–7), 16–31 to sector 8,
// 32–47 to sector 9, and 48–61 two to a sector from 10 on. For example block 50 gives (50 - 48) /
// 2 + 10 = 11. Any other index gives -1.
int SectorOfBlock(int block)
{
    if (block < 0)
        return -1;
    if (block <= 15)
        return block / 2;
    if (block <= 31)
        return 8;
    if (block <= 47)
        return 9;
    if (block <= 61)
        return (block - 48) / 2 + 10;
    return -1;
}

// A function-local static gives every instance of this window the same update state, created on
// the first call.
TUpdaterUnit& Tfrm_IspUpdatesoft::State()
{
    static TUpdaterUnit unit;
    return unit;
}

Tfrm_IspUpdatesoft::Tfrm_IspUpdatesoft(QWidget* owner, std::unique_ptr<qv::DeviceSource> devices)
    : TUpdateWizard(owner, TWizardId::IspUpdatesoft, State())
{
    setObjectName(QStringLiteral("frm_IspUpdatesoft"));
    // A passed source is used; without one, the system source is created and owned here.
    if (devices) {
        devices_ = devices.get();
    } else {
        ownDevices_ = qv::systemDeviceSource();
        devices_ = ownDevices_.get();
    }
    // The passed source is moved into DeviceDetect1, while devices_ keeps a plain pointer to it.
    // When none was passed, DeviceDetect1 receives null and devices_ points at ownDevices_.
    DeviceDetect1 = std::make_unique<TDeviceDetect>(nullptr, std::move(devices));
    (void)DeviceDetect1->SetUsbGuid(QLatin1String(kPortsClassGuid));
    connect(DeviceDetect1.get(), &TDeviceDetect::OnUSBRemove, this, [this] { DeviceDetect1USBRemove(); });
}

// ---- The image --------------------------------------------------------------------------

bool Tfrm_IspUpdatesoft::LoadChosenFile(const QString& path)
{
    // Clearing first means a refused file leaves no image, so StartUpdate sends nothing for it.
    image_.clear();
    fileSize_ = 0;
    QFile f(path);
    // Checked before anything is read: a file outside these sizes has no
    // block to start from, or blocks beyond the last sector.
    const qint64 size = f.open(QIODevice::ReadOnly) ? f.size() : -1;
    QByteArray data;
    if (size >= kIspMinImageBytes && size <= kIspMaxImageBytes)
        data = f.read(size);
    // A short read is refused as well as a size out of range.
    if (size < kIspMinImageBytes || size > kIspMaxImageBytes || data.size() != size) {
        qCInfo(lcIsp) << "image refused:" << path << "size" << size << f.errorString();
        Edt_filename->clear();
        Edt_file_version->clear();
        Btn_next->setEnabled(false);
        ShowMessageBox(tr("Выбранный файл не подходит для подключенного прибора,") + QStringLiteral("\n\r") +
                           tr("Проверьте, или свяжитесь с технической поддержкой."),
                       Hint(), 0x2030);
        return false;
    }
    // The boot loader writes RAM in whole words only: a last word that the
    // file leaves short is filled with erased-flash bytes.
    while (data.size() % 4 != 0)
        data.append(char(0xFF));
    image_ = data;
    fileSize_ = std::uint32_t(data.size());
    return true;
}

// ---- Start ------------------------------------------------------------------------------

void Tfrm_IspUpdatesoft::SetStep(std::uint8_t step)
{
    // The names are indexed by step number. They are only logged, and only when the step changes.
    static constexpr const char* kNames[] = {
        "identification", "request 16", "?",         "Synchronized",  "frequency",     "unlock", "prepare",
        "erase",          "write",      "data line", "checksum line", "block prepare", "copy",   "start"};
    if (step != Unit().UpdateStep && step < std::size(kNames))
        qCDebug(lcIsp) << "step" << step << kNames[step] << "block" << blockIndex_ << "line" << lineIndex_;
    Unit().UpdateStep = step;
}

void Tfrm_IspUpdatesoft::ArmResend(int ms)
{
    timer_resend_connect.setInterval(ms);
    timer_resend_connect.start();
}

// WireText is both what resends repeat and the echo that IspReply compares against. RetryCount 1
// counts this send as the first of kSends.
void Tfrm_IspUpdatesoft::SendText(const QByteArray& text)
{
    WireText = text;
    SendWire();
    Unit().RetryCount = 1;
    ArmResend(kResendMs);
}

void Tfrm_IspUpdatesoft::StartUpdate()
{
    lineIndex_ = 1;
    blockIndex_ = 2;
    groupSum_ = 0;
    lineHeldLastByte_ = false;
    if (image_.isEmpty()) {
        // Reached without an accepted image: nothing is sent.
        MSCom_updatesoft.close();
        SetControlsEnabled(true);
        Btn_close->setEnabled(true);
        return;
    }
    // At LinkState 1 the running program is asked first, with framed command 16.
    if (LinkState == 1) {
        handler_ = Handler::Framed;
        SetStep(1);
        SetOperState(tr("ПК отправил прибору команду на обновление ПО"));
        if (TMscomm_global::PrepareCommand(16))
            SendText(WireText);
        return;
    }
    handler_ = Handler::Isp;
    // If the boot loader has already been seen, the question is skipped and the wizard goes
    // straight to Synchronized at step 3.
    WireText = BootLoaderSeen ? kSynchronized : kQuestion;
    SetStep(BootLoaderSeen ? 3 : 2);
    if (!SendWire()) {
        // Nothing went out: the window is given back unlocked.
        SetControlsEnabled(true);
        Btn_close->setEnabled(true);
        ShowMessageBox(tr("Ошибочная команда!"), Hint(), 0x30);
        return;
    }
    // Setting RetryCount to kSends stops HandleFailure from resending, so the first 20 s time-out
    // goes straight to the step's fallback.
    Unit().RetryCount = kSends; // one wait only
    SetOperState(tr("ПК отправил прибору команду на обновление ПО"));
    ArmResend(kBootModeWaitMs);
    SetProgress(0);
}

// ---- Receive handlers -------------------------------------------------------------------

void Tfrm_IspUpdatesoft::OnComm(int event)
{
    // Step 0 is the identification, framed whatever an earlier update left.
    if (Unit().UpdateStep == 0)
        handler_ = Handler::Framed;
    if (handler_ == Handler::Isp)
        MSCom_updatesoftComm8(event);
    else
        MSCom_updatesoftComm32(event);
}

void Tfrm_IspUpdatesoft::MSCom_updatesoftComm32(int event)
{
    TUpdateWizard::OnComm(event);
}

// Handles framed replies. Only step 1, the wait for the answer to 16, acts on them; any other
// reply only restarts the time-out.
void Tfrm_IspUpdatesoft::ProtocolReply()
{
    if (Unit().UpdateStep != 1) {
        ArmResend(kResendMs); // not the reply awaited: its time-out starts again
        return;
    }
    // An answer to 16 switches to the text receiver and asks the boot loader its question at step
    // 2. The timer restarts with the interval it already had.
    if (RecvBuf[6] == 16) {
        handler_ = Handler::Isp;
        SetStep(2);
        WireText = kQuestion;
        SendWire();
        timer_resend_connect.start();
        return;
    }
    // Any other answer to 16 is an error: controls return and the system-style box is shown.
    SetControlsEnabled(true);
    SystemBox(Chinese() ? tr("仪表返回进入升级状态信息错误，请重启仪表，然后重新进入升级界面再升级！")
                        : tr("Failed!Try it again."),
              tr("错误"), kTopmostError);
}

// Text replies arrive in pieces. The first piece schedules one read kReadWaitMs later and stops
// the time-out until then.
void Tfrm_IspUpdatesoft::MSCom_updatesoftComm8(int event)
{
    if (event == qv::SerialReceive) {
        // The first bytes of an answer: the read waits for the rest. Bytes
        // that come meanwhile are taken by that read.
        if (Waiting())
            return;
        timer_resend_connect.stop();
        After(kReadWaitMs, [this] { IspReply(MSCom_updatesoft.readAll()); });
        return;
    }
    TUpdateWizard::OnComm(event);
}

void Tfrm_IspUpdatesoft::IspReply(const QByteArray& bytes)
{
    timer_resend_connect.stop();
    if (bytes.isEmpty()) {
        // An empty read is not a failure; only the time-out starts again.
        timer_resend_connect.start();
        return;
    }
    // The answer is the echo of the request followed by the result: R(k) is
    // the first (request length + k) characters read.
    const auto R = [&](int k) { return bytes.left(WireText.size() + k); };
    const auto is = [&](int k, const QByteArray& expected) { return R(k) == expected; };
    try {
        switch (Unit().UpdateStep) {
        // Text that arrives during the framed steps only restarts the time-out.
        case 0:
        case 1:
            ArmResend(kResendMs);
            break;
        case 2:
            if (bytes.startsWith(kSyncWord)) {
                SetStep(3);
                SendText(kSynchronized);
            } else {
                HandleFailure();
            }
            break;
        case 3:
            if (is(2, kSynchronized + "OK")) {
                SendText(kFrequency);
                SetStep(4);
            } else {
                HandleFailure();
            }
            break;
        case 4:
            if (is(2, kFrequency + "OK")) {
                SendText(kUnlock);
                SetStep(5);
            } else {
                HandleFailure();
            }
            break;
        case 5:
            if (is(1, kUnlock + "0")) {
                SendText(kPrepareAll);
                SetStep(6);
            } else {
                HandleFailure();
            }
            break;
        case 6:
            if (is(1, kPrepareAll + "0")) {
                SendText(kEraseAll);
                SetStep(7);
            } else {
                HandleFailure();
            }
            break;
        case 7:
            if (is(1, kEraseAll + "0")) {
                SendText(WriteCommand());
                SetStep(8);
            } else {
                HandleFailure();
            }
            break;
        case 8:
            // The expected echo is the write command just sent, so it changes with each block.
            if (is(1, WireText + "0")) {
                SetStep(9);
                SendUuLine();
            } else {
                HandleFailure();
            }
            break;
        case 9:
            // Data lines are only echoed; the checksum line tells.
            LineRules(false, false);
            break;
        case 10:
            // "OK" accepts the group, and "RESEND" sends the group again. Any other answer counts
            // as a failure.
            if (is(2, WireText + "OK"))
                LineRules(true, false);
            else if (is(6, WireText + "RESEND"))
                LineRules(false, true);
            else
                HandleFailure();
            break;
        case 11:
            // After the sector prepare is accepted, the block is copied from the RAM buffer to
            // flash at blockIndex_ * kIspBlockBytes.
            if (is(1, WireText + "0")) {
                SendText("C " + Decimal(qint64(blockIndex_) * kIspBlockBytes) + " " + Decimal(kIspRamBuffer) +
                         " " + Decimal(kIspBlockBytes) + "\r\n");
                SetStep(12);
            } else {
                HandleFailure();
            }
            break;
        case 12:
            if (is(1, WireText + "0"))
                BlockRules();
            else
                HandleFailure();
            break;
        case 13:
            if (is(1, kGo + "0"))
                Succeeded();
            else
                timer_resend_connect.start(); // its resends and the give-up follow
            break;
        default:
            HandleFailure();
            break;
        }
    } catch (const std::exception& e) {
        SetControlsEnabled(true);
        ShowMessageBox(QString::fromLocal8Bit(e.what()), QString(), 0);
    }
}

// ---- Lines and blocks -------------------------------------------------------------------

QByteArray Tfrm_IspUpdatesoft::WriteCommand() const
{
    // A block that ends the image announces only its own bytes.
    const qint64 start = qint64(blockIndex_) * kIspBlockBytes;
    const qint64 count =
        start + kIspBlockBytes < qint64(fileSize_) ? kIspBlockBytes : qint64(fileSize_) - start;
    return "W " + Decimal(kIspRamBuffer) + " " + Decimal(count) + "\r\n";
}

QByteArray Tfrm_IspUpdatesoft::LineBytes()
{
    const qv::ByteReader image(image_.constData(), std::size_t(image_.size()), "image");
    const std::size_t blockStart = std::size_t(blockIndex_) * kIspBlockBytes;
    std::size_t start = 0;
    std::size_t count = 0;
    if (lineIndex_ < kIspLinesPerBlock) {
        start = blockStart + std::size_t(lineIndex_ - 1) * kIspLineBytes;
        count = start < image.size() ? std::min<std::size_t>(kIspLineBytes, image.size() - start) : 0;
    } else {
        start = blockStart + kIspBlockBytes - 1;
        count = 1;
    }
    const std::string_view bytes = image.bytes(start, count);
    for (const char c : bytes)
        groupSum_ += std::uint8_t(c);
    // This marks a line that reaches the end of the image, which closes its group and its block in
    // LineRules.
    lineHeldLastByte_ = start + count == image.size();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// True when this block reaches fileSize_, meaning no later block exists.
bool Tfrm_IspUpdatesoft::BlockHoldsLastByte() const
{
    return qint64(blockIndex_ + 1) * kIspBlockBytes >= qint64(fileSize_);
}

void Tfrm_IspUpdatesoft::SendUuLine()
{
    const QByteArray line = LineBytes();
    SendText(EncodeUuLine(line) + "\r\n");
    // Progress counts blocks from 2 onward as coming first. Blocks 0 and 1 come after the rest, so
    // block 0 starts at fileSize_ - 2 * kIspBlockBytes.
    const qint64 done = qint64(lineIndex_) * kIspLineBytes;
    const qint64 sent = blockIndex_ >= 2 ? qint64(blockIndex_ - 2) * kIspBlockBytes + done
                                         : qint64(fileSize_) - 2 * kIspBlockBytes +
                                               qint64(blockIndex_) * kIspBlockBytes + done;
    SetProgress(int(sent * 100 / fileSize_));
}

// The checksum line is the decimal sum of the bytes sent since the previous checksum line. The sum
// restarts at 0 for the next group.
void Tfrm_IspUpdatesoft::SendChecksumLine()
{
    SendText(Decimal(groupSum_) + "\r\n");
    groupSum_ = 0;
    SetStep(10);
}

void Tfrm_IspUpdatesoft::LineRules(bool checksumAccepted, bool resend)
{
    // A group ends every 20 lines, at the block's last line, or at the line that holds the image's
    // last byte.
    const bool groupEnd = lineIndex_ % 20 == 0 || lineIndex_ == kIspLinesPerBlock || lineHeldLastByte_;
    // At step 9 a data line's echo either triggers the checksum line or the next line. Past the
    // block's last line nothing is sent.
    if (Unit().UpdateStep == 9) {
        if (groupEnd) {
            SendChecksumLine();
        } else if (lineIndex_ < kIspLinesPerBlock) {
            ++lineIndex_;
            SendUuLine();
        }
        return;
    }
    if (resend) {
        // The group again, from the first line after the previous checksum line.
        lineIndex_ = (lineIndex_ - 1) / 20 * 20 + 1;
        groupSum_ = 0;
        SetStep(9);
        SendUuLine();
        return;
    }
    if (!checksumAccepted)
        return;
    // An accepted checksum at the block's end prepares that block's sector, with the same sector
    // given as first and last.
    if (lineIndex_ == kIspLinesPerBlock || lineHeldLastByte_) {
        const QByteArray s = Decimal(SectorOfBlock(blockIndex_));
        SendText("P " + s + " " + s + "\r\n");
        SetStep(11);
        return;
    }
    ++lineIndex_;
    SetStep(9);
    SendUuLine();
}

// Runs after a copy is accepted and picks what follows. After the block holding the image end
// comes block 0, after block 1 comes Go, and otherwise the next block's write follows.
void Tfrm_IspUpdatesoft::BlockRules()
{
    if (BlockHoldsLastByte()) {
        // The rest is written; now the first two blocks.
        blockIndex_ = 0;
        lineIndex_ = 1;
        SendText(WriteCommand());
        SetStep(8);
        return;
    }
    if (blockIndex_ == 1) {
        SetStep(13);
        SendText(kGo);
        return;
    }
    if (lineIndex_ + 1 > kIspLinesPerBlock) {
        lineIndex_ = 1;
        ++blockIndex_;
    }
    SetStep(8);
    SendText(WriteCommand());
}

void Tfrm_IspUpdatesoft::Succeeded()
{
    qCInfo(lcIsp) << "image of" << fileSize_ << "bytes written and started";
    SetControlsEnabled(true);
    ShowMessageBox(tr("Загрузка завершена!"), Hint(), 0x2040);
    Btn_start_update->setEnabled(true);
    Btn_close->setEnabled(true);
    close();
}

// ---- Failures ---------------------------------------------------------------------------

void Tfrm_IspUpdatesoft::SystemBox(const QString& text, const QString& caption, unsigned flags)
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

void Tfrm_IspUpdatesoft::ProtocolTimeout()
{
    HandleFailure();
}

void Tfrm_IspUpdatesoft::BadReply()
{
    HandleFailure();
}

// Handles both time-outs and bad replies. While on readmachine_page, the base class does the
// identification's own resends and give-up.
void Tfrm_IspUpdatesoft::HandleFailure()
{
    timer_resend_connect.stop();
    if (CurrentPage() == QLatin1String("readmachine_page")) {
        TUpdateWizard::BadReply(); // the identification's own resends and give-up
        return;
    }
    // The same WireText is sent again until kSends sends have gone out.
    if (Unit().RetryCount < kSends) {
        SendWire();
        ++Unit().RetryCount;
        timer_resend_connect.start();
        return;
    }
    switch (Unit().UpdateStep) {
    case 2:
        // After five unanswered questions at 19200 baud, the port reopens at 9600. SendText
        // restarts the count, so the slower rate gets five sends too.
        if (MSCom_updatesoft.settings().startsWith(QLatin1String("19200,"))) {
            qCInfo(lcIsp) << "no answer at 19200 baud; trying 9600";
            MSCom_updatesoft.close();
            MSCom_updatesoft.setSettings(QStringLiteral("9600,N,8,1"));
            if (!TMscomm_global::OpenPort(MSCom_updatesoft)) {
                SetControlsEnabled(true);
                return;
            }
            SendText(kQuestion);
            return;
        }
        // Still no answer at 9600 baud ends the attempt with an error box.
        SetControlsEnabled(true);
        if (Chinese())
            SystemBox(tr("PC机与仪表协商波特率出错，请检查PC机和仪表的串口连接状况。"), tr("错误"),
                      kTaskModalError);
        else
            SystemBox(tr("Не удалось подключиься к прибору,  проверьте готов ли анализатор!"), tr("Error"),
                      kTaskModalError);
        return;
    case 1:
        // The running program did not answer: perhaps it is the boot loader already.
        MSCom_updatesoft.close();
        MSCom_updatesoft.setCommPort(ComPortNo);
        MSCom_updatesoft.setSettings(QStringLiteral("19200,N,8,1"));
        if (!TMscomm_global::OpenPort(MSCom_updatesoft)) {
            SetControlsEnabled(true);
            return;
        }
        // The wait lets the reopened port settle before the question is sent. Stopping the timer
        // first keeps a pending time-out from running alongside.
        After(kReopenWaitMs, [this] {
            timer_resend_connect.stop();
            handler_ = Handler::Isp;
            SendText(kQuestion);
            SetStep(2);
        });
        return;
    default:
        GiveUp();
        return;
    }
}

// The operation state names the step that failed, for example "…1фаза" for step 1. LinkState drops
// to 0 and the window closes.
void Tfrm_IspUpdatesoft::GiveUp()
{
    qCWarning(lcIsp) << "update given up in step" << Unit().UpdateStep << "block" << blockIndex_ << "line"
                     << lineIndex_;
    SetControlsEnabled(true);
    SetOperState(tr("Выход по тайм ауту произошел") + QString::number(Unit().UpdateStep) + tr("фаза"));
    SetProgress(0);
    ShowMessageBox(tr("Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!"), Hint(),
                   0x2010);
    LinkState = 0;
    close();
}

// False while the port is closed or no device source exists. Otherwise true only when no
// serial-port entry matches the port's device path.
bool Tfrm_IspUpdatesoft::OwnPortGone() const
{
    if (!MSCom_updatesoft.isOpen() || !devices_)
        return false;
    const QString path = MSCom_updatesoft.devicePath();
    for (const qv::DeviceEntry& e : devices_->present())
        if (e.kind == qv::DeviceKind::SerialPort && e.id == path)
            return false;
    return true;
}

void Tfrm_IspUpdatesoft::DeviceDetect1USBRemove()
{
    // Another device (a mouse, a disk, another port) changes nothing.
    if (!OwnPortGone())
        return;
    qCWarning(lcIsp) << "the serial port in use is gone:" << MSCom_updatesoft.devicePath();
    SetControlsEnabled(true);
    SystemBox(tr("USB порт не подключен!"), tr("错误"), kTopmostError);
    close();
}
