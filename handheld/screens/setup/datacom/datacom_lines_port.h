#pragma once
// The datacom port's interchange circuits as the lead-state page sees them,
// under the control-line object's own names: the interface codes of both
// sides, the tester's side, and the circuits 4-13 (0 off, 1 on, 2 not
// applicable), of which 6-10 can be driven.
#include <cstdint>

class CDatacomLines;

class DatacomLinesPort {
  public:
    virtual ~DatacomLinesPort() = default;
    virtual std::uint8_t GetInterfaceA() = 0;
    virtual std::uint8_t GetInterfaceB() = 0;
    // 0 the tester is the DTE, 1 the DCE.
    virtual std::uint8_t GetDteDce() = 0;
    // Circuit 4-13.
    virtual std::uint8_t GetLine(int number) = 0;
    // Circuit 6-10; stored, and driven while the side owns it.
    virtual void SetLine(int number, std::uint8_t state) = 0;
};

// The program's control-line object.
class DatacomLinesAdapter final : public DatacomLinesPort {
  public:
    explicit DatacomLinesAdapter(CDatacomLines& lines) : lines_(lines) {}
    std::uint8_t GetInterfaceA() override;
    std::uint8_t GetInterfaceB() override;
    std::uint8_t GetDteDce() override;
    std::uint8_t GetLine(int number) override;
    void SetLine(int number, std::uint8_t state) override;

  private:
    CDatacomLines& lines_;
};
