#pragma once
// The frame and timeslot page (template 225) of the termination, VF-channel
// and drop/insert result windows: three buttons that open, modally and on the
// page's frame analysis and live flag, the FAS/NFAS view, the multiframe (or
// timeslot 16) view and the timeslot map.
#include "hh_dialog.h"
#include "slot_sources.h"

class CSkinButton;

class CTerminalResSlotDlg : public HhDialog {
  public:
    static constexpr int kTemplate = 225;
    static constexpr int kFasNfasId = 1219;
    static constexpr int kMfasId = 1348;
    static constexpr int kSlotMapId = 1345;

    // analysis: kept alive by the creator; variant: the display variant (1
    // termination, 3 VF channel, 4 drop/insert) handed to the map; live: 1 for
    // a running test. measurements: what the map's monitors read; nullptr for
    // the program's.
    CTerminalResSlotDlg(SlotFrameAnalysis* analysis, int variant, int live, QWidget* parent = nullptr,
                        SlotMeasurements* measurements = nullptr);

    void OnFasNfas();
    void OnMfas();
    void OnSlotMap();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    SlotFrameAnalysis* analysis_;
    SlotMeasurements* measurements_;
    int variant_;
    int live_;
};
