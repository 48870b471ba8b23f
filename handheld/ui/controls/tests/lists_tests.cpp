/*
 * Tests the three list controls inside a dialog: CChoiceList for focus, scrolling, taps and
 * shortened texts; CListCtrlEx for row controls, forwarding and cell hit tests; HhListCtrl for row
 * heights, display-only mode, fitted texts and multiple selection. Each fixture builds a
 * RecordingDlg, adds the list as a control, fills it, shows it and processes events, so row
 * geometry exists before any rectangle is read. TracingChoiceList writes into the dialog's order
 * vector, which shows whether the list or the parent heard a tap first.
 */
#include "CSkinButton.h"
#include "choice_list.h"
#include "hh_dialog.h"
#include "list_ctrl_ex.h"
#include "ui_fonts.h"
#include "ui_test_util.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A pop-up's stand-in: records the rows the choice list reports and the
// commands that reach it.
class RecordingDlg : public HhDialog {
  public:
    RecordingDlg() : HhDialog(177) { resize(272, 400); }

    std::vector<int> tappedRows;
    std::vector<int> commands;
    std::vector<std::string> order;

  protected:
    bool OnWindowMessage(qv::MessageEvent& m) override
    {
        // Returning false leaves other messages to the dialog's default handling.
        if (m.message != kChoiceClickedMessage)
            return false;
        // The choice list must send 0 in wParam and the row in lParam.
        EXPECT_EQ(m.wParam, 0u);
        tappedRows.push_back(static_cast<int>(m.lParam));
        order.push_back("parent told");
        return true;
    }
    void OnCommand(int id) override { commands.push_back(id); }
};

class TracingChoiceList : public CChoiceList {
  public:
    using CChoiceList::CChoiceList;
    std::vector<std::string>* order = nullptr;

  protected:
    void OnItemClicked(int row, qv::LRESULT* result) override
    {
        // Logs before the base call, so "clicked n" comes ahead of anything the base makes the
        // parent record.
        order->push_back("clicked " + std::to_string(row));
        CChoiceList::OnItemClicked(row, result);
    }
};

struct ChoiceFixture {
    RecordingDlg dlg;
    TracingChoiceList* list;

    explicit ChoiceFixture(int rows)
    {
        list = dlg.AddControl(1034, new TracingChoiceList, 3, 16, 127, 150);
        // The list and the dialog append to the dialog's one order vector.
        list->order = &dlg.order;
        for (int r = 0; r < rows; ++r)
            list->InsertItem(r, QStringLiteral("2048 кбит/с %1").arg(r));
        dlg.show();
        // Lets the layout run, so row rectangles are valid before the tests read them.
        QApplication::processEvents();
    }
    QPoint rowCentre(int row) const { return list->GetItemRect(row, LVIR_BOUNDS).center(); }
};

bool hasColour(const QImage& img, QRgb colour)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (rgbAt(img, x, y) == (colour & 0xFFFFFF))
                return true;
    return false;
}

} // namespace

TEST(ChoiceList, NoFocusedRowMeansNoSelectionAndNoHighlight)
{
    ChoiceFixture f(4);
    EXPECT_EQ(f.list->GetCurSel(), -1);
    f.list->setFocus();
    QApplication::processEvents();
    // Checks that HhListCtrl::focusInEvent leaves no current row when the list gains the focus.
    EXPECT_EQ(f.list->GetCurSel(), -1); // taking the focus chooses nothing
    const QRgb highlight = ToQColor(f.list->SelectedBkColor()).rgb();
    // With no focused row, nothing in the rendered list may show the highlight colour.
    EXPECT_FALSE(hasColour(renderOver(*f.list), highlight));

    f.list->SetCurSel(2);
    EXPECT_EQ(f.list->GetCurSel(), 2);
    EXPECT_TRUE(hasColour(renderOver(*f.list), highlight));
    f.list->SetCurSel(1); // the focus moves; one row holds it
    EXPECT_EQ(f.list->GetCurSel(), 1);
    // Moving the focus to row 1 clears row 2's focused bit.
    EXPECT_EQ(f.list->GetItemState(2, LVIS_FOCUSED), 0u);
}

