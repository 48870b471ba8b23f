#pragma once
// The registers of the two E1 framers (devices 1 and 2: which line a record
// reaches is the device of the batch or request it goes into) and of the
// pattern generator/analyser bank (device 0), one operation per register:
// ReadRegN (request, destination) queues a read, WriteRegN (batch, value,
// mode) queues a write (0), OR (2) or AND (3). Nothing reaches the hardware
// until the batch or request ends.
//
// The operations are generated from the two tables below: a register is
// listed under R if it is read, under W if it is written.
#include "CDspMailbox.h"

#include <cstdint>

// The devices a batch or request goes to.
inline constexpr std::uint8_t kPatternBank = 0;
inline constexpr std::uint8_t kFramerLineA = 1;

// clang-format off
#define QV_E1_FRAMER_READS(R) \
    R(17) R(22) R(24) R(26) R(48) R(66) R(67) R(68) R(69) R(70) R(71) R(72) R(73) \
    R(96) R(97) R(98) R(99) R(100) R(101) R(102) R(103) R(104) R(105) R(106) R(107) \
    R(108) R(109) R(110) R(111) R(119) R(120) \
    R(198) R(199) R(200) R(201) R(202) R(203) R(204) R(205) R(206) R(207) R(208)
#define QV_E1_FRAMER_WRITES(W) \
    W(2) W(8) W(9) W(10) W(11) W(22) W(24) W(26) W(29) W(51) W(52) W(53) W(54) W(64) \
    W(65) W(74) W(80) W(81) W(82) W(83) W(84) W(85) W(86) W(87) W(88) W(89) W(90) \
    W(91) W(92) W(93) W(94) W(95) W(112) W(115) W(118) W(120) W(121) W(123) W(126) \
    W(127) W(128) W(129) W(130) W(131) W(132) W(133) W(134) W(135) W(136) W(137) \
    W(138) W(139) W(140) W(141) W(142) W(143) W(208) W(209) W(210) W(211) W(212) \
    W(213) W(214) W(215) W(216) W(217) W(218)
#define QV_PATTERN_READS(R) \
    R(8) R(9) R(10) R(11) R(12) R(13) R(14) R(15) R(20)
#define QV_PATTERN_WRITES(W) \
    W(0) W(1) W(2) W(3) W(4) W(5) W(6) W(7)
// clang-format on

#define QV_DECLARE_READ(N)                                                                                   \
    void ReadReg##N(CRegReadRequest& request, std::uint8_t* destination)                                     \
    {                                                                                                        \
        request.Add(N, destination);                                                                         \
    }
#define QV_DECLARE_WRITE(N)                                                                                  \
    void WriteReg##N(CCommandBatch& batch, std::uint8_t value, int mode)                                     \
    {                                                                                                        \
        batch.Add(N, value, mode);                                                                           \
    }

class CE1FramerRegs {
  public:
    static CE1FramerRegs& GetInstance();
    virtual ~CE1FramerRegs() = default;
    CE1FramerRegs(const CE1FramerRegs&) = delete;
    CE1FramerRegs& operator=(const CE1FramerRegs&) = delete;

    QV_E1_FRAMER_READS(QV_DECLARE_READ)
    QV_E1_FRAMER_WRITES(QV_DECLARE_WRITE)

    // Register 115 bit 0 of line A's framer, at once in a batch of its own: OR
    // 0x01 for a non-zero flag, AND 0xFE for zero (the clock synthesizer's
    // select line on boards of a non-zero variant).
    void SetReg115Bit0(int flag);

  private:
    CE1FramerRegs() = default;
};

class CPatternRegs {
  public:
    static CPatternRegs& GetInstance();
    virtual ~CPatternRegs() = default;
    CPatternRegs(const CPatternRegs&) = delete;
    CPatternRegs& operator=(const CPatternRegs&) = delete;

    QV_PATTERN_READS(QV_DECLARE_READ)
    QV_PATTERN_WRITES(QV_DECLARE_WRITE)

  private:
    CPatternRegs() = default;
};

#undef QV_DECLARE_READ
#undef QV_DECLARE_WRITE
