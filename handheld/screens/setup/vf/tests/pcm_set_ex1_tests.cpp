// The VF-channel test-content page: keypad entries as the keypads check and
// the page stores them, error insertion, timeslots with the CCS flag, and the
// FAS/NFAS and TS16 buttons by alarm and framing.
#include "input_checks.h"
#include "modal_runner.h"
#include "pcm_set_ex1_model.h"
#include "vf_fakes.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <deque>

namespace {

// The keypads as they close: each typed entry checked as the keypad checks it,
// a refused one recorded with its message and the next typed, the first
// accepted one returned (Cancel when none is).
class CheckingKeypad {
  public:
    // Entries are taken from the front, across all keypad requests.
    std::deque<QString> typed;
    std::vector<KeypadRequest> asked;
    // Message ids of the refused entries, in order.
    std::vector<int> refusals;

    CheckingKeypad()
    {
        // The hook stays installed for this object's life, and the destructor clears it again.
        SetKeypadHook([this](const KeypadRequest& r) -> std::optional<QString> {
            asked.push_back(r);
            while (!typed.empty()) {
                const QString t = typed.front();
                typed.pop_front();
                // Bit keypads use the bit check; the others use the numeric check, which also gets
                // the prompt.
                const InputVerdict v = r.keypad == Keypad::Bits ? CheckBitInput(r.inputKind, t)
                                                                : CheckNumericInput(r.inputKind, t, r.prompt);
                // Any outcome other than Refuse returns the text unchanged.
                if (v.outcome != InputVerdict::Refuse)
                    return t;
                refusals.push_back(v.messageId);
            }
            // When no typed text is left, the keypad acts as Cancel.
            return std::nullopt;
        });
    }
    ~CheckingKeypad() { SetKeypadHook({}); }
};

QString text(const PcmSetEx1Model& m, int id)
{
    return m.Controls().At(id).text;
}
bool enabled(const PcmSetEx1Model& m, int id)
{
    return m.Controls().At(id).enabled;
}

} // namespace

