/*
 * Runs the framed update for the Updatesoft variant. StartUpdate reads the whole image into
 * memory, then either asks the instrument to enter update mode (request 16) or, when LinkState is
 * 2, sends the erase frame at once. ProtocolReply moves UpdateStep on only when the reply's
 * command byte is the one its step awaits (16, 17, 18, 19 for steps 1 to 4), so blocks go out one
 * per acknowledgement. Each frame is built as logical bytes, copied into SendBuf and encoded by
 * TMscomm_global::EncodeFrame before SendWire. ProtocolTimeout and BadReply resend until
 * RetryCount reaches five, then GiveUp.
 */
#include "u_updatesoft.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "main_window_commands.h"
#include "u_commfun.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>

#include <cmath>
#include <cstring>
#include <iterator>

namespace {
Q_LOGGING_CATEGORY(lcFramedUpdate, "qv.update.framed")

constexpr int kEnterResendMs = 1000;
// Per-request time-outs: the erase and image-complete frames get long waits, and the first block a
// longer one than the later blocks.
constexpr int kEraseResendMs = 14000;
constexpr int kFirstBlockResendMs = 3000;
constexpr int kBlockResendMs = 1000;
constexpr int kCompleteResendMs = 13000;
// RetryCount is compared against this: a start value of 1 allows five sends of a request, 3 allows
// three, 5 a single send.
constexpr int kSoftSends = 5;
constexpr int kEnteredPauseMs = 1000;
constexpr int kSoftErasedPauseMs = 500;
constexpr int kBlockPauseMs = 80;
constexpr int kStatusPanel = 1;

// Big-endian: 511 (0x01FF) is appended as 0x01, then 0xFF.
void PutBE16(QByteArray& f, std::uint16_t v)
{
    f.append(char(v >> 8)).append(char(v & 0xFF));
}

void PutBE32(QByteArray& f, std::uint32_t v)
{
    PutBE16(f, std::uint16_t(v >> 16));
    PutBE16(f, std::uint16_t(v & 0xFFFF));
}

// Four fixed start bytes, then the length field; EraseFrame and ImageCompleteFrame pass 7, the
// bytes between this header and the closing pair.
QByteArray Header(std::uint16_t length)
{
    QByteArray f("\xFD\xFF\x00\x00", 4);
    PutBE16(f, length);
    return f;
}

QByteArray Close(QByteArray f)
{
    return f.append(char(0xFF)).append(char(0xFE)); // the codec puts the checksum in place of FF
}

} // namespace

// With sectors 0 and 511 the payload is 11 11 11 00 00 01 FF, and the logical frame is 15 bytes
// long.
QByteArray EraseFrame(std::uint16_t firstSector, std::uint16_t lastSector)
{
    QByteArray f = Header(7);
    f.append("\x11\x11\x11", 3);
    PutBE16(f, firstSector);
    PutBE16(f, lastSector);
    return Close(f);
}

// After the header: 0x12, the block index (4 bytes), the data length (2 bytes), the data, the
// closing pair. A full 1024-byte block gives a length field and a frame of 1039.
QByteArray BlockFrame(std::uint32_t index, const QByteArray& data)
{
    // The length field carries the whole frame's length here.
    QByteArray f = Header(std::uint16_t(data.size() + 15));
    f.append(char(0x12));
    PutBE32(f, index);
    PutBE16(f, std::uint16_t(data.size()));
    f.append(data);
    return Close(f);
}

QByteArray ImageCompleteFrame(std::uint32_t fileSize, std::uint16_t wordSum)
{
    QByteArray f = Header(7);
    f.append(char(0x13));
    PutBE32(f, fileSize);
    PutBE16(f, wordSum);
    return Close(f);
}

// Bytes 01 02 03 add 0x0201; the lone 03 is skipped. Blocks are 1024 bytes, so only an odd-sized
// image's last block can drop a byte.
std::uint16_t AddWordSum(std::uint16_t sum, const QByteArray& block)
{
    for (qsizetype k = 0; k + 1 < block.size(); k += 2)
        sum = std::uint16_t(sum + std::uint8_t(block[k + 1]) * 256 + std::uint8_t(block[k]));
    return sum;
}

