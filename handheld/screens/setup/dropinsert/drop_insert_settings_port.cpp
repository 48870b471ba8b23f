/*
 * Each method forwards to the engine method of the same name with the same arguments and returns
 * its result unchanged, with no caching, conversion or range check of its own. The codes, counts
 * and mask words the pages receive are therefore exactly the engine's, and every write takes
 * effect in the engine before the call returns. The port holds only a reference, so the engine
 * must outlive it.
 */
#include "drop_insert_settings_port.h"

#include "CDropInsertFunction.h"

void DropInsertEnginePort::ApplyConfig(const QString& name) { e_.ApplyConfig(name); }
void DropInsertEnginePort::Start() { e_.Start(); }
std::uint8_t DropInsertEnginePort::GetMode() { return e_.GetMode(); }
void DropInsertEnginePort::SetMode(std::uint8_t mode) { e_.SetMode(mode); }
std::uint8_t DropInsertEnginePort::GetTxRxType() { return e_.GetTxRxType(); }
void DropInsertEnginePort::SetTxRxType(std::uint8_t code) { e_.SetTxRxType(code); }
// Both counts come back through the pointers, so the caller must pass two valid bytes; any
// timeslot 1 substitution on an empty side happens inside the engine.
void DropInsertEnginePort::EnsureTimeslotSelected(std::uint8_t* insertCount, std::uint8_t* dropCount)
{
    e_.EnsureTimeslotSelected(insertCount, dropCount);
}
// The array parameter is a plain pointer, so the caller must supply four words; nothing here
// checks the length.
void DropInsertEnginePort::GetSlots(std::uint16_t masks[4]) { e_.GetSlots(masks); }
void DropInsertEnginePort::SetSlots(const std::uint16_t masks[4]) { e_.SetSlots(masks); }
std::uint8_t DropInsertEnginePort::GetLineInterface1() { return e_.GetLineInterface1(); }
void DropInsertEnginePort::SetLineInterface1(std::uint8_t code) { e_.SetLineInterface1(code); }
std::uint8_t DropInsertEnginePort::GetHDB3AIM() { return e_.GetHDB3AIM(); }
void DropInsertEnginePort::SetHDB3AIM(std::uint8_t code) { e_.SetHDB3AIM(code); }
std::uint8_t DropInsertEnginePort::GetFrameType() { return e_.GetFrameType(); }
void DropInsertEnginePort::SetFrameType(std::uint8_t code) { e_.SetFrameType(code); }
std::uint8_t DropInsertEnginePort::GetE1TxClk() { return e_.GetE1TxClk(); }
void DropInsertEnginePort::SetE1TxClk(std::uint8_t type) { e_.SetE1TxClk(type); }
std::uint8_t DropInsertEnginePort::GetDataRxClkMode() { return e_.GetDataRxClkMode(); }
void DropInsertEnginePort::SetDataRxClkMode(std::uint8_t mode) { e_.SetDataRxClkMode(mode); }
std::uint8_t DropInsertEnginePort::GetRxClkEdge() { return e_.GetRxClkEdge(); }
void DropInsertEnginePort::SetRxClkEdge(std::uint8_t edge) { e_.SetRxClkEdge(edge); }
std::uint8_t DropInsertEnginePort::GetTxClkOutEdge() { return e_.GetTxClkOutEdge(); }
void DropInsertEnginePort::SetTxClkOutEdge(std::uint8_t edge) { e_.SetTxClkOutEdge(edge); }
std::uint8_t DropInsertEnginePort::GetOctet() { return e_.GetOctet(); }
void DropInsertEnginePort::SetOctet(std::uint8_t flag) { e_.SetOctet(flag); }
