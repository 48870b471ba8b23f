#pragma once
// The E1 timeslot pickers without a window: 32 slot buttons in check-box
// mode (a tap toggles the button, then the picker's own rule runs), what the
// frame structure allows of TS0 and TS16, and the 32-byte timeslot array.
#include "editor_models.h"

#include <array>
#include <cstdint>

class SlotPickerModel : public EditorModel {
  public:
    static constexpr int kTitle = 1056;
    static constexpr int kSlotCount = 32;
    static constexpr int kSignallingSlot = 16;
    // The button of each timeslot TS0 to TS31.
    static constexpr int kSlotIds[kSlotCount] = {
        1225, 1465, 1227, 1218, 1229, 1230, 1231, 1351, 1354, 1234, 1358, 1236, 1361, 1238, 1239, 1240,
        1241, 1242, 1243, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251, 1252, 1253, 1254, 1255, 1256};

    // Entry i for timeslot i: 1 selected; on input any other value is not.
    using Slots = std::array<std::uint8_t, kSlotCount>;

    // frameStructure: 0 unframed, 1 PCM30, 2 PCM30CRC, 3 PCM31CRC, 4 PCM31.
    explicit SlotPickerModel(std::uint8_t frameStructure);

    Slots timeslots{};

    void Init() override;
    // Reads the buttons into the array (1 or 0 each). False when the picker
    // refuses the selection and stays open; the array is then left alone.
    virtual bool Ok();

    bool Selected(int slot) const;
    int SelectedCount() const;
    std::uint8_t FrameStructure() const { return frame_; }

  protected:
    void OnTap(int id) override;
    // After the tap has toggled the slot's button.
    virtual void OnSlotTapped(int /*slot*/) {}
    virtual void OnOtherTap(int /*id*/) {}
    void SetSelected(int slot, bool on);
    // PCM31 and PCM31CRC: TS16 is an ordinary timeslot.
    bool Ts16IsData() const { return frame_ == 3 || frame_ == 4; }

  private:
    std::uint8_t frame_;
};

// Any set of timeslots, with select all and clear (CSetSlotsDlg).
class SlotsModel final : public SlotPickerModel {
  public:
    static constexpr int kSelectAll = 1476;
    static constexpr int kClearAll = 1472;

    using SlotPickerModel::SlotPickerModel;

  protected:
    void OnOtherTap(int id) override;
};

// At most two timeslots (CSetSlotsTwoDlg). The picks follow what is shown:
// an untapped slot stops being a pick, a newly selected slot becomes one and
// a third releases the older of the other two; when more than two slots are
// then selected, every slot but the picks is cleared.
class TwoSlotsModel final : public SlotPickerModel {
  public:
    using SlotPickerModel::SlotPickerModel;

    void Init() override;
    // Refuses more than two slots with an error box.
    bool Ok() override;

    // Timeslot numbers, 0 for none; the first is the older.
    int FirstPick() const { return first_; }
    int SecondPick() const { return second_; }

  protected:
    void OnSlotTapped(int slot) override;

  private:
    int first_ = 0;
    int second_ = 0;
};

// One timeslot (CSetASlotDlg): a tap leaves exactly the tapped slot selected.
class OneSlotModel final : public SlotPickerModel {
  public:
    using SlotPickerModel::SlotPickerModel;

    // Refuses a picker with no timeslot selected with an error box.
    bool Ok() override;

  protected:
    void OnSlotTapped(int slot) override;
};
