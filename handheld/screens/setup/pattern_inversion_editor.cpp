/*
 * Keeps copies of the engine's pattern code, user word and inversion, and writes their captions,
 * enabling and derived standard into EditorControls. OnCommand sends the pattern and inversion
 * buttons to their pop-ups. A confirmed choice goes to the engine first, and then the captions are
 * shown again. ShowStandard re-reads the inversion from the engine each time. ErrorInsertChoice
 * converts between the error-insertion pop-up's rows and the engine's mode and rate.
 */
#include "pattern_inversion_editor.h"

#include "setting_texts.h"
#include "string_table.h"

namespace {

constexpr int kStrInversionOff = 182;
constexpr int kStrInversionOn = 183;
constexpr int kStrNone = 194;
constexpr int kStrConforming = 327;
constexpr int kStrNonConforming = 328;

// Keeps only the low byte, e.g. 0x105 gives 5.
std::uint8_t low8(std::uint32_t v)
{
    return static_cast<std::uint8_t>(v);
}

} // namespace

PatternInversionEditor::PatternInversionEditor(PatternPolarityPort& engine, EditorControls& controls)
    : engine_(engine), controls_(controls)
{
    Read();
}

void PatternInversionEditor::Read()
{
    inversion_ = low8(engine_.GetPolarity());
    pattern_ = low8(engine_.GetPattern());
    userWord_ = engine_.GetPattern16bit();
    // Lower-case hex without a prefix, e.g. 0x1A2B gives "1a2b".
    userWordText_ = QString::asprintf("%x", userWord_);
}

bool PatternInversionEditor::FollowsItuT(std::uint32_t pattern, std::uint8_t inversion)
{
    const bool definedInverted = pattern == 0 || pattern == 2;
    // True when the inversion matches what the pattern needs: pattern 2 with inversion 1 and
    // pattern 1 with inversion 0 follow, while pattern 0 with inversion 0 does not.
    return definedInverted == (inversion == 1);
}

void PatternInversionEditor::ShowAll()
{
    ShowPattern();
    ShowInversion();
    ShowStandard();
}

void PatternInversionEditor::ShowPattern()
{
    if (pattern_ == kUserPattern)
        controls_.SetText(kPatternId, userWordText_ + QStringLiteral("(32BIT)"));
    else
        controls_.SetText(kPatternId,
                          pattern_ < kUserPattern ? viewset::E1PatternText(low8(pattern_), 0) : QString());
}

void PatternInversionEditor::ShowInversion()
{
    // Any other inversion value leaves the caption as it was.
    if (inversion_ == 0 || inversion_ == 1)
        controls_.SetText(kInversionId, LoadStringById(inversion_ == 0 ? kStrInversionOff : kStrInversionOn));
}

void PatternInversionEditor::ShowStandard()
{
    // Re-enabled first, since a fixed-word pattern shown before may have disabled it.
    controls_.Enable(kInversionId, true);
    inversion_ = low8(engine_.GetPolarity());
    ShowInversion();
    if (pattern_ <= 4) {
        controls_.SetText(kStandardId, LoadStringById(FollowsItuT(pattern_, inversion_) ? kStrConforming
                                                                                        : kStrNonConforming) +
                                           QStringLiteral("ITU-T"));
    } else if (pattern_ <= kUserPattern) {
        // Fixed words and the user word have no inversion.
        controls_.SetText(kInversionId, LoadStringById(kStrNone));
        controls_.Enable(kInversionId, false);
        controls_.SetText(kStandardId, LoadStringById(kStrNone));
    } else {
        // For codes above 8 there is no standard text, and the inversion stays enabled.
        controls_.SetText(kStandardId, QString());
    }
}

bool PatternInversionEditor::OnCommand(int id, SetupPopups& popups)
{
    if (id == kPatternId)
        OnPattern(popups);
    else if (id == kInversionId)
        OnInversion(popups);
    else
        return false;
    return true;
}

void PatternInversionEditor::OnPattern(SetupPopups& popups)
{
    const std::optional<E1PatternValue> chosen = popups.E1Pattern({low8(pattern_), userWord_});
    // A cancel leaves the pattern, the word and the engine unchanged.
    if (!chosen)
        return;
    pattern_ = chosen->code;
    // Any other pattern goes to the engine with the last user word.
    if (pattern_ == kUserPattern) {
        userWord_ = chosen->userWord;
        userWordText_ = QString::asprintf("%x", userWord_);
    }
    engine_.SetPattern(low8(pattern_), userWord_);
    ShowPattern();
    ShowStandard();
}

void PatternInversionEditor::OnInversion(SetupPopups& popups)
{
    // Re-read so that the pop-up opens on the engine's current inversion.
    inversion_ = low8(engine_.GetPolarity());
    const std::optional<int> chosen = popups.Choose({SetupChoice::Polarity, inversion_});
    if (!chosen)
        return;
    inversion_ = static_cast<std::uint8_t>(*chosen);
    // The standard reads the inversion back from the engine, so the engine
    // takes it first.
    engine_.SetPolarity(inversion_);
    ShowInversion();
    ShowStandard();
}

// --- ErrorInsertChoice ---

int ErrorInsertChoice::RowOf(std::uint8_t mode, std::uint8_t ratio)
{
    if (mode == kSingle)
        return 1;
    if (mode == kRate)
        return ratio + 2;
    // Off and any unknown mode give row 0.
    return 0;
}

void ErrorInsertChoice::FromRow(int row, std::uint8_t& mode, std::uint8_t& ratio)
{
    if (row == 1) {
        mode = kSingle;
    } else if (row == 0) {
        mode = kOff;
    } else if (row >= 2) {
        mode = kRate;
        // Row 5 gives rate code 3; a negative row changes neither output.
        ratio = static_cast<std::uint8_t>(row - 2);
    }
}
