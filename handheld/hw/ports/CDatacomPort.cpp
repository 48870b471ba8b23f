/*
 * Mirrors each setting in an atomic and writes it through to the board control or the serial
 * writer at once; several setters rewrite a whole derived register rather than a single field. A
 * character format change selects register 3 on 0xB04 bits 2-4, writes 0x802, deselects and then
 * strobes; the asynchronous rate writes 0x801 and strobes. The clock routing is recomputed from
 * all clock settings, the side and the drop-and-insert flag, and is written to 0x901 on each
 * change. The rate generator is rewritten from the synchronous rate code, N and the tributary
 * flag. The loss getters read the activity bits fresh, by mode, side and interface.
 */
#include "CDatacomPort.h"

#include "CBertUnit.h"
#include "CBoardControl.h"
#include "CGpioRegs.h"
#include "clock.h"
#include "hw_instances.h"

#include <chrono>
#include <iterator>

namespace {

// The strobe stays high this long, and the calling thread sleeps for it.
constexpr auto kStrobeWait = std::chrono::milliseconds(5);
// 0xB04 bits 2-4: the register the FPGA takes next; 3 is the character format.
constexpr std::uint8_t kSelectFormat = 3;

// Character format byte: parity codes 0 odd, 1 even, 2 always 0, 3 always 1.
constexpr std::uint8_t kParityBits[] = {0x08, 0x18, 0x38, 0x28};
constexpr std::uint8_t kMoreStopBits = 0x04;

// The rate generator's registers, written in this order.
constexpr std::uint8_t kRegMode = 0, kRegScale = 2, kRegTributary = 4, kRegDivider = 6, kRegOutput = 8;
constexpr std::uint8_t kModeLowRate = 22, kModeNx64 = 20, kModeNx64Tributary = 21;
constexpr std::uint8_t kScale = 1, kOutput = 12, kTributaryTiming = 31;
// Register 6 for the synchronous rates 1.2-38.4 kbit/s (codes 0-6).
constexpr std::uint8_t kLowRateDividers[] = {0, 1, 2, 3, 4, 8, 16};

// A measured clock is taken as a rate when within 500 Hz below it.
constexpr std::uint32_t kRateMargin = 500;
constexpr std::uint32_t kLowestClock = CDatacomPort::kSyncRates[0] - kRateMargin; // 700: not above
constexpr std::uint32_t kHighestClock = 32 * 64000 + kRateMargin;                 // 2,048,500
// At or below 38,900 Hz a clock maps to one of the rates of codes 0-6; above it, to N x 64.
constexpr std::uint32_t kNx64Above = CDatacomPort::kSyncRates[6] + kRateMargin;   // 38,900
constexpr std::uint32_t kRate64k = 64000;

int flag(std::uint8_t v)
{
    // Turns any nonzero setting into 1, so that 1 - value stays 0 or 1.
    return v ? 1 : 0;
}

} // namespace

CDatacomPort& CDatacomPort::GetInstance()
{
    return HwInstance<CDatacomPort>::get([] { return std::unique_ptr<CDatacomPort>(new CDatacomPort); });
}

CDatacomPort::CDatacomPort()
    : board_(&CBoardControl::GetInstance()), serial_(&CGpioSerialWriter::GetInstance())
{
}

void CDatacomPort::SetLineInterface(std::uint8_t code)
{
    lineInterface_ = code;
    board_->Set900InterfaceType(code);
    // X.21 takes its transmit timing from one of two pins, by side.
    board_->Set903Bit6(0);
    board_->Set903Bit7(0);
    if (code == kX21) {
        if (side_ == kDce)
            board_->Set903Bit7(1);
        else
            board_->Set903Bit6(1);
    }
}

void CDatacomPort::SetDTEDCEMode(std::uint8_t side)
{
    side_ = side;
    board_->Set900Bit7(side);
    // In asynchronous mode the routing bits are left alone until SetSyncAsyncMode returns to
    // synchronous mode and writes them.
    if (syncAsync_ == kSync)
        WriteClockRouting();
}

void CDatacomPort::SetSyncAsyncMode(std::uint8_t mode)
{
    syncAsync_ = mode;
    if (mode != kSync) {
        board_->Set903Bit2(0);
        // Going asynchronous rewrites the character format and the stored TxRate, each with its
        // own strobe.
        WriteCharacterFormat();
        SetTxRate(txRate_);
        return;
    }
    board_->Set903Bit2(1);
    WriteClockRouting();
    // The rate generator is reprogrammed only while the transmit clock mode is 0.
    if (txClkMode_ == 0)
        SetSyncTxRate(syncTxRate_, speedN_);
}

void CDatacomPort::SetDataLen(std::uint8_t code)
{
    dataLen_ = code;
    WriteCharacterFormat();
}

void CDatacomPort::SetStopBit(std::uint8_t code)
{
    stopBit_ = code;
    WriteCharacterFormat();
}

void CDatacomPort::SetParity(std::uint8_t code)
{
    parity_ = code;
    WriteCharacterFormat();
}

