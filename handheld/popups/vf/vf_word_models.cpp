/*
 * Implements the frame-word models. FasCrc4Model shows a fixed, disabled FAS pattern and forwards
 * NFAS taps to its callback. NfasEditorModel reads the eight NFAS words as bit strings and lets
 * the keypad change only their five Sa bits. On Ok it converts the rows back to bytes, stores them
 * and applies them. PcmSlotsModel adds the CCS check box to the slot picker and keeps TS16 out of
 * the selection while CCS is set.
 */
#include "vf_word_models.h"

#include "global_functions.h"
#include "modal_runner.h"
#include "string_table.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

constexpr int kStrSaOnly = 551;
constexpr int kKindSaBits = 26; // five bits

// Si, the fixed 1 and A lead each NFAS word; only the Sa bits after them are typed.
constexpr int kFixedBits = 3;
constexpr int kSaBits = 5;

const char* const kRowLabels[NfasEditorModel::kRows] = {"MF01", "MF03", "MF05", "MF07",
                                                        "MF09", "MF11", "MF13", "MF15"};

} // namespace

// --- FasCrc4Model ---

FasCrc4Model::FasCrc4Model(std::function<void()> openNfas) : openNfas_(std::move(openNfas)) {}

void FasCrc4Model::Init()
{
    // FAS of the even frames: Si is not ours to set here, the rest is the
    // alignment pattern.
    controls_.SetText(kFasButton, QStringLiteral("X0011011"));
    controls_.Enable(kFasButton, false);
    controls_.SetText(kNfasButton, QStringLiteral("Нажмите чтобы сбросить"));
}

void FasCrc4Model::OnTap(int id)
{
    if (id == kNfasButton && openNfas_)
        openNfas_();
}

// --- NfasEditorModel ---

NfasEditorModel::NfasEditorModel(NfasWordsAccess& words) : words_(words)
{
    // Reads one byte per odd frame, in row order, and shows each as eight bits.
    std::uint8_t bytes[kRows] = {};
    words_.GetNfasWords(bytes);
    for (int row = 0; row < kRows; ++row)
        texts_[static_cast<std::size_t>(row)] = ByteToBitString(bytes[row]);
}

void NfasEditorModel::Init()
{
    for (int row = 0; row < kRows; ++row)
        controls_.SetText(kRowIds[row], RowText(row));
}

void NfasEditorModel::OnTap(int id)
{
    const auto it = std::find(std::begin(kRowIds), std::end(kRowIds), id);
    if (it == std::end(kRowIds))
        return;
    const auto row = static_cast<std::size_t>(it - std::begin(kRowIds));
    QString& text = texts_[row];
    // The keypad sees only the last five bits: for "10111010" it starts from "11010", and entering
    // "00000" stores "10100000", keeping the first three bits.
    const std::optional<QString> entered =
        RunKeypad({QLatin1String(kRowLabels[row]) + LoadStringById(kStrSaOnly), kKindSaBits,
                   text.right(kSaBits), Keypad::Bits});
    if (!entered)
        return;
    text = text.left(kFixedBits) + *entered;
    controls_.SetText(id, text);
}

void NfasEditorModel::Ok()
{
    std::uint8_t bytes[kRows] = {};
    for (int row = 0; row < kRows; ++row)
        bytes[row] = BitStringToByte(RowText(row));
    words_.SetSaFromNfasWords(bytes);
    // Mode 1 keeps the words just set (0 would load the defaults).
    words_.Apply(1);
}

// --- PcmSlotsModel ---

PcmSlotsModel::PcmSlotsModel(std::uint8_t frameStructure, std::uint8_t ccsFlag)
    : SlotPickerModel(frameStructure), ccs_(ccsFlag)
{
    controls_[kCcsBox];
}

void PcmSlotsModel::Init()
{
    SlotPickerModel::Init();
    // The check box and the CCS lock on TS16 apply only while Ts16IsData holds.
    controls_.Show(kCcsBox, Ts16IsData());
    if (Ts16IsData())
        ShowCcs();
}

// TS16 follows the CCS flag; a slot that becomes free starts unticked.
void PcmSlotsModel::ShowCcs()
{
    const int ts16 = kSlotIds[kSignallingSlot];
    controls_.SetCheck(kCcsBox, ccs_ != 0);
    controls_.Enable(ts16, ccs_ == 0);
    controls_.SetText(ts16, ccs_ ? QStringLiteral("S") : QString::number(kSignallingSlot));
    if (ccs_)
        SetSelected(kSignallingSlot, false);
}

void PcmSlotsModel::OnOtherTap(int id)
{
    switch (id) {
    case kSelectAll:
    case kClearAll:
        for (int slot = 1; slot < kSlotCount; ++slot) {
            // Slot 0 is never touched, and TS16 is selected or cleared only while Ts16Free holds.
            if (slot != kSignallingSlot || Ts16Free())
                SetSelected(slot, id == kSelectAll);
        }
        break;
    case kCcsBox:
        ccs_ = ccs_ ? 0 : 1;
        ShowCcs();
        // ShowCcs unticks TS16 only when CCS goes on; this call also unticks it when CCS goes off,
        // so the freed slot starts unticked.
        SetSelected(kSignallingSlot, false);
        break;
    default:
        break;
    }
}
