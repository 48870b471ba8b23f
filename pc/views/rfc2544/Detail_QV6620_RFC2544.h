#pragma once
// TDetail_QV6620_RFC2544Frm: one stored RFC 2544 test of the QV6620 Ethernet
// tester, read-only, from the current-record view. Throughput, frame loss,
// latency and back-to-back each have a page with the test's settings, a
// result list and a chart. The rules are in rfc2544_record; this class holds
// the controls.
#include "rfc2544_record.h"
#include "u_Detail_template.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTreeWidget;
class QWidget;

namespace qv {
class Chart;
}

// The throughput unit of the last filled throughput table (0 fps, 1 kbps,
// 2 Mbps); the RFC 2544 report prints throughput in it.
extern std::int32_t ThroughputUnit;

class TDetail_QV6620_RFC2544Frm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV6620_RFC2544Frm(QWidget* owner = nullptr);

    static constexpr int kClientWidth = 791;
    static constexpr int kClientHeight = 501;

    // The charts in picture order: throughput, the eight frame-loss sizes,
    // latency, back-to-back ("Pic000.bmp" .. "Pic010.bmp").
    static constexpr int kChartCount = 11;
    qv::Chart* chart(int index) const { return charts_[std::size_t(index)]; }
    const rfc2544::Record& record() const { return record_; }

    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl3 = nullptr; // frame-loss sizes, TabSheet5 .. TabSheet12
    QComboBox* Comb_UnitChange = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QTreeWidget* ListView2 = nullptr;
    QTreeWidget* ListView3 = nullptr;
    std::array<QTreeWidget*, rfc2544::kSizeCount> lossLists{}; // lv1 .. lv8

  public slots:
    void Comb_UnitChangeChange();
    void cht_throughputMouseMove(qv::Chart* chart, QPoint pos);

  protected:
    void ShowData() override;
    void PrepareReport() override;
    void FormClose() override;
    void changeEvent(QEvent* event) override;

  private:
    void FormCreate();
    void ClearValues();
    void ShowSettings();
    // The result tables and charts, refilled on a unit change.
    void ShowResults();
    QWidget* buildPage(int page, QGroupBox*& settings, QGroupBox*& results);
    void retranslateUi();

    rfc2544::Record record_;
    std::array<qv::Chart*, kChartCount> charts_{};
    std::array<QGroupBox*, 8> boxes_{}; // settings and results box of each page
    bool filled_ = false;
};
