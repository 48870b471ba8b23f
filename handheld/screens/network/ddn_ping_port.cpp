/*
 * Forwards every DDNPingSettingsPort call unchanged to the referenced CDDNPingFunction, with no
 * caching, checks or conversions of its own. Reads therefore return the engine's current values
 * and writes take effect in the engine at once, which is what lets the pages keep only copies.
 */
#include "ddn_ping_port.h"
#include "CDDNPingFunction.h"

std::uint8_t DDNPingEnginePort::GetInterfaceType()
{
    return e_.GetInterfaceType();
}

std::uint8_t DDNPingEnginePort::GetProtocolType()
{
    return e_.GetProtocolType();
}

std::uint32_t DDNPingEnginePort::GetLocalIP()
{
    return e_.GetLocalIP();
}

std::uint32_t DDNPingEnginePort::GetTargetIP()
{
    return e_.GetTargetIP();
}

void DDNPingEnginePort::SetInterfaceType(std::uint8_t code)
{
    e_.SetInterfaceType(code);
}

void DDNPingEnginePort::SetProtocolType(std::uint8_t code)
{
    e_.SetProtocolType(code);
}

void DDNPingEnginePort::SetLocalIP(std::uint32_t ip)
{
    e_.SetLocalIP(ip);
}

void DDNPingEnginePort::SetTargetIP(std::uint32_t ip)
{
    e_.SetTargetIP(ip);
}

void DDNPingEnginePort::ApplyConfig(const QString& name)
{
    // Passes the chosen configuration name on as a whole; which values it changes is decided by
    // the engine.
    e_.ApplyConfig(name);
}

std::uint8_t DDNPingEnginePort::IsFastPing()
{
    return e_.IsFastPing();
}

void DDNPingEnginePort::SetFastPing(std::uint32_t fast)
{
    // The flag arrives as 32 bits although IsFastPing reads it as 8; it goes to the engine as
    // given.
    e_.SetFastPing(fast);
}

std::uint16_t DDNPingEnginePort::GetPingDataLen()
{
    return e_.GetPingDataLen();
}

void DDNPingEnginePort::SetPingDataLen(std::uint16_t length)
{
    e_.SetPingDataLen(length);
}

std::uint8_t DDNPingEnginePort::GetDTEDCEMode()
{
    return e_.GetDTEDCEMode();
}

std::uint8_t DDNPingEnginePort::GetSyncAsyncMode()
{
    return e_.GetSyncAsyncMode();
}

std::uint8_t DDNPingEnginePort::GetTxRate()
{
    return e_.GetTxRate();
}

std::uint8_t DDNPingEnginePort::GetSyncTxRate()
{
    return e_.GetSyncTxRate();
}

std::uint8_t DDNPingEnginePort::GetSpeedN()
{
    return e_.GetSpeedN();
}

std::uint8_t DDNPingEnginePort::GetTxClkMode()
{
    return e_.GetTxClkMode();
}

std::uint8_t DDNPingEnginePort::GetTxClkEdge()
{
    return e_.GetTxClkEdge();
}

std::uint8_t DDNPingEnginePort::GetRxClkMode()
{
    return e_.GetRxClkMode();
}

std::uint8_t DDNPingEnginePort::GetRxClkEdge()
{
    return e_.GetRxClkEdge();
}

std::uint8_t DDNPingEnginePort::GetTxClkOutEdge()
{
    return e_.GetTxClkOutEdge();
}

void DDNPingEnginePort::SetDTEDCEMode(std::uint8_t v)
{
    e_.SetDTEDCEMode(v);
}

void DDNPingEnginePort::SetSyncAsyncMode(std::uint8_t v)
{
    e_.SetSyncAsyncMode(v);
}

void DDNPingEnginePort::SetTxRate(std::uint8_t v)
{
    e_.SetTxRate(v);
}

