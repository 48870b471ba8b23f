#pragma once
// What the drop and insert pages read and set in the drop and insert engine,
// under the engine's own names. The pages keep only the copies they show:
// every choice goes through here the moment its pop-up ends with OK.
#include <QString>

#include <cstdint>

class CDropInsertFunction;

class DropInsertSettingsPort {
  public:
    virtual ~DropInsertSettingsPort() = default;

    virtual void ApplyConfig(const QString& name) = 0;
    // Starts the test and its test timer.
    virtual void Start() = 0;
    // Mode 0 Insert, 1 Drop, 2 Drop+Insert; tributary 0-7 a datacom
    // interface, 9 the G.703 co-directional port.
    virtual std::uint8_t GetMode() = 0;
    virtual void SetMode(std::uint8_t mode) = 0;
    virtual std::uint8_t GetTxRxType() = 0;
    virtual void SetTxRxType(std::uint8_t code) = 0;
    // Insert and drop timeslot counts; an empty side gets timeslot 1.
    virtual void EnsureTimeslotSelected(std::uint8_t* insertCount, std::uint8_t* dropCount) = 0;
    // Insert low, insert high, drop low, drop high.
    virtual void GetSlots(std::uint16_t masks[4]) = 0;
    virtual void SetSlots(const std::uint16_t masks[4]) = 0;

    virtual std::uint8_t GetLineInterface1() = 0;
    virtual void SetLineInterface1(std::uint8_t code) = 0;
    virtual std::uint8_t GetHDB3AIM() = 0;
    virtual void SetHDB3AIM(std::uint8_t code) = 0;
    virtual std::uint8_t GetFrameType() = 0;
    virtual void SetFrameType(std::uint8_t code) = 0;
    virtual std::uint8_t GetE1TxClk() = 0;
    virtual void SetE1TxClk(std::uint8_t type) = 0;
    virtual std::uint8_t GetDataRxClkMode() = 0;
    virtual void SetDataRxClkMode(std::uint8_t mode) = 0;
    virtual std::uint8_t GetRxClkEdge() = 0;
    virtual void SetRxClkEdge(std::uint8_t edge) = 0;
    virtual std::uint8_t GetTxClkOutEdge() = 0;
    virtual void SetTxClkOutEdge(std::uint8_t edge) = 0;
    virtual std::uint8_t GetOctet() = 0;
    virtual void SetOctet(std::uint8_t flag) = 0;
};

// The port over the engine itself.
class DropInsertEnginePort final : public DropInsertSettingsPort {
  public:
    explicit DropInsertEnginePort(CDropInsertFunction& engine) : e_(engine) {}

    void ApplyConfig(const QString& name) override;
    void Start() override;
    std::uint8_t GetMode() override;
    void SetMode(std::uint8_t mode) override;
    std::uint8_t GetTxRxType() override;
    void SetTxRxType(std::uint8_t code) override;
    void EnsureTimeslotSelected(std::uint8_t* insertCount, std::uint8_t* dropCount) override;
    void GetSlots(std::uint16_t masks[4]) override;
    void SetSlots(const std::uint16_t masks[4]) override;
    std::uint8_t GetLineInterface1() override;
    void SetLineInterface1(std::uint8_t code) override;
    std::uint8_t GetHDB3AIM() override;
    void SetHDB3AIM(std::uint8_t code) override;
    std::uint8_t GetFrameType() override;
    void SetFrameType(std::uint8_t code) override;
    std::uint8_t GetE1TxClk() override;
    void SetE1TxClk(std::uint8_t type) override;
    std::uint8_t GetDataRxClkMode() override;
    void SetDataRxClkMode(std::uint8_t mode) override;
    std::uint8_t GetRxClkEdge() override;
    void SetRxClkEdge(std::uint8_t edge) override;
    std::uint8_t GetTxClkOutEdge() override;
    void SetTxClkOutEdge(std::uint8_t edge) override;
    std::uint8_t GetOctet() override;
    void SetOctet(std::uint8_t flag) override;

  private:
    CDropInsertFunction& e_;
};
