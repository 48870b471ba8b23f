/*
 * Builds the paged message report from a rendered capture. It picks one of six template sets by
 * view and protocol group and counts the pages from the number of lines. It opens the OnlyOne or
 * First template on sheet 0, then appends Middle and End templates as new sheets, laying the GBK
 * text onto each page's rows through LayMonitorLines or LaySimulationLines and carrying the lines
 * not yet laid to the next page. Every page gets a caption with its number and the total, and each
 * appended page gets a header from TPublicInfo and TSetInfo. The page limit or a failed append
 * stops the build with a message box.
 */
#include "message_pages.h"

#include "DataFunc.h"
#include "app_home.h"
#include "capture_detail_texts.h"
#include "cell_model.h"
#include "clock.h"
#include "date_formats.h"
#include "gbk.h"
#include "report_progress.h"
#include "report_sheets.h"
#include "res_strings.h"
#include "template_texts.h"
#include "u_display_records.h"

#include <QCoreApplication>

#include <chrono>
#include <vector>

namespace qv::tc {

namespace {

using qv::wb::TCell;

// QT_TRANSLATE_NOOP marks every caption below under this same context, so T finds their
// translations only while the two names match.
constexpr const char* kContext = "TMessagePages";
// The page captions; the None sets' three exceptions differ in their blanks.
constexpr const char* kPageOf = QT_TRANSLATE_NOOP("TMessagePages", "【第 %1 页】【共 %2 页】    ");
// %1 takes the page number and %2 the page total, filled in by PageCaption for OnlyOne and End
// pages.
constexpr const char* kEndPageOf =
    QT_TRANSLATE_NOOP("TMessagePages", "【报 表 结 束】  【第 %1 页】【共 %2 页】    ");
constexpr const char* kBwNoneOnlyOne =
    QT_TRANSLATE_NOOP("TMessagePages", "【报 表 结 束】  【第 %1 页】 【共 %2 页】  ");
constexpr const char* kFzNoneFirst = QT_TRANSLATE_NOOP("TMessagePages", "【第 %1 页】 【共 %2 页】    ");
constexpr const char* kFzNoneEnd =
    QT_TRANSLATE_NOOP("TMessagePages", "【报 表 结 束】  【第 %1 页】 【共 %2 页】    ");
constexpr const char* kReportTitle = QT_TRANSLATE_NOOP("TMessagePages", "测试报表 ");
constexpr const char* kLimitFirst =
    QT_TRANSLATE_NOOP("TMessagePages", "    抱歉，由于Cell报表的限制，报表最多不能超过256页！");
constexpr const char* kLimitSecond =
    QT_TRANSLATE_NOOP("TMessagePages", "若需打印剩下的报文，请直接使用本系统明细页面提供的打印功能！");

// %1 takes the template path and %2 the cell's last error, in appendPage.
constexpr const char* kCannotAppend =
    QT_TRANSLATE_NOOP("TMessagePages", "Не удалось добавить страницу отчета из файла %1.\n%2");

constexpr unsigned kLimitFlags = 65; // OK/Cancel, information icon
constexpr unsigned kStopFlags = 16;
constexpr int kHintCaption = 65153;

QString T(const char* source)
{
    return QCoreApplication::translate(kContext, source);
}

// First row, last row and caption row of a page; R(15, 40, 48) lays lines on rows 15 to 40, which
// is 26 rows, and writes the caption on row 48.
constexpr PageRows R(int first, int last, int caption)
{
    return PageRows{first, last, caption};
}

// Files and geometry of the six sets (rows as counts: 101 26/34/46/39 ...).
constexpr std::array<PageSet, 6> kPageSets{{
    {"BW",
     PageGroup::G101,
     {"QV4750_BW_101_OnlyOne.BPL", "QV4750_BW_101_First.BPL", "QV4750_BW_101_Middle.BPL",
      "QV4750_BW_101_End.BPL"},
     {R(15, 40, 48), R(15, 48, 49), R(4, 49, 50), R(4, 42, 50)}},
    {"BW",
     PageGroup::Cdt,
     {"QV4750_BW_CDT_OnlyOne.BPL", "QV4750_BW_CDT_First.BPL", "QV4750_BW_CDT_Middle.BPL",
      "QV4750_BW_CDT_End.BPL"},
     {R(15, 41, 49), R(15, 48, 49), R(4, 49, 50), R(4, 41, 49)}},
    {"BW",
     PageGroup::None,
     {"QV4750_BW_None_OnlyOne.BPL", "QV4750_BW_None_First.BPL", "QV4750_BW_None_Middle.BPL",
      "QV4750_BW_None_End.BPL"},
     {R(15, 40, 48), R(15, 48, 49), R(4, 49, 50), R(4, 41, 49)}},
    {"FZ",
     PageGroup::G101,
     {"QV4750_FZ101_OnlyOne.BPL", "QV4750_FZ101_First.BPL", "QV4750_FZ101_Middle.BPL",
      "QV4750_FZ101_End.BPL"},
     {R(18, 40, 48), R(18, 48, 49), R(4, 49, 50), R(4, 41, 49)}},
    {"FZ",
     PageGroup::Cdt,
     {"QV4750_FZCDT_OnlyOne.BPL", "QV4750_FZCDT_First.BPL", "QV4750_FZCDT_Middle.BPL",
      "QV4750_FZCDT_End.BPL"},
     {R(18, 40, 48), R(18, 47, 48), R(4, 49, 50), R(4, 41, 49)}},
    {"FZ",
     PageGroup::None,
     {"QV4750_FZNone_OnlyOne.BPL", "QV4750_FZNone_First.BPL", "QV4750_FZNone_Middle.BPL",
      "QV4750_FZNone_End.BPL"},
     {R(14, 40, 48), R(14, 49, 50), R(4, 49, 50), R(4, 41, 49)}},
}};

struct GroupMember {
    const char* name; // UTF-8
    PageGroup group;
};

// Ten names map to G101, four to Cdt and one to None; a name not listed has no page group, so
// FindPageSet finds no set.
constexpr std::array<GroupMember, 15> kGroupMembers{{
    {"IEC101", PageGroup::G101},
    {"国标101", PageGroup::G101},
    {"华东101", PageGroup::G101},
    {"广东101", PageGroup::G101},
    {"IEC102", PageGroup::G101},
    {"SC1801", PageGroup::G101},
    {"DNP", PageGroup::G101},
    {"IEC103", PageGroup::G101},
    {"南方103", PageGroup::G101},
    {"N4F", PageGroup::G101},
    {"CDT", PageGroup::Cdt},
    {"DISA", PageGroup::Cdt},
    {"CDT-D709", PageGroup::Cdt},
    {"XT9702", PageGroup::Cdt},
    {"无规约", PageGroup::None},
}};

// The bar as the build drives it: a position it can step and reset.
class Bar {
  public:
    // position_ mirrors the last position set, because the build reads it back to wrap the bar.
    explicit Bar(qv::reports::TReportProgress& progress) : progress_(progress) {}
    void show()
    {
        progress_.Show();
        set(0);
    }
    void set(int position)
    {
        position_ = position;
        progress_.SetPosition(position);
    }
    // The position stays at 100 once it gets there; BuildMessagePages sets it back to 0 after a
    // step reaches 100.
    void step() { set(std::min(position_ + 1, 100)); }
    int position() const { return position_; }
    // 100 steps, each after a pause on the program's clock, then 100.
    void run(std::chrono::milliseconds pause)
    {
        // With a 5 ms pause this waits about half a second on the program's clock.
        for (int position = 1; position <= 100; ++position) {
            qv::clock().sleepFor(pause);
            set(position);
        }
        set(100);
    }
    void close() { progress_.Close(); }

