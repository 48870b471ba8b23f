// The other-settings page over the registry file and scripted pop-ups, the
// system pages' pop-ups as dialogs, and the instrument information page with
// its serial-number file.
#include "CSkinButton.h"
#include "CSystemSetInfoDlg.h"
#include "CSystemSetOtherDlg.h"
#include "app_files.h"
#include "choice_list.h"
#include "device_timeouts.h"
#include "list_ctrl.h"
#include "named_events.h"
#include "setting_popups.h"
#include "shell_fixture.h"
#include "system_other_model.h"
#include "terminal_fakes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

// Fixture that installs the app's missing files, sets g_EfsDisplay to 1 and records each power-off
// or backlight named event as "name value". The value is what CDeviceTimeouts reads from the
// registry when the event is handled.
class SystemPagesTest : public ShellTest {
  protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // SetUp and TearDown both put g_EfsDisplay back to 1, because the EFS test writes 0 to it
        // and the global outlives a single test.
        g_EfsDisplay = 1;
        QString error;
        ASSERT_TRUE(InstallMissingFiles(&error)) << qPrintable(error);
        for (const char* name : {kPowerOffTimeOutChange, kBackLightChangeEvent})
            qv::subscribeNamedEvent(QString::fromLatin1(name), &listener_, [this, name] {
                // What the key holds when the event arrives.
                CDeviceTimeouts t;
                // The value is read when the event is delivered. An expected
                // "PowerOffTimeOutChange 3600" therefore also shows that the registry was written
                // before the event was signalled.
                signals_.push_back(QStringLiteral("%1 %2")
                                       .arg(QString::fromLatin1(name))
                                       .arg(QString::fromLatin1(name) == QLatin1String(kPowerOffTimeOutChange)
                                                ? t.GetPowerOffTimeout()
                                                : t.GetBacklightTimeout()));
            });
    }
    void TearDown() override
    {
        g_EfsDisplay = 1;
        ShellTest::TearDown();
    }
    // Rewrites Registry.ini with the power-off section and the backlight section. A null value
    // leaves that key out. For example, a null backlight opens as "Никогда" on row 5 in the first
    // test.
    void setTimeouts(const char* powerOff, const char* backlight)
    {
        QByteArray text = "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Power\\Timeouts]\r\n";
        if (powerOff)
            text += QByteArray("ACUserIdle=") + powerOff + "\r\n";
        text += "[HKEY_CURRENT_USER\\ControlPanel\\BackLight]\r\n";
        if (backlight)
            text += QByteArray("ACTimeout=") + backlight + "\r\n";
        writeHomeFile(QStringLiteral("Registry.ini"), text);
    }
    QByteArray registry() const
    {
        // Gives an empty array when the registry file cannot be opened, so a before/after
        // comparison still works.
        QFile f(qv::registryFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList takeSignals()
    {
        // Delivers posted events first, because the named-event handlers are only expected after
        // that. The list is then cleared, so each check sees only the signals since the previous
        // check.
        QCoreApplication::sendPostedEvents();
        QStringList s = signals_;
        signals_.clear();
        return s;
    }

    QObject listener_;
    QStringList signals_;
};

TEST_F(SystemPagesTest, TimeoutsOpenAsCaptionsAndRows)
{
    struct Case {
        const char *powerOff, *backlight;
        QString powerCaption;
        int powerRow;
        QString backlightCaption;
        int backlightRow;
    };
    // Worked cases: 600 s becomes "10Минут" on row 2, and 0 becomes "Никогда" on row 5. A missing
    // key or a non-DWORD value (SZ:600) also opens as "Никогда" on row 5. 420 s is captioned
    // "7Минут" but opens on row 0, the same row as 120 s.
    const Case cases[] = {
        {"DWORD:600", "DWORD:90", QStringLiteral("10Минут"), 2, QStringLiteral("1Минут"), 0},
        {"DWORD:0", "DWORD:45", QStringLiteral("Никогда"), 5, QStringLiteral("Никогда"), 5},
        {"DWORD:120", nullptr, QStringLiteral("2Минут"), 0, QStringLiteral("Никогда"), 5},
        {"DWORD:3600", "SZ:600", QStringLiteral("60Минут"), 4, QStringLiteral("Никогда"), 5},
        {"DWORD:420", "DWORD:1800", QStringLiteral("7Минут"), 0, QStringLiteral("30Минут"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powerOff);
        setTimeouts(c.powerOff, c.backlight);
        SystemOtherModel model;
        model.Open();
        EXPECT_EQ(model.Caption(SystemOtherModel::kPowerOff), c.powerCaption);
        EXPECT_EQ(model.PowerOffRow(), c.powerRow);
        EXPECT_EQ(model.Caption(SystemOtherModel::kBacklight), c.backlightCaption);
        EXPECT_EQ(model.BacklightRow(), c.backlightRow);
    }
    // Opening the model only reads the file, so no event may have been signalled.
    EXPECT_TRUE(takeSignals().isEmpty()) << "reading signals nothing";
}

TEST_F(SystemPagesTest, AChosenTimeoutIsWrittenThenSignalledEvenWhenUnchanged)
{
    setTimeouts("DWORD:600", "DWORD:0");
    SystemOtherModel model;
    model.Open();
    ScriptedPopups popups;
    // One answer is used per OnButton, in order: power-off row 4 (60 min), row 4 again, row 5
    // (never), backlight row 0 (2 min). The final monostate acts as Cancel.
    popups.answers = {4, 4, 5, 0, std::monostate{}};
    ASSERT_TRUE(model.OnButton(SystemOtherModel::kPowerOff, popups));
    EXPECT_EQ(model.Caption(SystemOtherModel::kPowerOff), QStringLiteral("60Минут"));
    // The value must sit directly under its section header.
    EXPECT_TRUE(registry().contains("Timeouts]\r\nACUserIdle=DWORD:3600\r\n")) << registry().constData();
    EXPECT_EQ(takeSignals(), QStringList{"PowerOffTimeOutChange 3600"});
    ASSERT_TRUE(model.OnButton(SystemOtherModel::kPowerOff, popups));
    // Choosing the row that is already stored still writes the value and signals the event.
    EXPECT_EQ(takeSignals(), QStringList{"PowerOffTimeOutChange 3600"}) << "the same row again";
    ASSERT_TRUE(model.OnButton(SystemOtherModel::kPowerOff, popups));
    EXPECT_EQ(model.Caption(SystemOtherModel::kPowerOff), QStringLiteral("Никогда"));
    EXPECT_EQ(takeSignals(), QStringList{"PowerOffTimeOutChange 0"});
    ASSERT_TRUE(model.OnButton(SystemOtherModel::kBacklight, popups));
    EXPECT_EQ(model.Caption(SystemOtherModel::kBacklight), QStringLiteral("2Минут"));
    EXPECT_TRUE(
        registry().contains("[HKEY_CURRENT_USER\\ControlPanel\\BackLight]\r\nACTimeout=DWORD:120\r\n"))
        << registry().constData();
    EXPECT_EQ(takeSignals(), QStringList{"BackLightChangeEvent 120"});
    // Cancel: nothing written, nothing signalled.
    const QByteArray before = registry();
    EXPECT_FALSE(model.OnButton(SystemOtherModel::kBacklight, popups));
    EXPECT_EQ(registry(), before);
    EXPECT_TRUE(takeSignals().isEmpty());
    // Every OnButton, the cancelled one included, records the pop-up it opened. The preset is the
    // row it opened on: 2 from the 600 s read, 4 after the first choice, and 5 for the stored
    // backlight value of 0.
    ASSERT_EQ(popups.choices.size(), 5u);
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::PowerOffTime);
    EXPECT_EQ(popups.choices[0].preset, 2) << "opened on the row read";
    EXPECT_EQ(popups.choices[1].preset, 4);
    EXPECT_EQ(popups.choices[3].popup, SetupChoice::BacklightOffTime);
    EXPECT_EQ(popups.choices[3].preset, 5);
}

TEST_F(SystemPagesTest, BeepAndEfsChangeTheFlagsInMemoryOnly)
{
    // Three zero bytes make the variant file. With it the model opens with beep off and the EFS
    // caption "EFS".
    const QByteArray variant("\x00\x00\x00", 3);
    writeHomeFile(QString::fromLatin1(kVariantFileName), variant);
    SystemOtherModel model;
    model.Open();
    EXPECT_EQ(model.Caption(SystemOtherModel::kBeep), QStringLiteral("Выключено"));
    EXPECT_EQ(model.Caption(SystemOtherModel::kEfs), QStringLiteral("EFS"));
    ScriptedPopups popups;
    // Row 1 turns beep on. Row 0 sets the EFS display to 0, captioned "%EFS". The monostate
    // cancels the third call.
    popups.answers = {1, 0, std::monostate{}};
    ASSERT_TRUE(model.OnButton(SystemOtherModel::kBeep, popups));
    EXPECT_EQ(g_beepOnError, 1);
    EXPECT_EQ(model.Caption(SystemOtherModel::kBeep), QStringLiteral("Включено"));
    ASSERT_TRUE(model.OnButton(SystemOtherModel::kEfs, popups));
    EXPECT_EQ(g_EfsDisplay, 0);
    EXPECT_EQ(model.Caption(SystemOtherModel::kEfs), QStringLiteral("%EFS"));
    EXPECT_FALSE(model.OnButton(SystemOtherModel::kBeep, popups));
    EXPECT_EQ(g_beepOnError, 1) << "Cancel";
    EXPECT_EQ(popups.choices[0].popup, SetupChoice::Bee);
    EXPECT_EQ(popups.choices[1].popup, SetupChoice::EFS);
    // The EFS pop-up opened on row 1, matching g_EfsDisplay as SetUp left it.
    EXPECT_EQ(popups.choices[1].preset, 1);
    QFile f(qv::homePath(QString::fromLatin1(kVariantFileName)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), variant) << "not written back";
    // A value outside the choices gives an empty caption.
    EXPECT_EQ(SystemOtherModel::BeepCaption(2), QString());
    EXPECT_EQ(SystemOtherModel::EfsCaption(-1), QString());
}

TEST_F(SystemPagesTest, OtherPageShowsThreeButtonsAndHidesTheEfsOne)
{
    setTimeouts("DWORD:600", "DWORD:120");
    // With these settings the page should show power-off 600 s, backlight 120 s and beep on.
    g_beepOnError = 1;
    ScriptedPopups popups;
    popups.answers = {1};
    CSystemSetOtherDlg page;
    page.SetPopups(&popups);
    page.Create();
    EXPECT_EQ(page.GetDlgItemText(SystemOtherModel::kPowerOff), QStringLiteral("10Минут"));
    EXPECT_EQ(page.GetDlgItemText(SystemOtherModel::kBacklight), QStringLiteral("2Минут"));
    EXPECT_EQ(page.GetDlgItemText(SystemOtherModel::kBeep), QStringLiteral("Включено"));
    // Only the EFS button and its label are hidden. The other three buttons carry their captions
    // as soon as the page is created.
    EXPECT_TRUE(page.GetDlgItem(SystemOtherModel::kEfs)->isHidden());
    EXPECT_TRUE(page.GetDlgItem(CSystemSetOtherDlg::kEfsLabel)->isHidden());
    page.show();
    // The click goes through the pop-ups given by SetPopups. Answer row 1 becomes "5Минут" and is
    // written as DWORD:300.
    QTest::mouseClick(page.Item<CSkinButton>(SystemOtherModel::kPowerOff), Qt::LeftButton);
    EXPECT_EQ(page.GetDlgItemText(SystemOtherModel::kPowerOff), QStringLiteral("5Минут"));
    EXPECT_TRUE(registry().contains("ACUserIdle=DWORD:300"));
}

// Runs step on the pop-up in front once its modal loop runs.
void whenPopupOpens(std::function<void(CSettingPopupDlg&)> step)
{
    // A zero-delay single shot fires only when the event loop runs, which here is inside the modal
    // loop that Choose blocks in. The pop-up is therefore already the active modal widget. Any
    // other modal widget is closed so the test cannot hang.
    QTimer::singleShot(0, [step] {
        if (auto* d = dynamic_cast<CSettingPopupDlg*>(QApplication::activeModalWidget()))
            step(*d);
        else if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
}

TEST(SystemPopups, TheLinkInterfaceIsTheLinkModeAndCancelGivesBackWhatItWasGiven)
{
    QWidget parent;
    DialogSetupPopups dialogs(&parent);
    QString title;
    int opened = -2;
    whenPopupOpens([&](CSettingPopupDlg& p) {
        title = p.GetDlgItemText(CSettingPopupDlg::kTitleId);
        auto* list = p.Item<CChoiceList>(CSettingPopupDlg::kListId);
        opened = list->GetCurSel();
        list->SetCurSel(0);
        QTest::mouseClick(p.Item<CSkinButton>(IDOK), Qt::LeftButton);
    });
    // Link mode 2 opens the list on row 1. Picking row 0 and pressing OK comes back as 1.
    EXPECT_EQ(dialogs.Choose({SetupChoice::SystemCommu, 2}), 1);
    EXPECT_EQ(title, QStringLiteral("Интерфейс"));
    EXPECT_EQ(opened, 1) << "порт ethernet";
    whenPopupOpens([](CSettingPopupDlg& p) { QTest::mouseClick(p.Item<CSkinButton>(IDOK), Qt::LeftButton); });
    EXPECT_EQ(dialogs.Choose({SetupChoice::SystemCommu, 0}), 0) << "off: no row, OK keeps it";
    whenPopupOpens(
        [](CSettingPopupDlg& p) { QTest::mouseClick(p.Item<CSkinButton>(IDCANCEL), Qt::LeftButton); });
    // Cancel makes Choose return no value at all.
    EXPECT_EQ(dialogs.Choose({SetupChoice::SystemCommu, 2}), std::nullopt);
}

TEST_F(SystemPagesTest, SerialNumberIsWhatTheFileHoldsAfterItsPrefix)
{
    const QString name = QStringLiteral("SerialID.txt");
    // Before any SerialID.txt is written, the read gives an empty string.
    EXPECT_EQ(CSystemSetInfoDlg::ReadSerialNumber(), QString()) << "no file";
    // The cases expect the text after "Serial Number:" to be cut to twelve characters, to end at a
    // NUL byte and to lose trailing spaces. For example, "AB12CD34EF56XYZ\r\n" gives
    // "AB12CD34EF56". "Serial" alone is shorter than the prefix and gives nothing.
    const std::pair<QByteArray, QString> cases[] = {
        {"Serial Number:AB12CD34EF56", QStringLiteral("AB12CD34EF56")},
        {"Serial Number:ABCDEFGHIJ  ", QStringLiteral("ABCDEFGHIJ")},
        {"Serial Number:AB", QStringLiteral("AB")},
        {"Serial Number:AB12CD34EF56XYZ\r\n", QStringLiteral("AB12CD34EF56")},
        {QByteArray("Serial Number:AB\0CDEFGHIJK", 26), QStringLiteral("AB")},
        {"Serial Number:\xC0\xC1\xC2", QStringLiteral("АБВ")},
        {"Serial", QString()},
    };
    for (const auto& [bytes, serial] : cases) {
        // Each case rewrites the same file, so each read sees only that case's bytes.
        writeHomeFile(name, bytes);
        EXPECT_EQ(CSystemSetInfoDlg::ReadSerialNumber(), serial) << bytes.constData();
    }
}

TEST_F(SystemPagesTest, InfoPageRowsAndColumns)
{
    writeHomeFile(QStringLiteral("SerialID.txt"), "Serial Number:AB12CD34EF56");
    CSystemSetInfoDlg page;
    page.Create();
    const HhListCtrl& list = *page.List();
    // The list control is the dialog item kListId itself.
    EXPECT_EQ(page.GetDlgItem(CSystemSetInfoDlg::kListId), page.List());
    ASSERT_EQ(list.GetItemCount(), 3);
    const QString expected[3][2] = {{QStringLiteral("Серийный номер"), QStringLiteral("AB12CD34EF56")},
                                    {QStringLiteral("Версия ПО"), QStringLiteral("V1.1.5")},
                                    {QStringLiteral("Версия платформы"), QStringLiteral("V1.0.0")}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(list.GetItemText(r, c), expected[r][c]) << r << "," << c;
    // Fixed layout: 125 and 130 pixel columns, the labels left-aligned and the values centred,
    // with rows 25 high.
    EXPECT_EQ(list.GetColumnWidth(0), 125);
    EXPECT_EQ(list.GetColumnWidth(1), 130);
    EXPECT_EQ(list.GetColumnFormat(0), LVCFMT_LEFT);
    EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_CENTER);
    EXPECT_EQ(list.RowHeight(), 25);
    EXPECT_FALSE(list.isEnabled()) << "takes no input";
}

} // namespace
