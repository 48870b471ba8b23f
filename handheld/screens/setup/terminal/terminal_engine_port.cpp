/*
 * Implements TerminalSettingsPort by forwarding every call, one to one and under the same name, to
 * the CTerminalFunction engine the port was built over. No value is kept here, and none is
 * converted beyond what the parameter types imply. The slot calls hand the engine the array's data
 * pointer. GetSlotCounts hands it the addresses of the caller's two bytes, so the engine writes
 * straight into them.
 */
#include "terminal_engine_port.h"

#include "CTerminalFunction.h"

// Applying a named configuration is left wholly to the engine; the page reads its captions again
// afterwards.
void TerminalEnginePort::ApplyConfig(const QString& name) { engine_.ApplyConfig(name); }
std::uint32_t TerminalEnginePort::GetLineInterface1() { return engine_.GetLineInterface1(); }
void TerminalEnginePort::SetLineInterface1(std::uint8_t value) { engine_.SetLineInterface1(value); }
std::uint32_t TerminalEnginePort::GetHDB3AIM() { return engine_.GetHDB3AIM(); }
void TerminalEnginePort::SetHDB3AIM(std::uint8_t value) { engine_.SetHDB3AIM(value); }
std::uint32_t TerminalEnginePort::GetFrameType() { return engine_.GetFrameType(); }
void TerminalEnginePort::SetFrameType(std::uint8_t value) { engine_.SetFrameType(value); }
std::uint32_t TerminalEnginePort::GetPattern() { return engine_.GetPattern(); }
std::uint32_t TerminalEnginePort::GetPattern16bit() { return engine_.GetPattern16bit(); }
// One call sets both the pattern code and its user word; GetPattern and GetPattern16bit read them
// back separately.
void TerminalEnginePort::SetPattern(std::uint8_t code, std::uint32_t userWord) { engine_.SetPattern(code, userWord); }
std::uint32_t TerminalEnginePort::GetPolarity() { return engine_.GetPolarity(); }
void TerminalEnginePort::SetPolarity(std::uint8_t value) { engine_.SetPolarity(value); }
std::uint32_t TerminalEnginePort::GetEventPeriod() { return engine_.GetEventPeriod(); }
void TerminalEnginePort::SetEventPeriod(std::uint8_t code) { engine_.SetEventPeriod(code); }
// The three transmit clock values are read and set separately, though the second further page
// always writes all three together.
std::uint8_t TerminalEnginePort::GetTxClkType() { return engine_.GetTxClkType(); }
std::int16_t TerminalEnginePort::GetTxClkDif() { return engine_.GetTxClkDif(); }
std::uint8_t TerminalEnginePort::GetTxExternClk() { return engine_.GetTxExternClk(); }
void TerminalEnginePort::SetTxClkType(std::uint8_t value) { engine_.SetTxClkType(value); }
void TerminalEnginePort::SetTxClkDif(std::int16_t value) { engine_.SetTxClkDif(value); }
void TerminalEnginePort::SetTxExternClk(std::uint8_t value) { engine_.SetTxExternClk(value); }
std::uint8_t TerminalEnginePort::GetErrorType() { return engine_.GetErrorType(); }
void TerminalEnginePort::SetErrorType(std::uint8_t value) { engine_.SetErrorType(value); }
std::uint8_t TerminalEnginePort::GetErrorMode() { return engine_.GetErrorMode(); }
void TerminalEnginePort::SetErrorMode(std::uint8_t value) { engine_.SetErrorMode(value); }
std::uint8_t TerminalEnginePort::GetErrorRatio() { return engine_.GetErrorRatio(); }
void TerminalEnginePort::SetErrorRatio(std::uint8_t value) { engine_.SetErrorRatio(value); }
std::uint8_t TerminalEnginePort::GetTxIdleWord() { return engine_.GetTxIdleWord(); }
void TerminalEnginePort::SetTxIdleWord(std::uint8_t value) { engine_.SetTxIdleWord(value); }
void TerminalEnginePort::GetSlots(SlotWords& words) { engine_.GetSlots(words.data()); }
void TerminalEnginePort::SetSlots(const SlotWords& words) { engine_.SetSlots(words.data()); }
void TerminalEnginePort::GetSlotCounts(std::uint8_t& transmit, std::uint8_t& receive)
{
    // The engine writes both counts through pointers to the caller's references.
    engine_.GetSlotCounts(&transmit, &receive);
}
