// The converter test's first page headless over a recording engine: the test
// type from the receiving side, the change of test type, the interface rules
// of V.24 and G.703, the pop-ups and their titles, the lead set, the wizard's
// direction and title, and Start opening the window of the receiving side.
#include "CQVMessageBox.h"
#include "converter_fakes.h"
#include "globals.h"
#include "modal_runner.h"
#include "string_table.h"
#include "terminal_fakes.h"
#include "trans_set_base_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using M = TransSetBaseModel;

// The sides and DTE/DCE, recorded with the engine's other setters.
class FakeSides final : public TransSidesPort {
  public:
    explicit FakeSides(FakeConverter& engine) : e_(engine) {}
    void SetTxType(std::uint8_t v) override { e_.txType = v, log("SetTxType", v); }
    void SetRxType(std::uint8_t v) override { e_.rxType = v, log("SetRxType", v); }
    void SetDTEDCEMode(std::uint8_t v) override { e_.dteDce = v, log("SetDTEDCEMode", v); }

  private:
    void log(const char* name, int v)
    {
        e_.calls << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v);
    }
    FakeConverter& e_;
};

using Words = std::array<std::uint16_t, 4>;

class TransSetBaseTest : public SetupPageTest {
  protected:
    void TearDown() override
    {
        g_deviceVariant = 0;
        SetupPageTest::TearDown();
    }
    void SetUp() override
    {
        SetupPageTest::SetUp();
        engine.frameType = 1;
    }
    void setWords(const Words& w) { std::copy(w.begin(), w.end(), engine.words); }
    M& open()
    {
        model = std::make_unique<M>(engine, sides, test);
        model->RefreshDisplay();
        return *model;
    }
    QString text(int id) const { return model->Controls().At(id).text; }
    // Whether the DTE/DCE row and the lead button are offered.
    bool datacomRows() const
    {
        const EditorControls& c = model->Controls();
        const bool shown = c.At(M::kModeLabel).visible && c.At(M::kMode).visible;
        EXPECT_EQ(shown, c.At(M::kLeads).enabled);
        return shown;
    }

    FakeConverter engine;
    FakeSides sides{engine};
    FakeLinePairEngine test;
    ScriptedPopups popups;
    std::unique_ptr<M> model;
};

} // namespace

TEST_F(TransSetBaseTest, TheReceivingSideChoosesTheTestTypeAndTheSideShown)
{
    struct Case {
        std::uint8_t tx, rx;
        QString testType, label, interface;
        int leadsSide;
        std::optional<int> direction;
    };
    const Case cases[] = {
        {1, 8, "Mux", "Интерфейс передачи", "V.35", 1, 1},
        {9, 8, "Mux", "Интерфейс передачи", "G.703 CO.", 1, 3},
        {8, 7, "Demux", "Интерфейс приема", "EIA-530A", 0, 0},
        {8, 9, "Demux", "Интерфейс приема", "G.703 CO.", 0, 2},
        // Stored pairs without one E1 side: no wizard.
        {3, 2, "Demux", "Интерфейс приема", "V.36", 0, std::nullopt},
        {8, 8, "Mux", "Интерфейс передачи", "E1", 1, std::nullopt},
        {9, 9, "Demux", "Интерфейс приема", "G.703 CO.", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(c.tx).arg(c.rx).toStdString());
        engine.txType = c.tx;
        engine.rxType = c.rx;
        M& m = open();
        EXPECT_EQ(text(M::kTestType), c.testType);
        EXPECT_EQ(text(M::kInterfaceLabel), c.label);
        EXPECT_EQ(text(M::kInterface), c.interface);
        EXPECT_EQ(text(M::kConfig), QStringLiteral("Default"));
        EXPECT_EQ(m.LeadsSide(), c.leadsSide);
        EXPECT_EQ(m.WizardDirection(), c.direction);
    }
}

