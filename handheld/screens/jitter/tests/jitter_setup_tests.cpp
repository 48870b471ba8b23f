// The jitter test's set-up pages over a stand-in engine, their pop-ups and
// keypads answered from a script: the hit threshold as typed, the standard
// marker, the masks between amplitude, frequency and line code, the transmit
// clock, and Start.
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "globals.h"
#include "jitter_set_ex1_model.h"
#include "jitter_set_pages.h"
#include "terminal_fakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using M = JitterSetEx1Model;

// The jitter engine's settings, its generator with one limit per clamp
// (a stored value above the limit is lowered to it), and every call that
// writes or clamps, in order.
class FakeJitter : public JitterSettingsPort {
  public:
    // Each setter stores into the field its getter reads back, so a model built or updated
    // afterwards shows the new value. threshold starts at 5 tenths, which the keypad offers as
    // 0.5.
    std::uint32_t lineInterface = 0, lineCode = 0, frameType = 0;
    std::uint32_t pattern = 0, userWord = 0, polarity = 0;
    std::uint8_t txClock = 0, threshold = 5;
    double frequency = 2000, amplitude = 0;
    // Both limits start at 1e9, so no clamp lowers anything until a test sets one lower.
    // amplitudeLimit caps amplitude through the ClampAmplitudeMask* calls; frequencyLimit caps
    // frequency through the ClampFrequencyMask* calls.
    double amplitudeLimit = 1e9, frequencyLimit = 1e9;
    // Every setter and clamp appends Name(value) here in call order, while getters append nothing,
    // so tests can compare the exact sequence of engine writes.
    QStringList calls;

    void ApplyConfig(const QString& name) override { calls << "ApplyConfig(" + name + ")"; }
    std::uint32_t GetLineInterface1() override { return lineInterface; }
    void SetLineInterface1(std::uint8_t v) override { lineInterface = v, log("SetLineInterface1", v); }
    std::uint32_t GetHDB3AIM() override { return lineCode; }
    // Recorded under the name SetHDB3AIM, which is the name the tests look for when the line code
    // changes.
    void SetLineCode(std::uint8_t v) override { lineCode = v, log("SetHDB3AIM", v); }
    std::uint32_t GetFrameType() override { return frameType; }
    void SetFrameType(std::uint8_t v) override { frameType = v, log("SetFrameType", v); }
    std::uint32_t GetPattern() override { return pattern; }
    std::uint32_t GetPattern16bit() override { return userWord; }
    void SetPattern(std::uint8_t code, std::uint32_t word) override
    {
        pattern = code, userWord = word;
        // The word is logged in lowercase hex without padding; for example, code 8 with 0x1A2B
        // gives SetPattern(8,0x1a2b).
        calls << QString::asprintf("SetPattern(%d,0x%x)", code, word);
    }
    std::uint32_t GetPolarity() override { return polarity; }
    void SetPolarity(std::uint8_t v) override { polarity = v, log("SetPolarity", v); }
    std::uint8_t GetTxClkType() override { return txClock; }
    void SetTxClkType(std::uint8_t v) override { txClock = v, log("SetTxClkType", v); }
    std::uint8_t GetHitThreshold() override { return threshold; }
    void SetHitThreshold(std::uint8_t v) override { threshold = v, log("SetHitThreshold", v); }
    double GetFrequency() override { return frequency; }
    double GetAmplitude() override { return amplitude; }
    // Doubles go through QString::arg, so 5000.0 logs as SetFrequency(5000) and 60.0 as
    // SetAmplitude(60), matching the test strings.
    void SetFrequency(double hz) override { frequency = hz, logValue("SetFrequency", hz); }
    void SetAmplitude(double ui) override { amplitude = ui, logValue("SetAmplitude", ui); }
    // The frequency passed in is only logged; whether amplitude is lowered depends on amplitude
    // against amplitudeLimit alone.
    int ClampAmplitudeMaskA(double hz) override
    {
        return clamp("ClampAmplitudeMaskA", hz, amplitude, amplitudeLimit);
    }
    int ClampAmplitudeMaskB(double hz) override
    {
        return clamp("ClampAmplitudeMaskB", hz, amplitude, amplitudeLimit);
    }
    // The amplitude passed in is only logged; the clamp acts on the stored frequency against
    // frequencyLimit.
    int ClampFrequencyMaskA(double ui) override
    {
        return clamp("ClampFrequencyMaskA", ui, frequency, frequencyLimit);
    }
    int ClampFrequencyMaskB(double ui) override
    {
        return clamp("ClampFrequencyMaskB", ui, frequency, frequencyLimit);
    }
    void Start() override { calls << QStringLiteral("Start"); }

