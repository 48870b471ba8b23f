// The listen/speak test: Start plays the lowest transmit timeslot but 0 on
// the loudspeaker, Stop switches only the amplifier off; no test runs.
#include "CE1Line.h"
#include "CFrameAnalysis.h"
#include "CPCMSpeakerFunction.h"
#include "CTestFunctionManager.h"
#include "SettingsRows.h"
#include "recording_engine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tests read this pin's level as the loudspeaker amplifier state: high after a Start that
// found a slot, low otherwise.
const qv::Pin kSpeaker = qv::gpioPin('F', 1);

// Each test builds its own manager and activates the PCM speaker. TearDown destroys the manager
// before the base class tears down.
class PcmSpeakerTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        // The cast relies on ActivatePCMSpeaker returning the speaker function. The assert ends
        // the test at once on null.
        speaker_ = static_cast<CPCMSpeakerFunction*>(manager_->SelectModuleManager().ActivatePCMSpeaker());
        ASSERT_NE(speaker_, nullptr);
    }
    void TearDown() override
    {
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    CPCMSpeakerFunction& s() { return *speaker_; }
    // Gives the mailbox text of every DSP command in the board trace since the last clearTrace.
    std::vector<std::string> commands()
    {
        std::vector<std::string> out;
        for (const qv::DspCommand& c : board().eventsOf<qv::DspCommand>())
            out.push_back(qv::mailboxText(c));
        return out;
    }
    // Always switches to PCM31 first. The first two mask words are the low and high transmit masks
    // that ListenSlot reads, and the other two are fixed at 0x0002 and 0.
    void transmit(std::uint16_t low, std::uint16_t high)
    {
        s().SetFrameType(CE1Line::kPcm31);
        const std::uint16_t masks[4] = {low, high, 0x0002, 0};
        s().SetSlots(masks);
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    CPCMSpeakerFunction* speaker_ = nullptr;
};

} // namespace

// Even with slot 1 in the low mask, Start runs no timed test: after 3000 of simulated time nothing
// is running and no seconds have passed.
TEST_F(PcmSpeakerTest, IsEngineFifteenOnImageZeroWithoutATest)
{
    EXPECT_EQ(manager_->GetActiveFunctionType(), 15);
    EXPECT_EQ(s().GetFunctionType(), 15);
    EXPECT_TRUE(s().IsMonitorRunning());
    EXPECT_EQ(board().fpgaImage(), 0);
    EXPECT_EQ(board().dspProgram(), 0);
    EXPECT_EQ(s().GetFrameAnalysis(), &CFrameAnalysis::GetInstance1());
    EXPECT_FALSE(board().pinLevel(kSpeaker));
    EXPECT_EQ(s().IsConfigChanged(QStringLiteral("Default")), 0);
    transmit(0x0002, 0);
    s().Start();
    run(3000);
    EXPECT_FALSE(s().IsRunning());
    EXPECT_EQ(s().GetElapsedSeconds(), 0u);
}

TEST_F(PcmSpeakerTest, ListensToTheLowestTransmitTimeslotButZero)
{
    struct Case {
        std::uint16_t low, high;
        int slot;
        const char* batch;
    };
    // Bit n of low is timeslot n, and bit n of high is timeslot 16+n. Timeslot 0 is skipped. Case
    // one: low 0x0001 is only slot 0, so high 0x0004 gives 18. Case two: 0x0006 holds slots 1 and
    // 2, so 1. Case three: high 0x0001 gives 16.
    const Case cases[] = {
        {0x0001, 0x0004, 18, "W1 136=00 137=00 138=04 139=00"},
        {0x0006, 0x0000, 1, "W1 136=02 137=00 138=00 139=00"},
        {0x0000, 0x0001, 16, "W1 136=00 137=00 138=01 139=00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPCMSpeakerFunction::ListenSlot(c.low, c.high), c.slot);
        transmit(c.low, c.high);
        // Clearing before Start means commands() holds only the batch that Start sent.
        board().clearTrace();
        s().Start();
        EXPECT_TRUE(board().pinLevel(kSpeaker));
        const auto started = commands();
        // A search rather than a comparison, since Start may send other commands besides the slot
        // batch.
        EXPECT_NE(std::find(started.begin(), started.end(), c.batch), started.end()) << c.slot;
        // Stop leaves the timeslot programmed and switches the amplifier off.
        board().clearTrace();
        s().Stop();
        EXPECT_FALSE(board().pinLevel(kSpeaker));
        EXPECT_TRUE(commands().empty());
    }
}

// Low 0x0001 holds only timeslot 0, so there is no slot. Under PCM30 the 0x0001 in the high word,
// slot 16, is removed as well, so Start neither switches the amplifier on nor sends a command.
TEST_F(PcmSpeakerTest, NoTimeslotButZeroLeavesTheSpeakerOffAndProgramsNothing)
{
    EXPECT_EQ(CPCMSpeakerFunction::ListenSlot(0x0001, 0x0000), CPCMSpeakerFunction::kNoListenSlot);
    // In the PCM30 framings timeslot 16 is dropped from the masks as well.
    s().SetFrameType(CE1Line::kPcm30);
    const std::uint16_t masks[4] = {0x0001, 0x0001, 0, 0};
    s().SetSlots(masks);
    board().clearTrace();
    s().Start();
    EXPECT_FALSE(board().pinLevel(kSpeaker));
    EXPECT_TRUE(commands().empty());
}

// The row taken before saving must come back whole after Default has been applied in between.
// Overwrite and delete each return 1 for an existing preset.
TEST_F(PcmSpeakerTest, APresetRoundTrips)
{
    s().SetLineInterface1(CE1Line::kTerm120Ohm);
    s().SetHDB3AIM(1);
    transmit(0x0100, 0x8000);
    const PCMSpeakerSetParamRow saved = s().MakeRow();
    ASSERT_EQ(s().SaveConfig(QStringLiteral("mine"), 1), 1);
    s().ApplyConfig(QStringLiteral("Default"));
    EXPECT_EQ(s().IsConfigChanged(QStringLiteral("mine")), 1);
    s().ApplyConfig(QStringLiteral("mine"));
    EXPECT_EQ(s().MakeRow(), saved);
    EXPECT_EQ(s().OverwriteConfig(QStringLiteral("mine"), 1), 1);
    EXPECT_EQ(s().DeleteConfig(QStringLiteral("mine")), 1);
}
