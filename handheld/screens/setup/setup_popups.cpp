/*
 * Answers SetupPopups with modal dialogs run over parent_. Each method builds its dialog, presets
 * it from the caller's value and runs DoModal; it reads the dialog back only when DoModal returns
 * IDOK, and otherwise returns nullopt. Choose goes through choiceDialog, which maps a SetupChoice
 * to a CSettingPopupDlg subclass and turns the ask's extra arguments into constructor arguments or
 * titles. ConfigSet and PickSlots likewise pick one of several classes behind a shared base.
 * FrameWords and Ts16 return nothing and ignore the modal result, and RunWizard hands back the
 * wizard's own result.
 */
#include "setup_popups.h"

#include "CE1FrameWords.h"
#include "config_set_dlg.h"
#include "schedule_editors.h"
#include "setting_editors.h"
#include "setting_popups.h"
#include "setup_wizard.h"
#include "slot_pickers.h"
#include "string_table.h"
#include "ts16_editors.h"
#include "vf_word_editors.h"

#include <memory>

namespace {

// "Интерфейс"
constexpr int kStrInterfaceTitle = 342;

// Makes the dialog for ask.popup with its arguments applied; a value outside the listed
// enumerators gives nullptr, which Choose treats as a cancel.
std::unique_ptr<CSettingPopupDlg> choiceDialog(const ChoiceAsk& ask, QWidget* parent)
{
    // Narrows to the low 8 bits, e.g. 258 becomes 2; arguments passed without it reach the dialog
    // as int.
    const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
    switch (ask.popup) {
    case SetupChoice::Polarity:
        return std::make_unique<CSetPolarityDlg>(parent);
    case SetupChoice::StatisticInternal:
        return std::make_unique<CSetStatisticInternalDlg>(parent);
    case SetupChoice::Duration:
        return std::make_unique<CSetDurationDlg>(parent);
    case SetupChoice::SlotMode:
        return std::make_unique<CSetSlotModeDlg>(parent);
    case SetupChoice::ErrorInsert:
        // arg1 is narrowed to a byte, while arg2 goes through whole.
        return std::make_unique<CSetErrorInsertDlg>(byte(ask.arg1), ask.arg2, parent);
    case SetupChoice::ErrorTypeForTerminal:
        return std::make_unique<CSetErrorTypeForTerminalDlg>(byte(ask.arg1), byte(ask.arg2), parent);
    case SetupChoice::Interface:
        return std::make_unique<CSetInterfaceDlg>(parent);
    case SetupChoice::Code:
        return std::make_unique<CSetCodeDlg>(parent);
    case SetupChoice::FrameType:
        return std::make_unique<CSetFrameTypeDlg>(ask.arg1, parent);
    case SetupChoice::PowerOffTime:
        return std::make_unique<CSetPowerOffTimeDlg>(parent);
    case SetupChoice::BacklightOffTime:
        return std::make_unique<CSetBacklightOffTimeDlg>(parent);
    case SetupChoice::Bee:
        return std::make_unique<CSetBeeDlg>(parent);
    case SetupChoice::EFS:
        return std::make_unique<CSetEFSDlg>(parent);
    case SetupChoice::SystemCommu:
        return std::make_unique<CSetSystemCommuDlg>(parent);
    case SetupChoice::InterfaceEx:
        return std::make_unique<CSetInterfaceExDlg>(parent);
    case SetupChoice::VP:
        return std::make_unique<CSetVPDlg>(parent);
    case SetupChoice::CharacterLength:
        return std::make_unique<CSetCharacterLengthDlg>(parent);
    case SetupChoice::StopBit:
        return std::make_unique<CSetStopBitDlg>(byte(ask.arg1), parent);
    case SetupChoice::ParityCheckBit:
        return std::make_unique<CSetParityCheckBitDlg>(parent);
    case SetupChoice::TxDataRate:
        return std::make_unique<CSetTxDataRateDlg>(ask.arg1, parent);
    case SetupChoice::OutEdge: {
        auto dlg = std::make_unique<CSetOutEdgeDlg>(parent);
        // The title choice is set after construction, from arg1.
        dlg->SetAltTitle(ask.arg1);
        return dlg;
    }
    case SetupChoice::PingCount:
        return std::make_unique<CSetPingCountDlg>(parent);
    case SetupChoice::TxClk: {
        auto dlg = std::make_unique<CSetTxClkDlg>(parent);
        // arg1 selects the receive title.
        dlg->SetReceiveTitle(ask.arg1);
        return dlg;
    }
    case SetupChoice::Line: {
        // The byte is a local of this block, so the pointer given to the dialog is valid only
        // while the dialog is being constructed.
        const std::uint8_t line = byte(ask.preset);
        return std::make_unique<CSetLineDlg>(&line, parent);
    }
    case SetupChoice::TestMode:
        return std::make_unique<CSetTestModeDlg>(parent);
    case SetupChoice::SendMode:
        return std::make_unique<CSetSendModeDlg>(parent);
    case SetupChoice::OnOff:
        return std::make_unique<CSetOnOffDlg>(parent);
    case SetupChoice::ErrorType: {
        // The dialog reads the three bytes once, as it is made.
        const std::uint8_t lineCode = byte(ask.arg1), frame = byte(ask.arg2), alarm = byte(ask.arg3);
        return std::make_unique<CSetErrorTypeDlg>(&lineCode, &frame, &alarm, parent);
    }
    case SetupChoice::IntertAlarn:
        return std::make_unique<CSetIntertAlarnDlg>(byte(ask.arg1), parent);
    case SetupChoice::EightBit:
        return std::make_unique<CSet8bitDlg>(parent);
    case SetupChoice::OverTime:
        return std::make_unique<CSetOverTimeDlg>(parent);
    case SetupChoice::IOMode:
        return std::make_unique<CSetIOModeDlg>(parent);
    case SetupChoice::TckRes: {
        auto dlg = std::make_unique<CSetTckResDlg>(ask.arg1, ask.arg2, parent);
        // TckRes always takes the fixed string kStrInterfaceTitle as its title; TckResTitled below
        // takes the string id from arg3 instead.
        dlg->SetTitle(LoadStringById(kStrInterfaceTitle));
        return dlg;
    }
    case SetupChoice::TckEdge: {
        auto dlg = std::make_unique<CSetTckEdgeDlg>(parent);
        dlg->SetAltTitle(ask.arg1);
        return dlg;
    }
    case SetupChoice::Protocol:
        return std::make_unique<CSetProtocolDlg>(parent);
    case SetupChoice::PacketRate:
        return std::make_unique<CSetPacketRateDlg>(parent);
    case SetupChoice::FrameType31:
        return std::make_unique<CSetFrameType31Dlg>(parent);
    case SetupChoice::MuxDemux:
        return std::make_unique<CSetMuxDemuxDlg>(parent);
    case SetupChoice::TckResTitled: {
        auto dlg = std::make_unique<CSetTckResDlg>(ask.arg1, ask.arg2, parent);
        dlg->SetTitle(LoadStringById(ask.arg3));
        return dlg;
    }
    }
    // Reached only for a value that no case names.
    return nullptr;
}

} // namespace

