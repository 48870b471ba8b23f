// The ".ENU" language switch: the English module built beside the program
// turns the existing windows, the ones built afterwards and the message boxes
// to English, and going back restores the built-in texts.
#include "main_test_support.h"

#include "DataFunc.h"
#include "Detail_QV4830_TERMINAL.h"
#include "PageFunc.h"
#include "U_ShowStatus.h"
#include "reinit.h"
#include "res_strings.h"
#include "u_SelectCom.h"
#include "u_dataview.h"
#include "u_display_records.h"
#include "u_main.h"
#include "u_splash.h"
#include "u_upload_result.h"
#include "u_upload_rules.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using maintest::ConnectTest;

// The translation the build puts beside the program.
const QString kBuiltModule = QStringLiteral(QV_BINARY_DIR "/bin/quorvanepro.ENU.qm");

// Each test copies the built English module into the home directory under a name derived from the
// running program, where the locale functions look for it.
class LanguageSwitch : public ConnectTest {
  protected:
    void TearDown() override
    {
        // Unloading before the base tear-down puts the built-in texts back, so a test that leaves
        // English active cannot affect the next one.
        UnloadLocaleResourceModule();
        ConnectTest::TearDown();
    }

    // A home file named like the running program with the given extension.
    QString homeFile(const QString& extension) const
    {
        // Built from the executable's complete base name: for a program file app.exe and the
        // extension ENU.qm, the result is the home path of app.ENU.qm.
        return qv::homePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                            QLatin1Char('.') + extension);
    }
    void installModule(const QString& extension) const
    {
        ASSERT_TRUE(QFile::exists(kBuiltModule)) << qPrintable(kBuiltModule);
        // QFile::copy does not overwrite an existing file, so a leftover copy would fail this
        // assertion; the lookup test removes the candidates first for that reason.
        ASSERT_TRUE(QFile::copy(kBuiltModule, homeFile(extension)));
    }
    static void touch(const QString& path)
    {
        QFile f(path);
        // Opening for writing creates the file empty, which is all a marker needs.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    static QStringList labelTexts(const QWidget& w)
    {
        QStringList texts;
        // findChildren searches recursively, so labels inside group boxes and tabs are included.
        for (const QLabel* l : w.findChildren<QLabel*>())
            texts << l->text();
        return texts;
    }
};

