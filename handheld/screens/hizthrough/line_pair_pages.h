#pragma once
// The six result pages of the monitoring window (lines A and B) and of the
// through window (channel 1): four lists (template 200) that their window
// refreshes inside the results read scope, a frame menu and an event menu
// whose buttons run the timeslot views and the event charts modally. Each
// page is one class for both windows, told its LineSet; the windows' own
// page classes below only name them.
#include "CTerminalResAnalysisDlgs.h"
#include "hh_dialog.h"
#include "line_pair_rows.h"
#include "line_pair_source.h"

#include <memory>

class SlotMeasurements;

using LinePairSourcePtr = std::shared_ptr<const LinePairSource>;

// The error page: rows by the engine's frame type, read at initialisation.
class LinePairErrorPage : public CTerminalResAnalysisPage {
  public:
    LinePairErrorPage(LinePairSourcePtr source, LineSet lines, QWidget* parent = nullptr);
    // ratioSource 1: running averages (live); 0: the averages stored with the record.
    void Refresh(int ratioSource);

  protected:
    bool OnInitDialog() override;

  private:
    LinePairSourcePtr source_;
    LineSet lines_;
    LinePairErrorRows rows_;
};

class LinePairM2100Page : public CTerminalResAnalysisPage {
  public:
    LinePairM2100Page(LinePairSourcePtr source, LineSet lines, QWidget* parent = nullptr);
    void Refresh();

  protected:
    bool OnInitDialog() override;

  private:
    LinePairSourcePtr source_;
    LineSet lines_;
    LinePairM2100Rows rows_;
};

class LinePairSignalPage : public CTerminalResAnalysisPage {
  public:
    LinePairSignalPage(LinePairSourcePtr source, LineSet lines, QWidget* parent = nullptr);
    void Refresh();

  protected:
    bool OnInitDialog() override;

  private:
    LinePairSourcePtr source_;
    LineSet lines_;
    LinePairSignalRows rows_;
};

// The alarm-seconds page: rows by the window's frame type; the one list the
// user scrolls (up to 14 rows).
class LinePairAlarmPage : public CTerminalResAnalysisPage {
  public:
    LinePairAlarmPage(LinePairSourcePtr source, LineSet lines, int frameType, QWidget* parent = nullptr);
    void Refresh();

  protected:
    bool OnInitDialog() override;

  private:
    LinePairSourcePtr source_;
    LineSet lines_;
    LinePairAlarmRows rows_;
};

// A page of buttons, each running one modal window on its line.
class LinePairMenuPage : public HhDialog {
  protected:
    LinePairMenuPage(int templateId, LinePairSourcePtr source, LineSet lines, std::vector<MenuButton> buttons,
                     QWidget* parent);
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    virtual void Run(const MenuButton& button) = 0;

    LinePairSourcePtr source_;
    LineSet lines_;
    std::vector<MenuButton> buttons_;
};

// The frame menu: FAS/NFAS words, multiframe (or timeslot 16) and the
// timeslot map (display variant 2, the button's line) of each line's frame
// analysis.
class LinePairSlotMenu : public LinePairMenuPage {
  public:
    static constexpr int kMapVariant = 2;
    // measurements: what the map's monitors read; nullptr for the program's.
    LinePairSlotMenu(int templateId, LinePairSourcePtr source, LineSet lines, int live,
                     QWidget* parent = nullptr, SlotMeasurements* measurements = nullptr);

  protected:
    bool OnInitDialog() override;
    void Run(const MenuButton& button) override;

  private:
    int live_;
    SlotMeasurements* measurements_;
};

// The event menu: the alarm and error charts of each line's event log. The
// chart keeps the line index (0 A, 1 B) as its channel.
class LinePairEventMenu : public LinePairMenuPage {
  public:
    LinePairEventMenu(int templateId, LinePairSourcePtr source, LineSet lines, QWidget* parent = nullptr);

  protected:
    void Run(const MenuButton& button) override;
};

