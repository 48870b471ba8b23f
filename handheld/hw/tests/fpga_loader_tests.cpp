// The FPGA loader against the simulated FPGA's configuration pins, and the
// DSP download that its result forces.
#include "CDspHostPort.h"
#include "CFpgaLoader.h"
#include "firmware.h"
#include "hw_fixture.h"
#include "sim_firmware.h"

#include <vector>

namespace {

using qv::FpgaLoad;
using qv::gpioPin;
using qv::Pin;

// Raises the trace limit because one image load makes a large number of pin events.
class FpgaLoaderTest : public HwTest {
  protected:
    void SetUp() override
    {
        HwTest::SetUp();
        board().setTraceLimit(10000);
    }
};

// Listens to the configuration pins: the data level at each rising clock, for
// the first bits.
class BitListener final : public qv::SimDevice {
  public:
    // A test device that listens only to pin changes. It claims no bus addresses, so all bus
    // traffic passes it by.
    explicit BitListener(Pin data) : data_(data) {}
    unsigned hears() const override { return HearsPins; }
    bool owns(qv::BusBlock, std::uint32_t) const override { return false; }
    std::uint32_t read(qv::BusBlock, std::uint32_t) override { return 0; }
    void write(qv::BusBlock, std::uint32_t, std::uint32_t) override {}
    void pinChanged(Pin pin, bool level) override
    {
        // On each rising edge of GPE9 it samples the given data pin, and it keeps only the first
        // 16 samples.
        if (pin == gpioPin('E', 9) && level && bits_->size() < 16)
            bits_->push_back(wiring().pinLevel(data_) ? 1 : 0);
    }
    // Shared so the test can still read the samples after the device is moved into the board.
    std::shared_ptr<std::vector<int>> bits_ = std::make_shared<std::vector<int>>();

  private:
    Pin data_;
};

// Images whose first bytes are 0xA5 0x01; they name no known image.
class OddImages final : public FirmwareProvider {
  public:
    OddImages() : image_(qv::firmware::kFpgaImageBytes, 0)
    {
        image_[0] = 0xA5;
        image_[1] = 0x01;
    }
    // Gives an empty DSP program, since only the FPGA image matters in these tests.
    DspProgramWords DspProgram(int) override { return {}; }
    std::span<const std::uint8_t> FpgaImage(int) override { return image_; }

  private:
    std::vector<std::uint8_t> image_;
};

TEST_F(FpgaLoaderTest, TheFirstLoadRunsAndTheSameImageAgainTouchesNoPin)
{
    CFpgaLoader& loader = CFpgaLoader::GetInstance();
    // Load returns 1 after a full load. The trace shows one load event with all bits clocked and
    // DONE seen.
    EXPECT_EQ(loader.Load(0), 1);
    EXPECT_EQ(board().fpgaImage(), 0);
    const auto loads = board().eventsOf<FpgaLoad>();
    ASSERT_EQ(loads.size(), 1u) << traceText().substr(0, 3000);
    EXPECT_EQ(loads[0].image, 0);
    EXPECT_EQ(loads[0].bits, 1353728u);
    EXPECT_TRUE(loads[0].done);
    board().clearTrace();
    // Asking again for the image already loaded returns 0 and touches no pin.
    EXPECT_EQ(loader.Load(0), 0);
    EXPECT_TRUE(board().events().empty()) << traceText();
}

TEST_F(FpgaLoaderTest, ANewImageForcesTheDspProgramDownloadAgain)
{
    CFpgaLoader& loader = CFpgaLoader::GetInstance();
    CDspHostPort& port = CDspHostPort::GetInstance();
    // Load's result goes straight to LoadProgram. A result of 1 after a new image makes program 0
    // download again, and a 0 skips the download.
    port.LoadProgram(0, loader.Load(0));
    board().clearTrace();
    const int result = loader.Load(2);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(board().fpgaImage(), 2);
    port.LoadProgram(0, result);
    EXPECT_EQ(board().eventsOf<qv::DspDownload>().size(), 1u) << "program 0 again";
    board().clearTrace();
    port.LoadProgram(0, loader.Load(2));
    EXPECT_TRUE(board().eventsOf<qv::DspDownload>().empty());
}

TEST_F(FpgaLoaderTest, BitsGoOutMostSignificantFirstOnEachVariantsDataPin)
{
    OddImages odd;
    SetFirmware(&odd);
    struct Case {
        std::uint16_t variant;
        Pin data;
    };
    // The data pin is GPE8 on variant 0 and GPE11 on variant 1. The clock is GPE9 on both.
    for (const Case c : {Case{0, gpioPin('E', 8)}, Case{1, gpioPin('E', 11)}}) {
        start(c.variant);
        board().setTraceLimit(10000);
        auto listener = std::make_unique<BitListener>(c.data);
        const auto bits = listener->bits_;
        board().addDevice(std::move(listener));
        CFpgaLoader& loader = CFpgaLoader::GetInstance();
        EXPECT_EQ(loader.Load(1), 2) << "an image the FPGA does not know leaves DONE low";
        // The bits are 0xA5 (1010 0101) and then 0x01 (0000 0001), each sent most significant bit
        // first.
        EXPECT_EQ(*bits, (std::vector<int>{1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}))
            << "variant " << c.variant;
        EXPECT_EQ(loader.LoadedImage(), 255) << "not recorded: the next request loads again";
    }
    // Removes the provider set above before the local odd goes out of scope.
    SetFirmware(nullptr);
}

TEST_F(FpgaLoaderTest, AnInitTimeOutOrDoneLowReturns2AndTheNextRequestTriesAgain)
{
    CFpgaLoader& loader = CFpgaLoader::GetInstance();
    // A stuck INIT makes Load give up with 2 after 100 to 105 ms of virtual time.
    board().setFpgaInitStuck(true);
    const std::int64_t t0 = now();
    EXPECT_EQ(loader.Load(0), 2);
    EXPECT_GE(now(), t0 + 100);
    EXPECT_LT(now(), t0 + 105);
    EXPECT_EQ(loader.FaultCount(), 1);
    EXPECT_TRUE(board().pinLevel(gpioPin('E', 5))) << "PROGRAM is left high";
    board().setFpgaInitStuck(false);
    board().setFpgaDoneLow(true);
    EXPECT_EQ(loader.Load(0), 2);
    // DONE staying low also returns 2, but the fault count stays at 1, so only the INIT time-out
    // is counted.
    EXPECT_EQ(loader.FaultCount(), 1);
    board().setFpgaDoneLow(false);
    // Once neither fault is simulated, the same request loads normally, because a failed load was
    // not recorded as loaded.
    EXPECT_EQ(loader.Load(0), 1);
    EXPECT_EQ(board().fpgaImage(), 0);
}

TEST_F(FpgaLoaderTest, TheOtherVariantReadsInitOnGph4AndDoneOnGpg7)
{
    start(1);
    board().setTraceLimit(10000);
    EXPECT_EQ(CFpgaLoader::GetInstance().Load(4), 1);
    EXPECT_EQ(board().fpgaImage(), 4);
    // On this variant GPG7 is read as DONE, and it is high after a successful load.
    EXPECT_TRUE(board().pinLevel(gpioPin('G', 7)));
}

} // namespace
