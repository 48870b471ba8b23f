/*
 * Drives the real guide dialog through its widgets: it clicks buttons, sends key and focus events,
 * and reads back page names, button captions, enabled states and the message boxes listed in the
 * recorder's shown vector. The fixture points the program folder at a temporary directory that
 * holds the shipped basic.ini and an empty Template folder. It also sets the language to Chinese
 * and installs a virtual clock, and TearDown puts all three back. Each test copies shipped
 * template files, or writes its own, into numbered slots before it calls SetGuideMode.
 * CurrentTemplate is global, so it is reset both before and after each test, which stops one
 * test's template from reaching the next.
 */
#include "DataFunc.h"
#include "app_home.h"
#include "clock.h"
#include "guide_test_names.h"
#include "message_box.h"
#include "u_RWTemplate.h"
#include "u_TemplateGuide.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program folder with basic.ini and the template files, the language and a
// virtual clock; everything put back afterwards.
class GuideWindow : public ::testing::Test {
  protected:
    // The old program folder and language are read before they are replaced, so that TearDown can
    // restore them.
    void SetUp() override
    {
        // Every later path is built on this directory, so nothing else can run if it was not
        // created.
        ASSERT_TRUE(home.isValid());
        oldHome = qv::appHome();
        oldLanguage = LanguageName;
        qv::setAppHome(home.path());
        qv::setClock(&clock);
        LanguageName = QStringLiteral("CHINESE");
        // copyShippedTemplate copies into Template/ under the program folder, and QFile::copy does
        // not create missing folders.
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Template")));
        ASSERT_TRUE(
            QFile::copy(kShipped + QStringLiteral("/basic.ini"), home.filePath(QStringLiteral("basic.ini"))));
        // CurrentTemplate is process-wide, so a template loaded by an earlier test would otherwise
        // be seen here.
        CurrentTemplate = TTemplate();
    }
    void TearDown() override
    {
        // The clock is detached before the fixture's clock member is destroyed, so the global
        // never points at a freed object.
        qv::setClock(nullptr);
        qv::setAppHome(oldHome);
        LanguageName = oldLanguage;
        // Cleared again so the next test suite starts from an empty template as well.
        CurrentTemplate = TTemplate();
    }

    // Slot n maps to Template/Template<n>.ini in both the shipped folder and the temporary one.
    // QFile::copy fails if the target already exists, so each slot can be copied only once per
    // test.
    void copyShippedTemplate(int slot)
    {
        const QString name = QStringLiteral("/Template/Template%1.ini").arg(slot);
        ASSERT_TRUE(QFile::copy(kShipped + name, home.path() + name));
    }

    // Writes a template that has only a name and an in-use flag. This gives the name check a set
    // of existing names without copying shipped files.
    void writeTemplate(int slot, const QString& name, int inUse)
    {
        TTemplate t;
        t.Owner_info.template_name = name;
        t.Owner_info.is_use = inUse;
        ASSERT_TRUE(t.SaveToFile(TemplateFileName(slot), 0));
    }

    QTemporaryDir home;
    QString oldHome;
    QString oldLanguage;
    // Template creation stamps come from this clock, so the 10:30 time shows up as 10.5/24 of a
    // day in the stamp checked by ItemNamesLimitSignAndNewModeStart.
    qv::VirtualClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30))};
    // The tests check message boxes by counting and reading the entries in boxes.shown.
    qv::MessageRecorder boxes;
};

// Each stacked page carries its GuidePageNames entry as object name, so this tells which page the
// walk is on.
QString pageName(const Tfrm_guide& w)
{
    return w.nb_Template->currentWidget()->objectName();
}

// Presses and releases each character's key in the field.
void type(QLineEdit* e, const QString& keys)
{
    for (const QChar c : keys) {
        // Qt key codes for letters are the upper-case code points, while the event text keeps the
        // character as typed.
        const int key = c.toUpper().unicode();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &down);
        // A release follows each press because the transmit fields clamp their text on key
        // release.
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &up);
    }
}

void leave(QLineEdit* e)
{
    // TabFocusReason is a reason the dialog treats as really leaving the field, unlike window
    // switches and popups.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(e, &out);
}

} // namespace