TEST_F(VfSetupTest, KeypadEntriesAreCheckedThenStoredAsTheEngineTakesThem)
{
    // Each case holds the button, the entries typed in order, the expected prompt and input kind,
    // the refusal ids, the single engine call and the caption after.
    struct Case {
        int button;
        QStringList typed;
        const char* prompt;
        int kind;
        std::vector<int> refusals;
        QString call;
        const char* caption;
    };
    // The expected level is the float of "-7.3" printed with nine digits, the value the model
    // keeps after rounding -7.26.
    const float level = QStringLiteral("-7.3").toFloat();
    // Frequency: 199 and 3601 are refused with one message and 10a0 with another, then 1025 is
    // stored as 1020. Level: four entries are refused, then -7.26 is shown as -7.3. Idle code:
    // seven bits and a 2 are refused, then 10101010 becomes 0xAA.
    const Case cases[] = {
        {PcmSetEx1Model::kFrequency,
         {"199", "3601", "10a0", "1025"},
         "Частота [200,3600]Hz",
         13,
         {439, 439, 427},
         "SetTxSignalFreq(1020)",
         "1020Hz"},
        {PcmSetEx1Model::kLevel,
         {"3.5", "-60.5", "--5", "1.2.3", "-7.26"},
         "Уровень[-60,3]dBm",
         14,
         {447, 447, 427, 427},
         QStringLiteral("SetTxSignalLevel(%1)").arg(static_cast<double>(level), 0, 'g', 9),
         "-7.3dBm"},
        {PcmSetEx1Model::kIdleCode,
         {"1010101", "10200000", "10101010"},
         "Код простоя",
         8,
         {432, 433},
         "SetTxIdleWord(0xAA)",
         "10101010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        FakeVfEngine e;
        // Each case gets a fresh engine and model with line code 0, alarm 0 and framing 1.
        PcmSetEx1Model m(e, 0, 0, 1);
        m.UpdateControls();
        CheckingKeypad keypad;
        keypad.typed.assign(c.typed.begin(), c.typed.end());
        // There is one keypad request however many entries are typed.
        m.OnCommand(c.button, popups);
        ASSERT_EQ(keypad.asked.size(), 1u);
        EXPECT_EQ(keypad.asked[0].prompt, QString::fromUtf8(c.prompt));
        EXPECT_EQ(keypad.asked[0].inputKind, c.kind);
        EXPECT_EQ(keypad.refusals, c.refusals);
        EXPECT_EQ(e.calls, QStringList{c.call});
        EXPECT_EQ(text(m, c.button), QString::fromUtf8(c.caption));
        // Cancel changes nothing.
        m.OnCommand(c.button, popups);
        // The typed entries are used up, so this keypad returns Cancel. Its starting text is the
        // caption without its unit.
        EXPECT_EQ(keypad.asked.at(1).initialText, text(m, c.button).remove(QRegularExpression("Hz|dBm")));
        // Still only the call from the accepted entry.
        EXPECT_EQ(e.calls.size(), 1);
    }
}

TEST_F(VfSetupTest, InitialCaptionsFromTheEngine)
{
    // Set before the model is built, since the model copies these values then.
    engine.frequency = 2000;
    engine.level = -10.0F;
    engine.idleWord = 0x55;
    engine.errorType = 1;
    engine.errorMode = 0;
    PcmSetEx1Model m(engine, 0, 0, 1);
    m.UpdateControls();
    EXPECT_EQ(text(m, PcmSetEx1Model::kFrequency), QStringLiteral("2000Hz"));
    EXPECT_EQ(text(m, PcmSetEx1Model::kLevel), QStringLiteral("-10.0dBm"));
    EXPECT_EQ(text(m, PcmSetEx1Model::kIdleCode), QStringLiteral("01010101"));
    EXPECT_EQ(text(m, PcmSetEx1Model::kErrorType), QStringLiteral("FAS"));
    EXPECT_EQ(text(m, PcmSetEx1Model::kErrorInsert), QStringLiteral("Одиночная"));
    EXPECT_EQ(text(m, PcmSetEx1Model::kFrameWords), QStringLiteral("Настроить"));
    EXPECT_EQ(text(m, PcmSetEx1Model::kTs16), QStringLiteral("Настроить"));
    // With alarm 0 and framing 1, building the captions writes nothing to the engine.
    EXPECT_TRUE(engine.calls.isEmpty());
}

TEST_F(VfSetupTest, ErrorInsertionModeRateAndType)
{
    // CODE errors never run at 1E-2: raised to 1E-3 as the page shows.
    engine.errorType = 2;
    engine.errorMode = 1;
    engine.errorRatio = 0;
    // Line code 1, alarm 0 and framing 2, which reach the type pop-up below.
    PcmSetEx1Model m(engine, 1, 0, 2);
    m.UpdateControls();
    // The only write on update: ratio 0 is raised to 1 for CODE errors in mode 1.
    EXPECT_EQ(engine.calls, QStringList{"SetErrorRatio(1)"});
    EXPECT_EQ(text(m, PcmSetEx1Model::kErrorInsert), QStringLiteral("1E-3"));
    EXPECT_EQ(text(m, PcmSetEx1Model::kErrorType), QStringLiteral("CODE"));

    // Off: the type button greyed; a rate again enables it. Mode before rate.
    engine.calls.clear();
    // Answer 0 turns insertion off; answer 4 then sets mode 1 at ratio 2.
    popups.answers = {0, 4};
    m.OnCommand(PcmSetEx1Model::kErrorInsert, popups);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::ErrorInsert);
    // The preset is 3 for mode 1 at ratio 1, and 0 once insertion is off; arg1 is the error type,
    // 2.
    EXPECT_EQ(popups.choices[0].preset, 3);
    EXPECT_EQ(popups.choices[0].arg1, 2);
    EXPECT_EQ(text(m, PcmSetEx1Model::kErrorInsert), QStringLiteral("Выключено"));
    EXPECT_EQ(text(m, PcmSetEx1Model::kErrorType), QStringLiteral("N/A"));
    EXPECT_FALSE(enabled(m, PcmSetEx1Model::kErrorType));
    m.OnCommand(PcmSetEx1Model::kErrorInsert, popups);
    EXPECT_EQ(popups.choices[1].preset, 0);
    EXPECT_EQ(text(m, PcmSetEx1Model::kErrorInsert), QStringLiteral("1E-4"));
    EXPECT_TRUE(enabled(m, PcmSetEx1Model::kErrorType));
    EXPECT_EQ(text(m, PcmSetEx1Model::kErrorType), QStringLiteral("CODE"));
    // Each choice writes the mode, then the ratio.
    EXPECT_EQ(engine.calls,
              QStringList({"SetErrorMode(2)", "SetErrorRatio(1)", "SetErrorMode(1)", "SetErrorRatio(2)"}));

    // The type pop-up gets line code, framing and alarm; Cancel changes nothing.
    engine.calls.clear();
    // Cancel first, then type 0.
    popups.answers = {std::monostate{}, 0};
    m.OnCommand(PcmSetEx1Model::kErrorType, popups);
    EXPECT_TRUE(engine.calls.isEmpty());
    m.OnCommand(PcmSetEx1Model::kErrorType, popups);
    const ChoiceAsk& ask = popups.choices.back();
    EXPECT_EQ(ask.popup, SetupChoice::ErrorType);
    EXPECT_EQ(ask.preset, 2);
    // arg1, arg2 and arg3 are the line code, the framing and the alarm, in the order OnCommand
    // builds them.
    EXPECT_EQ(ask.arg1, 1);
    EXPECT_EQ(ask.arg2, 2);
    EXPECT_EQ(ask.arg3, 0);
    EXPECT_EQ(text(m, PcmSetEx1Model::kErrorType), QStringLiteral("BIT"));
    EXPECT_EQ(engine.calls, QStringList{"SetErrorType(0)"});
}

