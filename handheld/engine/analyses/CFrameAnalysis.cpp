#include "CFrameAnalysis.h"

#include "CE1Line.h"
#include "CGpioRegs.h"
#include "CLineStatus.h"
#include "CRegisterMaps.h"
#include "clock.h"
#include "hw_instances.h"

#include <chrono>

namespace {

constexpr std::uint8_t kChannel1Device = 1;
constexpr std::uint8_t kChannel2Device = 2;

// Framer registers (receive side).
constexpr std::uint8_t kRegTs16First = 96;       // 96-111: TS16 of frames 0-15
constexpr std::uint8_t kRegSlotSelect = 118;     // timeslot of register 119
constexpr std::uint8_t kRegSlotByte = 119;       // its received byte
constexpr std::uint8_t kRegListenMask = 136;     // 136-139: one bit per timeslot
constexpr std::uint8_t kRegFas = 198;            // FAS word
constexpr std::uint8_t kRegNfas = 199;           // NFAS word
constexpr std::uint8_t kRegMultiframeBits = 200; // 200-207: Si FAS, Si NFAS, A, Sa4-Sa8
constexpr int kMultiframeRegs = 8;
constexpr int kListenMaskRegs = 4;

// G.704 2.3.2 / 2.3.3: the TS0 words of a CRC-4 multiframe are rebuilt from
// their bits on the frame alignment signal x0011011 and an NFAS word with
// bit 2 = 1; the bits of frame pair p are bit (7 - p) of each register.
constexpr std::uint8_t kFasBase = 0x1B;
constexpr std::uint8_t kNfasBase = 0x40;
constexpr std::uint8_t kSiBit = 0x80;
// Registers 202-207 give the NFAS word's A and Sa4-Sa8 bits.
constexpr std::uint8_t kNfasBits[6] = {0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// An activity sample is five reads of one timeslot.
constexpr int kActivitySamples = 5;

// Loudspeaker lines: GPF1 the amplifier, GPC7 the volume direction (1 up),
// GPC6 the volume step clock; two pulses move the volume by one step.
constexpr std::uint32_t kSpeakerEnable = 1u << 1; // port F
constexpr std::uint32_t kVolumeClock = 1u << 6;   // port C
constexpr std::uint32_t kVolumeUp = 1u << 7;      // port C
constexpr int kPulsesPerStep = 2;
constexpr auto kPulseWidth = std::chrono::milliseconds(1);

} // namespace

CFrameAnalysis& CFrameAnalysis::GetInstance1()
{
    return HwInstance<CFrameAnalysis, 1>::get([] {
        return std::unique_ptr<CFrameAnalysis>(new CFrameAnalysis(&CLineStatus::GetLineA(), kChannel1Device));
    });
}

CFrameAnalysis& CFrameAnalysis::GetInstance2()
{
    return HwInstance<CFrameAnalysis, 2>::get([] {
        return std::unique_ptr<CFrameAnalysis>(new CFrameAnalysis(&CLineStatus::GetLineB(), kChannel2Device));
    });
}

CFrameAnalysis::CFrameAnalysis(CLineStatus* status, std::uint8_t device)
    : device_(device), regs_(&CE1FramerRegs::GetInstance()), status_(status), gpio_(&CGpioRegs::GetInstance())
{
}

int CFrameAnalysis::IsCrc4Framing() const
{
    return frameType_ == CE1Line::kPcm30Crc || frameType_ == CE1Line::kPcm31Crc ? 1 : 0;
}

int CFrameAnalysis::IsPcm31Framing() const
{
    return frameType_ == CE1Line::kPcm31Crc || frameType_ == CE1Line::kPcm31 ? 1 : 0;
}

void CFrameAnalysis::Reset()
{
    for (auto& w : crcFrameWords_)
        w = 0;
    reprogramListen_ = 0;
}

void CFrameAnalysis::OnSecond()
{
    if (frameType_ == CE1Line::kUnframed)
        return;
    if (reprogramListen_) {
        ProgramListenSlot();
        reprogramListen_ = 0;
    }
    ReadFrameWords();
    ReadListenByte();
    ScanSlotActivity();
    ReadTs16();
}

// A read that returns nothing leaves its destination as it was, so each view
// keeps its last value.
void CFrameAnalysis::ReadFrameWords()
{
    if (!IsCrc4Framing()) {
        std::uint8_t fas = fasWord_, nfas = nfasWord_;
        {
            CRegReadRequest read(device_);
            regs_->ReadReg198(read, &fas);
            regs_->ReadReg199(read, &nfas);
        }
        fasWord_ = fas;
        nfasWord_ = nfas;
        return;
    }
    std::uint8_t bits[kMultiframeRegs] = {};
    {
        CRegReadRequest read(device_);
        for (int i = 0; i < kMultiframeRegs; ++i)
            read.Add(static_cast<std::uint8_t>(kRegMultiframeBits + i), &bits[i]);
    }
    // Without a signal the words of the last multiframe stay.
    if (status_->GetSignalLoss())
        return;
    for (int p = 0; p < kCrcFrameWords / 2; ++p) {
        const auto mask = static_cast<std::uint8_t>(0x80 >> p);
        std::uint8_t fas = kFasBase;
        std::uint8_t nfas = kNfasBase;
        if (bits[0] & mask)
            fas |= kSiBit;
        if (bits[1] & mask)
            nfas |= kSiBit;
        for (int b = 0; b < 6; ++b)
            if (bits[2 + b] & mask)
                nfas |= kNfasBits[b];
        crcFrameWords_[static_cast<std::size_t>(2 * p)] = fas;
        crcFrameWords_[static_cast<std::size_t>(2 * p + 1)] = nfas;
    }
}

void CFrameAnalysis::SelectTimeslot(std::uint8_t slot)
{
    CCommandBatch batch(device_);
    regs_->WriteReg118(batch, slot, kWriteModeWrite);
}

// Register 119 into the destination; unchanged when the read gives nothing.
std::uint8_t CFrameAnalysis::ReadTimeslotByte()
{
    std::uint8_t value = listenByte_;
    CRegReadRequest read(device_);
    regs_->ReadReg119(read, &value);
    read.Finish();
    return value;
}

void CFrameAnalysis::ReadListenByte()
{
    SelectTimeslot(listenSlot_);
    listenByte_ = ReadTimeslotByte();
}

void CFrameAnalysis::ScanSlotActivity()
{
    for (int slot = 0; slot < kTimeslots; ++slot) {
        SelectTimeslot(static_cast<std::uint8_t>(slot));
        // A failed read repeats the sample before it, so that the timeslot
        // shows no activity rather than a change that was never seen.
        std::uint8_t sample = 0;
        std::uint8_t first = 0;
        bool changed = false;
        for (int i = 0; i < kActivitySamples; ++i) {
            CRegReadRequest read(device_);
            regs_->ReadReg119(read, &sample);
            read.Finish();
            if (i == 0)
                first = sample;
            else if (sample != first)
                changed = true;
        }
        slotStates_[static_cast<std::size_t>(slot)] = changed ? 1 : 0;
    }
}

void CFrameAnalysis::ReadTs16()
{
    std::uint8_t bytes[kTs16Bytes];
    for (int i = 0; i < kTs16Bytes; ++i)
        bytes[i] = ts16Bytes_[static_cast<std::size_t>(i)];
    {
        CRegReadRequest read(device_);
        for (int i = 0; i < kTs16Bytes; ++i)
            read.Add(static_cast<std::uint8_t>(kRegTs16First + i), &bytes[i]);
    }
    for (int i = 0; i < kTs16Bytes; ++i)
        ts16Bytes_[static_cast<std::size_t>(i)] = bytes[i];
    if (IsPcm31Framing())
        return;
    // G.704 5.1.3: frame 0 carries the multiframe alignment (high nibble) and
    // the spare and remote-alarm bits; frames 1-15 the ABCD bits of timeslots
    // 1-15 (high nibble ... low) and 17-31, here low nibble first.
    mfasNibble_ = static_cast<std::uint8_t>(bytes[0] >> 4);
    mfasSpareNibble_ = static_cast<std::uint8_t>(bytes[0] & 0x0F);
    abcdNibbles_[0] = 0;
    abcdNibbles_[16] = 0;
    for (int k = 0; k < 30; ++k) {
        const std::uint8_t byte = bytes[1 + k / 2];
        const auto nibble = static_cast<std::uint8_t>(k % 2 == 0 ? byte & 0x0F : byte >> 4);
        const int slot = k < 15 ? 1 + k : 2 + k;
        abcdNibbles_[static_cast<std::size_t>(slot)] = nibble;
    }
}

void CFrameAnalysis::ProgramListenSlot()
{
    const std::uint8_t slot = listenSlot_;
    CCommandBatch batch(device_);
    for (int i = 0; i < kListenMaskRegs; ++i) {
        const auto bits = static_cast<std::uint8_t>(i == slot / 8 ? 1u << (slot % 8) : 0u);
        batch.Add(static_cast<std::uint8_t>(kRegListenMask + i), bits, kWriteModeWrite);
    }
}

void CFrameAnalysis::SetSpeakerOn(int on)
{
    speakerOn_ = on ? 1 : 0;
    if (on)
        gpio_->WriteGpF(kSpeakerEnable, kWriteModeOr);
    else
        gpio_->WriteGpF(~kSpeakerEnable, kWriteModeAnd);
}

void CFrameAnalysis::SetVolume(std::uint8_t level)
{
    const int diff = static_cast<int>(level) - static_cast<int>(volume_);
    volume_ = level;
    if (diff < 0)
        gpio_->WriteGpC(~kVolumeUp, kWriteModeAnd);
    else
        gpio_->WriteGpC(kVolumeUp, kWriteModeOr);
    gpio_->WriteGpC(~kVolumeClock, kWriteModeAnd);
    const int pulses = kPulsesPerStep * (diff < 0 ? -diff : diff);
    for (int i = 0; i < pulses; ++i) {
        gpio_->WriteGpC(kVolumeClock, kWriteModeOr);
        qv::clock().sleepFor(kPulseWidth);
        gpio_->WriteGpC(~kVolumeClock, kWriteModeAnd);
    }
}

void CFrameAnalysis::GetCrcFrameWords(std::uint8_t words[kCrcFrameWords]) const
{
    for (int i = 0; i < kCrcFrameWords; ++i)
        words[i] = crcFrameWords_[static_cast<std::size_t>(i)];
}

void CFrameAnalysis::GetAbcdNibbles(std::uint8_t nibbles[kTimeslots]) const
{
    for (int i = 0; i < kTimeslots; ++i)
        nibbles[i] = abcdNibbles_[static_cast<std::size_t>(i)];
}

void CFrameAnalysis::GetTs16Bytes(std::uint8_t bytes[kTs16Bytes]) const
{
    for (int i = 0; i < kTs16Bytes; ++i)
        bytes[i] = ts16Bytes_[static_cast<std::size_t>(i)];
}

void CFrameAnalysis::GetSlotStates(const CFrameAnalysis& analysis, std::uint8_t states[kTimeslots])
{
    for (int i = 0; i < kTimeslots; ++i)
        states[i] = analysis.slotStates_[static_cast<std::size_t>(i)];
}
