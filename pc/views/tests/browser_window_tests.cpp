// The record browser window, offscreen, on a fixture database.
#include "Query_Master_Result.h"
#include "browser_fixture.h"
#include "message_box.h"
#include "u_data_list.h"
#include "u_query_find.h"
#include "u_record_label.h"
#include "utf8_text.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

using browser_fixture::StatementRows;
using browser_fixture::WhenModal;
using MasterWindow = TQuery_Master_Resultfrm;

// Caption expected on every hint box these tests check, for both the not-found and
// delete-confirmation messages.
const QString kHint = S("Напришивается подсказка");

// Counts the commands whose windows come later.
class CountingBrowser : public TQuery_Master_Resultfrm {
  public:
    // The overrides only count calls, so the key tests can check that the detail and event
    // commands fire without opening their windows.
    void tbndetailClick() override { ++details; }
    void tbnEventClick() override { ++events; }
    int details = 0;
    int events = 0;
};

// The fixture connects model 14 under OEM 3. The Code_Def row maps that pair to the caption shown
// in the instrument column. Three model-14 records are inserted out of order so the newest-first
// order is visible, and one model-13 record makes the total count 4 while the current list holds
// 3.
class BrowserWindow : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        MachineType = 14;
        OemFactoryNo = 3;
        exec("insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, english_desc, "
             "OEM_Factory) "
             "values ('Machine_Type_Info', '14', 'QV4830', 'QV4830 OEM', 'QV4830 EN', '3')");
        for (const char* bianh : {"20240507001", "20240507003", "20240507002"})
            addRecord(QString::fromLatin1(bianh), 14);
        addRecord(QStringLiteral("20240507004"), 13);
    }

    // The window is shown before it is returned because QWidget::isVisible is false for widgets
    // that were never shown. Without this, the visibility checks on buttons and actions would fail
    // for every control.
    template <class W = MasterWindow> std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>();
        w->show();
        return w;
    }
    // Each row's eight cells joined by "|".
    static QStringList rows(const MasterWindow& w)
    {
        QStringList out;
        for (int i = 0; i < w.ListMaster->rowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < w.ListMaster->columnCount(); ++c)
                cells << w.ListMaster->text(i, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static QStringList column0(const MasterWindow& w)
    {
        QStringList out;
        for (int i = 0; i < w.ListMaster->rowCount(); ++i)
            out << w.ListMaster->text(i, 0);
        return out;
    }
    static QStringList selected(const MasterWindow& w)
    {
        QStringList out;
        for (int i = 0; i < w.ListMaster->rowCount(); ++i)
            if (w.ListMaster->isRowSelected(i))
                out << w.ListMaster->text(i, 0);
        return out;
    }
    // Lists every record, newest number first, as a search would.
    static void listAll(MasterWindow& w)
    {
        TFindResult all;
        all.closed = false;
        all.sql = QStringLiteral(
            "select bianh, record_name, machine_type, s_function_type, Test_start_time, "
            "Test_stop_time, Record_Label, upload_time from Master_Result order by bianh desc");
        w.FillList(all, QString::fromLatin1(MasterWindow::kModeSearch));
    }
    static void select(MasterWindow& w, const QStringList& bianhs)
    {
        // The selection is cleared first, so only the given record numbers end up selected.
        w.ListMaster->clearSelection();
        for (int i = 0; i < w.ListMaster->rowCount(); ++i)
            if (bianhs.contains(w.ListMaster->text(i, 0)))
                w.ListMaster->setRowSelected(i, true);
    }
    static void press(QWidget* target, int key)
    {
        // Both press and release are sent with sendEvent, which delivers them synchronously, so
        // their effects are visible on the next line.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    }

    // Records 7 (telecontrol), 6 (E1), 5 (E1 with Ethernet) and 3 (model 35) with their rows.
    void addDeletionRecords()
    {
        addRecord(QStringLiteral("7"), 12);
        addRow("Detail_QV4750_Struct", QStringLiteral("7"));
        addRecord(QStringLiteral("6"), 14);
        addRecord(QStringLiteral("5"), 40);
        addRecord(QStringLiteral("3"), 35);
        for (const char* bianh : {"6", "5", "3"})
            for (const char* t : {"Detail_QV4830_Struct", "Event_QV4830_Struct", "Detail_QV6620_Struct"})
                addRow(t, QString::fromLatin1(bianh));
    }

    // Collects each message box that is raised and supplies the answers queued in it. The tests
    // read its shown list to count boxes and check their text, caption, buttons and icon.
    qv::MessageRecorder boxes;
};

TEST_F(BrowserWindow, ListsTheConnectedModelsRecordsNewestFirst)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), S("Протоколы испытаний управления"));
    EXPECT_EQ(w->size(), QSize(921, 546));
    QStringList captions;
    for (int c = 0; c < w->ListMaster->columnCount(); ++c)
        captions << w->ListMaster->headerText(c);
    EXPECT_EQ(captions,
              (QStringList{S("Номер записи"), S("Имя записи"), S("Прибор"), S("Функция"), S("Время начала"),
                           S("Время окончания"), S("Рекорд лейбл"), S("Время загрузки")}));
    // The cells shared by all three rows, from the instrument caption through to the end time.
    const QString tail = S("|QV4830 OEM|Е1 ПРД/ПРМ|2024-05-07 08:00:00|2024-05-07 09:00:00|");
    EXPECT_EQ(rows(*w),
              (QStringList{
                  S("20240507003|name 20240507003") + tail + S("label 20240507003|2024-05-08 10:00:00"),
                  S("20240507002|name 20240507002") + tail + S("label 20240507002|2024-05-08 10:00:00"),
                  S("20240507001|name 20240507001") + tail + S("label 20240507001|2024-05-08 10:00:00"),
              }));
    EXPECT_EQ(w->lblCurrentRecordCount->text(), QStringLiteral("3"));
    // The total counts every Master_Result row, including the model-13 record that is not listed.
    EXPECT_EQ(w->lblTotalRecordCount->text(), QStringLiteral("4"));
    EXPECT_EQ(selected(*w), QStringList{QStringLiteral("20240507003")});
    EXPECT_TRUE(w->tbnEvent->isVisible() && w->tbnEvent->isEnabled());
    EXPECT_TRUE(w->NEvent->isVisible() && w->NEvent->isEnabled());
    EXPECT_TRUE(boxes.shown.empty());

    // There is no Code_Def row for OEM 4. After FormShow the default list is empty, the total
    // still counts all 4 rows, and no box appears.
    OemFactoryNo = 4;
    w->FormShow();
    EXPECT_EQ(w->ListMaster->rowCount(), 0);
    EXPECT_EQ(w->lblCurrentRecordCount->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lblTotalRecordCount->text(), QStringLiteral("4"));
    EXPECT_TRUE(boxes.shown.empty()) << "an empty default list is silent";
}

