#pragma once
// The per-second inputs of the error-performance analyses, scripted through
// the hardware objects that give them: the pattern unit's bit and error
// counts, the DSP's block counts of line A, a line's framer error counters,
// and the status snapshot's flags. Each helper leaves the inputs of one
// second as the status monitor would, before the analyses' step.
#include "CBertUnit.h"
#include "CDspHostPort.h"
#include "CE1Line.h"
#include "CErrorRateStat.h"
#include "CLineStatus.h"
#include "recording_engine.h"

#include <cstdint>

// The flags the analyses read from a status snapshot.
struct LineFlags {
    bool signalLoss = false;
    bool ais = false;
    bool patternLoss = false;
    bool frameLoss = false;
    bool remoteAlarm = false;
};

class ScriptedSecondsTest : public StoredEngineTest {
  protected:
    static constexpr std::uint32_t kE1Bits = 2048000; // bits of an E1 second

    void SetUp() override
    {
        StoredEngineTest::SetUp();
        CDspHostPort::GetInstance().LoadProgram(0, 1);
    }

    // The pattern unit reads these counts for the second (bank registers
    // 8-11 the bits, 12-15 the errors read twice; low byte in 11 and 15).
    void patternSecond(std::uint32_t bits, std::uint32_t errors)
    {
        for (int i = 0; i < 4; ++i) {
            const auto bitsByte = static_cast<std::uint8_t>(bits >> (8 * (3 - i)));
            const auto errorsByte = static_cast<std::uint8_t>(errors >> (8 * (3 - i)));
            board().queueFramerReads(0, static_cast<std::uint8_t>(8 + i), {bitsByte});
            board().queueFramerReads(0, static_cast<std::uint8_t>(12 + i), {errorsByte, errorsByte});
        }
        ASSERT_EQ(CBertUnit::GetInstance().Refresh(), 1) << traceText();
        ASSERT_EQ(CBertUnit::GetInstance().GetBitCount(), bits);
        ASSERT_EQ(CBertUnit::GetInstance().GetBitErrors(), errors);
    }

    // The DSP's block counts of the second, read by the block statistic as
    // the basic analysis does earlier in the same second.
    void blockSecond(std::uint16_t blocks, std::uint16_t errored)
    {
        board().setDspWord(0x3EF9, blocks);
        board().setDspWord(0x3EFA, errored);
        CBlockErrorStat::GetInstance().OnSecond();
    }

    // A line's framer counters of the second under its framing (line 0 = A).
    void lineSecond(int line, std::uint8_t framing, std::uint16_t fas, std::uint16_t crc4, std::uint16_t ebit)
    {
        CE1Line& e1 = line == 0 ? CE1Line::GetLineA() : CE1Line::GetLineB();
        e1.SetFramingValue(framing);
        // Only the counters the framing reads: a queued read waits for its register.
        const int device = line + 1;
        if (framing != CE1Line::kUnframed)
            queueCount(device, 70, fas);
        if (framing == CE1Line::kPcm30Crc || framing == CE1Line::kPcm31Crc) {
            queueCount(device, 68, crc4);
            queueCount(device, 72, ebit);
        }
        ASSERT_EQ(e1.ReadStatus(), 1) << traceText();
        ASSERT_EQ(e1.GetFasErrors(), framing == CE1Line::kUnframed ? 0 : fas);
    }

    static void setFlags(CLineStatus& s, const LineFlags& f)
    {
        s.SetSignalLoss(f.signalLoss);
        s.SetAis(f.ais);
        s.SetPatternLoss(f.patternLoss);
        s.SetFrameLoss(f.frameLoss);
        s.SetRemoteAlarm(f.remoteAlarm);
    }

  private:
    // A 16-bit counter, high byte in the first register.
    void queueCount(int device, std::uint8_t highReg, std::uint16_t value)
    {
        board().queueFramerReads(device, highReg, {static_cast<std::uint8_t>(value >> 8)});
        board().queueFramerReads(device, static_cast<std::uint8_t>(highReg + 1),
                                 {static_cast<std::uint8_t>(value)});
    }
};
