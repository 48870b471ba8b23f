// The USB-disk import reached from the main window, and its records in the browser.
#include "../../link/writers/tests/parse_test_support.h"
#include "../../maintenance/tools/usb_import/tests/udata_test_support.h"
#include "main_test_support.h"

#include "Query_Master_Result.h"
#include "u_Udata.h"
#include "u_data_list.h"
#include "u_main.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace maintest;

namespace {

// Each test gets an empty temporary directory that stands in for the removable disk.
class UdataFromMainWindow : public ConnectTest {
  protected:
    void SetUp() override
    {
        ConnectTest::SetUp();
        ASSERT_TRUE(disk.isValid());
    }
    void TearDown() override
    {
        // Modal handlers still pending are cancelled before the base class tears down.
        qv_test::CancelPendingModals();
        ConnectTest::TearDown();
    }
    QTemporaryDir disk;
};

TEST_F(UdataFromMainWindow, ImportedRecordsAreListedAndOpenInTheirDetailWindow)
{
    using parsetest::EventList;
    using parsetest::handheldRecord;
    const EventList events = EventList().entry(0xFE, {11, 3, 5, 12, 1, 0}, 0, 0, 0x1F, {1, 2, 3, 4, 5});
    // The file sits under model 40's folder and holds two records: "Disk E1" with one event entry
    // and "Disk E1 two" without events.
    udatatest::putFile(disk.path(), QStringLiteral("ExportData/40/E1/a.rdf"),
                       udatatest::RdfBuilder(true)
                           .entry(handheldRecord("Disk E1").bytes(), events.bytes())
                           .entry(handheldRecord("Disk E1 two", 0, 9).bytes())
                           .bytes());

    // The program's windows, the import window on a drive list holding the disk.
    TWindowRegistry windows = ProgramWindows();
    const QString root = disk.path();
    // The import window is built over fake removable drives whose only root is the temporary disk;
    // root is captured by value because the factory is copied into the main window.
    windows.set(MainWindowId::Udata, [root](QWidget* owner) -> QDialog* {
        auto drives = std::make_unique<TFakeRemovableDrives>();
        drives->roots = {root};
        return new Tfrm_Udata(owner, std::move(drives));
    });
    Tfrm_main frm(nullptr, windows);
    MachineType = 40;
    // -1 makes the idle pass refresh the menus for model 40, which shows the USB import entry.
    frm.ShownLinkState = -1;
    frm.ApplicationEvents1Idle();
    ASSERT_TRUE(frm.min_Udata->isVisible());
    ASSERT_TRUE(frm.min_Udata->isEnabled());
    EXPECT_EQ(frm.min_Udata->text(), QStringLiteral("U盘上传记录"));

    bool imported = false;
    WhenModal<Tfrm_Udata>(
        [this](Tfrm_Udata* w) {
            // The first drive is the only one, the temporary disk; Button1 starts the import.
            w->ComboBox1->setCurrentIndex(0);
            w->Button1->click();
            // The import advances on timer steps, so the fake clock is moved one step at a time
            // and due timers are fired, for at most 100 steps or until it is no longer busy.
            for (int i = 0; i < 100 && w->Import.Busy(); ++i) {
                clock.advance(std::chrono::milliseconds(kUdataStepMs));
                ClockTimer::FireDue();
            }
            w->Button2->click();
        },
        &imported);
    frm.min_Udata->trigger();
    ASSERT_TRUE(imported);
    ASSERT_FALSE(boxes.shown.empty());
    // The last message box shown must be the success message.
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Все отчеты получены, обработка успешно завершена!"));
    // Importing must leave the configured model at 40.
    EXPECT_EQ(MachineType, 40);

    QStringList listed;
    QString detailClass;
    WhenModal<TQuery_Master_Resultfrm>([&](TQuery_Master_Resultfrm* w) {
        int e1 = -1;
        const TDataListView* list = w->ListMaster;
        // Every cell is searched, because the column that holds the record name is not fixed here;
        // the row whose text is exactly "Disk E1" is the record with events.
        for (int i = 0; i < list->rowCount(); ++i) {
            for (int c = 0; c < list->columnCount(); ++c)
                if (list->text(i, c).startsWith(QLatin1String("Disk E1"))) {
                    listed << list->text(i, c);
                    if (list->text(i, c) == QLatin1String("Disk E1"))
                        e1 = i;
                }
        }
        if (e1 >= 0) {
            w->ListMaster->setCurrentRow(e1);
            w->ListMaster->setRowSelected(e1, true);
            // The detail window that comes up is closed again.
            auto* watch = new QTimer(w);
            QObject::connect(watch, &QTimer::timeout, watch, [&detailClass, w, watch] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || modal == w)
                    return;
                detailClass = QString::fromLatin1(modal->metaObject()->className());
                watch->stop();
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->reject();
            });
            watch->start(5);
            EXPECT_EQ(w->tbndetail->text(), QStringLiteral("Просмотр"));
            w->tbndetail->click();
        }
        w->tbnExitClick();
    });
    frm.btnView->trigger();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Disk E1"), QStringLiteral("Disk E1 two")}));
    // A record from the model 40 folder must open in a TDetail_QV4830_ window.
    EXPECT_TRUE(detailClass.startsWith(QLatin1String("TDetail_QV4830_"))) << detailClass.toStdString();
}

} // namespace
