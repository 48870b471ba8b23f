#pragma once
// TDetail_QV4830_PulseFrm: one uploaded E1 pulse-mask test record, read-only:
// its settings, the stored verdict and measurements, and the chart of the
// mask outlines and the measured pulse that the record browser prepared.
#include "e1_detail_widgets.h"

#include <QDialog>

class QGroupBox;

namespace qv {
class Chart;
class ChartSeries;
} // namespace qv

class TDetail_QV4830_PulseFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4830_PulseFrm(QWidget* owner = nullptr);

    void FormShow();
    void ClearValues();
    void ShowRecord();
    void ShowChart();
    void ShowMask();
    void ClearSeries();
    void SetTimeAxis();
    void SetLevelAxis();
    void AddUpperMask();
    void AddLowerMask();
    void AddPulse();
    // Writes the chart to the report's picture file; false (and a message)
    // when it cannot be written.
    bool SaveChartPicture();

  public slots:
    void btnreportClick();
    void btnExitClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslateUi();
    QLabel* label(const char* name) const;

    e1_frame::FrameControls frame_;
    QGroupBox* grpSettings = nullptr;
    QGroupBox* grpResults = nullptr;
    qv::Chart* ChartPulse = nullptr;
    qv::ChartSeries* Series_Line_Top = nullptr;
    qv::ChartSeries* Series_Point = nullptr;
    qv::ChartSeries* Series_Line_bottom = nullptr;
    qv::ChartSeries* Series_line_Point = nullptr;
    bool filled_ = false;
};