  private:
    void log(const char* name, int v) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v); }
    void logValue(const char* name, double v)
    {
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v);
    }
    // Returns 1 when partner is within limit and leaves it alone; otherwise it lowers partner to
    // limit and returns 0. For example, amplitude 5 with limit 3 logs the call, sets amplitude to
    // 3 and returns 0. No setter is logged here, so any reprogramming shows up only if the caller
    // invokes one.
    int clamp(const char* name, double deciding, double& partner, double limit)
    {
        logValue(name, deciding);
        // A value equal to the limit counts as within it and is kept.
        if (partner <= limit)
            return 1;
        partner = limit;
        return 0;
    }
};

using FakeJitterEngine = FakeEngineOf<FakeJitter>;

// Tests set engine fields before build(), because the control texts are filled by UpdateControls
// at that moment.
struct Ex1 {
    FakeJitterEngine engine;
    ScriptedPopups popups;
    std::unique_ptr<M> model;
    void build()
    {
        model = std::make_unique<M>(engine, 1);
        model->UpdateControls();
    }
    // Text of the control with that id, as the model last set it.
    QString text(int id) const { return model->Controls().At(id).text; }
};

} // namespace

TEST(JitterSetEx1Model, ThresholdIsTheTypedNumberCutAfterItsFirstDecimal)
{
    const struct {
        const char* typed;
        int tenths;
    } cases[] = {{"0.55", 5}, {"0.6", 6}, {"0.7", 7}, {"0.9", 9}, {"2.3", 23}, {"15.9", 159}, {"16", 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Ex1 p;
        p.build();
        KeypadRecorder keys;
        keys.answers = {QString::fromLatin1(c.typed)};
        p.model->OnCommand(M::kThreshold, p.popups);
        ASSERT_EQ(keys.asked.size(), 1u);
        // The range shown in the prompt matches the refusals in the next test: 0.5 is the lowest
        // accepted value and 16 the highest.
        EXPECT_EQ(keys.asked[0].prompt, QStringLiteral("Пороговое значение[0.5,16]UI"));
        EXPECT_EQ(keys.asked[0].inputKind, 10);
        // The keypad opens on the stored value: 5 tenths formatted as 0.5.
        EXPECT_EQ(keys.asked[0].initialText, QStringLiteral("0.5"));
        EXPECT_EQ(p.engine.threshold, c.tenths);
        // The text keeps the string as typed, so 0.55 shows as "0.55 UI" even though 5 tenths are
        // stored.
        EXPECT_EQ(p.text(M::kThreshold), QString::fromLatin1(c.typed) + QStringLiteral(" UI"));
    }
    // Built again, the page shows the stored tenths.
    Ex1 p;
    // The stored value is set explicitly so the built page must format 5 tenths with one decimal.
    p.engine.threshold = 5;
    p.build();
    EXPECT_EQ(p.text(M::kThreshold), QStringLiteral("0.5 UI"));
}

TEST(JitterSetEx1Model, ThresholdOutsideTheRangeIsRefusedByTheKeypad)
{
    Ex1 p;
    p.build();
    KeypadRecorder keys;
    // The answers are taken in order. 16.01 and 0.49 fall outside the range, x cannot be read as a
    // number, and std::nullopt ends the exchange as a cancel. The keypad is asked again after each
    // refusal, which gives three message boxes.
    keys.answers = {QStringLiteral("16.01"), QStringLiteral("0.49"), QStringLiteral("x"), std::nullopt};
    MessageBoxRecorder boxes;
    p.model->OnCommand(M::kThreshold, p.popups);
    ASSERT_EQ(boxes.shown.size(), 3u);
    const QString range = QStringLiteral("Допустимые значения порога находятся в диапазоне  от  0,5 до 16");
    EXPECT_EQ(boxes.shown[0].text, range);
    EXPECT_EQ(boxes.shown[1].text, range);
    EXPECT_EQ(boxes.shown[2].text, QStringLiteral("Неправильный ввод"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
    // Neither the refusals nor the cancel reached a setter, and the text keeps its built value.
    EXPECT_TRUE(p.engine.calls.isEmpty());
    EXPECT_EQ(p.text(M::kThreshold), QStringLiteral("0.5 UI"));
}

TEST(JitterSetEx1Model, StandardMarkerByPatternAndInversion)
{
    const struct {
        int pattern;
        int inversion;
        const char* standard;
    } cases[] = {
        {0, 1, "ITU-T"}, {0, 0, "NON ITU-T"}, {2, 1, "ITU-T"}, {2, 0, "NON ITU-T"},
        {1, 0, "ITU-T"}, {1, 1, "NON ITU-T"}, {3, 0, "ITU-T"}, {3, 1, "NON ITU-T"},
        {4, 0, "ITU-T"}, {4, 1, "NON ITU-T"},
    };
    for (const auto& c : cases) {
        // The trace packs both inputs into one number, for example 21 for pattern 2 inverted.
        SCOPED_TRACE(c.pattern * 10 + c.inversion);
        Ex1 p;
        p.engine.pattern = c.pattern;
        p.engine.polarity = c.inversion;
        p.build();
        EXPECT_EQ(p.text(M::kStandard), QString::fromLatin1(c.standard));
        EXPECT_TRUE(p.model->Controls().At(M::kInversion).enabled);
        EXPECT_EQ(p.text(M::kInversion),
                  c.inversion ? QStringLiteral("Включена") : QStringLiteral("Выключена"));
    }
    // Patterns 5 to 8 show Нет for both markers and disable the inversion control, even with
    // polarity 1.
    for (int pattern : {5, 6, 7, 8}) {
        SCOPED_TRACE(pattern);
        Ex1 p;
        p.engine.pattern = pattern;
        p.engine.userWord = 0x1A2B;
        p.engine.polarity = 1;
        p.build();
        EXPECT_EQ(p.text(M::kStandard), QStringLiteral("Нет"));
        EXPECT_EQ(p.text(M::kInversion), QStringLiteral("Нет"));
        EXPECT_FALSE(p.model->Controls().At(M::kInversion).enabled);
    }
    // The user word chosen in the pattern pop-up.
    Ex1 p;
    p.build();
    // The pattern pop-up answers code 8 with word 0x1A2B. The page shows the word in lowercase hex
    // followed by (32BIT), and the engine receives a single SetPattern.
    p.popups.answers = {E1PatternValue{8, 0x1A2B}};
    p.model->OnCommand(M::kPattern, p.popups);
    EXPECT_EQ(p.text(M::kPattern), QStringLiteral("1a2b(32BIT)"));
    EXPECT_EQ(p.engine.calls, QStringList{"SetPattern(8,0x1a2b)"});
}

TEST(JitterSetEx1Model, AmplitudeAndFrequencyLowerEachOtherByTheLineCodesMask)
{
    // AMI: a new frequency lowers the amplitude (mask B), shown before the
    // frequency is programmed.
    Ex1 ami;
    // lineCode 1 gives the AMI case. The amplitude limit of 3 is below the stored 5, so a
    // frequency entry will lower the amplitude.
    ami.engine.lineCode = 1;
    ami.engine.amplitude = 5;
    ami.engine.amplitudeLimit = 3;
    ami.build();
    // A stored amplitude is shown with two decimals.
    EXPECT_EQ(ami.text(M::kAmplitude), QStringLiteral("5.00 UI"));
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("5000")};
        ami.model->OnCommand(M::kFrequency, ami.popups);
        ASSERT_EQ(keys.asked.size(), 1u);
        EXPECT_EQ(keys.asked[0].prompt, QStringLiteral("Частота[20,100000]HZ"));
        EXPECT_EQ(keys.asked[0].inputKind, 32);
        // The keypad opens on the stored frequency, 2000.
        EXPECT_EQ(keys.asked[0].initialText, QStringLiteral("2000"));
    }
    // The clamp runs first with the new frequency, and only then is the frequency programmed.
    EXPECT_EQ(ami.engine.calls, (QStringList{"ClampAmplitudeMaskB(5000)", "SetFrequency(5000)"}));
    // Clamping lowered the stored 5 to 3, and the refreshed text again uses two decimals.
    EXPECT_EQ(ami.text(M::kAmplitude), QStringLiteral("3.00 UI"));
    EXPECT_EQ(ami.text(M::kFrequency), QStringLiteral("5000 HZ"));

    // HDB3: a new amplitude lowers the frequency (mask A).
    Ex1 hdb3;
    // lineCode stays 0, the HDB3 case. The stored frequency of 500 is above its limit of 400, so
    // an amplitude entry will lower it.
    hdb3.engine.frequency = 500;
    hdb3.engine.frequencyLimit = 400;
    hdb3.build();
    {
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("60")};
        hdb3.model->OnCommand(M::kAmplitude, hdb3.popups);
        ASSERT_EQ(keys.asked.size(), 1u);
        EXPECT_EQ(keys.asked[0].prompt, QStringLiteral("Уровень[0,200]UI"));
        EXPECT_EQ(keys.asked[0].inputKind, 31);
        EXPECT_EQ(keys.asked[0].initialText, QStringLiteral("0.00"));
    }
    EXPECT_EQ(hdb3.engine.calls, (QStringList{"ClampFrequencyMaskA(60)", "SetAmplitude(60)"}));
    EXPECT_EQ(hdb3.text(M::kFrequency), QStringLiteral("400 HZ"));
    // After an entry, the amplitude text is the typed 60 with UI, not 60.00.
    EXPECT_EQ(hdb3.text(M::kAmplitude), QStringLiteral("60 UI"));

    // Within the mask nothing else changes; a cancelled keypad changes nothing.
    hdb3.engine.calls.clear();
    {
        KeypadRecorder keys;
        // 100 Hz checks the amplitude against mask A. With the amplitude limit still at 1e9, the
        // 60 is kept. The second command gets std::nullopt and logs nothing.
        keys.answers = {QStringLiteral("100"), std::nullopt};
        hdb3.model->OnCommand(M::kFrequency, hdb3.popups);
        hdb3.model->OnCommand(M::kFrequency, hdb3.popups);
    }
    EXPECT_EQ(hdb3.engine.calls, (QStringList{"ClampAmplitudeMaskA(100)", "SetFrequency(100)"}));
    EXPECT_EQ(hdb3.text(M::kAmplitude), QStringLiteral("60 UI"));
}