TEST_F(TransSetBaseTest, ChangingTheTestTypeMovesE1AndLeavesTheOtherSideOnV24)
{
    engine.txType = 1;
    engine.rxType = 8;
    M& m = open();
    engine.calls.clear();
    popups.answers = {1};
    ASSERT_TRUE(m.OnTestType(popups));
    EXPECT_EQ(popups.choices.back().popup, SetupChoice::MuxDemux);
    EXPECT_EQ(popups.choices.back().preset, M::kMux);
    EXPECT_EQ(engine.calls, (QStringList{"SetTxType(8)", "SetRxType(0)"}));
    EXPECT_EQ(text(M::kTestType), QStringLiteral("Demux"));
    EXPECT_EQ(text(M::kInterfaceLabel), QStringLiteral("Интерфейс приема"));
    EXPECT_EQ(text(M::kInterface), QStringLiteral("V.24"));
    EXPECT_EQ(m.WizardDirection(), 0);
    EXPECT_EQ(m.LeadsSide(), 0);

    // Back to Mux: the receiving side becomes E1, the transmit side V.24.
    engine.calls.clear();
    popups.answers = {0};
    ASSERT_TRUE(m.OnTestType(popups));
    EXPECT_EQ(engine.calls, (QStringList{"SetRxType(8)", "SetTxType(0)"}));
    EXPECT_EQ(text(M::kInterface), QStringLiteral("V.24"));
    EXPECT_EQ(m.WizardDirection(), 1);

    // A pair without E1 gets a valid pair again; the datacom side stays.
    engine.txType = 3;
    engine.rxType = 2;
    open();
    engine.calls.clear();
    popups.answers = {0};
    ASSERT_TRUE(model->OnTestType(popups));
    EXPECT_EQ(engine.calls, (QStringList{"SetRxType(8)"}));
    EXPECT_EQ(text(M::kInterface), QStringLiteral("X.21"));

    // Cancel changes nothing.
    engine.calls.clear();
    popups.answers = {std::monostate{}};
    EXPECT_FALSE(model->OnTestType(popups));
    EXPECT_TRUE(engine.calls.isEmpty());
}