// Function-local static: every Tfrm_updatesoft window binds to this one unit, so its step, retry
// count and model outlive the window.
TUpdaterUnit& Tfrm_updatesoft::State()
{
    static TUpdaterUnit unit;
    return unit;
}

Tfrm_updatesoft::Tfrm_updatesoft(QWidget* owner) : TUpdateWizard(owner, TWizardId::Updatesoft, State())
{
    setObjectName(QStringLiteral("frm_updatesoft"));
    connect(&timer_erase, &ClockTimer::timeout, this, [this] { timer_eraseTimer(); });
}

// Refuses an empty path, a file that does not open, an empty file, a short read or one too large
// for the 32-bit size field. Example: 2500 bytes give blockCount_ 3 and remainder_ 452; 2048 bytes
// give 2 and 0, where 0 means the last block is full.
bool Tfrm_updatesoft::ReadImage()
{
    QFile f(ImagePath());
    QByteArray data;
    if (!ImagePath().isEmpty() && f.open(QIODevice::ReadOnly))
        data = f.readAll();
    if (data.isEmpty() || data.size() != f.size() || data.size() > qsizetype(UINT32_MAX)) {
        qCWarning(lcFramedUpdate) << "image unusable:" << ImagePath() << f.errorString();
        return false;
    }
    image_ = data;
    fileSize_ = std::uint32_t(data.size());
    blockCount_ = (fileSize_ + kBlockBytes - 1) / kBlockBytes;
    remainder_ = fileSize_ % kBlockBytes;
    blockIndex_ = 0;
    wordSum_ = 0;
    return true;
}

// SendBuf must hold the logical frame; false when either EncodeFrame or the send fails.
bool Tfrm_updatesoft::SendFrame(const QByteArray& logical)
{
    std::memcpy(SendBuf.data(), logical.constData(), std::size_t(logical.size()));
    FrameLen = std::int16_t(logical.size());
    return TMscomm_global::EncodeFrame() && SendWire();
}

// Logs only real changes among steps 0 to 4; any value is still stored.
void Tfrm_updatesoft::SetStep(std::uint8_t step)
{
    static constexpr const char* kNames[] = {"idle", "entering update mode", "erasing", "sending blocks",
                                             "closing image"};
    if (step != Unit().UpdateStep && step < std::size(kNames))
        qCInfo(lcFramedUpdate) << "step" << step << kNames[step];
    Unit().UpdateStep = step;
}

void Tfrm_updatesoft::ArmResend(int ms)
{
    timer_resend_connect.setInterval(ms);
    timer_resend_connect.start();
}

void Tfrm_updatesoft::StartUpdate()
{
    // The image is read before the instrument is touched: an unusable one
    // leaves the instrument as it is.
    if (!ReadImage()) {
        // The port is closed and the buttons handed back, so another file can be chosen before
        // starting again.
        MSCom_updatesoft.close();
        SetBusy(false);
        Btn_start_update->setEnabled(true);
        Btn_back->setEnabled(true);
        Btn_close->setEnabled(true);
        ShowMessageBox(QCoreApplication::translate("Tfrm_updatesoft",
                                                   "Выбранный файл не подходит для подключенного прибора,") +
                           QStringLiteral("\n\r") +
                           QCoreApplication::translate("Tfrm_updatesoft",
                                                       "Проверьте, или свяжитесь с технической поддержкой."),
                       QCoreApplication::translate("Tfrm_updatesoft", "Подсказка"), 0x2030);
        return;
    }
    // LinkState 2 skips the request to enter update mode and erases at once.
    if (LinkState == 2) {
        if (!SendFrame(EraseFrame(kFirstSector, kLastSector))) {
            SetBusy(false);
            Btn_start_update->setEnabled(true);
            Btn_back->setEnabled(true);
            Btn_close->setEnabled(true);
            ShowMessageBox(QCoreApplication::translate("Tfrm_updatesoft", "Ошибочная команда!"),
                           QCoreApplication::translate("Tfrm_updatesoft", "Подсказка"), 0x30);
            return;
        }
        Unit().RetryCount = kSoftSends; // one send only
        SetStep(2);
        SetOperState(QCoreApplication::translate("Tfrm_updatesoft",
                                                 "ПК отправил команду на удаление секции кода на прибор"));
        ArmResend(kEraseResendMs);
        timer_erase.start();
        SetProgress(0);
        return;
    }
    Unit().RetryCount = 1;
    SetStep(1);
    SetOperState(
        QCoreApplication::translate("Tfrm_updatesoft", "ПК отправил прибору команду на обновление ПО"));
    // The resend timer is armed even when PrepareCommand fails, so that case ends in
    // ProtocolTimeout resending whatever WireText holds.
    if (TMscomm_global::PrepareCommand(16))
        SendWire();
    ArmResend(kEnterResendMs);
}