TEST(JitterSettingsPort, ANewLineCodeReprogramsOnlyALoweredAmplitude)
{
    FakeJitter engine;
    engine.frequency = 5000;
    engine.amplitude = 2;
    engine.amplitudeLimit = 3;
    // Calls go through the line port's SetHDB3AIM. Besides setting the code, it runs the new
    // code's amplitude clamp with the stored frequency.
    LineSettingsPort& line = engine;
    line.SetHDB3AIM(1);
    // Amplitude 2 is within the limit of 3, so the clamp returns 1 and no SetAmplitude follows.
    EXPECT_EQ(engine.calls, (QStringList{"SetHDB3AIM(1)", "ClampAmplitudeMaskB(5000)"}));
    engine.calls.clear();
    // Amplitude 5 exceeds the limit of 3. Mask A lowers it and returns 0, and only then is
    // SetAmplitude(3) issued.
    engine.amplitude = 5;
    line.SetHDB3AIM(0);
    EXPECT_EQ(engine.calls, (QStringList{"SetHDB3AIM(0)", "ClampAmplitudeMaskA(5000)", "SetAmplitude(3)"}));
}

TEST(JitterSetEx1Model, TransmitClockAndItsTexts)
{
    Ex1 p;
    p.engine.txClock = 1;
    p.build();
    EXPECT_EQ(p.text(M::kTxClock), QStringLiteral("От приемника"));
    // The first pop-up answers 0 (internal clock). The second answers std::monostate, which leaves
    // the clock and the engine untouched.
    p.popups.answers = {0, std::monostate{}};
    p.model->OnCommand(M::kTxClock, p.popups);
    p.model->OnCommand(M::kTxClock, p.popups);
    ASSERT_EQ(p.popups.choices.size(), 2u);
    EXPECT_EQ(p.popups.choices[0].popup, SetupChoice::TxClk);
    // The pop-up is preset with the current clock, 1.
    EXPECT_EQ(p.popups.choices[0].preset, 1);
    EXPECT_EQ(p.text(M::kTxClock), QStringLiteral("Внутр."));
    // Only the first command reached the engine.
    EXPECT_EQ(p.engine.calls, QStringList{"SetTxClkType(0)"});
}

