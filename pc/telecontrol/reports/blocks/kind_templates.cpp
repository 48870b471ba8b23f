/*
 * Builds the blank single-page templates of the FSK error test and the data-channel test on sheet
 * 0. makeTemplate clears the sheet, sizes ten columns and the page's rows, and writes the title
 * and header rows. It then writes the shared settings rows, the page's own settings rows, the
 * result rows shifted to where the page's results begin, and any rows after them. writeRows turns
 * each table row into a bold heading merged over columns 1 to 8, or into framed label cells at
 * columns 1, 4 and 7 with empty framed value cells beside them. MakeKindTemplate picks the page by
 * kind.
 */
#include "kind_templates.h"

#include "cell_model.h"

#include <array>
#include <span>

namespace qv::tc {

namespace {

using qv::wb::TCell;

// Margin, then label, value and gap columns three times (the last without a
// gap), then the right margin.
constexpr std::array<int, 10> kWidths{6, 104, 132, 14, 104, 132, 14, 118, 132, 6};
// Headings and the title merge columns 1 to 8, leaving margin columns 0 and 9 outside.
constexpr int kKindLastColumn = 8;
constexpr int kKindRowHeight = 22;
// Row 1's height, set after the sizing loop so it replaces the 22 given to the other rows.
constexpr int kKindTitleHeight = 34;
constexpr double kKindTitleSize = 16;
constexpr double kKindTextSize = 10;
constexpr int kKindLeft = qv::wb::AlignLeft | qv::wb::AlignVCentre;
constexpr int kKindCentre = qv::wb::AlignCentre | qv::wb::AlignVCentre;

// One row of the template: a heading across the page, or up to three labels
// (their values stand in the next column).
struct TemplateRow {
    // Sheet row of the line, except in kResultRows where it counts from the page's first result
    // row.
    int row;
    // When set, the row is a heading and its labels are not read.
    const char* heading;
    // A nullptr label leaves both its cells unwritten and unframed.
    std::array<const char*, 3> labels;
};

// Rows 3 to 6 of both pages: the settings heading and the first three rows.
constexpr TemplateRow kFirstSettingRows[] = {
    {3, QT_TRANSLATE_NOOP("TelecontrolTemplates", "测试设置"), {}},
    {4,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "开始时间："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "结束时间："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "测试周期：")}},
    {5,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "功能类型："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "线路接口："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "同步方式：")}},
    {6,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "测试图案："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "图案极性："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "PRBS标准：")}},
};

constexpr TemplateRow kFskSettingRows[] = {
    {7,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "误码插入方式："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "误码插入率："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "发送电平：")}},
    {8,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "调制标准："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "中心频率："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "调制频偏：")}},
    {9,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "波 特 率："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "数据长度："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "奇偶校验：")}},
    {10,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "起 始 位："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "停 止 位："), nullptr}},
};

constexpr TemplateRow kDataChannelSettingRows[] = {
    {7,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "误码插入方式："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "误码插入率："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "波 特 率：")}},
    {8,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "起 始 位："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "停 止 位："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "奇偶校验：")}},
    {9, nullptr, {QT_TRANSLATE_NOOP("TelecontrolTemplates", "数据长度："), nullptr, nullptr}},
};

// The result rows of both pages, numbered from the first of them.
constexpr TemplateRow kResultRows[] = {
    {0, QT_TRANSLATE_NOOP("TelecontrolTemplates", "误码统计"), {}},
    {1,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "误码总数："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "无误码秒："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "无误码秒比例：")}},
    {2, nullptr, {QT_TRANSLATE_NOOP("TelecontrolTemplates", "平均误码率："), nullptr, nullptr}},
    {3, QT_TRANSLATE_NOOP("TelecontrolTemplates", "告警统计"), {}},
    {4,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "信号丢失秒："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "图案丢失秒："), nullptr}},
    {5, QT_TRANSLATE_NOOP("TelecontrolTemplates", "G.821分析"), {}},
    {6,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "严重误码秒："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "误码秒："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "劣化分：")}},
    {7,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "严重误码秒率："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "误码秒率："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "劣化分率：")}},
    {8,
     nullptr,
     {QT_TRANSLATE_NOOP("TelecontrolTemplates", "不可用秒："),
      QT_TRANSLATE_NOOP("TelecontrolTemplates", "不可用秒率："), nullptr}},
};

constexpr TemplateRow kFskLevelRows[] = {
    {21, QT_TRANSLATE_NOOP("TelecontrolTemplates", "电平测量"), {}},
    {22, nullptr, {QT_TRANSLATE_NOOP("TelecontrolTemplates", "接收电平："), nullptr, nullptr}},
};