TEST_F(LanguageSwitch, EnglishModuleTurnsOpenWindowsToEnglishAndBackAgain)
{
    installModule(QStringLiteral("ENU.qm"));
    // All four windows exist before the switch, so the texts checked afterwards come from
    // retranslating windows that are already open.
    Tfrm_main main(nullptr, maintest::TestWindows(nullptr));
    Tfrm_upload_result upload(nullptr, 0);
    TFrm_Sel_Com connection;
    TShowStatusFrm progress;
    ASSERT_EQ(main.N4->title(), QStringLiteral("Система"));
    ASSERT_EQ(upload.windowTitle(), QStringLiteral("Загрузка записей"));

    // 1033 is the locale whose module is the copied English one here.
    SwitchUiLocale(1033);

    EXPECT_EQ(main.N4->title(), QStringLiteral("System"));
    EXPECT_EQ(main.N6->title(), QStringLiteral("Instruments"));
    EXPECT_EQ(main.menu_connect->text(), QStringLiteral("Connection"));
    EXPECT_EQ(main.Menu_updatesoft->text(), QStringLiteral("Software update"));
    EXPECT_EQ(main.E1->text(), QStringLiteral("Exit"));
    EXPECT_EQ(main.Menu_upload->text(), QStringLiteral("Upload"));
    EXPECT_EQ(main.V1->text(), QStringLiteral("Browse"));
    EXPECT_EQ(main.mniUserManage->text(), QStringLiteral("User management"));
    EXPECT_EQ(main.tlb_connect->text(), QStringLiteral("Connection"));
    EXPECT_EQ(main.tlb_upload->text(), QStringLiteral("Upload"));
    EXPECT_EQ(main.btnExit->text(), QStringLiteral("Exit"));

    EXPECT_EQ(upload.windowTitle(), QStringLiteral("Upload records"));
    EXPECT_EQ(upload.SpeedButton1->text(), QStringLiteral("Choose the test results "));
    EXPECT_EQ(upload.GroupBox1->title(), QStringLiteral("Result information"));
    EXPECT_EQ(upload.GroupBox2->title(), QStringLiteral("Upload information"));
    EXPECT_EQ(upload.btn_Upload->text(), QStringLiteral("Upload"));
    EXPECT_EQ(upload.btn_close->text(), QStringLiteral("Exit"));
    const QStringList uploadLabels = labelTexts(upload);
    // Captions are matched anywhere among the window's labels, in any order.
    for (const char* caption : {"Record number:", "Record name:", "Instrument:", "Start time:", "Stop time:",
                                "Upload time:", "Number of uploaded records", "Number of received records",
                                "Stored information", "COM port status", "Progress"})
        EXPECT_TRUE(uploadLabels.contains(QString::fromLatin1(caption))) << caption;

    EXPECT_EQ(connection.windowTitle(), QStringLiteral("Connection type"));
    EXPECT_EQ(connection.lbl_IP->text(), QStringLiteral("IP address:"));
    EXPECT_EQ(progress.Label1->text(), QStringLiteral("Please wait- - - - - -"));

    // Unloading alone restores the built-in texts in every open window, without a further switch
    // call.
    UnloadLocaleResourceModule();
    EXPECT_EQ(main.N4->title(), QStringLiteral("Система"));
    EXPECT_EQ(main.tlb_upload->text(), QStringLiteral("Выгрузить"));
    EXPECT_EQ(upload.windowTitle(), QStringLiteral("Загрузка записей"));
    EXPECT_EQ(upload.btn_Upload->text(), QStringLiteral("Загрузка"));
    EXPECT_TRUE(labelTexts(upload).contains(QStringLiteral("Номер записи:")));
    EXPECT_EQ(connection.lbl_IP->text(), QStringLiteral("IP-адрес:"));
}

TEST_F(LanguageSwitch, SplashCaptionNamesTheLanguageAndMessagesFollowIt)
{
    installModule(QStringLiteral("ENU.qm"));
    // With both the module and an empty .ENU file present, GetLanguageLCID reports 1033, which the
    // switch then uses in the way start-up does.
    touch(homeFile(QStringLiteral("ENU")));
    ASSERT_EQ(GetLanguageLCID(), 1033);
    SwitchUiLocale(GetLanguageLCID());

    // Start-up builds the splash after the switch; its caption sets LanguageName.
    {
        Tfrm_splash splash;
    }
    EXPECT_EQ(LanguageName, QStringLiteral("ENGLISH"));
    EXPECT_EQ(DescKey(), QStringLiteral("english_desc"));

    // A window built later takes the English texts, and its boxes are the English ones.
    Tfrm_main main(nullptr, maintest::TestWindows(nullptr));
    EXPECT_EQ(main.N4->title(), QStringLiteral("System"));
    // The queued Cancel makes FormCloseQuery return false, so the window stays open; the recorded
    // box shows which text, icon, buttons and style it used.
    boxes.answers = {qv::IdCancel};
    EXPECT_FALSE(main.FormCloseQuery());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Are you sure you want to exit the program?"));
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::Question);
    EXPECT_EQ(boxes.shown[0].buttons, qv::MsgButtons::OkCancel);
    EXPECT_FALSE(boxes.shown[0].systemStyle);

    // Without the module the built-in texts and the caption "CHINESE" apply.
    UnloadLocaleResourceModule();
    {
        Tfrm_splash splash;
    }
    EXPECT_EQ(LanguageName, QStringLiteral("CHINESE"));
    EXPECT_EQ(main.N4->title(), QStringLiteral("Система"));
}

