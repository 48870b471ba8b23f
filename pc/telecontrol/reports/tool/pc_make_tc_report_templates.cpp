// Writes the QV4760 report's page templates (the program ships them in
// data/pc/home/Bin): the first and only pages of the monitoring and
// simulation reports, the middle and end pages both share, and the ping
// page. Each is one sheet of 37 x 47 cells, column and row 0 a margin; the
// report writes its values into the cells left empty beside the labels. The
// fixed texts are marked for translation in the templates' context.
#include "cell_model.h"
#include "report_4760.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using qv::wb::TCell;

// A fixed text of the pages, written in the built-in language; the report
// shows its translation (template_texts.h).
QString T(const char* text)
{
    // Only converts the UTF-8 bytes; nothing is translated here, so each saved template holds the
    // built-in text, and the QT_TRANSLATE_NOOP markers let the translation tools pair that exact
    // text with its English under the "TelecontrolTemplates" context.
    return QString::fromUtf8(text);
}

namespace tpl = qv::reports::tpl4760;

// Column 0 is the margin, so the frame runs over columns 1 to 36; Pairs' third value block, 30 to
// 30 + 6, ends exactly on kLast.
constexpr int kColumns = 37;
constexpr int kRows = 47;
// Every full-width block (title, headings, pair rows, sign-off remark) ends here, so changing
// kColumns moves them all together.
constexpr int kLast = kColumns - 1; // the last column of the frame
constexpr int kThin = qv::wb::BorderThinBlack;

// One page under construction.
class Page {
  public:
    // Builds a single sheet (sheet index 0 everywhere below) with the margin column and row narrow
    // (6) and every other column 18 and row 20 wide; the label becomes the sheet's tab name.
    explicit Page(const QString& label)
    {
        c_.SetColumnCount(kColumns, 0);
        c_.SetRowCount(kRows, 0);
        c_.SetColumnWidth(1, 6, 0, 0);
        for (int col = 1; col < kColumns; ++col)
            c_.SetColumnWidth(1, 18, col, 0);
        c_.SetRowHeight(1, 6, 0, 0);
        for (int row = 1; row < kRows; ++row)
            c_.SetRowHeight(1, 20, row, 0);
        c_.SetSheetLabel(0, label);
        // Looked up once and applied by Block to every formatted block, so the whole page uses one
        // font.
        font_ = c_.FindFontIndex(QStringLiteral("Arial"));
    }

    // The title row: the report writes the title into (1, 1).
    void Title()
    {
        // The title row alone is made taller (36) to hold the 16-point bold text merged over
        // columns 1 to 36.
        c_.SetRowHeight(1, 36, 1, 0);
        Block(1, 1, kLast, 1, 16, qv::wb::FontBold, qv::wb::AlignCentre | qv::wb::AlignVCentre);
    }

    // A section heading over the whole width.
    void Heading(int row, const QString& text)
    {
        Block(1, row, kLast, row, 10, qv::wb::FontBold, qv::wb::AlignLeft | qv::wb::AlignVCentre);
        // The colour is found by value in the model's colour table, and the heading is framed like
        // a pair row so the borders line up.
        c_.SetCellBackColor(1, row, 0, c_.FindColorIndex(0xDDE6F0));
        c_.SetCellText(1, row, 0, text);
        Frame(1, row, kLast, row);
    }

    // Three label and value pairs: labels over columns 1-5, 13-17 and 25-29,
    // values over 6-12, 18-24 and 30-36. An empty label leaves its pair empty;
    // a value text is fixed, an empty one left for the report.
    void Pairs(int row, const std::vector<std::pair<QString, QString>>& pairs)
    {
        // Worked layout: i = 0 gives label 1 to 5 and value 6 to 12, i = 1 gives 13 to 17 and 18
        // to 24, i = 2 gives 25 to 29 and 30 to 36; all three pairs are merged and aligned even
        // when fewer texts are given.
        for (int i = 0; i < 3; ++i) {
            const int label = 1 + 12 * i;
            const int value = label + 5;
            Block(label, row, value - 1, row, 10, 0, qv::wb::AlignRight | qv::wb::AlignVCentre);
            Block(value, row, value + 6, row, 10, 0, qv::wb::AlignLeft | qv::wb::AlignVCentre);
            // Pairs beyond the vector's size get no text; a `{}` entry still writes two empty
            // strings, so its blocks also stay blank.
            if (i < int(pairs.size())) {
                c_.SetCellText(label, row, 0, pairs[std::size_t(i)].first);
                c_.SetCellText(value, row, 0, pairs[std::size_t(i)].second);
            }
        }
        Frame(1, row, kLast, row);
    }

    // Message rows: the head of a frame over columns 2-5, the rest over 6-35
    // (a verdict row is joined over 2-35 by the report).
    void MessageArea(int first, int last)
    {
        // Each message row gets two merged blocks, 2 to 5 and 6 to 35, leaving columns 1 and 36
        // unmerged as side margins inside the outline.
        for (int row = first; row <= last; ++row) {
            Block(2, row, 5, row, 9, 0, qv::wb::AlignRight | qv::wb::AlignVCentre);
            Block(6, row, 35, row, 9, 0, qv::wb::AlignLeft | qv::wb::AlignVCentre);
        }
        // Only the outer edges are drawn, so message lines run without grid lines between rows.
        Outline(1, first, kLast, last);
    }

