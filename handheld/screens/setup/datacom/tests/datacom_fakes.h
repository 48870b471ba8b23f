/*
 * Test doubles for the datacom setting port and the control-line port. FakeDatacom keeps each
 * setting in a public field that a test presets before it builds a page or model, and its getters
 * return those fields. Each setter writes its field and appends the call to calls, for example
 * "SetPolarity(1)", so a test can compare the exact order of engine writes, including writes that
 * leave a value unchanged. FakeLines does the same for the control circuits and also counts its
 * reads. Tests usually clear calls after the first read from the engine, so that only the writes
 * of the step under test remain.
 */
#pragma once
// The datacom engine as its setting pages see it: settings kept in fields,
// every setter call recorded in order as "SetPattern(10,0xecf0ecf0)"; and
// the control-line object of the lead-state page.
#include "datacom_lines_port.h"
#include "datacom_settings_port.h"

#include <QString>
#include <QStringList>

#include <array>

class FakeDatacom : public DatacomSettingsPort {
  public:
    // Starting values a page reads when a test leaves them alone. The set-up tests show
    // lineInterface 1 as "V.35", and side 0 with mode 0 as DTE and synchronous.
    std::uint8_t lineInterface = 1, side = 0, mode = 0;
    std::uint8_t pattern = 1, polarity = 0, errorMode = 2, errorRatio = 0, eventPeriod = 0;
    std::uint32_t userWord = 0;
    std::uint8_t dataLen = 3, stopBit = 0, parity = 4, txRate = 9;
    std::uint8_t txClkMode = 0, txClkEdge = 0, rxClkMode = 0, rxClkEdge = 0, outEdge = 0;
    std::uint8_t syncRate = 7, speedN = 1;
    // Only the setters append to this log and getters never do, so a refresh that only reads
    // leaves it empty.
    QStringList calls;

