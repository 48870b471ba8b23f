// The settings list window offscreen: its look, the 13 rows of the longest
// list on the screen without scrolling, a tap that selects nothing, and
// "Закрыть".
#include "fake_engines.h"
#include "view_set_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "dialog_units.h"
#include "list_ctrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

HhListCtrl& listOf(const CViewSetDlg& d)
{
    return *d.Item<HhListCtrl>(CViewSetDlg::kListId);
}

// Runs step on the window once its modal loop runs; closes whatever else is
// in front so that a fault cannot hang the test.
void whenOpen(std::function<void(CViewSetDlg&)> step)
{
    QTimer::singleShot(0, [step] {
        if (auto* d = dynamic_cast<CViewSetDlg*>(QApplication::activeModalWidget()))
            step(*d);
        else if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
}

FakePcm vfChannel()
{
    FakePcm p;
    p.frameType = 2;
    p.freq = 1020;
    p.level = -10.0f;
    p.alarm = 1;
    return p;
}

} // namespace

TEST(ViewSetDlg, ShowsTheLongestListWholeInTwoColumnsOf25PixelRows)
{
    FakePcm engine = vfChannel();
    bool checked = false;
    whenOpen([&](CViewSetDlg& d) {
        checked = true;
        HhListCtrl& list = listOf(d);
        EXPECT_EQ(d.Item<CColorLabel>(CViewSetDlg::kTitleId)->text(), QStringLiteral("Список настроек"));
        EXPECT_EQ(d.Item<CSkinButton>(IDOK)->text(), QStringLiteral("Закрыть"));
        EXPECT_EQ(list.GetColumnCount(), 2);
        EXPECT_EQ(list.GetColumnWidth(0), 135);
        EXPECT_EQ(list.GetColumnWidth(1), 150);
        EXPECT_TRUE(list.isHeaderHidden());
        ASSERT_EQ(list.GetItemCount(), 13);
        EXPECT_EQ(list.GetItemText(5, 0), QStringLiteral("ТЧ"));
        EXPECT_EQ(list.GetItemText(5, 1), QStringLiteral("1020 Hz"));
        EXPECT_EQ(list.GetItemText(6, 1), QStringLiteral("-10.0 dBm"));
        EXPECT_EQ(list.GetItemText(7, 1), QStringLiteral("Потеря сигнала"));
        for (int r = 0; r < 13; ++r) {
            SCOPED_TRACE(r);
            const QRect rect = list.GetItemRect(r, LVIR_BOUNDS);
            EXPECT_EQ(rect.height(), CViewSetDlg::kRowHeight);
            EXPECT_EQ(rect.top(), r * CViewSetDlg::kRowHeight);
            EXPECT_LE(rect.bottom(), list.viewport()->height() - 1);
        }
        EXPECT_EQ(list.GetTopIndex(), 0);
        EXPECT_EQ(list.verticalScrollBar()->maximum(), 0);
        EXPECT_FALSE(list.verticalScrollBar()->isVisible());
        // The whole window, the list and the button lie on the screen.
        const QRect screen(0, 0, kScreenWidth, kScreenHeight);
        EXPECT_TRUE(screen.contains(QRect(d.pos() - ScreenRect().topLeft(), d.size()))) << d.size().width();
        EXPECT_TRUE(d.rect().contains(list.geometry()));
        EXPECT_TRUE(d.rect().contains(d.Item<CSkinButton>(IDOK)->geometry()));

        // A tap on a row selects and focuses nothing and leaves the window open.
        const QPoint rowCentre = list.GetItemRect(4, LVIR_BOUNDS).center();
        QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {}, list.viewport()->mapTo(&d, rowCentre));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre);
        for (int r = 0; r < 13; ++r)
            EXPECT_EQ(list.GetItemState(r, LVIS_SELECTED | LVIS_FOCUSED), 0u) << r;
        EXPECT_TRUE(list.selectedItems().isEmpty());
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Down);
        EXPECT_EQ(list.GetTopIndex(), 0);

        QTest::mouseClick(d.Item<CSkinButton>(IDOK), Qt::LeftButton);
    });
    CViewSetDlg dlg(&engine, 5);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(engine.OnlyGetters());
    EXPECT_FALSE(engine.calls.empty());
}

// The list is filled once: values changed while the window is open stay as
// they were read.
TEST(ViewSetDlg, ReadsTheEngineOnceWhenItOpens)
{
    FakeTerminal engine;
    engine.frameType = 1;
    CViewSetDlg dlg(&engine, 0);
    dlg.Create();
    const size_t calls = engine.calls.size();
    EXPECT_GT(calls, 0u);
    engine.frameType = 4;
    dlg.show();
    QTest::qWait(0);
    EXPECT_EQ(listOf(dlg).GetItemText(2, 1), QStringLiteral("PCM30"));
    EXPECT_EQ(engine.calls.size(), calls);
    dlg.close();
}

// A type without a table and a null engine give the two columns and no rows;
// the window still closes normally. Only the low 8 bits of the type count.
TEST(ViewSetDlg, TypesWithoutATableOpenEmpty)
{
    FakeE1Line line;
    for (int type : {11, 14, 16}) {
        CViewSetDlg d(&line, type);
        d.Create();
        EXPECT_EQ(listOf(d).GetColumnCount(), 2);
        EXPECT_EQ(listOf(d).GetItemCount(), 0);
        qv::sendMessage(&d, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(d.result(), IDOK);
    }
    CViewSetDlg none(nullptr, 0);
    none.Create();
    EXPECT_EQ(listOf(none).GetItemCount(), 0);
    CViewSetDlg wide(&line, 256 + 15);
    wide.Create();
    EXPECT_EQ(listOf(wide).GetItemCount(), 3);
    EXPECT_EQ(line.calls.size(), 3u);
}

TEST(ViewSetDlg, CancelCommandEndsItToo)
{
    FakeE1Line line;
    whenOpen([](CViewSetDlg& d) { qv::sendMessage(&d, WM_COMMAND, IDCANCEL, 0); });
    CViewSetDlg dlg(&line, 1);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(listOf(dlg).GetItemCount(), 4);
}
