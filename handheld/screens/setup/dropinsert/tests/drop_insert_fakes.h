/*
 * Implements the settings port with plain public fields that a test sets before opening a page and
 * reads afterwards. Each setter stores its value and then appends "Name(value)" to calls; SetSlots
 * appends its four words in hex, and ApplyConfig and Start append their own entries. Getters,
 * GetSlots and EnsureTimeslotSelected append nothing, so calls holds only writes, in the order
 * they were made. The defaults give both sides timeslot 1 and frame type 1.
 */
#pragma once
// A drop and insert engine in memory that records every call that writes,
// with the engine's own substitution of timeslot 1 on an empty side.
#include "drop_insert_settings_port.h"

#include <QStringList>

#include <bit>
#include <cstdint>

class FakeDropInsert : public DropInsertSettingsPort {
  public:
    // Tests clear this between steps so that each comparison sees only the writes of that step.
    QStringList calls;
    std::uint8_t mode = 0, txRxType = 0, lineInterface = 0, code = 0, frame = 1, e1TxClk = 0, dataRxClk = 0,
                 rxEdge = 0, txOutEdge = 0, octet = 0;
    // Words in the port's order: insert low, insert high, drop low, drop high. Bit n of the low
    // word is timeslot n, so 0x0002 is timeslot 1.
    std::uint16_t words[4] = {0x0002, 0, 0x0002, 0};

    void ApplyConfig(const QString& name) override { calls << QStringLiteral("ApplyConfig(%1)").arg(name); }
    void Start() override { calls << QStringLiteral("Start"); }
    std::uint8_t GetMode() override { return mode; }
    void SetMode(std::uint8_t v) override { record("SetMode", mode = v); }
    std::uint8_t GetTxRxType() override { return txRxType; }
    void SetTxRxType(std::uint8_t v) override { record("SetTxRxType", txRxType = v); }
    void EnsureTimeslotSelected(std::uint8_t* insertCount, std::uint8_t* dropCount) override
    {
        // A side counts as empty only when both of its words are zero. For example, {0, 0, 0x0100,
        // 0} becomes {0x0002, 0, 0x0100, 0}, and both counts come out as 1.
        if ((words[0] | words[1]) == 0)
            words[0] = 0x0002;
        if ((words[2] | words[3]) == 0)
            words[2] = 0x0002;
        *insertCount = static_cast<std::uint8_t>(std::popcount(words[0]) + std::popcount(words[1]));
        *dropCount = static_cast<std::uint8_t>(std::popcount(words[2]) + std::popcount(words[3]));
    }
    void GetSlots(std::uint16_t m[4]) override
    {
        for (int i = 0; i < 4; ++i)
            m[i] = words[i];
    }
    // The words are stored before logging, so a later GetSlots returns what was just set.
    void SetSlots(const std::uint16_t m[4]) override
    {
        for (int i = 0; i < 4; ++i)
            words[i] = m[i];
        calls << QStringLiteral("SetSlots(%1,%2,%3,%4)")
                     .arg(hex(m[0]), hex(m[1]), hex(m[2]), hex(m[3]));
    }
    std::uint8_t GetLineInterface1() override { return lineInterface; }
    void SetLineInterface1(std::uint8_t v) override { record("SetLineInterface1", lineInterface = v); }
    std::uint8_t GetHDB3AIM() override { return code; }
    void SetHDB3AIM(std::uint8_t v) override { record("SetHDB3AIM", code = v); }
    std::uint8_t GetFrameType() override { return frame; }
    void SetFrameType(std::uint8_t v) override { record("SetFrameType", frame = v); }
    std::uint8_t GetE1TxClk() override { return e1TxClk; }
    void SetE1TxClk(std::uint8_t v) override { record("SetE1TxClk", e1TxClk = v); }
    std::uint8_t GetDataRxClkMode() override { return dataRxClk; }
    void SetDataRxClkMode(std::uint8_t v) override { record("SetDataRxClkMode", dataRxClk = v); }
    std::uint8_t GetRxClkEdge() override { return rxEdge; }
    void SetRxClkEdge(std::uint8_t v) override { record("SetRxClkEdge", rxEdge = v); }
    std::uint8_t GetTxClkOutEdge() override { return txOutEdge; }
    void SetTxClkOutEdge(std::uint8_t v) override { record("SetTxClkOutEdge", txOutEdge = v); }
    std::uint8_t GetOctet() override { return octet; }
    void SetOctet(std::uint8_t v) override { record("SetOctet", octet = v); }

    // Always four zero-padded hex digits, so 6 prints as "0x0006" and the tests can compare whole
    // strings.
    static QString hex(std::uint16_t v) { return QStringLiteral("0x%1").arg(v, 4, 16, QLatin1Char('0')); }

  private:
    // Each caller passes an assignment expression, so the logged number is the value that was
    // stored.
    void record(const char* name, std::uint8_t v) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v); }
};