    // The sign-off lines under the last messages.
    void SignOff(int row)
    {
        // The sign-off takes three rows: heading at row, the three signer pairs at row + 1, and a
        // remark line at row + 2 whose value is merged from 6 to the last column.
        Heading(row, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "测试结论")));
        Pairs(row + 1, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "测 试 人：")), {}},
                        {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "审 核 人：")), {}},
                        {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "日    期：")), {}}});
        Block(1, row + 2, 5, row + 2, 10, 0, qv::wb::AlignRight | qv::wb::AlignVCentre);
        c_.SetCellText(1, row + 2, 0, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "备    注：")));
        Block(6, row + 2, kLast, row + 2, 10, 0, qv::wb::AlignLeft | qv::wb::AlignVCentre);
        Frame(1, row + 2, kLast, row + 2);
    }

    // The footer row: page numbers and the end mark, right-aligned.
    void Footer()
    {
        // The footer row comes from the report code's constant, so the page numbers the report
        // writes land in the cell formatted here.
        Block(1, qv::reports::kFooterRow, kLast, qv::reports::kFooterRow, 10, 0,
              qv::wb::AlignRight | qv::wb::AlignVCentre);
    }

    // error must be non-null; on failure it receives the model's last error and the caller decides
    // what to do.
    bool Save(const QString& path, QString* error)
    {
        c_.SetCurrentSheet(0);
        c_.SelectCell(1, 1);
        if (c_.SaveFile(path, 0) == qv::wb::StatusDone)
            return true;
        *error = c_.lastError();
        return false;
    }

  private:
    // Merging happens only when the block spans more than one cell, and font, size, style and
    // alignment are set on the top-left cell, which is the merged block's anchor.
    void Block(int col1, int row, int col2, int row2, double size, int style, int alignment)
    {
        if (col2 > col1 || row2 > row)
            c_.MergeCells(col1, row, col2, row2);
        c_.SetCellFont(col1, row, 0, font_);
        c_.SetCellFontSize(col1, row, 0, size);
        c_.SetCellFontStyle(col1, row, 0, style);
        c_.SetCellAlignment(col1, row, 0, alignment);
    }

    // Every cell of the block framed.
    void Frame(int col1, int row1, int col2, int row2)
    {
        // Edges 0 to 3 of every cell in the block; Outline's use below shows 0 as left, 1 as top,
        // 2 as right and 3 as bottom.
        for (int row = row1; row <= row2; ++row)
            for (int col = col1; col <= col2; ++col)
                for (int edge = 0; edge < 4; ++edge)
                    c_.SetCellBorder(col, row, 0, edge, kThin);
    }

    // Only the block's outer edges.
    void Outline(int col1, int row1, int col2, int row2)
    {
        for (int col = col1; col <= col2; ++col) {
            c_.SetCellBorder(col, row1, 0, 1, kThin);
            c_.SetCellBorder(col, row2, 0, 3, kThin);
        }
        for (int row = row1; row <= row2; ++row) {
            c_.SetCellBorder(col1, row, 0, 0, kThin);
            c_.SetCellBorder(col2, row, 0, 2, kThin);
        }
    }

    TCell c_;
    int font_ = 0;
};

// Rows 1 to 5 of a first page: title, report and record, times.
void FirstPageHeader(Page& p)
{
    // All value cells are left empty here; the report fills the report time, record number, name
    // and the start, end and period values.
    p.Title();
    p.Heading(2, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "报表信息")));
    p.Pairs(3, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "报表时间：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "记录编号：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "记录名称：")), {}}});
    p.Heading(4, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "设置信息")));
    p.Pairs(5, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "开始时间：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "结束时间：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "测试周期：")), {}}});
}

// Rows 1 to 3 of an added page.
void AddedPageHeader(Page& p)
{
    // No settings section, so an added page reaches its messages at kFirstRowAdded, earlier than
    // either first page.
    p.Title();
    p.Pairs(2, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "报表时间：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "记录编号：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "记录名称：")), {}}});
    p.Heading(3, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "报文显示")));
}

// The monitoring report's first rows; lines from row 14.
void Monitoring(Page& p, bool onlyOne)
{
    // With onlyOne the messages stop at row 38, row 39 stays blank and the sign-off fills 40 to
    // 42; otherwise messages run to kLastMessageRow and the sign-off comes later on the End page.
    FirstPageHeader(p);
    // The function and line interface values are fixed texts, since each monitoring template
    // serves one kind of record; the protocol value is left for the report.
    p.Pairs(6, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "功能类型：")),
                 T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "报文监测"))},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "线路接口：")),
                 T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "以太网"))},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "规约类型：")), {}}});
    p.Pairs(7, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "本 机 IP：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "子网掩码：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "网 关 IP：")), {}}});
    p.Pairs(8, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "主 站 IP：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "从 站 IP：")), {}},
                {}});
    p.Heading(10, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "报文统计")));
    p.Pairs(11, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "总 帧 数：")), {}},
                 {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "错误帧数：")), {}},
                 {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "误 帧 率：")), {}}});
    p.Heading(13, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "报文显示")));
    if (onlyOne) {
        p.MessageArea(qv::reports::kFirstRowMonitoring, 38);
        p.SignOff(40);
    } else {
        p.MessageArea(qv::reports::kFirstRowMonitoring, qv::reports::kLastMessageRow);
    }
    p.Footer();
}

