// The guide's fields against the template file: filling the pages, the two
// page buttons, building and signing the file, and the preview.
#include "DataFunc.h"
#include "app_home.h"
#include "clock.h"
#include "frm_view_template.h"
#include "guide_test_names.h"
#include "message_box.h"
#include "u_RWTemplate.h"
#include "u_TemplateGuide.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The placeholder text instead of an empty array makes a failed read show up in test output and
// differ from an empty file.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The value of the first "key=" line after "[section]".
QByteArray valueIn(const QByteArray& file, const QByteArray& section, const QByteArray& key)
{
    // Each line is trimmed, and a section header switches inside on or off, so only keys under the
    // named section match and the first match wins. For example, section Level with key TX_level
    // and the line "TX_level=-10" gives "-10".
    bool inside = false;
    for (QByteArray line : file.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('['))
            inside = line == '[' + section + ']';
        else if (inside && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return "<missing>";
}

QList<QByteArray> sectionsOf(const QByteArray& file)
{
    // Only lines starting with '[' count, so the order and names of sections are compared, not
    // their content.
    QList<QByteArray> out;
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith('['))
            out << line.trimmed();
    return out;
}

// Every key of two records, as text, where they differ.
QStringList differences(const TTemplate& a, const TTemplate& b)
{
    // The text and numeric readings of each key are joined into one string, so a key is reported
    // when either reading differs. Results are named as section.key for comparison with expected
    // lists.
    QStringList out;
    for (const TemplateKey& k : TemplateKeys()) {
        const QString va =
            TemplateText(a, k.section, k.key) + QString::number(TemplateNumber(a, k.section, k.key));
        const QString vb =
            TemplateText(b, k.section, k.key) + QString::number(TemplateNumber(b, k.section, k.key));
        if (va != vb)
            out << QLatin1String(k.section) + QLatin1Char('.') + QLatin1String(k.key);
    }
    return out;
}

QByteArray sha256(const QString& path)
{
    // Used to show that the preview writes no slot file; a missing file hashes the placeholder
    // text.
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex();
}

// The sixteen total-distortion masks: sine method, then noise method.
const char* const kTotalDistortionFields[] = {
    "edt_total_distortion_AA4l", "edt_total_distortion_AA2l", "edt_total_distortion_AD4l",
    "edt_total_distortion_AD2l", "edt_total_distortion_DA4l", "edt_total_distortion_DA2l",
    "edt_total_distortion_DD4l", "edt_total_distortion_DD2l", "edt_total_dis_AA4lzs",
    "edt_total_dis_AA2lzs",      "edt_total_dis_AD4lzs",      "edt_total_dis_AD2lzs",
    "edt_total_dis_DA4lzs",      "edt_total_dis_DA2lzs",      "edt_total_dis_DD4lzs",
    "edt_total_dis_DD2lzs"};
// kSine index i belongs to field i of kTotalDistortionFields, and kNoise index i to field 8 + i;
// the loops in the tests depend on this order.
QString TTemplate::TTotal_distortion::*const kSine[] = {
    &TTemplate::TTotal_distortion::AA4L_down_points, &TTemplate::TTotal_distortion::AA2L_down_points,
    &TTemplate::TTotal_distortion::AD4L_down_points, &TTemplate::TTotal_distortion::AD2L_down_points,
    &TTemplate::TTotal_distortion::DA4L_down_points, &TTemplate::TTotal_distortion::DA2L_down_points,
    &TTemplate::TTotal_distortion::DD4L_down_points, &TTemplate::TTotal_distortion::DD2L_down_points};
QString TTemplate::TTotal_distortion_zs::*const kNoise[] = {
    &TTemplate::TTotal_distortion_zs::AA4L_down_points, &TTemplate::TTotal_distortion_zs::AA2L_down_points,
    &TTemplate::TTotal_distortion_zs::AD4L_down_points, &TTemplate::TTotal_distortion_zs::AD2L_down_points,
    &TTemplate::TTotal_distortion_zs::DA4L_down_points, &TTemplate::TTotal_distortion_zs::DA2L_down_points,
    &TTemplate::TTotal_distortion_zs::DD4L_down_points, &TTemplate::TTotal_distortion_zs::DD2L_down_points};

