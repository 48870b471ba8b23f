/*
 * Declares the final DatacomSettings implementation, whose overrides all read one engine through a
 * const reference.
 */
#pragma once
// The program's datacom engine as the settings list reads it.
#include "view_set_engines.h"

class CDatacomFunction;

class DatacomViewSettings final : public DatacomSettings {
  public:
    // Only a reference is kept, so the engine must outlive the adapter; the result window builds a
    // new adapter for each settings press.
    explicit DatacomViewSettings(const CDatacomFunction& engine) : engine_(engine) {}

    std::uint8_t GetLineInterface() const override;
    std::uint8_t GetDTEDCEMode() const override;
    std::uint8_t GetSyncAsyncMode() const override;
    std::uint8_t GetPolarity() const override;
    std::uint8_t GetPattern() const override;
    std::uint32_t GetPattern16bit() const override;
    std::uint8_t GetErrorMode() const override;
    std::uint8_t GetErrorRatio() const override;
    std::uint8_t GetDataLen() const override;
    std::uint8_t GetStopBit() const override;
    std::uint8_t GetParity() const override;
    std::uint8_t GetTxRate() const override;
    std::uint8_t GetTxClkMode() const override;
    std::uint8_t GetRxClkMode() const override;
    std::uint8_t GetTxClkEdge() const override;
    std::uint8_t GetRxClkEdge() const override;
    std::uint8_t GetTxClkOutEdge() const override;
    std::uint8_t GetSyncTxRate() const override;
    std::uint8_t GetSpeedN() const override;

  private:
    const CDatacomFunction& engine_;
};
