/*
 * Tests the window that edits the Record_Label of one Master_Result row, keyed by its Bianh,
 * together with LoadRecordLabel and SaveRecordLabel. Each test starts on the fixture's fresh
 * database with one row labelled "old label", and forces Russian so message texts can be compared.
 * Window tests set the record number, queue a WhenModal action for when the window is up, then
 * exec it. Afterwards they check Cancel, SavedLabel, the stored value and the recorded message
 * boxes.
 */
#include "forms_fixture.h"

#include "DataFunc.h"
#include "record_label_store.h"
#include "sql_query.h"
#include "u_record_label.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class RecordLabelTest : public FormsTest {
  protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // LanguageName is a global, so it is saved here and restored in TearDown.
        savedLanguage = LanguageName;
        LanguageName = QStringLiteral("RUSSIAN");
        qv::SqlQuery q(dm.cnnQuorvanePro, QStringLiteral("insert into Master_Result(Bianh, Record_Label) "
                                                         "values ('20240507001', 'old label')"));
        q.exec();
    }
    void TearDown() override
    {
        LanguageName = savedLanguage;
        FormsTest::TearDown();
    }
    QString stored() { return LoadRecordLabel(dm.cnnQuorvanePro, QStringLiteral("20240507001")); }

    // Shows the window for the record, types `label` and saves.
    void saveThroughWindow(TRecordLabelfrm& frm, const QString& bianh, const QString& label)
    {
        frm.cmbBianh_N->setText(bianh);
        // A failed save leaves the window open, so Cancel is clicked to end exec.
        WhenModal<TRecordLabelfrm>([label](TRecordLabelfrm* d) {
            d->edtRecordLabel->setText(label);
            d->btnSave->click();
            if (d->isVisible())
                d->btnCancel->click();
        });
        frm.exec();
    }

    QString savedLanguage;
};

TEST_F(RecordLabelTest, LabelsAreStoredExactlyAsTyped)
{
    for (const QString& label : {QStringLiteral("it's 50% of a_b"), QStringLiteral("'); drop table x; --"),
                                 QStringLiteral("Метка \"A\""), QString()}) {
        TRecordLabelfrm frm;
        // The number is padded with spaces yet the row is still found, so it is trimmed. Every
        // label, even the empty one, comes back exactly, with Cancel at 0 and Save disabled.
        saveThroughWindow(frm, QStringLiteral(" 20240507001 "), label);
        EXPECT_EQ(frm.Cancel, 0) << label.toStdString();
        EXPECT_EQ(frm.SavedLabel, label);
        EXPECT_EQ(stored(), label);
        EXPECT_FALSE(frm.btnSave->isEnabled());
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(RecordLabelTest, TheWindowShowsTheCurrentLabelAndHoldsAtMostFiftyCharacters)
{
    TRecordLabelfrm frm;
    frm.cmbBianh_N->setText(QStringLiteral("20240507001"));
    WhenModal<TRecordLabelfrm>([](TRecordLabelfrm* d) {
        EXPECT_EQ(d->edtRecordLabel->text(), QStringLiteral("old label"));
        EXPECT_TRUE(d->btnSave->isEnabled());
        EXPECT_EQ(d->Cancel, 1);
        // Return in the edit saves and accepts, and only 50 of the 60 characters are kept.
        d->edtRecordLabel->setText(QString(60, QLatin1Char('x')));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d->edtRecordLabel, &enter);
    });
    EXPECT_EQ(frm.exec(), QDialog::Accepted);
    EXPECT_EQ(stored(), QString(50, QLatin1Char('x')));
    EXPECT_EQ(frm.SavedLabel.size(), 50);
}

TEST_F(RecordLabelTest, CancelLeavesTheLabel)
{
    TRecordLabelfrm frm;
    frm.cmbBianh_N->setText(QStringLiteral("20240507001"));
    WhenModal<TRecordLabelfrm>([](TRecordLabelfrm* d) {
        d->edtRecordLabel->setText(QStringLiteral("new"));
        d->btnCancel->click();
    });
    EXPECT_EQ(frm.exec(), QDialog::Rejected);
    // Cancel is already 1 while the window is up, and cancelling leaves it there.
    EXPECT_EQ(frm.Cancel, 1);
    EXPECT_EQ(stored(), QStringLiteral("old label"));
}

TEST_F(RecordLabelTest, AFailedSaveIsReportedAndTheWindowStaysOpen)
{
    TRecordLabelfrm frm;
    saveThroughWindow(frm, QStringLiteral("20249999999"), QStringLiteral("new"));
    EXPECT_EQ(frm.Cancel, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Запись 20249999999 не найдена."));
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Напришивается подсказка"));

    // The database refusing the change.
    dm.cnnQuorvanePro.execScript(QStringLiteral("create trigger NoLabels before update of Record_Label on "
                                                "Master_Result begin select raise(abort, 'busy'); end;"));
    saveThroughWindow(frm, QStringLiteral("20240507001"), QStringLiteral("new"));
    EXPECT_EQ(frm.Cancel, 1);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Недопустимый символ.\n")));
    EXPECT_EQ(stored(), QStringLiteral("old label"));
}

TEST_F(RecordLabelTest, NoRecordNumberLoadsAnEmptyLabel)
{
    // A blank or unknown number loads an empty label, and saving with no number returns false.
    EXPECT_EQ(LoadRecordLabel(dm.cnnQuorvanePro, QStringLiteral("  ")), QString());
    EXPECT_EQ(LoadRecordLabel(dm.cnnQuorvanePro, QStringLiteral("20240101001")), QString());
    EXPECT_FALSE(SaveRecordLabel(dm.cnnQuorvanePro, QString(), QStringLiteral("x")));
}

} // namespace
