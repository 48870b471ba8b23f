/*
 * Turns a frame type and a line set into what the result pages show. That covers the pages a
 * window moves through and their titles, the rows and cell texts of the error, M.2100, signal and
 * alarm-seconds tables, and the buttons of the frame and event menus. Each table constructor adds
 * rows in a fixed order, grouped by kind and then by line. Where rows mix kinds, a parallel rows_
 * list lets Show find each row's figure; the other Show methods compute the row from the kind and
 * line. Show writes cells only for lines present in the figures vector.
 */
#include "line_pair_rows.h"

#include "printf_text.h"
#include "string_table.h"

#include <algorithm>

namespace {

// String ids.
enum : int {
    kStrUas = 243,
    kStrEs = 244,
    kStrSes = 245,
    kStrAlarmChart = 249,
    kStrErrorChart = 250,
    kStrRxRate = 251,
    kStrSignalTitle = 260,
    kStrAlarmSecondsTitle = 262,
    kStrEventsTitle = 263,
    kStrM2100Title = 264,
    kStrFrameTitle = 265,
    kStrErrorTitle = 266,
    kStrFrameLoss = 305,
    kStrRemoteAlarm = 306,
    kStrCrcMfLoss = 307,
    kStrCasMfLoss = 308,
    kStrRemoteMfAlarm = 309,
    kStrSignalLoss = 310,
    kStrCode = 333,
    kStrPairFas = 334,
    kStrCrc4 = 335,
    kStrEBit = 336,
    kStrRxOffset = 337,
    kStrPairTimeslot16 = 339,
    kStrTx = 348,
    kStrRx = 349,
};

// Every figure cell holds this text until the first Show.
const QString kZero = QStringLiteral("0");

QString u32(std::uint32_t v)
{
    return PrintfText("%u", static_cast<unsigned>(v));
}

// Frame types 1 to 4 count as framed and add the FAS error row; 0 or any other value does not.
bool framed(int frameType)
{
    return frameType >= 1 && frameType <= 4;
}

// Frame types 2 and 3 add the CRC-4 and E-bit error rows.
bool crc4Framing(int frameType)
{
    return frameType == 2 || frameType == 3;
}

// Frame types 3 and 4 switch the multiframe button to the timeslot-16 label and add the line A
// mark on the loss alarms of a single line.
bool pcm31Framing(int frameType)
{
    return frameType == 3 || frameType == 4;
}

// Label of an alarm kind, without the line mark.
QString alarmLabel(AlarmKind kind)
{
    switch (kind) {
    case kSignalLossAlarm:
        return LoadStringById(kStrSignalLoss);
    case kAisAlarm:
        return QStringLiteral("AIS");
    case kRemoteAlarm:
        return LoadStringById(kStrRemoteAlarm);
    case kRemoteMfAlarm:
        return LoadStringById(kStrRemoteMfAlarm);
    case kFrameLossAlarm:
        return LoadStringById(kStrFrameLoss);
    case kCasMfLossAlarm:
        return LoadStringById(kStrCasMfLoss);
    case kCrcMfLossAlarm:
        return LoadStringById(kStrCrcMfLoss);
    // kAlarmKindCount or any out-of-range value gets an empty label.
    default:
        return {};
    }
}

} // namespace

// --- LineSet ---

QString LineSet::Suffix(int line) const
{
    // With one line the label stays unmarked; any line other than 0 counts as B.
    if (!TwoLines())
        return {};
    return line == 0 ? QStringLiteral("(A)") : QStringLiteral("(B)");
}

// --- LinePairPageSet ---

LinePairPageSet::LinePairPageSet(int frameType, bool live)
{
    using P = LinePairPage;
    // Frame type 0 drops the M.2100 and frame-menu pages, while any non-zero type counts as framed
    // here, even above 4. A stored record drops only the frame menu: frame type 2 stored gives
    // five pages.
    if (frameType == 0)
        pages_ = {P::Error, P::AlarmSeconds, P::Signal, P::Events};
    else if (live)
        pages_ = {P::Error, P::M2100, P::AlarmSeconds, P::Signal, P::Slots, P::Events};
    else
        pages_ = {P::Error, P::M2100, P::AlarmSeconds, P::Signal, P::Events};
}

