#include "message_layout.h"

#include "capture_detail_texts.h"
#include "cell_model.h"
#include "tc_texts.h"

#include <QString>

#include <algorithm>
#include <array>

namespace qv::tc {

namespace {

using qv::wb::TCell;

constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr int kHighlighted = 2;
constexpr int kPlain = 0;
// Alignment codes of the joined message ranges (the head range 2, the others 1).
constexpr int kHeadAlign = 2;
constexpr int kBodyAlign = 1;
constexpr int kJoinedRowStyle = 5;
constexpr double kMessageFontSize = 10;
constexpr int kCdtHeadChars = 18;
constexpr std::string_view kCrLf = "\r\n";

QString MessageFontName()
{
    return QStringLiteral("Courier New CE");
}

bool IsBlankText(std::string_view text)
{
    return Trimmed(text).empty();
}

// The Pascal Copy: count characters from pos (1-based), cut at the end.
std::string_view Copy(std::string_view text, std::size_t pos, std::size_t count = std::string_view::npos)
{
    if (pos == 0 || pos > text.size())
        return {};
    return text.substr(pos - 1, count);
}

// The byte form of CompactHexText: the trimmed text two characters at a time,
// each pair trimmed ("EB 90 EB " -> "EB90EB"); GBK text without blanks stays.
std::string Compact(std::string_view text)
{
    std::string_view rest = Trimmed(text);
    std::string out;
    while (rest.size() > 2) {
        out += Trimmed(rest.substr(0, 2));
        rest.remove_prefix(2);
    }
    out += Trimmed(rest);
    return out;
}

std::string PadRight(std::string_view text, std::size_t width)
{
    std::string out(text);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

bool IsAnyOf(std::string_view text, std::initializer_list<std::string_view> values)
{
    return std::find(values.begin(), values.end(), text) != values.end();
}

bool IsProtocolOf(std::string_view name, std::initializer_list<ProtocolIndex> group)
{
    return std::any_of(group.begin(), group.end(), [name](ProtocolIndex p) { return IsProtocol(name, p); });
}

// The three full verdicts of the IEC103 and DNP rules.
bool IsFullVerdict(std::string_view compacted)
{
    return IsAnyOf(compacted,
                   {VerdictTexts[VerdictCorrect], VerdictTexts[VerdictError], VerdictTexts[VerdictInvalid]});
}

// The text of a run of lines and the row it writes; a line is the text
// before the first CR LF (text after the last one is never laid out).
class LineCursor {
  public:
    LineCursor(std::string_view text, int firstRow, int lastRow)
        : text_(text), row_(firstRow), left_(std::max(0, lastRow - firstRow + 1))
    {
    }

    bool more() const { return left_ > 0; }
    int row() const { return row_; }
    std::string_view line() const
    {
        const std::size_t end = text_.find(kCrLf);
        return end == std::string_view::npos ? std::string_view{} : text_.substr(0, end);
    }
    // Drops the line and its CR LF and moves to the next row.
    void next()
    {
        const std::size_t end = text_.find(kCrLf);
        if (end != std::string_view::npos)
            text_.remove_prefix(end + kCrLf.size());
        ++row_;
        --left_;
    }
    void stop() { left_ = 0; }
    std::string_view rest() const { return text_; }
    bool restBlank() const { return IsBlankText(text_); }
    bool restHasLine() const { return text_.find(kCrLf) != std::string_view::npos; }

  private:
    std::string_view text_;
    int row_;
    int left_;
};

class SheetWriter {
  public:
    SheetWriter(TCell& cell, int sheet) : cell_(cell), sheet_(sheet) {}

    int sheet() const { return sheet_; }
    int lastJoinedColumn() const { return cell_.GetColumnCount(sheet_) - 2; }

    // The rules read the engine's verdicts; the cell shows them in the
    // program's language.
    void text(int col, int row, std::string_view gbk)
    {
        cell_.SetCellText(col, row, sheet_, tcview::WithShownVerdicts(tcview::FromGbkText(gbk)));
    }
    void align(int col, int row, int code) { cell_.SetCellAlignment(col, row, sheet_, code); }
    void join(int row, int firstCol, int lastCol) { FormatJoinedRow(cell_, row, firstCol, lastCol); }
    void head(int col, int row, bool red) { colourHead(cell_, col, row, sheet_, red); }

    // Red: RGB(255, 0, 0) and the highlighted style; black: plain.
    static void colourHead(TCell& cell, int col, int row, int sheet, bool red)
    {
        cell.SetCellTextColor(col, row, sheet, cell.FindColorIndex(red ? kRed : kBlack, 1));
        cell.SetCellFontStyle(col, row, sheet, red ? kHighlighted : kPlain);
    }

    TCell& cell() { return cell_; }

  private:
    TCell& cell_;
    int sheet_;
};

// 8 blanks before a verdict on the first sheet, 5 on every later one.
std::string IndentedVerdict(int sheet, std::string_view line)
{
    return std::string(sheet == 0 ? 8 : 5, ' ') + std::string(Trimmed(Compact(line)));
}

// The two joined ranges of a frame line of the 101 and SC1801 rules: the
// first 3 characters in column 2, the rest in column 5.
void WriteFrameLine(SheetWriter& w, int row, std::string_view line)
{
    w.join(row, 2, 4);
    w.align(2, row, kHeadAlign);
    w.join(row, 5, w.lastJoinedColumn());
    w.align(5, row, kBodyAlign);
    w.text(2, row, PadRight(Copy(line, 1, 3), 3));
    w.text(5, row, Copy(line, 4));
}

void WriteVerdictLine(SheetWriter& w, int row, std::string_view line)
{
    w.join(row, 2, w.lastJoinedColumn());
    w.align(2, row, kBodyAlign);
    w.text(2, row, IndentedVerdict(w.sheet(), line));
}

// Rule of the CDT group and CDT-D709: the 18-character head in column 1, red
// when it is a prefix of the sync word, the tail in column 8.
void LayCdt(SheetWriter& w, LineCursor& c, std::string_view syncWord, bool monitoring)
{
    std::array<std::string_view, 6> prefixes;
    for (std::size_t i = 0; i < prefixes.size(); ++i)
        prefixes[i] = syncWord.substr(0, syncWord.size() - 2 * i);
    while (c.more()) {
        const std::string_view line = c.line();
        const std::string head = PadRight(Copy(line, 1, kCdtHeadChars), kCdtHeadChars);
        std::string tail(Copy(line, kCdtHeadChars + 1));
        if (!monitoring && line.size() < static_cast<std::size_t>(kCdtHeadChars))
            tail.append(kCdtHeadChars - line.size(), ' ');
        const std::string compacted = Compact(head);
        const bool sync = std::find(prefixes.begin(), prefixes.end(), compacted) != prefixes.end();
        w.head(1, c.row(), sync);
        w.text(1, c.row(), head);
        w.text(8, c.row(), tail);
        c.next();
        if (!monitoring && (c.restBlank() || !c.restHasLine()))
            c.stop();
    }
}

// Verdict lines of the 101 family and SC1801/N4F (the full verdicts all
// begin with the prefix).
bool IsVerdictLine(std::string_view line)
{
    const std::string compacted = Compact(line);
    return StartsWith(compacted, VerdictTexts[VerdictPrefix]) || compacted == VerdictTexts[VerdictShortAck];
}

// Rules of the IEC 101 family with IEC102, and of SC1801 and N4F: frame
// lines in two joined ranges, verdict lines in one. The 101 rule colours
// every head (red when it starts a frame, "10" or "68"); the SC1801 rule
// (with its group) colours a group's first head red when the group's verdict
// comes, maybe on a later sheet.
void LayFrameLines(SheetWriter& w, LineCursor& c, TFrameGroup* sc1801Group)
{
    while (c.more()) {
        const std::string_view line = c.line();
        const bool verdict = IsVerdictLine(line);
        if (!verdict && IsBlankText(line))
            break;
        if (!verdict) {
            if (sc1801Group && !sc1801Group->FrameGroupOpen) {
                sc1801Group->FrameGroupOpen = true;
                sc1801Group->GroupFirstRow = c.row();
                sc1801Group->GroupFirstSheet = w.sheet();
            }
            WriteFrameLine(w, c.row(), line);
        } else {
            WriteVerdictLine(w, c.row(), line);
        }
        if (!sc1801Group) {
            const std::string start = Compact(Copy(line, 1, 3));
            w.head(2, c.row(), start == MarkFixed || start == MarkVariable);
        } else if (verdict && sc1801Group->FrameGroupOpen) {
            // A verdict without a waiting group (a short frame after one)
            // leaves the heads as they are.
            sc1801Group->FrameGroupOpen = false;
            SheetWriter::colourHead(w.cell(), 2, sc1801Group->GroupFirstRow, sc1801Group->GroupFirstSheet,
                                    true);
        }
        c.next();
        if (c.restBlank())
            break;
    }
}

void LayNoProtocol(SheetWriter& w, LineCursor& c)
{
    while (c.more()) {
        w.text(2, c.row(), c.line());
        c.next();
        if (c.restBlank())
            break;
    }
}

// "4 blanks + trimmed line" of the IEC103 and DNP verdicts.
std::string VerdictBody(std::string_view line)
{
    return "    " + std::string(Trimmed(line));
}

// Rules of IEC103 (both views) and 南方103 (monitoring): body from column 4
// (monitoring) or 5 (simulation); the head red on "68" (and, for IEC103,
// "68" again at characters 17-18).
void Lay103(SheetWriter& w, LineCursor& c, int bodyCol, bool south)
{
    while (c.more()) {
        const std::string_view line = c.line();
        const int row = c.row();
        const std::string_view b1 = Copy(line, 2, 2);
        const std::string_view b2 = Copy(line, 17, 2);
        w.join(row, bodyCol, w.lastJoinedColumn());
        if (IsFullVerdict(Compact(line))) {
            w.align(2, row, kBodyAlign);
            w.text(bodyCol, row, VerdictBody(line));
        } else {
            w.text(2, row, b1);
            w.text(bodyCol, row, south ? line : Copy(line, 4));
        }
        w.head(2, row, b1 == MarkVariable && (south || b2 == MarkVariable));
        c.next();
        if (c.restBlank())
            break;
    }
}

// Rule of DNP: the start "05 64" in column 2; in the monitoring view the
// ranges move one column right after the first sheet.
void LayDnp(SheetWriter& w, LineCursor& c, bool monitoring)
{
    const bool firstSheet = w.sheet() == 0;
    const int bodyCol = monitoring && !firstSheet ? 6 : 5;
    while (c.more()) {
        const std::string_view line = c.line();
        const int row = c.row();
        const std::string_view s = Copy(line, 2, 5);
        if (monitoring)
            w.join(row, 2, bodyCol - 1);
        w.join(row, bodyCol, w.lastJoinedColumn());
        if (IsFullVerdict(Compact(line))) {
            w.align(2, row, kBodyAlign);
            w.text(bodyCol, row, VerdictBody(line));
        } else {
            w.text(2, row, monitoring ? "  " + std::string(s) : std::string(s));
            w.text(bodyCol, row, std::string(Copy(line, 8, 2)) + std::string(Copy(line, 10)));
        }
        w.head(2, row, s == "05 64");
        c.next();
        if (c.restBlank())
            break;
    }
}

std::optional<std::string> LayLines(TCell& cell, TFrameGroup& group, std::string_view text, int firstRow,
                                    int lastRow, int sheet, std::string_view protocol, bool monitoring)
{
    SheetWriter w(cell, sheet);
    LineCursor c(text, firstRow, lastRow);
    if (IsProtocol(protocol, ProtoCdtD709))
        LayCdt(w, c, CdtSyncD709, monitoring);
    else if (IsProtocolOf(protocol, {ProtoCdt, ProtoDisa, ProtoXt9702}))
        LayCdt(w, c, CdtSyncEb90, monitoring);
    else if (IsProtocolOf(protocol, {ProtoSc1801, ProtoN4f}))
        LayFrameLines(w, c, &group);
    else if (IsProtocolOf(protocol,
                          {ProtoIec102, ProtoIec101, ProtoEastChina101, ProtoGuangdong101, ProtoNational101}))
        LayFrameLines(w, c, nullptr);
    else if (IsProtocol(protocol, ProtoNone))
        LayNoProtocol(w, c);
    else if (IsProtocol(protocol, ProtoIec103))
        Lay103(w, c, monitoring ? 4 : 5, false);
    else if (monitoring && IsProtocol(protocol, ProtoSouth103))
        Lay103(w, c, 4, true);
    else if (IsProtocol(protocol, ProtoDnp))
        LayDnp(w, c, monitoring);
    else
        return std::nullopt;
    return std::string(c.rest());
}

} // namespace

void FormatJoinedRow(TCell& cell, int row, int firstCol, int lastCol)
{
    const int sheet = cell.GetCurrentSheet();
    cell.ResetRange(firstCol, row, lastCol, row, sheet, qv::wb::ResetAll);
    cell.MergeCells(firstCol, row, lastCol, row);
    cell.SetCellFont(firstCol, row, sheet, cell.FindFontIndex(MessageFontName(), 1));
    cell.SetCellFontSize(firstCol, row, sheet, kMessageFontSize);
    cell.SetCellBackColor(firstCol, row, sheet, cell.FindColorIndex(kWhite, 1));
    cell.SetCellStyleCode(firstCol, row, sheet, kJoinedRowStyle);
}

std::optional<std::string> LayMonitorLines(TCell& cell, TFrameGroup& group, std::string_view text,
                                           int firstRow, int lastRow, int sheet, std::string_view protocol)
{
    return LayLines(cell, group, text, firstRow, lastRow, sheet, protocol, true);
}

std::optional<std::string> LaySimulationLines(TCell& cell, TFrameGroup& group, std::string_view text,
                                              int firstRow, int lastRow, int sheet, std::string_view protocol)
{
    return LayLines(cell, group, text, firstRow, lastRow, sheet, protocol, false);
}

} // namespace qv::tc
