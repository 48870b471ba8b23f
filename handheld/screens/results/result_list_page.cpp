/*
 * Builds a child page that holds one display-only list and keeps that list within the page when it
 * is resized. InitList sets the columns and writes every row's column 0 label once. ShowTable then
 * rewrites only the value columns from a ResultTable; the page's creator decides when.
 */
#include "result_list_page.h"

#include "list_ctrl.h"
#include "result_rows.h"

#include <QResizeEvent>

CResultListPage::CResultListPage(int templateId, int fontPoints, int w, int h, int listW, int listH,
                                 QWidget* parent)
    : HhDialog(templateId, parent)
{
    // A page lives inside its creator's page area, never as a window of its own.
    setWindowFlags(Qt::Widget);
    SetTemplateFont(fontPoints);
    SetTemplateSize(w, h);
    list_ = AddControl(kListId, new HhListCtrl, 0, 0, listW, listH);
    // The rectangle is taken right after AddControl, so it is the list's full template rectangle.
    listRect_ = list_->geometry();
}

void CResultListPage::resizeEvent(QResizeEvent* e)
{
    HhDialog::resizeEvent(e);
    // The list is clipped to the page but never stretched. If the page grows again, the list
    // returns to at most its template rectangle.
    list_->setGeometry(listRect_.intersected(rect()));
}

void CResultListPage::InitList(int rowHeight, std::initializer_list<Column> columns, const ResultTable& table)
{
    list_->SetColumnHeaderVisible(false);
    list_->SetDisplayOnly();
    list_->SetRowHeight(rowHeight);
    int col = 0;
    // Columns are inserted in the order given, each with the hidden header text "1".
    for (const Column& c : columns)
        list_->InsertColumn(col++, QStringLiteral("1"), c.format, c.width);
    // Column 0 is written only here, so the labels never change afterwards; ShowTable starts at
    // column 1.
    for (int r = 0; r < table.RowCount(); ++r)
        list_->InsertItem(r, table.Cell(r, 0));
    ShowTable(table);
}

void CResultListPage::ShowTable(const ResultTable& table)
{
    // This loops over the list's columns, not the table's. A cell the table lacks comes back empty
    // from Cell.
    for (int r = 0; r < table.RowCount(); ++r)
        for (int c = 1; c < list_->GetColumnCount(); ++c)
            list_->SetItemText(r, c, table.Cell(r, c));
}