TEST(ChoiceList, SetCurSelNeverScrolls)
{
    // Focused before the list is first shown, and while it shows: the first
    // rows stay in view.
    RecordingDlg dlg;
    auto* list = dlg.AddControl(1034, new CChoiceList, 3, 16, 127, 150);
    for (int r = 0; r < 40; ++r)
        list->InsertItem(r, QString::number(r));
    list->SetCurSel(35);
    dlg.show();
    QApplication::processEvents();
    // A top index of 0, both before and after the list is shown, means SetCurSel did not scroll to
    // row 35 or 30.
    EXPECT_EQ(list->GetTopIndex(), 0);
    list->SetCurSel(30);
    QApplication::processEvents();
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(list->GetCurSel(), 30);
}

TEST(ChoiceList, TapOnARowTellsTheListThenTheParent)
{
    ChoiceFixture f(3);
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.rowCentre(1));
    ASSERT_EQ(f.dlg.tappedRows, std::vector<int>{1});
    // The list's OnItemClicked runs before the parent gets kChoiceClickedMessage.
    EXPECT_EQ(f.dlg.order, (std::vector<std::string>{"clicked 1", "parent told"}));
    EXPECT_EQ(f.list->GetCurSel(), 1);
}

TEST(ChoiceList, TapBelowTheLastRowSendsNothing)
{
    ChoiceFixture f(2);
    const QRect last = f.list->GetItemRect(1, LVIR_BOUNDS);
    // Makes sure there is empty viewport below the last row to tap on.
    ASSERT_LT(last.bottom() + 20, f.list->viewport()->height());
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, QPoint(20, last.bottom() + 20));
    EXPECT_TRUE(f.dlg.tappedRows.empty());
    EXPECT_TRUE(f.dlg.order.empty());
    EXPECT_EQ(f.list->GetCurSel(), -1);
    f.list->SetCurSel(1);
    // A tap in the empty area after choosing row 1 must neither clear nor change the choice.
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, QPoint(20, last.bottom() + 20));
    EXPECT_EQ(f.list->GetCurSel(), 1); // the current choice stays
    EXPECT_TRUE(f.dlg.tappedRows.empty());
}

TEST(ChoiceList, LongTextEndsInDotsAndStaysOnOneLine)
{
    ChoiceFixture f(0);
    const QString longText = QStringLiteral("Неструктурированный поток с очень длинным названием режима");
    f.list->InsertItem(0, longText);
    f.list->InsertItem(1, QStringLiteral("PCM30"));
    const QFontMetrics fm(f.list->font());
    const QString shown = f.list->DisplayedText(0, 0);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("..."))) << shown.toStdString();
    // Whatever comes before the dots is a prefix of the long text, so the text is cut only at its
    // end.
    EXPECT_TRUE(longText.startsWith(shown.chopped(3)));
    const QRect label = f.list->GetItemRect(0, LVIR_LABEL);
    // The shown text must fit the label width in the list's font.
    EXPECT_LE(fm.horizontalAdvance(shown), label.width());
    // One line high: the text fits the row without wrapping.
    EXPECT_LE(fm.boundingRect(QRect(0, 0, label.width(), 1000), Qt::TextWordWrap, shown).height(),
              label.height());
    // A short text is shown as it is.
    EXPECT_EQ(f.list->DisplayedText(1, 0), QStringLiteral("PCM30"));
}

