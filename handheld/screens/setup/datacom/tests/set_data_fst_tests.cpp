// The datacom set-up page: its rules headless over a recording engine (X.21
// and the character patterns, the V.24 rate limit, the clock sources, the
// configuration dialog's kind, Start), and the page as a window offscreen.
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "choice_list.h"
#include "data_set_ex3_dlg.h"
#include "datacom_fakes.h"
#include "modal_runner.h"
#include "set_data_fst_dlg.h"
#include "setting_popups.h"
#include "terminal_fakes.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using FakeDatacomEngine = FakeEngineOf<FakeDatacom>;

// Pattern codes that the tests treat as character patterns. Switching to synchronous transmission
// resets every code from kQbf1 upward.
constexpr std::uint8_t kQbf1 = 9, kQbf2 = 10, kQbf4 = 12;

// The model is built over the fake twice, once as its settings port and once as its engine, so
// every write lands in one log.
class SetDataFstTest : public SetupPageTest {
  protected:
    // The model shown from the engine, with the calls of that cleared.
    SetDataFstModel& open()
    {
        // Each call replaces the model, so a test that changes fields calls open again to have
        // them read.
        model = std::make_unique<SetDataFstModel>(engine, engine);
        model->RefreshFromEngine();
        engine.calls.clear();
        return *model;
    }
    // Both helpers read the model's control table rather than widgets, so these tests run without
    // a window.
    QString text(int id) const { return model->Controls().At(id).text; }
    bool enabled(int id) const { return model->Controls().At(id).enabled; }

    FakeDatacomEngine engine;
    ScriptedPopups popups;
    std::unique_ptr<SetDataFstModel> model;
};

} // namespace

TEST_F(SetDataFstTest, X21ForcesSynchronousAndResetsACharacterPattern)
{
    engine.lineInterface = 1; // V.35, DTE, asynchronous, "QBF2"
    engine.mode = 1;
    engine.pattern = kQbf2;
    SetDataFstModel& m = open();
    EXPECT_EQ(text(SetDataFstModel::kTransmission), QStringLiteral("Асинх"));
    EXPECT_TRUE(enabled(SetDataFstModel::kTransmission));

    // Row 3 is chosen in the Line pop-up, and the pop-up is expected to open on the current
    // interface, 1.
    popups.answers = {3};
    ASSERT_TRUE(m.OnBtnInterface(popups));
    EXPECT_EQ(popups.choices.back().popup, SetupChoice::Line);
    EXPECT_EQ(popups.choices.back().preset, 1);
    EXPECT_EQ(text(SetDataFstModel::kInterface), QStringLiteral("X.21"));
    EXPECT_EQ(text(SetDataFstModel::kTransmission), QStringLiteral("Синх"));
    EXPECT_FALSE(enabled(SetDataFstModel::kTransmission));
    // Synchronous before the engine gets the interface; then the X.21 DTE clocks.
    EXPECT_EQ(engine.calls, QStringList({"SetSyncAsyncMode(0)", "SetPattern(1,0xecf0ecf0)", "SetPolarity(1)",
                                         "SetLineInterface(3)", "SetRxClkMode(1)", "SetTxClkMode(1)"}));

    // V.35 gives the button back; transmission and pattern stay.
    engine.calls.clear();
    popups.answers = {1};
    ASSERT_TRUE(m.OnBtnInterface(popups));
    EXPECT_TRUE(enabled(SetDataFstModel::kTransmission));
    EXPECT_EQ(text(SetDataFstModel::kTransmission), QStringLiteral("Синх"));
    // Only the interface and the transmit clock are written. The receive clock keeps the 1 written
    // for X.21, the mode stays synchronous and the pattern stays 1.
    EXPECT_EQ(engine.calls, QStringList({"SetLineInterface(1)", "SetTxClkMode(0)"}));
    EXPECT_EQ(engine.pattern, 1);
    EXPECT_EQ(engine.mode, 0);
}

TEST_F(SetDataFstTest, SynchronousTransmissionResetsOnlyCharacterPatterns)
{
    // Tries every code from 0 to 12. rxClkMode is preset to 1 so that the DTE clock set-up writes
    // nothing and only the transmission and pattern writes are logged.
    for (std::uint8_t pattern = 0; pattern <= kQbf4; ++pattern) {
        SCOPED_TRACE(pattern);
        engine.mode = 1;
        engine.pattern = pattern;
        engine.rxClkMode = 1;
        SetDataFstModel& m = open();
        popups.answers = {0};
        ASSERT_TRUE(m.OnBtnTransmission(popups));
        EXPECT_EQ(popups.choices.back().popup, SetupChoice::SendMode);
        EXPECT_EQ(text(SetDataFstModel::kTransmission), QStringLiteral("Синх"));
        QStringList expected{"SetSyncAsyncMode(0)"};
        if (pattern >= kQbf1)
            expected << "SetPattern(1,0xecf0ecf0)"
                     << "SetPolarity(1)";
        EXPECT_EQ(engine.calls, expected);
    }
}

