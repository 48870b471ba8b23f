// The VF channel (PCM) test on the simulated board and a virtual clock:
// activated through the module manager, its presets reach line A, the tone,
// the frame words and TS16, the alarm and error insertion, and the looped
// line shows what was sent.
#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CE1FrameWords.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CFrameAnalysis.h"
#include "CLineStatus.h"
#include "CPCMFunction.h"
#include "CSignalAnalysis.h"
#include "CTestFunctionManager.h"
#include "CVfChannelAnalysis.h"
#include "SettingsRows.h"
#include "recording_engine.h"

#include <memory>
#include <string>

using qv::sim::E1Source;

namespace {

// Line A is looped into E1 source 0 before the manager is built, so the receive side sees what
// line A sends from activation on.
class PcmTest : public StoredEngineTest {
  protected:
    void SetUp() override
    {
        StoredEngineTest::SetUp();
        E1Source looped;
        looped.kind = E1Source::Kind::LineA;
        board().setE1Source(0, looped);
        manager_ = std::make_unique<CTestFunctionManager>(MakeProgramEngine);
        pcm_ = static_cast<CPCMFunction*>(manager_->SelectModuleManager().ActivatePCM());
        ASSERT_NE(pcm_, nullptr);
    }
    void TearDown() override
    {
        manager_.reset();
        StoredEngineTest::TearDown();
    }
    CPCMFunction& p() { return *pcm_; }
    // Copies the current settings into a row, so whole settings can be compared with ==.
    PCMSetParamRow settings()
    {
        PCMSetParamRow row;
        p().GetSettings(row);
        return row;
    }

    std::unique_ptr<CTestFunctionManager> manager_;
    CPCMFunction* pcm_ = nullptr;
};

} // namespace

// An unknown preset name counts as changed (1), not as unchanged.
TEST_F(PcmTest, IsTheManagersEngineFiveOnImageThreeWithItsAnalysesAndTheDefaultPreset)
{
    EXPECT_EQ(manager_->GetActiveFunctionType(), 5);
    EXPECT_EQ(manager_->GetFunction(5), pcm_);
    EXPECT_TRUE(p().IsMonitorRunning());
    EXPECT_EQ(p().GetStatusReader(), &CLineStatus::GetLineA());
    EXPECT_EQ(p().GetVfAnalysis(), &CVfChannelAnalysis::GetInstance());
    EXPECT_EQ(p().GetBaseAnalysis(), &CBaseAnalysis::GetInstance1());
    EXPECT_EQ(p().GetAlarmStat(), &CAlarmStat::GetMainInstance());
    EXPECT_EQ(p().GetSignalAnalysis(), &CSignalAnalysis::GetInstance1());
    EXPECT_EQ(p().GetFrameAnalysis(), &CFrameAnalysis::GetInstance1());
    EXPECT_EQ(board().fpgaImage(), 3);
    EXPECT_EQ(board().dspProgram(), 0);
    // The shipped "Default" row was applied: PCM30 with a 1020 Hz tone in
    // timeslot 1, and it reads back unchanged.
    EXPECT_EQ(p().GetFrameType(), CE1Line::kPcm30);
    EXPECT_EQ(p().GetTxSignalFreq(), 1020);
    EXPECT_EQ(p().IsConfigChanged(QStringLiteral("Default")), 0);
    EXPECT_EQ(p().IsConfigChanged(QStringLiteral("no such preset")), 1);
}

// Each case starts under PCM30 with CRC, so CRC4 and E-bit insertion are accepted, and then
// switches framing. If the new framing has no CRC4, a CRC4 or E-bit type falls back to FAS, with
// mode off and ratio 0. For example, PCM31 with kCrc4 ends as kFas, kOff, 0, while a code error
// survives PCM30 at rate mode.
TEST_F(PcmTest, CrcAndEbitInsertionStaysOnlyWithCrc4Framings)
{
    struct Case {
        std::uint8_t framing;
        std::uint8_t type;
        std::uint8_t typeAfter;
    };
    const Case cases[] = {
        {CE1Line::kPcm30Crc, CErrorInsertion::kEbit, CErrorInsertion::kEbit},
        {CE1Line::kPcm31Crc, CErrorInsertion::kCrc4, CErrorInsertion::kCrc4},
        {CE1Line::kPcm30, CErrorInsertion::kEbit, CErrorInsertion::kFas},
        {CE1Line::kPcm31, CErrorInsertion::kCrc4, CErrorInsertion::kFas},
        {CE1Line::kUnframed, CErrorInsertion::kEbit, CErrorInsertion::kFas},
        {CE1Line::kPcm30, CErrorInsertion::kCode, CErrorInsertion::kCode},
    };
    for (const Case& c : cases) {
        p().SetFrameType(CE1Line::kPcm30Crc);
        p().SetErrorType(c.type);
        p().SetErrorMode(CErrorInsertion::kRate);
        p().SetErrorRatio(3);
        p().SetFrameType(c.framing);
        EXPECT_EQ(p().GetErrorType(), c.typeAfter) << int(c.framing) << "/" << int(c.type);
        if (c.typeAfter != c.type) {
            EXPECT_EQ(p().GetErrorMode(), CErrorInsertion::kOff);
            EXPECT_EQ(p().GetErrorRatio(), 0);
        } else {
            EXPECT_EQ(p().GetErrorMode(), CErrorInsertion::kRate);
        }
        // Changing framing must leave the monitor running.
        EXPECT_TRUE(p().IsMonitorRunning());
    }
}

