// Every test from a fresh program folder on its shipped "Default" preset, as
// a technician meets it: the set-up page opened by its launcher, every page
// of its settings dialog looked at and left with OK, and Start. Nothing was
// changed, so nothing is offered for saving. And what a preset is for is
// measured: framed termination counts bit errors, listen/speak listens.
#include "CBaseAnalysis.h"
#include "CFrameAnalysis.h"
#include "CMainDlg.h"
#include "CMultimediaTimer.h"
#include "CPCMSpeakerFunction.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTerminalFunction.h"
#include "CTestFunctionManager.h"
#include "app_files.h"
#include "key_driver.h"
#include "line_set_base_dlg.h"
#include "listen_speak_pages.h"
#include "main_dialog_fixture.h"
#include "messages.h"
#include "module_registry.h"
#include "program_modules.h"
#include "setup_wizard.h"
#include "shell_fixture.h"
#include "start_settings.h"
#include "string_table.h"
#include "terminal_fakes.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int kSettingsButton = 1021;
constexpr int kStartButton = 1017;
// "Сохранить изменения в текущих настройках?"
constexpr int kStrKeepChanges = 272;

// While it lives, every settings dialog that opens is walked page by page
// with the front-panel keys (Right to the last page, then OK), as a
// technician looks through the settings without changing one.
class WizardWalker final : public QObject {
  public:
    WizardWalker() { QCoreApplication::instance()->installEventFilter(this); }
    ~WizardWalker() override { QCoreApplication::instance()->removeEventFilter(this); }
    int walked = 0;
    int pagesSeen = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* wizard = dynamic_cast<CSetupWizardDlg*>(watched);
        if (e->type() == QEvent::Show && wizard)
            QTimer::singleShot(0, this, [this, w = QPointer<CSetupWizardDlg>(wizard)] { walk(w); });
        return false;
    }

  private:
    void walk(const QPointer<CSetupWizardDlg>& wizard)
    {
        if (!wizard)
            return;
        ++walked;
        for (int page = 0; page + 1 < wizard->PageCount(); ++page) {
            ++pagesSeen;
            qv::sendMessage(wizard, qv::keyMessage(), qv::KeyRight, 0);
        }
        ++pagesSeen;
        qv::sendMessage(wizard, qv::keyMessage(), qv::KeyOk, 0);
    }
};

struct PresetCase {
    const char* test;
    std::function<bool(CMainDlg&)> open;
};

class DefaultPresetRunTest : public ShellTest {
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        QString error;
        ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        // A one-shot measurement that Start armed (loop delay, which Stop
        // does not end) runs to its end now, not on the timer thread while
        // the engines, the board and the clock go.
        EXPECT_TRUE(CMultimediaTimer::GetInstance().AdvanceClock(clock_, std::chrono::seconds(1)));
        if (CTestFunction* engine = activeEngine())
            engine->Stop();
        CloseMainDialog(main_);
        g_testRunning = 0;
        g_resultUnsaved = 0;
        CTestFunctionManager::GetInstance().DeactivateAll();
        EXPECT_TRUE(CMultimediaTimer::GetInstance().WaitIdle(std::chrono::seconds(10)));
        ResetStartSettings();
        ShellTest::TearDown();
    }
    static CTestFunction* activeEngine()
    {
        CTestFunctionManager& manager = CTestFunctionManager::GetInstance();
        return manager.GetFunction(manager.GetActiveFunctionType());
    }
    void click(int id)
    {
        HhDialog* page = main_->CurrentPage();
        ASSERT_NE(page, nullptr);
        auto* button = page->Item<CSkinButton>(id);
        ASSERT_NE(button, nullptr) << id;
        button->click();
        QCoreApplication::sendPostedEvents();
    }

    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
};

class DefaultPresetTest : public DefaultPresetRunTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(DefaultPresetTest, LookingThroughTheSettingsAndStartingAsksNothing)
{
    ASSERT_TRUE(GetParam().open(*main_));
    HhDialog* setup = main_->CurrentPage();
    ASSERT_NE(setup, nullptr);
    CTestFunction* engine = activeEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetCurrentConfigName(), QStringLiteral("Default"));

    // Listen/speak has no settings dialog; its page keeps the button hidden.
    if (QWidget* settings = setup->GetDlgItem(kSettingsButton); settings && !settings->isHidden()) {
        WizardWalker walker;
        click(kSettingsButton);
        EXPECT_EQ(walker.walked, 1) << "the settings dialog opened";
        EXPECT_GE(walker.pagesSeen, 1);
    }
    EXPECT_EQ(engine->IsConfigChanged(QStringLiteral("Default")), 0)
        << "the pages show the preset's values as they are stored";

    MessageBoxRecorder boxes(IDCANCEL);
    click(kStartButton);
    QStringList asked;
    for (const MessageBoxCall& box : boxes.shown)
        asked << box.text;
    EXPECT_FALSE(asked.contains(LoadStringById(kStrKeepChanges))) << qPrintable(asked.join(QLatin1Char('|')));
    EXPECT_NE(main_->CurrentPage(), setup) << "Start opened the test's running page";
}