TEST(ChoiceList, FitTextShortensOneCharacterAtATime)
{
    const QFontMetrics fm(DialogFont());
    const QString text = QStringLiteral("ABCDEFGHIJ");
    // Exactly wide enough for the whole text, so nothing is cut.
    EXPECT_EQ(CChoiceList::FitText(fm, text, fm.horizontalAdvance(text)), text);
    const int width = fm.horizontalAdvance(QStringLiteral("ABCD..."));
    // At the width of "ABCD..." itself, dropping characters one by one stops at the first prefix
    // whose dotted form fits.
    EXPECT_EQ(CChoiceList::FitText(fm, text, width), QStringLiteral("ABCD..."));
    // At 1 px no prefix fits, so only the dots remain.
    EXPECT_EQ(CChoiceList::FitText(fm, text, 1), QStringLiteral("..."));
}

namespace {

struct RowControlFixture {
    RecordingDlg dlg;
    CListCtrlEx* list;

    RowControlFixture()
    {
        list = dlg.AddControl(1400, new CListCtrlEx, 0, 0, 136, 170);
        // Columns of 60, 80 and 100 px: column 2 starts at 140 and its middle is at 190.
        list->InsertColumn(0, QStringLiteral("Цепь"), LVCFMT_LEFT, 60);
        list->InsertColumn(1, QStringLiteral("Вход"), LVCFMT_LEFT, 80);
        list->InsertColumn(2, QStringLiteral("Выход"), LVCFMT_LEFT, 100);
        for (int r = 0; r < 10; ++r)
            list->InsertItem(r, QStringLiteral("Цепь %1").arg(r));
        dlg.show();
        QApplication::processEvents();
    }
    CSkinButton* placeButton(int id, int row)
    {
        auto* b = new CSkinButton;
        // This is the id the forwarded WM_COMMAND must carry.
        SetDlgCtrlID(b, id);
        list->PlaceRowControl(b, row);
        return b;
    }
};

} // namespace

TEST(ListCtrlEx, ControlOnRowFiveForwardsItsClickAndOneOnRowFourDoesNot)
{
    RowControlFixture f;
    CSkinButton* five = f.placeButton(1450, 5);
    CSkinButton* four = f.placeButton(1451, 4);
    QTest::mouseClick(five, Qt::LeftButton);
    // The row-5 button reaches the parent as command 1450.
    EXPECT_EQ(f.dlg.commands, std::vector<int>{1450});
    QTest::mouseClick(four, Qt::LeftButton);
    // The list consumes the row-4 button's click, so the recorded commands stay the same.
    EXPECT_EQ(f.dlg.commands, std::vector<int>{1450});
    EXPECT_EQ(f.list->RowControl(5), five);
    EXPECT_EQ(f.list->RowControl(4), nullptr);

    // A command that names the id but comes from another control is not passed on.
    CSkinButton stranger;
    // Same id but a different pointer: OnCommand needs both to match.
    qv::sendMessage(f.list, WM_COMMAND, 1450, reinterpret_cast<qv::LPARAM>(&stranger));
    EXPECT_EQ(f.dlg.commands, std::vector<int>{1450});
}

TEST(ListCtrlEx, RowControlSitsOverTheRightHalfOfColumnTwo)
{
    RowControlFixture f;
    CSkinButton* b = f.placeButton(1452, 7);
    const QRect label = f.list->GetItemRect(7, LVIR_LABEL);
    // Left edge 60 + 80 + 100 / 2 = 190; one pixel below the label's top, 2 px shorter than it,
    // and 28 px wide.
    EXPECT_EQ(b->geometry(), QRect(60 + 80 + 50, label.top() + 1, 28, label.height() - 2));
    EXPECT_EQ(b->parentWidget(), f.list->viewport());
    EXPECT_TRUE(b->isVisible());
    // Placing a control sets all overlay bits of its row.
    EXPECT_EQ(f.list->GetItemState(7, LVIS_OVERLAYMASK), LVIS_OVERLAYMASK);
}

