/*
 * Holds the first VF setting page's values as copies read from the engine when the model is built.
 * It turns them into captions and enabled states in controls_, and turns button commands into
 * pop-ups whose confirmed values are written straight back to the engine. UpdateControls must run
 * before the page shows any caption. It also applies the alarm and framing rules to the FAS/NFAS
 * and TS16 buttons, which can reset the engine's word modes to 0. The slot and frame-word handlers
 * change the cached ccs_ or frameWordsMode_, so each one re-runs the matching Show method.
 */
#include "pcm_set_ex1_model.h"

#include "line_slot_map_model.h"
#include "string_table.h"

namespace {

// Input kinds sent with each keypad request; the keypad checks the typed text by its kind.
constexpr int kFrequencyKind = 13;
constexpr int kLevelKind = 14;
constexpr int kIdleCodeKind = 8;
constexpr int kStrSetUp = 552; // "Настроить"

// One decimal place with printf rounding: -7.26 becomes "-7.3", and -10 becomes "-10.0".
QString levelText(float level)
{
    return QString::asprintf("%.1f", static_cast<double>(level));
}

} // namespace

// Members initialise in header declaration order: controls_ exists before errors_ takes it, and
// each caption text is built from the value declared just before it, so that field order must be
// kept.
PcmSetEx1Model::PcmSetEx1Model(VfSettingsPort& engine, std::uint8_t lineCode, std::uint8_t alarmType,
                               std::uint8_t frameType)
    : engine_(engine), lineCode_(lineCode), alarmType_(alarmType), frameType_(frameType),
      errors_(engine, controls_, kErrorType),
      idleWord_(engine.GetTxIdleWord()), idleText_(ByteToBitString(idleWord_)),
      frequency_(engine.GetTxSignalFreq()), frequencyText_(QString::number(frequency_)),
      level_(engine.GetTxSignalLevel()), levelText_(levelText(level_)), ccs_(engine.GetCcs()),
      frameWordsMode_(engine.GetFrameWordMode()), ts16Mode_(engine.GetTs16Mode())
{
    ReadSlots();
}

void PcmSetEx1Model::ReadSlots()
{
    // The engine fills four words. The first two are the transmit map, which becomes per-timeslot
    // flags: words 0x0006 and 0x8000 give timeslots 1, 2 and 31.
    engine_.GetSlots(slots_);
    SlotMapModel::WordsToFlags(slots_[0], slots_[1], flags_);
}

void PcmSetEx1Model::UpdateControls()
{
    controls_.SetText(kIdleCode, idleText_);
    controls_.SetText(kLevel, levelText_ + QStringLiteral("dBm"));
    controls_.SetText(kFrequency, frequencyText_ + QStringLiteral("Hz"));
    errors_.ShowType();
    errors_.ShowMode();
    // These two run last because they may write a zeroed word mode into the engine.
    ShowFrameWords();
    ShowTs16();
}

// Alarm codes 0 and 7 leave both editors usable.
bool PcmSetEx1Model::AlarmSendsNoWords() const
{
    // Loss of frame, of the CRC or CAS multiframe, remote alarm.
    return alarmType_ >= 3 && alarmType_ <= 6;
}

void PcmSetEx1Model::ShowFrameWords()
{
    // Enabled first, since an earlier call may have greyed the button.
    controls_.Enable(kFrameWords, true);
    if (!AlarmSendsNoWords()) {
        controls_.SetText(kFrameWords, LoadStringById(kStrSetUp));
        return;
    }
    controls_.Enable(kFrameWords, false);
    controls_.SetText(kFrameWords, QStringLiteral("N/A"));
    // The engine is told only when the cached mode is not already 0, so repeated updates send at
    // most one call.
    if (frameWordsMode_ != 0) {
        frameWordsMode_ = 0;
        engine_.ApplyFrameWords(0);
    }
}

void PcmSetEx1Model::ShowTs16()
{
    controls_.Enable(kTs16, true);
    controls_.SetText(kTs16, LoadStringById(kStrSetUp));
    if (AlarmSendsNoWords()) {
        controls_.Enable(kTs16, false);
        controls_.SetText(kTs16, QStringLiteral("N/A"));
        if (ts16Mode_ != 0) {
            ts16Mode_ = 0;
            engine_.ApplyTs16Settings(0);
        }
    }
    // PCM31CRC and PCM31 have no CAS multiframe: TS16 only as CCS.
    if ((frameType_ == 3 || frameType_ == 4) && ccs_ == 0) {
        // This greying leaves ts16Mode_ alone, and it runs even when the alarm check has already
        // greyed the button.
        controls_.Enable(kTs16, false);
        controls_.SetText(kTs16, QStringLiteral("N/A"));
    }
}

