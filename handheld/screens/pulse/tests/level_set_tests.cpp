// The level test's set-up page over a stand-in engine, its pop-ups answered
// from a script: the interface choice against the two stored settings, and
// Start, which starts the engine before the result window opens.
#include "globals.h"
#include "level_set_model.h"
#include "terminal_fakes.h"

#include <gtest/gtest.h>

namespace {

// Implements LevelSetPort by keeping the two interface settings in plain fields and appending each
// setter, ApplyConfig and Start call, with its argument, to calls, so a test can compare the exact
// order of engine calls with a list.
class FakeLevelPort : public LevelSetPort {
  public:
    std::uint8_t li1 = 0, li2 = 0;
    QStringList calls;

    std::uint8_t GetLineInterface1() const override { return li1; }
    std::uint8_t GetLineInterface2() const override { return li2; }
    void ApplyConfig(const QString& name) override { calls << QStringLiteral("ApplyConfig(%1)").arg(name); }
    void SetLineInterface1(std::uint8_t v) override
    {
        li1 = v;
        calls << QStringLiteral("SetLineInterface1(%1)").arg(v);
    }
    void SetLineInterface2(std::uint8_t v) override
    {
        li2 = v;
        calls << QStringLiteral("SetLineInterface2(%1)").arg(v);
    }
    void Start() override { calls << QStringLiteral("Start"); }
};

using FakeLevelEngine = FakeEngineOf<FakeLevelPort>;
using M = LevelSetModel;

} // namespace

TEST(LevelSetModel, InterfaceRowsKeepTheBridgedLineSetting)
{
    FakeLevelEngine engine;
    engine.li1 = 2;
    engine.li2 = 1;
    // The engine is passed twice because it serves as both constructor arguments. With li1 = 2 and
    // li2 = 1 the interface row reads "Мониторинг Баланс", and the config row reads Default
    // without current being set here.
    LevelSetModel model(engine, engine);
    model.UpdateControls();
    EXPECT_EQ(model.Controls().At(M::kInterface).text, QStringLiteral("Мониторинг Баланс"));
    EXPECT_EQ(model.Controls().At(M::kConfig).text, QStringLiteral("Default"));

    struct Step {
        std::optional<int> answer; // nullopt: Cancel
        int preset;
        QStringList calls;
        const char* caption;
    };
    // The steps run in order against one model, so each preset is the row the settings left by the
    // step before it map to. For example, step one starts from 2/1, which gives row 3, and writes
    // 1/1, so step two opens on row 1. Rows 2 and 3 write both settings.
    const Step steps[] = {
        // Rows 0 and 1 leave LineInterface2 as it was.
        {1, 3, {"SetLineInterface1(1)", "SetLineInterface2(1)"}, "Баланс"},
        {2, 1, {"SetLineInterface1(2)", "SetLineInterface2(0)"}, "Мониторинг Несбалансир."},
        {0, 2, {"SetLineInterface1(0)", "SetLineInterface2(0)"}, "Несбалансир."},
        {3, 0, {"SetLineInterface1(2)", "SetLineInterface2(1)"}, "Мониторинг Баланс"},
        // Outside the rows, or cancelled: nothing changes.
        {-1, 3, {}, "Мониторинг Баланс"},
        {std::nullopt, 3, {}, "Мониторинг Баланс"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.caption);
        ScriptedPopups popups;
        // Cancel is scripted as std::monostate. OnInterface returns false only for that answer;
        // the -1 answer still returns true but makes no call.
        if (s.answer)
            popups.answers.push_back(*s.answer);
        else
            popups.answers.push_back(std::monostate{});
        // Cleared per step, so each step is compared with its own calls only.
        engine.calls.clear();
        EXPECT_EQ(model.OnInterface(popups), s.answer.has_value());
        // Each OnInterface opens exactly one InterfaceEx pop-up.
        ASSERT_EQ(popups.choices.size(), 1u);
        EXPECT_EQ(popups.choices[0].popup, SetupChoice::InterfaceEx);
        EXPECT_EQ(popups.choices[0].preset, s.preset);
        EXPECT_EQ(engine.calls, s.calls);
        EXPECT_EQ(model.Controls().At(M::kInterface).text, QString::fromUtf8(s.caption));
    }
}

// Before the result window opens, the engine must hold only Start in its calls and the running
// flag must already be 1.
TEST(LevelSetModel, StartStartsTheEngineBeforeTheResultWindowOpens)
{
    FakeLevelEngine engine;
    engine.current = QStringLiteral("Mine");
    LevelSetModel model(engine, engine);
    model.UpdateControls();
    // The name changes after UpdateControls, so the "Other" caption shows that OnStart reads the
    // name itself.
    engine.current = QStringLiteral("Other");
    // Cleared first, so the 1 seen in the callback can only come from OnStart.
    g_testRunning = 0;
    QStringList atOpen;
    int runningAtOpen = -1, liveFlag = -1;
    model.OnStart([&](ActiveEngine* e, int live) {
        EXPECT_EQ(e, &engine);
        atOpen = engine.calls;
        runningAtOpen = g_testRunning;
        liveFlag = live;
    });
    EXPECT_EQ(atOpen, QStringList{QStringLiteral("Start")});
    EXPECT_EQ(runningAtOpen, 1);
    EXPECT_EQ(liveFlag, 1);
    // The name is read again after the save offer.
    EXPECT_EQ(model.Controls().At(M::kConfig).text, QStringLiteral("Other"));
    // g_testRunning is a global, so it is reset here to keep later tests from seeing a running
    // test.
    g_testRunning = 0;
}
