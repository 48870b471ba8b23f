// The G.703 set-up page and settings page without a window: the standard
// and the inversion's enabling, the user word kept across patterns, the
// configuration set with automatic detection, the error-insertion rows,
// the other pop-ups' OK and Cancel, the start settings; and the pages as the
// main dialog's launcher makes them.
#include "CSkinButton.h"
#include "g703_fakes.h"
#include "g703_result_dlg.h"
#include "g703_set_pages.h"
#include "module_registry.h"

#include <gtest/gtest.h>

namespace {

using B = G703SetBaseModel;
using E = G703SetEx1Model;
using S = StartSettingsEditor;

// Each test gets a fresh fake engine and a fresh popup script. Tests set the engine's fields
// before building a model, then check the controls' captions and the setter calls the engine
// records.
class G703SetTest : public SetupPageTest {
  protected:
    // Stands in for the hardware. Models read its fields on refresh, and each setter appends a
    // string such as "SetPolarity(1)" to calls.
    FakeG703Engine engine;
    // Pops one scripted answer for each popup it opens, in order; std::monostate plays Cancel. It
    // also records what each popup was opened with.
    ScriptedPopups popups;

    static QString text(const EditorControls& c, int id) { return c.At(id).text; }
};

} // namespace

TEST_F(G703SetTest, TheStandardFollowsPatternAndInversion)
{
    struct Case {
        std::uint32_t pattern, polarity;
        const char* standard;
    };
    // 2^23-1 and 2^15-1 are defined inverted, 2^20-1, 2^11-1 and 2^9-1 not.
    const Case cases[] = {
        {0, 1, "ITU-T"},     {0, 0, "NON ITU-T"}, {2, 1, "ITU-T"}, {2, 0, "NON ITU-T"}, {1, 0, "ITU-T"},
        {1, 1, "NON ITU-T"}, {3, 0, "ITU-T"},     {4, 0, "ITU-T"}, {4, 1, "NON ITU-T"},
    };
    // A new model for each case, so RefreshAll sees only that case's pattern and polarity. For
    // example, pattern 1 shows ITU-T only when the inversion is off.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << "/" << c.polarity);
        engine.pattern = c.pattern;
        engine.polarity = c.polarity;
        B m(engine, engine);
        m.RefreshAll();
        EXPECT_EQ(text(m.Controls(), B::kStandard), QString::fromUtf8(c.standard));
        // For every PRBS code, 0 to 4, the inversion button stays enabled whatever the standard
        // turns out to be.
        EXPECT_TRUE(m.Controls().At(B::kInversion).enabled);
    }
}

TEST_F(G703SetTest, FixedWordsAndTheUserWordHaveNoInversionAndKeepTheEngines)
{
    // The inversion is on before any fixed word is chosen, so the test can show that fixed words
    // never change it.
    engine.polarity = 1;
    engine.userWord = 0x1a2b;
    engine.pattern = 0;
    B m(engine, engine);
    m.RefreshAll();
    EXPECT_EQ(text(m.Controls(), B::kConfig), QStringLiteral("Default"));
    const char* captions[] = {"1111", "0000", "1010", "1a2b(32BIT)"};
    // Codes 5 to 8 are the three fixed words and the user word. The captions are indexed by code -
    // 5, so code 8 shows "1a2b(32BIT)".
    for (std::uint8_t code = 5; code <= 8; ++code) {
        SCOPED_TRACE(code);
        popups.answers = {E1PatternValue{code, 0x1a2b}};
        EXPECT_TRUE(m.OnCommand(B::kPattern, popups));
        EXPECT_EQ(text(m.Controls(), B::kPattern), QString::fromUtf8(captions[code - 5]));
        EXPECT_EQ(text(m.Controls(), B::kInversion), QStringLiteral("Нет"));
        EXPECT_FALSE(m.Controls().At(B::kInversion).enabled);
        // With a fixed word or the user word, the inversion and the standard both read "Нет", and
        // the inversion button cannot be pressed.
        EXPECT_EQ(text(m.Controls(), B::kStandard), QStringLiteral("Нет"));
    }
    EXPECT_EQ(engine.polarity, 1u);
    // A PRBS again: the button back with the engine's unchanged inversion,
    // and the engine gets the last user word with the pattern.
    popups.answers = {E1PatternValue{2, 0xffff}};
    m.OnCommand(B::kPattern, popups);
    EXPECT_TRUE(m.Controls().At(B::kInversion).enabled);
    EXPECT_EQ(text(m.Controls(), B::kInversion), QStringLiteral("Включена"));
    EXPECT_EQ(text(m.Controls(), B::kStandard), QStringLiteral("ITU-T"));
    // The engine gets the word kept from earlier, 0x1a2b, and not the answer's 0xffff.
    EXPECT_EQ(engine.calls.last(), QStringLiteral("SetPattern(2,0x1a2b)"));
    // On this last opening the popup was preset with the current code 8 and the kept word.
    EXPECT_EQ(popups.patterns.back(), (E1PatternValue{8, 0x1a2b}));
    EXPECT_EQ(std::count_if(engine.calls.begin(), engine.calls.end(),
                            [](const QString& c) { return c.startsWith("SetPolarity"); }),
              0);
}

