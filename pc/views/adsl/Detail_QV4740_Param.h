#pragma once
// TDetail_QV4740_ParamFrm: one uploaded ADSL line test of the QV4740 (and its
// twin code 24) or the QV4740A, read-only, from the current-record view:
// settings with the alarm thresholds, the line's state, the transmission
// values with their verdicts, the link counters, the alarm counts and the
// per-tone SNR and bit charts with a tone cursor. The rules are in
// adsl_param; this class holds the controls.
#include "adsl_param.h"
#include "u_Detail_template.h"

#include <QPixmap>

#include <array>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;
class QToolButton;
class TChartGraph;

namespace qv {
class Chart;
}

class TDetail_QV4740_ParamFrm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV4740_ParamFrm(QWidget* owner = nullptr);
    ~TDetail_QV4740_ParamFrm() override;

    static constexpr int kClientWidth = 791;
    static constexpr int kClientHeight = 597;

    // Tests answer the save dialog and stand in for the printer. The asker
    // gets the proposed name and the dialog's filter index (1-based), which
    // it may change; an empty answer is Cancel.
    using SaveNameAsker = std::function<QString(QWidget* parent, const QString& proposed, int& filterIndex)>;
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    static void setSaveNameAsker(SaveNameAsker asker);
    static void setPrinterFactory(PrinterFactory factory);

    int machineType() const { return machineType_; }
    TChartGraph* bitGraph() const { return bitGraph_.get(); }
    TChartGraph* snrGraph() const { return snrGraph_.get(); }
    // The verdict picture index a verdict image shows (-1 for none).
    static int pictureOf(const QLabel* image);
    int upDownMaximum() const { return upDownMax_; }
    int upDownPosition() const { return upDownPosition_; }
    // The save dialog's filter index, kept from one save to the next.
    int saveFilterIndex = 1;

    QTabWidget* PageControl1 = nullptr;
    QTabWidget* pgc_graph = nullptr;
    qv::Chart* Chart_snr = nullptr;
    qv::Chart* Chart_Bits = nullptr;
    QPushButton* btn_save_graph = nullptr;
    QPushButton* btn_print = nullptr;
    QPushButton* btn_all = nullptr;
    QToolButton* UpDownPrev = nullptr; // the up-down control's left arrow
    QToolButton* UpDownNext = nullptr; // and its right arrow

  public slots:
    void btn_allClick();
    void Btn_printClick();
    void Btn_save_graphClick();
    // next: the right arrow (+1 tone), otherwise the left (-1).
    void UpDownClick(bool next);
    void Chart_SNRMouseMove(QPoint pos);
    void Chart_BitsMouseDown(Qt::MouseButton button, qv::Chart* chart);
    void Chart_BitsMouseUp(Qt::MouseButton button, qv::Chart* chart);
    void Tab_SNR_graphShow();
    void tab_g_bitShow();

  protected:
    void SetDetailCaption() override;
    void ShowData() override;
    void PrepareReport() override;
    void changeEvent(QEvent* event) override;

  private:
    void FormCreate();
    void RelabelLinkRows();
    void ShowSettings();
    void ShowResults();
    void ShowCharts();
    void ShowCursor();
    void SetViewCaption();
    bool Chart_SNRAllowScroll(double newMin, double newMax) const;
    TChartGraph* activeGraph() const;
    qv::Chart* activeChart() const;
    void buildSettings(QGroupBox* box);
    void buildResults(QGroupBox* box);
    QWidget* buildCharts();
    void setLabel(const QString& name, const QString& text);
    QLabel* label(const char* name) const;
    void retranslateUi();
    bool isQV4740A() const { return machineType_ == adsl::kQV4740A; }

    int machineType_ = 0;
    std::unique_ptr<TChartGraph> bitGraph_;
    std::unique_ptr<TChartGraph> snrGraph_;
    std::array<QPixmap, 3> il_result; // within, outside, not checked
    int upDownMax_ = 0;
    int upDownPosition_ = 0;
    adsl::ParamView view_;
    bool shown_ = false;
};