// Each test gets a temporary home holding basic.ini and six slot files copied from kShipped, a
// fixed virtual clock, Chinese as the language and recorded message boxes. TearDown restores the
// global home, clock, language and template records so that tests do not affect each other.
class GuideBuild : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        oldHome = qv::appHome();
        oldLanguage = LanguageName;
        qv::setAppHome(home.path());
        // Every time stamp the guide writes during a test comes from this clock, which makes
        // Create_dt and Last_Modify_dt predictable.
        qv::setClock(&clock);
        // Under this language the noise labels show "≤" for judge_type 2;
        // PreviewShowsThePageOnACopy switches to English for its caption.
        LanguageName = QStringLiteral("CHINESE");
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Template")));
        ASSERT_TRUE(
            QFile::copy(kShipped + QStringLiteral("/basic.ini"), home.filePath(QStringLiteral("basic.ini"))));
        for (int slot = 1; slot <= 6; ++slot) {
            const QString name = QStringLiteral("/Template/Template%1.ini").arg(slot);
            ASSERT_TRUE(QFile::copy(kShipped + name, home.path() + name));
            // QFile::copy keeps the source permissions, so owner read-write is set explicitly to
            // let the guide write the slots.
            QFile::setPermissions(home.path() + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        // CurrentTemplate and ReferenceTemplate are globals, so they are reset at both ends of
        // each test.
        CurrentTemplate = TTemplate();
        ReferenceTemplate = TTemplate();
    }
    void TearDown() override
    {
        qv::setClock(nullptr);
        qv::setAppHome(oldHome);
        LanguageName = oldLanguage;
        CurrentTemplate = TTemplate();
        ReferenceTemplate = TTemplate();
    }

    // A template in a slot, saved from the record.
    void writeSlot(int slot, const TTemplate& t)
    {
        // SaveSignedTemplate is given a copy, so the caller's record stays as it was passed.
        TTemplate copy = t;
        ASSERT_TRUE(SaveSignedTemplate(copy, TemplateFileName(slot), 0));
    }

    // Opens the guide on a slot as the manager does and shows it.
    void open(Tfrm_guide& w, int slot, int mode, const QString& name = QString())
    {
        w.TemplatePath = TemplateFileName(slot);
        ASSERT_TRUE(w.SetGuideMode(mode));
        // Only new mode takes a name here; edit mode shows the name read from the slot.
        if (mode == gmNew)
            w.edt_template_name->setText(name);
        w.show();
    }

    // Next on page 0 with no item page left to walk: builds and closes.
    static void finishFromPageZero(Tfrm_guide& w)
    {
        ASSERT_EQ(w.CurrentPage, 0);
        // Unchecking every item box disables pages 1 to 11 through ItemBoxChanged. A single Next
        // on page 0 then passes the last page and calls FinishGuide.
        for (const char* box : kItemBoxes)
            w.Check(QLatin1String(box))->setChecked(false);
        w.btn_Next->click();
    }

    static void goToPage(Tfrm_guide& w, int page)
    {
        // At most twelve clicks bound the loop, so an unreachable page fails the assertion instead
        // of looping forever.
        for (int i = 0; i < 12 && w.CurrentPage < page; ++i)
            w.btn_Next->click();
        ASSERT_EQ(w.CurrentPage, page);
    }

    QTemporaryDir home;
    QString oldHome;
    QString oldLanguage;
    // The fixed time that the written Create_dt and Last_Modify_dt must show.
    qv::VirtualClock clock{QDateTime(QDate(2024, 5, 7), QTime(6, 0))};
    // Records each message box instead of showing it. Tests expect it to be empty, or to hold the
    // single expected error.
    qv::MessageRecorder boxes;
};

} // namespace

