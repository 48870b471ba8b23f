/*
 * Forwards each converter setting to the CDataConverterFunction held by reference, one engine call
 * per method, adding no state, checks or caching. The engine must therefore outlive the port, and
 * every getter returns the engine's current value.
 */
#include "converter_settings_port.h"

#include "CDataConverterFunction.h"

// ApplyConfig and the event period, E1 interface, line code and frame accessors come from the line
// settings base and pass through the same way.
void ConverterEnginePort::ApplyConfig(const QString& name) { e_.ApplyConfig(name); }
std::uint32_t ConverterEnginePort::GetEventPeriod() { return e_.GetEventPeriod(); }
void ConverterEnginePort::SetEventPeriod(std::uint8_t code) { e_.SetEventPeriod(code); }
std::uint32_t ConverterEnginePort::GetLineInterface1() { return e_.GetLineInterface1(); }
void ConverterEnginePort::SetLineInterface1(std::uint8_t value) { e_.SetLineInterface1(value); }
std::uint32_t ConverterEnginePort::GetHDB3AIM() { return e_.GetHDB3AIM(); }
void ConverterEnginePort::SetHDB3AIM(std::uint8_t value) { e_.SetHDB3AIM(value); }
std::uint32_t ConverterEnginePort::GetFrameType() { return e_.GetFrameType(); }
void ConverterEnginePort::SetFrameType(std::uint8_t value) { e_.SetFrameType(value); }
std::uint8_t ConverterEnginePort::GetTxType() { return e_.GetTxType(); }
std::uint8_t ConverterEnginePort::GetRxType() { return e_.GetRxType(); }
std::uint8_t ConverterEnginePort::GetDTEDCEMode() { return e_.GetDTEDCEMode(); }
// The caller supplies four words for the engine to fill in place, and SetSlots hands the same
// four-word layout back.
void ConverterEnginePort::GetSlots(std::uint16_t masks[4]) { e_.GetSlots(masks); }
void ConverterEnginePort::SetSlots(const std::uint16_t masks[4]) { e_.SetSlots(masks); }
// The engine writes both counts through the caller's pointers.
void ConverterEnginePort::GetSlotCounts(std::uint8_t* map1Count, std::uint8_t* map2Count)
{
    e_.GetSlotCounts(map1Count, map2Count);
}
std::uint8_t ConverterEnginePort::GetTxClkMode() { return e_.GetTxClkMode(); }
void ConverterEnginePort::SetTxClkMode(std::uint8_t mode) { e_.SetTxClkMode(mode); }
std::uint8_t ConverterEnginePort::GetTxClkEdge() { return e_.GetTxClkEdge(); }
void ConverterEnginePort::SetTxClkEdge(std::uint8_t edge) { e_.SetTxClkEdge(edge); }
std::uint8_t ConverterEnginePort::GetRxClkMode() { return e_.GetRxClkMode(); }
void ConverterEnginePort::SetRxClkMode(std::uint8_t mode) { e_.SetRxClkMode(mode); }
std::uint8_t ConverterEnginePort::GetRxClkEdge() { return e_.GetRxClkEdge(); }
void ConverterEnginePort::SetRxClkEdge(std::uint8_t edge) { e_.SetRxClkEdge(edge); }
std::uint8_t ConverterEnginePort::GetSpeedN() { return e_.GetSpeedN(); }
void ConverterEnginePort::SetSpeedN(std::uint8_t n) { e_.SetSpeedN(n); }
std::uint8_t ConverterEnginePort::GetOctet() { return e_.GetOctet(); }
void ConverterEnginePort::SetOctet(std::uint8_t flag) { e_.SetOctet(flag); }
std::uint8_t ConverterEnginePort::GetPattern() { return e_.GetPattern(); }
std::uint32_t ConverterEnginePort::GetPattern16bit() { return e_.GetPattern16bit(); }
// The code and the user word reach the engine in one call, so every caller must supply a word
// together with the code.
void ConverterEnginePort::SetPattern(std::uint8_t code, std::uint32_t userWord) { e_.SetPattern(code, userWord); }
std::uint8_t ConverterEnginePort::GetPolarity() { return e_.GetPolarity(); }
void ConverterEnginePort::SetPolarity(std::uint8_t value) { e_.SetPolarity(value); }
std::uint8_t ConverterEnginePort::GetErrorMode() { return e_.GetErrorMode(); }
void ConverterEnginePort::SetErrorMode(std::uint8_t mode) { e_.SetErrorMode(mode); }
std::uint8_t ConverterEnginePort::GetErrorRatio() { return e_.GetErrorRatio(); }
// No setter here checks its argument, so a value outside the codes the interface describes reaches
// the engine unchanged.
void ConverterEnginePort::SetErrorRatio(std::uint8_t index) { e_.SetErrorRatio(index); }
