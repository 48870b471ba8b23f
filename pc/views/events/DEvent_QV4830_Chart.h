#pragma once
// The event timeline window of an E1 record: the alarm timeline and the
// error-count chart on two tabs, read-outs under the mouse, saving as a
// picture and printing. TAncestorEventFrm holds the controls and the show
// sequence; what it shows comes from event_chart_logic. The settings it
// reads live in AncestorEventFrm (event_chart_logic.h), never in the window.
#include "event_chart_logic.h"
#include "event_chart_zoom.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QSlider;
class QTabWidget;
class QToolButton;

namespace qv {
class Chart;
class ChartSeries;
} // namespace qv

// The read-out circle: 20 x 20, a diagonal-cross brush in its colour.
class TEventShape : public QWidget {
    Q_OBJECT
  public:
    explicit TEventShape(QWidget* parent);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
};

class TAncestorEventFrm : public QDialog {
    Q_OBJECT
  public:
    explicit TAncestorEventFrm(QWidget* owner = nullptr);
    ~TAncestorEventFrm() override;

    // Asks for the file to save the chart in; empty when the user cancels.
    using SaveNameAsker = std::function<QString(QWidget* parent, const QString& proposed)>;
    // The printer to print on; null when there is none.
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    // Tests replace them; an empty function restores the program's own.
    static void setSaveNameAsker(SaveNameAsker asker);
    static void setPrinterFactory(PrinterFactory factory);

    virtual void FillCharts();
    virtual void FillChartsNoAxes();
    // The active chart's zoom window; the navigation fills it in.
    virtual void ApplyZoom(const QString& unused);
    // Runs the event query; true when it gave at least one row.
    virtual bool OpenEventQuery();

    void FormShow();
    void InitCharts();
    void PrepareSeries();
    void CalcErrorRange();
    void SetTitles();

    void ChartWarnMouseMove(QPoint pos);
    void ChartErrorMouseMove(QPoint pos);
    void ChartMouseDown(qv::Chart* chart, Qt::MouseButton button);
    void ChartMouseUp(qv::Chart* chart, Qt::MouseButton button);

    void btnExitClick();
    void btnExportClick();
    void btnPrintClick();

    // The time axes (event_chart_navigation.cpp).
    double GetStartPos() const;
    double GetStopPos() const;
    void MoveView(const QString& word);
    void SetZoomWindow();
    bool StepZoom(const QString& word);
    bool TrackBarToZoom();
    void UpdateZoomButtons();
    void SyncTrackBar();
    void InitTrackBar();
    void UpdateTrackBarHint();
    // The views of both charts when the window opens, then the buttons and the track bar.
    void ShowFirstViews();

    void btnFirstClick();
    void btnLeftMoveClick();
    void btnRightMoveClick();
    void btnLastClick();
    void btnZoomAllClick();
    void btnZoomBestClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void TrackBarChange();
    void TrackBarEnter();
    void TrackBarKeyDown(int key);
    void PageControlChange();

    // Window-local state.
    event_chart::HoverGate hover;
    std::uint8_t MarkerCount = 0;
    double ErrorMin = 0;

    qv::Chart* ChartWarn = nullptr;
    qv::Chart* ChartError = nullptr;
    qv::ChartSeries* Series_Warns = nullptr;
    std::array<qv::ChartSeries*, event_chart::kErrorSeriesCount> ErrorSeries{};
    QTabWidget* PageControl = nullptr;
    QSlider* TrackBar = nullptr;
    QToolButton* btnZoomIn = nullptr;
    QToolButton* btnZoomOut = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildToolBar(QWidget* panel);
    void buildCharts();
    void retranslateUi();
    void fill(bool axes);
    void setAxesVisible(bool on);
    qv::Chart* activeChart() const;
    double recordStart() const;
    void reportDatabaseError();
    void connectNavigation(QWidget* panel);
    event_chart::TimelineData timelineData() const;
    std::array<event_chart::SeriesSpan, event_chart::kErrorSeriesCount> errorSpans() const;
    event_chart::TimelineChart activeKind() const;
    std::int32_t& activeLevel();
    void setView(qv::Chart* chart, const std::optional<event_chart::Range>& range);

    std::vector<event_chart::EventRow> EventQuery; // the rows of the last query
    QString queryError_;
    bool queryErrorShown_ = false;
    std::vector<event_chart::GanttBar> warns_;
    bool shown_ = false;

    TEventShape* Shape1 = nullptr;
    TEventShape* Shape_bar = nullptr;
    QLabel* Label_start = nullptr;
    QLabel* Label_end = nullptr;
    QLabel* label_bar_heigh = nullptr;
    QLabel* Label_bar_time = nullptr;
    QLabel* lblAlarm = nullptr;
    QLabel* lblError = nullptr;
};

class TFrmEvent_QV4830_Chart : public TAncestorEventFrm {
    Q_OBJECT
  public:
    explicit TFrmEvent_QV4830_Chart(QWidget* owner = nullptr);
};