TEST_F(TransSetBaseTest, V24AndG703LimitTheTimeslotsAndFrameAnUnframedLine)
{
    struct Case {
        const char* what;
        std::uint8_t shown;
        Words words;
        std::uint8_t frameType;
        QStringList calls;
    };
    const Case cases[] = {
        {"V.24, three in map 2", 0, {0x0006, 0, 0x0006, 0x0001}, 1, {"SetSlots(0002,0000,0002,0000)"}},
        {"V.24, two in each map", 0, {0x0006, 0, 0x0000, 0x0003}, 1, {}},
        {"V.24 unframed", 0, {0x0002, 0, 0x0002, 0}, 0, {"SetFrameType(1)"}},
        {"G.703, two in map 1, unframed",
         9,
         {0x0006, 0, 0x0002, 0},
         0,
         {"SetSlots(0002,0000,0002,0000)", "SetFrameType(1)"}},
        {"G.703, one each", 9, {0x0000, 0x0002, 0x0010, 0}, 3, {}},
        {"V.35: no rule", 1, {0xFFFE, 0xFFFF, 0x00FE, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.txType = c.shown;
        engine.rxType = 8;
        setWords(c.words);
        engine.frameType = c.frameType;
        engine.calls.clear();
        open();
        EXPECT_EQ(engine.calls, c.calls);
        EXPECT_EQ(datacomRows(), c.shown != 9);
    }
}

TEST_F(TransSetBaseTest, TheInterfacePopUpIsTitledBySideAndItsRulesGoFirst)
{
    // Demux on V.35 with three timeslots in map 1: V.24 chosen.
    engine.txType = 8;
    engine.rxType = 1;
    setWords({0x000E, 0, 0x0002, 0});
    engine.frameType = 0;
    M& m = open();
    engine.calls.clear();
    popups.answers = {0};
    ASSERT_TRUE(m.OnInterface(popups));
    const ChoiceAsk& ask = popups.choices.back();
    EXPECT_EQ(ask.popup, SetupChoice::TckResTitled);
    EXPECT_EQ(ask.preset, 1);
    EXPECT_EQ(ask.arg1, 1) << "with G.703";
    EXPECT_EQ(ask.arg2, 0) << "without E1";
    EXPECT_EQ(LoadStringById(ask.arg3), QStringLiteral("Интерфейс приема"));
    EXPECT_EQ(engine.calls,
              (QStringList{"SetSlots(0002,0000,0002,0000)", "SetFrameType(1)", "SetRxType(0)"}));
    EXPECT_EQ(text(M::kInterface), QStringLiteral("V.24"));

    // Mux: G.703 takes away DTE/DCE and the leads, a datacom interface gives
    // them back.
    engine.txType = 1;
    engine.rxType = 8;
    setWords({0x0006, 0, 0x0002, 0});
    engine.frameType = 2;
    open();
    engine.calls.clear();
    popups.answers = {9};
    ASSERT_TRUE(model->OnInterface(popups));
    EXPECT_EQ(LoadStringById(popups.choices.back().arg3), QStringLiteral("Интерфейс передачи"));
    EXPECT_EQ(engine.calls, (QStringList{"SetSlots(0002,0000,0002,0000)", "SetTxType(9)"}));
    EXPECT_EQ(text(M::kInterface), QStringLiteral("G.703 CO."));
    EXPECT_FALSE(datacomRows());
    popups.answers = {6};
    ASSERT_TRUE(model->OnInterface(popups));
    EXPECT_EQ(popups.choices.back().preset, 9);
    EXPECT_EQ(text(M::kInterface), QStringLiteral("EIA-530"));
    EXPECT_TRUE(datacomRows());

    engine.calls.clear();
    popups.answers = {std::monostate{}};
    EXPECT_FALSE(model->OnInterface(popups));
    EXPECT_TRUE(engine.calls.isEmpty());
}

TEST_F(TransSetBaseTest, DteDceAndTheConfigurationGoToTheEngine)
{
    M& m = open();
    EXPECT_EQ(text(M::kMode), QStringLiteral("DTE"));
    popups.answers = {1};
    ASSERT_TRUE(m.OnInterfaceMode(popups));
    EXPECT_EQ(popups.choices.back().popup, SetupChoice::TestMode);
    EXPECT_EQ(popups.choices.back().preset, 0);
    EXPECT_EQ(engine.calls, QStringList{"SetDTEDCEMode(1)"});
    EXPECT_EQ(text(M::kMode), QStringLiteral("DCE"));

    // A configuration whose mode is out of range keeps the caption.
    engine.calls.clear();
    engine.dteDce = 5;
    popups.answers = {QStringLiteral("Line 2")};
    ASSERT_TRUE(m.OnConfigName(popups));
    EXPECT_EQ(popups.configKinds.back(), SetupPopups::kPlainConfigSets);
    EXPECT_EQ(engine.calls, QStringList{"ApplyConfig(Line 2)"});
    EXPECT_EQ(text(M::kConfig), QStringLiteral("Line 2"));
    EXPECT_EQ(text(M::kMode), QStringLiteral("DCE"));
}

TEST_F(TransSetBaseTest, TheWizardTitleFollowsTheDeviceVariant)
{
    M& m = open();
    const std::pair<int, QString> cases[] = {
        {0, "Mux && Demux"}, {1, "Эмуляция конвертера интерфейсов"}, {2, "Mux && Demux"}, {3, ""}};
    for (const auto& [variant, title] : cases) {
        g_deviceVariant = variant;
        EXPECT_EQ(m.WizardTitle(), title) << variant;
    }
}

TEST_F(TransSetBaseTest, StartOffersTheSettingsAndOpensTheWindowOfTheReceivingSide)
{
    struct Case {
        std::uint8_t tx, rx;
        TransReceiver receiver;
    };
    const Case cases[] = {{1, 8, TransReceiver::E1},
                          {9, 8, TransReceiver::E1},
                          {8, 9, TransReceiver::G703},
                          {8, 4, TransReceiver::Data},
                          {2, 3, TransReceiver::Data}};
    for (const Case& c : cases) {
        engine.txType = c.tx;
        engine.rxType = c.rx;
        engine.frameType = 3;
        test.changed = 0;
        M& m = open();
        std::vector<std::pair<TransReceiver, int>> opened;
        m.OnStart([&](TransReceiver r, int frame) { opened.emplace_back(r, frame); });
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, c.receiver) << int(c.rx);
        EXPECT_EQ(opened[0].second, 3);
        EXPECT_EQ(g_testRunning.load(), 0) << "the window starts the test";
    }

    // Changed settings under "Default", kept as "Mine": shown at once.
    test.changed = 1;
    M& m = open();
    MessageBoxRecorder yes;
    KeypadRecorder keys;
    keys.answers = {QStringLiteral("Mine")};
    int opened = 0;
    m.OnStart([&](TransReceiver, int) { ++opened; });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(text(M::kConfig), QStringLiteral("Mine"));
    EXPECT_TRUE(test.calls.contains("SaveConfig(Mine,1)"));
}
