// The monitoring and through setting pages: captions and enabling on the
// models, each setting into the engine of the mode, the configuration sets,
// the settings wizard and Start, on recording engines and on the program's
// own engines.
#include "CE1LinePairFunction.h"
#include "CE1ReceiveChannel.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTestFunctionManager.h"
#include "DatabaseFiles.h"
#include "app_home.h"
#include "fresh_hardware.h"
#include "globals.h"
#include "hizthrough_set_pages.h"
#include "terminal_fakes.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using B = LineSetBaseModel;
using E = HizThroughSetEx1Model;
using S = StartSettingsEditor;

// Arguments the result opener of a base page was called with, in call order, so tests can check
// which engine, mode, frame structure and live flag Start passed on.
struct Opened {
    ActiveEngine* engine;
    int mode, frameStructure, live;
};

// A program folder with an empty database, where settings can be stored.
class WithDatabaseTest : public SetupPageTest {
  protected:
    // Points the program home at a fresh temporary folder and creates an empty database file
    // there, so each test can store settings without touching another test's files.
    void SetUp() override
    {
        SetupPageTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        SetDataFileNames(0);
        QString error;
        ASSERT_TRUE(CreateDatabaseFile(qv::homePath(g_databaseFileName), &error)) << qPrintable(error);
    }
    QTemporaryDir home_;
};

// The pages of both modes, each over its own recording engine.
class HizThroughSetupTest : public WithDatabaseTest {
  protected:
    // Picks the fake engine that a page of the given mode is built over; otherOf gives the one
    // that must stay untouched.
    FakeLinePairEngine& engineOf(int mode) { return mode == kHizThroughMonitoring ? monitoring : through; }
    FakeLinePairEngine& otherOf(int mode) { return mode == kHizThroughMonitoring ? through : monitoring; }
    // Builds a first page whose settings port and test engine are the same fake, with the scripted
    // pop-ups and a result opener that only records its arguments in opened.
    std::unique_ptr<CHizThroughSetBaseDlg> basePage(int mode)
    {
        FakeLinePairEngine& e = engineOf(mode);
        auto page = std::make_unique<CHizThroughSetBaseDlg>(&e, &e, mode);
        page->SetPopups(&popups);
        page->SetResultOpener([this](ActiveEngine* engine, int m, int frame, int live) {
            opened.push_back({engine, m, frame, live});
        });
        page->Create();
        return page;
    }
    static QString text(const HhDialog& page, int id) { return page.Item<CSkinButton>(id)->text(); }
    static void tap(HhDialog& page, int id) { QTest::mouseClick(page.Item<CSkinButton>(id), Qt::LeftButton); }

    FakeLinePairEngine monitoring, through;
    ScriptedPopups popups;
    std::vector<Opened> opened;
};

// Both modes, so that each page test runs once over each engine.
constexpr int kModes[] = {kHizThroughMonitoring, kHizThroughThrough};

} // namespace

// --- The further page: resolution and start settings ---

