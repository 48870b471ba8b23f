/*
 * Drives the DSP's host port through byte registers in a board page. Each 16-bit word goes as two
 * byte accesses, high byte first, and a data-memory word is reached by writing the address
 * register, then a data register. One recursive mutex, section_, makes each word access, each
 * program download and each mailbox command from claim to release exclusive. The atomic free flag
 * records whether a mailbox claim is held. WaitHostPortFree polls TryClaim until the DSP reports
 * idle, bounded by 1 s. The mailbox senders then write through the claimed port, strobe the DSP
 * with SignalDsp and call Release.
 */
#include "CDspHostPort.h"

#include "CBoardControl.h"
#include "CGpioRegs.h"
#include "board.h"
#include "clock.h"
#include "firmware.h"
#include "globals.h"
#include "hw_instances.h"

#include <QtGlobal>

#include <chrono>

namespace {

// Byte registers of the host port; a word goes high byte (even offset) first.
constexpr std::uint32_t kHpiControl = 0xC00;
constexpr std::uint32_t kHpiDataIncrement = 0xC02;
constexpr std::uint32_t kHpiAddress = 0xC04;
constexpr std::uint32_t kHpiData = 0xC06;
constexpr std::uint32_t kHpiReadIncrement = 0xC0A;
constexpr std::uint32_t kHpiRead = 0xC0E;

constexpr std::uint16_t kStatusMask = 3;
constexpr std::uint16_t kStatusUnavailable = 3;
constexpr std::uint16_t kStatusMeasuring = 1u << 2;

// A claim polls this often before each sleep, so that a short wait ends without one.
constexpr int kPollsPerSleep = 512;
constexpr auto kClaimSleep = std::chrono::milliseconds(2);
constexpr std::int64_t kClaimLimitMs = 1000;
constexpr auto kResetSettle = std::chrono::milliseconds(100);

} // namespace

CDspHostPort& CDspHostPort::GetInstance()
{
    return HwInstance<CDspHostPort>::get([] { return std::unique_ptr<CDspHostPort>(new CDspHostPort); });
}

CDspHostPort::CDspHostPort()
    : page_(&qv::board().page()), physicalPage_(g_boardVariant == 0 ? 0x08000000u : 0x10000000u)
{
    // The pins, the DSP interrupt line among them, are set up before the first command.
    CGpioRegs::GetInstance();
}

void CDspHostPort::WriteWord(std::uint32_t offset, std::uint16_t word)
{
    // Example: 0x1234 writes 0x12 at offset and 0x34 at offset + 1; ReadWord joins them back the
    // same way.
    page_->write8(offset, static_cast<std::uint8_t>(word >> 8));
    page_->write8(offset + 1, static_cast<std::uint8_t>(word));
}

std::uint16_t CDspHostPort::ReadWord(std::uint32_t offset)
{
    const std::uint8_t high = page_->read8(offset);
    return static_cast<std::uint16_t>(high << 8 | page_->read8(offset + 1));
}

void CDspHostPort::SetAddress(std::uint16_t address)
{
    WriteWord(kHpiAddress, address);
}

void CDspHostPort::WriteData(std::uint16_t word)
{
    WriteWord(kHpiDataIncrement, word);
}

std::uint16_t CDspHostPort::ReadData()
{
    return ReadWord(kHpiReadIncrement);
}

void CDspHostPort::InitControl()
{
    page_->write8(kHpiControl, 0x08);
    page_->write8(kHpiControl + 1, 0x08);
}

void CDspHostPort::WriteWordAt(std::uint16_t address, std::uint16_t word)
{
    // The lock keeps another thread's SetAddress from landing between this address write and its
    // data write, which would send the word to the wrong place.
    const std::lock_guard lock(section_);
    SetAddress(address);
    WriteWord(kHpiData, word);
}

std::uint16_t CDspHostPort::ReadWordAt(std::uint16_t address)
{
    const std::lock_guard lock(section_);
    SetAddress(address);
    return ReadWord(kHpiRead);
}