TEST_F(GuideBuild, ANewTemplateFromTemplate1FinishedWithoutEditsIsTemplate1UnderTheNewName)
{
    Tfrm_guide w;
    open(w, 2, gmNew, QStringLiteral("Line 2"));
    // Twelve clicks are enough to pass all twelve pages; the loop stops as soon as FinishGuide
    // closes the window.
    for (int i = 0; i < 12 && w.isVisible(); ++i)
        w.btn_Next->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.shown.empty());

    const QString slot = TemplateFileName(2);
    const QByteArray first = readFile(TemplateFileName(1));
    const QByteArray written = readFile(slot);
    // The written file has the same sections, in the same order, as Template1.ini.
    EXPECT_EQ(sectionsOf(written), sectionsOf(first));
    EXPECT_EQ(valueIn(written, "Owner_info", "template_name"), "Line 2");
    EXPECT_EQ(valueIn(written, "Owner_info", "is_use"), "1");
    EXPECT_EQ(valueIn(written, "Owner_info", "ID"), "C3B67F52-18B9-458E-8735-0F32ECA1EA38");
    EXPECT_EQ(valueIn(written, "Owner_info", "Create_dt"), "2024-05-07 06:00:00");
    EXPECT_EQ(valueIn(written, "Owner_info", "Last_Modify_dt"), "2024-05-07 06:00:00");

    // Every limit and mask as in Template1.ini; what differs is the owner,
    // the signature and the test points, which follow the (empty) lists.
    TTemplate want, got;
    ASSERT_TRUE(want.LoadFromFile(TemplateFileName(1), 0));
    ASSERT_TRUE(got.LoadFromFile(slot, 0));
    // The expected differences are the owner and signature keys, point_mode of six sections, and
    // the series and sums of three sections. Any other differing key fails the test.
    QStringList expected = {QStringLiteral("Owner_info.template_name"),
                            QStringLiteral("Owner_info.Create_dt"),
                            QStringLiteral("Owner_info.Last_Modify_dt"), QStringLiteral("Owner_info.ID"),
                            QStringLiteral("CODING.MD5")};
    for (const char* s : {"Frequency_trait", "Level_trait", "Total_distortion", "Return_loss",
                          "Conversion_loss", "Group_delay_distortion"})
        expected << QLatin1String(s) + QStringLiteral(".point_mode");
    expected << QStringLiteral("Frequency_trait.point_series_num")
             << QStringLiteral("Level_trait.point_series_num") << QStringLiteral("Level_trait.point_1_sum")
             << QStringLiteral("Level_trait.point_2_sum") << QStringLiteral("Transfer_loss.point_series_num")
             << QStringLiteral("Transfer_loss.point_1_sum") << QStringLiteral("Transfer_loss.point_2_sum");
    // Both lists are sorted because the order of TemplateKeys need not match the order of the
    // expected list.
    QStringList diff = differences(want, got);
    diff.sort();
    expected.sort();
    EXPECT_EQ(diff, expected);
    EXPECT_EQ(got.Frequency_trait.point_mode, 0);
    EXPECT_EQ(got.Level_trait.point_series_num, 0);
    EXPECT_EQ(got.Level_trait.point_1_sum, 0);
    // Transfer_loss ships with the lists "0" and "0": two series of one point.
    EXPECT_EQ(got.Transfer_loss.point_mode, 1);
    EXPECT_EQ(got.Transfer_loss.point_series_num, 2);
    EXPECT_EQ(got.Transfer_loss.point_1_sum, 1);
    EXPECT_EQ(got.Transfer_loss.point_2_sum, 1);
    EXPECT_EQ(CurrentTemplate.Owner_info.template_name, QStringLiteral("Line 2"));

    // The signature as an independent check computes it.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(QV_SOURCE_DIR "/pc/templates/tests/check_template_signature.py"), slot});
    // A missing python3 fails the test here rather than passing silently.
    ASSERT_TRUE(python.waitForFinished(60000)) << "python3 is needed for the independent check";
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardOutput().constData();
    // The MD5 in the file must also equal what the loader reads back.
    EXPECT_EQ(valueIn(written, "CODING", "MD5"), got.CODING.MD5.toLatin1());
}