void CDatacomPort::SetTxRate(std::uint8_t code)
{
    txRate_ = code;
    board_->Write801(code);
    LoadStrobe();
}

void CDatacomPort::SetTxClkMode(std::uint8_t mode)
{
    txClkMode_ = mode;
    WriteClockRouting();
}

void CDatacomPort::SetTxClkEdge(std::uint8_t edge)
{
    txClkEdge_ = edge;
    WriteClockRouting();
}

void CDatacomPort::SetTxClkOutEdge(std::uint8_t edge)
{
    txClkOutEdge_ = edge;
    WriteClockRouting();
}

void CDatacomPort::SetRxClkMode(std::uint8_t mode)
{
    rxClkMode_ = mode;
    WriteClockRouting();
}

void CDatacomPort::SetRxClkEdge(std::uint8_t edge)
{
    rxClkEdge_ = edge;
    WriteClockRouting();
}

void CDatacomPort::SetSyncTxRate(std::uint8_t code, std::uint8_t speedN)
{
    syncTxRate_ = code;
    speedN_ = speedN;
    WriteRateGenerator();
}

bool CDatacomPort::RateForFrequency(std::uint32_t hertz, std::uint8_t* code, std::uint8_t* speedN)
{
    // For example, 700 Hz fails and 701 Hz passes; 2,048,500 Hz passes and 2,048,501 Hz fails.
    if (hertz > kHighestClock || hertz <= kLowestClock)
        return false;
    if (hertz > kNx64Above) {
        // Up to 63,500 Hz the nearest N x 64 rate is 64 kbit/s; above
        // 2,047,500 Hz it is 2048 kbit/s.
        std::uint8_t n = kMaxSpeedN;
        if (hertz <= kRate64k - kRateMargin)
            n = 1;
        // The loop stops at the first match. For example, 1,000,000 Hz matches at i = 15 (959,500
        // < h <= 1,023,500), so N = 15, which is 960 kbit/s.
        for (std::uint32_t i = 1; n == kMaxSpeedN && i < kMaxSpeedN; ++i)
            if (i * kRate64k - kRateMargin < hertz && hertz <= (i + 1) * kRate64k - kRateMargin)
                n = static_cast<std::uint8_t>(i);
        *code = kNx64;
        *speedN = n;
        return true;
    }
    // Each code owns the interval from 500 Hz below its rate to 500 Hz below the next rate. For
    // example, 9,000 Hz falls in (6,700, 9,100] and gives code 3, which is 7,200 bit/s.
    for (std::uint8_t i = 0; i < kNx64; ++i)
        if (kSyncRates[i] - kRateMargin < hertz && hertz <= kSyncRates[i + 1] - kRateMargin) {
            *code = i;
            *speedN = 0;
            return true;
        }
    return false;
}

std::uint32_t CDatacomPort::GetBitRate() const
{
    if (syncAsync_ != kSync) {
        const std::uint8_t code = txRate_;
        // A code beyond the 13 asynchronous rates gives 0.
        return code < std::size(kAsyncRates) ? kAsyncRates[code] : 0;
    }
    const std::uint8_t code = syncTxRate_;
    if (code == kNx64) {
        const std::uint8_t n = speedN_;
        // An N outside 1-32 gives 0; for example, N = 30 gives 1,920,000.
        return n >= 1 && n <= kMaxSpeedN ? kRate64k * n : 0;
    }
    return code < kNx64 ? kSyncRates[code] : 0;
}

int CDatacomPort::SetRateFromFrequency(std::uint32_t hertz)
{
    std::uint8_t code = 0, n = 0;
    // On failure neither a setting nor a register changes.
    if (!RateForFrequency(hertz, &code, &n))
        return 0;
    SetSyncTxRate(code, n);
    return 1;
}

int CDatacomPort::CanAutoConfigure() const
{
    const std::uint8_t i = lineInterface_;
    const bool interfaceOk = i == kV24 || i == kV35 || i == kV36 || i == kRs485;
    return side_ == kDte && syncAsync_ == kSync && interfaceOk ? 1 : 0;
}

int CDatacomPort::GetSignalLoss()
{
    // In asynchronous mode 0x904 bit 4 alone decides.
    if (syncAsync_ != kSync)
        return board_->Get904Bit4() ? 1 : 0;
    if (lineInterface_ == kX21 && side_ == kDce) {
        // An X.21 DCE sending steady ones or zeros sees no data transitions
        // coming back: that is no loss.
        const CBertUnit& bert = CBertUnit::GetInstance();
        const std::uint8_t pattern = bert.GetPattern();
        const std::uint16_t word = static_cast<std::uint16_t>(bert.GetUserWord());
        // Patterns 5 and 6, and pattern 8 whose user word's low 16 bits are all ones or all zeros,
        // report no loss whatever bit 4 shows.
        if (pattern == 5 || pattern == 6 || (pattern == 8 && (word == 0xFFFF || word == 0x0000)))
            return 0;
        return board_->Get904Bit4() ? 1 : 0;
    }
    // Otherwise a loss needs both bit 4 and bit 6 set.
    return board_->Get904Bit4() && board_->Get904Bit6() ? 1 : 0;
}