// A page: its own settings rows, where its results begin, the rows after
// them and its row count.
struct TemplatePage {
    std::span<const TemplateRow> settings;
    int firstResultRow;
    std::span<const TemplateRow> after;
    int rowCount;
};
// FSK results start at row 12, so kResultRows 0 to 8 land on rows 12 to 20, the level rows follow
// at 21 and 22, and 24 rows (0 to 23) are made. The data-channel page puts its results on rows 11
// to 19 of 21 rows, with nothing after.
constexpr TemplatePage kFskTemplatePage{kFskSettingRows, 12, kFskLevelRows, 24};
constexpr TemplatePage kDataChannelTemplatePage{kDataChannelSettingRows, 11, {}, 21};

// Label columns; each value stands one column to the right.
constexpr std::array<int, 3> kLabelColumns{1, 4, 7};

// An empty text still gets the size and alignment, which is how the value cells are prepared for
// the report.
void text(TCell& c, int col, int row, const QString& text, int align, double size = kKindTextSize)
{
    c.SetCellText(col, row, 0, text);
    c.SetCellFontSize(col, row, 0, size);
    c.SetCellAlignment(col, row, 0, align);
}

// Sets the thin grey border on each of edge indexes 0 to 3.
void frame(TCell& c, int col, int row)
{
    for (int edge = 0; edge < 4; ++edge)
        c.SetCellBorder(col, row, 0, edge, qv::wb::BorderThinGrey);
}

// The rows' headings and framed label and value cells, `offset` rows down.
void writeRows(TCell& c, std::span<const TemplateRow> rows, int offset)
{
    // A heading row skips its labels; in a label row, each present label and the value cell to its
    // right are written and framed.
    for (const TemplateRow& r : rows) {
        const int row = r.row + offset;
        if (r.heading) {
            c.MergeCells(1, row, kKindLastColumn, row);
            text(c, 1, row, QString::fromUtf8(r.heading), kKindLeft);
            c.SetCellFontStyle(1, row, 0, qv::wb::FontBold);
            continue;
        }
        for (std::size_t i = 0; i < kLabelColumns.size(); ++i) {
            if (!r.labels[i])
                continue;
            text(c, kLabelColumns[i], row, QString::fromUtf8(r.labels[i]), kKindLeft);
            text(c, kLabelColumns[i] + 1, row, {}, kKindLeft);
            frame(c, kLabelColumns[i], row);
            frame(c, kLabelColumns[i] + 1, row);
        }
    }
}

void makeTemplate(TCell& c, const TemplatePage& page)
{
    const int rowCount = page.rowCount;
    // Clearing first means nothing of an earlier template remains; the column and row counts are
    // set before any width or height.
    c.Clear();
    c.SetColumnCount(static_cast<int>(kWidths.size()), 0);
    c.SetRowCount(rowCount, 0);
    for (std::size_t col = 0; col < kWidths.size(); ++col)
        c.SetColumnWidth(1, kWidths[col], static_cast<int>(col), 0);
    for (int row = 0; row < rowCount; ++row)
        c.SetRowHeight(1, row == 0 ? kWidths[0] : kKindRowHeight, row, 0);
    c.SetCurrentSheet(0);
    // The title (written with the report) and the header row.
    c.SetRowHeight(1, kKindTitleHeight, 1, 0);
    c.MergeCells(1, 1, kKindLastColumn, 1);
    text(c, 1, 1, {}, kKindCentre, kKindTitleSize);
    c.SetCellFontStyle(1, 1, 0, qv::wb::FontBold);
    const char* header[] = {QT_TRANSLATE_NOOP("TelecontrolTemplates", "打印时间："),
                            QT_TRANSLATE_NOOP("TelecontrolTemplates", "记录编号："),
                            QT_TRANSLATE_NOOP("TelecontrolTemplates", "记录名称：")};
    // Header labels in row 2 at columns 1, 4 and 7, each with an empty value cell, left unframed
    // unlike the body rows.
    for (std::size_t i = 0; i < kLabelColumns.size(); ++i) {
        text(c, kLabelColumns[i], 2, QString::fromUtf8(header[i]), kKindLeft);
        text(c, kLabelColumns[i] + 1, 2, {}, kKindLeft);
    }
    // Shared rows 3 to 6 come first, then the page's settings from row 7, then the results and
    // then the rows after them at their own numbers.
    writeRows(c, kFirstSettingRows, 0);
    writeRows(c, page.settings, 0);
    writeRows(c, kResultRows, page.firstResultRow);
    writeRows(c, page.after, 0);
    c.SetSheetLabel(0, QStringLiteral("第1页"));
    c.SelectCell(1, 1);
}

} // namespace

// Returns false and leaves the cell untouched for any kind other than the two known ones.
bool MakeKindTemplate(TCell& cell, std::string_view kind)
{
    if (kind == kFskKind)
        makeTemplate(cell, kFskTemplatePage);
    else if (kind == kDataChannelKind)
        makeTemplate(cell, kDataChannelTemplatePage);
    else
        return false;
    return true;
}

} // namespace qv::tc
