// The configuration-set dialogs run offscreen over a recording test object
// and a real database file (OK writes in one transaction): their controls,
// the list in step with the names, taps, Erase, Cancel refused once the
// current set is erased, and the wait cursor of automatic configuration.
#include "config_set_dlg.h"
#include "config_set_fake.h"

#include "CColorLabel.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "DatabaseFiles.h"
#include "app_home.h"
#include "choice_list.h"
#include "dialog_units.h"
#include "globals.h"
#include "modal_runner.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using M = ConfigSetModel;

// Every test gets a fresh temporary home holding a newly created database file. The previous home
// is restored in TearDown, so tests never share files.
class ConfigSetDialogTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The old home is saved before switching, so TearDown can put it back.
        savedHome_ = qv::appHome();
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        SetDataFileNames(0);
        QString error;
        // The ASSERT stops the test when the file cannot be made, and prints the error text.
        ASSERT_TRUE(CreateDatabaseFile(qv::homePath(g_databaseFileName), &error)) << qPrintable(error);
    }
    void TearDown() override { qv::setAppHome(savedHome_); }

    static void tapRow(CConfigSetDlg& d, int row)
    {
        CChoiceList* list = d.List();
        // Clicks the centre of the row's bounds in viewport coordinates, so the list's own tap
        // handling runs.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetItemRect(row, LVIR_BOUNDS).center());
    }
    static void click(CConfigSetDlg& d, int id)
    {
        QWidget* w = d.GetDlgItem(id);
        // A real mouse click rather than a command, so the control's own signal path runs.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
    }
    static QStringList rows(const CConfigSetDlg& d)
    {
        QStringList texts;
        for (int r = 0; r < d.List()->GetItemCount(); ++r)
            texts << d.List()->GetItemText(r, 0);
        return texts;
    }

    QTemporaryDir home_;
    QString savedHome_;
    RecordingTestObject test_;
    MessageBoxRecorder boxes_;
    KeypadRecorder keys_;
};

} // namespace

TEST_F(ConfigSetDialogTest, BothTemplatesPlaceTheirControls)
{
    test_.sets = {"Default"};
    test_.current = "Default";
    struct Control {
        int id;
        const char* text;
        // The first rectangle is checked for CSetConfigItemDlg's template, the second for
        // CSetItemDlg's. A null rectangle means the control must not exist.
        QRect at301, at289; // empty: not in that template
    };
    // Only kAutomatic differs in presence: the plain dialog has no such control.
    const Control controls[] = {
        {M::kCreate, "Создать", DluRect(4, 65, 50, 10), DluRect(5, 62, 50, 10)},
        {M::kNameButton, "Изменить имя", DluRect(57, 63, 71, 16), DluRect(59, 60, 72, 16)},
        {M::kAutomatic, "Автоматическая конфигурация", DluRect(4, 79, 125, 10), QRect()},
        {M::kLoad, "Загрузить выбранные", DluRect(4, 93, 86, 10), DluRect(5, 81, 80, 10)},
        {M::kErase, "Стереть", DluRect(94, 97, 39, 15), DluRect(86, 89, 45, 15)},
        {M::kList, "", DluRect(2, 113, 132, 79), DluRect(2, 106, 132, 86)},
        {IDOK, "OK", DluRect(1, 194, 67, 18), DluRect(1, 194, 67, 18)},
        {IDCANCEL, "Отменить", DluRect(68, 194, 67, 18), DluRect(68, 194, 67, 18)},
    };
    CSetConfigItemDlg full(&test_, 0);
    CSetItemDlg plain(&test_);
    // Both dialogs go through the same checks, and each selects its column by template id.
    for (CConfigSetDlg* d : {static_cast<CConfigSetDlg*>(&full), static_cast<CConfigSetDlg*>(&plain)}) {
        SCOPED_TRACE(d->TemplateId());
        d->show();
        EXPECT_EQ(d->pos(), ScreenRect().topLeft());
        EXPECT_EQ(d->TitleLabel()->text(), QStringLiteral("Настройки"));
        for (const Control& c : controls) {
            SCOPED_TRACE(c.id);
            const QRect at = d->TemplateId() == CSetConfigItemDlg::kTemplate ? c.at301 : c.at289;
            QWidget* w = d->GetDlgItem(c.id);
            if (at.isNull()) {
                EXPECT_EQ(w, nullptr);
                continue;
            }
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->geometry(), at);
            // Text is compared only for radios and skin buttons, so the list's empty text is never
            // checked.
            if (auto* r = qobject_cast<QRadioButton*>(w))
                EXPECT_EQ(r->text(), QString::fromUtf8(c.text));
            else if (auto* b = dynamic_cast<CSkinButton*>(w))
                EXPECT_EQ(b->text(), QString::fromUtf8(c.text));
        }
        EXPECT_TRUE(d->Item<QRadioButton>(M::kLoad)->isChecked());
        EXPECT_FALSE(d->Item<QRadioButton>(M::kCreate)->isChecked());
        bool hint = false;
        // The hint label is found by its exact text, line breaks included.
        for (const QLabel* l : d->findChildren<QLabel*>())
            hint = hint ||
                   l->text() == QStringLiteral("Выберите название нужной \nконфигурации, либо выберите \n"
                                               "\"Создать\", чтобы сохранить \n"
                                               "текущую конфигурацию под новым названием");
        EXPECT_TRUE(hint);
    }
}

