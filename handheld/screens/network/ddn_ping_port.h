/*
 * Declares the interface the DDN ping pages and models program against, and its implementation
 * over the engine itself. Models hold a DDNPingSettingsPort reference, so any object implementing
 * it can back them; getters are read each time they are needed and setters are called as soon as a
 * value is confirmed. The methods are grouped by line type: addressing and packet settings first,
 * then datacom, E1 and G.703 values, then the run counters with start and stop.
 */
#pragma once
// What the DDN ping pages read and set in the DDN ping engine, under the
// engine's own names, and the counters its result page shows. Pages keep only
// copies: each confirmed choice goes straight through here.
#include "terminal_settings_port.h"

#include <QString>

#include <cstdint>

class CDatacomLines;

// Every method is pure virtual and non-const, so an implementation must supply all of them and a
// const reference to a port cannot read values.
class DDNPingSettingsPort {
  public:
    // Virtual so a port kept through unique_ptr<DDNPingSettingsPort>, as the pages keep it, is
    // destroyed as its real type.
    virtual ~DDNPingSettingsPort() = default;

    virtual std::uint8_t GetInterfaceType() = 0;
    virtual std::uint8_t GetProtocolType() = 0;
    virtual std::uint32_t GetLocalIP() = 0;
    virtual std::uint32_t GetTargetIP() = 0;
    virtual void SetInterfaceType(std::uint8_t code) = 0;
    virtual void SetProtocolType(std::uint8_t code) = 0;
    virtual void SetLocalIP(std::uint32_t ip) = 0;
    virtual void SetTargetIP(std::uint32_t ip) = 0;
    // Applies a named configuration in one call instead of value by value.
    virtual void ApplyConfig(const QString& name) = 0;

    // The fast flag is read as 8 bits but written as 32.
    virtual std::uint8_t IsFastPing() = 0;
    virtual void SetFastPing(std::uint32_t fast) = 0;
    // The packet length crosses as 16 bits, narrower than the int32_t copy the packet rows keep.
    virtual std::uint16_t GetPingDataLen() = 0;
    virtual void SetPingDataLen(std::uint16_t length) = 0;

    // Datacom line.
    virtual std::uint8_t GetDTEDCEMode() = 0;
    virtual std::uint8_t GetSyncAsyncMode() = 0;
    virtual std::uint8_t GetTxRate() = 0;
    virtual std::uint8_t GetSyncTxRate() = 0;
    virtual std::uint8_t GetSpeedN() = 0;
    virtual std::uint8_t GetTxClkMode() = 0;
    virtual std::uint8_t GetTxClkEdge() = 0;
    virtual std::uint8_t GetRxClkMode() = 0;
    virtual std::uint8_t GetRxClkEdge() = 0;
    virtual std::uint8_t GetTxClkOutEdge() = 0;
    virtual void SetDTEDCEMode(std::uint8_t v) = 0;
    virtual void SetSyncAsyncMode(std::uint8_t v) = 0;
    virtual void SetTxRate(std::uint8_t v) = 0;
    // The only setter taking two values: the rate code and n are set in one call.
    virtual void SetSyncTxRate(std::uint8_t code, std::uint8_t n) = 0;
    virtual void SetTxClkMode(std::uint8_t v) = 0;
    virtual void SetTxClkEdge(std::uint8_t v) = 0;
    virtual void SetRxClkMode(std::uint8_t v) = 0;
    virtual void SetRxClkEdge(std::uint8_t v) = 0;
    virtual void SetTxClkOutEdge(std::uint8_t v) = 0;

    // E1 line.
    virtual std::uint8_t GetFrameType() = 0;
    virtual void SetFrameType(std::uint8_t v) = 0;
    // GetSlots fills the caller's SlotWords in place rather than returning them.
    virtual void GetSlots(SlotWords& words) = 0;
    virtual void SetSlots(const SlotWords& words) = 0;
    virtual std::uint8_t GetTxClkType() = 0;
    // The clock difference is the only signed value in the interface.
    virtual std::int16_t GetTxClkDif() = 0;
    virtual std::uint8_t GetTxExternClk() = 0;
    virtual void SetTxClkType(std::uint8_t v) = 0;
    virtual void SetTxClkDif(std::int16_t v) = 0;
    virtual void SetTxExternClk(std::uint8_t v) = 0;