    void ApplyConfig(const QString& name) override { calls << QStringLiteral("ApplyConfig(%1)").arg(name); }
    // As the port decides it.
    int CanAutoConfigure() override
    {
        // Offered only for side 0 and mode 0 with interface code 0, 1, 2 or 5. For example, side 1
        // with interface 1 returns 0, and the configuration-dialog test expects kind -1 for that
        // case.
        const bool line =
            lineInterface == 0 || lineInterface == 1 || lineInterface == 2 || lineInterface == 5;
        return side == 0 && mode == 0 && line ? 1 : 0;
    }
    std::uint8_t GetLineInterface() override { return lineInterface; }
    void SetLineInterface(std::uint8_t v) override { set(lineInterface, "SetLineInterface", v); }
    std::uint8_t GetDTEDCEMode() override { return side; }
    void SetDTEDCEMode(std::uint8_t v) override { set(side, "SetDTEDCEMode", v); }
    std::uint8_t GetSyncAsyncMode() override { return mode; }
    void SetSyncAsyncMode(std::uint8_t v) override { set(mode, "SetSyncAsyncMode", v); }
    // As the engine: a character pattern reads inversion 2.
    std::uint8_t GetPattern() override { return pattern; }
    std::uint32_t GetPattern16bit() override { return userWord; }
    // The code and the user word are stored together and logged as one call, with the word in
    // lower-case hex and no leading zeros.
    void SetPattern(std::uint8_t code, std::uint32_t word) override
    {
        pattern = code;
        userWord = word;
        calls << QString::asprintf("SetPattern(%d,0x%x)", code, word);
    }
    // The stored polarity is not overwritten here, so once the pattern is no longer a character
    // pattern the earlier polarity reads back again.
    std::uint8_t GetPolarity() override { return IsCharacterPattern(pattern) ? 2 : polarity; }
    void SetPolarity(std::uint8_t v) override { set(polarity, "SetPolarity", v); }
    std::uint8_t GetErrorMode() override { return errorMode; }
    void SetErrorMode(std::uint8_t v) override { set(errorMode, "SetErrorMode", v); }
    std::uint8_t GetErrorRatio() override { return errorRatio; }
    void SetErrorRatio(std::uint8_t v) override { set(errorRatio, "SetErrorRatio", v); }
    std::uint32_t GetEventPeriod() override { return eventPeriod; }
    void SetEventPeriod(std::uint8_t v) override { set(eventPeriod, "SetEventPeriod", v); }
    std::uint8_t GetDataLen() override { return dataLen; }
    void SetDataLen(std::uint8_t v) override { set(dataLen, "SetDataLen", v); }
    std::uint8_t GetStopBit() override { return stopBit; }
    void SetStopBit(std::uint8_t v) override { set(stopBit, "SetStopBit", v); }
    std::uint8_t GetParity() override { return parity; }
    void SetParity(std::uint8_t v) override { set(parity, "SetParity", v); }
    std::uint8_t GetTxRate() override { return txRate; }
    void SetTxRate(std::uint8_t v) override { set(txRate, "SetTxRate", v); }
    std::uint8_t GetTxClkMode() override { return txClkMode; }
    void SetTxClkMode(std::uint8_t v) override { set(txClkMode, "SetTxClkMode", v); }
    std::uint8_t GetTxClkEdge() override { return txClkEdge; }
    void SetTxClkEdge(std::uint8_t v) override { set(txClkEdge, "SetTxClkEdge", v); }
    std::uint8_t GetRxClkMode() override { return rxClkMode; }
    void SetRxClkMode(std::uint8_t v) override { set(rxClkMode, "SetRxClkMode", v); }
    std::uint8_t GetRxClkEdge() override { return rxClkEdge; }
    void SetRxClkEdge(std::uint8_t v) override { set(rxClkEdge, "SetRxClkEdge", v); }
    std::uint8_t GetTxClkOutEdge() override { return outEdge; }
    void SetTxClkOutEdge(std::uint8_t v) override { set(outEdge, "SetTxClkOutEdge", v); }
    std::uint8_t GetSyncTxRate() override { return syncRate; }
    std::uint8_t GetSpeedN() override { return speedN; }
    // The rate code and the multiplier N arrive together and are logged as one call. For example,
    // SetSyncTxRate(7,2) is logged when a V.24 rate is limited to N 2.
    void SetSyncTxRate(std::uint8_t code, std::uint8_t n) override
    {
        syncRate = code;
        speedN = n;
        calls << QString::asprintf("SetSyncTxRate(%d,%d)", code, n);
    }

  private:
    // Shared by the one-byte setters. It writes the field first and then logs the name with the
    // decimal value, so each logged call matches the field's new value.
    void set(std::uint8_t& field, const char* name, std::uint8_t v)
    {
        field = v;
        calls << QString::asprintf("%s(%d)", name, v);
    }
};

// The control-line object as the lead-state page sees it: circuits 4-13 in an
// array (index number - 4), every SetLine recorded as "SetLine9(0)".
class FakeLines final : public DatacomLinesPort {
  public:
    // Returned unchanged. The lead-page test sets interfaceB unlike interfaceA to check which of
    // the two the page shows.
    std::uint8_t interfaceA = 1, interfaceB = 1, dce = 0;
    // Data and clock circuits not applicable, control circuits on.
    std::array<std::uint8_t, 10> lines{2, 2, 1, 1, 1, 1, 1, 2, 2, 2};
    QStringList calls;
    int reads = 0;

    std::uint8_t GetInterfaceA() override { return interfaceA; }
    std::uint8_t GetInterfaceB() override { return interfaceB; }
    std::uint8_t GetDteDce() override { return dce; }
    // Circuit numbers outside 4 to 13 make at() throw std::out_of_range. A page asking for another
    // circuit therefore fails the test instead of reading past the array.
    std::uint8_t GetLine(int number) override
    {
        ++reads;
        return lines.at(static_cast<std::size_t>(number - 4));
    }
    // Stores the state and logs the call, so a test can check both the final array and the order
    // of writes.
    void SetLine(int number, std::uint8_t state) override
    {
        lines.at(static_cast<std::size_t>(number - 4)) = state;
        calls << QString::asprintf("SetLine%d(%d)", number, state);
    }
};