void Tfrm_updatesoft::ProtocolReply()
{
    const std::uint8_t step = Unit().UpdateStep;
    const std::uint8_t command = RecvBuf[6];
    // No step past 4 exists; such a reply only restarts a 1000 ms wait.
    if (step > 4) {
        ArmResend(1000);
        return;
    }
    if (step == 1 && command == 16)
        StartErase();
    else if (step == 2 && command == 17)
        StartProgramming();
    else if (step == 3 && command == 18)
        SendNextBlock();
    else if (step == 4 && command == 19)
        FinishUpdate();
    else
        timer_resend_connect.start(); // not the reply awaited: its time-out starts again
}

// Reply 16: the erase frame goes out after a 1000 ms pause on the program clock, with three sends
// at most.
void Tfrm_updatesoft::StartErase()
{
    SetOperState(
        QCoreApplication::translate("Tfrm_updatesoft", "Прибор успешно перешел в статус обновления!"));
    After(kEnteredPauseMs, [this] {
        SendFrame(EraseFrame(kFirstSector, kLastSector));
        Unit().RetryCount = 3; // at most three sends
        SetStep(2);
        SetOperState(QCoreApplication::translate("Tfrm_updatesoft", "Стираю секцию кода инструмента..."));
        ArmResend(kEraseResendMs);
        timer_erase.start();
        SetProgress(0);
    });
}

// Reply 17: after 500 ms the gauge stops and the block counters reset, so programming starts from
// block 0 with a zero sum.
void Tfrm_updatesoft::StartProgramming()
{
    SetOperState(QCoreApplication::translate("Tfrm_updatesoft", "Кода успешно удален!"));
    SetProgress(100);
    After(kSoftErasedPauseMs, [this] {
        SetStep(3);
        SetOperState(QCoreApplication::translate("Tfrm_updatesoft", "Программирование..."));
        SetProgress(0);
        timer_erase.stop();
        blockIndex_ = 0;
        wordSum_ = 0;
        SendBlock(kFirstBlockResendMs);
    });
}

// Builds and encodes the current block without sending it; a 2500-byte image's blockIndex_ 2 takes
// 452 bytes from offset 2048. The words enter wordSum_ here, and resends only call SendWire, so a
// resend never adds them again.
void Tfrm_updatesoft::BuildBlockFrame()
{
    const bool last = blockIndex_ == blockCount_ - 1;
    const std::uint32_t n = last && remainder_ != 0 ? remainder_ : kBlockBytes;
    const QByteArray data = image_.mid(qsizetype(blockIndex_) * kBlockBytes, n);
    wordSum_ = AddWordSum(wordSum_, data);
    const QByteArray frame = BlockFrame(blockIndex_, data);
    std::memcpy(SendBuf.data(), frame.constData(), std::size_t(frame.size()));
    FrameLen = std::int16_t(frame.size());
    TMscomm_global::EncodeFrame();
}

// Sends 80 ms after building; RetryCount restarts at 1, giving every block five sends.
void Tfrm_updatesoft::SendBlock(int resendMs)
{
    BuildBlockFrame();
    After(kBlockPauseMs, [this, resendMs] {
        SendWire();
        Unit().RetryCount = 1;
        ArmResend(resendMs);
    });
}

// Called on reply 18. After the last block the image-complete frame goes out and step 4 waits 13 s
// for reply 19. Progress counts blocks: with 3 blocks, moving to index 1 shows round(2/3 × 100) =
// 67.
void Tfrm_updatesoft::SendNextBlock()
{
    if (blockIndex_ + 1 >= blockCount_) {
        SetProgress(100);
        SetOperState(QCoreApplication::translate("Tfrm_updatesoft",
                                                 "Загрузка прошивки завершена. Ведется запись в ПЗУ."));
        // The count of sends goes on from the last block's.
        SendFrame(ImageCompleteFrame(fileSize_, wordSum_));
        ArmResend(kCompleteResendMs);
        SetProgress(0);
        timer_erase.start();
        SetStep(4);
        return;
    }
    ++blockIndex_;
    SendBlock(kBlockResendMs);
    SetProgress(int(std::lround(double(blockIndex_ + 1) / blockCount_ * 100)));
}

