/*
 * Adapts a line-pair engine to the setting pages' port, with each call forwarded one to one. The
 * event period maps onto the engine's period mode. Which lines a setter affects is left to the
 * engine.
 */
#include "hizthrough_engine_port.h"

#include "CE1LinePairFunction.h"

void HizThroughEnginePort::ApplyConfig(const QString& name) { engine_.ApplyConfig(name); }
std::uint32_t HizThroughEnginePort::GetLineInterface1() { return engine_.GetLineInterface1(); }
void HizThroughEnginePort::SetLineInterface1(std::uint8_t value) { engine_.SetLineInterface1(value); }
std::uint32_t HizThroughEnginePort::GetHDB3AIM() { return engine_.GetHDB3AIM(); }
void HizThroughEnginePort::SetHDB3AIM(std::uint8_t value) { engine_.SetHDB3AIM(value); }
std::uint32_t HizThroughEnginePort::GetFrameType() { return engine_.GetFrameType(); }
void HizThroughEnginePort::SetFrameType(std::uint8_t value) { engine_.SetFrameType(value); }
// The engine's period mode value is returned unchanged as the event period code.
std::uint32_t HizThroughEnginePort::GetEventPeriod() { return engine_.GetPeriodMode(); }
void HizThroughEnginePort::SetEventPeriod(std::uint8_t code) { engine_.SetPeriodMode(code); }
