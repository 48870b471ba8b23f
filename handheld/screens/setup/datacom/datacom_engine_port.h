/*
 * Presents the program's CDatacomFunction to the setting pages through the DatacomSettingsPort
 * interface, so the pages depend only on that interface. The adapter holds the engine by reference
 * and declares the port's read and set methods as overrides. It does not own the engine, so the
 * engine must outlive it.
 */
#pragma once
// The program's datacom engine as its setting pages see it.
#include "datacom_settings_port.h"

class CDatacomFunction;

class DatacomEnginePort final : public DatacomSettingsPort {
  public:
    // explicit stops a CDatacomFunction from silently turning into a port. The reference is bound
    // here once and can never be reseated.
    explicit DatacomEnginePort(CDatacomFunction& engine) : engine_(engine) {}

    void ApplyConfig(const QString& name) override;
    int CanAutoConfigure() override;
    std::uint8_t GetLineInterface() override;
    void SetLineInterface(std::uint8_t value) override;
    std::uint8_t GetDTEDCEMode() override;
    void SetDTEDCEMode(std::uint8_t value) override;
    std::uint8_t GetSyncAsyncMode() override;
    void SetSyncAsyncMode(std::uint8_t value) override;
    std::uint8_t GetPolarity() override;
    void SetPolarity(std::uint8_t value) override;
    std::uint8_t GetErrorMode() override;
    void SetErrorMode(std::uint8_t value) override;
    std::uint8_t GetErrorRatio() override;
    void SetErrorRatio(std::uint8_t value) override;
    std::uint8_t GetDataLen() override;
    void SetDataLen(std::uint8_t value) override;
    std::uint8_t GetStopBit() override;
    void SetStopBit(std::uint8_t value) override;
    std::uint8_t GetParity() override;
    void SetParity(std::uint8_t value) override;
    std::uint8_t GetTxRate() override;
    void SetTxRate(std::uint8_t value) override;
    std::uint8_t GetTxClkMode() override;
    void SetTxClkMode(std::uint8_t value) override;
    std::uint8_t GetTxClkEdge() override;
    void SetTxClkEdge(std::uint8_t value) override;
    std::uint8_t GetRxClkMode() override;
    void SetRxClkMode(std::uint8_t value) override;
    std::uint8_t GetRxClkEdge() override;
    void SetRxClkEdge(std::uint8_t value) override;
    std::uint8_t GetTxClkOutEdge() override;
    void SetTxClkOutEdge(std::uint8_t value) override;
    std::uint8_t GetPattern() override;
    std::uint32_t GetPattern16bit() override;
    // The code and the user word arrive in one call; per the port, the word belongs to code 8.
    void SetPattern(std::uint8_t code, std::uint32_t userWord) override;
    std::uint8_t GetSyncTxRate() override;
    std::uint8_t GetSpeedN() override;
    // The rate code and N are set together, so the N x 64 kbit/s case (code 7) never has a code
    // without its N.
    void SetSyncTxRate(std::uint8_t code, std::uint8_t speedN) override;
    std::uint32_t GetEventPeriod() override;
    void SetEventPeriod(std::uint8_t code) override;

  private:
    // This is a reference, not an owner: the adapter cannot exist without an engine and cannot be
    // pointed at another.
    CDatacomFunction& engine_;
};