// Step 0 is set before close(), so the close query finds no update running.
void Tfrm_updatesoft::FinishUpdate()
{
    SetOperState(QCoreApplication::translate("Tfrm_updatesoft", "Загрузка завершена!"));
    Btn_start_update->setEnabled(true);
    Btn_back->setEnabled(true);
    Btn_close->setEnabled(true);
    Btn_next->setEnabled(false);
    SetProgress(100);
    SetBusy(false);
    timer_resend_connect.stop();
    timer_erase.stop();
    MSCom_updatesoft.close();
    LinkState = 0;
    SetStep(0);
    ShowMessageBox(
        QCoreApplication::translate(
            "Tfrm_updatesoft",
            "Обновление завершено, если Вы хотите отключить прибор от СОМ-порта, сначала выключите питание!"),
        QCoreApplication::translate("Tfrm_updatesoft", "Подсказка"), 0x2040);
    SetUpdateCommandEnabled(false);
    SetUploadEnabled(false);
    SetMainStatusText(kStatusPanel, tr("升级成功结束"));
    close();
}

// Runs only in steps 2 and 4. From 0 the bar goes 8, 16 … 96, then past 100; once Progress() reads
// 100 or more it is pinned there and the timer stops.
void Tfrm_updatesoft::timer_eraseTimer()
{
    const std::uint8_t step = Unit().UpdateStep;
    if (step != 2 && step != 4) {
        timer_erase.stop();
        return;
    }
    if (Progress() >= 100) {
        SetProgress(100);
        timer_erase.stop();
        return;
    }
    SetProgress(Progress() + 8);
}

// CancelWait drops a pending After continuation, so a frame scheduled before the give-up never
// goes out. UpdateStep stays as it was and is shown in the status line.
void Tfrm_updatesoft::GiveUp(const QString& caption, const QString& text, bool closeWindow)
{
    Btn_start_update->setEnabled(true);
    Btn_back->setEnabled(true);
    Btn_close->setEnabled(true);
    Btn_next->setEnabled(false);
    SetBusy(false);
    CancelWait();
    timer_resend_connect.stop();
    timer_erase.stop();
    SetOperState(QCoreApplication::translate("Tfrm_updatesoft", "Выход по тайм ауту произошел") +
                 QString::number(Unit().UpdateStep) + QCoreApplication::translate("Tfrm_updatesoft", "фаза"));
    SetProgress(0);
    LinkState = 0;
    ShowMessageBox(text, caption, 0x2010);
    if (closeWindow)
        close();
}

// The start value each request gave RetryCount decides how many resends remain.
void Tfrm_updatesoft::ProtocolTimeout()
{
    timer_resend_connect.stop();
    if (Unit().RetryCount < kSoftSends) {
        SendWire();
        ++Unit().RetryCount;
        timer_resend_connect.start();
        return;
    }
    GiveUp(QCoreApplication::translate("Tfrm_updatesoft", "Подсказка"),
           QCoreApplication::translate(
               "Tfrm_updatesoft", "Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!"),
           false);
}

// Same resend rule as a time-out. When sends run out on the identification page the window stays
// open with its panel re-enabled; on later pages GiveUp closes it.
void Tfrm_updatesoft::BadReply()
{
    timer_resend_connect.stop();
    if (Unit().RetryCount < kSoftSends) {
        SendWire();
        ++Unit().RetryCount;
        timer_resend_connect.start();
        return;
    }
    const QString text = QCoreApplication::translate(
        "Tfrm_updatesoft", "Не удалось подключиься к прибору,  проверьте готов ли анализатор!");
    if (CurrentPage() == QLatin1String("readmachine_page")) {
        Panel1->setEnabled(true);
        SetBusy(false);
        LinkState = 0;
        ShowMessageBox(text, QCoreApplication::translate("Tfrm_updatesoft", "Ошибка"), 0x2010);
        return;
    }
    GiveUp(QCoreApplication::translate("Tfrm_updatesoft", "Ошибка"), text, true);
}
