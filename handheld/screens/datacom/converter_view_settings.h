/*
 * Declares the final DataConverterSettings implementation, which forwards every override to one
 * engine held by reference.
 */
#pragma once
// The program's interface converter engine as the settings list reads it.
#include "view_set_engines.h"

class CDataConverterFunction;

class ConverterViewSettings final : public DataConverterSettings {
  public:
    // The engine is referenced, not copied or owned, so it must outlive this adapter, and nothing
    // here can reseat it.
    explicit ConverterViewSettings(CDataConverterFunction& engine) : engine_(engine) {}

    std::uint8_t GetLineInterface1() const override;
    std::uint8_t GetHDB3AIM() const override;
    std::uint8_t GetFrameType() const override;
    std::uint8_t GetDirection() const override;
    std::uint8_t GetPolarity() const override;
    std::uint8_t GetPattern() const override;
    std::uint32_t GetPattern16bit() const override;
    std::uint8_t GetErrorMode() const override;
    std::uint8_t GetErrorRatio() const override;
    std::uint8_t GetDTEDCEMode() const override;
    std::uint8_t GetTxClkMode() const override;
    std::uint8_t GetTxClkEdge() const override;
    std::uint8_t GetRxClkMode() const override;
    std::uint8_t GetRxClkEdge() const override;
    std::uint8_t GetSpeedN() const override;
    std::uint8_t GetOctet() const override;
    // The one override that is not const and that returns its result through out-parameters
    // instead of a value.
    void GetSlotCounts(int& countA, int& countB) override;

  private:
    CDataConverterFunction& engine_;
};