int CDatacomPort::GetClockLoss()
{
    if (syncAsync_ != kSync)
        return 0;
    // A DCE reports clock loss only with a nonzero receive clock mode; a DTE with a nonzero
    // transmit clock mode also counts bit 5.
    if (side_ == kDce)
        return rxClkMode_ != 0 && board_->Get904Bit6() ? 1 : 0;
    if (txClkMode_ != 0)
        return board_->Get904Bit5() || board_->Get904Bit6() ? 1 : 0;
    return board_->Get904Bit6() ? 1 : 0;
}

int CDatacomPort::GetConverterSignalLoss()
{
    if (side_ == kDce)
        return board_->Get904Bit4() ? 1 : 0;
    return board_->Get904Bit4() && board_->Get904Bit6() ? 1 : 0;
}

int CDatacomPort::GetConverterClockLoss()
{
    // Codes above EIA-530A (7), such as the converter's E1 and G.703 sides, never report clock
    // loss.
    if (lineInterface_ > kEia530A)
        return 0;
    return board_->Get904Bit6() ? 1 : 0;
}

std::uint8_t CDatacomPort::CharacterFormat(std::uint8_t dataLen, std::uint8_t stopBit, std::uint8_t parity)
{
    // For example, dataLen 3, stopBit 1 and parity 1 give 0x03 | 0x04 | 0x18 = 0x1F; only the low
    // two bits of dataLen are used.
    std::uint8_t v = dataLen & 0x03;
    if (stopBit != 0)
        v |= kMoreStopBits;
    if (parity < std::size(kParityBits))
        v |= kParityBits[parity];
    return v;
}

void CDatacomPort::WriteCharacterFormat()
{
    // The select must come before the write and be cleared to 0 again before the strobe.
    board_->SetB04Bits2To4(kSelectFormat);
    board_->Write802(CharacterFormat(dataLen_, stopBit_, parity_));
    board_->SetB04Bits2To4(0);
    LoadStrobe();
}

CDatacomPort::ClockRouting CDatacomPort::ComputeClockRouting() const
{
    const int e = flag(txClkEdge_), o = flag(txClkOutEdge_), r = flag(rxClkEdge_);
    // The transmit clock's edge as it leaves the port.
    const int outEdge = o ? e : 1 - e;
    // d is what a DCE with transmit clock mode 0 writes to bit 3: o itself under drop and insert,
    // or its inverse otherwise.
    const int d = dropInsert_ ? o : 1 - o;
    const bool txFromRx = txClkMode_ != 0, rxFromRx = rxClkMode_ != 0;
    if (side_ != kDte) {
        if (txFromRx)
            return rxFromRx ? ClockRouting{e, e, r, outEdge, 0, 0} : ClockRouting{r, e, r, outEdge, 0, 1};
        return rxFromRx ? ClockRouting{0, 0, r, d, 1, 0} : ClockRouting{r, 0, r, d, 1, 1};
    }
    if (txFromRx)
        return {outEdge, e, r, 0, 0, 0};
    // For a DTE with transmit clock mode 0, bit 0 is the inverse of o, bit 1 is 0 and bits 3-5 are
    // 0, 1, 0.
    return {1 - o, 0, r, 0, 1, 0};
}

void CDatacomPort::WriteClockRouting()
{
    const ClockRouting c = ComputeClockRouting();
    board_->Set901Bit4(c.bit4);
    board_->Set901Bit5(c.bit5);
    board_->Set901ClockBits(c.bit0, c.bit1, c.bit2, c.bit3);
}

void CDatacomPort::WriteRateGenerator()
{
    const std::uint8_t code = syncTxRate_;
    // Codes above 7 leave the generator as it was.
    if (code > kNx64)
        return; // no rate of the generator's to program
    const bool tributary = g703Tributary_ != 0;
    const bool nx64 = code == kNx64;
    const std::uint8_t mode = nx64 ? (tributary ? kModeNx64Tributary : kModeNx64) : kModeLowRate;
    const std::uint8_t timing = nx64 && tributary ? kTributaryTiming : 0;
    // For N x 64 the divider is N - 1, so N = 32 gives 31; the low rates take theirs from the
    // table, so code 5 gives 8.
    const std::uint8_t divider = nx64 ? static_cast<std::uint8_t>(speedN_ - 1) : kLowRateDividers[code];
    // All five pairs are written every time, in register order 0, 2, 4, 6, 8.
    serial_->WritePair(kRegMode, mode);
    serial_->WritePair(kRegScale, kScale);
    serial_->WritePair(kRegTributary, timing);
    serial_->WritePair(kRegDivider, divider);
    serial_->WritePair(kRegOutput, kOutput);
}

void CDatacomPort::LoadStrobe()
{
    board_->SetB03Bit5(1);
    qv::clock().sleepFor(kStrobeWait);
    board_->SetB03Bit5(0);
}