    // G.703 co-directional line.
    virtual std::uint8_t GetTxClock() = 0;
    virtual std::uint8_t GetOctet() = 0;
    virtual void SetTxClock(std::uint8_t v) = 0;
    virtual void SetOctet(std::uint8_t v) = 0;

    // The run: state 0 link being set up, 1 pinging, 2 link failed, 3 finished.
    virtual std::uint8_t GetRunState() = 0;
    // Counters and times are 32-bit and are read one call at a time, not as one snapshot.
    virtual std::uint32_t GetSentCount() = 0;
    virtual std::uint32_t GetReceivedCount() = 0;
    virtual std::uint32_t GetLastTime() = 0;
    virtual std::uint32_t GetMaxTime() = 0;
    virtual std::uint32_t GetMinTime() = 0;
    virtual std::uint32_t GetAverageTime() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;

    // The datacom control lines; nullptr when there are none.
    virtual CDatacomLines* GetControlLines() = 0;
};

// Only a reference to the engine is held here, so its full definition is needed only in the .cpp.
class CDDNPingFunction;

// The port over the engine itself.
class DDNPingEnginePort final : public DDNPingSettingsPort {
  public:
    // The port does not own the engine, so the engine must outlive it.
    explicit DDNPingEnginePort(CDDNPingFunction& engine) : e_(engine) {}
    std::uint8_t GetInterfaceType() override;
    std::uint8_t GetProtocolType() override;
    std::uint32_t GetLocalIP() override;
    std::uint32_t GetTargetIP() override;
    void SetInterfaceType(std::uint8_t code) override;
    void SetProtocolType(std::uint8_t code) override;
    void SetLocalIP(std::uint32_t ip) override;
    void SetTargetIP(std::uint32_t ip) override;
    void ApplyConfig(const QString& name) override;
    std::uint8_t IsFastPing() override;
    void SetFastPing(std::uint32_t fast) override;
    std::uint16_t GetPingDataLen() override;
    void SetPingDataLen(std::uint16_t length) override;
    std::uint8_t GetDTEDCEMode() override;
    std::uint8_t GetSyncAsyncMode() override;
    std::uint8_t GetTxRate() override;
    std::uint8_t GetSyncTxRate() override;
    std::uint8_t GetSpeedN() override;
    std::uint8_t GetTxClkMode() override;
    std::uint8_t GetTxClkEdge() override;
    std::uint8_t GetRxClkMode() override;
    std::uint8_t GetRxClkEdge() override;
    std::uint8_t GetTxClkOutEdge() override;
    void SetDTEDCEMode(std::uint8_t v) override;
    void SetSyncAsyncMode(std::uint8_t v) override;
    void SetTxRate(std::uint8_t v) override;
    void SetSyncTxRate(std::uint8_t code, std::uint8_t n) override;
    void SetTxClkMode(std::uint8_t v) override;
    void SetTxClkEdge(std::uint8_t v) override;
    void SetRxClkMode(std::uint8_t v) override;
    void SetRxClkEdge(std::uint8_t v) override;
    void SetTxClkOutEdge(std::uint8_t v) override;
    std::uint8_t GetFrameType() override;
    void SetFrameType(std::uint8_t v) override;
    void GetSlots(SlotWords& words) override;
    void SetSlots(const SlotWords& words) override;
    std::uint8_t GetTxClkType() override;
    std::int16_t GetTxClkDif() override;
    std::uint8_t GetTxExternClk() override;
    void SetTxClkType(std::uint8_t v) override;
    void SetTxClkDif(std::int16_t v) override;
    void SetTxExternClk(std::uint8_t v) override;
    std::uint8_t GetTxClock() override;
    std::uint8_t GetOctet() override;
    void SetTxClock(std::uint8_t v) override;
    void SetOctet(std::uint8_t v) override;
    std::uint8_t GetRunState() override;
    std::uint32_t GetSentCount() override;
    std::uint32_t GetReceivedCount() override;
    std::uint32_t GetLastTime() override;
    std::uint32_t GetMaxTime() override;
    std::uint32_t GetMinTime() override;
    std::uint32_t GetAverageTime() override;
    void Start() override;
    void Stop() override;
    CDatacomLines* GetControlLines() override;

  private:
    // Bound once in the constructor; a port serves one engine for its whole life.
    CDDNPingFunction& e_;
};
