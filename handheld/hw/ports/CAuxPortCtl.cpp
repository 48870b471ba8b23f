/*
 * Keeps the port's two flags in atomic bytes and copies them to board-control bits, reads the
 * port's status bits through the same board control, and writes the preset pairs through the
 * serial writer. Both collaborators are singletons taken once in the constructor. GetStatus2
 * reports loss only while the stored flag A is set, so ProbeEnableA must set flag A before it
 * reads the status.
 */
#include "CAuxPortCtl.h"

#include "CBoardControl.h"
#include "CGpioRegs.h"
#include "clock.h"
#include "hw_instances.h"

#include <chrono>
#include <memory>

namespace {

struct PresetPair {
    std::uint8_t reg;
    std::uint8_t value;
};
// Register and value pairs that LoadPresetA writes in this order.
constexpr PresetPair kPresetA[] = {{0, 31}, {2, 0}, {4, 31}, {6, 31}, {8, 12}};

// How long octet timing is given to lock before the probe looks.
constexpr auto kProbeSettle = std::chrono::milliseconds(20);

} // namespace

CAuxPortCtl& CAuxPortCtl::GetInstance()
{
    return HwInstance<CAuxPortCtl>::get([] { return std::unique_ptr<CAuxPortCtl>(new CAuxPortCtl); });
}

CAuxPortCtl::CAuxPortCtl()
    : boardControl_(&CBoardControl::GetInstance()), serialWriter_(&CGpioSerialWriter::GetInstance())
{
}

void CAuxPortCtl::SetEnableA(std::uint8_t flag)
{
    flagA_ = flag;
    boardControl_->Set902Bit5(flag);
}

void CAuxPortCtl::SetEnableAValue(std::uint8_t flag)
{
    flagA_ = flag;
}

std::uint8_t CAuxPortCtl::GetEnableA() const
{
    return flagA_;
}

void CAuxPortCtl::SetEnableB(std::uint8_t flag)
{
    flagB_ = flag;
    boardControl_->Set901Bit6(flag);
}

void CAuxPortCtl::SetEnableBValue(std::uint8_t flag)
{
    flagB_ = flag;
}

std::uint8_t CAuxPortCtl::GetEnableB() const
{
    return flagB_;
}

int CAuxPortCtl::IsStatus3Clear()
{
    return boardControl_->Is904Bit3Clear();
}

int CAuxPortCtl::GetStatus2()
{
    // Without octet timing there is none to lose.
    return flagA_ ? boardControl_->Get904Bit2() : 0;
}

void CAuxPortCtl::LoadPresetA()
{
    for (const PresetPair& p : kPresetA)
        serialWriter_->WritePair(p.reg, p.value);
}

int CAuxPortCtl::ProbeEnableA()
{
    SetEnableA(1);
    // The calling thread is blocked for the whole settle time.
    qv::clock().sleepFor(kProbeSettle);
    // Turning flag A off also clears the stored flag, so GetStatus2 then returns 0 until octet
    // timing is turned on again.
    if (GetStatus2() != 0)
        SetEnableA(0);
    return 1;
}