LinePairPage LinePairPageSet::PageAt(int n) const
{
    // Example: with four pages, n = 0 and n = 5 both give Error.
    if (n < 1 || n > PageCount())
        return pages_.front();
    return pages_[static_cast<std::size_t>(n - 1)];
}

bool LinePairPageSet::Contains(LinePairPage page) const
{
    return std::find(pages_.begin(), pages_.end(), page) != pages_.end();
}

int LinePairPageSet::TitleStringId(LinePairPage page)
{
    switch (page) {
    case LinePairPage::Error:
        return kStrErrorTitle;
    case LinePairPage::M2100:
        return kStrM2100Title;
    case LinePairPage::AlarmSeconds:
        return kStrAlarmSecondsTitle;
    case LinePairPage::Signal:
        return kStrSignalTitle;
    case LinePairPage::Slots:
        return kStrFrameTitle;
    case LinePairPage::Events:
        return kStrEventsTitle;
    }
    // This is reached only for values outside the enum and yields string id 0.
    return 0;
}

QString LinePairPageSet::Title(int n) const
{
    // Example: page 3 of a live framed set gives the alarm-seconds title followed by (3/6).
    return LoadStringById(TitleStringId(PageAt(n))) + PrintfText("(%d/%d)", n, PageCount());
}

void LinePairPageSet::PreviousPage()
{
    // Going back from page 1 wraps to the last page.
    current_ = current_ <= 1 ? PageCount() : current_ - 1;
}

void LinePairPageSet::NextPage()
{
    // Going forward from the last page wraps to page 1.
    current_ = current_ >= PageCount() ? 1 : current_ + 1;
}

// --- LinePairErrorRows ---

LinePairErrorRows::LinePairErrorRows(LineSet lines, int frameType)
{
    // Rows go kind by kind, each once per line. Two lines with frame type 2 give code A, code B,
    // FAS A, FAS B, CRC-4 A, CRC-4 B, E-bit A, E-bit B.
    std::vector<std::pair<ErrorKind, int>> kinds{{kCodeErrors, kStrCode}};
    if (framed(frameType))
        kinds.emplace_back(kFasErrors, kStrPairFas);
    if (crc4Framing(frameType)) {
        kinds.emplace_back(kCrc4Errors, kStrCrc4);
        kinds.emplace_back(kEBitErrors, kStrEBit);
    }
    for (const auto& [kind, label] : kinds)
        for (int line = 0; line < lines.Count(); ++line) {
            AddRow({LoadStringById(label) + lines.Suffix(line), kZero, kZero});
            // rows_ grows in step with AddRow, so index r is both the table row and the key to its
            // kind and line.
            rows_.push_back({kind, line});
        }
}

void LinePairErrorRows::Show(const std::vector<LineErrors>& lines)
{
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const auto line = static_cast<std::size_t>(rows_[r].line);
        // A line missing from the figures keeps its earlier cell texts.
        if (line >= lines.size())
            continue;
        const ErrorFigure& f = lines[line][static_cast<std::size_t>(rows_[r].kind)];
        const int row = static_cast<int>(r);
        SetCell(row, 1, PrintfText("%llu", static_cast<unsigned long long>(f.total)));
        // The ratio is shown in scientific notation with two decimals, for example 1.25e-05.
        SetCell(row, 2, PrintfText("%.2e", f.ratio));
    }
}

// --- LinePairM2100Rows ---

LinePairM2100Rows::LinePairM2100Rows(LineSet lines) : lines_(lines)
{
    // Row 0 is the Tx/Rx header, so figure rows start at 1.
    AddRow({QStringLiteral("      "), LoadStringById(kStrTx), LoadStringById(kStrRx)});
    for (int label : {kStrEs, kStrSes, kStrUas})
        for (int line = 0; line < lines.Count(); ++line)
            AddRow({LoadStringById(label) + lines.Suffix(line), kZero, kZero});
}

