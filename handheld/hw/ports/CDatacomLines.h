#pragma once
// The interchange circuits of the datacom port for the lead-state page: ten
// circuits, numbered 4-13, each off (0), on (1) or not applicable (2). The
// instrument drives the control circuits of its side of the interface (DTE or
// DCE) on FPGA 0x902 bits 2-4, active low, and once a second (Refresh)
// derives the data, clock and incoming control circuits from six FPGA inputs:
// 0x904 bits 4-6 (A: received-data activity, B and C: clock activities; active
// low) and 0x905 bits 0-2 (D, E, F: the peer's control leads).
//
//   line  4 TD  5 RD  11 XTC  12 TC  13 RC  (data and clocks)
//   line  6 RTS  7 CTS  8 DSR  9 DTR  10 DCD (control)
//   outputs: DTE 6 (bit 2), 9 (bit 3); DCE 7 (bit 2), 8 (bit 3), 10 (bit 4)
//
// Refresh runs on the timer thread while the page reads the states on the UI
// thread: each state is an atomic byte.
#include <array>
#include <atomic>
#include <cstdint>

class CBoardControl;

class CDatacomLines {
  public:
    static CDatacomLines& GetInstance();
    virtual ~CDatacomLines() = default;
    CDatacomLines(const CDatacomLines&) = delete;
    CDatacomLines& operator=(const CDatacomLines&) = delete;

    // Interface codes; the interface converter adds its E1 and G.703 sides.
    enum Interface : std::uint8_t {
        kV24 = 0,
        kV35 = 1,
        kV36 = 2,
        kX21 = 3,
        kRs449 = 4,
        kRs485 = 5,
        kEia530 = 6,
        kEia530A = 7,
        kE1Side = 8,
        kG703Side = 9
    };
    // The function types that use the lines.
    static constexpr std::uint8_t kDatacom = 9;
    static constexpr std::uint8_t kInterfaceConverter = 12;
    static constexpr std::uint8_t kDropInsert = 13;
    // States.
    static constexpr std::uint8_t kOff = 0, kOn = 1, kNotApplicable = 2;

    // Store the state and drive the circuit's bit with 1 - state, whatever the side.
    void SetLine6(std::uint8_t state);
    void SetLine7(std::uint8_t state);
    void SetLine8(std::uint8_t state);
    void SetLine9(std::uint8_t state);
    void SetLine10(std::uint8_t state);
    std::uint8_t GetLine4() const;
    std::uint8_t GetLine5() const;
    std::uint8_t GetLine6() const;
    std::uint8_t GetLine7() const;
    std::uint8_t GetLine8() const;
    std::uint8_t GetLine9() const;
    std::uint8_t GetLine10() const;
    std::uint8_t GetLine11() const;
    std::uint8_t GetLine12() const;
    std::uint8_t GetLine13() const;

    // 0 the instrument is the DTE, 1 the DCE; drives the side's outputs.
    void SetDteDce(std::uint8_t side);
    // The side's output circuits with their stored states.
    void DriveOutputs();
    // Each output circuit of the side: 1 becomes 0, anything else 1; then driven.
    void ToggleOutputs();
    // Data and clock circuits not applicable, control circuits on; outputs driven.
    void Reset();
    // Stored only; they count at the next Refresh.
    void SetAsyncMode(std::uint8_t flag);
    void SetClockMode(std::uint8_t flag);
    void SetInterfaceA(std::uint8_t code);
    void SetInterfaceB(std::uint8_t code);
    void SetFunctionType(std::uint8_t code);
    std::uint8_t IsDce() const;
    std::uint8_t GetInterfaceA() const;
    std::uint8_t GetInterfaceB() const;
    // Recomputes the states from the inputs; drives nothing.
    void Refresh();

  private:
    CDatacomLines();
    std::atomic<std::uint8_t>& Line(int number) { return lines_[static_cast<std::size_t>(number - 4)]; }
    std::uint8_t LineValue(int number) const { return lines_[static_cast<std::size_t>(number - 4)]; }
    void SetLineAndDrive(int number, std::uint8_t state);
    // Inputs, read fresh at each use: 1 while active.
    std::uint8_t InputA();
    std::uint8_t InputB();
    std::uint8_t InputC();
    std::uint8_t InputD();
    std::uint8_t InputE();
    std::uint8_t InputF();
    void RefreshDataAndClocks();
    void RefreshIncoming();
    void ApplyApplicability();

    // Lines 4-13.
    std::array<std::atomic<std::uint8_t>, 10> lines_;
    CBoardControl* boardControl_;
    // Settings: set on the UI thread, read by Refresh on the timer thread.
    std::atomic<std::uint8_t> dce_{0};
    std::atomic<std::uint8_t> async_{0};
    std::atomic<std::uint8_t> clockMode_{0};
    std::atomic<std::uint8_t> interfaceB_{0};
    std::atomic<std::uint8_t> interfaceA_{0};
    std::atomic<std::uint8_t> functionType_{0};
};
