/*
 * APS switching-time measurement on top of the loop delay engine. SetupHardware loads FPGA image 0
 * and DSP program 1, and ApplyConfig applies a LoopAspSetParam row from the shared table. Start
 * starts the DSP timing only while the line shows no signal loss, AIS or pattern loss. The result
 * page then polls IsMeasureDone, GetLiveState and GetSwitchTime. state_ is shared with the base
 * class, whose UpdateStatus sets it to kReady or kNoSignal on every status tick.
 */
#include "CApsFunction.h"

#include "CBoardControl.h"
#include "CDspData.h"
#include "CDspHostPort.h"
#include "CE1Line.h"
#include "CFpgaLoader.h"
#include "CLineStatus.h"
#include "SettingsRows.h"
#include "config_set_ops.h"

namespace {

constexpr int kApsFpgaImage = 0;
constexpr int kApsDspProgram = 1;
constexpr std::uint16_t kApsDspFunction = 3;

} // namespace

void CApsFunction::SetupHardware()
{
    const int force = CFpgaLoader::GetInstance().Load(kApsFpgaImage);
    CDspHostPort::GetInstance().LoadProgram(kApsDspProgram, force);
    CBoardControl& board = CBoardControl::GetInstance();
    board.Set900LowNibble(0);
    board.Set903Bits(0xE5);
    board.SetGpioG7(0);
    board.Set906Bit1(1);
    board.Set500Bits4And5(0, 1);
    board.Set800Low3Bits(0);
    CDspData::GetInstance().SetFunction(kApsDspFunction);
}

void CApsFunction::ApplyConfig(const QString& name)
{
    ApplyPresetRow(
        Settings(), name,
        [&](const LoopAspSetParamRow& row) {
            SetLineInterface1(row.LineInterface1);
            SetHDB3AIM(row.HDB3AIM);
            SetFrameType(row.FrameType);
            line_->SetTestTimeslots(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
        },
        true);
}

void CApsFunction::Start()
{
    const CLineStatus& s = *GetStatusReader();
    // The same gate as the delay measurement uses. When it refuses, state_ is left as UpdateStatus
    // last set it.
    if (s.GetSignalLoss() || s.GetAis() || s.GetPatternLoss())
        return;
    CDspDelayMeasure::GetInstance().StartSwitchTime();
    CDspData::GetInstance().PresetApsResult();
}

void CApsFunction::Stop()
{
    CDspHostPort::GetInstance().LoadProgram(kApsDspProgram, 1);
    SetupHardware();
    LoadCurrentConfig();
}

int CApsFunction::IsMeasureDone()
{
    return CDspHostPort::GetInstance().IsStatusBit2Clear();
}

std::uint32_t CApsFunction::GetSwitchTime()
{
    const std::uint32_t count = CDspDelayMeasure::GetInstance().ReadDelayCount();
    if (count == kNoResult) {
        state_ = kTimeOut;
        return kNoResult;
    }
    state_ = kDone;
    // A kNoResult count sets kTimeOut and is returned as it is. Any other count sets kDone and is
    // divided by 10 with truncation: 1234 gives 123.
    return count / 10;
}

std::uint16_t CApsFunction::GetLiveState()
{
    // While the DSP is still busy the caller gets the DSP's switch-time word. Once it is done, the
    // caller gets state_, which is kDone or kTimeOut only after GetSwitchTime has run.
    return IsMeasureDone() ? state_.load() : CDspDelayMeasure::GetInstance().ReadSwitchTime();
}