TEST(ListCtrlEx, HitTestCellFindsRowAndColumnAndATapKeepsTheSelection)
{
    RowControlFixture f;
    const QRect row2 = f.list->GetItemRect(2, LVIR_BOUNDS);
    int column = -1;
    // x 70 falls in column 1 (60 to 140); x 150 falls in column 2 (140 to 240).
    EXPECT_EQ(f.list->HitTestCell(QPoint(70, row2.center().y()), &column), 2);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(f.list->HitTestCell(QPoint(150, row2.center().y()), &column), 2);
    EXPECT_EQ(column, 2);
    // A point below every row finds nothing and resets column to 0.
    EXPECT_EQ(f.list->HitTestCell(QPoint(70, 5000), &column), -1);
    EXPECT_EQ(column, 0);

    f.list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // A tap on row 2 is accepted without selecting it, and row 1 keeps both its bits.
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, row2.center());
    EXPECT_EQ(f.list->GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(f.list->GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), 0u);
}

// A fixed row height holds for rows of any text; 0 gives the font's back.
TEST(ListCtrl, FixedRowHeightSetsEveryRowAndThePageCount)
{
    RecordingDlg dlg;
    auto* list = dlg.AddControl(1206, new HhListCtrl, 0, 0, 146, 80);
    // With the header hidden, row 0 starts at viewport y 0 and row r at r * height.
    list->SetColumnHeaderVisible(false);
    list->InsertColumn(0, QStringLiteral("1"), LVCFMT_LEFT, 150);
    list->InsertColumn(1, QStringLiteral("1"), LVCFMT_LEFT, 180);
    for (int r = 0; r < 4; ++r)
        list->InsertItem(r, QStringLiteral("Ошибки %1").arg(r));
    dlg.show();
    // Two heights in turn check that a second SetRowHeight takes effect as well.
    for (int height : {25, 22}) {
        SCOPED_TRACE(height);
        list->SetRowHeight(height);
        QApplication::processEvents();
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(list->GetItemRect(r, LVIR_BOUNDS).height(), height);
            EXPECT_EQ(list->GetItemRect(r, LVIR_BOUNDS).top(), r * height);
        }
        // The page count follows the fixed height, not the font.
        EXPECT_EQ(list->GetCountPerPage(), list->viewport()->height() / height);
    }
    list->SetRowHeight(0);
    QApplication::processEvents();
    // With 0 the rows go back to the height RowHeight derives from the first row or the font.
    EXPECT_EQ(list->GetItemRect(0, LVIR_BOUNDS).height(), list->RowHeight());
}

// A list that only shows takes no input but keeps readable texts.
TEST(ListCtrl, DisplayOnlyListIsDisabledWithEnabledColours)
{
    HhListCtrl list;
    list.SetDisplayOnly();
    EXPECT_FALSE(list.isEnabled());
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(list.focusPolicy(), Qt::NoFocus);
    // Only the text and base colours are checked; SetDisplayOnly also copies the window-text
    // colour.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
        EXPECT_EQ(list.palette().color(QPalette::Disabled, role),
                  list.palette().color(QPalette::Active, role));
}

TEST(ListCtrl, RowsThatDifferOnlyAtTheirEndStayApartInANarrowColumn)
{
    RecordingDlg dlg;
    // A set font keeps the text widths, on which these checks depend, the same from system to
    // system.
    dlg.setFont(FontFromLogFont(LogFont{-13, 0, 400, QStringLiteral("Tahoma")}));
    auto* list = dlg.AddControl(1206, new HhListCtrl, 0, 0, 140, 80);
    list->SetColumnHeaderVisible(false);
    list->InsertColumn(0, QStringLiteral("1"), LVCFMT_LEFT, 60);
    list->InsertColumn(1, QStringLiteral("1"), LVCFMT_LEFT, 80);
    const QStringList rows = {QStringLiteral("Кодирование(A)"), QStringLiteral("Кодирование(B)"),
                              QStringLiteral("FAS")};
    for (int r = 0; r < rows.size(); ++r)
        list->InsertItem(r, rows[r]);
    list->SetRowHeight(20);
    dlg.show();
    QApplication::processEvents();
    // A short text fits and is shown whole.
    EXPECT_EQ(list->DisplayedText(2, 0), QStringLiteral("FAS"));
    const QString a = list->DisplayedText(0, 0), b = list->DisplayedText(1, 0);
    EXPECT_NE(a, b);
    // The ends survive because the single-line fit cuts in the middle, so rows that differ only at
    // their end stay apart.
    EXPECT_TRUE(a.endsWith(QStringLiteral("(A)"))) << qPrintable(a);
    EXPECT_TRUE(b.endsWith(QStringLiteral("(B)"))) << qPrintable(b);
}

