/*
 * Thin adapters that forward each port call to the delay engine's or the listen/speak engine's
 * method of the same name. The port interfaces take the slot words as a SlotWords object and the
 * slot counts as references, while the engines take raw pointers, so those calls hand over
 * words.data() or the address of each count.
 */
#include "delay_engine_ports.h"

#include "CDelayFunction.h"
#include "CPCMSpeakerFunction.h"

void DelayEnginePort::ApplyConfig(const QString& name)
{
    engine_.ApplyConfig(name);
}
std::uint32_t DelayEnginePort::GetLineInterface1()
{
    return engine_.GetLineInterface1();
}
void DelayEnginePort::SetLineInterface1(std::uint8_t value)
{
    engine_.SetLineInterface1(value);
}
std::uint32_t DelayEnginePort::GetHDB3AIM()
{
    return engine_.GetHDB3AIM();
}
void DelayEnginePort::SetHDB3AIM(std::uint8_t value)
{
    engine_.SetHDB3AIM(value);
}
std::uint32_t DelayEnginePort::GetFrameType()
{
    return engine_.GetFrameType();
}
void DelayEnginePort::SetFrameType(std::uint8_t value)
{
    engine_.SetFrameType(value);
}
// The engine gets only a pointer to the first word, with no length passed.
void DelayEnginePort::GetSlots(SlotWords& words)
{
    engine_.GetSlots(words.data());
}
void DelayEnginePort::SetSlots(const SlotWords& words)
{
    engine_.SetSlots(words.data());
}
// The two references are passed to the engine as addresses, so it fills the caller's counts
// directly.
void DelayEnginePort::GetSlotCounts(std::uint8_t& transmit, std::uint8_t& receive)
{
    engine_.GetSlotCounts(&transmit, &receive);
}

// The listen/speak adapter mirrors the delay one but offers no slot counts.
void SpeakerEnginePort::ApplyConfig(const QString& name)
{
    engine_.ApplyConfig(name);
}
std::uint32_t SpeakerEnginePort::GetLineInterface1()
{
    return engine_.GetLineInterface1();
}
void SpeakerEnginePort::SetLineInterface1(std::uint8_t value)
{
    engine_.SetLineInterface1(value);
}
std::uint32_t SpeakerEnginePort::GetHDB3AIM()
{
    return engine_.GetHDB3AIM();
}
void SpeakerEnginePort::SetHDB3AIM(std::uint8_t value)
{
    engine_.SetHDB3AIM(value);
}
std::uint32_t SpeakerEnginePort::GetFrameType()
{
    return engine_.GetFrameType();
}
void SpeakerEnginePort::SetFrameType(std::uint8_t value)
{
    engine_.SetFrameType(value);
}
void SpeakerEnginePort::GetSlots(SlotWords& words)
{
    engine_.GetSlots(words.data());
}
void SpeakerEnginePort::SetSlots(const SlotWords& words)
{
    engine_.SetSlots(words.data());
}
