#pragma once
// The template viewer: the masks of one test item of a template as a chart,
// with a column of choice buttons for the interface pair and wire count. The
// guide fills `Template`, sets `DrawType` and the caption, and shows it.
#include "u_RWTemplate.h"
#include "view_template_choices.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QWidget;

namespace qv {
class Chart;
}

// Every choice button, in the order of the choice table; each has a click
// handler of its own name with "Click" appended.
// clang-format off
#define QV_VIEW_TEMPLATE_CHOICES(B) \
    B(rb_levelAA4l) B(rb_levelAA2l) B(rb_levelAD4l) B(rb_levelAD2l) \
    B(rb_levelDA4l) B(rb_levelDA2l) B(rb_levelDD4l) B(rb_levelDD2l) \
    B(rb_freq_taitAA4l) B(rb_freq_taitAA2l) B(rb_freq_taitAD4l) B(rb_freq_taitAD2l) \
    B(rb_freq_taitDA4l) B(rb_freq_taitDA2l) B(rb_freq_taitDD4l) B(rb_freq_taitDD2l) \
    B(rb_Level_traitAA4l) B(rb_Level_traitAA2l) B(rb_Level_traitAD4l) B(rb_Level_traitAD2l) \
    B(rb_Level_traitDA4l) B(rb_Level_traitDA2l) B(rb_Level_traitDD4l) B(rb_Level_traitDD2l) \
    B(rb_total_disAA4l) B(rb_total_disAA2l) B(rb_total_disAD4l) B(rb_total_disAD2l) \
    B(rb_total_disDA4l) B(rb_total_disDA2l) B(rb_total_disDD4l) B(rb_total_disDD2l) \
    B(rb_noiseAA4l) B(rb_noiseAA2l) B(rb_noiseAD4l) B(rb_noiseAD2l) \
    B(rb_noiseDA4l) B(rb_noiseDA2l) B(rb_noiseDD4l) B(rb_noiseDD2l) \
    B(rb_backAA) B(rb_backAD) B(rb_BackDA) B(rb_BackDD) \
    B(rb_talk4laay) B(rb_talk4laaj) B(rb_talk4lady) B(rb_talk4ladj) \
    B(rb_talk4lday) B(rb_talk4ldaj) B(rb_talk4lddy) B(rb_talk4lddj) \
    B(rb_talk2laay) B(rb_talk2laaj) B(rb_talk2lady) B(rb_talk2ladj) \
    B(rb_talk2lday) B(rb_talk2ldaj) B(rb_talk2lddy) B(rb_talk2lddj) \
    B(rb_return_lossAA4l) B(rb_return_lossAA2l) B(rb_conver_lossAA4l) B(rb_conver_lossAA2l) \
    B(rb_trans_lossAA4l) B(rb_trans_lossAA2l) B(rb_grpdelayAA4l) B(rb_grpdelayAA2l) \
    B(rb_grpdelayAD4l) B(rb_grpdelayAD2l) B(rb_grpdelayDA4l) B(rb_grpdelayDA2l) \
    B(rb_gd_distortionAA4l) B(rb_gd_distortionAA2l) B(rb_gd_distortionAD4l) B(rb_gd_distortionAD2l) \
    B(rb_gd_distortionDA4l) B(rb_gd_distortionDA2l)
// clang-format on

class Tfrm_ViewTemplate : public QDialog {
    Q_OBJECT
  public:
    explicit Tfrm_ViewTemplate(QWidget* parent = nullptr);
    ~Tfrm_ViewTemplate() override;

    // The shown test item; a value outside 0..10 is kept and turns no page.
    int DrawType() const { return drawType_; }
    void SetDrawType(int value);

    TTemplate Template;

    // Selects the first choice of the current page, which draws its chart.
    void SelectFirstChoice();

    // The click handlers, one per choice button.
#define QV_CHOICE_SLOT(name) void name##Click();
    QV_VIEW_TEMPLATE_CHOICES(QV_CHOICE_SLOT)
#undef QV_CHOICE_SLOT
    void btn_zxfClick();
    void ClearTalkChoices();
    void ClearCrosstalkChoices();
    void TabSheet1Show();
    void TabSheet2Show();

    qv::Chart* cht_template = nullptr;
    QStackedWidget* nb_ViewTemplate = nullptr;
    QToolButton* btn_zxf = nullptr;
    QToolButton* btn_zsf = nullptr;
    QTabWidget* pgc_crosstalk = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLineEdit* edt_XXXX = nullptr;
    QRadioButton* choice(const QString& name) const;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildPages();
    // Draws the chart of one row of the choice table.
    void choose(const char* button);
    std::vector<QRadioButton*> talkButtons(int wires) const;
    static void uncheck(QRadioButton* b);

    int drawType_ = dtLevel;
    std::vector<QRadioButton*> buttons_; // in the order of ViewChoices()
};
