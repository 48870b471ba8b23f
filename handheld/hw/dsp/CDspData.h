#pragma once
// Fixed words of the DSP program's data memory (test function, parameters,
// per-second results), one word access each without a claim; and the
// payload-free mailbox commands, each a claim, the kind at 0x3A02, its
// parameter if it has one, the interrupt strobe and the release. No command
// waits for the DSP's answer.
#include "CDspHostPort.h"

#include <cstdint>

class CDspData {
  public:
    static CDspData& GetInstance();
    virtual ~CDspData() = default;
    CDspData(const CDspData&) = delete;
    CDspData& operator=(const CDspData&) = delete;

    // 0x3A00: 0 terminal, 1 monitoring and through, 2 loop delay, 3 APS,
    // 4 VF channels and PCM listen/speak, 5 jitter.
    void SetFunction(std::uint16_t code);
    // 0x3901 bit 3: 0 or 8.
    std::uint16_t GetFlagWordBit3();
    // 0x3AF9 low byte: the pattern analyser status while the DSP checks the pattern.
    std::uint8_t GetPatternStatus();
    // 0x3AFA-0x3AFC: error insertion type, mode and rate.
    void SetErrorType(std::uint16_t value);
    void SetErrorMode(std::uint16_t value);
    void SetErrorRate(std::uint16_t value);
    // 0x3EF8 x 65536 + 0x3EF7; 0xFFFFFFFF means no result.
    std::uint32_t ReadDelayCount32();
    std::uint16_t GetBlockCount();        // 0x3EF9
    std::uint16_t GetErroredBlockCount(); // 0x3EFA
    std::uint16_t GetApsResult();         // 0x3EFD
    void PresetApsResult();               // 0x3EFD = 5
    std::uint16_t GetClockSlips();        // 0x3EFE

  private:
    CDspData() = default;
    CDspPortRef port_;
};

// Kind 4: delay (with its parameter at 0x3AFF) or switching-time measurement.
class CDspDelayMeasure {
  public:
    static CDspDelayMeasure& GetInstance();
    virtual ~CDspDelayMeasure() = default;
    CDspDelayMeasure(const CDspDelayMeasure&) = delete;
    CDspDelayMeasure& operator=(const CDspDelayMeasure&) = delete;

    void StartSwitchTime();
    void StartDelay(std::uint16_t parameter);
    std::uint32_t ReadDelayCount();
    std::uint16_t ReadSwitchTime();

  private:
    CDspDelayMeasure() = default;
    CDspPortRef port_;
};

// Kinds 6 and 7: jitter measurement.
class CDspJitterCmd {
  public:
    static CDspJitterCmd& GetInstance();
    virtual ~CDspJitterCmd() = default;
    CDspJitterCmd(const CDspJitterCmd&) = delete;
    CDspJitterCmd& operator=(const CDspJitterCmd&) = delete;
    void Start();
    void Stop();

  private:
    CDspJitterCmd() = default;
    CDspPortRef port_;
};

// Kinds 8 and 9: continuous error insertion.
class CDspErrorInsertCmd {
  public:
    static CDspErrorInsertCmd& GetInstance();
    virtual ~CDspErrorInsertCmd() = default;
    CDspErrorInsertCmd(const CDspErrorInsertCmd&) = delete;
    CDspErrorInsertCmd& operator=(const CDspErrorInsertCmd&) = delete;
    void Start();
    void Stop();

  private:
    CDspErrorInsertCmd() = default;
    CDspPortRef port_;
};

// Kind 10: one error.
class CDspSingleErrorCmd {
  public:
    static CDspSingleErrorCmd& GetInstance();
    virtual ~CDspSingleErrorCmd() = default;
    CDspSingleErrorCmd(const CDspSingleErrorCmd&) = delete;
    CDspSingleErrorCmd& operator=(const CDspSingleErrorCmd&) = delete;
    void Insert();

  private:
    CDspSingleErrorCmd() = default;
    CDspPortRef port_;
};

// Kinds 5 and 11 (pattern checking in the DSP, CDspPatternCmd in CBertUnit.h)
// go through the same sequence.
// Sends one payload-free command; with a parameter, it goes to 0x3AFF before the strobe.
void SendDspCommand(CDspHostPort& port, std::uint16_t kind);
void SendDspCommand(CDspHostPort& port, std::uint16_t kind, std::uint16_t parameter);
