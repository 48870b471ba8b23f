// The pulse mask test's set-up page over a stand-in engine, its pop-ups
// answered from a script: the interface choice against the two stored
// settings, the polarity, the configuration sets and Start.
#include "CSkinButton.h"
#include "pulse_set_dlg.h"
#include "pulse_set_model.h"
#include "terminal_fakes.h"

#include <gtest/gtest.h>

namespace {

// Implements PulseSetPort by keeping the interface and polarity settings in fields and logging
// each setter and ApplyConfig call with its argument.
class FakePulse : public PulseSetPort {
  public:
    std::uint8_t li1 = 0, li2 = 0, polarity = 0;
    QStringList calls;

    std::uint8_t GetLineInterface1() const override { return li1; }
    std::uint8_t GetLineInterface2() const override { return li2; }
    std::uint8_t GetPolarity() const override { return polarity; }
    void ApplyConfig(const QString& name) override { calls << QStringLiteral("ApplyConfig(%1)").arg(name); }
    // The comma operator stores the value first, then logs the call.
    void SetLineInterface1(std::uint8_t v) override { li1 = v, calls << call("SetLineInterface1", v); }
    void SetLineInterface2(std::uint8_t v) override { li2 = v, calls << call("SetLineInterface2", v); }
    void SetPolarity(std::uint8_t v) override { polarity = v, calls << call("SetPolarity", v); }

  private:
    // Builds the logged form "Name(value)".
    static QString call(const char* name, int v)
    {
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v);
    }
};

using FakePulseEngine = FakeEngineOf<FakePulse>;

} // namespace

// The model starts from 2/1, which gives row 3.
TEST(PulseSetModel, InterfaceRowsAgainstTheTwoStoredSettings)
{
    FakePulseEngine engine;
    engine.li1 = 2;
    engine.li2 = 1;
    PulseSetModel model(engine, engine);
    model.UpdateControls();
    EXPECT_EQ(model.Controls().At(PulseSetModel::kInterface).text, QStringLiteral("Мониторинг Баланс"));

    struct Step {
        std::optional<int> answer; // nullopt: Cancel
        int preset;                // what the pop-up opens on
        QStringList calls;
        const char* caption;
    };
    // Each preset follows from the step before. For example, row 0 writes 0 and keeps li2 at 1,
    // and 0/1 maps to row 0 for the next pop-up. Rows 2 and 3 write li2 as 0 or 1.
    const Step steps[] = {
        {0, 3, {"SetLineInterface1(0)", "SetLineInterface2(1)"}, "Несбалансир."},
        {2, 0, {"SetLineInterface1(2)", "SetLineInterface2(0)"}, "Мониторинг Несбалансир."},
        {3, 2, {"SetLineInterface1(2)", "SetLineInterface2(1)"}, "Мониторинг Баланс"},
        {1, 3, {"SetLineInterface1(1)", "SetLineInterface2(1)"}, "Баланс"},
        // A value the pop-up has no row for changes nothing.
        {5, 1, {}, "Баланс"},
        {std::nullopt, 1, {}, "Баланс"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.caption);
        ScriptedPopups popups;
        if (s.answer)
            popups.answers.push_back(*s.answer);
        else
            popups.answers.push_back(std::monostate{});
        engine.calls.clear();
        // The unknown answer 5 still returns true but makes no call; only Cancel returns false.
        EXPECT_EQ(model.OnInterface(popups), s.answer.has_value());
        ASSERT_EQ(popups.choices.size(), 1u);
        EXPECT_EQ(popups.choices[0].popup, SetupChoice::InterfaceEx);
        EXPECT_EQ(popups.choices[0].preset, s.preset);
        EXPECT_EQ(engine.calls, s.calls);
        EXPECT_EQ(model.Controls().At(PulseSetModel::kInterface).text, QString::fromUtf8(s.caption));
    }
    // No step left a setting outside the ranges the four rows use.
    EXPECT_LE(engine.li1, 2);
    EXPECT_LE(engine.li2, 1);
}

