/*
 * Stands in for both engine interfaces at once. The getters return public fields a test sets
 * beforehand, and the settings setters store their value and append a text to calls. A test can
 * thus check both the resulting state and the exact order of writes. A few queries are recorded as
 * well, and configuration storage answers with fixed results.
 */
#pragma once
// A DDN ping engine as its pages see it: settings and counters in memory,
// every write recorded in `calls` in order.
#include "active_engine.h"
#include "ddn_ping_port.h"

#include <QStringList>

class FakeDdnPing final : public DDNPingSettingsPort, public ActiveEngine {
  public:
    // Entries read "Name(value)", or the bare name for calls without an argument, in the order the
    // calls came.
    QStringList calls;
    // Off by default, so reads of IsFastPing leave calls unchanged unless a test asks for them.
    bool traceFastRead = false; // IsFastPing is recorded too
    QString current = QStringLiteral("Default");
    std::uint8_t interfaceType = 0, protocol = 0;
    std::uint32_t localIp = 0x0100000A, targetIp = 0x0200000A;
    std::uint8_t fast = 0;
    std::uint16_t length = 64;
    std::uint8_t side = 0, sync = 0, txRate = 0, syncRate = 0, speedN = 1;
    std::uint8_t txClk = 0, txEdge = 0, rxClk = 0, rxEdge = 0, outEdge = 0;
    std::uint8_t frame = 1;
    SlotWords slotWords{0x0002, 0, 0x0002, 0};
    std::uint8_t clkType = 0, externClk = 0, txClock = 0, octet = 0;
    std::int16_t clkDif = 0;
    std::uint8_t state = 0;
    std::uint32_t sent = 0, received = 0, last = 0, maxTime = 0, minTime = 0, average = 0;

    // The field is assigned inside the argument, so the recorded value is the value stored, after
    // any narrowing to the field's type.
    template <class T> void rec(const char* name, T v) { calls << QStringLiteral("%1(%2)").arg(name).arg(v); }