TEST_F(HizThroughSetupTest, AtProgramStartTheFurtherPageShowsManualStartAndTheFirstPeriod)
{
    E model(monitoring);
    model.ShowAll();
    const EditorControls& c = model.Controls();
    EXPECT_EQ(c.At(E::kResolution).text, QStringLiteral("1 минута"));
    EXPECT_EQ(c.At(S::kStartTypeId).text, QStringLiteral("Вручную"));
    for (int id : {S::kTestLengthId, S::kStartTimeId}) {
        EXPECT_EQ(c.At(id).text, QStringLiteral("N/A")) << id;
        EXPECT_FALSE(c.At(id).enabled) << id;
    }

    // The answers are used in order: the start-type pop-up takes the timed start, and the
    // test-length pop-up takes 1 day, 2 hours, 3 minutes and 4 seconds.
    popups.answers = {int{kTimedStart}, TestLengthValue{1, 2, 3, 4}};
    model.OnCommand(S::kStartTypeId, popups);
    // A timed start enables the test length and shows five minutes, while the start time stays
    // disabled.
    EXPECT_EQ(model.Controls().At(S::kTestLengthId).text, QStringLiteral("0D0H5M0S"));
    EXPECT_TRUE(model.Controls().At(S::kTestLengthId).enabled);
    EXPECT_FALSE(model.Controls().At(S::kStartTimeId).enabled);
    EXPECT_EQ(HizThroughStartType, kTimedStart);
    model.OnCommand(S::kTestLengthId, popups);
    EXPECT_EQ(model.Controls().At(S::kTestLengthId).text, QStringLiteral("1D2H3M4S"));
    // 1 D 2 H 3 M 4 S is kept in seconds: 86400 + 7200 + 180 + 4 = 93784.
    EXPECT_EQ(HizThroughTestLength, 93784u);
    // The termination test's own start settings are not these.
    EXPECT_EQ(TerminalStartType, kManualStart);
    EXPECT_EQ(TerminalTestLength, kDefaultTestLength);
    EXPECT_TRUE(monitoring.calls.isEmpty());
}

