// The setting editors' values, control states and tap rules without a window;
// keypads and message boxes answered by the runner's recorders. Expected
// texts, codes and words are written out by hand.
#include "editor_models.h"
#include "frame_words_fake.h"

#include "CQVMessageBox.h"
#include "modal_runner.h"
#include "string_table.h"

#include <gtest/gtest.h>

namespace {

// The three flags of one control that these tests compare. The defaulted equality compares all
// three, and the stream operator lets gtest print a mismatch; without boolalpha the flags print as
// 1 or 0.
struct Shown {
    bool checked, enabled, visible;
    friend bool operator==(const Shown&, const Shown&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Shown& s)
    {
        return os << "{checked " << s.checked << ", enabled " << s.enabled << ", visible " << s.visible
                  << "}";
    }
};

// Looks the control up by id in the model's Controls() and copies only its checked, enabled and
// visible flags, so that it can be compared with one of the constants below.
Shown shown(const EditorModel& m, int id)
{
    const EditorControl& c = m.Controls().At(id);
    return {c.checked, c.enabled, c.visible};
}

// All four constants are visible. kOn is checked and live, kOff is unchecked and live, kGreyOff is
// disabled and unchecked, and kGreyOn is disabled but still checked. Hidden controls are tested
// through their visible field instead.
constexpr Shown kOn{true, true, true};
constexpr Shown kOff{false, true, true};
constexpr Shown kGreyOff{false, false, true};
constexpr Shown kGreyOn{true, false, true};

using C = ClockEditorModel;
using S = SendClockEditorModel;
using P = PatternEditorModel;
using F = FasEditorModel;

} // namespace

// --- CSetClockDlg ---

TEST(ClockEditor, TiedEdgeIsGreyAndBlankForAnInternalClockButKeepsItsValue)
{
    // With the edge tied to the source and the source internal, both edge buttons are grey and
    // unchecked. The stored edge of 1 must survive this and appear again once the source is
    // receive.
    ClockEditorModel m;
    m.edgeFollowsSource = 1;
    m.source = 0;
    m.edge = 1;
    m.Init();
    EXPECT_EQ(shown(m, C::kInternal), kOn);
    EXPECT_EQ(shown(m, C::kFromReceive), kOff);
    EXPECT_EQ(shown(m, C::kRising), kGreyOff);
    EXPECT_EQ(shown(m, C::kFalling), kGreyOff);
    EXPECT_FALSE(m.Controls().At(C::kEdgeLabel).enabled);
    // Tapping a disabled button changes nothing, so edge stays 1.
    m.Tap(C::kFalling); // grey: no effect
    EXPECT_EQ(m.edge, 1);

    // Switching the source to receive enables the edge group again and checks Falling, because
    // edge is still 1.
    m.Tap(C::kFromReceive);
    EXPECT_EQ(m.source, 1);
    EXPECT_EQ(shown(m, C::kInternal), kOff);
    EXPECT_EQ(shown(m, C::kRising), kOff);
    EXPECT_EQ(shown(m, C::kFalling), kOn) << "the stored edge is shown again";
    EXPECT_TRUE(m.Controls().At(C::kEdgeLabel).enabled);

    m.Tap(C::kRising);
    EXPECT_EQ(m.edge, 0);
    // An edge chosen while the source was receive (0) is kept through the switch back to internal.
    // The next switch to receive shows it as Rising.
    m.Tap(C::kInternal);
    EXPECT_EQ(m.source, 0);
    EXPECT_EQ(shown(m, C::kRising), kGreyOff);
    EXPECT_EQ(shown(m, C::kFalling), kGreyOff);
    EXPECT_EQ(m.edge, 0);
    m.Tap(C::kFromReceive);
    EXPECT_EQ(shown(m, C::kRising), kOn);
}