// A plain tap on a multiple-selection list selects its row alone, as on a
// single-selection list; only Ctrl and Shift add rows, and a finger sliding
// over rows adds none. The data stays with its row when a row above it goes.
TEST(ListCtrl, MultipleSelectionTapsSelectOneRowUnlessAModifierExtends)
{
    RecordingDlg dlg;
    auto* list = dlg.AddControl(1416, new HhListCtrl, 0, 0, 140, 120);
    list->SetMultipleSelection(true);
    list->InsertColumn(0, QStringLiteral("1"), LVCFMT_LEFT, 120);
    for (int r = 0; r < 4; ++r) {
        list->InsertItem(r, QString::number(r));
        // Data 10 to 13 stays with its row; it is checked after a deletion.
        list->SetItemData(r, 10 + r);
    }
    list->SetRowHeight(23);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(list->GetFirstSelectedItem(), -1);
    auto center = [&](int row) { return list->GetItemRect(row, LVIR_BOUNDS).center(); };
    auto tap = [&](int row, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, center(row));
    };
    auto selected = [&] {
        QList<int> rows;
        for (int r = 0; r < list->GetItemCount(); ++r)
            if (list->GetItemState(r, LVIS_SELECTED))
                rows << r;
        return rows;
    };
    // The browser opens with its first row selected and focused.
    list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    tap(2);
    // A plain tap replaces the selection set through SetItemState and makes the tapped row
    // focused.
    EXPECT_EQ(selected(), QList<int>{2}) << "the opening selection is replaced";
    EXPECT_EQ(list->GetItemState(2, LVIS_FOCUSED), LVIS_FOCUSED);
    tap(1);
    EXPECT_EQ(selected(), QList<int>{1});
    tap(1);
    EXPECT_EQ(selected(), QList<int>{1}) << "a second tap keeps the row";
    tap(3, Qt::ControlModifier);
    // Ctrl adds row 3 to row 1.
    EXPECT_EQ(selected(), (QList<int>{1, 3}));
    tap(1, Qt::ControlModifier);
    EXPECT_EQ(selected(), QList<int>{3}) << "Ctrl+tap takes a row out";
    tap(0);
    tap(2, Qt::ShiftModifier);
    // Shift selects from the focused row 0 through row 2.
    EXPECT_EQ(selected(), (QList<int>{0, 1, 2}));
    // A finger put on row 0 and slid to row 3 before it lifts.
    tap(1);
    // The press selects row 0 alone. The move to row 3 without a modifier gets NoUpdate from
    // selectionCommand, so the release leaves {0}.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, center(0));
    QMouseEvent move(QEvent::MouseMove, QPointF(center(3)), list->viewport()->mapToGlobal(QPointF(center(3))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, center(3));
    EXPECT_EQ(selected(), QList<int>{0});
    // Deleting row 0 moves the old row 2, with data 12, up to index 1.
    list->DeleteItem(0);
    EXPECT_EQ(list->GetItemData(1), 12);
    // Row 7 does not exist, so its data reads 0.
    EXPECT_EQ(list->GetItemData(7), 0);
}
