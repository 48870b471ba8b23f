#pragma once
// What the datacom test's setting pages read and set in the datacom engine,
// under the engine's own names. The pages keep only the copies they show:
// every choice goes through here the moment its pop-up ends with OK.
#include "event_period_port.h"

#include <QString>

#include <cstdint>

// Pattern codes 9-12: the character patterns QBF1-QBF4.
inline bool IsCharacterPattern(std::uint8_t code)
{
    return code >= 9 && code <= 12;
}

class DatacomSettingsPort : public EventPeriodPort {
  public:
    // The stored configuration of that name applied to every setting.
    virtual void ApplyConfig(const QString& name) = 0;
    // Non-zero when the received signal can configure the test: DTE,
    // synchronous, on V.24, V.35, V.36 or RS-485.
    virtual int CanAutoConfigure() = 0;

    // Interface 0 V.24, 1 V.35, 2 V.36, 3 X.21, 4 RS-449, 5 RS-485, 6 EIA-530,
    // 7 EIA-530A; side 0 DTE, 1 DCE; transmission 0 synchronous, 1 asynchronous.
    virtual std::uint8_t GetLineInterface() = 0;
    virtual void SetLineInterface(std::uint8_t code) = 0;
    virtual std::uint8_t GetDTEDCEMode() = 0;
    virtual void SetDTEDCEMode(std::uint8_t side) = 0;
    virtual std::uint8_t GetSyncAsyncMode() = 0;
    virtual void SetSyncAsyncMode(std::uint8_t mode) = 0;

    // Pattern 0-8 (8 the user word), 9-12 the character patterns QBF1-QBF4,
    // which also make the characters 8 bits long.
    virtual std::uint8_t GetPattern() = 0;
    virtual std::uint32_t GetPattern16bit() = 0;
    virtual void SetPattern(std::uint8_t code, std::uint32_t userWord) = 0;
    // Inversion 0 off, 1 on; reads 2 while a character pattern is selected.
    virtual std::uint8_t GetPolarity() = 0;
    virtual void SetPolarity(std::uint8_t value) = 0;
    // Error insertion: mode 0 single, 1 rate, 2 off; rate 0-5 for 1E-2 to 1E-7.
    virtual std::uint8_t GetErrorMode() = 0;
    virtual void SetErrorMode(std::uint8_t mode) = 0;
    virtual std::uint8_t GetErrorRatio() = 0;
    virtual void SetErrorRatio(std::uint8_t index) = 0;

    // Asynchronous: characters of 5-8 bits (codes 0-3), stop bits 0 one,
    // 1 one and a half, 2 two; parity 0 odd, 1 even, 2 always 0, 3 always 1,
    // 4 none; rate codes 0-12 (50 b/s to 57.6 kb/s).
    virtual std::uint8_t GetDataLen() = 0;
    virtual void SetDataLen(std::uint8_t code) = 0;
    virtual std::uint8_t GetStopBit() = 0;
    virtual void SetStopBit(std::uint8_t code) = 0;
    virtual std::uint8_t GetParity() = 0;
    virtual void SetParity(std::uint8_t code) = 0;
    virtual std::uint8_t GetTxRate() = 0;
    virtual void SetTxRate(std::uint8_t code) = 0;

    // Synchronous: clock sources 0 internal, 1 from the receiver; edges
    // 0 rising, 1 falling; rate codes 0-6 fixed, 7 N x 64 kbit/s.
    virtual std::uint8_t GetTxClkMode() = 0;
    virtual void SetTxClkMode(std::uint8_t mode) = 0;
    virtual std::uint8_t GetTxClkEdge() = 0;
    virtual void SetTxClkEdge(std::uint8_t edge) = 0;
    virtual std::uint8_t GetRxClkMode() = 0;
    virtual void SetRxClkMode(std::uint8_t mode) = 0;
    virtual std::uint8_t GetRxClkEdge() = 0;
    virtual void SetRxClkEdge(std::uint8_t edge) = 0;
    virtual std::uint8_t GetTxClkOutEdge() = 0;
    virtual void SetTxClkOutEdge(std::uint8_t edge) = 0;
    virtual std::uint8_t GetSyncTxRate() = 0;
    virtual std::uint8_t GetSpeedN() = 0;
    virtual void SetSyncTxRate(std::uint8_t code, std::uint8_t speedN) = 0;
};
