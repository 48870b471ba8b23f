#pragma once
// TDetail_QV4730_LineparmFrm: a QV4730 record of the line-parameter test,
// read-only, from the current-record view: settings and thresholds, the line
// state, the transmission values, three per-tone charts (Hlog, SNR margin,
// bits) with a tone cursor stepped through a window of tones, the link
// statistics and the threshold-alarm counts. One window serves the whole
// run: it is made at start-up and shown for each record. The rules are in
// lineparm_view; this class holds the controls.
#include "lineparm_view.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace qv {
class Chart;
class ChartSeries;
} // namespace qv

class TDetail_QV4730_LineparmFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4730_LineparmFrm(QWidget* owner = nullptr);
    ~TDetail_QV4730_LineparmFrm() override;

    static constexpr int kClientWidth = 800;
    static constexpr int kClientHeight = 680;

    // Tests answer the save dialog and stand in for the printer. The asker
    // gets the proposed name and the dialog's filter index (1-based), which
    // it may change; an empty answer is Cancel.
    using SaveNameAsker = std::function<QString(QWidget* parent, const QString& proposed, int& filterIndex)>;
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    static void setSaveNameAsker(SaveNameAsker asker);
    static void setPrinterFactory(PrinterFactory factory);

    // The controls of one chart page.
    struct ChartPage {
        QWidget* tab = nullptr;
        qv::Chart* chart = nullptr;
        qv::ChartSeries* trace = nullptr;
        qv::ChartSeries* cursor = nullptr;
        qv::ChartSeries* guide = nullptr;
        QLabel* toneLabel = nullptr;
        QLabel* valueLabel = nullptr;
        QToolButton* upDownBack = nullptr;
        QToolButton* upDownForward = nullptr;
        QPushButton* save = nullptr;
        QPushButton* print = nullptr;
        QPushButton* all = nullptr;
    };
    // By trace code (lineparm::Trace).
    const ChartPage& page(lineparm::Trace trace) const { return pages_[trace]; }
    // Whether the TGraph_tone instance exists now, and the trace it was made for.
    const lineparm::TToneGraphHolder& toneGraph() const { return graphs_; }

    // The view of the chart page last shown; its kept width and value-axis
    // increment carry over from page to page and from record to record.
    TToneView ToneView;
    // The save dialog's filter index, kept from one save to the next.
    int saveFilterIndex = 1;

    QToolButton* btnreport = nullptr;
    QToolButton* btnExit = nullptr;
    QToolButton* btnprint = nullptr; // runs nothing
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl2 = nullptr; // Hlog, SNR, bits
    QTabWidget* PageControl3 = nullptr;

  public slots:
    void FormShow();
    void btnExitClick();
    void btnreportClick();
    void Tab_trans_analysisShow();
    void Tab_SNR_graphShow();
    void Tab_Hlog_graphShow();
    void tab_g_bitShow();
    // The handlers of the three chart pages.
    void UpDownClick(lineparm::Trace trace, bool back);
    void Btn_allClick(lineparm::Trace trace);
    void Btn_saveClick(lineparm::Trace trace);
    void Btn_printClick(lineparm::Trace trace);
    void ChartScroll(lineparm::Trace trace);
    void ChartMouseMove(lineparm::Trace trace, QPoint pos);
    void ChartMouseDown(lineparm::Trace trace, Qt::MouseButton button);
    void ChartMouseUp(lineparm::Trace trace, Qt::MouseButton button);

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  public:
    // Every way of closing (Back, Esc, the close box) ends here.
    void done(int result) override;

  private:
    void ClearTexts();
    void ShowData();
    void FormClose();
    void ChartPageShow(lineparm::Trace trace);
    // Axes and trace (when ranges), then the labels and the cursor line.
    void DrawPage(lineparm::Trace trace, lineparm::ValueEvent event, bool ranges);
    void ShowCursor(lineparm::Trace trace, lineparm::ValueEvent event);
    void buildSettings(QGroupBox* box);
    void buildResults(QGroupBox* box);
    QWidget* buildChartPage(lineparm::Trace trace, const char* tabName, const char* suffix);
    void retranslateUi();
    QLabel* label(const char* name) const;

    std::array<ChartPage, 3> pages_;
    lineparm::TToneGraphHolder graphs_;
};

// The one window of the run, made at start-up; null before and after.
extern TDetail_QV4730_LineparmFrm* Detail_QV4730_LineparmFrm;