TEST(PulseSetModel, PolarityConfigurationAndStart)
{
    FakePulseEngine engine;
    engine.current = QStringLiteral("Default");
    PulseSetModel model(engine, engine);
    model.UpdateControls();
    EXPECT_EQ(model.Controls().At(PulseSetModel::kPolarity).text, QStringLiteral("-Ve"));
    EXPECT_EQ(model.Controls().At(PulseSetModel::kConfig).text, QStringLiteral("Default"));

    ScriptedPopups popups;
    popups.answers = {1, 7, QStringLiteral("Line 2")};
    EXPECT_TRUE(model.OnPolarity(popups));
    // 7 has no row, so polarity stays 1. The second pop-up therefore opens on preset 1.
    EXPECT_TRUE(model.OnPolarity(popups)) << "a value without a row";
    ASSERT_EQ(popups.choices.size(), 2u);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::VP);
    EXPECT_EQ(popups.choices[1].preset, 1);
    EXPECT_EQ(model.Controls().At(PulseSetModel::kPolarity).text, QStringLiteral("+Ve"));

    // The plain sets, without automatic configuration.
    EXPECT_TRUE(model.OnConfig(popups));
    // OnConfig asks only for the plain configuration sets and applies the chosen name.
    EXPECT_EQ(popups.configKinds, std::vector<int>{SetupPopups::kPlainConfigSets});
    EXPECT_EQ(model.Controls().At(PulseSetModel::kConfig).text, QStringLiteral("Line 2"));
    // No call for the answer 7 appears among the logged calls.
    EXPECT_EQ(engine.calls, (QStringList{"SetPolarity(1)", "ApplyConfig(Line 2)"}));

    // Start: the settings are already in the engine; the result window opens
    // live whatever the configuration offer did.
    engine.current = QStringLiteral("Line 3");
    ActiveEngine* opened = nullptr;
    int live = -1;
    // The callback receives the engine and the live flag. The config caption is read again, so it
    // shows the name set just before.
    model.OnStart([&](ActiveEngine* e, int l) { opened = e, live = l; });
    EXPECT_EQ(opened, static_cast<ActiveEngine*>(&engine));
    EXPECT_EQ(live, 1);
    EXPECT_EQ(model.Controls().At(PulseSetModel::kConfig).text, QStringLiteral("Line 3"));
    EXPECT_EQ(engine.calls.size(), 2) << "Start applies nothing again";
}

// Create fills the buttons from the model. Clicking the interface button runs the scripted answer
// 0, which changes the caption and keeps li2 at 1. MakePulseSetPage returns null when given no
// engine.
TEST(PulseSetPage, ButtonsShowTheModelsCaptions)
{
    FakePulseEngine engine;
    engine.li1 = 2;
    engine.li2 = 1;
    engine.polarity = 1;
    ScriptedPopups popups;
    popups.answers = {0};
    CPulseSetDlg page(&engine, static_cast<PulseSetPort*>(&engine));
    page.SetPopups(&popups);
    page.Create();
    EXPECT_EQ(page.GetDlgItemText(PulseSetModel::kInterface), QStringLiteral("Мониторинг Баланс"));
    EXPECT_EQ(page.GetDlgItemText(PulseSetModel::kPolarity), QStringLiteral("+Ve"));
    EXPECT_EQ(page.GetDlgItemText(PulseSetModel::kConfig), QStringLiteral("Default"));
    page.Item<CSkinButton>(PulseSetModel::kInterface)->click();
    EXPECT_EQ(page.GetDlgItemText(PulseSetModel::kInterface), QStringLiteral("Несбалансир."));
    EXPECT_EQ(engine.li2, 1);
    EXPECT_EQ(MakePulseSetPage(nullptr), nullptr);
}