  private:
    qv::reports::TReportProgress& progress_;
    int position_ = 0;
};

// Without its template the page is written into the workbook as it is, on
// the templates' grid, so that the lines land in the same cells.
void OpenTemplate(TCell& cell, const QString& path, const PageRows& rows)
{
    // An opened template has its texts translated; the fallback keeps whatever the workbook holds
    // and only grows sheet 0.
    if (cell.OpenFile(path) == qv::wb::StatusDone) {
        TranslateTemplateTexts(cell, 0);
        return;
    }
    // Sheet 0 gets at least kTemplateColumns columns and caption + 2 rows, e.g. 50 rows when the
    // caption is on row 48.
    cell.SetColumnCount(std::max(cell.GetColumnCount(0), kTemplateColumns), 0);
    cell.SetRowCount(std::max(cell.GetRowCount(0), rows.caption + 2), 0);
}

QString TemplatePath(const PageSet& set, PageRole role)
{
    // The role's value indexes files, which every set lists as OnlyOne, First, Middle, End; the
    // file lies under Bin in the home path.
    const std::string_view file = set.files[static_cast<std::size_t>(role)];
    return qv::homePath(QStringLiteral("Bin/") + QString::fromLatin1(file.data(), qsizetype(file.size())));
}

} // namespace

const std::array<PageSet, 6>& PageSets()
{
    return kPageSets;
}

std::optional<PageGroup> ProtocolPageGroup(const QString& protocol)
{
    // The match is an exact, case-sensitive comparison with the UTF-8 names.
    for (const GroupMember& m : kGroupMembers)
        if (protocol == QString::fromUtf8(m.name))
            return m.group;
    return std::nullopt;
}

const PageSet* FindPageSet(const QString& view, const QString& protocol)
{
    const std::optional<PageGroup> group = ProtocolPageGroup(protocol);
    if (!group)
        return nullptr;
    // Both view and group must match; the sets cover BW and FZ with each group, so a known
    // protocol gets nullptr here only for another view.
    for (const PageSet& set : kPageSets)
        if (view == QLatin1String(set.view.data(), qsizetype(set.view.size())) && set.group == *group)
            return &set;
    return nullptr;
}

QString PageCaption(const PageSet& set, PageRole role, int n, int m)
{
    // OnlyOne and End pages take the end-of-report form; in the None group three role and view
    // pairs replace it, e.g. FZ None End uses kFzNoneEnd.
    const char* form = (role == PageRole::OnlyOne || role == PageRole::End) ? kEndPageOf : kPageOf;
    if (set.group == PageGroup::None) {
        if (set.view == "BW" && role == PageRole::OnlyOne)
            form = kBwNoneOnlyOne;
        else if (set.view == "FZ" && role == PageRole::First)
            form = kFzNoneFirst;
        else if (set.view == "FZ" && role == PageRole::End)
            form = kFzNoneEnd;
    }
    return T(form).arg(n).arg(m);
}

QString PageSheetLabel(int n)
{
    // Page n gets the label of index n - 1, so page 1 gets index 0.
    return qv::reports::ReportSheetLabel(n - 1, qv::reports::SheetLabelForm::Compact);
}

QString PageLimitText()
{
    // The two limit sentences are joined by an empty line (two CR LF).
    return T(kLimitFirst) + QStringLiteral("\r\n\r\n") + T(kLimitSecond);
}

int CountLines(std::string_view text)
{
    int lines = 0;
    // The search resumes after each CR LF, so "\r\n\r\n" counts 2; text after the last CR LF is
    // not a line, and empty text gives 0.
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
        ++lines;
    return lines;
}

int CountLines(const QString& text)
{
    return static_cast<int>(text.count(QStringLiteral("\r\n")));
}

int CountPages(int onlyOneRows, int firstRows, int middleRows, int endRows, const QString& text)
{
    int lines = CountLines(text);
    // With the BW 101 counts 26/34/46/39 and 100 lines: 100 is over 26, the first page leaves 66,
    // a middle page leaves 20, and 20 fits the end page, so the result is 3.
    if (lines <= onlyOneRows)
        return 1;
    int pages = 1;
    lines -= firstRows;
    while (lines > endRows) {
        lines -= middleRows;
        // When a middle page takes every line left, e.g. 45 after the first page with 46 middle
        // rows, an End page is still counted: 1 + 2 = 3.
        if (lines <= 0)
            return pages + 2;
        ++pages;
    }
    return pages + 1;
}

void WritePageHeader(TCell& cell, bool write, int sheet)
{
    if (!write)
        return;
    // Date and time from the program's clock go to column 5 of row 2, the title to row 1, the
    // other two records to columns 16 and 29 of row 2.
    cell.SetCellText(5, 2, sheet, DateTimeToStr(qv::clock().now()));
    cell.SetCellText(1, 1, sheet,
                     TPublicInfo.model_name + QLatin1Char(' ') + TSetInfo.function_type + T(kReportTitle));
    cell.SetCellText(16, 2, sheet, TPublicInfo.Bianh);
    cell.SetCellText(29, 2, sheet, TPublicInfo.record_name);
    // Switches 232, 234 and 236 in that order.
    cell.SetSheetSwitches(1, 0, 0, sheet);
}

void WriteFirstPageHeader(TCell& cell, bool write)
{
    WritePageHeader(cell, write, 0);
}

void BuildMessagePages(TCell& cell, TFrameGroup& group, const QString& view, const QString& text,
                       const QString& protocolText)
{
    // The bar runs its full 100 steps before the set lookup, so an unknown protocol still shows
    // the run before the bar closes.
    Bar bar(qv::reports::ReportProgress());
    bar.show();
    bar.run(std::chrono::milliseconds(5));

    const PageSet* set = FindPageSet(view, protocolText);
    if (!set) {
        bar.close();
        return;
    }
    const bool monitoring = set->view == "BW";
    // The layout takes the protocol name in the same GBK form as the text.
    const std::string protocol = tcview::GbkText(protocolText);
    const auto lay = [&](std::string_view lines, const PageRows& rows, int sheet) {
        const auto rest =
            monitoring ? LayMonitorLines(cell, group, lines, rows.first, rows.last, sheet, protocol)
                       : LaySimulationLines(cell, group, lines, rows.first, rows.last, sheet, protocol);
        // A protocol with no rule in this view gets nothing back, so all its lines stay as the
        // rest, unlaid.
        return rest ? *rest : std::string(lines);
    };
    const auto rowsOf = [set](PageRole role) { return set->rows[static_cast<std::size_t>(role)]; };

    const std::string gbk = tcview::GbkText(text);
    const int pageCount = CountPages(rowsOf(PageRole::OnlyOne).count(), rowsOf(PageRole::First).count(),
                                     rowsOf(PageRole::Middle).count(), rowsOf(PageRole::End).count(), text);
    int page = 1;
    int sheet = 0;

    // All lines fit one page, so one sheet is built, with no page header written and the caption
    // reading page 1 of 1.
    if (CountLines(gbk) <= rowsOf(PageRole::OnlyOne).count()) {
        OpenTemplate(cell, TemplatePath(*set, PageRole::OnlyOne), rowsOf(PageRole::OnlyOne));
        // The layout's joins act on the current sheet, so sheet 0 is made current before laying.
        cell.SetCurrentSheet(0);
        lay(gbk, rowsOf(PageRole::OnlyOne), 0);
        cell.SetCellText(1, rowsOf(PageRole::OnlyOne).caption, 0,
                         PageCaption(*set, PageRole::OnlyOne, page, pageCount));
        cell.SetCurrentSheet(0);
        bar.close();
        return;
    }

    OpenTemplate(cell, TemplatePath(*set, PageRole::First), rowsOf(PageRole::First));
    cell.SetCurrentSheet(0);
    std::string rest = lay(gbk, rowsOf(PageRole::First), 0);
    cell.SetCellText(1, rowsOf(PageRole::First).caption, 0,
                     PageCaption(*set, PageRole::First, page, pageCount));
    // The bar restarts at 0 for the middle pages' steps.
    bar.set(0);
    // Sheet, role and number of every captioned page.
    struct Captioned {
        int sheet;
        PageRole role;
        int page;
    };
    // At the end every captioned page is rewritten with the real total when pages end early; e.g.
    // with 5 pages counted and middle page 3 taking no line, the End page becomes page 4 and every
    // caption reads of 4.
    std::vector<Captioned> captioned{{0, PageRole::First, 1}};

    const auto stop = [&](const QString& message, unsigned flags) {
        ShowMessageBox(message, qv::ResString(kHintCaption), flags);
        bar.set(100);
        bar.close();
    };
    // This is checked after each middle page is laid and before the End page is appended, so a
    // build at the limit ends with the limit message and no End page.
    const auto stopAtLimit = [&] {
        if (page < kPageLimit)
            return false;
        stop(PageLimitText(), kLimitFlags);
        return true;
    };
    // Appends a page's template behind the last sheet, labelled and current
    // (the last sheet also when a missing first template left other sheets);
    // a page that cannot be added stops the build rather than losing its
    // lines without a word.
    const auto appendPage = [&](PageRole role) {
        const QString path = TemplatePath(*set, role);
        if (cell.AppendSheetsFromFile(path, QString(), 1) != qv::wb::StatusDone) {
            stop(T(kCannotAppend).arg(path, cell.lastError()), kStopFlags);
            return false;
        }
        // The new sheet is the last one, and making it current lets the layout's joins land on it.
        sheet = cell.GetSheetCount() - 1;
        TranslateTemplateTexts(cell, sheet);
        cell.SetSheetLabel(sheet, PageSheetLabel(page));
        cell.SetCurrentSheet(sheet);
        return true;
    };

    // Middle pages go on while the rest holds more lines than the End page has rows; 66 lines
    // against 39 end rows take one middle page.
    while (CountLines(rest) > rowsOf(PageRole::End).count()) {
        ++page;
        if (!appendPage(PageRole::Middle))
            return;
        cell.SetCellText(1, rowsOf(PageRole::Middle).caption, sheet,
                         PageCaption(*set, PageRole::Middle, page, pageCount));
        captioned.push_back({sheet, PageRole::Middle, page});
        // Each page is written in the same order: caption, then header, then lines.
        WritePageHeader(cell, true, sheet);
        std::string left = lay(rest, rowsOf(PageRole::Middle), sheet);
        bar.step();
        if (stopAtLimit())
            return;
        // The bar wraps from 100 to 0 so that long builds keep it moving.
        if (bar.position() >= 100)
            bar.set(0);
        // A page that took no line (a blank line stops the rules) ends the
        // middle pages rather than repeating up to the limit.
        const bool tookNone = left == rest;
        rest = std::move(left);
        if (tookNone)
            break;
    }

    bar.set(100);
    // The second run pauses 5 ms per step for BW CDT and 1 ms for every other set.
    bar.run(std::chrono::milliseconds(set->view == "BW" && set->group == PageGroup::Cdt ? 5 : 1));

    ++page;
    // The End page's number is checked against the limit as well.
    if (stopAtLimit())
        return;
    if (!appendPage(PageRole::End))
        return;
    cell.SetCellText(1, rowsOf(PageRole::End).caption, sheet,
                     PageCaption(*set, PageRole::End, page, pageCount));
    captioned.push_back({sheet, PageRole::End, page});
    WritePageHeader(cell, true, sheet);
    lay(rest, rowsOf(PageRole::End), sheet);
    // Middle pages ended early leave fewer pages than counted: the captions
    // give the pages there are.
    if (page != pageCount)
        for (const Captioned& c : captioned)
            cell.SetCellText(1, rowsOf(c.role).caption, c.sheet, PageCaption(*set, c.role, c.page, page));
    // The report is left with its first sheet current.
    cell.SetCurrentSheet(0);
    bar.close();
}

} // namespace qv::tc
