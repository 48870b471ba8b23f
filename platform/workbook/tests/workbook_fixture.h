/*
 * Builds a fixed two-sheet workbook for the tests. sampleTick draws a small picture. fillSample
 * grows the starting sheet to two sheets and makes each 8 by 8. It fills sheet 0 with merged title
 * and footer blocks, mixed-script texts, fonts, colours, edges, a note, a drop list and a fitted
 * picture. Sheet 1 gets only a few texts and two merges. It ends with sheet 0 current and cell (2,
 * 2) selected.
 */
#pragma once
// A small workbook with every kind of content the reports put in one.
#include "cell_model.h"

#include <QImage>

inline QImage sampleTick()
{
    // The pixel at (i, 15 - i/2) is set for i from 0 to 15, so the green line climbs from y 15 at
    // x 0 to y 8 at x 15.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::white);
    for (int i = 0; i < 16; ++i)
        img.setPixelColor(i, 15 - i / 2, QColor(0, 160, 0));
    return img;
}

// Two sheets ("Лист 1", "第二页"), 8 x 8 each.
inline void fillSample(TCell& c)
{
    using namespace qv::wb;
    // The sizing loop below needs sheets 0 and 1, so the count must reach two first.
    c.InsertSheets(1, 1);
    for (int s = 0; s < 2; ++s) {
        c.SetColumnCount(8, s);
        c.SetRowCount(8, s);
        // Widths run from 60 for column 0 to 67 for column 7, so every column has its own width.
        for (int col = 0; col < 8; ++col)
            c.SetColumnWidth(1, 60 + col, col, s);
    }
    c.SetSheetLabel(0, QStringLiteral("Лист 1"));
    c.SetSheetLabel(1, QStringLiteral("第二页"));
    // A second argument of 1 adds a missing entry, which keeps these indexes valid for the cells
    // below; the table test shows 0 only looks.
    const int arial = c.FindFontIndex(QStringLiteral("Arial TUR"), 1);
    const int courier = c.FindFontIndex(QStringLiteral("Courier New"), 1);
    const int blue = c.FindColorIndex(0x0000FF, 1);
    const int yellow = c.FindColorIndex(0xFFFF00, 1);
    c.SetCurrentSheet(0);
    // Columns 1 to 6 of row 1 become one block; its text and format go on the top-left cell (1,
    // 1).
    c.MergeCells(1, 1, 6, 1);
    c.SetCellText(1, 1, 0, QStringLiteral("Тест Отчет"));
    c.SetCellFont(1, 1, 0, arial);
    c.SetCellFontSize(1, 1, 0, 14);
    c.SetCellFontStyle(1, 1, 0, FontBold);
    c.SetCellAlignment(1, 1, 0, AlignCentre + AlignVCentre);
    c.SetCellText(1, 2, 0, QStringLiteral("Кириллица"));
    c.SetCellFont(1, 2, 0, arial);
    c.SetCellText(2, 2, 0, QStringLiteral("帧长度"));
    c.SetCellText(3, 2, 0, QStringLiteral("√×－－"));
    c.SetCellFont(3, 2, 0, courier);
    c.SetCellTextColor(3, 2, 0, blue);
    c.SetCellBackColor(3, 2, 0, yellow);
    c.SetCellDecoration(3, 2, 0, DecorationUnderline);
    c.SetCellTypeCode(3, 2, 0, TypeTextAsWritten);
    for (int edge = 0; edge < 4; ++edge)
        c.SetCellBorder(1, 2, 0, edge, edge % 2 ? BorderThinGrey : BorderThinBlack);
    c.SetCellNote(2, 2, 0, QStringLiteral("примечание"));
    c.SetCellText(4, 4, 0, QStringLiteral("Успешно"));
    // The leading line break makes the first item empty, as the DropListItems test shows.
    c.SetCellDropList(4, 4, 0, QStringLiteral("\nУспешно\nнеудачно\n"), 4);
    c.SetCellStyleCode(4, 4, 0, 1);
    const int tick = c.addImage(sampleTick());
    // The picture's block is columns 2-3, rows 3-4, and the picture is set on its top-left cell.
    c.MergeCells(2, 3, 3, 4);
    c.SetCellImage(2, 3, 0, tick, PlaceFit, 2, 2);
    c.MergeCells(1, 7, 6, 7);
    c.SetCellText(1, 7, 0, QStringLiteral("Страница 1  из 2"));
    c.SetCurrentSheet(1);
    c.MergeCells(1, 1, 6, 1);
    c.SetCellText(1, 1, 1, QStringLiteral("Тест Отчет"));
    c.SetCellText(1, 3, 1, QStringLiteral("帧长度"));
    c.SetCellText(2, 3, 1, QStringLiteral("√"));
    c.MergeCells(1, 7, 6, 7);
    c.SetCellText(1, 7, 1, QStringLiteral("Страница 2  из 2"));
    // Sheet 0 is left current with a known selection.
    c.SetCurrentSheet(0);
    c.SelectCell(2, 2);
}