TEST_F(G703SetTest, TheInversionAndTheConfigurationSetApplyOnOkOnly)
{
    engine.pattern = 1;
    B m(engine, engine);
    m.RefreshAll();
    // The script, in order: Cancel and then 1 for the inversion, then Cancel and then "Auto" for
    // the configuration set.
    popups.answers = {std::monostate{}, 1, std::monostate{}, QStringLiteral("Auto")};
    m.OnCommand(B::kInversion, popups);
    // Cancel sends nothing to the engine.
    EXPECT_TRUE(engine.calls.isEmpty());
    m.OnCommand(B::kInversion, popups);
    EXPECT_EQ(engine.calls, QStringList{"SetPolarity(1)"});
    // Pattern 1 with the inversion on gives NON ITU-T, as in the first test's table.
    EXPECT_EQ(text(m.Controls(), B::kStandard), QStringLiteral("NON ITU-T"));

    engine.calls.clear();
    m.OnCommand(B::kConfig, popups);
    EXPECT_TRUE(engine.calls.isEmpty());
    // The fake's pattern is changed before OK so the refresh after ApplyConfig has a new value to
    // show; code 4 is shown as "2^9-1".
    engine.pattern = 4; // what the configuration brings
    m.OnCommand(B::kConfig, popups);
    // Kind 4: the G.703 automatic configuration.
    EXPECT_EQ(popups.configKinds, (std::vector<int>{4, 4}));
    EXPECT_EQ(engine.calls, QStringList{"ApplyConfig(Auto)"});
    EXPECT_EQ(text(m.Controls(), B::kConfig), QStringLiteral("Auto"));
    EXPECT_EQ(text(m.Controls(), B::kPattern), QStringLiteral("2^9-1"));
}

TEST_F(G703SetTest, StartOffersToKeepTheSettingsThenOpensTheResultLive)
{
    B m(engine, engine);
    m.RefreshAll();
    std::vector<std::pair<ActiveEngine*, int>> opened;
    // Start calls the opener once, with the model's engine and live flag 1.
    m.OnStart([&](ActiveEngine* e, int live) { opened.emplace_back(e, live); });
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, static_cast<ActiveEngine*>(&engine));
    EXPECT_EQ(opened[0].second, 1);
}

