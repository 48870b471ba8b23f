/*
 * Drives the options window directly. Each test builds a Tfrm_Options on the fixture's temporary
 * folder and types or clicks into its fields. It then checks field values, the settings written to
 * Parameter.dll, the rows saved in Option_Result and the message boxes shown. Name prompts and the
 * viewer are answered ahead of time through the fixture's timers, so the save and load handlers
 * can be called straight from the test.
 */
#include "options_window_support.h"

#include "IPEdit.h"
#include "radio_group.h"
#include "sql_query.h"
#include "u_Calc.h"

#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

QString yesNo(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

class OptionsWindow : public OptionsWindowTest {
  protected:
    int rows(const QString& name)
    {
        // Counts stored sets with exactly this name; the name is bound as a parameter, so quotes
        // in it need no escaping.
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("SELECT COUNT(*) AS n FROM Option_Result WHERE o_RecordName = :n"));
        q.bindRaw(QStringLiteral(":n"), name).open();
        return int(q.toInt(QStringLiteral("n")));
    }
    QString column(const QString& name, const char* column)
    {
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("SELECT * FROM Option_Result WHERE o_RecordName = :n"));
        q.bindRaw(QStringLiteral(":n"), name).open();
        // A name with no row gives an empty string.
        return q.eof() ? QString() : q.value(QLatin1String(column)).toString();
    }
    static void typeInto(QLineEdit* e, const char* keys)
    {
        // Clears first, then sends real key presses so the edit's per-key filtering runs, which
        // setText would bypass.
        e->clear();
        QTest::keyClicks(e, QLatin1String(keys));
    }
    // Types a value into one field of an IP edit and leaves the field.
    static void typeField(TIPEdit* ip, int field, const char* value)
    {
        typeInto(ip->field(field), value);
        // Emitted by hand so checks tied to leaving the field run without any focus change.
        emit ip->field(field)->editingFinished();
    }
};

