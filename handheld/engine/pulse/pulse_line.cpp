/*
 * Prepares the hardware and line state that the pulse mask and level engines share. SetupHardware
 * loads the FPGA image, then the DSP program, then sets the board's routing. LoadDefaults returns
 * the speaker, framer, pattern unit, clock and error insertion to their defaults. UpdateStatus
 * refreshes line A and reports only its signal loss.
 */
#include "pulse_line.h"

#include "CBertUnit.h"
#include "CBoardControl.h"
#include "CDspHostPort.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CFpgaLoader.h"
#include "CFrameAnalysis.h"
#include "CLineStatus.h"
#include "CTxClock.h"

namespace pulse_line {

namespace {
constexpr int kFpgaImage = 0;
constexpr int kDspProgram = 0;
} // namespace

void SetupHardware(std::uint8_t reg800Low3)
{
    // A newly configured FPGA needs the DSP program again.
    const int force = CFpgaLoader::GetInstance().Load(kFpgaImage);
    // The DSP load is given whatever the FPGA load returned, so the FPGA must be loaded first.
    CDspHostPort::GetInstance().LoadProgram(kDspProgram, force);
    CBoardControl& board = CBoardControl::GetInstance();
    board.Set900LowNibble(0);
    board.Set903Bits(0xE5);
    board.SetGpioG7(1);
    board.Set906Bit1(0);
    board.Set500Bits4And5(0, 1);
    // This is the only routing value the caller picks. The activation tests read 1 here for the
    // pulse engine and 0 for the level engine.
    board.Set800Low3Bits(reg800Low3);
}

void LoadDefaults(CE1Line& line)
{
    CFrameAnalysis::GetInstance1().SetSpeakerOn(0);
    line.SetReg2Bit7(0);
    CBertUnit::GetInstance().SetDefaults();
    CTxClock::GetInstance().SetInternalDefault();
    CErrorInsertion::GetInstance().Reset(CErrorInsertion::kBit);
}

void UpdateStatus(CE1Line& line, CLineStatus& status)
{
    line.ReadStatus();
    // Status is cleared first, so signal loss is the only flag this test can report.
    status.Clear();
    status.SetSignalLoss(static_cast<std::uint32_t>(line.IsSignalLoss()));
}

} // namespace pulse_line
