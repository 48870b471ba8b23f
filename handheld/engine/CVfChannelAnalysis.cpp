/*
 * Generates the transmitted tone and measures the received one for the VF channel test. SetTxFreq
 * and SetTxLevel rebuild the 800-byte A-law table under mutex_, then load it into the FPGA outside
 * the lock through LoadToneTable. StartCapture arms the board, and a 100 ms drain appends capture
 * FIFO bytes to rxBuffer_. OnSecond turns that buffer into a frequency from its sign changes and a
 * level from its first 800 bytes, then empties it. The drain tick, OnSecond, the setters and the
 * getters share mutex_.
 */
#include "CVfChannelAnalysis.h"

#include "CALawCodec.h"
#include "CBoardControl.h"
#include "hw_instances.h"

#include "clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace {

constexpr auto kVfPulse = std::chrono::milliseconds(5);
constexpr std::uint32_t kVfDrainPeriodMs = 100;
constexpr std::uint32_t kVfDrainResolutionMs = 2;
// 0 dBm is 1.09585 V peak; the A-law full scale (magnitude 4095) is 1.5731 V.
constexpr double kZeroDbmPeakVolts = 1.09585;
// With these values, 0 dBm (a 1.09585 V peak) maps to magnitude 1.09585 / 1.5731 x 4095, about
// 2852.
constexpr double kFullScaleVolts = 1.5731;
constexpr double kFullScaleMagnitude = 4095.0;
constexpr double kSamplesPerSecond = 8000.0;
// Two sign changes a cycle in 100 ms of samples: Hz = 5 x changes.
constexpr int kHzPerSignChange = 5;

bool signOf(std::uint8_t alaw)
{
    // Bit 7 of an A-law byte is its sign, so a change of this bit between neighbouring bytes marks
    // a zero crossing.
    return (alaw & 0x80) != 0;
}

} // namespace

CVfChannelAnalysis& CVfChannelAnalysis::GetInstance()
{
    // Built with new because the constructor is private.
    return HwInstance<CVfChannelAnalysis>::get(
        [] { return std::unique_ptr<CVfChannelAnalysis>(new CVfChannelAnalysis); });
}

CVfChannelAnalysis::CVfChannelAnalysis()
    : board_(&CBoardControl::GetInstance()),
      drain_(kVfDrainPeriodMs, kVfDrainResolutionMs, [this] { DrainTick(); })
{
}

std::array<std::uint8_t, CVfChannelAnalysis::kTableSize>
CVfChannelAnalysis::BuildToneTable(std::int32_t freqHz, float levelDbm)
{
    // Converts dBm to peak volts: -6 dBm gives 1.09585 x 10^(-0.3), about 0.549 V.
    const double peak = kZeroDbmPeakVolts * std::pow(10.0, levelDbm / 20.0);
    std::array<std::uint8_t, kTableSize> table{};
    // 800 samples span 100 ms, so a frequency that is a multiple of 10 Hz fills the table with
    // whole cycles; 1000 Hz gives 100.
    for (int i = 0; i < kTableSize; ++i) {
        // Sampled at the middle of each 125 us interval.
        const double s = peak * std::sin(std::numbers::pi * freqHz * (2 * i + 1) / kSamplesPerSecond);
        const auto m = static_cast<std::uint32_t>(std::fabs(s) / kFullScaleVolts * kFullScaleMagnitude);
        // The linear word carries the sign in bit 15 and the magnitude in bits 3-14. Magnitude
        // 2852 gives 0x8000 + 22816 = 0xD920 when positive, and 22816 = 0x5920 otherwise.
        const auto sample = static_cast<std::uint16_t>(s > 0 ? 0x8000u + m * 8u : (m % 4096u) * 8u);
        CALawCodec::GetInstance().LinearToALaw(sample, &table[static_cast<std::size_t>(i)]);
    }
    return table;
}

void CVfChannelAnalysis::SetTxFreq(std::int32_t hz)
{
    {
        const std::lock_guard lock(mutex_);
        txFreq_ = hz;
        toneTable_ = BuildToneTable(txFreq_, txLevel_);
    }
    // Loaded after the lock is released. LoadToneTable takes its own copy through GetToneTable, so
    // its 5 ms pulse and 800 writes do not hold back the drain tick.
    LoadToneTable();
}

