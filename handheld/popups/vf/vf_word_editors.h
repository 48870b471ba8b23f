#pragma once
// The VF-channel test's frame-word pop-ups on the editor frame: the CRC-4
// FAS/NFAS overview and the NFAS editor it opens, both working in place on the
// line's frame words (the editor applies on its OK; nothing is handed back),
// and the timeslot picker with its CCS check box. Values and tap rules are
// the models' (vf_word_models.h).
#include "setting_editors.h"
#include "slot_pickers.h"
#include "vf_word_models.h"

#include <cstdint>

// Overview of the FAS and NFAS words of a CRC-4 multiframe; its NFAS button
// runs CSetFasCrcOddDlg on the same words. OK and Cancel only close.
class CSetFasCrc4Dlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 312;

    explicit CSetFasCrc4Dlg(NfasWordsHandle words, QWidget* parent = nullptr);

  protected:
    EditorModel& Model() override { return model_; }

  private:
    void OpenNfasEditor();

    NfasWordsHandle words_;
    FasCrc4Model model_;
};

// The Sa4-Sa8 bits of the eight NFAS words, one row per odd frame; OK writes
// all eight rows into the frame words and applies them, Cancel writes nothing.
class CSetFasCrcOddDlg final : public CSettingEditorDlg {
  public:
    static constexpr int kTemplate = 315;

    explicit CSetFasCrcOddDlg(NfasWordsHandle words, QWidget* parent = nullptr);

  protected:
    EditorModel& Model() override { return model_; }
    void OnOK() override;

  private:
    NfasWordsHandle words_;
    NfasEditorModel model_;
};

// The timeslots that carry the test's tone; under PCM31 and PCM31CRC also
// whether TS16 carries common-channel signalling. Read back only after IDOK.
class CSetSlotsForPCMDlg final : public CSlotPickerDlg {
  public:
    static constexpr int kTemplate = 304;

    // frameStructure 1 PCM30, 2 PCM30CRC, 3 PCM31CRC, 4 PCM31; ccsFlag 0 or 1.
    CSetSlotsForPCMDlg(std::uint8_t frameStructure, std::uint8_t ccsFlag, QWidget* parent = nullptr);

    // The flag as passed in under PCM30 and PCM30CRC.
    std::uint8_t GetCcsFlag() const { return model_.CcsFlag(); }

  protected:
    SlotPickerModel& Slots() override { return model_; }

  private:
    PcmSlotsModel model_;
};