TEST_F(SetDataFstTest, V24LimitsNTo2InSynchronousTransmission)
{
    struct Case {
        std::uint8_t mode, rate, n;
        QStringList calls;
    };
    // Interface 0 in synchronous mode caps N at 2 only with rate code 7. N 5 or 3 is written back
    // as 2, while N 2, rate code 6 or asynchronous mode writes nothing.
    const Case cases[] = {
        {0, 7, 5, {"SetSyncTxRate(7,2)"}},
        {0, 7, 3, {"SetSyncTxRate(7,2)"}},
        {0, 7, 2, {}},
        {0, 6, 5, {}},
        {1, 7, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.rate) << " " << int(c.n));
        engine.lineInterface = 0;
        engine.mode = c.mode;
        engine.syncRate = c.rate;
        engine.speedN = c.n;
        engine.calls.clear();
        SetDataFstModel m(engine, engine);
        m.RefreshFromEngine();
        QStringList limit = engine.calls.filter("SetSyncTxRate");
        EXPECT_EQ(limit, c.calls);

        // Choosing V.24 again applies the same limit.
        engine.speedN = c.n;
        engine.calls.clear();
        popups.answers = {0};
        ASSERT_TRUE(m.OnBtnInterface(popups));
        EXPECT_EQ(engine.calls.filter("SetSyncTxRate"), c.calls);
    }
}

TEST_F(SetDataFstTest, ClockSourcesFollowSideInterfaceAndTransmission)
{
    struct Case {
        std::uint8_t side, mode, lineInterface, rx, tx;
        QStringList calls;
    };
    // Synchronous DTE on V.35 needs rx 1 and tx 0, X.21 as DTE needs both 1, and X.21 as DCE needs
    // both 0. For X.21 the refresh also writes SetSyncAsyncMode(0) although the mode is already 0.
    // The DCE V.35 case with both clocks at 1 and the two asynchronous cases write nothing.
    const Case cases[] = {
        {0, 0, 1, 0, 1, {"SetRxClkMode(1)", "SetTxClkMode(0)"}}, // DTE synchronous V.35
        {0, 0, 1, 1, 0, {}},                                     // already right
        {0, 0, 3, 0, 0, {"SetSyncAsyncMode(0)", "SetRxClkMode(1)", "SetTxClkMode(1)"}}, // DTE X.21
        {1, 0, 3, 1, 1, {"SetSyncAsyncMode(0)", "SetRxClkMode(0)", "SetTxClkMode(0)"}}, // DCE X.21
        {1, 0, 1, 1, 1, {}},                                                            // DCE V.35
        {0, 1, 1, 0, 1, {}},                                                            // DTE asynchronous
        {1, 1, 6, 1, 1, {}},                                                            // DCE asynchronous
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.side) << int(c.mode) << int(c.lineInterface));
        engine.side = c.side;
        engine.mode = c.mode;
        engine.lineInterface = c.lineInterface;
        engine.rxClkMode = c.rx;
        engine.txClkMode = c.tx;
        // Pattern 1 is not a character pattern, so no pattern reset enters the log.
        engine.pattern = 1;
        engine.calls.clear();
        SetDataFstModel m(engine, engine);
        m.RefreshFromEngine();
        EXPECT_EQ(engine.calls, c.calls);
    }

    // A change of side re-applies them: V.35 synchronous, DCE to DTE.
    engine.side = 1;
    engine.mode = 0;
    engine.lineInterface = 1;
    engine.rxClkMode = 0;
    engine.txClkMode = 1;
    SetDataFstModel& m = open();
    popups.answers = {0};
    ASSERT_TRUE(m.OnBtnMode(popups));
    EXPECT_EQ(popups.choices.back().popup, SetupChoice::TestMode);
    EXPECT_EQ(text(SetDataFstModel::kMode), QStringLiteral("DTE"));
    // The side is written before the clock modes that depend on it.
    EXPECT_EQ(engine.calls, QStringList({"SetDTEDCEMode(0)", "SetRxClkMode(1)", "SetTxClkMode(0)"}));
}

