#include "terminal_set_ex1_model.h"

#include "setting_texts.h"
#include "string_table.h"

namespace {

std::uint8_t low8(std::uint32_t v)
{
    return static_cast<std::uint8_t>(v);
}

// Whether the pseudo-random pattern with this inversion is the one ITU-T
// defines: 2^23-1 and 2^15-1 are defined inverted, the others not.
bool followsItuT(std::uint32_t pattern, std::uint8_t inversion)
{
    const bool definedInverted = pattern == 0 || pattern == 2;
    return definedInverted == (inversion == 1);
}

} // namespace

TerminalSetEx1Model::TerminalSetEx1Model(TerminalSettingsPort& engine, StartSettings start)
    : engine_(engine), inversion_(low8(engine.GetPolarity())), resolution_(engine, controls_),
      pattern_(low8(engine.GetPattern())), userWord_(engine.GetPattern16bit()),
      userWordText_(QString::asprintf("%x", userWord_)), start_(start, controls_)
{
}

void TerminalSetEx1Model::UpdateControls()
{
    ShowPattern();
    ShowInversion();
    UpdateStandard();
    resolution_.Show();
    start_.ShowAll();
}

void TerminalSetEx1Model::ShowPattern()
{
    if (pattern_ == kUserPattern)
        controls_.SetText(kPattern, userWordText_ + QStringLiteral("(32BIT)"));
    else
        controls_.SetText(kPattern,
                          pattern_ < kUserPattern ? viewset::E1PatternText(low8(pattern_), 0) : QString());
}

void TerminalSetEx1Model::ShowInversion()
{
    if (inversion_ == 0 || inversion_ == 1)
        controls_.SetText(kInversion, LoadStringById(inversion_ == 0 ? 182 : 183));
}

void TerminalSetEx1Model::UpdateStandard()
{
    controls_.Enable(kInversion, true);
    inversion_ = low8(engine_.GetPolarity());
    ShowInversion();
    if (pattern_ <= 4) {
        controls_.SetText(kStandard, LoadStringById(followsItuT(pattern_, inversion_) ? 327 : 328) +
                                         QStringLiteral("ITU-T"));
    } else if (pattern_ <= kUserPattern) {
        // Fixed words and the user word have no inversion.
        controls_.SetText(kInversion, LoadStringById(194));
        controls_.Enable(kInversion, false);
        controls_.SetText(kStandard, LoadStringById(194));
    } else {
        controls_.SetText(kStandard, QString());
    }
}

void TerminalSetEx1Model::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kPattern:
        OnPattern(popups);
        break;
    case kInversion:
        OnInversion(popups);
        break;
    default:
        if (!resolution_.OnCommand(id, popups))
            start_.OnCommand(id, popups);
        break;
    }
}

void TerminalSetEx1Model::OnPattern(SetupPopups& popups)
{
    const std::optional<E1PatternValue> chosen = popups.E1Pattern({low8(pattern_), userWord_});
    if (!chosen)
        return;
    pattern_ = chosen->code;
    if (pattern_ == kUserPattern) {
        userWord_ = chosen->userWord;
        userWordText_ = QString::asprintf("%x", userWord_);
    }
    ShowPattern();
    UpdateStandard();
    engine_.SetPattern(low8(pattern_), userWord_);
}

void TerminalSetEx1Model::OnInversion(SetupPopups& popups)
{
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
