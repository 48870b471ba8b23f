#pragma once
// What each drop and insert setting page holds and shows, without a window:
// copies of the engine's E1 and tributary settings, the timeslot selection
// as mask words and as flags, and one pop-up per value button, each value
// written to the engine the moment its pop-up ends with OK. Which rows a page
// has comes from its template.
#include "drop_insert_settings_port.h"
#include "editor_models.h"
#include "setup_popups.h"

#include <array>
#include <cstdint>

class DropInsertSetModel {
  public:
    // Templates.
    static constexpr int kInsertPage = 259, kDropPage = 261, kBothPage = 263, kBothSecondPage = 316,
                         kBothG703Page = 288;
    // Value buttons.
    static constexpr int kLineInterface = 1143, kLineCode = 1221, kE1TxClk = 1362, kFrameType = 1220,
                         kSlots = 1047, kDropSlots = 1044, kDataRxClk = 1133, kEdge = 1363, kOctet = 1364,
                         kTxOutEdge = 1478, kOctetG703 = 1480;
    // Labels and read-only fields.
    static constexpr int kDataRxClkLabel = 1369, kEdgeLabel = 1366, kOctetLabel = 1367,
                         kDatacomTxClk = 1456, kG703TxClk = 1492;

    DropInsertSetModel(DropInsertSettingsPort& engine, int templateId);

    // Every caption of the page; on the insert and drop pages also which
    // tributary rows are shown.
    void Init();
    void OnCommand(int id, SetupPopups& popups);

    // The insert and drop pages: true when the tributary is G.703.
    bool G703Layout() const { return g703_; }
    const EditorControls& Controls() const { return controls_; }
    const std::array<std::uint16_t, 4>& Words() const { return words_; }

  private:
    bool Has(int id) const;
    void ReadSlots();
    void ShowAll();
    void ShowTributaryRows();
    void OnValue(int id, SetupPopups& popups);
    // insert: words 0 and 1, else words 2 and 3.
    void OnSlots(bool insert, bool reread, SetupPopups& popups);
    SlotPicker PickerFor(std::uint8_t tributary) const;

    DropInsertSettingsPort& engine_;
    int template_;
    EditorControls controls_;
    std::uint8_t lineInterface_ = 0, lineCode_ = 0, frameType_ = 0, e1TxClk_ = 0, rxClkEdge_ = 0,
                 txClkOutEdge_ = 0, octet_ = 0, dataRxClk_ = 0;
    std::array<std::uint16_t, 4> words_{};
    SlotFlags insertMap_{}, dropMap_{};
    bool g703_ = false;
};
