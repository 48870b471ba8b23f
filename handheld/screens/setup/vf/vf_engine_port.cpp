/*
 * Each method passes its call on to the CPCMFunction that the port refers to, under the same name
 * and with the same value. The slot words go across as the array's data pointer, for the engine to
 * read or fill in place. The common-channel flag has no engine accessor and goes through the TS16
 * settings object's Regs8To11 flag instead.
 */
#include "vf_engine_port.h"

#include "CE1FrameWords.h"
#include "CPCMFunction.h"

void VfEnginePort::ApplyConfig(const QString& name) { engine_.ApplyConfig(name); }
std::uint32_t VfEnginePort::GetLineInterface1() { return engine_.GetLineInterface1(); }
void VfEnginePort::SetLineInterface1(std::uint8_t value) { engine_.SetLineInterface1(value); }
std::uint32_t VfEnginePort::GetHDB3AIM() { return engine_.GetHDB3AIM(); }
void VfEnginePort::SetHDB3AIM(std::uint8_t value) { engine_.SetHDB3AIM(value); }
std::uint32_t VfEnginePort::GetFrameType() { return engine_.GetFrameType(); }
void VfEnginePort::SetFrameType(std::uint8_t value) { engine_.SetFrameType(value); }
std::uint8_t VfEnginePort::GetErrorType() { return engine_.GetErrorType(); }
void VfEnginePort::SetErrorType(std::uint8_t value) { engine_.SetErrorType(value); }
std::uint8_t VfEnginePort::GetErrorMode() { return engine_.GetErrorMode(); }
void VfEnginePort::SetErrorMode(std::uint8_t value) { engine_.SetErrorMode(value); }
std::uint8_t VfEnginePort::GetErrorRatio() { return engine_.GetErrorRatio(); }
void VfEnginePort::SetErrorRatio(std::uint8_t value) { engine_.SetErrorRatio(value); }
std::uint8_t VfEnginePort::GetAlarmType() { return engine_.GetAlarmType(); }
void VfEnginePort::SetAlarmType(std::uint8_t value) { engine_.SetAlarmType(value); }
std::uint8_t VfEnginePort::GetTxIdleWord() { return engine_.GetTxIdleWord(); }
void VfEnginePort::SetTxIdleWord(std::uint8_t value) { engine_.SetTxIdleWord(value); }
std::uint16_t VfEnginePort::GetTxSignalFreq() { return engine_.GetTxSignalFreq(); }
void VfEnginePort::SetTxSignalFreq(std::uint16_t hz) { engine_.SetTxSignalFreq(hz); }
float VfEnginePort::GetTxSignalLevel() { return engine_.GetTxSignalLevel(); }
void VfEnginePort::SetTxSignalLevel(float dbm) { engine_.SetTxSignalLevel(dbm); }
// The engine fills the caller's SlotWords in place through its data pointer.
void VfEnginePort::GetSlots(SlotWords& words) { engine_.GetSlots(words.data()); }
void VfEnginePort::SetSlots(const SlotWords& words) { engine_.SetSlots(words.data()); }
std::uint8_t VfEnginePort::GetTxClkType() { return engine_.GetTxClkType(); }
std::int16_t VfEnginePort::GetTxClkDif() { return engine_.GetTxClkDif(); }
std::uint8_t VfEnginePort::GetTxExternClk() { return engine_.GetTxExternClk(); }
void VfEnginePort::SetTxClkType(std::uint8_t value) { engine_.SetTxClkType(value); }
void VfEnginePort::SetTxClkDif(std::int16_t value) { engine_.SetTxClkDif(value); }
void VfEnginePort::SetTxExternClk(std::uint8_t value) { engine_.SetTxExternClk(value); }
CE1FrameWords& VfEnginePort::GetFrameWords() { return engine_.GetFrameWords(); }
CE1Ts16Settings& VfEnginePort::GetTs16Settings() { return engine_.GetTs16Settings(); }
std::uint8_t VfEnginePort::GetFrameWordMode() { return engine_.GetFrameWordMode(); }
std::uint8_t VfEnginePort::GetTs16Mode() { return engine_.GetTs16Mode(); }
void VfEnginePort::ApplyFrameWords(std::uint8_t mode) { engine_.ApplyFrameWords(mode); }
void VfEnginePort::ApplyTs16Settings(std::uint8_t mode) { engine_.ApplyTs16Settings(mode); }
// Reads and writes the same TS16 settings object that GetTs16Settings hands the word editors, so
// the flag and the editors act on one object.
int VfEnginePort::GetCcs() { return engine_.GetTs16Settings().GetRegs8To11Flag(); }
void VfEnginePort::SetCcs(int flag) { engine_.GetTs16Settings().SetRegs8To11Flag(flag); }