TEST_F(G703SetTest, ErrorInsertionRowsMapToTheEnginesModeAndRate)
{
    // The row shown for each mode.
    struct Shown {
        std::uint8_t mode, ratio;
        int row;
        const char* caption;
    };
    const Shown shown[] = {
        {0, 3, 1, "Одиночная"}, {2, 3, 0, "Выключено"}, {1, 0, 2, "1E-2"}, {1, 5, 7, "1E-7"}};
    for (const Shown& c : shown) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << "/" << int(c.ratio));
        engine.errorMode = c.mode;
        engine.errorRatio = c.ratio;
        E m(engine);
        m.RefreshAll();
        EXPECT_EQ(text(m.Controls(), E::kErrorInsert), QString::fromUtf8(c.caption));
        // Cancel, so only the popup's preset and arguments are checked and nothing is set.
        popups.answers = {std::monostate{}};
        m.OnCommand(E::kErrorInsert, popups);
        EXPECT_EQ(popups.choices.back().popup, SetupChoice::ErrorInsert);
        EXPECT_EQ(popups.choices.back().preset, c.row);
        EXPECT_EQ(popups.choices.back().arg1, 0);
        EXPECT_EQ(popups.choices.back().arg2, 0);
    }
    // Each row chosen: the mode before the rate, the rate kept for off and single.
    struct Chosen {
        int row;
        QStringList calls;
        const char* caption;
    };
    // The mode is always set before the rate. Rows 0 and 1 send the engine's current ratio 4 back
    // unchanged, and rows 2 and up send row - 2, so row 7 sends 5.
    const Chosen chosen[] = {
        {0, {"SetErrorMode(2)", "SetErrorRatio(4)"}, "Выключено"},
        {1, {"SetErrorMode(0)", "SetErrorRatio(4)"}, "Одиночная"},
        {2, {"SetErrorMode(1)", "SetErrorRatio(0)"}, "1E-2"},
        {7, {"SetErrorMode(1)", "SetErrorRatio(5)"}, "1E-7"},
    };
    for (const Chosen& c : chosen) {
        SCOPED_TRACE(c.row);
        // Every case starts from mode 1 with ratio 4, so the ratio kept for rows 0 and 1 shows as
        // 4 in the calls.
        engine.errorMode = 1;
        engine.errorRatio = 4;
        engine.calls.clear();
        E m(engine);
        popups.answers = {c.row};
        m.OnCommand(E::kErrorInsert, popups);
        EXPECT_EQ(engine.calls, c.calls);
        EXPECT_EQ(text(m.Controls(), E::kErrorInsert), QString::fromUtf8(c.caption));
    }
}

TEST_F(G703SetTest, TheSettingsPageShowsAndSetsClockOctetAndResolution)
{
    engine.txClock = 1;
    engine.octet = 0;
    engine.eventPeriod = 1;
    E m(engine);
    m.RefreshAll();
    EXPECT_EQ(text(m.Controls(), E::kTxClock), QStringLiteral("От приемника"));
    EXPECT_EQ(text(m.Controls(), E::kOctet), QStringLiteral("Выключено"));
    EXPECT_EQ(text(m.Controls(), E::kErrorType), QStringLiteral("BIT"));
    EXPECT_EQ(text(m.Controls(), E::kResolution), QStringLiteral("15 минут"));

    // The script, in order: 0 for the clock, Cancel and then 1 for the octet, and 2 for the
    // resolution.
    popups.answers = {0, std::monostate{}, 1, 2};
    m.OnCommand(E::kTxClock, popups);
    m.OnCommand(E::kOctet, popups);
    m.OnCommand(E::kOctet, popups);
    m.OnCommand(E::kResolution, popups);
    // The cancelled octet popup made no call, so each control leads to exactly one setter.
    EXPECT_EQ(engine.calls, (QStringList{"SetTxClock(0)", "SetOctet(1)", "SetEventPeriod(2)"}));
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::TxClk);
    // The clock popup is preset with the engine's current clock, 1.
    EXPECT_EQ(popups.choices[0].preset, 1);
    EXPECT_EQ(popups.choices[1].popup, SetupChoice::EightBit);
    EXPECT_EQ(text(m.Controls(), E::kTxClock), QStringLiteral("Внутр."));
    EXPECT_EQ(text(m.Controls(), E::kOctet), QStringLiteral("Включено"));
    // Event period 2 is shown as "1 Часы", and period 1 earlier as "15 минут".
    EXPECT_EQ(text(m.Controls(), E::kResolution), QStringLiteral("1 Часы"));
}