void DDNPingEnginePort::SetSyncTxRate(std::uint8_t code, std::uint8_t n)
{
    // The rate code and n travel in one call, so the engine receives them together.
    e_.SetSyncTxRate(code, n);
}

void DDNPingEnginePort::SetTxClkMode(std::uint8_t v)
{
    e_.SetTxClkMode(v);
}

void DDNPingEnginePort::SetTxClkEdge(std::uint8_t v)
{
    e_.SetTxClkEdge(v);
}

void DDNPingEnginePort::SetRxClkMode(std::uint8_t v)
{
    e_.SetRxClkMode(v);
}

void DDNPingEnginePort::SetRxClkEdge(std::uint8_t v)
{
    e_.SetRxClkEdge(v);
}

void DDNPingEnginePort::SetTxClkOutEdge(std::uint8_t v)
{
    e_.SetTxClkOutEdge(v);
}

std::uint8_t DDNPingEnginePort::GetFrameType()
{
    return e_.GetFrameType();
}

void DDNPingEnginePort::SetFrameType(std::uint8_t v)
{
    e_.SetFrameType(v);
}

void DDNPingEnginePort::GetSlots(SlotWords& words)
{
    // The engine is given the caller's array through data() and fills it in place, so nothing is
    // copied back here.
    e_.GetSlots(words.data());
}

void DDNPingEnginePort::SetSlots(const SlotWords& words)
{
    // The engine reads the caller's words through a pointer for the length of the call.
    e_.SetSlots(words.data());
}

std::uint8_t DDNPingEnginePort::GetTxClkType()
{
    return e_.GetTxClkType();
}

std::int16_t DDNPingEnginePort::GetTxClkDif()
{
    return e_.GetTxClkDif();
}

std::uint8_t DDNPingEnginePort::GetTxExternClk()
{
    return e_.GetTxExternClk();
}

void DDNPingEnginePort::SetTxClkType(std::uint8_t v)
{
    e_.SetTxClkType(v);
}

void DDNPingEnginePort::SetTxClkDif(std::int16_t v)
{
    // The clock difference is signed, unlike the other line values.
    e_.SetTxClkDif(v);
}

void DDNPingEnginePort::SetTxExternClk(std::uint8_t v)
{
    e_.SetTxExternClk(v);
}

std::uint8_t DDNPingEnginePort::GetTxClock()
{
    return e_.GetTxClock();
}

std::uint8_t DDNPingEnginePort::GetOctet()
{
    return e_.GetOctet();
}

void DDNPingEnginePort::SetTxClock(std::uint8_t v)
{
    e_.SetTxClock(v);
}

void DDNPingEnginePort::SetOctet(std::uint8_t v)
{
    e_.SetOctet(v);
}

std::uint8_t DDNPingEnginePort::GetRunState()
{
    return e_.GetRunState();
}

std::uint32_t DDNPingEnginePort::GetSentCount()
{
    return e_.GetSentCount();
}

std::uint32_t DDNPingEnginePort::GetReceivedCount()
{
    return e_.GetReceivedCount();
}

std::uint32_t DDNPingEnginePort::GetLastTime()
{
    return e_.GetLastTime();
}

std::uint32_t DDNPingEnginePort::GetMaxTime()
{
    return e_.GetMaxTime();
}

std::uint32_t DDNPingEnginePort::GetMinTime()
{
    return e_.GetMinTime();
}

std::uint32_t DDNPingEnginePort::GetAverageTime()
{
    return e_.GetAverageTime();
}

void DDNPingEnginePort::Start()
{
    // Start and Stop only forward; the result model learns what happened by reading GetRunState
    // afterwards.
    e_.Start();
}

void DDNPingEnginePort::Stop()
{
    e_.Stop();
}

CDatacomLines* DDNPingEnginePort::GetControlLines()
{
    // Takes the address of the lines the engine returns, so through this port the result is not
    // nullptr and the leads button always opens its dialog.
    return &e_.GetControlLines();
}