TEST(JitterSetPages, SettingsRunTheWizardAndStartOpensTheRunningTest)
{
    FakeJitterEngine engine;
    engine.lineCode = 1;
    engine.frameType = 2;
    ScriptedPopups popups;
    // The same fake serves as the page's engine and, through the cast, as its jitter settings
    // port.
    CJitterSetBaseDlg page(&engine, static_cast<JitterSettingsPort*>(&engine));
    page.SetPopups(&popups);
    page.Create();
    EXPECT_EQ(page.GetDlgItemText(LineSetBaseModel::kCoding), QStringLiteral("AMI"));
    EXPECT_EQ(page.GetDlgItemText(LineSetBaseModel::kFrameType), QStringLiteral("PCM30CRC"));
    EXPECT_EQ(page.GetDlgItemText(LineSetBaseModel::kConfig), QStringLiteral("Default"));

    // The wizard shows the settings page alone, under the test's title; its
    // buttons reach the engine.
    QString threshold;
    // This runs while the wizard is open, with the wizard's pages. It types 2.3 into the threshold
    // on the only page, which is the settings page.
    popups.duringWizard = [&](const QList<HhDialog*>& pages) {
        auto* ex1 = dynamic_cast<CJitterSetEx1Dlg*>(pages.value(0));
        ASSERT_NE(ex1, nullptr);
        KeypadRecorder keys;
        keys.answers = {QStringLiteral("2.3")};
        ex1->Item<CSkinButton>(M::kThreshold)->click();
        threshold = ex1->GetDlgItemText(M::kThreshold);
    };
    page.Item<CSkinButton>(LineSetBaseModel::kMoreSettings)->click();
    ASSERT_EQ(popups.wizards.size(), 1u);
    EXPECT_EQ(popups.wizards[0].first, QStringLiteral("Джиттер"));
    EXPECT_EQ(popups.wizards[0].second, std::vector<int>{CJitterSetEx1Dlg::kTemplate});
    EXPECT_EQ(threshold, QStringLiteral("2.3 UI"));
    // 2.3 typed gives 23 tenths stored, as in the threshold test above.
    EXPECT_EQ(engine.threshold, 23);

    // The plain configuration sets.
    popups.answers = {QStringLiteral("J")};
    page.Item<CSkinButton>(LineSetBaseModel::kConfig)->click();
    EXPECT_EQ(popups.configKinds, std::vector<int>{SetupPopups::kPlainConfigSets});

    // Start: the offer to keep the settings, the name read again, the engine
    // started and counted as running, then the frame opened live.
    engine.calls.clear();
    engine.changed = 0;
    // The name the engine reports when it is read again after Start; the config button must show
    // it afterwards.
    engine.current = QStringLiteral("J2");
    int openedLive = -1;
    int runningWhenOpened = -1;
    // The opener records the live flag and the value of g_testRunning at the moment the result
    // frame opens.
    page.SetResultOpener([&](ActiveEngine* e, int live) {
        EXPECT_EQ(e, static_cast<ActiveEngine*>(&engine));
        openedLive = live;
        runningWhenOpened = g_testRunning;
    });
    // Reset so that a 1 seen by the opener can only come from Start.
    g_testRunning = 0;
    {
        // IDCANCEL declines the offer to keep the settings; Start still goes ahead.
        MessageBoxRecorder no(IDCANCEL);
        page.Item<CSkinButton>(LineSetBaseModel::kStart)->click();
    }
    EXPECT_EQ(engine.calls, QStringList{"Start"});
    EXPECT_EQ(openedLive, 1);
    EXPECT_EQ(runningWhenOpened, 1);
    EXPECT_EQ(page.GetDlgItemText(LineSetBaseModel::kConfig), QStringLiteral("J2"));
    // Cleared again so later tests do not start with a test marked as running.
    g_testRunning = 0;
    // Without an engine, no page is made.
    EXPECT_EQ(MakeJitterSetPage(nullptr), nullptr);
}