TEST_F(SetDataFstTest, ConfigurationDialogOffersAutomaticConfigurationOnlyWhereItWorks)
{
    struct Case {
        std::uint8_t side, mode, lineInterface;
        int kind;
    };
    // Kind 3 appears only for side 0, mode 0 and interface 0, 1, 2 or 5, which are the cases where
    // the fake's CanAutoConfigure returns 1. Every other case expects -1.
    const Case cases[] = {
        {0, 0, 1, 3},  {0, 0, 0, 3},  {0, 0, 2, 3},  {0, 0, 5, 3},  {1, 0, 1, -1},
        {0, 1, 1, -1}, {0, 0, 3, -1}, {0, 0, 4, -1}, {0, 0, 6, -1}, {0, 0, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.side) << int(c.mode) << int(c.lineInterface));
        engine.side = c.side;
        engine.mode = c.mode;
        engine.lineInterface = c.lineInterface;
        SetDataFstModel& m = open();
        EXPECT_FALSE(m.OnBtnConfig(popups)); // cancelled: nothing applied
        EXPECT_EQ(popups.configKinds.back(), c.kind);
        EXPECT_TRUE(engine.calls.isEmpty());
    }

    // A set chosen: applied, then everything shown from the engine again.
    engine.side = 0;
    engine.mode = 1;
    engine.lineInterface = 1;
    SetDataFstModel& m = open();
    popups.answers = {QStringLiteral("LAB")};
    // The fake's ApplyConfig only logs, so the set's values are placed in the fields beforehand.
    // The texts checked below can only come from reading the engine again after the apply.
    engine.lineInterface = 6; // what the set holds
    engine.side = 1;
    ASSERT_TRUE(m.OnBtnConfig(popups));
    EXPECT_EQ(engine.calls, QStringList({"ApplyConfig(LAB)"}));
    EXPECT_EQ(text(SetDataFstModel::kConfig), QStringLiteral("LAB"));
    EXPECT_EQ(text(SetDataFstModel::kInterface), QStringLiteral("EIA-530"));
    EXPECT_EQ(text(SetDataFstModel::kMode), QStringLiteral("DCE"));
}