void CVfChannelAnalysis::SetTxLevel(float dbm)
{
    {
        const std::lock_guard lock(mutex_);
        txLevel_ = dbm;
        toneTable_ = BuildToneTable(txFreq_, txLevel_);
    }
    LoadToneTable();
}

void CVfChannelAnalysis::LoadToneTable()
{
    const auto table = GetToneTable();
    // Bit 2 of B03 is pulsed high for 5 ms before the 800 bytes are written to 0x600 in table
    // order.
    board_->SetB03Bit2(1);
    qv::clock().sleepFor(kVfPulse);
    board_->SetB03Bit2(0);
    for (const std::uint8_t b : table)
        board_->Write600(b);
}

std::int32_t CVfChannelAnalysis::GetTxFreq() const
{
    const std::lock_guard lock(mutex_);
    return txFreq_;
}

float CVfChannelAnalysis::GetTxLevel() const
{
    const std::lock_guard lock(mutex_);
    return txLevel_;
}

std::uint16_t CVfChannelAnalysis::GetRxFreq() const
{
    const std::lock_guard lock(mutex_);
    return rxFreq_;
}

float CVfChannelAnalysis::GetRxLevel() const
{
    const std::lock_guard lock(mutex_);
    return rxLevel_;
}

std::array<std::uint8_t, CVfChannelAnalysis::kTableSize> CVfChannelAnalysis::GetToneTable() const
{
    const std::lock_guard lock(mutex_);
    return toneTable_;
}

void CVfChannelAnalysis::StartCapture()
{
    drain_.Start([this] {
        // The same arming sequence as the timeslot capture, except that bit 5 of B04 is 0 here.
        board_->SetB04Bit5(0);
        board_->SetB03Bit0(1);
        qv::clock().sleepFor(kVfPulse);
        board_->SetB03Bit0(0);
        board_->SetB03Bit1(1);
    });
}

void CVfChannelAnalysis::StopCapture()
{
    drain_.Stop([this] { board_->SetB03Bit1(0); });
}

void CVfChannelAnalysis::DrainTick()
{
    const std::lock_guard lock(mutex_);
    // The FIFO is always emptied; what does not fit in the buffer is dropped.
    CFifoDrain::Empty([this] { return board_->GetB07Bit0() || !board_->IsB07Bit1Clear(); },
                      [this] { return board_->GetB05(); },
                      [this](std::uint8_t b) {
                          if (rxCount_ < kBufferSize)
                              rxBuffer_[rxCount_++] = b;
                      });
}

void CVfChannelAnalysis::OnSecond()
{
    const std::lock_guard lock(mutex_);
    if (rxCount_ < kMeasureBytes) {
        // Too few for a frequency; they stay for the next second.
        rxFreq_ = 0;
    } else {
        // The whole buffer is consumed: the count restarts at 0 for the next second, while the
        // bytes stay until they are overwritten.
        const int n = rxCount_;
        rxCount_ = 0;
        // Sign changes from the first byte, up to 800 bytes after the first change.
        int changes = 0;
        int end = n - 1;
        // Before the first change, end is n - 1. At the first change at p it becomes p + 800 at
        // most, so the count covers 800 byte pairs (100 ms). For example, n 4200 with the first
        // change at 3 scans pairs up to 802.
        for (int p = 0; p < end; ++p) {
            if (signOf(rxBuffer_[p]) == signOf(rxBuffer_[p + 1]))
                continue;
            if (changes == 0)
                end = std::min(end, p + kMeasureBytes);
            ++changes;
        }
        // A 1000 Hz tone crosses zero twice a cycle, so 200 times in 100 ms, and 5 x 200 gives
        // 1000.
        rxFreq_ = static_cast<std::uint16_t>(kHzPerSignChange * changes);
    }
    // The level of the first 800 bytes, also after a short second.
    CALawCodec::GetInstance().MeasureLevel(&rxLevel_, rxBuffer_.data());
}

void CVfChannelAnalysis::Reset()
{
    {
        const std::lock_guard lock(mutex_);
        // rxCount_ is not cleared, so bytes already buffered still count toward the next
        // measurement.
        rxFreq_ = 0;
        rxLevel_ = 0.0f;
    }
    // Capture starts after the lock is released, since its drain tick takes mutex_.
    StartCapture();
}