INSTANTIATE_TEST_SUITE_P(
    EveryTest, DefaultPresetTest,
    ::testing::Values(PresetCase{"Terminal", [](CMainDlg& m) { return m.ShowTerminalSetup(); }},
                      PresetCase{"Monitoring", [](CMainDlg& m) { return m.ShowHizThroughSetup(1); }},
                      PresetCase{"Through", [](CMainDlg& m) { return m.ShowHizThroughSetup(0); }},
                      PresetCase{"LoopDelay", [](CMainDlg& m) { return m.ShowDelaySetup(1); }},
                      PresetCase{"Aps", [](CMainDlg& m) { return m.ShowDelaySetup(0); }},
                      PresetCase{"VfChannel", [](CMainDlg& m) { return m.ShowPCMSetup(); }},
                      PresetCase{"ListenSpeak", [](CMainDlg& m) { return m.ShowListenSpeakSetup(); }},
                      PresetCase{"PulseMask", [](CMainDlg& m) { return m.ShowPulseSetup(); }},
                      PresetCase{"Jitter", [](CMainDlg& m) { return m.ShowJitterSetup(); }},
                      PresetCase{"Level", [](CMainDlg& m) { return m.ShowLevelSetup(); }},
                      PresetCase{"Datacom", [](CMainDlg& m) { return m.ShowDatacomSetup(); }},
                      PresetCase{"G703", [](CMainDlg& m) { return m.ShowG703Setup(); }},
                      PresetCase{"Converter", [](CMainDlg& m) { return m.ShowTransSetup(); }},
                      PresetCase{"DropInsert", [](CMainDlg& m) { return m.ShowDropInsertSetup(); }},
                      PresetCase{"DdnPing", [](CMainDlg& m) { return m.ShowDDNPingSetup(); }}),
    [](const auto& info) { return std::string(info.param.test); });

// PCM30 chosen on the termination page of the Default preset: the bit errors
// of the line are counted in the preset's timeslot.
TEST_F(DefaultPresetRunTest, FramedTerminationCountsBitErrors)
{
    ASSERT_TRUE(main_->ShowTerminalSetup());
    auto* setup = dynamic_cast<CLineSetBaseDlg*>(main_->CurrentPage());
    ASSERT_NE(setup, nullptr);
    ScriptedPopups popups;
    setup->SetPopups(&popups);
    popups.answers = {1}; // PCM30
    click(LineSetBaseModel::kFrameType);
    auto* engine = dynamic_cast<CTerminalFunction*>(activeEngine());
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->GetFrameType(), 1u);
    {
        MessageBoxRecorder no(IDCANCEL); // the changed framing is not kept as a preset
        click(kStartButton);
    }
    ASSERT_NE(main_->CurrentPage(), setup);
    ASSERT_EQ(g_testRunning.load(), 1);

    board_.setBitErrorRate(1e-4);
    CBitErrorStat& bits = engine->GetBaseAnalysis()->GetBitErrors();
    ASSERT_TRUE(CMultimediaTimer::GetInstance().AdvanceClock(clock_, std::chrono::milliseconds(4500)));
    QDeadlineTimer deadline(10000);
    while (bits.GetTotalErrors() == 0 && !deadline.hasExpired())
        QTest::qWait(5);
    EXPECT_GT(bits.GetTotalErrors(), 0u);
    EXPECT_GT(bits.GetTotalUnits(), 0u) << "no timeslot carried the pattern";
}

// Listen/speak on its Default preset shows a framed line and, once started,
// listens to a timeslot with the speaker on.
TEST_F(DefaultPresetRunTest, ListenSpeakStartsFramedOnATimeslot)
{
    ASSERT_TRUE(main_->ShowListenSpeakSetup());
    HhDialog* setup = main_->CurrentPage();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->GetDlgItemText(LineSetBaseModel::kFrameType), QStringLiteral("PCM30"));
    auto* engine = dynamic_cast<CPCMSpeakerFunction*>(activeEngine());
    ASSERT_NE(engine, nullptr);
    CFrameAnalysis& frames = *engine->GetFrameAnalysis();
    frames.SetListenSlot(0);
    frames.SetSpeakerOn(0);

    MessageBoxRecorder boxes(IDCANCEL);
    click(kStartButton);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NE(dynamic_cast<CListenSpeakResDlg*>(main_->CurrentPage()), nullptr);
    EXPECT_EQ(frames.GetSpeakerOn(), 1u);
    EXPECT_EQ(frames.GetListenSlot(), 1u);
    std::uint16_t masks[4] = {};
    engine->GetSlots(masks);
    EXPECT_EQ(CPCMSpeakerFunction::ListenSlot(masks[0], masks[1]), 1);
}

} // namespace
