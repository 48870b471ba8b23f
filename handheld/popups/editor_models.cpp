/*
 * Implements the window-free editor models. EditorControls keeps each control's checked, enabled,
 * shown and text state in a map keyed by control id, along with its radio groups. EditorModel::Tap
 * ignores disabled or hidden controls, applies the group's radio behaviour and then passes the id
 * to the subclass's OnTap. Each model's Init copies its public values onto the controls after the
 * caller has set them, and OnTap updates values and control state together. Typed values come
 * through RunKeypad, which returns nothing on cancel, so each entry step then leaves its value
 * unchanged.
 */
#include "editor_models.h"

#include "global_functions.h"
#include "modal_runner.h"
#include "string_table.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kStrPatternTitle = 190;
constexpr int kStrOffsetPrompt = 541;
constexpr int kStrNfasSiPrompt = 513;
constexpr int kStrFasPrompt = 514;
constexpr int kStrSaPrompt = 549;

// Keypad input kinds.
constexpr int kKindOffset = 9;  // -999 to 999
constexpr int kKind32Bits = 0;  // exactly 32 bits
constexpr int kKindFasSi = 24;  // one bit
constexpr int kKindNfasSi = 25; // one bit
constexpr int kKindSaBits = 26; // five bits

// Lowercase hex without leading zeros, e.g. 0x0000ABCD gives "abcd".
QString hexText(std::uint32_t word)
{
    return QString::number(word, 16);
}

} // namespace

// --- EditorControls ---

void EditorControls::CheckInGroup(int id)
{
    // Only the first group holding id is changed; an id in no group leaves every button alone.
    for (const std::vector<int>& group : groups_) {
        if (std::find(group.begin(), group.end(), id) == group.end())
            continue;
        for (int other : group)
            controls_[other].checked = other == id;
        return;
    }
}

const EditorControl& EditorControls::At(int id) const
{
    // An unknown id yields a shared default control (unchecked, enabled, shown, no text) without
    // inserting into the map, which keeps At const.
    static const EditorControl none;
    const auto it = controls_.find(id);
    return it == controls_.end() ? none : it->second;
}

void EditorModel::Tap(int id)
{
    const EditorControl& c = controls_.At(id);
    if (!c.enabled || !c.visible)
        return;
    // The group is updated before OnTap, so OnTap sees the new checks and may still override them
    // with SetCheck.
    controls_.CheckInGroup(id);
    OnTap(id);
}

// --- ClockEditorModel ---

ClockEditorModel::ClockEditorModel()
{
    controls_.AddGroup({kInternal, kFromReceive});
    controls_.AddGroup({kRising, kFalling});
    // operator[] creates the entries, so All() lists these controls before Init touches them.
    for (int id : {kInternal, kFromReceive, kEdgeLabel, kRising, kFalling})
        controls_[id];
}

void ClockEditorModel::Init()
{
    ShowValues();
    EnableEdge(source != 0);
}

void ClockEditorModel::ShowValues()
{
    // A value other than 0 or 1 leaves both radios as they were.
    if (source == 0)
        controls_.SetCheck(kInternal, true);
    else if (source == 1)
        controls_.SetCheck(kFromReceive, true);
    if (edge == 0)
        controls_.SetCheck(kRising, true);
    else if (edge == 1)
        controls_.SetCheck(kFalling, true);
    // These flags change only the display; source itself keeps its stored value.
    if (receiveOnly) {
        controls_.Enable(kInternal, false);
        controls_.SetCheck(kFromReceive, true);
    }
    if (internalOnly) {
        controls_.Enable(kFromReceive, false);
        controls_.SetCheck(kInternal, true);
    }
}

// Only the transmit clock ties its edge to the source: an internal clock has
// no edge to choose, though the stored edge is kept for the receive side.
void ClockEditorModel::EnableEdge(bool on)
{
    if (!edgeFollowsSource)
        return;
    for (int id : {kRising, kFalling, kEdgeLabel})
        controls_.Enable(id, on);
    if (source == 0) {
        controls_.SetCheck(kRising, false);
        controls_.SetCheck(kFalling, false);
    }
}