TEST_F(LanguageSwitch, QtsOwnButtonsAndFileDialogFollowTheLanguage)
{
    installModule(QStringLiteral("ENU.qm"));
    // The second button of a message box and the save dialog's texts.
    auto texts = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        const auto* name = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return QStringList{box.button(QMessageBox::Cancel)->text(), name ? name->text() : QString(),
                           buttons ? buttons->button(QDialogButtonBox::Save)->text() : QString()};
    };
    const struct {
        int lcid; // 0: the built-in texts
        const char* language;
        QStringList texts;
    } cases[] = {
        {0, "ru", {QStringLiteral("Отмена"), QStringLiteral("&Имя файла:"), QStringLiteral("&Сохранить")}},
        {1033, "en", {QStringLiteral("Cancel"), QStringLiteral("File &name:"), QStringLiteral("&Save")}},
        {0, "ru", {QStringLiteral("Отмена"), QStringLiteral("&Имя файла:"), QStringLiteral("&Сохранить")}},
    };
    // Russian, English, then Russian again shows that unloading also takes Qt's own translation
    // back.
    for (const auto& c : cases) {
        if (c.lcid)
            SwitchUiLocale(c.lcid);
        else
            UnloadLocaleResourceModule();
        // The installed Qt translation must match before the widget texts are compared, or the
        // comparison would say nothing about the switch.
        ASSERT_EQ(QtTranslationLanguage(), QString::fromLatin1(c.language))
            << "Qt's translations are not installed (scripts/setup installs them)";
        EXPECT_EQ(texts(), c.texts) << c.language;
    }
    // At start-up without a module the built-in texts are in force, and Qt's with them.
    SwitchUiLocale(1049);
    EXPECT_EQ(QtTranslationLanguage(), QStringLiteral("ru"));
}

TEST_F(LanguageSwitch, StringTableTextsFollowTheModuleAndVocabularyTheLanguageKey)
{
    installModule(QStringLiteral("ENU.qm"));
    SwitchUiLocale(1033);
    // LanguageName is set by hand because no splash is built here, and the vocabulary texts follow
    // it.
    LanguageName = QStringLiteral("ENGLISH");
    // 90061 s = 86400 + 3600 + 60 + 1, that is one day, one hour, one minute and one second.
    EXPECT_EQ(TFormatDouble::DurationText(90061), QStringLiteral("01D01H01M01S"));
    EXPECT_EQ(upload::DurationText(90061), QStringLiteral("01D01H01M01S"));
    EXPECT_EQ(TSpecialValue::FskStandardText(1, QStringLiteral("5")), QStringLiteral("None"));
    EXPECT_EQ(TSpecialValue::E1FunctionName(1), QStringLiteral("E1 RX HI-Z"));
    EXPECT_EQ(TSpecialValue::ClockSourceText(1), QStringLiteral("RX Clock"));

    UnloadLocaleResourceModule();
    LanguageName = QStringLiteral("RUSSIAN");
    EXPECT_EQ(TFormatDouble::DurationText(90061), QStringLiteral("01Д01Ч01М01С"));
    // In Russian the two duration formatters differ in the minute unit, so both are checked.
    EXPECT_EQ(upload::DurationText(90061), QStringLiteral("01Д01Ч01Минута01С"));
    EXPECT_EQ(TSpecialValue::FskStandardText(1, QStringLiteral("5")), QStringLiteral("Нет"));
    EXPECT_EQ(TSpecialValue::E1FunctionName(1), QStringLiteral("Мониторинг Е1"));
}

TEST_F(LanguageSwitch, DetailWindowAndStringTableByIdTurnToEnglish)
{
    installModule(QStringLiteral("ENU.qm"));
    // The detail window reads the current record from these globals. Its title joins the model
    // name, the function type, the record-details caption and the bracketed record number.
    TPublicInfo.model_name = QStringLiteral("QV4830");
    TPublicInfo.Bianh = QStringLiteral("20240507001");
    TSetInfo.function_type = QStringLiteral("E1 TX/RX");
    TSetInfo.frame_type_code = 3;
    TSetInfo.pattern_code = 0;
    SwitchUiLocale(1033);
    EXPECT_EQ(qv::ResString(65077), QString::fromUtf8("CRC4\xEF\xBC\x9A"));
    EXPECT_EQ(qv::ResString(65054), QStringLiteral("User word:"));
    {
        TDetail_QV4830_TERMINALFrm detail;
        detail.show();
        EXPECT_EQ(detail.windowTitle(), QStringLiteral("QV4830 E1 TX/RXRecord details [20240507001]"));
        EXPECT_EQ(detail.findChild<QToolButton*>(QStringLiteral("btnExit"))->text(), QStringLiteral("Back"));
        EXPECT_EQ(detail.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->tabText(0),
                  QStringLiteral("Basic analysis"));
        const QStringList labels = labelTexts(detail);
        for (const char* caption :
             {"Record name:", "Polarity:", "BIT:", "CODE", "CRC MF loss:", "Frame loss:"})
            EXPECT_TRUE(labels.contains(QString::fromLatin1(caption))) << caption;

        // Unloading while the window is open must turn it back to Russian as well.
        UnloadLocaleResourceModule();
        EXPECT_EQ(detail.findChild<QToolButton*>(QStringLiteral("btnExit"))->text(), QStringLiteral("Назад"));
        EXPECT_TRUE(labelTexts(detail).contains(QStringLiteral("Ошибка CRC MF:")));
    }
    EXPECT_EQ(qv::ResString(65043), QStringLiteral("Детали записи ["));
    EXPECT_TRUE(boxes.shown.empty());
    // Clearing the current record and the model name keeps this test's record out of later tests.
    GetDataView().ClearCurrentRecord();
    TPublicInfo.model_name.clear();
}