TEST_F(BrowserWindow, TheListShowsTheStatementsRowsInItsOrder)
{
    // Three hundred records with the texts an office keeps: Cyrillic names in
    // any case, blanks around them, empty and missing labels, equal times.
    qv::SqlQuery insert(db(), QStringLiteral("insert into Master_Result(Bianh, record_Name, Machine_type, "
                                             "Test_start_time, Test_stop_time, Upload_time, s_function_type, "
                                             "Record_Label) values (:B, :N, 14, :S, :E, :U, :F, :L)"));
    const QString names[] = {S("Север-%1"), S("  северный %1 "), S("СЕВЕРО-запад\t%1"), S("Line %1"),
                             S("юг %1")};
    const QString functions[] = {S("Е1 ПРД/ПРМ"), S(" Мониторинг Е1"), S("Джиттер Е1")};
    for (int i = 0; i < 300; ++i) {
        // Record numbers are "2024" followed by i*7919 mod 100000, padded to seven digits. For
        // example, i = 13 gives 102947 mod 100000 = 2947, so "20240002947". Because 7919 shares no
        // factor with 100000, all 300 numbers differ.
        insert
            .bind(QStringLiteral("B"),
                  QStringLiteral("2024%1").arg(i * 7919 % 100000, 7, 10, QLatin1Char('0')))
            .bindRaw(QStringLiteral("N"), names[i % 5].arg(i))
            .bind(QStringLiteral("S"),
                  QStringLiteral("2024-05-07 08:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')))
            .bind(QStringLiteral("E"), QStringLiteral("2024-05-07 09:00:00"))
            .bind(QStringLiteral("U"),
                  QStringLiteral("2024-05-08 10:%1:00").arg(i % 3, 2, 10, QLatin1Char('0')))
            .bindRaw(QStringLiteral("F"), functions[i % 3])
            .bindRaw(QStringLiteral("L"),
                     i % 4 == 0 ? QVariant() : QVariant(QStringLiteral(" label %1 ").arg(i)))
            .exec();
    }
    auto w = open();
    // The expected rows come from running the default statement directly, so the window must show
    // them cell for cell and in the same order. That is 300 new records plus the fixture's 3.
    const QStringList listed = StatementRows(db(), record_browser::DefaultListQuery(DescKey(), 14, 3));
    ASSERT_EQ(listed.size(), 303);
    EXPECT_EQ(rows(*w), listed);
    EXPECT_EQ(w->lblCurrentRecordCount->text(), QStringLiteral("303"));
    EXPECT_EQ(w->lblTotalRecordCount->text(), QStringLiteral("304"));

    // A search that folds Cyrillic case: 180 of them.
    TFindRequest request;
    request.field = 1;
    request.op = static_cast<int>(FindOp::Contains);
    // Names 0 to 2 of the five contain a case variant of this text, so 3 of every 5 records match:
    // 300 × 3/5 = 180. The fixture's "name …" records do not match.
    request.value = S("сЕвЕр");
    request.models = QStringLiteral("QV4830");
    request.descKey = DescKey();
    request.oemFactoryNo = 3;
    const TFindResult search = BuildFindQuery(db(), request);
    w->FillList(search, QString::fromLatin1(MasterWindow::kModeSearch));
    const QStringList found = StatementRows(db(), search);
    ASSERT_EQ(found.size(), 180);
    EXPECT_EQ(rows(*w), found);
    // After a search, the first row the statement returns is the one selected.
    EXPECT_EQ(selected(*w), QStringList{found.front().section(QLatin1Char('|'), 0, 0)});
    EXPECT_EQ(w->lblCurrentRecordCount->text(), QStringLiteral("180"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BrowserWindow, AnEmptyListLeavesOnlyFindAndExit)
{
    // OEM 4 has no model caption, so the window opens with an empty list.
    OemFactoryNo = 4;
    auto w = open();
    ASSERT_EQ(w->ListMaster->rowCount(), 0);
    for (QToolButton* usable : {w->tbnFind, w->tbnExit})
        EXPECT_TRUE(usable->isVisible() && usable->isEnabled()) << qPrintable(usable->objectName());
    for (QToolButton* gone : {w->tbndetail, w->tbnEvent, w->btnRecordLabel, w->tbnDel})
        EXPECT_FALSE(gone->isVisible()) << qPrintable(gone->objectName());
    for (QAction* usable : {w->NFind, w->NExit})
        EXPECT_TRUE(usable->isVisible() && usable->isEnabled()) << qPrintable(usable->objectName());
    for (QAction* gone : {w->NDetail, w->NEvent, w->NLabel, w->NDel, w->nselAll, w->NCopy})
        EXPECT_FALSE(gone->isVisible()) << qPrintable(gone->objectName());
    EXPECT_FALSE(w->tbsDetail->isVisible());
    EXPECT_FALSE(w->tbsLabel->isVisible());
}

TEST_F(BrowserWindow, EventChartFollowsTheSelectedRow)
{
    // Record 9 shares model 14 with 20240507003 but has another function, so the model alone does
    // not decide whether the event command shows.
    addRecord(QStringLiteral("9"), 14, S("Джиттер Е1"));
    addRecord(QStringLiteral("8"), 16, S("ADSL误码测试"));
    addRecord(QStringLiteral("6"), 35, S("Мониторинг Е1"));
    auto w = open();
    listAll(*w);
    const struct {
        const char* bianh;
        bool shown;
    } cases[] = {{"6", true}, {"9", false}, {"20240507003", true}, {"8", false}};
    for (const auto& c : cases) {
        select(*w, {QString::fromLatin1(c.bianh)});
        EXPECT_EQ(w->tbnEvent->isVisible(), c.shown) << c.bianh;
        EXPECT_EQ(w->tbnEvent->isEnabled(), c.shown) << c.bianh;
        EXPECT_EQ(w->NEvent->isVisible(), c.shown) << c.bianh;
        // Details and delete stay available whichever row is selected.
        EXPECT_TRUE(w->tbndetail->isVisible() && w->tbnDel->isEnabled()) << c.bianh;
    }
}

TEST_F(BrowserWindow, SearchRunsTheFindWindowsStatement)
{
    auto w = open();
    const QStringList before = rows(*w);
    const QSet<QString> stored = dump();

    bool seen = false;
    // A cancelled find window must leave the list unchanged and raise no box.
    WhenModal<TPublicFindFrm>([](TPublicFindFrm* f) { f->btnCancel->click(); }, &seen);
    w->tbnFindClick();
    EXPECT_TRUE(seen);
    EXPECT_EQ(rows(*w), before) << "a closed find window changes nothing";
    EXPECT_TRUE(boxes.shown.empty());

    // Record name = the value, all instruments.
    const auto search = [&](const QString& value) {
        // Sets the field, operator and instrument combos by index and types the value before
        // clicking Find.
        WhenModal<TPublicFindFrm>([value](TPublicFindFrm* f) {
            f->cmbField->setCurrentIndex(1);
            f->cmbczh->setCurrentIndex(1);
            f->edtValue->setText(value);
            f->cmbmachineName->setCurrentIndex(0);
            f->btnFind->click();
        });
        w->tbnFindClick();
    };
    search(QStringLiteral("name 20240507002"));
    EXPECT_EQ(column0(*w), QStringList{QStringLiteral("20240507002")});
    EXPECT_EQ(w->lblCurrentRecordCount->text(), QStringLiteral("1"));
    EXPECT_TRUE(boxes.shown.empty());

    // A value holding quotes and OR is matched as plain text. It finds nothing, raises one hint
    // box, empties the list, hides delete, and leaves every table as the dump comparison shows.
    search(QStringLiteral("x' OR '1'='1"));
    EXPECT_EQ(w->ListMaster->rowCount(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, S("Не найдено соотвествующих записей."));
    EXPECT_EQ(boxes.shown[0].caption, kHint);
    EXPECT_EQ(boxes.shown[0].buttons, qv::MsgButtons::Ok);
    EXPECT_EQ(w->lblCurrentRecordCount->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lblTotalRecordCount->text(), QStringLiteral("4"));
    EXPECT_FALSE(w->tbnDel->isVisible());
    EXPECT_EQ(dump(), stored) << "the search changed a table";
}

TEST_F(BrowserWindow, ADatabaseErrorWhileFillingIsShownAndTheListStaysEmpty)
{
    auto w = open();
    TFindResult broken;
    broken.closed = false;
    // The statement names a missing table, so opening it fails while the list is being filled.
    broken.sql = QStringLiteral("select bianh from No_Such_Table");
    w->FillList(broken, QString::fromLatin1(MasterWindow::kModeDefault));
    EXPECT_EQ(w->ListMaster->rowCount(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("No_Such_Table")))
        << qPrintable(boxes.shown[0].text);
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::Error);
}

TEST_F(BrowserWindow, SelectAllAndCopyPutTheCaptionsAndRowsOnTheClipboard)
{
    // Connecting model 13, with its own Code_Def caption, lists records 20240507005 and
    // 20240507004.
    MachineType = 13;
    exec("insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, english_desc, OEM_Factory) "
         "values ('Machine_Type_Info', '13', 'QV4820', 'QV4820 OEM', 'QV4820 EN', '3')");
    addRecord(QStringLiteral("20240507005"), 13, S("ДАТАКОМ"));
    auto w = open();
    ASSERT_EQ(w->ListMaster->rowCount(), 2);
    EXPECT_TRUE(w->nselAll->isVisible() && w->NCopy->isVisible());
    w->nselAll->trigger();
    w->NCopy->trigger();
    // Copy puts the column captions first, then each selected row, with cells separated by tabs
    // and each line ending in a newline.
    EXPECT_EQ(
        QGuiApplication::clipboard()->text(),
        S("Номер записи\tИмя записи\tПрибор\tФункция\tВремя начала\tВремя окончания\tРекорд лейбл\t"
          "Время загрузки\n"
          "20240507005\tname 20240507005\tQV4820 OEM\tДАТАКОМ\t2024-05-07 08:00:00\t2024-05-07 09:00:00\t"
          "label 20240507005\t2024-05-08 10:00:00\n"
          "20240507004\tname 20240507004\tQV4820 OEM\tЕ1 ПРД/ПРМ\t2024-05-07 08:00:00\t"
          "2024-05-07 09:00:00\tlabel 20240507004\t2024-05-08 10:00:00\n"));
}

TEST_F(BrowserWindow, DeletingAsksThenRemovesTheRecordsRowsAndNoOther)
{
    addDeletionRecords();
    auto w = open();
    listAll(*w);
    select(*w, {QStringLiteral("7"), QStringLiteral("5")});
    ASSERT_EQ(selected(*w), (QStringList{QStringLiteral("7"), QStringLiteral("5")}));
    const QSet<QString> before = dump();

    // The first confirmation is answered Cancel. The second click at the next delete has no queued
    // answer and, as the test expects, proceeds as OK.
    boxes.answers.push_back(qv::IdCancel);
    w->tbnDelClick();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The record numbers appear in the order the rows are listed, inside braces and separated by "
    // , ".
    EXPECT_EQ(boxes.shown[0].text, S("Вы уверены в удалении следующих записей? \r\n\r\n { 7 , 5 } \r\n\r\n"));
    EXPECT_EQ(boxes.shown[0].caption, kHint);
    EXPECT_EQ(boxes.shown[0].buttons, qv::MsgButtons::OkCancel);
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::Question);
    EXPECT_EQ(dump(), before) << "Cancel deleted something";
    EXPECT_EQ(w->ListMaster->rowCount(), 8);

    w->tbnDelClick(); // OK
    ASSERT_EQ(boxes.shown.size(), 2u);
    const QSet<QString> after = dump();
    EXPECT_TRUE((after - before).isEmpty()) << "rows appeared";
    const QSet<QString> gone = before - after;
    QStringList removed(gone.begin(), gone.end());
    removed.sort();
    // Every gone line is a row of record 7 or 5, and all their rows went.
    QStringList expected;
    for (const char* table : {"Detail_QV4750_Struct", "Master_Result"})
        for (const QString& line : before)
            if (line.startsWith(QStringLiteral("INSERT INTO %1 VALUES('7'").arg(QLatin1String(table))))
                expected << line;
    for (const char* table :
         {"Detail_QV4830_Struct", "Event_QV4830_Struct", "Detail_QV6620_Struct", "Master_Result"})
        for (const QString& line : before)
            if (line.startsWith(QStringLiteral("INSERT INTO %1 VALUES('5'").arg(QLatin1String(table))))
                expected << line;
    expected.sort();
    // Six lines in all: record 7 has two rows, its detail row and Master_Result. Record 5 has
    // four, its three table rows and Master_Result. Record 6's rows and the other tables are
    // untouched.
    EXPECT_EQ(expected.size(), 6);
    EXPECT_EQ(removed, expected);

    // The list is ordered by record number as text, descending, so after 7 and 5 go it begins 6,
    // 3, 20240507004. The first row is selected, and both counts fall from 8 to 6.
    EXPECT_EQ(column0(*w).mid(0, 3),
              (QStringList{QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("20240507004")}));
    EXPECT_EQ(selected(*w), QStringList{QStringLiteral("6")});
    EXPECT_EQ(w->lblCurrentRecordCount->text(), QStringLiteral("6"));
    EXPECT_EQ(w->lblTotalRecordCount->text(), QStringLiteral("6"));

    // Model 35 records are E1 records.
    select(*w, {QStringLiteral("3")});
    w->tbnDelClick();
    EXPECT_EQ(count("Detail_QV4830_Struct", QStringLiteral("3")), 0);
    EXPECT_EQ(count("Event_QV4830_Struct", QStringLiteral("3")), 0);
    // Deleting a model-35 record clears its QV4830 detail and event rows but leaves its
    // Detail_QV6620_Struct row.
    EXPECT_EQ(count("Detail_QV6620_Struct", QStringLiteral("3")), 1);
    EXPECT_EQ(count("Master_Result", QStringLiteral("3")), 0);
}

TEST_F(BrowserWindow, AFailedDeletionLeavesEveryRowAndTheList)
{
    addDeletionRecords();
    // The third statement (record 5's event rows) fails.
    exec("CREATE TRIGGER fail BEFORE DELETE ON Event_QV4830_Struct BEGIN SELECT RAISE(ABORT, 'forced'); END");
    auto w = open();
    listAll(*w);
    select(*w, {QStringLiteral("7"), QStringLiteral("5")});
    const QStringList listed = rows(*w);
    const QSet<QString> before = dump();

    w->tbnDelClick();
    // No table changes even though earlier statements had run, so the deletion's statements are
    // undone together.
    EXPECT_EQ(dump(), before);
    // The first box is the confirmation and the second is the error, which carries the trigger's
    // message.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("forced"))) << qPrintable(boxes.shown[1].text);
    EXPECT_EQ(boxes.shown[1].icon, qv::MsgIcon::Error);
    EXPECT_EQ(rows(*w), listed);
    EXPECT_EQ(selected(*w), (QStringList{QStringLiteral("7"), QStringLiteral("5")}));
    EXPECT_EQ(w->lblCurrentRecordCount->text(), QStringLiteral("8"));
}

TEST_F(BrowserWindow, TheSavedLabelShowsInItsRow)
{
    auto w = open();
    select(*w, {QStringLiteral("20240507002")});
    WhenModal<TRecordLabelfrm>([](TRecordLabelfrm* d) {
        EXPECT_EQ(d->cmbBianh_N->text(), QStringLiteral("20240507002"));
        d->edtRecordLabel->setText(QStringLiteral("Line 2's test"));
        d->btnSave->click();
    });
    w->btnRecordLabelClick();
    // Column 6 is Record_Label. Row 1 is 20240507002 in the descending list, and it stays selected
    // after the save.
    EXPECT_EQ(w->ListMaster->text(1, 6), QStringLiteral("Line 2's test"));
    EXPECT_EQ(selected(*w), QStringList{QStringLiteral("20240507002")});
    qv::SqlQuery q(db(), QStringLiteral("select Record_Label from Master_Result where bianh='20240507002'"));
    q.open();
    EXPECT_EQ(q.text(QStringLiteral("Record_Label")), QStringLiteral("Line 2's test"));

    const QStringList listed = rows(*w);
    const QSet<QString> stored = dump();
    // Cancelling after editing the label must leave both the list and every table unchanged.
    WhenModal<TRecordLabelfrm>([](TRecordLabelfrm* d) {
        d->edtRecordLabel->setText(QStringLiteral("not this"));
        d->btnCancel->click();
    });
    w->btnRecordLabelClick();
    EXPECT_EQ(rows(*w), listed);
    EXPECT_EQ(dump(), stored);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BrowserWindow, KeysOfTheListAndTheWindow)
{
    auto w = open<CountingBrowser>();
    // Return on the list runs the detail command once.
    press(w->ListMaster, Qt::Key_Return);
    EXPECT_EQ(w->details, 1);

    boxes.answers.push_back(qv::IdCancel);
    // Delete on the list raises exactly one confirmation. The queued Cancel keeps all 3 rows.
    press(w->ListMaster, Qt::Key_Delete);
    EXPECT_EQ(boxes.shown.size(), 1u) << "one press asks once";
    EXPECT_EQ(w->ListMaster->rowCount(), 3);

    w->ListMaster->setFocus();
    // Down moves the selection from the first row, 20240507003, to the next, 20240507002.
    press(w->ListMaster, Qt::Key_Down);
    EXPECT_EQ(selected(*w), QStringList{QStringLiteral("20240507002")});

    w->tbnEvent->click();
    EXPECT_EQ(w->events, 1);

    // Escape closes the window, so it is no longer visible.
    press(w->ListMaster, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

} // namespace