TEST_F(VfSetupTest, TimeslotsGoToBothMapsThenTheCcsFlagEnablesTs16)
{
    // PCM31 without CCS: no TS16 content to edit.
    engine.slotWords = {0x0006, 0x8000, 0x1111, 0x2222};
    // Framing 4 with CCS at 0 greys TS16 from the start.
    PcmSetEx1Model m(engine, 0, 0, 4);
    m.UpdateControls();
    EXPECT_EQ(text(m, PcmSetEx1Model::kTs16), QStringLiteral("N/A"));
    EXPECT_FALSE(enabled(m, PcmSetEx1Model::kTs16));

    // All timeslots but 0 and 16, with CCS on.
    PcmSlotsValue chosen;
    for (int t = 1; t < 32; ++t)
        chosen.timeslots[t] = t == 16 ? 0 : 1;
    chosen.ccs = 1;
    popups.answers = {std::monostate{}, chosen};
    m.OnCommand(PcmSetEx1Model::kSlots, popups);
    EXPECT_TRUE(engine.calls.isEmpty());
    m.OnCommand(PcmSetEx1Model::kSlots, popups);
    ASSERT_EQ(popups.pcmSlotPickers.size(), 2u);
    // The picker gets framing 4 and the transmit words as flags: 0x0006 and 0x8000 give 1, 2 and
    // 31, with CCS 0.
    EXPECT_EQ(popups.pcmSlotPickers[1].first, 4);
    EXPECT_EQ(popups.pcmSlotPickers[1].second, (PcmSlotsValue{slotFlags({1, 2, 31}), 0}));
    // FFFE goes in both transmit words and is copied over the receive words 0x1111 and 0x2222.
    EXPECT_EQ(engine.calls, QStringList({"SetSlots(FFFE,FFFE,FFFE,FFFE)", "SetCcs(1)"}));
    // SetCcs(1) enables TS16 again under framing 4.
    EXPECT_EQ(text(m, PcmSetEx1Model::kTs16), QStringLiteral("Настроить"));
    EXPECT_TRUE(enabled(m, PcmSetEx1Model::kTs16));
}

TEST_F(VfSetupTest, AlarmsWithoutWordsDisableTheEditorsAndSetChangedWordsBack)
{
    struct Case {
        std::uint8_t alarm, wordsMode, ts16Mode;
        bool editable;
        QStringList calls;
    };
    // Alarms 6, 3 and 5 grey both editors and send a 0 only for a mode that was not already 0.
    // Alarms 7 and 0 leave both editors usable.
    const Case cases[] = {
        {6, 1, 0, false, {"ApplyFrameWords(0)"}},
        {3, 0, 1, false, {"ApplyTs16Settings(0)"}},
        {5, 0, 0, false, {}},
        {7, 1, 1, true, {}},
        {0, 1, 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.alarm));
        FakeVfEngine e;
        e.frameWordMode = c.wordsMode;
        e.ts16Mode = c.ts16Mode;
        // Framing 1 keeps the framing 3 and 4 CCS rule out of these cases.
        PcmSetEx1Model m(e, 0, c.alarm, 1);
        m.UpdateControls();
        for (int id : {PcmSetEx1Model::kFrameWords, PcmSetEx1Model::kTs16}) {
            EXPECT_EQ(enabled(m, id), c.editable);
            EXPECT_EQ(text(m, id), c.editable ? QStringLiteral("Настроить") : QStringLiteral("N/A"));
        }
        EXPECT_EQ(e.calls, c.calls);
    }
}

TEST_F(VfSetupTest, WordEditorsOpenByFraming)
{
    // The TS16 editor opens for every framing, 0 included; the FAS/NFAS editor opens only for
    // framings 1 to 4.
    for (std::uint8_t frame : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(int(frame));
        FakeVfEngine e;
        e.ccs = 1;
        ScriptedPopups p;
        PcmSetEx1Model m(e, 0, 0, frame);
        m.UpdateControls();
        m.OnCommand(PcmSetEx1Model::kFrameWords, p);
        m.OnCommand(PcmSetEx1Model::kTs16, p);
        // Framing 0 opens no word editor.
        EXPECT_EQ(p.frameWordEditors, frame == 0 ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>{frame});
        EXPECT_EQ(p.ts16Editors, std::vector<std::uint8_t>{frame});
    }
}