std::optional<int> DialogSetupPopups::Choose(const ChoiceAsk& ask)
{
    const auto dlg = choiceDialog(ask, parent_);
    if (!dlg)
        return std::nullopt;
    // The preset goes in before DoModal, so the list opens on the page's current row.
    dlg->SetValue(ask.preset);
    if (dlg->DoModal() != IDOK)
        return std::nullopt;
    // GetValue is read only after OK.
    return dlg->GetValue();
}

std::optional<E1PatternValue> DialogSetupPopups::E1Pattern(const E1PatternValue& preset)
{
    CSetE1PatternDlg dlg(parent_);
    // The code and the user word are preset separately, and both are read back together on OK.
    dlg.SetPattern(preset.code);
    dlg.SetUserWord(preset.userWord);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return E1PatternValue{dlg.GetPattern(), dlg.GetUserWord()};
}

std::optional<E1PatternValue> DialogSetupPopups::DataPattern(const E1PatternValue& preset,
                                                             int characterPatterns)
{
    // characterPatterns goes to the constructor, so it is fixed before any preset is applied.
    CSetPatternDlg dlg(characterPatterns, parent_);
    dlg.SetPattern(preset.code);
    dlg.SetUserWord(preset.userWord);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return E1PatternValue{dlg.GetPattern(), dlg.GetUserWord()};
}

std::optional<ClockValue> DialogSetupPopups::Clock(const ClockAsk& ask)
{
    CSetClockDlg dlg(parent_);
    dlg.SetTitle(ask.title);
    // All three flags are applied before the dialog runs.
    dlg.SetClock(ask.clock.source, ask.clock.edge);
    dlg.SetReceiveOnly(ask.receiveOnly);
    dlg.SetInternalOnly(ask.internalOnly);
    dlg.SetEdgeFollowsSource(ask.edgeFollowsSource);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    ClockValue v;
    // GetClock fills the source and the edge through its out-parameters.
    dlg.GetClock(v.source, v.edge);
    return v;
}

std::optional<SyncRateValue> DialogSetupPopups::SyncRate(std::uint8_t interfaceCode,
                                                         const SyncRateValue& preset)
{
    // Only V.24 (code 0) limits N to 2.
    CSetTxRateDlg dlg(interfaceCode != 0 ? 1 : 0, parent_);
    // The code and the N text are preset together; on OK both are read back as one SyncRateValue.
    dlg.SetValue(preset.code, preset.nText);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    return SyncRateValue{dlg.GetValue(), dlg.GetNText()};
}

std::optional<TestLengthValue> DialogSetupPopups::TestLength(const TestLengthValue& preset)
{
    CSetTestLengthDlg dlg(parent_);
    dlg.SetTestLength(preset.days, preset.hours, preset.minutes, preset.seconds);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    TestLengthValue v;
    // Days, hours, minutes and seconds come back through out-parameters into a default-zeroed
    // value.
    dlg.GetTestLength(v.days, v.hours, v.minutes, v.seconds);
    return v;
}

