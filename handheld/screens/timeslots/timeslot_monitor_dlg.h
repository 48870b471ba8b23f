#pragma once
// The timeslot monitor (template 227): the listen timeslot's byte as bits,
// with the level (monitoring, line A) or the received tone (VF channel), once
// a second while it is open; for those two the volume keys, the loudspeaker
// picture and the seven-bar volume meter. Modal, centred, operated by touch.
// Closing stops the capture and switches the loudspeaker off.
#include "hh_dialog.h"
#include "slot_monitor_model.h"
#include "sys_colors.h"

class CColorLabel;
class CIconStatic;
class CSkinButton;
class DialogTimers;
class HhListCtrl;
class QLabel;

class C2MResSlotViewDlg : public HhDialog {
  public:
    static constexpr int kTemplate = 227;
    static constexpr int kTitleId = 1000;
    static constexpr int kListId = 1206;
    static constexpr int kPictureId = 1506;
    static constexpr int kMeterAreaId = 1508;
    static constexpr int kVolumeDownId = 1475;
    static constexpr int kVolumeUpId = 1502;
    static constexpr int kKeepTimeTextId = 1422;
    static constexpr int kKeepTimeId = 1235;
    static constexpr int kSaveId = 1323;
    static constexpr int kSpeakerPicture = 532;
    static constexpr int kRowHeight = 25;
    static constexpr int kRefreshTimer = 1;
    static constexpr qint64 kRefreshMs = 1000;
    // Meter outline 0x996633 and fill grey 108, as 0x00BBGGRR.
    static constexpr COLORREF kMeterPen = 0x996633;
    static constexpr COLORREF kMeterBrush = 0x6C6C6C;

    // analysis: the frame analysis listening to the timeslot, kept alive by
    // the caller; variant: the display variant (1-4); slot: the timeslot
    // (kept, not shown); line: 0 line A, 1 line B. measurements: the capture
    // and tone; nullptr for the program's.
    C2MResSlotViewDlg(SlotFrameAnalysis* analysis, int variant, int slot, int line, QWidget* parent = nullptr,
                      SlotMeasurements* measurements = nullptr);
    // A monitor that goes without being closed still stops what it started.
    ~C2MResSlotViewDlg() override;

    void ShowResult();
    void OnVolumeDown();
    void OnVolumeUp();

    int Volume() const { return control_.Volume(); }
    int Slot() const { return slot_; }
    bool Refreshing() const;
    // The meter's rectangle: that of the hidden placeholder 1508.
    QRect MeterRect() const;

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    void onTimer(int id);
    void closed();

    SlotMonitorControl control_;
    int slot_;
    CColorLabel* title_;
    HhListCtrl* list_;
    CIconStatic* picture_;
    QLabel* meterArea_;
    DialogTimers* timers_;
};

class QPainter;
// The seven bars of the volume meter in r: bars below the volume filled.
void DrawVolumeMeter(QPainter& p, const QRect& r, int volume);
