#pragma once
// What the converter test's setting pages read and set in the converter
// engine, under the engine's own names. The pages keep only the copies they
// show: every choice goes through here the moment its pop-up ends with OK.
#include "line_settings_port.h"

#include <cstdint>

class CDataConverterFunction;

class ConverterSettingsPort : public LineSettingsPort {
  public:
    // Side codes 0-7 the datacom interfaces (0 V.24, 3 X.21), 8 E1, 9 G.703.
    virtual std::uint8_t GetTxType() = 0;
    virtual std::uint8_t GetRxType() = 0;
    // 0 DTE, 1 DCE.
    virtual std::uint8_t GetDTEDCEMode() = 0;

    // Map 1 (the E1 the instrument sends) low and high, map 2 (the E1 it
    // receives) low and high; bit n of a word is timeslot n of its half.
    virtual void GetSlots(std::uint16_t masks[4]) = 0;
    virtual void SetSlots(const std::uint16_t masks[4]) = 0;
    // The timeslots selected in each map; an empty map gets timeslot 1.
    virtual void GetSlotCounts(std::uint8_t* map1Count, std::uint8_t* map2Count) = 0;

    // Clock sources 0 internal, 1 from the receiver; edges 0 rising, 1 falling.
    virtual std::uint8_t GetTxClkMode() = 0;
    virtual void SetTxClkMode(std::uint8_t mode) = 0;
    virtual std::uint8_t GetTxClkEdge() = 0;
    virtual void SetTxClkEdge(std::uint8_t edge) = 0;
    virtual std::uint8_t GetRxClkMode() = 0;
    virtual void SetRxClkMode(std::uint8_t mode) = 0;
    virtual std::uint8_t GetRxClkEdge() = 0;
    virtual void SetRxClkEdge(std::uint8_t edge) = 0;
    // N of N x 64 kbit/s on the datacom side.
    virtual std::uint8_t GetSpeedN() = 0;
    virtual void SetSpeedN(std::uint8_t n) = 0;
    // G.703 octet timing: 0 off, 1 on.
    virtual std::uint8_t GetOctet() = 0;
    virtual void SetOctet(std::uint8_t flag) = 0;

    // Pattern 0-12 (8 the user word, 9-12 the character patterns).
    virtual std::uint8_t GetPattern() = 0;
    virtual std::uint32_t GetPattern16bit() = 0;
    virtual void SetPattern(std::uint8_t code, std::uint32_t userWord) = 0;
    // Inversion 0 off, 1 on.
    virtual std::uint8_t GetPolarity() = 0;
    virtual void SetPolarity(std::uint8_t value) = 0;
    // Error insertion: mode 0 single, 1 rate, 2 off; rate 0-5 for 1E-2 to 1E-7.
    virtual std::uint8_t GetErrorMode() = 0;
    virtual void SetErrorMode(std::uint8_t mode) = 0;
    virtual std::uint8_t GetErrorRatio() = 0;
    virtual void SetErrorRatio(std::uint8_t index) = 0;
};

// The port over the engine itself.
class ConverterEnginePort final : public ConverterSettingsPort {
  public:
    explicit ConverterEnginePort(CDataConverterFunction& engine) : e_(engine) {}

    void ApplyConfig(const QString& name) override;
    std::uint32_t GetEventPeriod() override;
    void SetEventPeriod(std::uint8_t code) override;
    std::uint32_t GetLineInterface1() override;
    void SetLineInterface1(std::uint8_t value) override;
    std::uint32_t GetHDB3AIM() override;
    void SetHDB3AIM(std::uint8_t value) override;
    std::uint32_t GetFrameType() override;
    void SetFrameType(std::uint8_t value) override;
    std::uint8_t GetTxType() override;
    std::uint8_t GetRxType() override;
    std::uint8_t GetDTEDCEMode() override;
    void GetSlots(std::uint16_t masks[4]) override;
    void SetSlots(const std::uint16_t masks[4]) override;
    void GetSlotCounts(std::uint8_t* map1Count, std::uint8_t* map2Count) override;
    std::uint8_t GetTxClkMode() override;
    void SetTxClkMode(std::uint8_t mode) override;
    std::uint8_t GetTxClkEdge() override;
    void SetTxClkEdge(std::uint8_t edge) override;
    std::uint8_t GetRxClkMode() override;
    void SetRxClkMode(std::uint8_t mode) override;
    std::uint8_t GetRxClkEdge() override;
    void SetRxClkEdge(std::uint8_t edge) override;
    std::uint8_t GetSpeedN() override;
    void SetSpeedN(std::uint8_t n) override;
    std::uint8_t GetOctet() override;
    void SetOctet(std::uint8_t flag) override;
    std::uint8_t GetPattern() override;
    std::uint32_t GetPattern16bit() override;
    void SetPattern(std::uint8_t code, std::uint32_t userWord) override;
    std::uint8_t GetPolarity() override;
    void SetPolarity(std::uint8_t value) override;
    std::uint8_t GetErrorMode() override;
    void SetErrorMode(std::uint8_t mode) override;
    std::uint8_t GetErrorRatio() override;
    void SetErrorRatio(std::uint8_t index) override;

  private:
    CDataConverterFunction& e_;
};
