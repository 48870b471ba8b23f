#pragma once
// Loads one of the five FPGA configuration images over the configuration pins
// when a test needs another one. PROGRAM low clears the FPGA (it answers with
// INIT low), PROGRAM high lets INIT rise, then every bit of the image, most
// significant first, goes out on the data pin with one configuration clock
// pulse; DONE high means the FPGA took it.
//
// Pins: PROGRAM GPE5 and clock GPE9 on every board; data GPE8, INIT GPE7 and
// DONE GPE6 on board variant 0, GPE11, GPH4 and GPG7 on the others. The bits
// go to port E in runs of read-modify-writes (CGpioRegs::WriteGpERun), the
// same writes as one by one, so that the board takes them in fewer steps.
#include <atomic>
#include <cstdint>
#include <span>

class CGpioRegs;

class CFpgaLoader {
  public:
    static CFpgaLoader& GetInstance();
    virtual ~CFpgaLoader() = default;
    CFpgaLoader(const CFpgaLoader&) = delete;
    CFpgaLoader& operator=(const CFpgaLoader&) = delete;

    // 0: the image is loaded already (nothing done); 1: loaded, DONE high;
    // 2: DONE low or INIT did not answer within 100 ms. After 2 no image
    // counts as loaded, so the next request loads again. The result is the
    // force flag of the DSP program download that follows.
    int Load(int image);
    int LoadedImage() const { return loaded_.load(); }
    // INIT waits that gave up, since construction.
    int FaultCount() const { return faults_.load(); }

  private:
    struct Pins {
        std::uint32_t data, init, done;
        std::uint32_t (CGpioRegs::*readInit)();
        std::uint32_t (CGpioRegs::*readDone)();
    };
    CFpgaLoader();
    int LoadVariant0(int image);
    int LoadVariant1(int image);
    int Run(int image, const Pins& pins);
    void ShiftOut(std::span<const std::uint8_t> image, std::uint32_t dataPin);
    bool WaitInit(const Pins& pins, bool level);

    CGpioRegs* gpio_;
    std::atomic<int> loaded_{255}; // matches no image: the first request loads
    std::atomic<int> faults_{0};
};