void LinePairM2100Rows::Show(const std::vector<LineM2100>& lines)
{
    const int n = lines_.Count();
    for (int line = 0; line < n && line < static_cast<int>(lines.size()); ++line) {
        const LineM2100& m = lines[static_cast<std::size_t>(line)];
        const std::array<std::pair<std::uint32_t, std::uint32_t>, 3> values{
            {{m.txEs, m.rxEs}, {m.txSes, m.rxSes}, {m.txUas, m.rxUas}}};
        for (int k = 0; k < 3; ++k) {
            // Rows are grouped by figure and then by line: with two lines, SES of line B is row 1
            // + 1*2 + 1 = 4, matching the constructor's order.
            const int row = 1 + k * n + line;
            SetCell(row, 1, u32(values[static_cast<std::size_t>(k)].first));
            SetCell(row, 2, u32(values[static_cast<std::size_t>(k)].second));
        }
    }
}

// --- LinePairSignalRows ---

LinePairSignalRows::LinePairSignalRows(LineSet lines) : lines_(lines)
{
    // Rates fill rows 0 to n-1 and offsets fill rows n to 2n-1, which Show relies on.
    for (int label : {kStrRxRate, kStrRxOffset})
        for (int line = 0; line < lines.Count(); ++line)
            AddRow({LoadStringById(label) + lines.Suffix(line), kZero});
}

void LinePairSignalRows::Show(const std::vector<LineSignal>& lines)
{
    // Below 10 Hz the counter saw no signal.
    constexpr std::uint32_t kNoSignalBelowHz = 10;
    const int n = lines_.Count();
    for (int line = 0; line < n && line < static_cast<int>(lines.size()); ++line) {
        const LineSignal& s = lines[static_cast<std::size_t>(line)];
        // Example: 9 Hz shows N/A in both the rate and the offset row of that line, while 10 Hz
        // shows both figures.
        const bool signal = s.hz >= kNoSignalBelowHz;
        SetCell(line, 1, signal ? PrintfText("%u Hz", static_cast<unsigned>(s.hz)) : QStringLiteral("N/A"));
        SetCell(n + line, 1,
                signal ? PrintfText("%.1f PPM", static_cast<double>(s.offsetPpm)) : QStringLiteral("N/A"));
    }
}

// --- LinePairAlarmRows ---

std::vector<AlarmKind> LinePairAlarmRows::KindsOf(int frameType)
{
    // The order here is the row order, and each kind indexes LineAlarms by its enum value.
    switch (frameType) {
    case 0:
        return {kSignalLossAlarm, kAisAlarm};
    case 1:
        return {kSignalLossAlarm, kAisAlarm, kRemoteAlarm, kRemoteMfAlarm, kFrameLossAlarm, kCasMfLossAlarm};
    case 2:
        return {kSignalLossAlarm, kAisAlarm,       kRemoteAlarm,   kRemoteMfAlarm,
                kFrameLossAlarm,  kCasMfLossAlarm, kCrcMfLossAlarm};
    case 3:
        return {kSignalLossAlarm, kAisAlarm, kRemoteAlarm, kFrameLossAlarm, kCrcMfLossAlarm};
    case 4:
        return {kSignalLossAlarm, kAisAlarm, kRemoteAlarm, kFrameLossAlarm};
    // Any frame type outside 0 to 4 lists only signal loss, AIS and remote alarm.
    default:
        return {kSignalLossAlarm, kAisAlarm, kRemoteAlarm};
    }
}

