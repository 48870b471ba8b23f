/*
 * Keeps a running copy of the capture FIFO's A-law bytes and can stream them to a file.
 * StartCapture arms the board and starts a 150 ms drain that puts every FIFO byte into
 * captureRing_, which wraps at 9000. StartFileLog truncates the file and starts a 1 s tick whose
 * AppendLocked copies the new span into fileRing_ and writes it out. OnSecond measures the level
 * from the start of the capture ring. Every tick, step and getter takes mutex_, so the drain, the
 * append and the level never overlap.
 */
#include "CTimeslotData.h"

#include "CALawCodec.h"
#include "CBoardControl.h"
#include "CLineStatus.h"
#include "LinkServices.h"
#include "app_home.h"
#include "hw_instances.h"

#include "clock.h"

#include <chrono>

namespace {

constexpr auto kSlotPulse = std::chrono::milliseconds(5);
constexpr std::uint32_t kSlotDrainPeriodMs = 150;
constexpr std::uint32_t kSlotDrainResolutionMs = 4;
constexpr std::uint32_t kSlotFilePeriodMs = 1000;
constexpr std::uint32_t kSlotFileResolutionMs = 3;

std::uint16_t nextSlotPos(std::uint16_t pos)
{
    // Advances a ring position and wraps it: 8998 gives 8999, and 8999 gives 0, so positions stay
    // in 0-8999.
    return static_cast<std::uint16_t>(pos + 1 == CTimeslotData::kRingSize ? 0 : pos + 1);
}

} // namespace

CTimeslotData& CTimeslotData::GetInstance()
{
    // The lambda builds with new because the constructor is private, which std::make_unique could
    // not reach.
    return HwInstance<CTimeslotData>::get([] { return std::unique_ptr<CTimeslotData>(new CTimeslotData); });
}

CTimeslotData::CTimeslotData()
    : board_(&CBoardControl::GetInstance()),
      capture_(kSlotDrainPeriodMs, kSlotDrainResolutionMs, [this] { DrainTick(); }),
      fileTimer_(kSlotFilePeriodMs, kSlotFileResolutionMs, [this] { FileTick(); })
{
}

CTimeslotData::~CTimeslotData()
{
    // Both timers are stopped before mutex_ is taken, since their ticks lock the same mutex; the
    // file is then closed under it.
    fileTimer_.Stop();
    capture_.Stop();
    const std::lock_guard lock(mutex_);
    CloseFileLocked();
}

void CTimeslotData::StartCapture()
{
    // Sets bit 5 of B04 to 1, where the VF channel's capture sets it to 0. Bit 0 of B03 is pulsed
    // high for 5 ms before bit 1 is set; StopCapture clears bit 1 again.
    capture_.Start([this] {
        board_->SetB04Bit5(1);
        board_->SetB03Bit0(1);
        qv::clock().sleepFor(kSlotPulse);
        board_->SetB03Bit0(0);
        board_->SetB03Bit1(1);
    });
}

void CTimeslotData::StopCapture()
{
    capture_.Stop([this] { board_->SetB03Bit1(0); });
}

float CTimeslotData::GetLevel() const
{
    const std::lock_guard lock(mutex_);
    return level_;
}

void CTimeslotData::DrainTick()
{
    const std::lock_guard lock(mutex_);
    // No overrun check: bytes older than 9000 positions are overwritten.
    CFifoDrain::Empty([this] { return !board_->IsB07Bit1Clear(); }, [this] { return board_->GetB05(); },
                      [this](std::uint8_t b) {
                          // Each byte goes to the write position, which then wraps, so after 9000
                          // bytes the oldest are replaced. At 8000 bytes a second, a 150 ms tick
                          // brings about 1200.
                          captureRing_[captureWritePos_] = b;
                          captureWritePos_ = nextSlotPos(captureWritePos_);
                      });
}

int CTimeslotData::StartFileLog()
{
    {
        const std::lock_guard lock(mutex_);
        // A second start leaves the running log and its file alone and still reports success.
        if (fileLogging_)
            return 1;
        file_.setFileName(qv::homePath(QString::fromLatin1(kTimeslotDataFileName)));
        if (!file_.open(QIODevice::ReadWrite | QIODevice::Truncate))
            return 0;
        fileLogging_ = true;
        // The three positions restart together, so the first append copies and writes from
        // position 0. The capture ring's contents are not cleared, only its write position.
        captureWritePos_ = fileWritePos_ = copyPos_ = 0;
    }
    // Started after the lock is released, since its tick locks mutex_.
    fileTimer_.Start();
    return 1;
}

void CTimeslotData::StopFileLog()
{
    fileTimer_.Stop();
    const std::lock_guard lock(mutex_);
    // This is also false after FileTick ended the log on a failed write; the file is then already
    // closed.
    if (!fileLogging_)
        return;
    // The file ends with the last byte captured before the stop.
    AppendLocked();
    CloseFileLocked();
}

bool CTimeslotData::IsFileLogging() const
{
    const std::lock_guard lock(mutex_);
    return fileLogging_;
}

void CTimeslotData::FileTick()
{
    const std::lock_guard lock(mutex_);
    if (!fileLogging_)
        return;
    if (!AppendLocked()) {
        CloseFileLocked();
        // The timer is stopped through StopFromTick because this code runs inside that timer's own
        // tick.
        fileTimer_.StopFromTick();
    }
}

bool CTimeslotData::AppendLocked()
{
    const std::uint16_t end = captureWritePos_;
    // Copies each new byte, from copyPos_ up to the capture write position, to the same position
    // in the file ring.
    while (copyPos_ != end) {
        fileRing_[copyPos_] = captureRing_[copyPos_];
        copyPos_ = nextSlotPos(copyPos_);
    }
    // One write, or two across the ring's wrap, in capture order.
    bool ok = true;
    const auto write = [&](std::uint16_t from, std::uint16_t to) {
        const qint64 n = to - from;
        if (n > 0 && file_.write(reinterpret_cast<const char*>(fileRing_.data() + from), n) != n)
            ok = false;
    };
    // When the capture position has wrapped past the last write, the tail goes first:
    // fileWritePos_ 8500 and end 300 give 500 bytes from 8500-8999, then 300 from 0-299.
    if (end < fileWritePos_) {
        write(fileWritePos_, kRingSize);
        fileWritePos_ = 0;
    }
    write(fileWritePos_, end);
    fileWritePos_ = end;
    // A short write already fails the append; otherwise a failed flush does.
    if (ok && !file_.flush())
        ok = false;
    return ok;
}

void CTimeslotData::CloseFileLocked()
{
    // The flag is cleared even when no file is open, as happens from the destructor.
    fileLogging_ = false;
    if (file_.isOpen())
        file_.close();
}

void CTimeslotData::OnSecond()
{
    const std::lock_guard lock(mutex_);
    if (CLineStatus::GetLineA().GetSignalLoss()) {
        level_ = kNoSignalLevel;
        return;
    }
    // Always the first 800 positions: at 8000 bytes a second they are
    // rewritten every 1.125 s.
    CALawCodec::GetInstance().MeasureLevel(&level_, captureRing_.data());
}

void CTimeslotData::Reset()
{
    const std::lock_guard lock(mutex_);
    // Clears the level and the ring contents but not the positions, so the capture and the file
    // log carry on where they were.
    level_ = 0.0f;
    captureRing_.fill(0);
}
