#pragma once
// TDetail_QV4710_ResultFrm: a VF-channel record of the PCM tester (function
// codes 0-7), read-only, from TStr_4710_result. One page per tested channel
// item: the single items as labels, the swept ones as measured points between
// mask lines with a point list. It prints the results to a text file and, for
// the report, saves its charts as pictures and hands its setting texts over
// in TShareData. The rules are in vf_channel/; this class holds the controls.
#include "u_Detail_template.h"
#include "vf_result_items.h"

#include <array>

class QGroupBox;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QWidget;

namespace qv {
class Chart;
}

class TDetail_QV4710_ResultFrm : public TfrmDetailTemplate {
    Q_OBJECT

  public:
    explicit TDetail_QV4710_ResultFrm(QWidget* owner = nullptr);

    static constexpr int kClientWidth = 920;
    static constexpr int kClientHeight = 660;

    // Series of a swept item's chart.
    static constexpr int kUpLine = 0, kDownLine = 1, kShownPoints = 2, kExactPoints = 3;

    // Swept items only (null for the others).
    qv::Chart* chart(int item) const { return charts_.at(std::size_t(item)); }
    QTreeWidget* list(int item) const { return lists_.at(std::size_t(item)); }
    QLabel* label(const char* name) const;
    // The point blinking now, -1 when none.
    int blinkIndex() const { return blink_.running() ? blink_.index() : -1; }

    QGroupBox* GroupBox1 = nullptr;
    QStackedWidget* nb_AD_PORT = nullptr; // pages "AA" and "D"
    QTabWidget* PageControl2 = nullptr;   // ts_AA_s, ts_AA_r
    QTabWidget* PageControl3 = nullptr;   // ts_A_out_in, ts_D_out_in
    QWidget* ts_AA_s = nullptr;
    QWidget* ts_AA_r = nullptr;
    QWidget* ts_A_out_in = nullptr;
    QWidget* ts_D_out_in = nullptr;
    QTabWidget* PageControl1 = nullptr; // the eleven items
    QTimer* tmr_color = nullptr;

  public slots:
    void btnreportClick();
    void btnprintClick();
    void cht_freqtraitMouseMove(int item, QPoint pos);
    void pts_freqResultClickPointer(int item, int index);
    void lv_freqtraitSelectItem(int item);
    void tmr_colorTimer();

  protected:
    void ShowData() override;
    void PrepareReport() override;
    void FormClose() override;
    void changeEvent(QEvent* event) override;

  private:
    void FormCreate();
    void retranslateUi();
    QWidget* buildSettings();
    QWidget* buildSinglePage(int item);
    QWidget* buildSweptPage(int item);
    void showPages();
    void showSettings();
    void showPorts();
    void showSwept(int item);
    void showSingle(int item);
    void stopBlink();
    void setPointColour(int item, int index, const QColor& colour);
    // The current text of a label or tab sheet, by object name.
    QString captionOf(const QString& name) const;

    std::array<QWidget*, vf_result::kItemCount> pages_{};
    std::array<qv::Chart*, vf_result::kItemCount> charts_{};
    std::array<QTreeWidget*, vf_result::kItemCount> lists_{};
    vf_result::PointBlink blink_;
    QString nameListError_;
    bool filled_ = false;
};