// The simulation report's first rows; lines from row 15.
void Simulation(Page& p, bool onlyOne)
{
    // Same split as Monitoring, but the settings run to row 13, so the message heading sits on 14.
    FirstPageHeader(p);
    p.Pairs(6, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "功能类型：")),
                 T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "仿真主站"))},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "线路接口：")),
                 T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "以太网"))},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "测试类型：")),
                 T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "报文测试"))}});
    p.Pairs(7, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "规约类型：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "命令编辑：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "本 机 IP：")), {}}});
    p.Pairs(8, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "子网掩码：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "网 关 IP：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "从 站 IP：")), {}}});
    p.Pairs(9, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "发送方式：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "发送报文：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "发送间隔：")), {}}});
    p.Heading(11, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "报文统计")));
    p.Pairs(12, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "总 帧 数：")), {}},
                 {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "错误帧数：")), {}},
                 {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "误 帧 率：")), {}}});
    p.Pairs(13, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "无效帧数：")), {}},
                 {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "丢失帧数：")), {}},
                 {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "丢 帧 率：")), {}}});
    p.Heading(14, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "报文显示")));
    if (onlyOne) {
        p.MessageArea(qv::reports::kFirstRowSimulation, 38);
        p.SignOff(40);
    } else {
        p.MessageArea(qv::reports::kFirstRowSimulation, qv::reports::kLastMessageRow);
    }
    p.Footer();
}

// A middle page is all messages with no sign-off, so a report can chain any number of them before
// the End page.
void Middle(Page& p)
{
    AddedPageHeader(p);
    p.MessageArea(qv::reports::kFirstRowAdded, qv::reports::kLastMessageRow);
    p.Footer();
}

// Messages stop at 37 so the three sign-off rows fit at 39 to 41, above the footer.
void End(Page& p)
{
    AddedPageHeader(p);
    p.MessageArea(qv::reports::kFirstRowAdded, 37);
    p.SignOff(39);
    p.Footer();
}

// The ping page has no message area and no footer; its sign-off fills rows 16 to 18.
void Ping(Page& p)
{
    FirstPageHeader(p);
    p.Pairs(6, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "功能类型：")),
                 T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "以太网测试"))},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "线路接口：")),
                 T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "以太网"))},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "测试类型：")), QStringLiteral("PING")}});
    p.Pairs(7, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "目 标 IP：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "本 机 IP：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "子网掩码：")), {}}});
    p.Pairs(8, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "网 关 IP：")), {}},
                {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "包 长 度：")), {}},
                {}});
    p.Heading(10, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "时延分析")));
    p.Pairs(11, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "最大时延：")), {}},
                 {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "最小时延：")), {}},
                 {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "平均时延：")), {}}});
    p.Heading(13, T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "测试统计")));
    p.Pairs(14, {{T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "发送包数：")), {}},
                 {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "接收包数：")), {}},
                 {T(QT_TRANSLATE_NOOP("TelecontrolTemplates", "丢 包 率：")), {}}});
    p.SignOff(16);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 is a usage error, 1 a folder or save failure.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds when the folder already exists, so the tool can rewrite templates in
    // place.
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "Cannot create the folder %s\n", argv[1]);
        return 1;
    }
    // name is the file name the report code loads (tpl4760), label the sheet tab, fill the layout
    // routine.
    struct Made {
        const char* name;
        const char* label;
        std::function<void(Page&)> fill;
    };
    // First pages share one label and the middle and end pages another; the built-in test expects
    // the first-page label on sheet 0 of each report.
    const Made pages[] = {
        {tpl::kBwOnlyOne, "第1页", [](Page& p) { Monitoring(p, true); }},
        {tpl::kBwFirst, "第1页", [](Page& p) { Monitoring(p, false); }},
        {tpl::kFzOnlyOne, "第1页", [](Page& p) { Simulation(p, true); }},
        {tpl::kFzFirst, "第1页", [](Page& p) { Simulation(p, false); }},
        {tpl::kMiddle, "第2页", Middle},
        {tpl::kEnd, "第2页", End},
        {tpl::kPing, "第1页", Ping},
    };
    for (const Made& made : pages) {
        // A fresh Page for each file, so no merges or formatting carry over from the one before.
        Page page(QString::fromUtf8(made.label));
        made.fill(page);
        QString error;
        // The first failing save stops the run, leaving the files already written in place.
        if (!page.Save(dir + QLatin1Char('/') + QLatin1String(made.name), &error)) {
            std::fprintf(stderr, "%s\n", qUtf8Printable(error));
            return 1;
        }
    }
    return 0;
}