// --- The monitoring window's pages (lines A and B) ---

class CHizThroughResErrorDlg : public LinePairErrorPage {
  public:
    explicit CHizThroughResErrorDlg(LinePairSourcePtr source, QWidget* parent = nullptr)
        : LinePairErrorPage(std::move(source), LineSet::Both(), parent)
    {
    }
};

class CHizThroughResM2100Dlg : public LinePairM2100Page {
  public:
    explicit CHizThroughResM2100Dlg(LinePairSourcePtr source, QWidget* parent = nullptr)
        : LinePairM2100Page(std::move(source), LineSet::Both(), parent)
    {
    }
};

class CHizThroughResSignalDlg : public LinePairSignalPage {
  public:
    explicit CHizThroughResSignalDlg(LinePairSourcePtr source, QWidget* parent = nullptr)
        : LinePairSignalPage(std::move(source), LineSet::Both(), parent)
    {
    }
};

class CHizThroughResWarnSecDlg : public LinePairAlarmPage {
  public:
    CHizThroughResWarnSecDlg(LinePairSourcePtr source, int frameType, QWidget* parent = nullptr)
        : LinePairAlarmPage(std::move(source), LineSet::Both(), frameType, parent)
    {
    }
};

class CHizThroughResSlotDlg : public LinePairSlotMenu {
  public:
    static constexpr int kTemplate = 228;
    CHizThroughResSlotDlg(LinePairSourcePtr source, int live, QWidget* parent = nullptr,
                          SlotMeasurements* measurements = nullptr)
        : LinePairSlotMenu(kTemplate, std::move(source), LineSet::Both(), live, parent, measurements)
    {
    }
};

class CHizThroughResEventDlg : public LinePairEventMenu {
  public:
    static constexpr int kTemplate = 229;
    explicit CHizThroughResEventDlg(LinePairSourcePtr source, QWidget* parent = nullptr)
        : LinePairEventMenu(kTemplate, std::move(source), LineSet::Both(), parent)
    {
    }
};

// --- The through window's pages (channel 1) ---

class CThroughResErrorDlg : public LinePairErrorPage {
  public:
    explicit CThroughResErrorDlg(LinePairSourcePtr source, QWidget* parent = nullptr)
        : LinePairErrorPage(std::move(source), LineSet::ChannelOne(), parent)
    {
    }
};

class CThroughResM2100Dlg : public LinePairM2100Page {
  public:
    explicit CThroughResM2100Dlg(LinePairSourcePtr source, QWidget* parent = nullptr)
        : LinePairM2100Page(std::move(source), LineSet::ChannelOne(), parent)
    {
    }
};

class CThroughResSignalDlg : public LinePairSignalPage {
  public:
    explicit CThroughResSignalDlg(LinePairSourcePtr source, QWidget* parent = nullptr)
        : LinePairSignalPage(std::move(source), LineSet::ChannelOne(), parent)
    {
    }
};

class CThroughResWarnSecDlg : public LinePairAlarmPage {
  public:
    CThroughResWarnSecDlg(LinePairSourcePtr source, int frameType, QWidget* parent = nullptr)
        : LinePairAlarmPage(std::move(source), LineSet::ChannelOne(), frameType, parent)
    {
    }
};

class CThroughResSlotDlg : public LinePairSlotMenu {
  public:
    static constexpr int kTemplate = 321;
    CThroughResSlotDlg(LinePairSourcePtr source, int live, QWidget* parent = nullptr,
                       SlotMeasurements* measurements = nullptr)
        : LinePairSlotMenu(kTemplate, std::move(source), LineSet::ChannelOne(), live, parent, measurements)
    {
    }
};

class CThroughResEventDlg : public LinePairEventMenu {
  public:
    static constexpr int kTemplate = 322;
    explicit CThroughResEventDlg(LinePairSourcePtr source, QWidget* parent = nullptr)
        : LinePairEventMenu(kTemplate, std::move(source), LineSet::ChannelOne(), parent)
    {
    }
};