TEST_F(ConfigSetDialogTest, OpensOnTheCurrentSetsRowAndOkMakesItCurrent)
{
    test_.sets = {"Default", "A", "b"};
    // The current name "B" differs from the set "b" only in case, yet the list opens on row 2. OK
    // then writes the list's spelling, "b".
    test_.current = "B";
    CSetConfigItemDlg d(&test_, 0);
    d.show();
    EXPECT_EQ(rows(d), QStringList({"Default", "A", "b"}));
    EXPECT_EQ(d.List()->GetCurSel(), 2);
    EXPECT_EQ(d.List()->GetItemRect(0, LVIR_BOUNDS).height(), 32);
    EXPECT_TRUE(d.GetDlgItem(M::kErase)->isEnabled());
    qv::sendMessage(&d, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_EQ(test_.Writes(), QStringList{"SetCurrentConfigName(b)"});
    EXPECT_EQ(d.GetConfigName(), "b");

    test_.current = "Default";
    CSetItemDlg first(&test_);
    first.show();
    EXPECT_EQ(first.List()->GetCurSel(), 0);
    // With the Default row focused, Erase is disabled.
    EXPECT_FALSE(first.GetDlgItem(M::kErase)->isEnabled());
}

TEST_F(ConfigSetDialogTest, RowTapsAndTheNameButtonDriveTheRadios)
{
    test_.sets = {"Default", "A", "B"};
    test_.current = "A";
    CSetConfigItemDlg d(&test_, 0);
    d.show();
    // The queued answer is consumed when the name button asks for text. The button then shows it
    // and Create becomes checked.
    keys_.answers.push_back(QStringLiteral("Lab 2"));
    click(d, M::kNameButton);
    EXPECT_EQ(d.Item<CSkinButton>(M::kNameButton)->text(), "Lab 2");
    EXPECT_TRUE(d.Item<QRadioButton>(M::kCreate)->isChecked());
    EXPECT_FALSE(d.Item<QRadioButton>(M::kLoad)->isChecked());

    // Tapping a row switches the choice back to Load.
    tapRow(d, 0);
    EXPECT_TRUE(d.Item<QRadioButton>(M::kLoad)->isChecked());
    EXPECT_FALSE(d.Item<QRadioButton>(M::kCreate)->isChecked());
    EXPECT_FALSE(d.GetDlgItem(M::kErase)->isEnabled());
    tapRow(d, 2);
    EXPECT_TRUE(d.GetDlgItem(M::kErase)->isEnabled());
    EXPECT_EQ(d.List()->GetCurSel(), 2);

    click(d, M::kAutomatic);
    EXPECT_TRUE(d.Item<QRadioButton>(M::kAutomatic)->isChecked());
    EXPECT_FALSE(d.Item<QRadioButton>(M::kLoad)->isChecked());
    // Create is chosen last, so OK saves under the new name and then makes it current.
    click(d, M::kCreate);
    qv::sendMessage(&d, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_EQ(test_.Writes(), QStringList({"SaveConfig(Lab 2, 1)", "SetCurrentConfigName(Lab 2)"}));
}

TEST_F(ConfigSetDialogTest, EraseTakesTheRowAndCancelIsRefusedOnceTheCurrentSetIsGone)
{
    test_.sets = {"Default", "A", "B", "C"};
    test_.current = "B";
    CSetItemDlg d(&test_);
    d.show();
    // Erasing C, which is not current, leaves Cancel enabled. The focus moves to the row above.
    tapRow(d, 3);
    click(d, M::kErase);
    EXPECT_EQ(rows(d), QStringList({"Default", "A", "B"}));
    EXPECT_EQ(d.List()->GetCurSel(), 2);
    EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->isEnabled());

    // Erasing B, the current set, disables Cancel.
    click(d, M::kErase);
    EXPECT_EQ(rows(d), QStringList({"Default", "A"}));
    EXPECT_EQ(d.List()->GetCurSel(), 1);
    EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->isEnabled());
    // Even the window's own close is refused: the dialog stays visible with result 0.
    static_cast<QDialog&>(d).reject(); // the window's own close
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);

    qv::sendMessage(&d, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_EQ(d.GetConfigName(), "A");
    // The recorded writes list both deletes before the new current name.
    EXPECT_EQ(test_.Writes(), QStringList({"DeleteConfig(C)", "DeleteConfig(B)", "SetCurrentConfigName(A)"}));
}