    std::uint8_t GetInterfaceType() override { return interfaceType; }
    std::uint8_t GetProtocolType() override { return protocol; }
    std::uint32_t GetLocalIP() override { return localIp; }
    std::uint32_t GetTargetIP() override { return targetIp; }
    void SetInterfaceType(std::uint8_t v) override { rec("SetInterfaceType", interfaceType = v); }
    void SetProtocolType(std::uint8_t v) override { rec("SetProtocolType", protocol = v); }
    // Hex with 8 zero-padded digits in lower case: 0x0100000A records as "SetLocalIP(0100000a)".
    void SetLocalIP(std::uint32_t v) override { calls << QStringLiteral("SetLocalIP(%1)").arg(localIp = v, 8, 16, QLatin1Char('0')); }
    void SetTargetIP(std::uint32_t v) override { calls << QStringLiteral("SetTargetIP(%1)").arg(targetIp = v, 8, 16, QLatin1Char('0')); }
    // Records the name only; no field changes.
    void ApplyConfig(const QString& name) override { calls << QStringLiteral("ApplyConfig(%1)").arg(name); }
    std::uint8_t IsFastPing() override
    {
        if (traceFastRead)
            calls << QStringLiteral("IsFastPing");
        return fast;
    }
    // The 32-bit value narrows to 8 bits before it is stored and recorded, so 256 becomes 0.
    void SetFastPing(std::uint32_t v) override { rec("SetFastPing", fast = static_cast<std::uint8_t>(v)); }
    std::uint16_t GetPingDataLen() override { return length; }
    void SetPingDataLen(std::uint16_t v) override { rec("SetPingDataLen", length = v); }
    std::uint8_t GetDTEDCEMode() override { return side; }
    std::uint8_t GetSyncAsyncMode() override { return sync; }
    std::uint8_t GetTxRate() override { return txRate; }
    std::uint8_t GetSyncTxRate() override { return syncRate; }
    std::uint8_t GetSpeedN() override { return speedN; }
    std::uint8_t GetTxClkMode() override { return txClk; }
    std::uint8_t GetTxClkEdge() override { return txEdge; }
    std::uint8_t GetRxClkMode() override { return rxClk; }
    std::uint8_t GetRxClkEdge() override { return rxEdge; }
    std::uint8_t GetTxClkOutEdge() override { return outEdge; }
    void SetDTEDCEMode(std::uint8_t v) override { rec("SetDTEDCEMode", side = v); }
    void SetSyncAsyncMode(std::uint8_t v) override { rec("SetSyncAsyncMode", sync = v); }
    void SetTxRate(std::uint8_t v) override { rec("SetTxRate", txRate = v); }
    // Stores both values and records them as one entry, "SetSyncTxRate(code,n)".
    void SetSyncTxRate(std::uint8_t code, std::uint8_t n) override
    {
        syncRate = code;
        speedN = n;
        calls << QStringLiteral("SetSyncTxRate(%1,%2)").arg(code).arg(n);
    }
    void SetTxClkMode(std::uint8_t v) override { rec("SetTxClkMode", txClk = v); }
    void SetTxClkEdge(std::uint8_t v) override { rec("SetTxClkEdge", txEdge = v); }
    void SetRxClkMode(std::uint8_t v) override { rec("SetRxClkMode", rxClk = v); }
    void SetRxClkEdge(std::uint8_t v) override { rec("SetRxClkEdge", rxEdge = v); }
    void SetTxClkOutEdge(std::uint8_t v) override { rec("SetTxClkOutEdge", outEdge = v); }
    std::uint8_t GetFrameType() override { return frame; }
    void SetFrameType(std::uint8_t v) override { rec("SetFrameType", frame = v); }
    // Copies the stored words out without recording a call.
    void GetSlots(SlotWords& w) override { w = slotWords; }
    void SetSlots(const SlotWords& w) override
    {
        slotWords = w;
        // Upper-case four-digit hex per word: the default words record as
        // "SetSlots(0002,0000,0002,0000)".
        calls << QString::asprintf("SetSlots(%04X,%04X,%04X,%04X)", w[0], w[1], w[2], w[3]);
    }
    std::uint8_t GetTxClkType() override { return clkType; }
    std::int16_t GetTxClkDif() override { return clkDif; }
    std::uint8_t GetTxExternClk() override { return externClk; }
    void SetTxClkType(std::uint8_t v) override { rec("SetTxClkType", clkType = v); }
    void SetTxClkDif(std::int16_t v) override { rec("SetTxClkDif", clkDif = v); }
    void SetTxExternClk(std::uint8_t v) override { rec("SetTxExternClk", externClk = v); }
    std::uint8_t GetTxClock() override { return txClock; }
    std::uint8_t GetOctet() override { return octet; }
    void SetTxClock(std::uint8_t v) override { rec("SetTxClock", txClock = v); }
    void SetOctet(std::uint8_t v) override { rec("SetOctet", octet = v); }
    std::uint8_t GetRunState() override { return state; }
    std::uint32_t GetSentCount() override { return sent; }
    std::uint32_t GetReceivedCount() override { return received; }
    std::uint32_t GetLastTime() override { return last; }
    std::uint32_t GetMaxTime() override { return maxTime; }
    std::uint32_t GetMinTime() override { return minTime; }
    std::uint32_t GetAverageTime() override { return average; }
    // Start and Stop change no run state; GetRunState and the counters report only what the test
    // put into the fields.
    void Start() override { calls << QStringLiteral("Start"); }
    void Stop() override { calls << QStringLiteral("Stop"); }
    // There are no control lines, so callers get a null pointer.
    CDatacomLines* GetControlLines() override { return nullptr; }

    // The status and result-saving methods do nothing and return an empty or zero value.
    LineIndications ReadStatus() const override { return {}; }
    int SaveResultNow(const QString&) override { return 0; }
    int SaveResult(const QString&) override { return 0; }
    QString GetCurrentConfigName() override
    {
        // Reading the current name is recorded; setting it, below, is not.
        calls << QStringLiteral("GetCurrentConfigName");
        return current;
    }
    int SetCurrentConfigName(const QString& name) override
    {
        current = name;
        // Stores the name and always reports success with 1.
        return 1;
    }
    // No configuration exists and none can be deleted; saving and overwriting report 1, and
    // listing leaves the list as it was.
    int ConfigExists(const QString&) override { return 0; }
    int IsConfigChanged(const QString&) override
    {
        calls << QStringLiteral("IsConfigChanged");
        // Recorded, and the answer is always 0.
        return 0;
    }
    int SaveConfig(const QString&, int) override { return 1; }
    int OverwriteConfig(const QString&, int) override { return 1; }
    void ListConfigNames(QStringList&) override {}
    int DeleteConfig(const QString&) override { return 0; }
};