TEST_F(OptionsWindow, FieldRules)
{
    // Each case acts on a fresh window, then reads one value back as text and compares it with
    // expected.
    struct Case {
        const char* name;
        std::function<void(Tfrm_Options&)> act;
        std::function<QString(Tfrm_Options&)> result;
        const char* expected;
    };
    const auto text = [](const char* e) { return [e](Tfrm_Options& w) { return edit(w, e)->text(); }; };
    const Case cases[] = {
        {"a ticked rate above its largest value",
         [](Tfrm_Options& w) { typeInto(edit(w, "edt_up_bitrates_up"), "4000"); }, text("edt_up_bitrates_up"),
         "3584"},
        {"a cleared rate above its largest value",
         [](Tfrm_Options& w) {
             // With the pair cleared first, setting 40000 leaves 65535 in the edit, the same value
             // an off pair is written as.
             check(w, "chk_down_rate")->click();
             edit(w, "edt_down_bitrates_up")->setText(QStringLiteral("40000"));
         },
         text("edt_down_bitrates_up"), "65535"},
        {"a lower bound above the upper one raises it",
         [](Tfrm_Options& w) {
             // Typing a lower bound of 30 over an upper bound of 20 lifts the upper bound to 30.
             edit(w, "edt_up_SNR_up")->setText(QStringLiteral("20"));
             typeInto(edit(w, "edt_up_SNR_down"), "30");
         },
         text("edt_up_SNR_up"), "30"},
        {"leaving an upper bound below the lower one",
         [](Tfrm_Options& w) {
             // An upper bound of 5 under a lower bound of 10 is only corrected to 10 when editing
             // finishes, hence the signal.
             edit(w, "edt_up_power_down")->setText(QStringLiteral("10"));
             edit(w, "edt_up_power_up")->setText(QStringLiteral("5"));
             emit edit(w, "edt_up_power_up")->editingFinished();
         },
         text("edt_up_power_up"), "10"},
        {"a point into an empty float edit, then another",
         [](Tfrm_Options& w) { typeInto(edit(w, "edt_down_lineatten_down"), ".."); },
         text("edt_down_lineatten_down"), "0."},
        {"letters and signs into a float edit",
         [](Tfrm_Options& w) { typeInto(edit(w, "edt_up_lineatten_up"), "-1a2.5"); },
         text("edt_up_lineatten_up"), "12.5"},
        {"a point into an integer edit", [](Tfrm_Options& w) { typeInto(edit(w, "edt_VCI"), "3.5"); },
         text("edt_VCI"), "35"},
        {"a lower ping count lowers the loss count",
         [](Tfrm_Options& w) {
             // Loss count 5, then ping count 3: the loss count drops to 2, below the new ping
             // count.
             w.se_lossCount->setValue(5);
             w.se_PingCount->setValue(3);
         },
         [](Tfrm_Options& w) { return QString::number(w.se_lossCount->value()); }, "2"},
        {"BRIDGE disables user name and password", [](Tfrm_Options& w) { w.rg_protocol->item(2)->click(); },
         [](Tfrm_Options& w) {
             return yesNo(w.edt_username->isEnabled()) + QLatin1Char(' ') +
                    yesNo(w.edt_password->isEnabled());
         },
         "false false"},
        {"PPPoA enables them again",
         [](Tfrm_Options& w) {
             // Going to item 2 and back to item 1 enables the password edit again.
             w.rg_protocol->item(2)->click();
             w.rg_protocol->item(1)->click();
         },
         [](Tfrm_Options& w) { return yesNo(w.edt_password->isEnabled()); }, "true"},
        {"a ping address of 0.0.0.0",
         [](Tfrm_Options& w) {
             w.ipdt1->setNIP(0x0A000001);
             typeField(w.ipdt1, 0, "0");
             typeField(w.ipdt1, 3, "0");
         },
         [](Tfrm_Options& w) { return w.ipdt1->IPAddress(); }, "0.0.0.1"},
        {"a LAN first field of 230", [](Tfrm_Options& w) { typeField(w.ipdt_lanip, 0, "230"); },
         [](Tfrm_Options& w) { return w.ipdt_lanip->field(0)->text(); }, "223"},
        {"a mask fourth field of 255", [](Tfrm_Options& w) { typeField(w.ipdt_mask, 3, "255"); },
         [](Tfrm_Options& w) { return w.ipdt_mask->field(3)->text(); }, "254"},
        {"VPI 300", [](Tfrm_Options& w) { typeInto(w.edt_VPI, "300"); }, text("edt_VPI"), "255"},
        {"a cleared pair disables its edits", [](Tfrm_Options& w) { check(w, "chk_up_atten")->click(); },
         [](Tfrm_Options& w) {
             return yesNo(edit(w, "edt_up_lineatten_down")->isEnabled() ||
                          edit(w, "edt_up_lineatten_up")->isEnabled());
         },
         "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case, so no case sees another's edits.
        Tfrm_Options w;
        c.act(w);
        EXPECT_EQ(c.result(w), QLatin1String(c.expected));
    }
}

TEST_F(OptionsWindow, ClosingKeepsTheValuesAndSignsOut)
{
    CurrentUser.Id = 4;
    CurrentUser.User = QStringLiteral("ivan");
    CurrentUser.IsAdmin = 1;
    {
        Tfrm_Options w;
        w.edt_password->setText(QStringLiteral("pw1"));
        w.edt_username->setText(QStringLiteral("net"));
        check(w, "chk_down_power")->click();
        // Rejecting the window both writes its values to Parameter.dll and signs the current user
        // out.
        w.reject();
    }
    // Signed-out state: id -1, admin flag 255, empty name.
    EXPECT_EQ(CurrentUser.Id, -1);
    EXPECT_EQ(CurrentUser.IsAdmin, 255);
    EXPECT_TRUE(CurrentUser.User.isEmpty());
    // With no ScrambleKey in config.ini, the password is scrambled with 4679.
    EXPECT_EQ(iniValue("PING", "PASSWORD"), ScrambleToHex(QStringLiteral("pw1"), 4679));
    // The cleared power pair is written as 65535 on both sides.
    EXPECT_EQ(iniValue("LINE", "DOWN_POWER_LEFT"), "65535");
    EXPECT_EQ(iniValue("LINE", "DOWN_POWER_RIGHT"), "65535");

    // Read back, the cleared pair shows unticked, with 0 and 21 in its edits rather than the
    // stored markers.
    Tfrm_Options again;
    EXPECT_EQ(again.edt_password->text(), "pw1");
    EXPECT_EQ(again.edt_username->text(), "net");
    EXPECT_FALSE(check(again, "chk_down_power")->isChecked());
    EXPECT_EQ(edit(again, "edt_down_power_down")->text(), "0");
    EXPECT_EQ(edit(again, "edt_down_power_up")->text(), "21");
}

TEST_F(OptionsWindow, TheScrambleKeyIsASettingAndAMissingPasswordShowsNone)
{
    qv::IniFile config(dir.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(
        config.writeString(QStringLiteral("OPTION"), QStringLiteral("ScrambleKey"), QStringLiteral("1234")));
    // The PING section has no PASSWORD key, so the window shows NONE for it while the other keys
    // still load.
    writeParameterBytes("[PING]\r\nUSERNAME=net\r\n[OTHER]\r\nVPI=8\r\n");
    {
        Tfrm_Options w;
        EXPECT_EQ(w.edt_password->text(), "NONE");
        EXPECT_EQ(w.edt_username->text(), "net");
        EXPECT_EQ(w.edt_VPI->text(), "8");
        w.edt_password->setText(QStringLiteral("secret"));
        w.reject();
    }
    // The key from config.ini, not the default, scrambles the saved password, and reading it back
    // with the same key restores it.
    EXPECT_EQ(iniValue("PING", "PASSWORD"), ScrambleToHex(QStringLiteral("secret"), 1234));
    Tfrm_Options again;
    EXPECT_EQ(again.edt_password->text(), "secret");
}

TEST_F(OptionsWindow, AnOffPairIsStoredAsTheMarkerAndReloadsCleared)
{
    Tfrm_Options w;
    check(w, "chk_down_power")->click();
    answerInputs({QStringLiteral("A")});
    // Saving asks for a name through the input box, and the timer answers A.
    w.btnwritedbClick();
    ASSERT_EQ(rows(QStringLiteral("A")), 1);
    EXPECT_EQ(column(QStringLiteral("A"), "o_down_power_down").toDouble(), 65535.0);
    EXPECT_EQ(column(QStringLiteral("A"), "o_down_power_up").toDouble(), 65535.0);
    // A successful save adds the name to the caption and makes it the selected set.
    EXPECT_EQ(w.windowTitle(), w.BaseCaption + QStringLiteral("--A"));
    EXPECT_EQ(SelectedOptionSet.Name, "A");

    // Another source in between, then the stored set back through the viewer.
    check(w, "chk_down_power")->click();
    edit(w, "edt_down_power_up")->setText(QStringLiteral("7"));
    answerModals<Tfrm_ViewOption>({[](Tfrm_ViewOption& v) {
        v.SelectRow(0);
        v.btn_OK->click();
    }});
    // Loading opens the viewer, whose timer action picks row 0 and confirms; the stored markers
    // come back as a cleared pair with 0 and 21.
    w.btnreaddbClick();
    EXPECT_FALSE(check(w, "chk_down_power")->isChecked());
    EXPECT_EQ(edit(w, "edt_down_power_down")->text(), "0");
    EXPECT_EQ(edit(w, "edt_down_power_up")->text(), "21");
    EXPECT_TRUE(check(w, "chk_up_power")->isChecked());
    EXPECT_EQ(w.OptionSetName, "A");
}

TEST_F(OptionsWindow, SavingUnderATakenNameAsksToReplaceOrForAnotherName)
{
    Tfrm_Options w;
    // One queue serves all three saves; each time the input box opens it takes the next name.
    answerInputs({QStringLiteral("A"), QStringLiteral(" A "), QStringLiteral("A"), QStringLiteral(""),
                  QStringLiteral("B")});
    w.btnwritedbClick(); // A stored
    boxes.answers = {qv::IdYes};
    // ' A ' counts as the taken name A: the replace question is shown, and Yes replaces the row in
    // place.
    w.btnwritedbClick(); // A replaced
    EXPECT_EQ(rows(QStringLiteral("A")), 1);
    boxes.answers = {qv::IdNo};
    // Here A gets the question again and No. The empty name that follows is refused with a
    // message, and B is stored.
    w.btnwritedbClick(); // A refused, an empty name refused, then B
    EXPECT_EQ(rows(QStringLiteral("A")), 1);
    EXPECT_EQ(rows(QStringLiteral("B")), 1);
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Время записи?"), QStringLiteral("Время записи?"),
                                         QStringLiteral("Название отчета не может быть пустым!")}));
}