TEST_F(ConfigSetDialogTest, ErasingTheFirstRowLeavesNoRowFocused)
{
    test_.sets = {"A", "B", "Default"};
    test_.current = "B";
    CSetItemDlg d(&test_);
    d.show();
    // The first erase removes B and focuses A on row 0. The second erase removes A, which leaves
    // no row focused.
    click(d, M::kErase);
    click(d, M::kErase);
    EXPECT_EQ(rows(d), QStringList{"Default"});
    EXPECT_EQ(d.List()->GetCurSel(), -1);
    qv::sendMessage(&d, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(d.result(), IDOK);
    // With no row focused, OK falls back to Default and makes it current.
    EXPECT_EQ(d.GetConfigName(), "Default");
    EXPECT_EQ(test_.current, "Default");
}

TEST_F(ConfigSetDialogTest, AutomaticConfigurationRunsUnderTheWaitCursor)
{
    test_.sets = {"Default"};
    test_.current = "Default";
    test_.autoResult = 1;
    bool waitShown = false;
    // Runs during the automatic configuration call and records whether the wait cursor is showing
    // at that moment.
    test_.duringAutoConfigure = [&] {
        const QCursor* c = QApplication::overrideCursor();
        waitShown = c && c->shape() == Qt::WaitCursor;
    };
    CSetConfigItemDlg d(&test_, 3);
    // DoModal blocks, so the clicks are queued to run inside its event loop.
    QTimer::singleShot(0, &d, [&] {
        click(d, M::kAutomatic);
        qv::sendMessage(&d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_TRUE(waitShown);
    // No override cursor remains once the dialog has closed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(test_.Writes(), QStringList({"CDatacomFunction::AutoConfigure", "SaveConfig(Auto, 1)",
                                           "SetCurrentConfigName(Auto)"}));
    EXPECT_EQ(d.GetConfigName(), "Auto");
}

TEST_F(ConfigSetDialogTest, WithoutTheDatabaseOkIsRefusedAndSaid)
{
    // Removing the database file makes the save at OK fail.
    QFile::remove(qv::homePath(g_databaseFileName));
    test_.sets = {"Default", "A"};
    test_.current = "A";
    CSetItemDlg d(&test_);
    d.show();
    qv::sendMessage(&d, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(d.isVisible());
    ASSERT_FALSE(boxes_.shown.empty());
    EXPECT_EQ(boxes_.shown.back().text, QStringLiteral("Не удалось сохранить настройки."));
    // The refused OK leaves the name as it was, and Cancel still closes the dialog.
    EXPECT_EQ(d.GetConfigName(), "A");
    qv::sendMessage(&d, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(d.result(), IDCANCEL);
}