TEST_F(HizThroughSetupTest, EachOpeningProposesNowPlusFiveMinutesUnlessTheStartIsScheduled)
{
    // The stored start time is a past moment; a start that is not scheduled gets the clock's now
    // plus five minutes (10:00 becomes 10:05), and a scheduled start keeps the stored time.
    const TimeRecord past{2023, 5, 6, 7, 8, 9};
    const TimeRecord inFive{2024, 1, 2, 10, 5, 0};
    struct Case {
        std::uint8_t type;
        TimeRecord expected;
        const char* shown;
    };
    const Case cases[] = {
        {kManualStart, inFive, "N/A"},
        {kTimedStart, inFive, "N/A"},
        {kScheduledStart, past, "2023-05-06\n 07:08:09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        HizThroughStartType = c.type;
        HizThroughStartTime = past;
        E first(through);
        EXPECT_EQ(HizThroughStartTime, c.expected);
        first.ShowAll();
        EXPECT_EQ(first.Controls().At(S::kStartTimeId).text, QString::fromUtf8(c.shown));
        // A later opening proposes its own now.
        clock.setNow(QDateTime(QDate(2024, 1, 2), QTime(10, 1, 0)));
        E second(through);
        if (c.type != kScheduledStart)
            EXPECT_EQ(HizThroughStartTime, (TimeRecord{2024, 1, 2, 10, 6, 0}));
        else
            EXPECT_EQ(HizThroughStartTime, past);
        // The clock goes back to 10:00, which the next case's first opening expects when it checks
        // for 10:05.
        clock.setNow(QDateTime(QDate(2024, 1, 2), QTime(10, 0, 0)));
    }
}

TEST_F(HizThroughSetupTest, TheResolutionGoesToTheEngineOfTheModeAndCancelChangesNothing)
{
    for (int mode : kModes) {
        SCOPED_TRACE(mode);
        FakeLinePairEngine& e = engineOf(mode);
        // Event period 1 is shown as fifteen minutes on the further page, template 224.
        e.eventPeriod = 1;
        CHizThroughSetEx1Dlg page(&e, mode);
        page.SetPopups(&popups);
        page.Create();
        EXPECT_EQ(page.TemplateId(), 224);
        EXPECT_EQ(text(page, E::kResolution), QStringLiteral("15 минут"));
        EXPECT_EQ(text(page, S::kTestLengthId), QStringLiteral("N/A"));
        EXPECT_FALSE(page.Item<CSkinButton>(S::kTestLengthId)->isEnabled());

        // The first tap is cancelled and sends nothing to the engine; the second picks period 2,
        // shown as one hour and sent as SetEventPeriod(2).
        popups.answers = {std::monostate{}, 2};
        tap(page, E::kResolution);
        EXPECT_EQ(text(page, E::kResolution), QStringLiteral("15 минут"));
        EXPECT_TRUE(e.calls.isEmpty());
        tap(page, E::kResolution);
        EXPECT_EQ(text(page, E::kResolution), QStringLiteral("1 Часы"));
        EXPECT_EQ(e.calls, QStringList{"SetEventPeriod(2)"});
        // The period pop-up opens with the engine's current period as its preset.
        EXPECT_EQ(popups.choices.back().preset, 1);
        EXPECT_TRUE(otherOf(mode).calls.isEmpty());
        e.calls.clear();

        // A scheduled start enables the start-time button and shows the proposed start, 10:05 on
        // the test clock.
        popups.answers = {int{kScheduledStart}};
        tap(page, S::kStartTypeId);
        EXPECT_EQ(text(page, S::kStartTypeId), QStringLiteral("По таймеру"));
        EXPECT_EQ(text(page, S::kStartTimeId), QStringLiteral("2024-01-02\n 10:05:00"));
        EXPECT_TRUE(page.Item<CSkinButton>(S::kStartTimeId)->isEnabled());
        // The start settings are global, so they go back to their defaults before the next mode's
        // page.
        ResetStartSettings();
    }
}

// --- The first page ---

TEST_F(HizThroughSetupTest, EachSettingGoesToTheEngineOfTheModeWithItsCaption)
{
    for (int mode : kModes) {
        SCOPED_TRACE(mode);
        FakeLinePairEngine& e = engineOf(mode);
        // Line code 1 is shown as AMI.
        e.lineCode = 1;
        auto page = basePage(mode);
        EXPECT_EQ(page->TemplateId(), 223);
        EXPECT_EQ(text(*page, B::kConfig), QStringLiteral("Default"));
        EXPECT_EQ(text(*page, B::kInterface), QStringLiteral("Несбалансир."));
        EXPECT_EQ(text(*page, B::kCoding), QStringLiteral("AMI"));
        EXPECT_EQ(text(*page, B::kFrameType), QStringLiteral("Неструктурированный"));
        EXPECT_EQ(text(*page, B::kMoreSettings), QStringLiteral("Настройки"));
        EXPECT_EQ(text(*page, B::kStart), QStringLiteral("Старт"));

        // Each pop-up cancelled, then answered.
        popups.answers = {std::monostate{}, std::monostate{}, std::monostate{}, 3, 1, 0};
        for (int id : {B::kFrameType, B::kInterface, B::kCoding})
            tap(*page, id);
        EXPECT_TRUE(e.calls.isEmpty());
        EXPECT_EQ(text(*page, B::kFrameType), QStringLiteral("Неструктурированный"));
        for (int id : {B::kFrameType, B::kInterface, B::kCoding})
            tap(*page, id);
        EXPECT_EQ(text(*page, B::kFrameType), QStringLiteral("PCM31CRC"));
        EXPECT_EQ(text(*page, B::kInterface), QStringLiteral("Баланс"));
        EXPECT_EQ(text(*page, B::kCoding), QStringLiteral("HDB3"));
        EXPECT_EQ(e.calls, (QStringList{"SetFrameType(3)", "SetLineInterface1(1)", "SetHDB3AIM(0)"}));
        EXPECT_TRUE(otherOf(mode).calls.isEmpty());
        e.calls.clear();
        // The frame-structure pop-up lists all five structures.
        EXPECT_EQ(popups.choices[3].popup, SetupChoice::FrameType);
        EXPECT_EQ(popups.choices[3].arg1, 0);
        popups.choices.clear();
    }
}

TEST_F(HizThroughSetupTest, AChosenConfigurationOfTheModesTestTypeIsAppliedAndReadAgain)
{
    // Each mode's configuration sets are of its own test type: 1 for monitoring, 2 for through.
    const int kinds[] = {1, 2};
    for (int i = 0; i < 2; ++i) {
        const int mode = kModes[i];
        SCOPED_TRACE(mode);
        FakeLinePairEngine& e = engineOf(mode);
        auto page = basePage(mode);
        // What applying the set would leave in the engine.
        e.lineInterface = 1, e.lineCode = 1, e.frameType = 4;
        popups.answers = {std::monostate{}, QStringLiteral("A")};
        tap(*page, B::kConfig);
        EXPECT_TRUE(e.calls.isEmpty());
        // A cancelled choice neither applies a set nor reads the engine again, so the old frame
        // caption stays.
        EXPECT_EQ(text(*page, B::kFrameType), QStringLiteral("Неструктурированный"));
        tap(*page, B::kConfig);
        // Both the cancelled and the answered pop-up asked for the mode's test type.
        EXPECT_EQ(popups.configKinds, (std::vector<int>{kinds[i], kinds[i]}));
        EXPECT_EQ(e.calls, QStringList{"ApplyConfig(A)"});
        EXPECT_EQ(text(*page, B::kConfig), QStringLiteral("A"));
        EXPECT_EQ(text(*page, B::kInterface), QStringLiteral("Баланс"));
        EXPECT_EQ(text(*page, B::kCoding), QStringLiteral("AMI"));
        // After the set is applied, every line setting is read again from the engine: interface 1,
        // code 1 and frame 4 give these captions.
        EXPECT_EQ(text(*page, B::kFrameType), QStringLiteral("PCM31"));
        popups.configKinds.clear();
    }
}

TEST_F(HizThroughSetupTest, SettingsRunsTheWizardWithTheFurtherPageTitledByTheMode)
{
    const char* titles[] = {"Мониторинг", "Прозрачный режим"};
    for (int i = 0; i < 2; ++i) {
        const int mode = kModes[i];
        SCOPED_TRACE(mode);
        FakeLinePairEngine& e = engineOf(mode);
        auto page = basePage(mode);
        QPointer<HhDialog> further;
        // The one answer is for the resolution tap made inside the wizard.
        popups.answers = {2};
        popups.duringWizard = [&](const QList<HhDialog*>& pages) {
            ASSERT_EQ(pages.size(), 1);
            further = pages[0];
            auto* ex1 = dynamic_cast<CHizThroughSetEx1Dlg*>(pages[0]);
            ASSERT_NE(ex1, nullptr);
            EXPECT_EQ(ex1->Mode(), mode);
            EXPECT_EQ(ex1->parentWidget(), nullptr);
            // The page's pop-ups are the base page's.
            tap(*ex1, E::kResolution);
            // Changed behind the base page, which does not read it again.
            e.frameType = 2;
        };
        tap(*page, B::kMoreSettings);
        ASSERT_EQ(popups.wizards.size(), 1u);
        EXPECT_EQ(popups.wizards[0].first, QString::fromUtf8(titles[i]));
        EXPECT_EQ(popups.wizards[0].second, std::vector<int>{224});
        // The further page was destroyed when the wizard ended.
        EXPECT_TRUE(further.isNull());
        EXPECT_EQ(e.calls, QStringList{"SetEventPeriod(2)"});
        // The frame type changed during the wizard is not shown, because the base page does not
        // read the engine again afterwards.
        EXPECT_EQ(text(*page, B::kFrameType), QStringLiteral("Неструктурированный"));
        popups.wizards.clear();
    }
}

TEST_F(HizThroughSetupTest, StartWithUnchangedSettingsOpensTheResultOfTheModeWithoutAQuestion)
{
    for (int mode : kModes) {
        SCOPED_TRACE(mode);
        FakeLinePairEngine& e = engineOf(mode);
        auto page = basePage(mode);
        // Frame structure 4 is chosen, so Start must pass 4 on to the result window.
        popups.answers = {4};
        tap(*page, B::kFrameType);
        // Nothing differs from the stored set.
        e.changed = 0;
        e.calls.clear();
        MessageBoxRecorder boxes;
        KeypadRecorder keys;
        opened.clear();
        tap(*page, B::kStart);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_TRUE(keys.asked.empty());
        EXPECT_TRUE(e.calls.isEmpty());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].engine, static_cast<ActiveEngine*>(&e));
        EXPECT_EQ(opened[0].mode, mode);
        EXPECT_EQ(opened[0].frameStructure, 4);
        // Start always passes a live flag of 1.
        EXPECT_EQ(opened[0].live, 1);
    }
}