TEST_F(PcmTest, AlarmsAndTheToneComeBackOverTheLoop)
{
    p().SetFrameType(CE1Line::kPcm30);
    // Slot 1 set in the first and third mask words.
    const std::uint16_t masks[4] = {0x0002, 0, 0x0002, 0};
    p().SetSlots(masks);
    // The loop must be in frame before any alarm is inserted, or the frame-loss check below would
    // prove nothing.
    run(2000);
    ASSERT_EQ(CLineStatus::GetLineA().GetFrameLoss(), 0u);
    struct Case {
        std::uint8_t type;
        // A pointer to the CLineStatus getter that each case checks.
        std::uint32_t (CLineStatus::*flag)() const;
        const char* name;
    };
    const Case cases[] = {{3, &CLineStatus::GetFrameLoss, "frame loss"},
                          {6, &CLineStatus::GetRemoteAlarm, "remote alarm"}};
    // Each alarm must show on the looped line within 1000 of simulated time and clear within 1000
    // after alarm type 0.
    for (const Case& c : cases) {
        p().SetAlarmType(c.type);
        run(1000);
        EXPECT_NE((CLineStatus::GetLineA().*c.flag)(), 0u) << c.name;
        p().SetAlarmType(0);
        run(1000);
        EXPECT_EQ((CLineStatus::GetLineA().*c.flag)(), 0u) << c.name;
    }
    // The tone, looped back.
    board().setCaptureSignal(0, qv::sim::CaptureSignal{qv::sim::CaptureSignal::LoopedTable, {}});
    p().SetTxSignalFreq(1020);
    p().SetTxSignalLevel(-10.0f);
    p().Start();
    run(2500);
    // The measured frequency must be within 5 Hz of the 1020 Hz sent.
    EXPECT_NEAR(p().GetVfAnalysis()->GetRxFreq(), 1020, 5);
    p().Stop();
    EXPECT_FALSE(p().GetVfAnalysis()->IsCapturing());
}

TEST_F(PcmTest, APresetSavedIsAppliedBackWholeAndComparedWithoutCcs)
{
    // Settings away from the default, then saved as a preset.
    p().SetLineInterface1(CE1Line::kTerm120Ohm);
    p().SetFrameType(CE1Line::kPcm30Crc);
    // Slots 1, 2, 3 and 16 in the first two words.
    const std::uint16_t masks[4] = {0x000E, 0x0001, 0x0006, 0x0000};
    p().SetSlots(masks);
    p().SetTxIdleWord(0x55);
    p().SetErrorType(CErrorInsertion::kEbit);
    p().SetErrorMode(CErrorInsertion::kSingle);
    p().SetTxSignalFreq(1500);
    p().SetTxSignalLevel(-13.0f);
    p().GetTs16Settings().SetMfasNibble(0x0B);
    // The TS16 nibble reaches the state only once applied, so it is applied before the snapshot is
    // taken.
    p().ApplyTs16Settings(1);
    const PCMSetParamRow saved = settings();
    ASSERT_EQ(p().SaveConfig(QStringLiteral("mine"), 1), 1);
    EXPECT_EQ(p().ConfigExists(QStringLiteral("mine")), 1);
    QStringList names;
    p().ListConfigNames(names);
    EXPECT_TRUE(names.contains(QStringLiteral("mine")));

    p().ApplyConfig(QStringLiteral("Default"));
    EXPECT_EQ(p().IsConfigChanged(QStringLiteral("mine")), 1);
    p().ApplyConfig(QStringLiteral("mine"));
    // After Default, the named preset restores the whole row and compares as unchanged.
    EXPECT_EQ(settings(), saved);
    EXPECT_EQ(p().IsConfigChanged(QStringLiteral("mine")), 0);
    EXPECT_TRUE(p().IsMonitorRunning());
    // The CCS flag is not compared.
    p().GetTs16Settings().SetRegs8To11Flag(1);
    EXPECT_EQ(p().IsConfigChanged(QStringLiteral("mine")), 0);
    // A name without a preset changes nothing.
    const PCMSetParamRow before = settings();
    p().ApplyConfig(QStringLiteral("no such preset"));
    EXPECT_EQ(settings(), before);

    // Deleting returns 1, and the name no longer exists afterwards.
    EXPECT_EQ(p().DeleteConfig(QStringLiteral("mine")), 1);
    EXPECT_EQ(p().ConfigExists(QStringLiteral("mine")), 0);
}
