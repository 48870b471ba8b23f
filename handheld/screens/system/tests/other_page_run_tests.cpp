// "Прочее" as the technician reaches it: the main dialog over the program's
// module list opens it from the system menu; the real pop-ups choose; the
// power manager's stand-in powers off after the chosen idle time on the
// program's (virtual) clock.
#include "CSkinButton.h"
#include "CSystemSetOtherDlg.h"
#include "app_files.h"
#include "choice_list.h"
#include "device_timeouts.h"
#include "dialog_timers.h"
#include "key_driver.h"
#include "main_dialog_fixture.h"
#include "module_registry.h"
#include "program_modules.h"
#include "setting_popups.h"
#include "shell_fixture.h"
#include "shell_messages.h"
#include "system_other_model.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

class OtherPageRunTest : public ShellTest {
  protected:
    // The variant file is written before ReadVariantFile so the program reads these bytes, and
    // StartTestSystem fills modules_ before the main dialog is opened over that list.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(createHome());
        writeHomeFile(QString::fromLatin1(kVariantFileName), variant_);
        ReadVariantFile();
        StartTestSystem(modules_);
        main_ = OpenMainDialog(modules_);
    }
    void TearDown() override
    {
        // The main dialog is closed before the base fixture tears down its own state.
        CloseMainDialog(main_);
        ShellTest::TearDown();
    }
    // Taps the button; the pop-up it opens takes the row showing `row`.
    void choose(int button, const QString& row)
    {
        // The pop-up is modal, so the click at the end of choose does not return until it closes;
        // this zero-delay shot runs inside that modal loop and answers it.
        QTimer::singleShot(0, [row] {
            auto* p = dynamic_cast<CSettingPopupDlg*>(QApplication::activeModalWidget());
            // Any other modal widget is closed so that the test does not hang; the checks on the
            // page text then fail instead.
            if (!p) {
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            // The row is found by its shown text; indexOf gives -1 when no row reads `row`, and
            // the expectation prints the text that was missing.
            const int r = p->Choices().RowTexts().indexOf(row);
            EXPECT_GE(r, 0) << qPrintable(row);
            p->Item<CChoiceList>(CSettingPopupDlg::kListId)->SetCurSel(r);
            QTest::mouseClick(p->Item<CSkinButton>(IDOK), Qt::LeftButton);
        });
        // A fatal assertion here returns from choose only, so the caller's later checks still run
        // and report against the unchanged page.
        auto* page = dynamic_cast<CSystemSetOtherDlg*>(main_->CurrentPage());
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->Item<CSkinButton>(button), Qt::LeftButton);
        // Posted events are delivered so that the page's text and the written files can be checked
        // straight after choose returns.
        QCoreApplication::sendPostedEvents();
    }
    QByteArray homeFile(const char* name) const
    {
        QFile f(qv::homePath(QString::fromLatin1(name)));
        // A missing or unreadable file gives an empty array, so comparisons fail instead of the
        // test stopping.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void advanceSeconds(int s)
    {
        // Only the program's virtual clock moves by `s`; the real wait of three poll periods lets
        // the dialog timers run and notice it, so advanceSeconds(3600) takes no hour of real time.
        clock_.advance(std::chrono::seconds(s));
        QTest::qWait(3 * DialogTimers::kPollMs);
        QCoreApplication::sendPostedEvents();
    }

    // These bytes are written at SetUp and compared with the file after a choice, to show that the
    // file is left as written.
    const QByteArray variant_{"\x00\x00\x00", 3};
    ModuleRegistry modules_;
    std::unique_ptr<CMainDlg> main_;
};

TEST_F(OtherPageRunTest, BeepAndPowerOffTimeFromTheSystemMenuThenIdlePowersOff)
{
    // Both are made before any choice so that they see the timeout being read again and the
    // power-off.
    PowerOffCounter offs;
    PowerManagerStandIn power;
    qv::sendMessage(main_.get(), WM_SYSTEM_MENU, 0, 20);
    auto* page = dynamic_cast<CSystemSetOtherDlg*>(main_->CurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(main_->Title(), QStringLiteral("Прочее"));
    EXPECT_EQ(page->GetDlgItemText(SystemOtherModel::kPowerOff), QStringLiteral("Никогда"));

    choose(SystemOtherModel::kBeep, QStringLiteral("Включено"));
    EXPECT_EQ(g_beepOnError, 1);
    EXPECT_EQ(page->GetDlgItemText(SystemOtherModel::kBeep), QStringLiteral("Включено"));
    // Turning the beep on changes g_beepOnError only; the variant file keeps its bytes.
    EXPECT_EQ(homeFile(kVariantFileName), variant_) << "the variant file is not written";

    choose(SystemOtherModel::kPowerOff, QStringLiteral("2Минут"));
    EXPECT_EQ(page->GetDlgItemText(SystemOtherModel::kPowerOff), QStringLiteral("2Минут"));
    // "2Минут" is stored as 2 × 60 = 120 seconds, as a DWORD line ending in CRLF.
    EXPECT_TRUE(homeFile("Registry.ini").contains("ACUserIdle=DWORD:120\r\n"));
    EXPECT_EQ(power.TimeoutSeconds(), 120u) << "the power manager read it again";

    // Trace: 119 s pass, then a key; another 119 s is 238 s in all but only 119 s since the key,
    // so nothing happens; one more second reaches 120 s and makes the single power-off.
    advanceSeconds(119);
    qv::sendMessage(main_->CurrentPage(), g_keyMessage, qv::KeyDown, 0);
    advanceSeconds(119);
    EXPECT_EQ(offs.count, 0) << "a key at 119 s starts the count again";
    advanceSeconds(1);
    EXPECT_EQ(offs.count, 1) << "120 s without a key";

    choose(SystemOtherModel::kPowerOff, QStringLiteral("Никогда"));
    // "Никогда" is stored as 0, and after a further 3600 s the count stays at the one power-off
    // made earlier.
    EXPECT_TRUE(homeFile("Registry.ini").contains("ACUserIdle=DWORD:0\r\n"));
    advanceSeconds(3600);
    EXPECT_EQ(offs.count, 1) << "nothing in an hour";
}

} // namespace
