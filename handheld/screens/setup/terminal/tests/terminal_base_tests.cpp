// The termination setting page: its captions from the engine, the value
// pop-ups, the configuration sets, the settings wizard and the start sequence,
// on the model and on the page offscreen.
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "CTerminalFunction.h"
#include "CTestFunctionManager.h"
#include "DatabaseFiles.h"
#include "app_home.h"
#include "fresh_hardware.h"
#include "globals.h"
#include "modal_runner.h"
#include "terminal_fakes.h"
#include "terminal_set_base_dlg.h"
#include "terminal_set_pages.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using M = TerminalSetBaseModel;

// One call of the result opener, as recordOpen stores it.
struct Opened {
    ActiveEngine* engine;
    int frameStructure;
    int live;
};

// Each test gets a temporary app home with a fresh database, a fake engine that serves as both
// ActiveEngine and TerminalSettingsPort, and scripted pop-ups.
class TerminalBaseTest : public SetupPageTest {
  protected:
    void SetUp() override
    {
        SetupPageTest::SetUp();
        // The home must exist before it is set as the app home and the database is created in it.
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        SetDataFileNames(0);
        QString error;
        // On failure, the error text is printed with the assertion.
        ASSERT_TRUE(CreateDatabaseFile(qv::homePath(g_databaseFileName), &error)) << qPrintable(error);
    }
    M::ResultOpener recordOpen()
    {
        // Replaces the main dialog's result opener and records each call in opened.
        return [this](ActiveEngine* e, int frame, int live) { opened.push_back({e, frame, live}); };
    }
    QString caption(const M& m, int id) const { return m.Controls().At(id).text; }

    QTemporaryDir home_;
    FakeTerminalEngine engine;
    ScriptedPopups popups;
    std::vector<Opened> opened;
};

} // namespace

TEST_F(TerminalBaseTest, CaptionsShowTheEngineValuesAndAValueOutsideTheTableKeepsTheCaption)
{
    struct Case {
        std::uint32_t interface, lineCode, frame;
        const char *interfaceText, *codeText, *frameText;
    };
    // Interface 0 and 1, codes 1 and 0, and frames 0 to 4 each map to one caption. The third row
    // gives 0x100 and 0x101, whose low bytes 0 and 1 pick the same captions as 0 and 1.
    const Case cases[] = {
        {0, 1, 0, "Несбалансир.", "AMI", "Неструктурированный"},
        {1, 0, 1, "Баланс", "HDB3", "PCM30"},
        {0x100, 0x101, 2, "Несбалансир.", "AMI", "PCM30CRC"}, // the low 8 bits count
        {1, 1, 3, "Баланс", "AMI", "PCM31CRC"},
        {0, 0, 4, "Несбалансир.", "HDB3", "PCM31"},
    };
    for (const Case& c : cases) {
        // The comma operator sets all three fields in one statement.
        engine.lineInterface = c.interface, engine.lineCode = c.lineCode, engine.frameType = c.frame;
        M model(engine, engine);
        model.UpdateControls();
        EXPECT_EQ(caption(model, M::kInterface), QString::fromUtf8(c.interfaceText));
        EXPECT_EQ(caption(model, M::kCoding), QString::fromUtf8(c.codeText));
        EXPECT_EQ(caption(model, M::kFrameType), QString::fromUtf8(c.frameText));
        // The fake's current configuration name starts as Default.
        EXPECT_EQ(caption(model, M::kConfig), QStringLiteral("Default"));
    }
    engine.current = QStringLiteral("Lab 2");
    M model(engine, engine);
    model.UpdateControls();
    EXPECT_EQ(caption(model, M::kConfig), QStringLiteral("Lab 2"));
    // Frame 7 and code 9 are outside the tables, so the captions keep PCM31 from frame 4 and HDB3
    // from code 0, shown just before.
    engine.frameType = 7;
    engine.lineCode = 9;
    model.UpdateControls();
    EXPECT_EQ(caption(model, M::kFrameType), QStringLiteral("PCM31"));
    EXPECT_EQ(caption(model, M::kCoding), QStringLiteral("HDB3"));
    // Showing captions only reads the engine, so no setter is recorded.
    EXPECT_TRUE(engine.calls.isEmpty()) << qPrintable(engine.calls.join(' '));
}