TEST_F(OptionsWindow, EmptyFieldsBlockTheSaveAndTheWrite)
{
    Tfrm_Options w;
    edit(w, "edt_up_maxrates_down")->clear();
    // CheckEmptyFields returns 1 with one rate edit empty, and 5 once VCI is empty too.
    EXPECT_EQ(w.CheckEmptyFields(), 1);
    w.edt_VCI->clear();
    EXPECT_EQ(w.CheckEmptyFields(), 5);
    // Both actions stop at their own message: nothing is stored and the exchange is not left busy.
    w.btnwritedbClick();
    w.btn_WriteClick();
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Поле не может быть пустым, введите значение!"),
                                         QStringLiteral("Стерто, пожалуйста, введите снова.")}));
    EXPECT_EQ(rows(QStringLiteral("A")), 0);
    EXPECT_FALSE(w.Exchange.Busy());
}

TEST_F(OptionsWindow, TheCompanyKeyFilterDependsOnTheLanguage)
{
    for (const char* language : {"ENGLISH", "CHINESE"}) {
        SCOPED_TRACE(language);
        LanguageName = QLatin1String(language);
        Tfrm_Options w;
        w.pgc1->setCurrentIndex(1);
        typeInto(w.edt_info, "Ab1-_ ");
        // With ENGLISH only letters and digits get through; with CHINESE every typed character
        // stays.
        EXPECT_EQ(w.edt_info->text(),
                  LanguageName == "ENGLISH" ? QStringLiteral("Ab1") : QStringLiteral("Ab1-_ "));
    }
}

} // namespace