std::optional<TimeRecord> DialogSetupPopups::StartTime(const TimeRecord& preset)
{
    CSetStartTimeDlg dlg(parent_);
    dlg.SetStartTime(preset);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    TimeRecord t;
    // The dialog fills t in place.
    dlg.GetStartTime(t);
    return t;
}

std::optional<TxClockValue> DialogSetupPopups::SendClock(const TxClockValue& preset)
{
    CSetSendClockDlg dlg(parent_);
    dlg.SetTxClock(preset.source, preset.offset, preset.externalInput);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    TxClockValue v;
    // The source, offset and external input come back through out-parameters.
    dlg.GetTxClock(v.source, v.offset, v.externalInput);
    return v;
}

std::optional<SlotFlags> DialogSetupPopups::Slots(std::uint8_t frameStructure, const SlotFlags& preset)
{
    CSetSlotsDlg dlg(frameStructure, parent_);
    dlg.SetSlots(preset);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    // Zeroed first, so any entry GetSlots does not write reads as not selected.
    SlotFlags flags{};
    dlg.GetSlots(flags);
    return flags;
}

std::optional<QString> DialogSetupPopups::ConfigSet(ActiveEngine& engine, int kind)
{
    std::unique_ptr<CConfigSetDlg> dlg;
    // kPlainConfigSets (-1) picks CSetItemDlg; every other kind is handed on to CSetConfigItemDlg
    // as it is. Both dialogs get the engine's address.
    if (kind == kPlainConfigSets)
        dlg = std::make_unique<CSetItemDlg>(&engine, parent_);
    else
        dlg = std::make_unique<CSetConfigItemDlg>(&engine, kind, parent_);
    if (dlg->DoModal() != IDOK)
        return std::nullopt;
    // The name is read only when the dialog ended with OK.
    return dlg->GetConfigName();
}

int DialogSetupPopups::RunWizard(const QString& title, const QList<HhDialog*>& pages)
{
    CSetupWizardDlg wizard(parent_);
    // Pages are added in list order and then the title is set. No OK check is made: the wizard's
    // DoModal result is returned as it is.
    for (HhDialog* page : pages)
        wizard.AddPage(page);
    wizard.SetTitle(title);
    return wizard.DoModal();
}

std::optional<PcmSlotsValue> DialogSetupPopups::PcmSlots(std::uint8_t frameStructure,
                                                         const PcmSlotsValue& preset)
{
    // The CCS flag goes to the constructor and the timeslots through SetSlots; on OK both are read
    // back, the timeslots by out-parameter.
    CSetSlotsForPCMDlg dlg(frameStructure, preset.ccs, parent_);
    dlg.SetSlots(preset.timeslots);
    if (dlg.DoModal() != IDOK)
        return std::nullopt;
    PcmSlotsValue v;
    dlg.GetSlots(v.timeslots);
    v.ccs = dlg.GetCcsFlag();
    return v;
}

void DialogSetupPopups::FrameWords(CE1FrameWords& words, std::uint8_t frameStructure)
{
    // Frame structures 2 and 3 get CSetFasCrc4Dlg; any other value, including out-of-range ones,
    // gets CSetFASDlg. The modal result is not used, since the dialog works on words itself.
    if (frameStructure == 2 || frameStructure == 3) {
        CSetFasCrc4Dlg dlg(words, parent_);
        dlg.DoModal();
        return;
    }
    CSetFASDlg dlg(words, parent_);
    dlg.DoModal();
}

void DialogSetupPopups::Ts16(CE1Ts16Settings& settings, std::uint8_t frameStructure)
{
    // The modal result is not used; the dialog edits settings in place.
    CSetTsDlg dlg(settings, frameStructure, parent_);
    dlg.DoModal();
}

std::optional<SlotFlags> DialogSetupPopups::OneSlot(std::uint8_t frameStructure, const SlotFlags& preset)
{
    // Takes the same path as PickSlots, using the one-slot picker.
    return PickSlots(SlotPicker::ASlot, frameStructure, preset);
}

std::optional<SlotFlags> DialogSetupPopups::PickSlots(SlotPicker kind, std::uint8_t frameStructure,
                                                      const SlotFlags& preset)
{
    // Each SlotPicker value builds its own dialog on the shared CSlotPickerDlg base, so the
    // presetting and read-back below are written once.
    std::unique_ptr<CSlotPickerDlg> dlg;
    switch (kind) {
    case SlotPicker::Slots:
        dlg = std::make_unique<CSetSlotsDlg>(frameStructure, parent_);
        break;
    case SlotPicker::SlotsTwo:
        dlg = std::make_unique<CSetSlotsTwoDlg>(frameStructure, parent_);
        break;
    case SlotPicker::ASlot:
        dlg = std::make_unique<CSetASlotDlg>(frameStructure, parent_);
        break;
    }
    dlg->SetSlots(preset);
    if (dlg->DoModal() != IDOK)
        return std::nullopt;
    // Zeroed first, as in Slots.
    SlotFlags flags{};
    dlg->GetSlots(flags);
    return flags;
}