LinePairAlarmRows::LinePairAlarmRows(LineSet lines, int frameType)
{
    for (AlarmKind kind : KindsOf(frameType))
        for (int line = 0; line < lines.Count(); ++line) {
            // With one line Suffix is empty, so the extra mark below is the only line mark a label
            // can get. Frame type 4 has no CRC multiframe loss row, so there only frame loss gets
            // it.
            QString label = alarmLabel(kind) + lines.Suffix(line);
            // Channel 1 alone marks the losses of the PCM31 framings as line A's.
            if (!lines.TwoLines() && pcm31Framing(frameType) &&
                (kind == kFrameLossAlarm || kind == kCrcMfLossAlarm))
                label += QStringLiteral("(A)");
            AddRow({label, kZero});
            rows_.push_back({kind, line});
        }
}

void LinePairAlarmRows::Show(const std::vector<LineAlarms>& lines)
{
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const auto line = static_cast<std::size_t>(rows_[r].line);
        // Lines beyond the figures vector leave their rows untouched.
        if (line < lines.size())
            SetCell(static_cast<int>(r), 1, u32(lines[line][static_cast<std::size_t>(rows_[r].kind)]));
    }
}

// --- Menus ---

std::vector<MenuButton> SlotMenuButtons(LineSet lines, int frameType)
{
    struct Ids {
        int fas, multiframe, map;
    };
    // Holds one id triple per line, indexed by line.
    constexpr Ids kIds[2] = {{1219, 1348, 1345}, {1471, 1353, 1212}};
    std::vector<MenuButton> out;
    for (int line = 0; line < lines.Count(); ++line) {
        const Ids& ids = kIds[line];
        const QString mark = lines.Suffix(line);
        // The multiframe text keeps the line mark in both layouts; on one line that mark is empty.
        const QString multiframe = pcm31Framing(frameType) ? LoadStringById(kStrPairTimeslot16) + mark
                                                           : QStringLiteral("MFAS/NMFAS") + mark;
        // With two lines, each line gets a 63-wide column at x 3 or 69, and the map button is 30
        // tall to fit its two-line text. With one line the buttons are full width, 119 wide at x
        // 7, and all 19 tall.
        if (lines.TwoLines()) {
            // Two columns, line A on the left.
            const int x = line == 0 ? 3 : 69;
            out.push_back(
                {ids.fas, MenuAction::FasNfas, line, QStringLiteral("FAS/NFAS") + mark, x, 5, 63, 19});
            out.push_back({ids.multiframe, MenuAction::Multiframe, line, multiframe, x, 27, 63, 19});
            out.push_back({ids.map, MenuAction::SlotMap, line, QStringLiteral("Карта тайм \nслотов") + mark,
                           x, 49, 63, 30});
        } else {
            // The FAS/NFAS and map texts carry no line mark on one line.
            out.push_back({ids.fas, MenuAction::FasNfas, line, QStringLiteral("FAS/NFAS"), 7, 5, 119, 19});
            out.push_back({ids.multiframe, MenuAction::Multiframe, line, multiframe, 7, 27, 119, 19});
            out.push_back(
                {ids.map, MenuAction::SlotMap, line, QStringLiteral("Карта тайм слотов"), 7, 49, 119, 19});
        }
    }
    return out;
}

std::vector<MenuButton> EventMenuButtons(LineSet lines)
{
    constexpr int kIds[2][2] = {{1207, 1208}, {1343, 1210}};
    std::vector<MenuButton> out;
    // Each line takes a 44-unit block: line A's buttons sit at y 5 and 27, and line B's at 49 and
    // 71.
    int y = 5;
    for (int line = 0; line < lines.Count(); ++line) {
        const QString mark = lines.Suffix(line);
        out.push_back({kIds[line][0], MenuAction::AlarmChart, line, LoadStringById(kStrAlarmChart) + mark, 7,
                       y, 119, 19});
        out.push_back({kIds[line][1], MenuAction::ErrorChart, line, LoadStringById(kStrErrorChart) + mark, 7,
                       y + 22, 119, 19});
        y += 44;
    }
    return out;
}

QString EventChartCaption(LineSet lines, const MenuButton& button)
{
    // Any action other than AlarmChart takes the error chart title.
    const int id = button.action == MenuAction::AlarmChart ? kStrAlarmChart : kStrErrorChart;
    return LoadStringById(id) + lines.Suffix(button.line);
}