TEST(ClockEditor, FreeEdgeStaysAsItWasWhenTheSourceChanges)
{
    // edgeFollowsSource is left at its default here. The test expects the edge buttons to stay
    // live and keep their check after switching to internal.
    ClockEditorModel m;
    m.source = 1;
    m.edge = 0;
    m.Init();
    EXPECT_EQ(shown(m, C::kRising), kOn);
    m.Tap(C::kInternal);
    EXPECT_EQ(m.source, 0);
    EXPECT_EQ(shown(m, C::kRising), kOn);
    EXPECT_EQ(shown(m, C::kFalling), kOff);
    EXPECT_TRUE(m.Controls().At(C::kEdgeLabel).enabled);
    EXPECT_EQ(m.edge, 0);
    m.Tap(C::kFalling);
    EXPECT_EQ(shown(m, C::kRising), kOff);
    EXPECT_EQ(m.edge, 1);
}

TEST(ClockEditor, OneSourceOnlyGreysTheOther)
{
    // With receiveOnly set, the internal button is grey. A tap on it leaves source at 1, and the
    // edge group stays live.
    ClockEditorModel rx;
    rx.receiveOnly = 1;
    rx.source = 1;
    rx.edgeFollowsSource = 1;
    rx.Init();
    EXPECT_EQ(shown(rx, C::kInternal), kGreyOff);
    EXPECT_EQ(shown(rx, C::kFromReceive), kOn);
    rx.Tap(C::kInternal);
    EXPECT_EQ(rx.source, 1);
    EXPECT_EQ(shown(rx, C::kRising), kOn);

    ClockEditorModel internal;
    // 7 rather than 1 shows that a nonzero value other than 1 also makes the receive button grey.
    internal.internalOnly = 7;
    internal.source = 0;
    internal.Init();
    EXPECT_EQ(shown(internal, C::kFromReceive), kGreyOff);
    EXPECT_EQ(shown(internal, C::kInternal), kOn);
}

TEST(ClockEditor, UnknownCodesShowNoButtonAndComeBackUnchanged)
{
    // Codes with no button (source 5, edge 9) leave all four buttons unchecked but enabled. An
    // unknown source therefore does not grey the tied edge, and Init does not clamp or rewrite
    // either field.
    ClockEditorModel m;
    m.source = 5;
    m.edge = 9;
    m.edgeFollowsSource = 1;
    m.Init();
    for (int id : {C::kInternal, C::kFromReceive, C::kRising, C::kFalling})
        EXPECT_EQ(shown(m, id), kOff) << id;
    EXPECT_EQ(m.source, 5);
    EXPECT_EQ(m.edge, 9);
}

// --- CSetSendClockDlg ---

TEST(SendClockEditor, EachSourceOpensWithItsControls)
{
    // Each row gives a source code and an external input code, then what Init should show. The
    // offset is live only for sources 0 and 3. HDB3 and TTL are live only for 2 and 3, and they
    // are checked only under source 2, where input 1 checks TTL and input 0 checks HDB3.
    struct Case {
        std::uint8_t source, input;
        Shown fromReceive, internal, offset, external, hdb3, ttl;
    } cases[] = {
        {0, 1, kOff, kOn, kOff, kOff, kGreyOff, kGreyOff},
        {1, 0, kOn, kOff, kGreyOff, kOff, kGreyOff, kGreyOff},
        {2, 1, kOff, kOff, kGreyOff, kOn, kOff, kOn},
        {2, 0, kOff, kOff, kGreyOff, kOn, kOn, kOff},
        {3, 0, kOff, kOff, kOff, kOff, kOff, kOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << int(c.source) << " input " << int(c.input));
        SendClockEditorModel m;
        m.source = c.source;
        m.externalInput = c.input;
        // The same offset is used in every row. Its text is formatted even when the offset control
        // is grey.
        m.offset = -35;
        m.Init();
        EXPECT_EQ(shown(m, S::kFromReceive), c.fromReceive);
        EXPECT_EQ(shown(m, S::kInternal), c.internal);
        EXPECT_EQ(shown(m, S::kOffset), c.offset);
        EXPECT_EQ(shown(m, S::kExternal), c.external);
        EXPECT_EQ(shown(m, S::kHdb3), c.hdb3);
        EXPECT_EQ(shown(m, S::kTtl), c.ttl);
        EXPECT_EQ(m.Controls().At(S::kOffset).text, QStringLiteral("-35"));
    }
}