TEST_F(GuideBuild, TestPointsOfTheFrequencyPage)
{
    struct Case {
        bool box;
        const char* first;
        const char* second;
        const char* mode;
        const char* series;
        const char* sum1;
        const char* sum2;
        const char* str1;
        const char* str2;
    };
    // Each row gives the points box, the two lists typed, and the expected point_mode, series
    // count, per-series sums and stored lists. Row three has three points and then one, so mode 1,
    // two series, sums 3 and 1. Row two has an empty first list, so one series with sum1 0 and
    // sum2 2. An unchecked box writes mode 0 and empty lists whatever was typed.
    const Case cases[] = {
        {true, "", "", "0", "0", "0", "0", "", ""},
        {true, "", "300,400", "1", "1", "0", "2", "", "300,400"},
        {true, "300,1020,3400", "500", "1", "2", "3", "1", "300,1020,3400", "500"},
        {false, "300", "400", "0", "0", "0", "0", "", ""},
    };
    for (const Case& k : cases) {
        Tfrm_guide w;
        open(w, 1, gmEdit);
        w.Check(QStringLiteral("chk_freq_trait_pt"))->setChecked(k.box);
        w.Edit(QStringLiteral("edt_freq_trait_pts1"))->setText(QLatin1String(k.first));
        w.Edit(QStringLiteral("edt_freq_trait_pts2"))->setText(QLatin1String(k.second));
        // A mask ending in two empty segments still counts two points, as AA4L_up_point_num shows
        // below.
        w.Edit(QStringLiteral("edt_freq_trait_AA4lup"))->setText(QStringLiteral("300,0.5;2400,0.5;;"));
        finishFromPageZero(w);
        ASSERT_FALSE(w.isVisible());
        const QByteArray file = readFile(TemplateFileName(1));
        // Labels each failure with its row.
        const std::string at = std::string(k.first) + "|" + k.second + (k.box ? " checked" : "");
        EXPECT_EQ(valueIn(file, "Frequency_trait", "point_mode"), k.mode) << at;
        EXPECT_EQ(valueIn(file, "Frequency_trait", "point_series_num"), k.series) << at;
        EXPECT_EQ(valueIn(file, "Frequency_trait", "point_1_sum"), k.sum1) << at;
        EXPECT_EQ(valueIn(file, "Frequency_trait", "point_2_sum"), k.sum2) << at;
        EXPECT_EQ(valueIn(file, "Frequency_trait", "point_1_str"), k.str1) << at;
        EXPECT_EQ(valueIn(file, "Frequency_trait", "point_2_str"), k.str2) << at;
        EXPECT_EQ(valueIn(file, "Frequency_trait", "AA4L_up_points"), "300,0.5;2400,0.5;;");
        EXPECT_EQ(valueIn(file, "Frequency_trait", "AA4L_up_point_num"), "2");
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GuideBuild, DefaultsAndFlagsAsWritten)
{
    for (const bool on : {true, false}) {
        Tfrm_guide w;
        open(w, 1, gmEdit);
        // Checked first so that the level edits are enabled while being filled; on then decides
        // whether their values are written or replaced by 65535.
        w.chk_level_pt->setChecked(true);
        w.edt_tx_level->setText(QStringLiteral("-10"));
        w.edt_tx_frequency->setText(QStringLiteral("1020"));
        w.chk_level_pt->setChecked(on);
        // A lone '-' and an empty base field both write 65535, as the checks below expect.
        w.edt_base_level->setText(QStringLiteral("-"));
        w.edt_base_frequency->setText(QString());
        // Empty, '.' and '-' limits are not written as typed; the checks below expect 0.4, 0.6 and
        // 0 in their place.
        w.Edit(QStringLiteral("lbledt_level_AD2l"))->setText(QString());
        w.Edit(QStringLiteral("lbledt_level_AA4l"))->setText(QStringLiteral("."));
        w.Edit(QStringLiteral("lbledt_noise_da4l"))->setText(QStringLiteral("-"));
        w.Edit(QStringLiteral("lbledt_gd_ad2l"))->setText(QString());
        // Crosstalk gets the opposite state, so each pass writes both judge_type values: 2 for a
        // checked box, 1 for an unchecked one.
        w.chk_noise->setChecked(on);
        w.chk_crosstalk->setChecked(!on);
        w.chk_group_delay->setChecked(on);
        w.Check(QStringLiteral("chk_total_distortion"))->setChecked(on);
        finishFromPageZero(w);
        ASSERT_FALSE(w.isVisible());
        const QByteArray file = readFile(TemplateFileName(1));
        EXPECT_EQ(valueIn(file, "Level", "TX_level"), on ? "-10" : "65535");
        EXPECT_EQ(valueIn(file, "Level", "TX_frequency"), on ? "1020" : "65535");
        EXPECT_EQ(valueIn(file, "Base", "base_level"), "65535");
        EXPECT_EQ(valueIn(file, "Base", "base_frequency"), "65535");
        EXPECT_EQ(valueIn(file, "Level", "AD2L_up_points"), "0.4");
        EXPECT_EQ(valueIn(file, "Level", "AA4L_up_points"), "0.6");
        EXPECT_EQ(valueIn(file, "Noise", "DA4L_up_points"), "0");
        EXPECT_EQ(valueIn(file, "Group_delay", "AD2L_up_points"), "0");
        EXPECT_EQ(valueIn(file, "Noise", "judge_type"), on ? "2" : "1");
        EXPECT_EQ(valueIn(file, "Crosstalk", "judge_type"), on ? "1" : "2");
        EXPECT_EQ(valueIn(file, "Group_delay", "judge_type"), on ? "2" : "1");
        // One check box sets is_point_in_line in both the sine and the noise total-distortion
        // sections.
        EXPECT_EQ(valueIn(file, "Total_distortion", "is_point_in_line"), on ? "1" : "0");
        EXPECT_EQ(valueIn(file, "Total_distortion_zs", "is_point_in_line"), on ? "1" : "0");
        // Not the guide's to change.
        EXPECT_EQ(valueIn(file, "Level", "AD2L_down_points"), "-0.4");
        EXPECT_EQ(valueIn(file, "Total_distortion", "template_type"), "2");
    }
}

TEST_F(GuideBuild, LoadControlsShowsTheTemplate)
{
    TTemplate t;
    ASSERT_TRUE(t.LoadFromFile(TemplateFileName(1), 0));
    t.Owner_info.template_name = QStringLiteral("Office");
    // A TX_level of 65535 shows as an empty field and leaves the level points box unchecked, which
    // disables both level edits even though TX_frequency still shows 1020.
    t.Level.TX_level = 65535;
    t.Level.TX_frequency = 1020;
    t.Level.AA4L_up_points = 0.6;
    // judge_type 1 leaves the noise box unchecked and sets every noise label to "<".
    t.Noise.judge_type = 1;
    t.Noise.AA4L_up_points = -65;
    t.Base.base_frequency = 65535;
    t.Group_delay.AA2L_up_points = 750;
    // point_mode 0 unchecks the return-loss points box and disables its points group, while the
    // frequency group stays enabled.
    t.Return_loss.point_mode = 0;
    t.Level_trait.DD2L_down_points = QStringLiteral("-60,-1;0,-1");
    writeSlot(2, t);

    Tfrm_guide w;
    open(w, 2, gmEdit);
    EXPECT_EQ(w.edt_template_name->text(), QStringLiteral("Office"));
    EXPECT_EQ(w.edt_tx_level->text(), QString());
    EXPECT_EQ(w.edt_tx_frequency->text(), QStringLiteral("1020"));
    EXPECT_FALSE(w.chk_level_pt->isChecked());
    EXPECT_FALSE(w.edt_tx_level->isEnabled());
    EXPECT_FALSE(w.edt_tx_frequency->isEnabled());
    EXPECT_FALSE(w.chk_noise->isChecked());
    for (const char* e : {"lbledt_noise_aa4l", "lbledt_noise_aa2l", "lbledt_noise_ad4l", "lbledt_noise_ad2l",
                          "lbledt_noise_da4l", "lbledt_noise_da2l", "lbledt_noise_dd4l", "lbledt_noise_dd2l"})
        EXPECT_EQ(w.EditLabel(QLatin1String(e))->text(), QStringLiteral("<")) << e;
    EXPECT_EQ(w.Edit(QStringLiteral("lbledt_level_AA4l"))->text(), QStringLiteral("0.6"));
    EXPECT_EQ(w.Edit(QStringLiteral("lbledt_noise_aa4l"))->text(), QStringLiteral("-65"));
    // Unlike TX_level, a base frequency of 65535 is shown as the number itself.
    EXPECT_EQ(w.edt_base_frequency->text(), QStringLiteral("65535"));
    EXPECT_EQ(w.Edit(QStringLiteral("lbledt_gd_aa2l"))->text(), QStringLiteral("750"));
    EXPECT_EQ(w.Edit(QStringLiteral("edt_level_trait_DD2ldown"))->text(), QStringLiteral("-60,-1;0,-1"));
    EXPECT_FALSE(w.Check(QStringLiteral("chk_return_loss_pt"))->isChecked());
    EXPECT_FALSE(w.Group(QStringLiteral("grp_return_lossDPts"))->isEnabled());
    EXPECT_TRUE(w.Group(QStringLiteral("grp_freq_traitDpts"))->isEnabled());

    // judge_type 2: the box checked and the labels the language's sign.
    t.Noise.judge_type = 2;
    writeSlot(3, t);
    Tfrm_guide checked;
    open(checked, 3, gmEdit);
    EXPECT_TRUE(checked.chk_noise->isChecked());
    EXPECT_EQ(checked.EditLabel(QStringLiteral("lbledt_noise_dd2l"))->text(), QStringLiteral("≤"));

    // A new template keeps the name the manager proposed; a missing file fills nothing.
    Tfrm_guide fresh;
    open(fresh, 4, gmNew, QStringLiteral("Proposed"));
    EXPECT_EQ(fresh.edt_template_name->text(), QStringLiteral("Proposed"));
    EXPECT_EQ(fresh.Edit(QStringLiteral("lbledt_noise_aa4l"))->text(), QStringLiteral("-65"));
    Tfrm_guide missing;
    // Shown without SetGuideMode, on a path where no file exists, so the edits stay empty.
    missing.TemplatePath = home.filePath(QStringLiteral("Template/none.ini"));
    missing.show();
    EXPECT_EQ(missing.Edit(QStringLiteral("lbledt_noise_aa4l"))->text(), QString());
}

TEST_F(GuideBuild, CancelRestoresTheShownPageAndItuTakesTemplate1)
{
    // A Template1.ini whose sixteen total-distortion masks all differ.
    TTemplate first;
    ASSERT_TRUE(first.LoadFromFile(TemplateFileName(1), 0));
    // Every mask gets its own value (sine mask 0 is "-50,20;0,30" and noise mask 7 is
    // "-33,22;0,33"), so a mask read from the wrong key would show.
    for (int i = 0; i < 8; ++i) {
        first.Total_distortion.*kSine[i] = QStringLiteral("-%1,20;0,30").arg(50 - i);
        first.Total_distortion_zs.*kNoise[i] = QStringLiteral("-%1,22;0,33").arg(40 - i);
    }
    writeSlot(1, first);
    TTemplate office = first;
    office.Owner_info.template_name = QStringLiteral("Office");
    office.Level_trait.AA4L_up_points = QStringLiteral("-60,1;0,1");
    // Slot 2 clears the masks, so values seen after ITU can only come from Template1.ini.
    for (int i = 0; i < 8; ++i) {
        office.Total_distortion.*kSine[i] = QString();
        office.Total_distortion_zs.*kNoise[i] = QString();
    }
    writeSlot(2, office);

    Tfrm_guide w;
    open(w, 2, gmEdit);
    ASSERT_FALSE(w.btn_default->isHidden());
    QLineEdit* mask = w.Edit(QStringLiteral("edt_level_trait_AA4lup"));
    w.edt_template_name->setText(QStringLiteral("Office 2"));
    goToPage(w, 3);
    mask->setText(QStringLiteral("-60,2;0,2"));
    // On page 3, btn_default restores that page's fields from the slot and leaves the name typed
    // on page 0 alone.
    w.btn_default->click();
    EXPECT_EQ(mask->text(), QStringLiteral("-60,1;0,1"));
    EXPECT_EQ(w.edt_template_name->text(), QStringLiteral("Office 2"));
    for (int i = 0; i < 3; ++i)
        w.btn_back->click();
    ASSERT_EQ(w.CurrentPage, 0);
    // On page 0 it restores the name read from the slot.
    w.btn_default->click();
    EXPECT_EQ(w.edt_template_name->text(), QStringLiteral("Office"));

    // ITU on page 0 reads Template1.ini and changes no field.
    std::map<QString, QString> before;
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        before[e->objectName()] = e->text();
    w.btn_ITU->click();
    // ReferenceTemplate holds what ITU read from Template1.ini.
    EXPECT_EQ(ReferenceTemplate.Total_distortion.AA4L_down_points, QStringLiteral("-50,20;0,30"));
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        EXPECT_EQ(e->text(), before[e->objectName()]) << qPrintable(e->objectName());

    // On page 4 each of the sixteen masks takes its own key.
    goToPage(w, 4);
    w.btn_ITU->click();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w.Edit(QLatin1String(kTotalDistortionFields[i]))->text(),
                  QStringLiteral("-%1,20;0,30").arg(50 - i))
            << kTotalDistortionFields[i];
        EXPECT_EQ(w.Edit(QLatin1String(kTotalDistortionFields[8 + i]))->text(),
                  QStringLiteral("-%1,22;0,33").arg(40 - i))
            << kTotalDistortionFields[8 + i];
    }
    // The other pages keep their fields.
    EXPECT_EQ(mask->text(), QStringLiteral("-60,1;0,1"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GuideBuild, PreviewShowsThePageOnACopy)
{
    // English, so that the viewer's title can be checked as plain text.
    LanguageName = QStringLiteral("ENGLISH");
    TTemplate office;
    ASSERT_TRUE(office.LoadFromFile(TemplateFileName(1), 0));
    office.Owner_info.template_name = QStringLiteral("Office");
    writeSlot(2, office);

    Tfrm_guide w;
    open(w, 2, gmEdit);
    goToPage(w, 4);
    ASSERT_TRUE(w.btn_pic->isEnabled());
    // The sine masks get -50 down to -43 and the noise masks -32 down to -25 as their first point,
    // each with three points.
    for (int i = 0; i < 16; ++i)
        w.Edit(QLatin1String(kTotalDistortionFields[i]))
            ->setText(QStringLiteral("-%1,20;-10,25;0,30").arg(i < 8 ? 50 - i : 40 - i));
    // The last noise mask is overwritten with an empty middle segment, which the preview counts as
    // two points.
    w.Edit(QStringLiteral("edt_total_dis_DD2lzs"))->setText(QStringLiteral("-45,22;;0,33"));
    // With the box unchecked, is_point_in_line is 0 in both sections of the copy.
    w.Check(QStringLiteral("chk_total_distortion"))->setChecked(false);
    // Typed test points are not carried into the preview copy, as point_1_str shows below.
    w.Edit(QStringLiteral("edt_total_distortion_pts1"))->setText(QStringLiteral("-10,-5"));

    std::map<QString, QByteArray> hashes;
    // Hashes of every slot taken beforehand, to show afterwards that the preview wrote no file.
    for (int slot = 1; slot <= 6; ++slot)
        hashes[TemplateFileName(slot)] = sha256(TemplateFileName(slot));
    const TTemplate opened = CurrentTemplate;

    bool seen = false;
    TTemplate shown;
    int drawType = -1;
    QString caption;
    // The viewer is modal, so btn_pic->click() returns only after it closes. The zero timer fires
    // inside that modal loop, records what the viewer received, and rejects it.
    QTimer::singleShot(0, &w, [&] {
        auto* view = w.findChild<Tfrm_ViewTemplate*>();
        ASSERT_NE(view, nullptr);
        seen = view->isVisible() && view->isModal();
        shown = view->Template;
        drawType = view->DrawType();
        caption = view->windowTitle();
        view->reject();
    });
    w.btn_pic->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(w.findChild<Tfrm_ViewTemplate*>(), nullptr) << "the viewer lives only while shown";
    EXPECT_EQ(drawType, dtTotalDistortion);
    EXPECT_EQ(caption, QStringLiteral("TOTAL DISTORTION"));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(shown.Total_distortion.*kSine[i], QStringLiteral("-%1,20;-10,25;0,30").arg(50 - i));
        // The last noise mask is skipped here because it was overwritten above.
        if (i < 7) {
            EXPECT_EQ(shown.Total_distortion_zs.*kNoise[i], QStringLiteral("-%1,20;-10,25;0,30").arg(32 - i));
        }
    }
    EXPECT_EQ(shown.Total_distortion.DD2L_down_point_num, 3);
    EXPECT_EQ(shown.Total_distortion_zs.DD2L_down_points, QStringLiteral("-45,22;;0,33"));
    EXPECT_EQ(shown.Total_distortion_zs.DD2L_down_point_num, 2);
    EXPECT_EQ(shown.Total_distortion_zs.AA4L_down_point_num, 3);
    EXPECT_EQ(shown.Total_distortion.is_point_in_line, 0);
    EXPECT_EQ(shown.Total_distortion_zs.is_point_in_line, 0);
    EXPECT_EQ(shown.Total_distortion.point_1_str, QString()) << "test points are not previewed";
    EXPECT_EQ(shown.Owner_info.template_name, QString());

    for (const auto& [file, hash] : hashes)
        EXPECT_EQ(sha256(file), hash) << qPrintable(file);
    // The preview works on a copy, so CurrentTemplate is unchanged.
    EXPECT_EQ(differences(CurrentTemplate, opened), QStringList());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.CurrentPage, 4);
}