// Slot 3 is the file this test writes on finishing, so it must exist. Slot 1 is the shipped file
// that new mode starts from.
TEST_F(GuideWindow, ItemBoxesSwitchPagesAndTheNextCaptionAtOnce)
{
    copyShippedTemplate(1);
    copyShippedTemplate(3);
    Tfrm_guide w;
    w.TemplatePath = TemplateFileName(3);
    ASSERT_TRUE(w.SetGuideMode(gmNew));
    // A non-empty name that no template uses, so Next passes the name check.
    w.edt_template_name->setText(QStringLiteral("Line 7"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("配置向导"));
    EXPECT_EQ(w.size(), QSize(792, 526));
    EXPECT_EQ(pageName(w), QStringLiteral("Template_Inof"));
    EXPECT_FALSE(w.btn_back->isEnabled());
    EXPECT_FALSE(w.btn_pic->isEnabled());

    // Box i carries tag i+1, and clicking it unchecks that page. While a later box is still
    // checked the caption stays Next; unchecking the eleventh box leaves no page after page 0, so
    // the caption turns to the finish text.
    for (int i = 0; i < 11; ++i) {
        QCheckBox* c = w.Check(QLatin1String(kItemBoxes[i]));
        ASSERT_NE(c, nullptr) << kItemBoxes[i];
        EXPECT_EQ(c->property("tag").toInt(), i + 1);
        EXPECT_TRUE(c->isChecked());
        c->click();
        EXPECT_EQ(w.btn_Next->text(), i < 10 ? QStringLiteral("&Следующий") : QStringLiteral("Конец")) << i;
    }
    // The noise box is the fifth item, but its tag and page index are 5, because index 4 belongs
    // to total distortion.
    w.Check(QStringLiteral("chk_Noise_use"))->click();
    EXPECT_EQ(w.btn_Next->text(), QStringLiteral("&Следующий"));
    EXPECT_TRUE(w.PageEnabled[5]);
    EXPECT_FALSE(w.PageEnabled[4]);

    // Only the noise page is walked; Next on it finishes.
    w.btn_Next->click();
    EXPECT_EQ(pageName(w), QStringLiteral("Noise"));
    EXPECT_EQ(w.btn_Next->text(), QStringLiteral("Конец"));
    w.btn_back->click();
    EXPECT_EQ(pageName(w), QStringLiteral("Template_Inof"));
    EXPECT_EQ(w.btn_Next->text(), QStringLiteral("&Следующий"));
    // Shown so that FormShow runs and isVisible can tell whether finishing hid the dialog.
    w.show();
    // The first Next goes to Noise. The second one, on the last enabled page, builds and saves
    // slot 3, accepts the dialog and sets CurrentPage to -1.
    w.btn_Next->click();
    w.btn_Next->click();
    EXPECT_EQ(w.CurrentPage, -1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // No box was shown, because the save succeeded and the name was accepted.
    EXPECT_TRUE(boxes.shown.empty());

    // All eleven off: Next finishes on page 0 after the name check.
    Tfrm_guide none;
    none.TemplatePath = TemplateFileName(3);
    ASSERT_TRUE(none.SetGuideMode(gmNew));
    // setChecked also emits toggled, so unchecking from code disables the pages just as a click
    // does.
    for (const char* box : kItemBoxes)
        none.Check(QLatin1String(box))->setChecked(false);
    EXPECT_EQ(none.btn_Next->text(), QStringLiteral("Конец"));
    none.show();
    // The name field of this second dialog is still empty, so the finishing Next stops at the name
    // check.
    none.btn_Next->click();
    EXPECT_TRUE(none.isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u); // empty name
    none.edt_template_name->setText(QStringLiteral("Line 8"));
    none.btn_Next->click();
    EXPECT_FALSE(none.isVisible());
    EXPECT_EQ(none.CurrentPage, -1);
}

// Slot 2 is never copied. This walk never reaches the finishing Next that would need the file.
TEST_F(GuideWindow, WalkSetsBackAndPreviewAndSkipsTheGroupDelayPagesOfTheQv4710)
{
    copyShippedTemplate(1);
    Tfrm_guide w;
    // The manager's adjustment for the QV4710.
    w.chk_GD_distortion_use->setChecked(false);
    w.chk_Group_delay_use->setChecked(false);
    w.TemplatePath = TemplateFileName(2);
    ASSERT_TRUE(w.SetGuideMode(gmNew));
    w.edt_template_name->setText(QStringLiteral("Line 9"));

    w.btn_Next->click();
    EXPECT_EQ(pageName(w), QStringLiteral("Level"));
    EXPECT_TRUE(w.btn_back->isEnabled());
    w.btn_back->click();
    EXPECT_EQ(pageName(w), QStringLiteral("Template_Inof"));
    EXPECT_FALSE(w.btn_back->isEnabled());

    struct Step {
        const char* page;
        bool preview;
    };
    // Preview is off on the pages made of limit fields (Level, Noise and Crosstalk) and on on the
    // mask pages.
    const Step walk[] = {{"Level", false},           {"Freq_trait", true},      {"Level_trait", true},
                         {"Total_distortion", true}, {"Noise", false},          {"Crosstalk", false},
                         {"Return_loss", true},      {"Conversion_loss", true}, {"Transfer_loss", true}};
    for (const Step& s : walk) {
        w.btn_Next->click();
        EXPECT_EQ(pageName(w), QLatin1String(s.page));
        EXPECT_EQ(w.btn_pic->isEnabled(), s.preview) << s.page;
        EXPECT_TRUE(w.btn_back->isEnabled()) << s.page;
    }
    // Transfer_loss is now the last enabled page, so Next shows the finish caption there.
    EXPECT_EQ(w.btn_Next->text(), QStringLiteral("Конец"));
    w.btn_back->click();
    EXPECT_EQ(pageName(w), QStringLiteral("Conversion_loss"));
    EXPECT_EQ(w.btn_Next->text(), QStringLiteral("&Следующий"));

    // Without the adjustment the group-delay pages come last; Preview is off on page 10.
    Tfrm_guide all;
    all.TemplatePath = TemplateFileName(2);
    // View mode skips the name check, so this dialog walks without a name.
    ASSERT_TRUE(all.SetGuideMode(gmView));
    // Ten clicks go from page 0 to page 10 because every page is enabled.
    for (int i = 0; i < 10; ++i)
        all.btn_Next->click();
    EXPECT_EQ(pageName(all), QStringLiteral("Group_delay"));
    EXPECT_FALSE(all.btn_pic->isEnabled());
    all.btn_Next->click();
    EXPECT_EQ(pageName(all), QStringLiteral("gd_distortion"));
    EXPECT_TRUE(all.btn_pic->isEnabled());
}

TEST_F(GuideWindow, ViewModeIsReadOnlyWithoutFiltersAndStopsOnTheLastPage)
{
    copyShippedTemplate(1);
    Tfrm_guide w;
    w.TemplatePath = TemplateFileName(1);
    ASSERT_TRUE(w.SetGuideMode(gmView));
    // MakeReadOnly clears each field's filtered flag, which switches off both the key filters and
    // the leave check.
    w.MakeReadOnly();
    w.show();
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        EXPECT_TRUE(e->isReadOnly()) << qPrintable(e->objectName());
    const auto boxesOnForm = w.findChildren<QCheckBox*>();
    // The limit boxes are chk_level through chk_gd_distortion, one per item page. The eight points
    // boxes belong to the pages that have a points group.
    EXPECT_EQ(boxesOnForm.size(), 11 + 11 + 8); // items, "包含临界值", "定制测试点"
    for (QCheckBox* c : boxesOnForm)
        EXPECT_FALSE(c->isEnabled()) << qPrintable(c->objectName());

    // The leave check is detached: a bad mask stays and no message comes.
    QLineEdit* mask = w.Edit(QStringLiteral("edt_freq_trait_AA4lup"));
    mask->setText(QStringLiteral("abc"));
    leave(mask);
    EXPECT_EQ(mask->text(), QStringLiteral("abc"));
    EXPECT_TRUE(boxes.shown.empty());

    // No name check in view mode; Next is disabled on the last page only.
    for (int i = 0; i < 10; ++i) {
        w.btn_Next->click();
        EXPECT_TRUE(w.btn_Next->isEnabled());
    }
    // The eleventh click lands on the last page, where view mode disables Next instead of
    // finishing.
    w.btn_Next->click();
    EXPECT_EQ(pageName(w), QStringLiteral("gd_distortion"));
    EXPECT_FALSE(w.btn_Next->isEnabled());
    w.btn_back->click();
    EXPECT_TRUE(w.btn_Next->isEnabled());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GuideWindow, NameCheck)
{
    // Slots 1 and 2 hold names in use. Slot 3's name is free because its in-use flag is 0.
    writeTemplate(1, QStringLiteral("ITU-T"), 1);
    writeTemplate(2, QStringLiteral("Office"), 1);
    writeTemplate(3, QStringLiteral("Spare"), 0);

    Tfrm_guide w;
    // Slot 4 is never written. The name check runs on page 0 before anything is saved.
    w.TemplatePath = TemplateFileName(4);
    ASSERT_TRUE(w.SetGuideMode(gmNew));
    w.btn_Next->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Шаблон имени не может быть пустым!"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("错误"));
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::Error);
    EXPECT_EQ(w.CurrentPage, 0);

    w.edt_template_name->setText(QStringLiteral("Office"));
    // Focus is put on Next so the check below can see that the duplicate name moves focus back to
    // the name field.
    w.btn_Next->setFocus();
    w.btn_Next->click();
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text,
              QStringLiteral("Шаблон с таким именем уже существует. Придумайте другое название.!"));
    EXPECT_EQ(boxes.shown[1].caption, QStringLiteral("错误"));
    EXPECT_EQ(boxes.shown[1].icon, qv::MsgIcon::Error);
    EXPECT_EQ(w.focusWidget(), w.edt_template_name);
    EXPECT_EQ(pageName(w), QStringLiteral("Template_Inof"));

    EXPECT_FALSE(w.IsNameFree(QStringLiteral("ITU-T")));
    EXPECT_TRUE(w.IsNameFree(QStringLiteral("office"))); // letter case counts
    EXPECT_TRUE(w.IsNameFree(QStringLiteral("Spare")));  // not in use
    // The name differs from "Office" only in case, so it passes and the walk moves on.
    w.edt_template_name->setText(QStringLiteral("office"));
    w.btn_Next->click();
    EXPECT_EQ(pageName(w), QStringLiteral("Level"));
    EXPECT_EQ(boxes.shown.size(), 2u);

    // Edit mode keeps its own name but cannot take another's.
    Tfrm_guide edit;
    // Slot 2 is the template named "Office". In edit mode its own name counts as free.
    edit.TemplatePath = TemplateFileName(2);
    ASSERT_TRUE(edit.SetGuideMode(gmEdit));
    EXPECT_TRUE(edit.IsNameFree(QStringLiteral("Office")));
    EXPECT_FALSE(edit.IsNameFree(QStringLiteral("ITU-T")));
    edit.edt_template_name->setText(QStringLiteral("Office"));
    edit.btn_Next->click();
    EXPECT_EQ(pageName(edit), QStringLiteral("Level"));
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(GuideWindow, ItemNamesLimitSignAndNewModeStart)
{
    // Set before construction because the constructor applies item names and the limit sign from
    // the language.
    LanguageName = QStringLiteral("ENGLISH");
    {
        Tfrm_guide w;
        EXPECT_EQ(w.LimitSign, QStringLiteral("<="));
        EXPECT_EQ(w.Check(QStringLiteral("chk_level_use"))->text(), QStringLiteral("LEVEL"));
        EXPECT_EQ(w.Label(QStringLiteral("pnl_level_title"))->text(), QStringLiteral("LEVEL"));
        EXPECT_EQ(w.Check(QStringLiteral("chk_GD_distortion_use"))->text(),
                  QStringLiteral("PCM DELAY DISTORTION"));
        EXPECT_EQ(w.Label(QStringLiteral("pnl_crosstalk_title"))->text(), QStringLiteral("CROSSTALK"));
        // In English the group titles keep their generic captions; only Chinese puts the item name
        // in front.
        EXPECT_EQ(w.Group(QStringLiteral("grp_level"))->title(), QStringLiteral("模板配置"));
        EXPECT_EQ(w.Group(QStringLiteral("grp_level_pts"))->title(), QStringLiteral("测试点配置"));
        EXPECT_EQ(w.EditLabel(QStringLiteral("lbledt_noise_dd2l"))->text(), QStringLiteral("<="));
    }
    LanguageName = QStringLiteral("CHINESE");
    Tfrm_guide w;
    EXPECT_EQ(w.LimitSign, QStringLiteral("≤"));
    EXPECT_EQ(w.Check(QStringLiteral("chk_level_use"))->text(), QStringLiteral("电平"));
    EXPECT_EQ(w.Check(QStringLiteral("chk_Crosstalk_use"))->text(), QStringLiteral("路际串话"));
    EXPECT_EQ(w.Group(QStringLiteral("grp_level"))->title(), QStringLiteral("电平模板配置"));
    EXPECT_EQ(w.Group(QStringLiteral("grp_level_pts"))->title(), QStringLiteral("电平测试点配置"));
    EXPECT_EQ(w.Group(QStringLiteral("grp_noise"))->title(), QStringLiteral("空闲噪声模板配置"));
    EXPECT_EQ(w.Group(QStringLiteral("grp_gd_distortion_pts"))->title(),
              QStringLiteral("群时延失真测试点配置"));

    // A new template starts from the shipped first file, created now.
    copyShippedTemplate(1);
    w.TemplatePath = TemplateFileName(5);
    ASSERT_TRUE(w.SetGuideMode(gmNew));
    EXPECT_EQ(w.GuideMode, gmNew);
    // These two values come from the shipped first template.
    EXPECT_EQ(CurrentTemplate.Noise.AA4L_up_points, -65);
    EXPECT_EQ(CurrentTemplate.Group_delay.AA2L_up_points, 750);
    // The stamp is the day count of the virtual clock's date plus 10.5/24 for 10:30.
    EXPECT_DOUBLE_EQ(CurrentTemplate.Owner_info.Create_dt, 46368 + 10.5 / 24);
}

TEST_F(GuideWindow, LimitLabelsTestPointBoxesAndHiddenControls)
{
    Tfrm_guide w;
    // With the noise box off, both noise labels show the strict sign. Crosstalk is still on, so
    // its labels keep the Chinese limit sign.
    w.chk_noise->setChecked(false);
    for (const char* e : {"lbledt_noise_aa4l", "lbledt_noise_dd2l"})
        EXPECT_EQ(w.EditLabel(QLatin1String(e))->text(), QStringLiteral("<")) << e;
    EXPECT_EQ(w.EditLabel(QStringLiteral("lbledt_talk_dd2lj"))->text(), QStringLiteral("≤"));
    w.chk_crosstalk->setChecked(false);
    EXPECT_EQ(w.EditLabel(QStringLiteral("lbledt_talk_dd2lj"))->text(), QStringLiteral("<"));
    EXPECT_EQ(w.EditLabel(QStringLiteral("lbledt_talkback_ad4l"))->text(), QStringLiteral("<"));
    // Turning the box off and on again ends with the limit sign, so the label always follows the
    // box's last state.
    w.chk_group_delay->setChecked(false);
    w.chk_group_delay->setChecked(true);
    EXPECT_EQ(w.EditLabel(QStringLiteral("lbledt_gd_da2l"))->text(), QStringLiteral("≤"));
    // Level labels are built with ± and no handler ever changes them.
    EXPECT_EQ(w.EditLabel(QStringLiteral("lbledt_level_DD2l"))->text(), QStringLiteral("±"));

    // Unchecking a points box disables its inner group, which holds the two point lists.
    w.Check(QStringLiteral("chk_tranLoss_pt"))->setChecked(false);
    EXPECT_FALSE(w.Group(QStringLiteral("grp_tranlossDPts"))->isEnabled());
    w.Check(QStringLiteral("chk_tranLoss_pt"))->setChecked(true);
    EXPECT_TRUE(w.Group(QStringLiteral("grp_tranlossDPts"))->isEnabled());
    w.chk_level_pt->setChecked(false);
    EXPECT_FALSE(w.edt_tx_level->isEnabled());
    EXPECT_FALSE(w.edt_tx_frequency->isEnabled());

    // Sine-method tabs shown, noise-method tabs hidden; the hidden buttons switch them.
    ASSERT_EQ(w.pgc_total_distortion->count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.pgc_total_distortion->isTabVisible(i), i < 4) << i;
    EXPECT_TRUE(w.rbzxf->isHidden());
    EXPECT_TRUE(w.rbzsf->isHidden());
    // Checking the noise-method button swaps which half of the tabs is visible.
    w.rbzsf->setChecked(true);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.pgc_total_distortion->isTabVisible(i), i >= 4) << i;
    w.rbzxf->setChecked(true);
    EXPECT_TRUE(w.pgc_total_distortion->isTabVisible(0));
    EXPECT_FALSE(w.pgc_total_distortion->isTabVisible(7));

    EXPECT_TRUE(w.grp_talk_title->isHidden());
    EXPECT_TRUE(w.grp_talkback_title->isHidden());
    EXPECT_FALSE(w.Edit(QStringLiteral("lbledt_talkback_dd4l"))->isHidden());
    // The base fields sit on a hidden panel but are still registered as fields.
    EXPECT_TRUE(w.edt_base_level->parentWidget()->isHidden());
    EXPECT_TRUE(w.btn_back->isVisible() == w.btn_Next->isVisible());
}

