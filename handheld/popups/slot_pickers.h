#pragma once
// The E1 timeslot pickers on the editor frame: 32 slot buttons in four rows
// of eight, shown blue while selected. The caller sets the 32-byte timeslot
// array and reads it back only after IDOK; selection rules are the models'
// (slot_models.h).
#include "setting_editors.h"
#include "slot_models.h"

#include <cstdint>
#include <span>

class CSlotPickerDlg : public CSettingEditorDlg {
  public:
    // Selected slots are drawn on this background (red 0, green 191, blue 255).
    static constexpr std::uint32_t kSelectedColor = 0xFFBF00; // COLORREF, 0x00BBGGRR

    void SetSlots(std::span<const std::uint8_t, 32> array);
    // Each entry 1 (selected) or 0; TS0 always 0, TS16 0 under PCM30.
    void GetSlots(std::span<std::uint8_t, 32> array) const;

  protected:
    // rowX, rowY: the top left of TS0 (dialog units); note: the text under
    // the title, none when empty.
    CSlotPickerDlg(int templateId, int rowX, int rowY, QWidget* parent,
                   const QString& note = QStringLiteral("Выбранные тайм слоты подсвечены синим"));

    virtual SlotPickerModel& Slots() = 0;
    const SlotPickerModel& Slots() const { return const_cast<CSlotPickerDlg*>(this)->Slots(); }
    EditorModel& Model() override { return Slots(); }

    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnOK() override;

  private:
    // The frame copies enabling and labels; the selection is copied here.
    void ShowSelection();
};

// Any set of timeslots, with "Выбрать все" and "Снять выбор".
class CSetSlotsDlg final : public CSlotPickerDlg {
  public:
    static constexpr int kTemplate = 241;

    explicit CSetSlotsDlg(std::uint8_t frameStructure, QWidget* parent = nullptr);

  protected:
    SlotPickerModel& Slots() override { return model_; }

  private:
    SlotsModel model_;
};

// At most two timeslots.
class CSetSlotsTwoDlg final : public CSlotPickerDlg {
  public:
    static constexpr int kTemplate = 302;

    explicit CSetSlotsTwoDlg(std::uint8_t frameStructure, QWidget* parent = nullptr);

  protected:
    SlotPickerModel& Slots() override { return model_; }

  private:
    TwoSlotsModel model_;
};

// One timeslot.
class CSetASlotDlg final : public CSlotPickerDlg {
  public:
    static constexpr int kTemplate = 298;

    explicit CSetASlotDlg(std::uint8_t frameStructure, QWidget* parent = nullptr);

  protected:
    SlotPickerModel& Slots() override { return model_; }

  private:
    OneSlotModel model_;
};
