/*
 * Forwards each call one to one to engine_, with no caching, checks or conversion. Each getter
 * returns the engine's live value, and each setter passes its value on unchanged.
 */
#include "datacom_engine_port.h"

#include "CDatacomFunction.h"

void DatacomEnginePort::ApplyConfig(const QString& name)
{
    engine_.ApplyConfig(name);
}
// Returns the engine's int result as it is.
int DatacomEnginePort::CanAutoConfigure()
{
    return engine_.CanAutoConfigure();
}
std::uint8_t DatacomEnginePort::GetLineInterface()
{
    return engine_.GetLineInterface();
}
void DatacomEnginePort::SetLineInterface(std::uint8_t value)
{
    engine_.SetLineInterface(value);
}
std::uint8_t DatacomEnginePort::GetDTEDCEMode()
{
    return engine_.GetDTEDCEMode();
}
void DatacomEnginePort::SetDTEDCEMode(std::uint8_t value)
{
    engine_.SetDTEDCEMode(value);
}
// DataSetExModel treats 1 here as asynchronous.
std::uint8_t DatacomEnginePort::GetSyncAsyncMode()
{
    return engine_.GetSyncAsyncMode();
}
void DatacomEnginePort::SetSyncAsyncMode(std::uint8_t value)
{
    engine_.SetSyncAsyncMode(value);
}
// DataSetExModel reads this back in UpdateStandard, so a value set here shows on the next update.
std::uint8_t DatacomEnginePort::GetPolarity()
{
    return engine_.GetPolarity();
}
void DatacomEnginePort::SetPolarity(std::uint8_t value)
{
    engine_.SetPolarity(value);
}
// DataSetExModel's codes: 0 single, 1 rate, 2 off.
std::uint8_t DatacomEnginePort::GetErrorMode()
{
    return engine_.GetErrorMode();
}
void DatacomEnginePort::SetErrorMode(std::uint8_t value)
{
    engine_.SetErrorMode(value);
}
std::uint8_t DatacomEnginePort::GetErrorRatio()
{
    return engine_.GetErrorRatio();
}
void DatacomEnginePort::SetErrorRatio(std::uint8_t value)
{
    engine_.SetErrorRatio(value);
}
std::uint8_t DatacomEnginePort::GetDataLen()
{
    return engine_.GetDataLen();
}
void DatacomEnginePort::SetDataLen(std::uint8_t value)
{
    engine_.SetDataLen(value);
}
std::uint8_t DatacomEnginePort::GetStopBit()
{
    return engine_.GetStopBit();
}
void DatacomEnginePort::SetStopBit(std::uint8_t value)
{
    engine_.SetStopBit(value);
}
std::uint8_t DatacomEnginePort::GetParity()
{
    return engine_.GetParity();
}
void DatacomEnginePort::SetParity(std::uint8_t value)
{
    engine_.SetParity(value);
}
// The asynchronous rate code, kept apart from the synchronous rate below; FollowCharacterPattern
// moves codes 0, 1 and 12 to 11.
std::uint8_t DatacomEnginePort::GetTxRate()
{
    return engine_.GetTxRate();
}
void DatacomEnginePort::SetTxRate(std::uint8_t value)
{
    engine_.SetTxRate(value);
}
// DataSetEx4Model's sources: 0 internal, 1 from the receiver.
std::uint8_t DatacomEnginePort::GetTxClkMode()
{
    return engine_.GetTxClkMode();
}
void DatacomEnginePort::SetTxClkMode(std::uint8_t value)
{
    engine_.SetTxClkMode(value);
}
std::uint8_t DatacomEnginePort::GetTxClkEdge()
{
    return engine_.GetTxClkEdge();
}
void DatacomEnginePort::SetTxClkEdge(std::uint8_t value)
{
    engine_.SetTxClkEdge(value);
}
std::uint8_t DatacomEnginePort::GetRxClkMode()
{
    return engine_.GetRxClkMode();
}
void DatacomEnginePort::SetRxClkMode(std::uint8_t value)
{
    engine_.SetRxClkMode(value);
}
std::uint8_t DatacomEnginePort::GetRxClkEdge()
{
    return engine_.GetRxClkEdge();
}
void DatacomEnginePort::SetRxClkEdge(std::uint8_t value)
{
    engine_.SetRxClkEdge(value);
}
std::uint8_t DatacomEnginePort::GetTxClkOutEdge()
{
    return engine_.GetTxClkOutEdge();
}
void DatacomEnginePort::SetTxClkOutEdge(std::uint8_t value)
{
    engine_.SetTxClkOutEdge(value);
}
std::uint8_t DatacomEnginePort::GetPattern()
{
    return engine_.GetPattern();
}
// Returns 32 bits, which DataSetExModel keeps whole as the user word.
std::uint32_t DatacomEnginePort::GetPattern16bit()
{
    return engine_.GetPattern16bit();
}
// Code and word travel together, so the word is sent with every pattern code.
void DatacomEnginePort::SetPattern(std::uint8_t code, std::uint32_t userWord)
{
    engine_.SetPattern(code, userWord);
}
std::uint8_t DatacomEnginePort::GetSyncTxRate()
{
    return engine_.GetSyncTxRate();
}
std::uint8_t DatacomEnginePort::GetSpeedN()
{
    return engine_.GetSpeedN();
}
// The N multiplier goes with every rate code, not only with Nx64 (code 7).
void DatacomEnginePort::SetSyncTxRate(std::uint8_t code, std::uint8_t speedN)
{
    engine_.SetSyncTxRate(code, speedN);
}
// Reads a 32-bit period but sets by an 8-bit code, so a value read here need not be one that can
// be set back.
std::uint32_t DatacomEnginePort::GetEventPeriod()
{
    return engine_.GetEventPeriod();
}
void DatacomEnginePort::SetEventPeriod(std::uint8_t code)
{
    engine_.SetEventPeriod(code);
}
