#pragma once
// The template guide: a wizard over one template file of the VF-channel
// tester, one page for the template's name and one per test item. The walk
// and the name check are TGuideWizard's; this window holds the controls,
// applies the input rules (guide_input.h) to its fields and answers the walk.
// Which field shows which key, and how the template is built from them, is
// guide_fields.h's.
#include "guide_fields.h"
#include "guide_input.h"
#include "guide_wizard.h"

#include <QDialog>

#include <map>
#include <vector>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QWidget;

class Tfrm_guide : public QDialog, public TGuideWizard, public TGuideControls {
    Q_OBJECT
  public:
    explicit Tfrm_guide(QWidget* parent = nullptr);
    ~Tfrm_guide() override;

    // Also reports a template file that cannot be read.
    bool SetGuideMode(int mode);
    // View mode: every edit field read-only without its filter and leave
    // check, every check box disabled.
    void MakeReadOnly();
    // Item names from "basic.ini" on the item boxes and page titles.
    void ApplyItemNames();

    // Handlers.
    void FormCreate();
    void FormShow();
    // Every page from CurrentTemplate; in new mode the name stays.
    void LoadControls();
    // "取消修改(C)": the shown page from CurrentTemplate as opened.
    void btn_defaultClick();
    // "ITU值(D)": the shown page (not page 0) from Template1.ini.
    void btn_ITUClick();
    // "预览模板(&V)": the shown page's masks in the template viewer.
    void btn_picClick();
    void chk_level_useClick(QCheckBox* sender);
    void btn_NextClick();
    void btn_backClick();
    void btn_CloseClick();
    void chk_noiseClick();
    void chk_crosstalkClick();
    void chk_group_delayClick();
    void chk_level_ptClick();
    void chk_freq_trait_ptClick();
    void chk_level_trait_ptClick();
    void chk_total_distortion_ptClick();
    void chk_return_loss_ptClick();
    void chk_ConverLoss_PtClick();
    void chk_tranLoss_ptClick();
    void chk_gd_distortion_ptClick();
    void rbzxfClick();
    void rbzsfClick();
    void edt_tx_frequencyKeyUp();
    void edt_tx_levelKeyUp();
    void edt_tx_levelChange(QLineEdit* sender);
    // The leave checks of the list fields.
    void edt_level_trait_pts1Exit(QLineEdit* sender);
    void edt_level_trait_AA4lupExit(QLineEdit* sender);

    // Controls by name (nullptr for a name the window does not have).
    QLineEdit* Edit(const QString& name) const;
    QCheckBox* Check(const QString& name) const;
    QGroupBox* Group(const QString& name) const;
    QLabel* EditLabel(const QString& editName) const;
    QLabel* Label(const QString& name) const;
    QPlainTextEdit* Memo(const QString& name) const;
    // The input rule of an edit field.
    GuideInputRule RuleOf(const QLineEdit* edit) const;
    // How many characters the user may type into a field; 0 for no limit.
    // Texts set from code are kept whole, as a loaded value may be longer.
    int MaxLength(const QString& editName) const;

    // The fields as the field table sees them.
    QString FieldText(const char* control) const override;
    void SetFieldText(const char* control, const QString& text) override;
    bool FieldChecked(const char* control) const override;
    void SetFieldChecked(const char* control, bool checked) override;

    QStackedWidget* nb_Template = nullptr;
    QGroupBox* grp_need = nullptr;
    QLineEdit* edt_template_name = nullptr;
    QLineEdit* edt_base_level = nullptr;
    QLineEdit* edt_base_frequency = nullptr;
    QLineEdit* edt_tx_level = nullptr;
    QLineEdit* edt_tx_frequency = nullptr;
    QCheckBox* chk_level_pt = nullptr;
    QCheckBox* chk_noise = nullptr;
    QCheckBox* chk_crosstalk = nullptr;
    QCheckBox* chk_group_delay = nullptr;
    QCheckBox* chk_Group_delay_use = nullptr;
    QCheckBox* chk_GD_distortion_use = nullptr;
    QTabWidget* pgc_total_distortion = nullptr;
    QRadioButton* rbzxf = nullptr;
    QRadioButton* rbzsf = nullptr;
    QGroupBox* grp_talk_title = nullptr;
    QGroupBox* grp_talkback_title = nullptr;
    QPushButton* btn_back = nullptr;
    QPushButton* btn_Next = nullptr;
    QPushButton* btn_Close = nullptr;
    QPushButton* btn_pic = nullptr;
    QPushButton* btn_default = nullptr;
    QPushButton* btn_ITU = nullptr;

  protected:
    void ShowPageNamed(const QString& name) override;
    void SetBackEnabled(bool on) override;
    void SetNextEnabled(bool on) override;
    void SetPreviewEnabled(bool on) override;
    void SetNextCaption(const QString& caption) override;
    QString TemplateNameText() const override;
    void FocusTemplateName() override;
    bool FinishGuide() override;
    // Writes and signs the template from the fields (nothing in view mode).
    // A file that is missing or cannot be written is reported, and false
    // keeps the guide open with what the user typed.
    virtual bool BuildTemplate();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Field {
        QLineEdit* edit = nullptr;
        QLabel* label = nullptr; // the caption in front of a labelled field
        GuideInputRule rule = GuideInputRule::None;
        int maxLength = 0;
        bool filtered = true; // key filter and leave check attached
        QString lastText;     // the text before the user's latest edit
    };
    struct Builder;
    friend struct Builder;

    void buildPages();
    void buildInfoPage(Builder& b);
    void buildLevelPage(Builder& b);
    void buildTraitPages(Builder& b);
    void buildTotalDistortionPage(Builder& b);
    void buildNoisePage(Builder& b);
    void buildCrosstalkPage(Builder& b);
    void buildLossPages(Builder& b);
    void buildGroupDelayPage(Builder& b);
    void buildGroupDelayDistortionPage(Builder& b);
    void buildButtons();
    // Returns false when the key is to be dropped.
    bool filterKey(Field& f, QKeyEvent* event);
    // Returns false when a typed character would pass the field's length.
    bool fitsLength(const Field& f, const QKeyEvent* event) const;
    void leaveField(Field& f);
    void setLimitLabels(const std::vector<const char*>& edits, bool inclusive);
    void enableGroup(const char* group, bool on);
    Field* fieldOf(const QObject* o);

    std::map<QString, Field> fields_;
    std::map<const QObject*, QString> fieldNames_;
    std::map<QString, QWidget*> pages_;
};