TEST_F(TerminalBaseTest, ChosenValuesGoToTheEngineWithTheirCaptions)
{
    M model(engine, engine);
    model.UpdateControls();
    // The answers are used in order: interface 1, code 1, frame structure 3.
    popups.answers = {1, 1, 3};
    EXPECT_TRUE(model.OnInterface(popups));
    EXPECT_TRUE(model.OnCoding(popups));
    EXPECT_TRUE(model.OnFrameType(popups));
    EXPECT_EQ(caption(model, M::kInterface), QStringLiteral("Баланс"));
    EXPECT_EQ(caption(model, M::kCoding), QStringLiteral("AMI"));
    EXPECT_EQ(caption(model, M::kFrameType), QStringLiteral("PCM31CRC"));
    EXPECT_EQ(engine.calls, (QStringList{"SetLineInterface1(1)", "SetHDB3AIM(1)", "SetFrameType(3)"}));
    ASSERT_EQ(popups.choices.size(), 3u);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::Interface);
    EXPECT_EQ(popups.choices[1].popup, SetupChoice::Code);
    EXPECT_EQ(popups.choices[2].popup, SetupChoice::FrameType);
    EXPECT_EQ(popups.choices[2].arg1, 0) << "all five structures";
    for (const ChoiceAsk& a : popups.choices)
        EXPECT_EQ(a.preset, 0) << "opened on the page's value";
    EXPECT_EQ(model.FrameStructure(), 3);
}

TEST_F(TerminalBaseTest, CancelInAnyPopupChangesNeitherCaptionNorEngine)
{
    using Handler = bool (M::*)(SetupPopups&);
    // Each handler is called through a member pointer on a fresh model, and a monostate answer
    // means cancel.
    for (Handler h : {&M::OnConfig, &M::OnInterface, &M::OnCoding, &M::OnFrameType}) {
        engine.calls.clear();
        M model(engine, engine);
        model.UpdateControls();
        const auto before = model.Controls().All();
        popups.answers = {std::monostate{}};
        EXPECT_FALSE((model.*h)(popups));
        // Every caption is compared with its value from before the cancelled pop-up.
        EXPECT_EQ(model.Controls().All().size(), before.size());
        for (const auto& [id, state] : before)
            EXPECT_EQ(model.Controls().At(id).text, state.text) << id;
        EXPECT_TRUE(engine.calls.isEmpty()) << qPrintable(engine.calls.join(' '));
    }
}

TEST_F(TerminalBaseTest, AChosenConfigurationIsAppliedAndAllCaptionsReadAgain)
{
    M model(engine, engine);
    model.UpdateControls();
    // What applying "A" does to the engine.
    engine.lineInterface = 1, engine.lineCode = 1, engine.frameType = 4;
    popups.answers = {QStringLiteral("A")};
    EXPECT_TRUE(model.OnConfig(popups));
    // The configuration list is asked for the termination kind, 0.
    EXPECT_EQ(popups.configKinds, std::vector<int>{0});
    EXPECT_EQ(engine.calls, QStringList{"ApplyConfig(A)"});
    EXPECT_EQ(caption(model, M::kConfig), QStringLiteral("A"));
    EXPECT_EQ(caption(model, M::kInterface), QStringLiteral("Баланс"));
    EXPECT_EQ(caption(model, M::kCoding), QStringLiteral("AMI"));
    EXPECT_EQ(caption(model, M::kFrameType), QStringLiteral("PCM31"));
    EXPECT_EQ(model.FrameStructure(), 4);
}