TEST_F(LanguageSwitch, ModuleIsLookedForUnderTheLocaleNameThenItsTwoLetters)
{
    struct Case {
        const char* what;
        int lcid;
        const char* module; // extension the built translation is copied to; null for none
        const char* marker; // an empty file of that extension; null for none
        const char* loaded; // extension of the file expected loaded; null for none
    };
    // Each case names the module file installed, an optional empty marker and the file expected to
    // load. A null loaded means nothing loads, and the main window keeps its built-in title.
    const Case cases[] = {
        {"compiled module", 1033, "ENU.qm", nullptr, "ENU.qm"},
        {"the .ENU file is the module itself", 1033, "ENU", nullptr, "ENU"},
        {"two-letter fall-back", 1033, "EN.qm", nullptr, "EN.qm"},
        {"an empty switch file is no module", 1033, nullptr, "ENU", nullptr},
        {"no module for 2052", 2052, nullptr, nullptr, nullptr},
        {"2052 does not take the English module", 2052, "ENU.qm", nullptr, nullptr},
        {"a locale without abbreviation", 9999, "ENU.qm", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // All candidate files are removed first, because copies from earlier cases would otherwise
        // be found, and QFile::copy would refuse to overwrite them.
        for (const char* ext : {"ENU.qm", "ENU", "EN.qm"})
            QFile::remove(homeFile(QString::fromLatin1(ext)));
        if (c.module)
            installModule(QString::fromLatin1(c.module));
        if (c.marker)
            touch(homeFile(QString::fromLatin1(c.marker)));
        Tfrm_main main(nullptr, maintest::TestWindows(nullptr));

        // LoadLocaleResourceModule returns the path of the file it loaded, or an empty string;
        // ReloadFormLayouts then applies the result to the open main window.
        const QString loaded = LoadLocaleResourceModule(c.lcid);
        ReloadFormLayouts();

        if (c.loaded) {
            EXPECT_EQ(loaded, homeFile(QString::fromLatin1(c.loaded))) << c.what;
            EXPECT_EQ(main.N4->title(), QStringLiteral("System")) << c.what;
        } else {
            EXPECT_TRUE(loaded.isEmpty()) << c.what << ": " << qPrintable(loaded);
            EXPECT_EQ(main.N4->title(), QStringLiteral("Система")) << c.what;
        }
        // Unloaded between cases, so that each case starts from the built-in texts.
        UnloadLocaleResourceModule();
    }
}

TEST_F(LanguageSwitch, ModuleThatFailsLeavesTheLoadedOneInPlace)
{
    installModule(QStringLiteral("ENU.qm"));
    Tfrm_main main(nullptr, maintest::TestWindows(nullptr));
    // English is loaded first, so the failing switch has something to keep.
    SwitchUiLocale(1033);
    ASSERT_EQ(main.N4->title(), QStringLiteral("System"));

    // 2052 has no module: the resources stay as they are.
    SwitchUiLocale(2052);
    EXPECT_EQ(main.N4->title(), QStringLiteral("System"));
}

} // namespace