TEST(SendClockEditor, TapsMoveTheSourceAndTheControlsWithIt)
{
    SendClockEditorModel m;
    m.source = 1;
    m.externalInput = 1;
    m.offset = 4;
    m.Init();
    // Going internal (0) makes the offset live again.
    m.Tap(S::kInternal);
    EXPECT_EQ(m.source, 0);
    EXPECT_EQ(shown(m, S::kFromReceive), kOff);
    EXPECT_EQ(shown(m, S::kOffset), kOff);
    // External is 2. externalInput 1, left from setup, checks TTL, and the offset turns grey.
    m.Tap(S::kExternal);
    EXPECT_EQ(m.source, 2);
    EXPECT_EQ(shown(m, S::kInternal), kOff);
    EXPECT_EQ(shown(m, S::kTtl), kOn);
    EXPECT_EQ(shown(m, S::kHdb3), kOff);
    EXPECT_EQ(shown(m, S::kOffset), kGreyOff);
    m.Tap(S::kHdb3);
    EXPECT_EQ(m.externalInput, 0);
    EXPECT_EQ(shown(m, S::kTtl), kOff);
    // After Init a grey input button is unchecked, but here, reached by taps, the HDB3 check stays
    // on under the grey.
    m.Tap(S::kFromReceive);
    EXPECT_EQ(m.source, 1);
    EXPECT_EQ(shown(m, S::kExternal), kOff);
    EXPECT_EQ(shown(m, S::kHdb3), kGreyOn);
    // A grey tap must not touch source, externalInput, or the offset kept at 4 through every tap.
    m.Tap(S::kTtl); // grey
    EXPECT_EQ(m.source, 1);
    EXPECT_EQ(m.externalInput, 0);
    EXPECT_EQ(m.offset, 4);
}

TEST(SendClockEditor, OffsetComesFromTheNumericKeypadWithinPlusMinus999)
{
    KeypadRecorder keypads;
    MessageBoxRecorder boxes;
    SendClockEditorModel m;
    m.source = 0;
    m.offset = 12;
    m.Init();
    // Both queued answers serve one keypad request: "1000" is out of range and brings one error
    // box, then "-999" is taken.
    keypads.answers = {QStringLiteral("1000"), QStringLiteral("-999")};
    m.Tap(S::kOffset);
    ASSERT_EQ(keypads.asked.size(), 1u);
    EXPECT_EQ(keypads.asked[0].prompt, QStringLiteral("со смещением[-999,999]"));
    EXPECT_EQ(keypads.asked[0].inputKind, 9);
    EXPECT_EQ(keypads.asked[0].initialText, QStringLiteral("12"));
    EXPECT_EQ(keypads.asked[0].keypad, Keypad::Numbers);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The error text is read through LoadStringById, so it is compared against the same table
    // lookup.
    EXPECT_EQ(boxes.shown[0].text, LoadStringById(443));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(m.offset, -999);
    EXPECT_EQ(m.Controls().At(S::kOffset).text, QStringLiteral("-999"));

    // "1000" is refused again, then nullopt cancels. The offset, its text and the control keep
    // -999, and the keypad opened with the last accepted value.
    keypads.answers = {QStringLiteral("1000"), std::nullopt};
    m.Tap(S::kOffset);
    EXPECT_EQ(keypads.asked.back().initialText, QStringLiteral("-999"));
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(m.offset, -999);
    EXPECT_EQ(m.offsetText, QStringLiteral("-999"));
    EXPECT_EQ(m.Controls().At(S::kOffset).text, QStringLiteral("-999"));
}

TEST(SendClockEditor, AFixedSourceLeavesTheOffsetAlone)
{
    // Source 1 greys the offset, so the tap opens no keypad and the queued "7" is never used.
    KeypadRecorder keypads;
    SendClockEditorModel m;
    m.source = 1;
    m.offset = 250;
    m.Init();
    keypads.answers = {QStringLiteral("7")};
    m.Tap(S::kOffset);
    EXPECT_TRUE(keypads.asked.empty());
    EXPECT_EQ(m.offset, 250);
}