TEST_F(HizThroughSetupTest, StartReadsTheConfigurationNameAgainAfterTheOffer)
{
    constexpr int kYes = 1;
    auto page = basePage(kHizThroughThrough);
    // Changed settings make Start offer to save them: the box is answered yes and the keypad gives
    // the name N1.
    through.changed = 1;
    MessageBoxRecorder boxes;
    boxes.answers = {kYes};
    KeypadRecorder keys;
    keys.answers = {QStringLiteral("N1")};
    tap(*page, B::kStart);
    EXPECT_EQ(boxes.shown.size(), 1u);
    // The set is saved under N1 and made current, and the page reads the name again and shows it.
    EXPECT_EQ(through.calls, (QStringList{"SaveConfig(N1,1)", "SetCurrentConfigName(N1)"}));
    EXPECT_EQ(text(*page, B::kConfig), QStringLiteral("N1"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].mode, kHizThroughThrough);
}

// --- The program's own engines ---

using HizThroughEngineTest = WithDatabaseTest;

TEST_F(HizThroughEngineTest, MonitoringSetsBothLinesThroughLineAOnlyAndEachGetsOnlyItsMode)
{
    // Real engines built by the program: the monitoring engine sets the frame structure on both
    // channels, the through engine only on channel A.
    FreshHardware hw(0);
    CTestFunctionManager manager(MakeProgramEngine);
    struct Case {
        int mode;
        bool lineBToo;
    };
    for (const Case c : {Case{kHizThroughMonitoring, true}, Case{kHizThroughThrough, false}}) {
        SCOPED_TRACE(c.mode);
        CE1LinePairFunction* engine =
            c.mode == kHizThroughMonitoring
                ? static_cast<CE1LinePairFunction*>(manager.SelectModuleManager().ActivateHizThrough())
                : static_cast<CE1LinePairFunction*>(manager.SelectModuleManager().ActivateThrough());
        ASSERT_NE(engine, nullptr);
        auto* active = static_cast<ActiveEngine*>(engine);
        // 1 - c.mode is used as the other mode's number; an engine of one mode gets no page for
        // the other.
        EXPECT_EQ(MakeHizThroughSetBasePage(active, 1 - c.mode), nullptr) << "the other mode's engine";
        std::unique_ptr<HhDialog> made(MakeHizThroughSetBasePage(active, c.mode));
        auto* page = dynamic_cast<CHizThroughSetBaseDlg*>(made.get());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Mode(), c.mode);
        LineSettingsPort& settings = page->Model().Settings();
        // Channel B's frame type before the change, which the through engine must leave as it is.
        const std::uint8_t lineB = engine->GetChannelB()->GetFrameType();
        settings.SetFrameType(3);
        settings.SetLineInterface1(1);
        settings.SetEventPeriod(2);
        EXPECT_EQ(engine->GetChannelA()->GetFrameType(), 3);
        EXPECT_EQ(engine->GetChannelB()->GetFrameType(), c.lineBToo ? 3 : lineB);
        EXPECT_EQ(settings.GetFrameType(), 3u);
        EXPECT_EQ(settings.GetLineInterface1(), 1u);
        EXPECT_EQ(engine->GetPeriodMode(), 2);
        EXPECT_EQ(settings.GetEventPeriod(), 2u);
        // The period goes back to 0 before the next case.
        settings.SetEventPeriod(0);
    }
    auto* terminal = dynamic_cast<ActiveEngine*>(manager.SelectModuleManager().ActivateTerminal());
    ASSERT_NE(terminal, nullptr);
    // A termination engine gets no page for either mode.
    EXPECT_EQ(MakeHizThroughSetBasePage(terminal, kHizThroughMonitoring), nullptr);
}
