/*
 * Builds one message page template into a cleared workbook from a set's page geometry.
 * TemplateWriter sizes a 37-column sheet with narrow margin column and row, then joins label and
 * value zones and writes labelled cells. MakePageTemplate takes the role's rows from the set and
 * sizes the sheet to the caption row plus two. It writes the title and header zones, adds the
 * settings and statistics blocks on first and only pages, and puts the message heading one row
 * above the first message row. It then prepares the message cells for the CDT and None groups,
 * writes an empty right-aligned caption row and labels the single sheet as page 1.
 */
#include "page_templates.h"

#include "cell_model.h"

namespace qv::tc {

namespace {

using qv::wb::TCell;

// Columns 0 and 36 are margins, so every zone and message join stops at column 35.
constexpr int kLastColumn = kTemplateColumns - 2;
constexpr int kColumnWidth = 22;
constexpr int kMarginWidth = 6;
constexpr int kRowHeight = 20;
constexpr int kTitleHeight = 32;
constexpr double kTitleSize = 16;
constexpr double kTextSize = 9;
constexpr double kMessageSize = 10;
// Each alignment pairs a horizontal flag with vertical centring.
constexpr int kLeft = qv::wb::AlignLeft | qv::wb::AlignVCentre;
constexpr int kRight = qv::wb::AlignRight | qv::wb::AlignVCentre;
constexpr int kCentre = qv::wb::AlignCentre | qv::wb::AlignVCentre;

// A row of label and value zones: each pair is (first column of the label,
// first column of the value); a zone ends where the next begins.
struct Zone {
    int label;
    int value;
};

class TemplateWriter {
  public:
    // Clears the workbook, then sizes sheet 0: columns 0 and 36 are 6 wide and columns 1-35 are 22
    // wide; row 0 is 6 high and every other row is 20. The two font indexes are looked up once
    // here and reused for every cell written.
    TemplateWriter(TCell& cell, int rows) : cell_(cell)
    {
        cell_.Clear();
        cell_.SetColumnCount(kTemplateColumns, 0);
        cell_.SetRowCount(rows, 0);
        for (int col = 0; col < kTemplateColumns; ++col)
            cell_.SetColumnWidth(1, col == 0 || col > kLastColumn ? kMarginWidth : kColumnWidth, col, 0);
        for (int row = 0; row < rows; ++row)
            cell_.SetRowHeight(1, row == 0 ? kMarginWidth : kRowHeight, row, 0);
        plain_ = cell_.FindFontIndex(QStringLiteral("Arial"), 1);
        message_ = cell_.FindFontIndex(QStringLiteral("Courier New CE"), 1);
    }

    // Every cell written here gets the Arial index at size 9 and the given alignment; strong only
    // adds bold on top.
    void text(int col, int row, const QString& text, int align = kLeft, bool strong = false)
    {
        cell_.SetCellText(col, row, 0, text);
        cell_.SetCellFont(col, row, 0, plain_);
        cell_.SetCellFontSize(col, row, 0, kTextSize);
        cell_.SetCellAlignment(col, row, 0, align);
        if (strong)
            cell_.SetCellFontStyle(col, row, 0, qv::wb::FontBold);
    }
    void join(int row, int first, int last) { cell_.MergeCells(first, row, last, row); }
    // Joins columns col..last of the row and gives the first cell the message font at size 10, but
    // writes no text.
    void messageCell(int col, int row, int last)
    {
        join(row, col, last);
        cell_.SetCellFont(col, row, 0, message_);
        cell_.SetCellFontSize(col, row, 0, kMessageSize);
    }
    // Label and value zones of a row; labels given are written.
    void zones(int row, std::initializer_list<Zone> zones, std::initializer_list<const char*> labels = {})
    {
        // A value runs to the column before the next zone's label, and the last value runs to
        // column 35. The header's {1,5},{12,16},{24,29} give labels 1-4, 12-15, 24-28 and values
        // 5-11, 16-23, 29-35. Labels are matched to zones in order, so zones past the last label
        // stay joined but blank.
        const Zone* z = zones.begin();
        auto label = labels.begin();
        for (; z != zones.end(); ++z) {
            const int end = (z + 1 == zones.end()) ? kLastColumn : (z + 1)->label - 1;
            join(row, z->label, z->value - 1);
            join(row, z->value, end);
            if (label != labels.end())
                text(z->label, row, QString::fromUtf8(*label++));
        }
    }
    void heading(int row, const char* title)
    {
        join(row, 1, kLastColumn);
        text(1, row, QString::fromUtf8(title), kLeft, true);
    }