void ClockEditorModel::OnTap(int id)
{
    switch (id) {
    case kInternal:
        source = 0;
        EnableEdge(false);
        break;
    case kFromReceive:
        source = 1;
        EnableEdge(true);
        // Choosing the receive clock re-checks the stored edge, which EnableEdge cleared while the
        // clock was internal.
        ShowValues();
        break;
    case kRising:
        edge = 0;
        break;
    case kFalling:
        edge = 1;
        break;
    default:
        break;
    }
}

// --- SendClockEditorModel ---

SendClockEditorModel::SendClockEditorModel()
{
    controls_.AddGroup({kFromReceive, kInternal, kExternal});
    controls_.AddGroup({kHdb3, kTtl});
    for (int id : {kFromReceive, kInternal, kExternal, kHdb3, kTtl})
        controls_[id];
    // Placeholder text until Init writes the real offset.
    controls_.SetText(kOffset, QStringLiteral("0"));
}

void SendClockEditorModel::Init()
{
    offsetText = QString::number(offset);
    controls_.SetText(kOffset, offsetText);
    // Only the internal source lets the offset be edited; a source outside 0 to 2 leaves every
    // control as constructed.
    switch (source) {
    case 0:
        controls_.SetCheck(kInternal, true);
        EnableExternal(false);
        controls_.Enable(kOffset, true);
        break;
    case 1:
        controls_.SetCheck(kFromReceive, true);
        EnableExternal(false);
        controls_.Enable(kOffset, false);
        break;
    case 2:
        controls_.SetCheck(kExternal, true);
        EnableExternal(true);
        controls_.Enable(kOffset, false);
        break;
    default:
        break;
    }
    // Without an external input these three controls are hidden, whatever source is stored.
    if (deviceVariant == 2 || variantWord != 0) {
        for (int id : {kExternal, kHdb3, kTtl})
            controls_.Show(id, false);
    }
}

// On: both inputs enabled and the stored one checked.
void SendClockEditorModel::EnableExternal(bool on)
{
    controls_.Enable(kHdb3, on);
    controls_.Enable(kTtl, on);
    if (!on)
        return;
    // An externalInput other than 0 or 1 checks neither input.
    if (externalInput == 0)
        controls_.SetCheck(kHdb3, true);
    else if (externalInput == 1)
        controls_.SetCheck(kTtl, true);
}

void SendClockEditorModel::OnTap(int id)
{
    switch (id) {
    case kFromReceive:
        source = 1;
        EnableExternal(false);
        controls_.Enable(kOffset, false);
        break;
    case kInternal:
        source = 0;
        EnableExternal(false);
        controls_.Enable(kOffset, true);
        break;
    case kExternal:
        source = 2;
        EnableExternal(true);
        controls_.Enable(kOffset, false);
        break;
    case kHdb3:
    case kTtl:
        // Tapping an input also records the external source.
        source = 2;
        externalInput = id == kHdb3 ? 0 : 1;
        break;
    case kOffset:
        EnterOffset();
        break;
    default:
        break;
    }
}

void SendClockEditorModel::EnterOffset()
{
    const std::optional<QString> text =
        RunKeypad({LoadStringById(kStrOffsetPrompt) + QStringLiteral("[-999,999]"), kKindOffset, offsetText,
                   Keypad::Numbers});
    if (!text)
        return;
    offsetText = *text;
    controls_.SetText(kOffset, offsetText);
    // Converts the typed text, e.g. "-120" gives -120.
    offset = static_cast<std::int16_t>(TextToInt(offsetText));
}

// --- PatternEditorModel ---

PatternChoiceModel::PatternChoiceModel(std::span<const int> ids)
    : title(LoadStringById(kStrPatternTitle)), ids_(ids)
{
    // All pattern radios form one group, so tapping one clears the rest.
    controls_.AddGroup({ids_.begin(), ids_.end()});
    for (int id : ids_)
        controls_[id];
    controls_[kUserWordButton];
}

void PatternChoiceModel::Init()
{
    controls_.SetText(kUserWordButton, hexText(userWord));
    controls_.Enable(kUserWordButton, false);
    // A pattern beyond the id list checks no radio.
    if (pattern < ids_.size())
        controls_.SetCheck(ids_[pattern], true);
    if (pattern == kUserWordIndex) {
        controls_.Enable(kUserWordButton, true);
        userWordEnabled = 1;
    }
}