void PcmSetEx1Model::OnCommand(int id, SetupPopups& popups)
{
    switch (id) {
    case kErrorType:
        // The pop-up offers the types that fit the line code, framing and alarm.
        errors_.OnType(popups, {SetupChoice::ErrorType, 0, lineCode_, frameType_, alarmType_});
        break;
    case kErrorInsert:
        errors_.OnInsert(popups);
        break;
    case kSlots:
        OnSlots(popups);
        break;
    case kFrequency:
        OnFrequency(popups);
        break;
    case kLevel:
        OnLevel(popups);
        break;
    case kIdleCode:
        OnIdleCode(popups);
        break;
    case kFrameWords:
        OnFrameWords(popups);
        break;
    case kTs16:
        // The TS16 editor gets the engine's current settings and the framing; nothing is read back
        // here.
        popups.Ts16(engine_.GetTs16Settings(), frameType_);
        break;
    // Ids this model does not own are ignored.
    default:
        break;
    }
}

void PcmSetEx1Model::OnSlots(SetupPopups& popups)
{
    // Read again so the pop-up starts from the engine's map rather than the copy taken at
    // construction. CCS is passed as 0 or 1.
    ReadSlots();
    const std::optional<PcmSlotsValue> v =
        popups.PcmSlots(frameType_, {flags_, static_cast<std::uint8_t>(ccs_ != 0 ? 1 : 0)});
    if (!v)
        return;
    flags_ = v->timeslots;
    // If only timeslot 1 is chosen, the words are 0x0002 and 0x0000.
    SlotMapModel::FlagsToWords(flags_, slots_[0], slots_[1]);
    // One map: the receive words copy the transmit words.
    slots_[2] = slots_[0];
    slots_[3] = slots_[1];
    engine_.SetSlots(slots_);
    ccs_ = v->ccs;
    engine_.SetCcs(ccs_);
    // Re-run so the TS16 button follows the new CCS flag under framings 3 and 4.
    ShowTs16();
}

void PcmSetEx1Model::OnFrequency(SetupPopups& popups)
{
    const std::optional<QString> text = popups.Keypad(
        {LoadStringById(395) + QStringLiteral(" [200,3600]Hz"), kFrequencyKind, frequencyText_, Keypad::Numbers});
    if (!text)
        return;
    // The text goes to float, then int, then 16 bits, so "1025" becomes 1025. Integer division
    // then gives 1020.
    const auto value = static_cast<std::uint16_t>(static_cast<int>(StringToFloat(*text)));
    // The tone is set in steps of 10 Hz.
    frequency_ = static_cast<std::uint16_t>(value / 10 * 10);
    frequencyText_ = QString::number(frequency_);
    controls_.SetText(kFrequency, frequencyText_ + QStringLiteral("Hz"));
    engine_.SetTxSignalFreq(frequency_);
}

void PcmSetEx1Model::OnLevel(SetupPopups& popups)
{
    const std::optional<QString> text = popups.Keypad(
        {LoadStringById(401) + QStringLiteral("[-60,3]dBm"), kLevelKind, levelText_, Keypad::Numbers});
    if (!text)
        return;
    // The level has a resolution of 0.1 dB: the value is the one shown.
    levelText_ = levelText(StringToFloat(*text));
    // Parsed back from the formatted text, so a typed -7.26 is stored and sent as -7.3.
    level_ = StringToFloat(levelText_);
    controls_.SetText(kLevel, levelText_ + QStringLiteral("dBm"));
    engine_.SetTxSignalLevel(level_);
}

void PcmSetEx1Model::OnIdleCode(SetupPopups& popups)
{
    const std::optional<QString> text =
        popups.Keypad({LoadStringById(372), kIdleCodeKind, idleText_, Keypad::Bits});
    if (!text)
        return;
    idleText_ = *text;
    controls_.SetText(kIdleCode, idleText_);
    // The typed text is kept for the caption; "10101010" gives 0xAA.
    idleWord_ = BitStringToByte(idleText_);
    engine_.SetTxIdleWord(idleWord_);
}

void PcmSetEx1Model::OnFrameWords(SetupPopups& popups)
{
    // Framings 1 and 4 re-read the mode after the editor. Framings 2 and 3 open the same editor
    // but keep the cached mode.
    switch (frameType_) {
    case 1:
    case 4:
        popups.FrameWords(engine_.GetFrameWords(), frameType_);
        // The FAS editor applies what it confirms with its own mode.
        frameWordsMode_ = engine_.GetFrameWordMode();
        break;
    case 2:
    case 3:
        popups.FrameWords(engine_.GetFrameWords(), frameType_);
        break;
    default:
        // Unframed: no words to edit.
        return;
    }
    // Reapplies the alarm rule, which may set back to 0 a mode the editor has just set.
    ShowFrameWords();
}