TEST_F(GuideBuild, AMissingTemplateFileIsReportedAndTheGuideStaysOpen)
{
    Tfrm_guide w;
    // No Template9.ini exists, but new mode reads Template1.ini beside it, so SetGuideMode
    // succeeds.
    w.TemplatePath = home.filePath(QStringLiteral("Template/Template9.ini"));
    ASSERT_TRUE(w.SetGuideMode(gmNew));
    w.edt_template_name->setText(QStringLiteral("Line 9"));
    w.show();
    // The write fails, so FinishGuide returns false and GoNextPage returns the guide to page 0.
    finishFromPageZero(w);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable to write to ") + w.TemplatePath);
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::Error);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.CurrentPage, 0);
    EXPECT_EQ(w.edt_template_name->text(), QStringLiteral("Line 9"));
    // Nothing is created at the path.
    EXPECT_FALSE(QFile::exists(w.TemplatePath));
}

// The super-user writes read-only files, so there the test runs again in a
// process of its own as an ordinary user.
TEST_F(GuideBuild, AReadOnlySlotFileIsReportedAndTheGuideStaysOpen)
{
    // As root, copies the shipped files into a folder other users can read. It then reruns only
    // this test under uid and gid 65534 through setpriv and checks that it passed.
    if (::geteuid() == 0) {
        // The files the fixture copies, where the other user can read them.
        QTemporaryDir shipped;
        ASSERT_TRUE(shipped.isValid());
        ASSERT_TRUE(QDir(shipped.path()).mkpath(QStringLiteral("Template")));
        QStringList names{QStringLiteral("/basic.ini")};
        for (int slot = 1; slot <= 6; ++slot)
            names << QStringLiteral("/Template/Template%1.ini").arg(slot);
        for (const QString& name : names)
            ASSERT_TRUE(QFile::copy(kShipped + name, shipped.path() + name));
        const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadOther | QFileDevice::ExeOther;
        for (const QString& folder : {shipped.path(), shipped.path() + QStringLiteral("/Template")})
            QFile::setPermissions(folder, readable);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Leak detection is off and HOME is a writable place for the child; QV_SHIPPED_HOME names
        // the copy folder.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
        env.insert(QStringLiteral("QV_SHIPPED_HOME"), shipped.path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(
            QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
             QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
             QStringLiteral("--gtest_filter=GuideBuild.AReadOnlySlotFileIsReportedAndTheGuideStaysOpen")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray out = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << out.constData();
        // Checking the gtest summary catches a filter that ran no test but still exited with 0.
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.constData();
        return;
    }
    const QString slot = TemplateFileName(2);
    // Read-only for the ordinary user, so writing on the last page fails.
    QFile::setPermissions(slot, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    const QByteArray before = readFile(slot);
    Tfrm_guide w;
    open(w, 2, gmNew, QStringLiteral("Line 2"));
    goToPage(w, 11);
    w.Edit(QStringLiteral("edt_gd_distortion_AA4l"))->setText(QStringLiteral("300,1;3000,1"));
    // Next on page 11, the last enabled page, calls FinishGuide.
    w.btn_Next->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable to write to ") + slot);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.CurrentPage, 11);
    EXPECT_EQ(w.Edit(QStringLiteral("edt_gd_distortion_AA4l"))->text(), QStringLiteral("300,1;3000,1"));
    // After the failed write, the file, the typed mask and CurrentTemplate are all unchanged, and
    // the ID is still that of the loaded template.
    EXPECT_EQ(readFile(slot), before);
    EXPECT_EQ(CurrentTemplate.Group_delay_distortion.AA4L_down_points, QString());
    EXPECT_EQ(CurrentTemplate.Owner_info.ID, QStringLiteral("AAAAAAAA-FEFE-FFFF-0000-0123456789AB"));

    // Writable again, the same Next writes it.
    QFile::setPermissions(slot, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The page was restored to 11, so the same click calls FinishGuide again.
    w.btn_Next->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(valueIn(readFile(slot), "Group_delay_distortion", "AA4L_down_points"), "300,1;3000,1");
}

TEST_F(GuideBuild, EveryFieldOfTheTableIsOnTheForm)
{
    Tfrm_guide w;
    QStringList edits;
    for (int page = 0; page < kGuidePageCount; ++page)
        for (const GuideField& f : GuidePageFields(page)) {
            const QString name = QLatin1String(f.control);
            // Flag and JudgeFlag fields must be check boxes; every other kind must be a line edit.
            if (f.kind == GuideFieldKind::Flag || f.kind == GuideFieldKind::JudgeFlag) {
                EXPECT_NE(w.Check(name), nullptr) << f.control;
            } else {
                EXPECT_NE(w.Edit(name), nullptr) << f.control;
                edits << name;
            }
        }
    // And every edit field of the form stands for a key.
    QStringList onForm;
    for (QLineEdit* e : w.findChildren<QLineEdit*>())
        onForm << e->objectName();
    edits.sort();
    onForm.sort();
    // Equal sorted lists mean the form has no line edit outside the table, and the table names
    // none that is missing from the form.
    EXPECT_EQ(edits, onForm);
}