void PatternChoiceModel::OnTap(int id)
{
    if (id == kUserWordButton) {
        EnterUserWord();
        return;
    }
    const auto it = std::find(ids_.begin(), ids_.end(), id);
    if (it == ids_.end())
        return;
    // The pattern is the radio's index in ids_, e.g. button 1126 gives 2 in PatternEditorModel and
    // 1 in DataPatternEditorModel.
    pattern = static_cast<std::uint8_t>(it - ids_.begin());
    // The word can be entered exactly while "32BIT" is chosen.
    if (pattern == kUserWordIndex && userWordEnabled == 0) {
        controls_.Enable(kUserWordButton, true);
        userWordEnabled = 1;
    } else if (pattern != kUserWordIndex && userWordEnabled == 1) {
        controls_.Enable(kUserWordButton, false);
        userWordEnabled = 0;
    }
}

void PatternChoiceModel::EnterUserWord()
{
    const std::optional<QString> text =
        RunKeypad({QStringLiteral("32BIT"), kKind32Bits, DwordToBitString(userWord), Keypad::Bits});
    if (!text)
        return;
    // The button shows the new word in hex.
    userWord = BitStringToDword(*text);
    controls_.SetText(kUserWordButton, hexText(userWord));
}

// --- DataPatternEditorModel ---

void DataPatternEditorModel::Init()
{
    // Codes 9 to 12 are enabled only when characterPatterns is nonzero; the shared Init then
    // checks the stored pattern.
    for (std::size_t code = kFirstCharacterPattern; code < std::size(kPatternIds); ++code)
        controls_.Enable(kPatternIds[code], characterPatterns != 0);
    PatternChoiceModel::Init();
}

// --- FasEditorModel ---

FasEditorModel::FasEditorModel(FrameWordsAccess& words)
    : words_(words), mode_(words.GetMode()), fas_(words.GetFasWord()), nfas_(words.GetNfasWord()),
      fasText_(ByteToBitString(fas_)), nfasText_(ByteToBitString(nfas_)), nfasSiText_(nfasText_.left(1)),
      saText_(nfasText_.right(5))
{
}

void FasEditorModel::Init()
{
    ShowTexts();
}

void FasEditorModel::ShowTexts()
{
    controls_.SetText(kFasButton, fasText_);
    controls_.SetText(kNfasSiButton, nfasSiText_);
    controls_.SetText(kSaButton, saText_);
}

void FasEditorModel::OnTap(int id)
{
    switch (id) {
    case kFasButton:
        // Only Si is free in FAS: the rest is the alignment pattern.
        if (const auto text =
                RunKeypad({LoadStringById(kStrFasPrompt), kKindFasSi, fasText_.left(1), Keypad::Bits}))
            fasText_ = text->left(1) + QLatin1String(kAlignment);
        break;
    case kNfasSiButton:
        if (const auto text =
                RunKeypad({LoadStringById(kStrNfasSiPrompt), kKindNfasSi, nfasSiText_, Keypad::Bits}))
            nfasSiText_ = *text;
        break;
    case kSaButton:
        if (const auto text = RunKeypad({LoadStringById(kStrSaPrompt), kKindSaBits, saText_, Keypad::Bits}))
            saText_ = *text;
        break;
    default:
        return;
    }
    // Reached only for the three buttons; other ids return above without redrawing.
    ShowTexts();
}

void FasEditorModel::Ok()
{
    // The fixed 1 and the A bit stay as they were read.
    nfasText_ = nfasSiText_ + nfasText_.mid(1, 2) + saText_;
    // E.g. Si "1", kept bits "10" and Sa "11111" give "11011111" before conversion.
    fas_ = BitStringToByte(fasText_);
    nfas_ = BitStringToByte(nfasText_);
    words_.SetFasWord(fas_);
    words_.SetNfasWord(nfas_);
    // Both words are stored first, so Apply writes them to the framer together.
    words_.Apply(1);
    // The caller keeps the returned mode as the line's: it follows the words.
    mode_ = 1;
}