TEST_F(GuideWindow, FieldsCarryTheirRulesAndLengths)
{
    Tfrm_guide w;
    std::map<GuideInputRule, int> byRule;
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        ++byRule[w.RuleOf(e)];
    // SignedDecimal counts the base level, the transmit level, 8 noise fields and 20 crosstalk
    // fields. MaskList counts 16 frequency-trait, 16 level-trait, 16 total-distortion, 2
    // return-loss, 2 transfer-loss and 6 group-delay-distortion masks.
    EXPECT_EQ(byRule[GuideInputRule::None], 1);
    EXPECT_EQ(byRule[GuideInputRule::SignedDecimal], 30);
    EXPECT_EQ(byRule[GuideInputRule::UnsignedInteger], 8);
    EXPECT_EQ(byRule[GuideInputRule::UnsignedDecimal], 8);
    EXPECT_EQ(byRule[GuideInputRule::LevelPoints], 4);
    EXPECT_EQ(byRule[GuideInputRule::FrequencyPoints], 10);
    EXPECT_EQ(byRule[GuideInputRule::MaskList], 58);
    EXPECT_EQ(byRule[GuideInputRule::MaskListNoKeys], 2);

    const std::pair<const char*, GuideInputRule> samples[] = {
        {"edt_base_level", GuideInputRule::SignedDecimal},
        {"lbledt_talk_ad2ly", GuideInputRule::SignedDecimal},
        {"lbledt_gd_ad4l", GuideInputRule::UnsignedInteger},
        {"lbledt_level_DA4l", GuideInputRule::UnsignedDecimal},
        {"edt_total_distortion_pts2", GuideInputRule::LevelPoints},
        {"edt_gd_distortion_pts1", GuideInputRule::FrequencyPoints},
        {"edt_total_dis_DD2lzs", GuideInputRule::MaskList},
        {"edt_level_trait_DD2ldown", GuideInputRule::MaskList},
        {"edt_gd_distortion_DA2l", GuideInputRule::MaskList},
        {"edt_converloss_AA2l", GuideInputRule::MaskListNoKeys},
    };
    for (const auto& [name, rule] : samples) {
        QLineEdit* e = w.Edit(QLatin1String(name));
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(w.RuleOf(e), rule) << name;
    }
    const std::pair<const char*, int> lengths[] = {
        {"edt_template_name", 20}, {"edt_base_level", 6},       {"edt_base_frequency", 4},
        {"edt_tx_frequency", 4},   {"lbledt_level_AD2l", 5},    {"lbledt_noise_da4l", 7},
        {"lbledt_talk_aa4lj", 6},  {"lbledt_talkback_aa4l", 6}, {"lbledt_gd_da2l", 4}};
    for (const auto& [name, length] : lengths)
        EXPECT_EQ(w.MaxLength(QLatin1String(name)), length) << name;
    // A length of 0 means no limit, both for the transmit level and for the point lists.
    EXPECT_EQ(w.MaxLength(QStringLiteral("edt_tx_level")), 0);
    EXPECT_EQ(w.MaxLength(QStringLiteral("edt_freq_trait_pts1")), 0);

    // Typing stops at the length; a longer text set from code stays whole.
    type(w.edt_base_frequency, QStringLiteral("102030"));
    // After "1020" the field holds 4 characters with none selected, so the length check refuses
    // "3", "0" and the rest.
    EXPECT_EQ(w.edt_base_frequency->text(), QStringLiteral("1020"));
    type(w.edt_template_name, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(w.edt_template_name->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    // setText does not go through the key filter or the length check, so 65535 stays whole.
    w.edt_base_frequency->setText(QStringLiteral("65535"));
    EXPECT_EQ(w.edt_base_frequency->text(), QStringLiteral("65535"));
    w.edt_template_name->setText(QStringLiteral("A name of twenty-six chars"));
    EXPECT_EQ(w.edt_template_name->text(), QStringLiteral("A name of twenty-six chars"));
    QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    // Backspace passes even though the text is longer than 20, because the new text is shorter
    // than the last one.
    QCoreApplication::sendEvent(w.edt_template_name, &bs);
    EXPECT_EQ(w.edt_template_name->text(), QStringLiteral("A name of twenty-six char"));

    // A paste that would pass the length is refused; one that fits goes in.
    w.edt_template_name->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("A pasted name of 25 chars"));
    // The 25-character paste is longer than both 20 and the empty text before it, so the field
    // goes back to empty.
    w.edt_template_name->paste();
    EXPECT_EQ(w.edt_template_name->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("Pasted"));
    w.edt_template_name->paste();
    EXPECT_EQ(w.edt_template_name->text(), QStringLiteral("Pasted"));
    // Group delay has only the AA, AD and DA pairs, so no DD field exists.
    EXPECT_EQ(w.Edit(QStringLiteral("lbledt_gd_dd4l")), nullptr);
}

TEST_F(GuideWindow, TypedKeysGoThroughTheFilters)
{
    Tfrm_guide w;
    QLineEdit* noise = w.Edit(QStringLiteral("lbledt_noise_aa4l"));
    // The minus key is refused as a character, but the filter puts the sign in front of the
    // existing text. A second minus removes it again.
    type(noise, QStringLiteral("12.5-"));
    EXPECT_EQ(noise->text(), QStringLiteral("-12.5"));
    type(noise, QStringLiteral("-"));
    EXPECT_EQ(noise->text(), QStringLiteral("12.5"));
    // Of these four keys only the 7 goes in.
    type(noise, QStringLiteral("7a,8"));
    EXPECT_EQ(noise->text(), QStringLiteral("12.57"));

    QLineEdit* tolerance = w.Edit(QStringLiteral("lbledt_level_AA4l"));
    // A leading point is turned into "0." with the caret after the point.
    type(tolerance, QStringLiteral("."));
    EXPECT_EQ(tolerance->text(), QStringLiteral("0."));
    EXPECT_EQ(tolerance->cursorPosition(), 2);
    // The unsigned field refuses the minus. Only "35" of the remaining keys are kept.
    type(tolerance, QStringLiteral("-355"));
    EXPECT_EQ(tolerance->text(), QStringLiteral("0.35"));

    QLineEdit* points = w.Edit(QStringLiteral("edt_level_trait_pts1"));
    // The second comma is refused, and ".5" after a comma becomes "0.5".
    type(points, QStringLiteral("-10,,.5"));
    EXPECT_EQ(points->text(), QStringLiteral("-10,0.5"));

    QLineEdit* mask = w.Edit(QStringLiteral("edt_freq_trait_AA4lup"));
    // The semicolon right after 2400 is refused, so the next pair joins "2400" with a comma.
    type(mask, QStringLiteral("300,0.5;2400;,0.5"));
    EXPECT_EQ(mask->text(), QStringLiteral("300,0.5;2400,0.5"));

    QLineEdit* frequency = w.Edit(QStringLiteral("lbledt_gd_aa4l"));
    type(frequency, QStringLiteral("0600.-"));
    EXPECT_EQ(frequency->text(), QStringLiteral("600"));

    // A control key is a key too: Ctrl+V goes nowhere.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(mask, &paste);
    EXPECT_EQ(mask->text(), QStringLiteral("300,0.5;2400,0.5"));
    // The conversion-loss masks take any key; the name field too.
    QLineEdit* conver = w.Edit(QStringLiteral("edt_converloss_AA4l"));
    // The conversion-loss masks use MaskListNoKeys, which skips the key filter completely.
    type(conver, QStringLiteral("x;;"));
    EXPECT_EQ(conver->text(), QStringLiteral("x;;"));
    // Backspace passes.
    QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    // The noise field holds "12.57" here, and Backspace always passes the filter.
    QCoreApplication::sendEvent(noise, &bs);
    EXPECT_EQ(noise->text(), QStringLiteral("12.5"));
}

TEST_F(GuideWindow, TransmitFieldsClampOnKeyReleaseAndEmptyOnTheMarker)
{
    Tfrm_guide w;
    type(w.edt_tx_frequency, QStringLiteral("400"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    // A press alone does not clamp, so the field briefly holds 4000.
    QCoreApplication::sendEvent(w.edt_tx_frequency, &down);
    EXPECT_EQ(w.edt_tx_frequency->text(), QStringLiteral("4000"));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    // The release runs the clamp, which brings 4000 down to 3600.
    QCoreApplication::sendEvent(w.edt_tx_frequency, &up);
    EXPECT_EQ(w.edt_tx_frequency->text(), QStringLiteral("3600"));

    // type sends a release after each key, so the clamp runs after each digit.
    type(w.edt_tx_level, QStringLiteral("-75"));
    EXPECT_EQ(w.edt_tx_level->text(), QStringLiteral("-60"));
    w.edt_tx_level->clear();
    type(w.edt_tx_level, QStringLiteral("11"));
    EXPECT_EQ(w.edt_tx_level->text(), QStringLiteral("10"));

    // The points box starts checked, like every box the builder makes.
    EXPECT_TRUE(w.chk_level_pt->isChecked());
    // 65535 is the text the change handler treats as meaning no test point, so the field is
    // emptied and the box unchecked.
    w.edt_tx_frequency->setText(QStringLiteral("65535"));
    EXPECT_EQ(w.edt_tx_frequency->text(), QString());
    EXPECT_FALSE(w.chk_level_pt->isChecked());
    EXPECT_FALSE(w.edt_tx_level->isEnabled());
    EXPECT_FALSE(w.edt_tx_frequency->isEnabled());
    w.chk_level_pt->setChecked(true);
    w.edt_tx_level->setText(QStringLiteral("65535"));
    EXPECT_EQ(w.edt_tx_level->text(), QString());
    EXPECT_FALSE(w.chk_level_pt->isChecked());
}

TEST_F(GuideWindow, LeavingAListFieldNormalisesItOrSaysWhy)
{
    Tfrm_guide w;
    // The leave check runs only while the dialog is visible.
    w.show();
    QLineEdit* mask = w.Edit(QStringLiteral("edt_level_trait_AA4lup"));
    QLineEdit* points = w.Edit(QStringLiteral("edt_return_loss_pts1"));

    mask->setText(QStringLiteral("300.000,00.5"));
    leave(mask);
    // Trailing zeros of the decimals are dropped, and "00.5" becomes "0.5".
    EXPECT_EQ(mask->text(), QStringLiteral("300,0.5"));
    EXPECT_TRUE(boxes.shown.empty());

    points->setText(QStringLiteral("300.00,,1020.004"));
    leave(points);
    // The empty entry between the commas is dropped and the point values are made whole.
    EXPECT_EQ(points->text(), QStringLiteral("300,1020"));
    EXPECT_TRUE(boxes.shown.empty());

    // Focus starts elsewhere so the test can see that a failed check puts it back on the mask.
    w.edt_template_name->setFocus();
    mask->setText(QStringLiteral("300,0.50;abc,1"));
    leave(mask);
    // The valid part in front of the bad pair is kept and the rest is dropped.
    EXPECT_EQ(mask->text(), QStringLiteral("300,0.50"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Ошибка при вводе данных!"));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Приглашение"));
    EXPECT_EQ(boxes.shown[0].buttons, qv::MsgButtons::Ok);
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::None);
    EXPECT_EQ(w.focusWidget(), mask);

    // Switching to another window is not leaving the field.
    mask->setText(QStringLiteral("abc"));
    // A focus-out caused by switching windows skips the leave check, so the text and the count of
    // boxes stay the same.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(mask, &away);
    EXPECT_EQ(mask->text(), QStringLiteral("abc"));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(GuideWindow, ShownHintsAndEscape)
{
    Tfrm_guide w;
    // The hint texts are set in FormShow, which runs only when the dialog is shown.
    w.show();
    const QString hint =
        QStringLiteral("提示：用户自定义模板需要用户输入对应模板坐标点，程序根据输入坐标点自动生成模板图形。"
                       "输入格式：x1,y1;x2,y2;...;xn,yn。");
    EXPECT_EQ(w.Memo(QStringLiteral("mmo_ET"))->toPlainText(),
              hint + QStringLiteral("\n\n例如：-45,22;-40,27;-30,33;0,33"));
    EXPECT_EQ(w.Memo(QStringLiteral("mmo_GDD"))->toPlainText(),
              hint + QStringLiteral("\n\n例如：300,0.5;2400,0.5;2400,0.9;3000,0.9;3000,1.8;3400,1.8"));
    EXPECT_EQ(w.Label(QStringLiteral("lbl_switch"))->text(),
              QStringLiteral("提示：不同测试点之间用','分开。区间：[200,3600]"));
    EXPECT_EQ(w.Label(QStringLiteral("lbl_size"))->text(),
              QStringLiteral("提示：不同测试点之间用','分开。区间：[-60,5]"));

    // Esc in a filtered field still closes the window, writing nothing.
    QLineEdit* mask = w.Edit(QStringLiteral("edt_freq_trait_AA4lup"));
    // The mask filter lets Esc through because Esc has no printable text, so it reaches the
    // dialog's Escape handling.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(mask, &esc);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}