void CDspHostPort::LoadProgram(int program, int force)
{
    // Programs outside 0-3 are ignored and leave loaded_ unchanged. A repeated request for the
    // loaded program returns early unless force is nonzero.
    if (program < 0 || program > 3)
        return;
    const std::lock_guard lock(section_);
    if (program == loaded_.load() && force == 0)
        return;
    loaded_.store(program); // before the download: it is never verified
    const DspProgramWords words = Firmware().DspProgram(program);
    const DspProgramLayout& layout = kDspProgramLayouts[program];

    CBoardControl& board = CBoardControl::GetInstance();
    board.Set906Bit2(0);
    board.Set903Bit0(1);
    board.Set906Bit4(0); // DSP reset pulse
    board.Set906Bit4(1);
    board.Set903Bit0(0);
    InitControl();
    qv::clock().sleepFor(kResetSettle);

    SetAddress(kDspEntryWord); // the first code word lands at 0x0080
    for (std::uint16_t w : words.code)
        WriteData(w);
    // WriteData increments before it stores, so each address is set one below where the first word
    // must land. The same rule puts the code after 0x007F and the entry word at 0x007F via 0x007E.
    SetAddress(static_cast<std::uint16_t>(layout.tailAddress - 1));
    for (std::uint16_t w : words.tail)
        WriteData(w);
    SetAddress(kDspEntryWord - 1); // the entry address lands in 0x007F and starts the program
    WriteData(kDspCodeStart);
    board.Set903Bit0(1);
}

int CDspHostPort::IsIdle()
{
    // Status bits 0 and 1 decide: 0 means idle, 3 means unavailable. Example: status 0x0005 has
    // low bits 1, so it is neither idle nor unavailable, and its bit 2 is set.
    return (ReadWordAt(kDspStatusWord) & kStatusMask) == 0;
}

int CDspHostPort::IsUnavailable()
{
    return (ReadWordAt(kDspStatusWord) & kStatusMask) == kStatusUnavailable;
}

int CDspHostPort::IsStatusBit2Clear()
{
    return (ReadWordAt(kDspStatusWord) & kStatusMeasuring) == 0;
}

int CDspHostPort::IsReady()
{
    // Short-circuit: with the flag clear, no status word is read.
    return free_.load() == 1 && IsIdle();
}

void CDspHostPort::Claim()
{
    // Claim blocks on the section and takes the port without asking whether the DSP is idle.
    section_.lock();
    free_.store(0);
}

bool CDspHostPort::TryClaim()
{
    // Locking before the test keeps the check and the compare-exchange in one section, so two
    // threads cannot both see a free, idle port and claim it. On failure the lock is given back,
    // so the polling caller holds nothing.
    section_.lock();
    int expected = 1;
    if (IsReady() && free_.compare_exchange_strong(expected, 0))
        return true;
    section_.unlock();
    return false;
}

void CDspHostPort::Release()
{
    // The flag is set before unlocking, so a thread that gets the section next finds the port
    // free. A std::recursive_mutex must be unlocked by the thread that locked it, hence the
    // same-thread rule.
    free_.store(1);
    section_.unlock();
}

void CDspHostPort::SetCommand(std::uint16_t kind)
{
    // Locks the section again; inside a claim this nests on the recursive mutex.
    WriteWordAt(kDspCommandWord, kind);
}

void CDspHostPort::SetPayloadAddress()
{
    // With the address at the command word, the pre-incrementing WriteData puts the first payload
    // word at 0x3A03, right after the kind.
    SetAddress(kDspCommandWord);
}

void CDspHostPort::SetResultAddress()
{
    // ReadData reads before it increments, so the first ReadResult returns 0x3C00 itself and the
    // next returns 0x3C01.
    SetAddress(kDspResultWord);
}

std::uint16_t CDspHostPort::ReadResult()
{
    return ReadData();
}

void CDspHostPort::CountFault(const char* what)
{
    // fetch_add returns the old count, so the first fault logs 1.
    const int n = faults_.fetch_add(1) + 1;
    qWarning("DSP host port: %s gave up (fault %d)", what, n);
}

// On true the caller holds the section and the cleared free flag, and must call Release on this
// thread. On false nothing is held.
bool WaitHostPortFree(CDspHostPort& port)
{
    const std::int64_t start = qv::clock().monotonicMs();
    for (;;) {
        // Each round makes up to 512 attempts before the time check, then sleeps 2 ms. A claim can
        // therefore give up somewhat after 1 s, late by at most one round of attempts.
        for (int i = 0; i < kPollsPerSleep; ++i)
            if (port.TryClaim())
                return true;
        if (qv::clock().monotonicMs() - start >= kClaimLimitMs) {
            port.CountFault("claim: the DSP did not report idle within 1 s");
            return false;
        }
        qv::clock().sleepFor(kClaimSleep);
    }
}

void SignalDsp()
{
    CGpioRegs::GetInstance().StrobeDspInterrupt();
}

void BeginHwConfig()
{
    CDspHostPort::GetInstance().BeginConfig();
}

void EndHwConfig()
{
    CDspHostPort::GetInstance().EndConfig();
}
