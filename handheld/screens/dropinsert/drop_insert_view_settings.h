/*
 * Adapts the drop/insert engine to the DropInsertSettings interface the settings list reads,
 * holding only a const reference to the engine.
 */
#pragma once
// The program's drop/insert engine as the settings list reads it.
#include "view_set_engines.h"

class CDropInsertFunction;

class DropInsertViewSettings final : public DropInsertSettings {
  public:
    explicit DropInsertViewSettings(const CDropInsertFunction& engine) : engine_(engine) {}

    std::uint8_t GetLineInterface1() const override;
    std::uint8_t GetHDB3AIM() const override;
    std::uint8_t GetFrameType() const override;
    std::uint8_t GetMode() const override;
    std::uint8_t GetTxRxType() const override;
    std::uint8_t GetE1TxClk() const override;
    std::uint8_t GetDataRxClkMode() const override;
    std::uint8_t GetTxClkOutEdge() const override;
    std::uint8_t GetRxClkEdge() const override;
    std::uint8_t GetOctet() const override;

  private:
    // This is a reference, so the engine must outlive the adapter. ShowDropInsertSettings keeps
    // both alive for one modal list.
    const CDropInsertFunction& engine_;
};
