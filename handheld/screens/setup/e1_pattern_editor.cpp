/*
 * Keeps copies of the engine's E1 test pattern code, 32-bit user word and inversion, and shows
 * them on the pattern, inversion and standard controls. Read and the constructor fill the copies
 * from the engine. The pop-up handlers replace a copy, refresh the captions and then write the
 * engine. UpdateStandard reads the inversion back from the engine, so that value always wins over
 * the local copy.
 */
#include "e1_pattern_editor.h"

#include "setting_texts.h"
#include "string_table.h"

namespace {

constexpr int kStrOff = 182;
constexpr int kStrOn = 183;
constexpr int kStrNone = 194;
constexpr int kStrItuPrefix = 327; // empty
constexpr int kStrNonItuPrefix = 328;

// Keeps only the low byte of an engine value, so 0x0105 becomes 5; a code above 255 wraps rather
// than being clamped.
std::uint8_t low8(std::uint32_t v)
{
    return static_cast<std::uint8_t>(v);
}

// Whether the pseudo-random pattern with this inversion is the one ITU-T
// defines: 2^23-1 and 2^15-1 are defined inverted, the others not.
bool followsItuT(std::uint32_t pattern, std::uint8_t inversion)
{
    // Patterns 0 and 2 agree only with inversion 1, and the others only with an inversion other
    // than 1. So pattern 0 with inversion 1 gives true, and pattern 1 with inversion 1 gives
    // false.
    const bool definedInverted = pattern == 0 || pattern == 2;
    return definedInverted == (inversion == 1);
}

} // namespace

E1PatternEditor::E1PatternEditor(E1PatternPort& engine, EditorControls& controls)
    : engine_(engine), controls_(controls), inversion_(low8(engine.GetPolarity())),
      pattern_(low8(engine.GetPattern())), userWord_(engine.GetPattern16bit()),
      userWordText_(QString::asprintf("%x", userWord_))
{
}

void E1PatternEditor::Read()
{
    inversion_ = low8(engine_.GetPolarity());
    pattern_ = low8(engine_.GetPattern());
    userWord_ = engine_.GetPattern16bit();
    userWordText_ = QString::asprintf("%x", userWord_);
}

void E1PatternEditor::Show()
{
    ShowPattern();
    ShowInversion();
    UpdateStandard();
}

void E1PatternEditor::ShowPattern()
{
    // The user word is shown as bare lower-case hex, so 0x1a2b reads "1a2b(32BIT)". A code above 8
    // blanks the caption.
    if (pattern_ == kUserPattern)
        controls_.SetText(kPatternId, userWordText_ + QStringLiteral("(32BIT)"));
    else
        controls_.SetText(kPatternId,
                          pattern_ < kUserPattern ? viewset::E1PatternText(low8(pattern_), 0) : QString());
}

void E1PatternEditor::ShowInversion()
{
    // Any other inversion value leaves the caption as it was.
    if (inversion_ == 0 || inversion_ == 1)
        controls_.SetText(kInversionId, LoadStringById(inversion_ == 0 ? kStrOff : kStrOn));
}

void E1PatternEditor::UpdateStandard()
{
    // Enabling first means that leaving the user word for a pseudo-random pattern re-enables the
    // button that the branch below disabled.
    controls_.Enable(kInversionId, true);
    // Whatever inversion is stored locally is discarded here in favour of the engine's.
    inversion_ = low8(engine_.GetPolarity());
    ShowInversion();
    // Codes 0-4 get the standard verdict, codes 5-8 get no inversion, and any higher code blanks
    // the standard box.
    if (pattern_ <= 4) {
        controls_.SetText(kStandardId, LoadStringById(followsItuT(pattern_, inversion_) ? kStrItuPrefix
                                                                                        : kStrNonItuPrefix) +
                                           QStringLiteral("ITU-T"));
    } else if (pattern_ <= kUserPattern) {
        // Fixed words and the user word have no inversion.
        controls_.SetText(kInversionId, LoadStringById(kStrNone));
        controls_.Enable(kInversionId, false);
        controls_.SetText(kStandardId, LoadStringById(kStrNone));
    } else {
        controls_.SetText(kStandardId, QString());
    }
}

bool E1PatternEditor::OnCommand(int id, SetupPopups& popups)
{
    if (id == kPatternId)
        OnPattern(popups);
    else if (id == kInversionId)
        OnInversion(popups);
    else
        return false;
    return true;
}

void E1PatternEditor::OnPattern(SetupPopups& popups)
{
    // The pop-up starts at the current code and user word, and cancelling leaves everything
    // untouched.
    const std::optional<E1PatternValue> chosen = popups.E1Pattern({low8(pattern_), userWord_});
    if (!chosen)
        return;
    pattern_ = chosen->code;
    // Choosing a code other than 8 keeps the previous user word, and SetPattern below still
    // receives it.
    if (pattern_ == kUserPattern) {
        userWord_ = chosen->userWord;
        userWordText_ = QString::asprintf("%x", userWord_);
    }
    ShowPattern();
    UpdateStandard();
    // The captions are refreshed before the engine is written; UpdateStandard needs only pattern_,
    // so this order is harmless.
    engine_.SetPattern(low8(pattern_), userWord_);
}

void E1PatternEditor::OnInversion(SetupPopups& popups)
{
    // The pop-up is preset from the engine rather than from the local copy.
    inversion_ = low8(engine_.GetPolarity());
    const std::optional<int> chosen = popups.Choose({SetupChoice::Polarity, inversion_});
    if (!chosen)
        return;
    inversion_ = static_cast<std::uint8_t>(*chosen);
    // The standard reads the inversion back from the engine, so the engine
    // takes it first.
    engine_.SetPolarity(inversion_);
    ShowInversion();
    UpdateStandard();
}