TEST_F(TerminalBaseTest, StartOffersToKeepChangedSettingsAndAlwaysOpensTheResult)
{
    // The message-box answer codes used by the recorder.
    constexpr int kYes = 1, kNo = 2;
    struct Case {
        const char* what;
        int changed;
        std::deque<int> boxAnswers;
        std::deque<std::optional<QString>> names;
        int boxes;
        int keyboards;
        const char* nameAfter;
        QStringList writes;
    };
    // Only a changed engine asks. A Yes then opens the keypad, and only a name typed there saves
    // the configuration and makes it the current one.
    const Case cases[] = {
        {"unchanged", 0, {}, {}, 0, 0, "Default", {}},
        {"changed, no", 1, {kNo}, {}, 1, 0, "Default", {}},
        {"changed, keyboard cancelled", 1, {kYes}, {std::nullopt}, 1, 1, "Default", {}},
        {"changed, kept as N1", 1, {kYes}, {QStringLiteral("N1")}, 1, 1, "N1",
         {"SaveConfig(N1,1)", "SetCurrentConfigName(N1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTerminalEngine e;
        e.changed = c.changed;
        // Starts at frame 2; the pop-up answer 1 changes it before Start.
        e.frameType = 2;
        M model(e, e);
        model.UpdateControls();
        popups.answers = {1};
        ASSERT_TRUE(model.OnFrameType(popups)); // a change not stored anywhere
        // Only the calls made by Start are compared.
        e.calls.clear();
        MessageBoxRecorder boxes(kNo);
        boxes.answers = c.boxAnswers;
        KeypadRecorder keys;
        keys.answers = c.names;
        opened.clear();
        model.OnStart(recordOpen());
        EXPECT_EQ(static_cast<int>(boxes.shown.size()), c.boxes);
        EXPECT_EQ(static_cast<int>(keys.asked.size()), c.keyboards);
        EXPECT_EQ(e.calls, c.writes);
        EXPECT_EQ(caption(model, M::kConfig), QString::fromUtf8(c.nameAfter));
        // Whatever was answered, the result opens once, with frame structure 1 and live 1.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].engine, static_cast<ActiveEngine*>(&e));
        EXPECT_EQ(opened[0].frameStructure, 1);
        EXPECT_EQ(opened[0].live, 1);
        EXPECT_EQ(e.frameType, 1u) << "the changed settings stay in force";
    }
}

// --- The page, offscreen ---

TEST_F(TerminalBaseTest, PageTapsRunThePopupsTheWizardAndStart)
{
    engine.lineCode = 1;
    // The borrowing constructor: the fake serves as both engine and settings, and nothing is
    // owned.
    CTerminalSetBaseDlg page(&engine, &engine);
    page.SetPopups(&popups);
    page.SetResultOpener(recordOpen());
    // After Create, the buttons carry the model's captions.
    page.Create();
    EXPECT_EQ(page.TemplateId(), 217);
    const auto text = [&](int id) { return page.Item<CSkinButton>(id)->text(); };
    EXPECT_EQ(text(M::kConfig), QStringLiteral("Default"));
    EXPECT_EQ(text(M::kInterface), QStringLiteral("Несбалансир."));
    EXPECT_EQ(text(M::kCoding), QStringLiteral("AMI"));
    EXPECT_EQ(text(M::kFrameType), QStringLiteral("Неструктурированный"));
    EXPECT_EQ(text(M::kMoreSettings), QStringLiteral("Настройки"));
    EXPECT_EQ(text(M::kStart), QStringLiteral("Старт"));

    popups.answers = {3};
    // A tap runs the frame-structure pop-up, which gets answer 3.
    QTest::mouseClick(page.Item<CSkinButton>(M::kFrameType), Qt::LeftButton);
    EXPECT_EQ(text(M::kFrameType), QStringLiteral("PCM31CRC"));
    EXPECT_EQ(engine.calls, QStringList{"SetFrameType(3)"});

    // The wizard gets page 1 then page 2 (idle code shown, frame structure
    // 3), and both are gone after it.
    QPointer<HhDialog> one, two;
    // Runs while the wizard holds the pages. The QPointers then show whether both were deleted
    // after it.
    popups.duringWizard = [&](const QList<HhDialog*>& pages) {
        ASSERT_EQ(pages.size(), 2);
        one = pages[0], two = pages[1];
        auto* ex2 = dynamic_cast<CTerminalSetEx2Dlg*>(pages[1]);
        ASSERT_NE(ex2, nullptr);
        EXPECT_EQ(ex2->Model().FrameStructure(), 3);
        // The second further page gets idle code shown 1 and the frame structure 3 chosen above.
        EXPECT_EQ(ex2->Model().IdleCodeShown(), 1);
        EXPECT_NE(dynamic_cast<CTerminalSetEx1Dlg*>(pages[0]), nullptr);
        EXPECT_EQ(pages[0]->parentWidget(), nullptr);
    };
    QTest::mouseClick(page.Item<CSkinButton>(M::kMoreSettings), Qt::LeftButton);
    ASSERT_EQ(popups.wizards.size(), 1u);
    EXPECT_EQ(popups.wizards[0].first, QStringLiteral("Терминация"));
    EXPECT_EQ(popups.wizards[0].second, (std::vector<int>{218, 220}));
    // Both pages are gone once OnMoreSettings returns.
    EXPECT_TRUE(one.isNull());
    EXPECT_TRUE(two.isNull());

    // Start here shows no message box and opens the result with the frame structure 3 chosen
    // above.
    MessageBoxRecorder boxes;
    QTest::mouseClick(page.Item<CSkinButton>(M::kStart), Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].frameStructure, 3);
}

TEST_F(TerminalBaseTest, OnlyTheTerminationEngineGetsThePage)
{
    std::unique_ptr<HhDialog> page(MakeTerminalSetBasePage(&engine));
    EXPECT_NE(dynamic_cast<CTerminalSetBaseDlg*>(page.get()), nullptr);
    // A null engine passes neither dynamic_cast, so no page is made.
    EXPECT_EQ(MakeTerminalSetBasePage(nullptr), nullptr);
}

TEST_F(TerminalBaseTest, ThePageOfTheProgramsEngineReadsAndSetsIt)
{
    FreshHardware hw(0);
    CTestFunctionManager manager(MakeProgramEngine);
    // A real engine from the program's module manager, so the page takes the adapter path.
    auto* terminal = static_cast<CTerminalFunction*>(manager.SelectModuleManager().ActivateTerminal());
    ASSERT_NE(terminal, nullptr);
    // Set on the engine before the page is made, so the port's first read shows the engine's own
    // value.
    terminal->SetFrameType(2);
    std::unique_ptr<HhDialog> made(MakeTerminalSetBasePage(dynamic_cast<ActiveEngine*>(terminal)));
    auto* page = dynamic_cast<CTerminalSetBaseDlg*>(made.get());
    ASSERT_NE(page, nullptr);
    TerminalSettingsPort& settings = page->Model().Settings();
    EXPECT_EQ(settings.GetFrameType(), 2u);

    settings.SetFrameType(4);
    settings.SetPattern(8, 0x1A2B);
    // Words 0 and 2 are 0x000E, binary 1110, with three bits each, so both counts come back as 3.
    settings.SetSlots({0x000E, 0x0000, 0x000E, 0x0000});
    EXPECT_EQ(terminal->GetFrameType(), 4);
    EXPECT_EQ(terminal->GetPattern(), 8);
    EXPECT_EQ(terminal->GetPattern16bit(), 0x1A2Bu);
    std::uint16_t masks[4] = {};
    terminal->GetSlots(masks);
    EXPECT_EQ(masks[0], 0x000E);
    std::uint8_t tx = 0;
    std::uint8_t rx = 0;
    settings.GetSlotCounts(tx, rx);
    EXPECT_EQ(tx, 3);
    EXPECT_EQ(rx, 3);
    // Setting the pattern and the slots left the frame structure at 4.
    EXPECT_EQ(settings.GetFrameType(), 4u);
}