    void header()
    {
        // Row 1 is the title across columns 1-35, centred bold at size 16 in a 32-high row, with
        // empty text for the report to fill. Row 2 holds the three header zones.
        join(1, 1, kLastColumn);
        text(1, 1, {}, kCentre, true);
        cell_.SetCellFontSize(1, 1, 0, kTitleSize);
        cell_.SetRowHeight(1, kTitleHeight, 1, 0);
        zones(2, {{1, 5}, {12, 16}, {24, 29}},
              {QT_TRANSLATE_NOOP("TelecontrolTemplates", "打印时间："),
               QT_TRANSLATE_NOOP("TelecontrolTemplates", "记录编号："),
               QT_TRANSLATE_NOOP("TelecontrolTemplates", "记录名称：")});
    }

  private:
    TCell& cell_;
    int plain_ = 0;
    int message_ = 0;
};

// Three label/value pairs with the same columns as the header row, used for the settings rows and
// the CDT-less statistics rows.
constexpr std::initializer_list<Zone> kPairs{{1, 5}, {12, 16}, {24, 29}};

// The settings block and the statistics rows above the first page's messages.
void FirstPageBlocks(TemplateWriter& w, const PageSet& set)
{
    w.heading(3, QT_TRANSLATE_NOOP("TelecontrolTemplates", "测试设置"));
    // BW has settings rows 4-9, a statistics heading at 11 and one row of four zones at 12. Other
    // views have settings rows 4-11 and, unless the group is None, a heading at 13 and two rows of
    // three zones at 14-15.
    const bool monitoring = set.view == "BW";
    const int lastSettingsRow = monitoring ? 9 : 11;
    for (int row = 4; row <= lastSettingsRow; ++row)
        w.zones(row, kPairs);
    if (monitoring) {
        w.heading(11, QT_TRANSLATE_NOOP("TelecontrolTemplates", "报文统计"));
        w.zones(12, {{1, 5}, {9, 13}, {18, 22}, {26, 30}},
                {QT_TRANSLATE_NOOP("TelecontrolTemplates", "接收总帧数："),
                 QT_TRANSLATE_NOOP("TelecontrolTemplates", "错误帧数："),
                 QT_TRANSLATE_NOOP("TelecontrolTemplates", "无效帧数："),
                 QT_TRANSLATE_NOOP("TelecontrolTemplates", "误帧率：")});
    } else if (set.group != PageGroup::None) {
        w.heading(13, QT_TRANSLATE_NOOP("TelecontrolTemplates", "报文统计"));
        w.zones(14, kPairs,
                {QT_TRANSLATE_NOOP("TelecontrolTemplates", "接收总帧数："),
                 QT_TRANSLATE_NOOP("TelecontrolTemplates", "错误帧数："),
                 QT_TRANSLATE_NOOP("TelecontrolTemplates", "误帧率：")});
        w.zones(15, kPairs,
                {QT_TRANSLATE_NOOP("TelecontrolTemplates", "无效帧数："),
                 QT_TRANSLATE_NOOP("TelecontrolTemplates", "丢失帧数："),
                 QT_TRANSLATE_NOOP("TelecontrolTemplates", "丢帧率：")});
    }
}

} // namespace

void MakePageTemplate(TCell& cell, const PageSet& set, PageRole role)
{
    const PageRows rows = set.rows[static_cast<std::size_t>(role)];
    // The caption + 2 rows leave one bottom row below the caption. Only first and only pages carry
    // the settings and statistics blocks, and the message heading sits just above the first
    // message row.
    TemplateWriter w(cell, rows.caption + 2);
    w.header();
    if (role == PageRole::OnlyOne || role == PageRole::First)
        FirstPageBlocks(w, set);
    w.heading(rows.first - 1, QT_TRANSLATE_NOOP("TelecontrolTemplates", "报文内容"));
    // The 101 rules join their rows themselves; the CDT and None rules write
    // into the columns the template has joined.
    for (int row = rows.first; row <= rows.last; ++row) {
        if (set.group == PageGroup::Cdt) {
            w.messageCell(1, row, 7);
            w.messageCell(8, row, kLastColumn);
        } else if (set.group == PageGroup::None) {
            w.messageCell(2, row, kLastColumn);
        }
    }
    // The caption row is joined across columns 1-35 and right aligned, with empty text.
    w.join(rows.caption, 1, kLastColumn);
    w.text(1, rows.caption, {}, kRight);
    // The single sheet of every template is labelled as page 1, with cell (1,1) current.
    cell.SetSheetLabel(0, QStringLiteral("第1页"));
    cell.SetCurrentSheet(0);
    cell.SelectCell(1, 1);
}

} // namespace qv::tc
