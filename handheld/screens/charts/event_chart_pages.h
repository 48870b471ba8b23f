#pragma once
// The two event chart pages, modal pop-ups on template 203 over one channel's
// event log: CEventWarnChartDlg shows its alarm chart, CEventErrorChartDlg its
// error chart. A title with the caption the opener sets, the chart (or "нет
// данных" while the log has no record of column 1), buttons that move the
// chart's cursor a column left or right, and Close. The pages take no keys.
#include "CAlarmEventChart.h"
#include "CErrorEventChart.h"
#include "hh_dialog.h"

class CEventLog;

class EventChartPage : public HhDialog {
  public:
    static constexpr int kTemplate = 203;
    static constexpr int kTitleId = 1000;
    static constexpr int kPrevId = 1049;
    static constexpr int kNextId = 1050;
    static constexpr int kPrevIcon = 198;
    static constexpr int kNextIcon = 199;
    static constexpr int kNoDataString = 539;

    // Called before the page runs.
    void SetCaption(const QString& text) { caption_ = text; }
    QString GetCaption() const { return caption_; }
    int GetChannel() const { return channel_; }
    const CEventLog& GetLog() const { return log_; }

    // Whether the log now holds the record of column 1 (else "нет данных").
    virtual bool HasChart() const = 0;
    virtual const CEventChart& GetChart() const = 0;
    // What a paint draws: the chart, or the centred "нет данных".
    ChartPicture Picture() const;
    static ChartRect NoDataRect() { return {80, 80, 200, 160}; }
    // The bold 18-pixel font of "нет данных".
    static QFont NoDataFont();

  protected:
    EventChartPage(CEventLog& log, int channel, QWidget* parent);

    virtual CEventChart& MovableChart() = 0;
    virtual QPoint ChartOrigin() const = 0;
    virtual QSize ChartSize() const = 0;

    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void paintEvent(QPaintEvent* e) override;

    CEventLog& log_;

  private:
    QString caption_;
    int channel_;
};

// Alarm events: the chart's origin at (90, 350), 150 x 270 pixels.
class CEventWarnChartDlg : public EventChartPage {
  public:
    CEventWarnChartDlg(CEventLog& log, int channel, QWidget* parent = nullptr);

    bool HasChart() const override;
    const CEventChart& GetChart() const override { return chart_; }
    const CAlarmEventChart& AlarmChart() const { return chart_; }

  protected:
    CEventChart& MovableChart() override { return chart_; }
    QPoint ChartOrigin() const override { return {90, 350}; }
    QSize ChartSize() const override { return {150, 270}; }

  private:
    CAlarmEventChart chart_;
};

// Error events: the chart's origin at (53, 350), 180 x 180 pixels.
class CEventErrorChartDlg : public EventChartPage {
  public:
    CEventErrorChartDlg(CEventLog& log, int channel, QWidget* parent = nullptr);

    bool HasChart() const override;
    const CEventChart& GetChart() const override { return chart_; }
    const CErrorEventChart& ErrorChart() const { return chart_; }

  protected:
    CEventChart& MovableChart() override { return chart_; }
    QPoint ChartOrigin() const override { return {53, 350}; }
    QSize ChartSize() const override { return {180, 180}; }

  private:
    CErrorEventChart chart_;
};