TEST_F(G703SetTest, TheStartSettingsAreTheG703Ones)
{
    // Manual and timed: the start time proposed for now + 5 minutes.
    for (std::uint8_t type : {kManualStart, kTimedStart}) {
        SCOPED_TRACE(type);
        g_G703StartType = type;
        // The stored time is cleared, so the time seen after refresh can only have been written by
        // the page.
        g_G703StartTime = {};
        E m(engine);
        m.RefreshAll();
        EXPECT_EQ(g_G703StartTime, (TimeRecord{2024, 1, 2, 10, 5, 0}));
        // The test length reads "0D0H5M0S" for a timed start and "N/A" for a manual one, and it
        // can be edited only for the timed start.
        EXPECT_EQ(text(m.Controls(), S::kTestLengthId),
                  type ? QStringLiteral("0D0H5M0S") : QStringLiteral("N/A"));
        EXPECT_EQ(m.Controls().At(S::kTestLengthId).enabled, type == kTimedStart);
        // For both start types the start time is shown as "N/A" and cannot be edited.
        EXPECT_EQ(text(m.Controls(), S::kStartTimeId), QStringLiteral("N/A"));
        EXPECT_FALSE(m.Controls().At(S::kStartTimeId).enabled);
    }
    // The G.703 page writes only its own globals and leaves the terminal's start time untouched.
    EXPECT_EQ(TerminalStartTime, TimeRecord{});
    // Scheduled: the stored time shown unchanged.
    g_G703StartType = kScheduledStart;
    g_G703StartTime = {2025, 3, 4, 5, 6, 7};
    E m(engine);
    m.RefreshAll();
    EXPECT_EQ(g_G703StartTime, (TimeRecord{2025, 3, 4, 5, 6, 7}));
    EXPECT_EQ(text(m.Controls(), S::kStartTimeId), QStringLiteral("2025-03-04\n 05:06:07"));
    // The test length answer gives 1 day, 2 hours, 3 minutes and 4 seconds; the start-type answer
    // 0 gives manual.
    popups.answers = {TestLengthValue{1, 2, 3, 4}, 0};
    m.OnCommand(S::kTestLengthId, popups);
    m.OnCommand(S::kStartTypeId, popups);
    // 86400 + 7200 + 180 + 4 = 93784 seconds.
    EXPECT_EQ(g_G703TestSeconds, 86400u + 2 * 3600 + 3 * 60 + 4);
    EXPECT_EQ(g_G703StartType, kManualStart);
    // The start settings go to globals only; the engine gets no call.
    EXPECT_TRUE(engine.calls.isEmpty());
}

TEST_F(G703SetTest, TheLaunchersPagesAndTheWizard)
{
    ModuleRegistry modules;
    RegisterG703Pages(modules);
    ASSERT_TRUE(modules.HasPage(PageKind::CG703SetBaseDlg));
    ASSERT_TRUE(modules.HasPage(PageKind::CG703ResultDlg));
    // The page gets the engine and empty value lists, the same arguments the launcher passes.
    std::unique_ptr<HhDialog> page(modules.CreatePage(PageKind::CG703SetBaseDlg, {&engine, {}, {}}));
    auto* setup = dynamic_cast<CG703SetBaseDlg*>(page.get());
    ASSERT_NE(setup, nullptr);
    // The script is attached before Create, so every popup the page's buttons open takes its
    // answers from it.
    setup->SetPopups(&popups);
    setup->Create();
    EXPECT_EQ(setup->GetDlgItemText(B::kPattern), QStringLiteral("2^23-1"));
    // These are the captions for the fake's starting pattern and inversion values.
    EXPECT_EQ(setup->GetDlgItemText(B::kStandard), QStringLiteral("NON ITU-T"));
    // The settings page in the wizard, its buttons answered by the same script.
    popups.duringWizard = [&](const QList<HhDialog*>& pages) {
        popups.answers = {1};
        pages[0]->Item<CSkinButton>(E::kOctet)->click();
        EXPECT_EQ(pages[0]->GetDlgItemText(E::kOctet), QStringLiteral("Включено"));
    };
    setup->Item<CSkinButton>(B::kMoreSettings)->click();
    ASSERT_EQ(popups.wizards.size(), 1u);
    EXPECT_EQ(popups.wizards[0].first, QStringLiteral("G.703 CO."));
    // The wizard is titled "G.703 CO." and holds a single page, template 256.
    EXPECT_EQ(popups.wizards[0].second, std::vector<int>{256});
    EXPECT_EQ(engine.calls, QStringList{"SetOctet(1)"});
    int opened = 0;
    // The opener adds up the live flags, so 1 means one call with live set.
    setup->SetResultOpener([&](ActiveEngine*, int live) { opened += live; });
    setup->Item<CSkinButton>(B::kStart)->click();
    EXPECT_EQ(opened, 1);
    // The result window only for the G.703 engine.
    EXPECT_EQ(modules.CreatePage(PageKind::CG703ResultDlg, {&engine, {1}, {}}), nullptr);
}