TEST(SendClockEditor, NoExternalInputOnVariant2OrWithAVariantWord)
{
    // Variant 2 with no word, and variant 0 with a nonzero word, each hide the external group.
    // With source 2 neither visible source button is checked, and a tap on the hidden button is
    // ignored.
    for (auto [variant, word] : {std::pair{2, 0}, std::pair{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "variant " << variant << " word " << word);
        SendClockEditorModel m;
        m.source = 2;
        m.deviceVariant = variant;
        m.variantWord = static_cast<std::uint16_t>(word);
        m.Init();
        for (int id : {S::kExternal, S::kHdb3, S::kTtl})
            EXPECT_FALSE(m.Controls().At(id).visible) << id;
        EXPECT_EQ(shown(m, S::kFromReceive), kOff);
        EXPECT_EQ(shown(m, S::kInternal), kOff);
        m.Tap(S::kExternal); // hidden
        EXPECT_EQ(m.source, 2);
    }
    // deviceVariant 1 with the default word keeps the whole external group visible.
    SendClockEditorModel shown1;
    shown1.deviceVariant = 1;
    shown1.Init();
    for (int id : {S::kExternal, S::kHdb3, S::kTtl})
        EXPECT_TRUE(shown1.Controls().At(id).visible) << id;
}

// --- CSetE1PatternDlg ---

TEST(PatternEditor, TheUserWordButtonWorksExactlyWhile32BitIsChosen)
{
    PatternEditorModel m;
    // The title is set by construction, before Init.
    EXPECT_EQ(m.title, QStringLiteral("Тестовая последовательность"));
    m.pattern = 8;
    m.userWord = 0xECF0ECF0;
    m.Init();
    EXPECT_EQ(shown(m, 1059), kOn);
    EXPECT_EQ(shown(m, P::kUserWordButton), kOff);
    // The word is shown as lowercase hex with no prefix.
    EXPECT_EQ(m.Controls().At(P::kUserWordButton).text, QStringLiteral("ecf0ecf0"));
    // In this editor 1126 selects index 2 and 1131 selects index 6, matching the ids table in the
    // next test.
    m.Tap(1126); // "2^15-1"
    EXPECT_EQ(m.pattern, 2);
    EXPECT_EQ(shown(m, 1059), kOff);
    EXPECT_FALSE(m.Controls().At(P::kUserWordButton).enabled);
    m.Tap(1131); // "0000"
    EXPECT_EQ(m.pattern, 6);
    EXPECT_FALSE(m.Controls().At(P::kUserWordButton).enabled);
    m.Tap(1059);
    EXPECT_EQ(m.pattern, 8);
    EXPECT_TRUE(m.Controls().At(P::kUserWordButton).enabled);
    // The word is kept while other patterns are chosen and back again.
    EXPECT_EQ(m.userWord, 0xECF0ECF0u);
}

TEST(PatternEditor, EachIndexChecksItsButton)
{
    // ids[i] is the button of pattern index i. The loop runs one step past the table: index 9 has
    // no button, so all nine stay unchecked and the model keeps 9.
    const int ids[] = {1125, 1129, 1126, 1127, 1128, 1130, 1131, 1161, 1059};
    for (int index = 0; index <= 9; ++index) {
        SCOPED_TRACE(index);
        PatternEditorModel m;
        m.pattern = static_cast<std::uint8_t>(index);
        m.Init();
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(m.Controls().At(ids[i]).checked, i == index) << ids[i];
        EXPECT_EQ(m.Controls().At(P::kUserWordButton).enabled, index == 8);
        // userWordEnabled mirrors the button as 1 or 0, and is set only for index 8.
        EXPECT_EQ(m.userWordEnabled, index == 8 ? 1 : 0);
        EXPECT_EQ(m.pattern, index);
    }
}

TEST(PatternEditor, TheUserWordIsEnteredAs32BitsMostSignificantFirst)
{
    KeypadRecorder keypads;
    MessageBoxRecorder boxes;
    PatternEditorModel m;
    m.pattern = 8;
    m.userWord = 0xECF0ECF0;
    m.Init();
    // 31 zeros are refused with one message box. Then 31 zeros followed by "1" is exactly 32 bits,
    // so the word becomes 1.
    keypads.answers = {QString(31, QLatin1Char('0')), QString(31, QLatin1Char('0')) + QLatin1Char('1')};
    m.Tap(P::kUserWordButton);
    ASSERT_EQ(keypads.asked.size(), 1u);
    EXPECT_EQ(keypads.asked[0].prompt, QStringLiteral("32BIT"));
    EXPECT_EQ(keypads.asked[0].inputKind, 0);
    EXPECT_EQ(keypads.asked[0].keypad, Keypad::Bits);
    // 0xECF0ECF0 written out most significant bit first: E=1110, C=1100, F=1111 and 0=0000, twice
    // over.
    EXPECT_EQ(keypads.asked[0].initialText, QStringLiteral("11101100111100001110110011110000"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("В строке ввода не 32 бита!"));
    EXPECT_EQ(m.userWord, 1u);
    // The hex text drops leading zeros, so the value 1 shows as "1".
    EXPECT_EQ(m.Controls().At(P::kUserWordButton).text, QStringLiteral("1"));

    keypads.answers = {std::nullopt};
    m.Tap(P::kUserWordButton);
    // A cancel keeps the word at 1. The keypad had opened with it padded back to 32 bits.
    EXPECT_EQ(keypads.asked[1].initialText, QString(31, QLatin1Char('0')) + QLatin1Char('1'));
    EXPECT_EQ(m.userWord, 1u);
}

// --- CSetPatternDlg ---

TEST(DataPatternEditor, CharacterPatternsOnlyWithTheFlagAndEachCodeChecksItsButton)
{
    using D = DataPatternEditorModel;
    // Here ids[i] is the button for code i, in a different order from PatternEditor. For example,
    // 1126 is code 1 and 1129 is code 4. Codes 0 to 8 are always live, codes 9 to 12 only with
    // characterPatterns nonzero, and the word button only at code 8.
    const int ids[] = {1125, 1126, 1127, 1128, 1129, 1130, 1131, 1161, 1059, 1058, 1135, 1136, 1458};
    for (std::uint8_t flag : {0, 1}) {
        for (int code = 0; code <= 12; ++code) {
            SCOPED_TRACE(testing::Message() << "flag " << int(flag) << " code " << code);
            D m;
            m.characterPatterns = flag;
            m.pattern = static_cast<std::uint8_t>(code);
            m.Init();
            for (int i = 0; i < 13; ++i) {
                EXPECT_EQ(m.Controls().At(ids[i]).checked, i == code) << ids[i];
                EXPECT_EQ(m.Controls().At(ids[i]).enabled, i < 9 || flag != 0) << ids[i];
            }
            EXPECT_EQ(m.Controls().At(D::kUserWordButton).enabled, code == 8);
        }
    }
    // 1135 is code 10. Without the flag it is disabled and the tap is ignored.
    D m;
    m.pattern = 1;
    m.Init();
    m.Tap(1135); // QBF2, disabled
    EXPECT_EQ(m.pattern, 1);
    // Init is run again after the flag changes, so the controls are rebuilt. The tap then selects
    // 10 and unchecks code 1's button.
    m.characterPatterns = 1;
    m.Init();
    m.Tap(1135);
    EXPECT_EQ(m.pattern, 10);
    EXPECT_FALSE(m.Controls().At(1126).checked);
}

TEST(DataPatternEditor, WordButtonFollows32BitAndTheWordIsTypedAsBits)
{
    using D = DataPatternEditorModel;
    KeypadRecorder keypads;
    D m;
    EXPECT_EQ(m.title, QStringLiteral("Тестовая последовательность"));
    m.pattern = 3;
    m.userWord = 0xECF0ECF0;
    m.Init();
    // The word's hex text is filled in even while the word button is disabled.
    EXPECT_EQ(m.Controls().At(D::kUserWordButton).text, QStringLiteral("ecf0ecf0"));
    EXPECT_FALSE(m.Controls().At(D::kUserWordButton).enabled);
    m.Tap(1059);
    EXPECT_EQ(m.pattern, 8);
    EXPECT_TRUE(m.Controls().At(D::kUserWordButton).enabled);
    // 32 zeros are a valid answer, so no message box is involved. The word becomes 0 and its text
    // "0".
    keypads.answers = {QString(32, QLatin1Char('0'))};
    m.Tap(D::kUserWordButton);
    ASSERT_EQ(keypads.asked.size(), 1u);
    EXPECT_EQ(keypads.asked[0].prompt, QStringLiteral("32BIT"));
    EXPECT_EQ(keypads.asked[0].inputKind, 0);
    EXPECT_EQ(keypads.asked[0].initialText, QStringLiteral("11101100111100001110110011110000"));
    EXPECT_EQ(m.userWord, 0u);
    EXPECT_EQ(m.Controls().At(D::kUserWordButton).text, QStringLiteral("0"));
    m.Tap(1129); // 2^6-1
    EXPECT_EQ(m.pattern, 4);
    EXPECT_FALSE(m.Controls().At(D::kUserWordButton).enabled);
}

// --- CSetFASDlg ---

TEST(FasEditor, TheFasSiBitChoosesBetween1BAnd9B)
{
    // readFas is the byte read, si is the bit typed, and written is the byte Ok stores. The keypad
    // starts at bit 7 of the byte read. The stored byte is si in bit 7 above a fixed 0011011: 0x00
    // with "1" gives 0x9B, and 0xFF with "0" gives 0x1B, so the low seven bits read are dropped.
    struct Case {
        std::uint8_t readFas;
        const char* si;
        int written;
    } cases[] = {{0x9B, "0", 0x1B}, {0x1B, "1", 0x9B}, {0x00, "1", 0x9B}, {0xFF, "0", 0x1B}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "read " << int(c.readFas) << " Si " << c.si);
        KeypadRecorder keypads;
        RecordingFrameWords words;
        words.fas = c.readFas;
        FrameWordsRef<RecordingFrameWords> ref(words);
        FasEditorModel m(ref);
        m.Init();
        keypads.answers = {QString::fromLatin1(c.si)};
        m.Tap(F::kFasButton);
        ASSERT_EQ(keypads.asked.size(), 1u);
        EXPECT_EQ(keypads.asked[0].prompt, QStringLiteral("FAS (не изменяется, начиная со второго Si)"));
        EXPECT_EQ(keypads.asked[0].inputKind, 24);
        EXPECT_EQ(keypads.asked[0].initialText, QString(QChar(c.readFas & 0x80 ? '1' : '0')));
        EXPECT_EQ(keypads.asked[0].keypad, Keypad::Bits);
        EXPECT_EQ(m.Controls().At(F::kFasButton).text, QString::fromLatin1(c.si) + QStringLiteral("0011011"));
        // Nothing reaches the frame words until Ok.
        m.Ok();
        EXPECT_EQ(words.fas, c.written);
    }
}

TEST(FasEditor, NfasKeepsItsFixedOneAndABitFromTheWordRead)
{
    KeypadRecorder keypads;
    RecordingFrameWords words;
    // 0xFF shows Si "1" from bit 7 and Sa4-Sa8 "11111" from bits 4 to 0.
    words.nfas = 0xFF;
    FrameWordsRef<RecordingFrameWords> ref(words);
    FasEditorModel m(ref);
    m.Init();
    EXPECT_EQ(m.Controls().At(F::kNfasSiButton).text, QStringLiteral("1"));
    EXPECT_EQ(m.Controls().At(F::kSaButton).text, QStringLiteral("11111"));
    keypads.answers = {QStringLiteral("0"), QStringLiteral("00000")};
    m.Tap(F::kNfasSiButton);
    m.Tap(F::kSaButton);
    ASSERT_EQ(keypads.asked.size(), 2u);
    EXPECT_EQ(keypads.asked[0].prompt, QStringLiteral("NFAS (тольо первые Si)"));
    EXPECT_EQ(keypads.asked[0].inputKind, 25);
    EXPECT_EQ(keypads.asked[0].initialText, QStringLiteral("1"));
    EXPECT_EQ(keypads.asked[1].prompt, QStringLiteral("NFAS Sa4-Sa8"));
    EXPECT_EQ(keypads.asked[1].inputKind, 26);
    EXPECT_EQ(keypads.asked[1].initialText, QStringLiteral("11111"));
    EXPECT_EQ(m.Controls().At(F::kNfasSiButton).text, QStringLiteral("0"));
    EXPECT_EQ(m.Controls().At(F::kSaButton).text, QStringLiteral("00000"));
    EXPECT_TRUE(words.calls.empty()) << "nothing is written before OK";
    m.Ok();
    // Si 0 and Sa 00000 give 0x60, because bits 6 and 5 are carried through as read (both 1 in
    // 0xFF).
    EXPECT_EQ(words.nfas, 0x60);
    // Ok also records the NFAS byte under key 209 in the recorder's framer map.
    EXPECT_EQ(words.framer[209], 0x60);
}

TEST(FasEditor, OkWithoutATapWritesTheWordsBackAndAppliesMode1)
{
    RecordingFrameWords words;
    // 0x1B gives the eight-bit text 00011011. 0x9A gives Si "1" from bit 7 and Sa "11010" from
    // bits 4 to 0; bits 6 and 5 are 0, so the byte is written back unchanged.
    words.mode = 0;
    words.fas = 0x1B;
    words.nfas = 0x9A;
    FrameWordsRef<RecordingFrameWords> ref(words);
    FasEditorModel m(ref);
    m.Init();
    EXPECT_EQ(m.FasText(), QStringLiteral("00011011"));
    EXPECT_EQ(m.NfasSiText(), QStringLiteral("1"));
    EXPECT_EQ(m.SaText(), QStringLiteral("11010"));
    EXPECT_EQ(m.Mode(), 0);
    m.Ok();
    // Ok writes FAS, then NFAS, then applies mode 1, in that order, even though no button was
    // tapped.
    EXPECT_EQ(words.calls, (std::vector<std::string>{"SetFasWord(27)", "SetNfasWord(154)", "Apply(1)"}));
    EXPECT_EQ(words.framer, (std::map<int, int>{{208, 0x1B}, {209, 0x9A}, {218, 0}}));
    EXPECT_EQ(words.mode, 1);
    // Mode() reads through the reference, so it follows the recorder's mode once Apply has run.
    EXPECT_EQ(m.Mode(), 1);
}

TEST(FasEditor, TheKeypadRefusesTwoBitsForOneAndCancelKeepsTheText)
{
    KeypadRecorder keypads;
    MessageBoxRecorder boxes;
    RecordingFrameWords words;
    FrameWordsRef<RecordingFrameWords> ref(words);
    FasEditorModel m(ref);
    m.Init();
    // Each one-bit button refuses "10" with a box, then nullopt cancels the keypad.
    for (int id : {F::kFasButton, F::kNfasSiButton}) {
        SCOPED_TRACE(id);
        keypads.answers = {QStringLiteral("10"), std::nullopt};
        m.Tap(id);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().text, QStringLiteral("введено более одного бита"));
    }
    keypads.answers = {QStringLiteral("0000"), std::nullopt};
    m.Tap(F::kSaButton);
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("введено не 5 битов"));
    EXPECT_EQ(boxes.shown.size(), 3u);
    // After the refusals and cancels, all three texts still show their Init values, and no call
    // has reached the frame words.
    EXPECT_EQ(m.FasText(), QStringLiteral("10011011"));
    EXPECT_EQ(m.NfasSiText(), QStringLiteral("1"));
    EXPECT_EQ(m.SaText(), QStringLiteral("11111"));
    EXPECT_TRUE(words.calls.empty());
}