TEST_F(SetDataFstTest, StartOffersToKeepTheSettingsThenOpensTheResult)
{
    // Records the arguments each opener call receives, so the two starts can be compared.
    struct Opened {
        ActiveEngine* engine;
        int characterPattern, transmission, live;
    };
    std::vector<Opened> opened;
    const auto opener = [&](ActiveEngine* e, int c, int t, int l) { opened.push_back({e, c, t, l}); };

    // Pattern 8 with synchronous transmission is expected to give character flag 0 and
    // transmission 0. kQbf4 with asynchronous transmission is expected to give 1 and 1.
    engine.pattern = 8;
    engine.mode = 0;
    open().OnBtnStart(opener);
    engine.mode = 1;
    engine.pattern = kQbf4;
    open().OnBtnStart(opener);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].engine, static_cast<ActiveEngine*>(&engine));
    EXPECT_EQ(opened[0].characterPattern, 0);
    EXPECT_EQ(opened[0].transmission, 0);
    EXPECT_EQ(opened[0].live, 1);
    EXPECT_EQ(opened[1].characterPattern, 1);
    EXPECT_EQ(opened[1].transmission, 1);

    // Changed settings: the offer comes first (declined here); the name is
    // read again afterwards, as the offer may have made another set current.
    engine.changed = 1;
    SetDataFstModel& m = open();
    EXPECT_EQ(text(SetDataFstModel::kConfig), QStringLiteral("Default"));
    // Set after open, so the name reads "Default" before the offer and "LAB" after it only if the
    // model reads the name again.
    engine.current = QStringLiteral("LAB");
    MessageBoxRecorder boxes;
    boxes.answers = {IDCANCEL};
    std::size_t boxesAtOpen = 0;
    // The opener stores how many boxes had been shown when it ran, which proves the offer came
    // before the result opened.
    m.OnBtnStart([&](ActiveEngine*, int, int, int) { boxesAtOpen = boxes.shown.size(); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Сохранить изменения в текущих настройках?"));
    EXPECT_EQ(boxesAtOpen, 1u);
    EXPECT_EQ(text(SetDataFstModel::kConfig), QStringLiteral("LAB"));
}

// --- The page ---

namespace {

// Adds FakeLines for the lead page. make builds the window with the scripted pop-ups over the same
// fake used as engine and settings port.
class SetDataFstPageTest : public SetDataFstTest {
  protected:
    CSkinButton& button(int id) const
    {
        auto* b = page->Item<CSkinButton>(id);
        EXPECT_NE(b, nullptr) << id;
        return *b;
    }
    void tap(int id) { QTest::mouseClick(&button(id), Qt::LeftButton); }
    void make()
    {
        page = std::make_unique<CSetDataFstDlg>(&engine, &engine, &lines);
        page->SetPopups(&popups);
        page->Create();
    }

    FakeLines lines;
    std::unique_ptr<CSetDataFstDlg> page;
};

} // namespace

TEST_F(SetDataFstPageTest, ShowsTheEngineAndRunsTheSettingsWizard)
{
    engine.lineInterface = 3;
    engine.side = 1;
    make();
    EXPECT_EQ(page->TemplateId(), 173);
    EXPECT_EQ(button(SetDataFstModel::kConfig).text(), QStringLiteral("Default"));
    EXPECT_EQ(button(SetDataFstModel::kInterface).text(), QStringLiteral("X.21"));
    EXPECT_EQ(button(SetDataFstModel::kMode).text(), QStringLiteral("DCE"));
    EXPECT_EQ(button(SetDataFstModel::kTransmission).text(), QStringLiteral("Синх"));
    EXPECT_FALSE(button(SetDataFstModel::kTransmission).isEnabled());
    EXPECT_EQ(button(SetDataFstModel::kLeads).text(), QStringLiteral("Сигнал установления соединения"));
    EXPECT_EQ(button(SetDataFstModel::kSettings).text(), QStringLiteral("Настройки"));
    EXPECT_EQ(button(SetDataFstModel::kStart).text(), QStringLiteral("Старт"));

    // Interface 6 is not X.21, so the transmission button is enabled again.
    popups.answers = {6};
    tap(SetDataFstModel::kInterface);
    EXPECT_EQ(button(SetDataFstModel::kInterface).text(), QStringLiteral("EIA-530"));
    EXPECT_TRUE(button(SetDataFstModel::kTransmission).isEnabled());

    // Synchronous: the pattern page and the synchronous page.
    tap(SetDataFstModel::kSettings);
    popups.answers = {1};
    tap(SetDataFstModel::kTransmission);
    EXPECT_EQ(button(SetDataFstModel::kTransmission).text(), QStringLiteral("Асинх"));
    tap(SetDataFstModel::kSettings);
    ASSERT_EQ(popups.wizards.size(), 2u);
    EXPECT_EQ(popups.wizards[0].first, QStringLiteral("Передача данных"));
    EXPECT_EQ(popups.wizards[0].second, std::vector<int>({176, 195}));
    EXPECT_EQ(popups.wizards[1].second, std::vector<int>({176, 182}));
}

TEST_F(SetDataFstPageTest, LeadsButtonOpensTheLeadPageOnTheControlLines)
{
    lines.interfaceA = 1;
    lines.interfaceB = 7; // not the side shown
    make();
    // The lead page opens as a modal dialog. It must show interface A, not B, and OK without edits
    // must leave lines.calls empty.
    QTimer::singleShot(0, [] {
        auto* leads = dynamic_cast<CDataSetEx3Dlg*>(QApplication::activeModalWidget());
        if (!leads) {
            ADD_FAILURE() << "no lead page";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        EXPECT_EQ(leads->TemplateId(), 183);
        EXPECT_EQ(leads->Model().Interface(), 1);
        leads->EndDialog(IDOK);
    });
    tap(SetDataFstModel::kLeads);
    EXPECT_TRUE(lines.calls.isEmpty());
}

TEST(DatacomSetupPopups, TheDialogsOfThePageAndTheLeadPage)
{
    struct Case {
        SetupChoice popup;
        int preset;
        QStringList rows;
    };
    const Case cases[] = {
        {SetupChoice::Line, 3, {"V.24", "V.35", "V.36", "X.21", "RS-449", "RS-485", "EIA-530", "EIA-530A"}},
        {SetupChoice::TestMode, 1, {"DTE", "DCE"}},
        {SetupChoice::SendMode, 1, {"Синх", "Асинх"}},
        {SetupChoice::OnOff, 0, {"OFF", "ON"}},
    };
    // With no parent these pop-ups open real dialogs. Each case checks the row texts, checks that
    // the preset row is preselected, and checks that choosing the last row returns its index.
    DialogSetupPopups popups(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.join(',').toStdString());
        QStringList rows;
        int shownRow = -1;
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<CSettingPopupDlg*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no pop-up";
                return;
            }
            rows = d->Choices().RowTexts();
            auto* list = d->Item<CChoiceList>(CSettingPopupDlg::kListId);
            shownRow = list->GetCurSel();
            list->SetCurSel(static_cast<int>(c.rows.size()) - 1);
            QTest::mouseClick(d->Item<CSkinButton>(IDOK), Qt::LeftButton);
        });
        const std::optional<int> v = popups.Choose({c.popup, c.preset});
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(shownRow, c.preset);
        EXPECT_EQ(v, std::optional<int>(static_cast<int>(c.rows.size()) - 1));
    }
}
