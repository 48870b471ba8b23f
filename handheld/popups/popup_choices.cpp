/*
 * Builds plain descriptions of one-value setting pop-ups and answers the questions a dialog asks
 * of them. Each popups:: function fills a PopupChoices with a title and rows that pair a caption
 * with a stored value. Some also set openingRule and okRule closures, which hold their own copy of
 * the rows. indexedPopup covers lists whose value is simply the row position. OpeningRow,
 * ValueAtOk and OnKey turn a stored value, a focused row or a key code into a row to focus, a
 * value to store or a key step, falling back to RowOf and the focused row's value when no rule is
 * set; the time-out helpers tie minutes to rows of kTimeoutMinutes.
 */
#include "popup_choices.h"

#include "key_driver.h"
#include "string_table.h"

#include <initializer_list>

// Searches linearly from the top, so with duplicate values the first row wins; an empty list or an
// unlisted value gives -1.
int PopupChoices::RowOf(int value) const
{
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].value == value)
            return r;
    return -1;
}

int PopupChoices::OpeningRow(int value) const
{
    // A rule may return any integer, including v itself or a row past the end; the range check on
    // the next line turns every such answer into -1, so callers only ever see a real row or none.
    // Example: SetFrameType31 has rows for 3 and 4 only, so a stored 1 gives -1 from RowOf and no
    // row is focused.
    const int row = openingRule ? openingRule(value) : RowOf(value);
    return row >= 0 && row < rows.size() ? row : -1;
}

std::optional<int> PopupChoices::ValueAtOk(int row, int value) const
{
    // Clamping first means okRule closures can index rows whenever row >= 0, which the rule in
    // SetErrorType relies on.
    if (row < 0 || row >= rows.size())
        row = -1;
    if (okRule)
        return okRule(row, value);
    // The default is the focused row's value, or the opening value unchanged when nothing is
    // focused.
    return row >= 0 ? rows[row].value : value;
}

PopupKeyStep PopupChoices::OnKey(int code, int row) const
{
    // Pop-ups built with keys false ignore every key and return kNothing.
    if (!keys)
        return {};
    const int count = static_cast<int>(rows.size());
    switch (code) {
    case qv::KeyOk:
        return {PopupKeyStep::kOk};
    case qv::KeyUp:
        // Up from row 0, or from no row (-1), does nothing.
        if (row > 0 && row < count)
            return {PopupKeyStep::kFocus, row - 1};
        return {};
    case qv::KeyDown:
        // With no row focused (-1), Down focuses row 0; on the last row, or with an empty list
        // where count - 1 is -1, nothing happens.
        if (row < count - 1)
            return {PopupKeyStep::kFocus, row + 1};
        return {};
    default:
        return {};
    }
}

QStringList PopupChoices::RowTexts() const
{
    // Captions come out in row order, so list index and row index agree.
    QStringList texts;
    for (const ChoiceRow& r : rows)
        texts << r.text;
    return texts;
}

// The cases must stay in step with kTimeoutMinutes: each returned index holds the matching minutes
// there, e.g. 30 gives 3 and kTimeoutMinutes[3] is 30; 2 reaches row 0 only through the default.
int TimeoutIndexFromMinutes(int minutes)
{
    switch (minutes) {
    case 0:
        return 5;
    case 5:
        return 1;
    case 10:
        return 2;
    case 30:
        return 3;
    case 60:
        return 4;
    default:
        return 0;
    }
}

QString TimeoutCaptionFromMinutes(int minutes)
{
    constexpr int kStrNever = 216;
    constexpr int kStrMinutes = 500;
    return minutes == 0 ? LoadStringById(kStrNever) : QString::number(minutes) + LoadStringById(kStrMinutes);
}

// Example: row 1 holds 5 minutes, so its caption is "5" followed by the minutes string; row 5
// holds 0 and gets the never caption.
QString TimeoutRowCaption(int row)
{
    if (row < 0 || row >= static_cast<int>(kTimeoutMinutes.size()))
        return {};
    return TimeoutCaptionFromMinutes(kTimeoutMinutes[static_cast<std::size_t>(row)]);
}

namespace popups {
namespace {

QString S(int id)
{
    return LoadStringById(id);
}

// Rows that stand for 0, 1, 2 ... from the top.
QList<ChoiceRow> indexed(std::initializer_list<QString> texts)
{
    QList<ChoiceRow> rows;
    for (const QString& t : texts)
        rows.append({t, static_cast<int>(rows.size())});
    return rows;
}

// Row values are row indexes 0 to 5, not minutes; TimeoutIndexFromMinutes turns a stored minute
// count into such an index.
QList<ChoiceRow> timeoutRows()
{
    QList<ChoiceRow> rows;
    for (int r = 0; r < static_cast<int>(kTimeoutMinutes.size()); ++r)
        rows.append({TimeoutRowCaption(r), r});
    return rows;
}

// Leaves openingRule and okRule unset, so opening focuses the row whose index equals the value and
// OK stores the focused row's index.
PopupChoices indexedPopup(int titleId, std::initializer_list<QString> texts, bool keys)
{
    PopupChoices c;
    c.title = S(titleId);
    c.rows = indexed(texts);
    c.keys = keys;
    return c;
}

QList<ChoiceRow> lineRows()
{
    // Eight rows valued 0 to 7; SetTckRes appends codes 8 and 9 after them.
    return indexed({QStringLiteral("V.24"), QStringLiteral("V.35"), QStringLiteral("V.36"),
                    QStringLiteral("X.21"), QStringLiteral("RS-449"), QStringLiteral("RS-485"),
                    QStringLiteral("EIA-530"), QStringLiteral("EIA-530A")});
}

// Alarm codes to insert and their texts.
QString alarmText(int code)
{
    // Code 2 has a fixed caption; 7 and any code outside 0 to 6 share the default string.
    switch (code) {
    case 0:
        return S(304);
    case 1:
        return S(310);
    case 2:
        return QStringLiteral("AIS");
    case 3:
        return S(305);
    case 4:
        return S(307);
    case 5:
        return S(308);
    case 6:
        return S(306);
    default:
        return S(309);
    }
}

// Indexed by rate code 0 to 12; SetTxDataRate stores the index itself as each row's value.
const char* const kRates[] = {"50b/s",   "75b/s",   "150b/s",  "300b/s",   "600b/s",   "1.2kb/s", "2.4kb/s",
                              "4.8kb/s", "7.2kb/s", "9.6kb/s", "19.2kb/s", "38.4kb/s", "57.6kb/s"};

} // namespace

PopupChoices Set8bit()
{
    return indexedPopup(373, {S(346), S(347)}, true);
}

PopupChoices SetCharacterLength()
{
    return indexedPopup(
        203, {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}, true);
}

PopupChoices SetCode()
{
    return indexedPopup(412, {QStringLiteral("HDB3"), QStringLiteral("AMI")}, true);
}

PopupChoices SetDataSaveLen()
{
    const QString minute = S(212);
    return indexedPopup(188,
                        {QStringLiteral("1") + minute, QStringLiteral("2") + minute,
                         QStringLiteral("5") + minute, QStringLiteral("10") + minute},
                        true);
}

PopupChoices SetDuration()
{
    return indexedPopup(205, {S(195), S(196), S(197)}, true);
}

PopupChoices SetErrorInsert(std::uint8_t errorType, int restricted)
{
    // Code errors (type 2) cannot be inserted at 1E-2: that rate is left out
    // and the rows below "Одиночная" stand for one code more than their index.
    const bool code = errorType == 2;
    PopupChoices c;
    c.title = S(456);
    c.rows = {{S(304), 0}, {S(302), 1}};
    // Example: unrestricted type 2 lists values 0, 1, 3, 4, 5, 6, 7 at rows 0 to 6, so a stored 3
    // opens on row 2 and a stored 2 on row 1; any other type lists rates 2 to 7 at rows 2 to 7 and
    // the rule leaves values as they are. When restricted, only two rows remain, so a stored 5
    // maps past the end, no row is focused and OK keeps 5.
    if (!restricted)
        for (int rate = code ? 3 : 2; rate <= 7; ++rate)
            c.rows.append({QStringLiteral("1E-%1").arg(rate), rate});
    // A rate with no row of its own (1E-2 for code errors) opens on the
    // row above it.
    c.openingRule = [code](int v) { return code && v > 1 ? v - 1 : v; };
    return c;
}

PopupChoices SetErrorType(std::uint8_t lineCode, std::uint8_t frame, std::uint8_t alarm)
{
    PopupChoices c;
    c.title = S(414);
    // Loss of signal or AIS being inserted leaves no error to add: the list
    // stays empty and only Cancel ends the pop-up.
    if (alarm == 1 || alarm == 2) {
        c.okRule = [](int, int) -> std::optional<int> { return std::nullopt; };
        return c;
    }
    // Going by SetFrameType's values, 1 and 4 are PCM30 and PCM31 and 2 and 3 the CRC framings;
    // frame 0 or above 4 leaves known false.
    const bool pcm30or31 = frame == 1 || frame == 4;
    const bool crc = frame == 2 || frame == 3;
    const bool withCrc = crc && alarm != 3; // no CRC-4 or E-bit errors while the frame is lost
    // Example: AMI (1) on frame 2 with alarm 0 gives FAS, CODE, CRC-4 and E-BIT valued 1 to 4;
    // HDB3 (0) on frame 1 gives FAS alone.
    const bool known = (lineCode == 0 || lineCode == 1) && (pcm30or31 || crc);
    if (known) {
        c.rows.append({QStringLiteral("FAS"), 1});
        if (lineCode == 1)
            c.rows.append({QStringLiteral("CODE"), 2});
        if (withCrc) {
            c.rows.append({QStringLiteral("CRC-4"), 3});
            c.rows.append({QStringLiteral("E-BIT"), 4});
        }
    }
    // With FAS as the only row, OK stores 1 even when no row is focused.
    const bool fasOnly = known && c.rows.size() == 1;
    // The rows are copied into the closure, so later changes to c.rows do not reach it; an
    // unlisted value opens on row 0, and an empty list focuses nothing.
    c.openingRule = [rows = c.rows](int v) {
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r].value == v)
                return r;
        return rows.isEmpty() ? -1 : 0;
    };
    // With no list at all (unknown line code or frame) row is -1 and OK stores 5; ValueAtOk has
    // already clamped row, so rows[row] stays in range.
    c.okRule = [fasOnly, rows = c.rows](int row, int) -> std::optional<int> {
        if (fasOnly)
            return 1;
        return row >= 0 ? rows[row].value : 5; // 5: no error type
    };
    return c;
}

PopupChoices SetErrorTypeForTerminal(std::uint8_t lineCode, std::uint8_t frame)
{
    PopupChoices c;
    c.title = S(538);
    c.keys = true;
    // A line code above 1 or a frame above 4 leaves the list empty; the rule's 0 is then dropped
    // to -1 by OpeningRow and OK keeps the opening value.
    const bool known = lineCode <= 1 && frame <= 4;
    if (known) {
        const bool framed = frame != 0;
        const bool crc = frame == 2 || frame == 3;
        // The value-0 row is listed in every known case, framed or not.
        c.rows.append({S(301), 0});
        if (framed)
            c.rows.append({QStringLiteral("FAS"), 1});
        if (lineCode == 1)
            c.rows.append({QStringLiteral("CODE"), 2});
        if (crc) {
            c.rows.append({QStringLiteral("CRC4"), 3});
            c.rows.append({QStringLiteral("E-BIT"), 4});
        }
    }
    // A type the list does not offer (CRC-4 on PCM31, say) opens on the first row.
    c.openingRule = [rows = c.rows](int v) {
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r].value == v)
                return r;
        return 0;
    };
    // Unframed HDB3 can only carry bit errors.
    const bool bitOnly = lineCode == 0 && frame == 0;
    c.okRule = [bitOnly, rows = c.rows](int row, int value) -> std::optional<int> {
        if (bitOnly)
            return 0;
        return row >= 0 ? rows[row].value : value;
    };
    return c;
}

PopupChoices SetFrameType(int framedOnly)
{
    PopupChoices c;
    c.title = S(413);
    // Values stay 1 to 4 whether or not the value-0 row is added, so rows shift; the default RowOf
    // still finds each value, and a stored 0 with framedOnly opens with no row focused.
    if (!framedOnly)
        c.rows.append({S(343), 0});
    c.rows.append({QStringLiteral("PCM30"), 1});
    c.rows.append({QStringLiteral("PCM30CRC"), 2});
    c.rows.append({QStringLiteral("PCM31CRC"), 3});
    c.rows.append({QStringLiteral("PCM31"), 4});
    return c;
}

PopupChoices SetFrameType31()
{
    PopupChoices c;
    c.title = S(413);
    // Values 3 and 4 sit at rows 0 and 1; a stored 1 or 2 focuses nothing and OK keeps it.
    c.rows = {{QStringLiteral("PCM31CRC"), 3}, {QStringLiteral("PCM31"), 4}};
    return c;
}

PopupChoices SetInterface()
{
    return indexedPopup(174, {S(208), S(207)}, true);
}

PopupChoices SetInterfaceEx()
{
    // Values 0 to 3 follow row order; the last two prefix S(388) to the first two captions.
    return indexedPopup(174, {S(208), S(207), S(388) + S(208), S(388) + S(207)}, false);
}

PopupChoices SetIntertAlarn(std::uint8_t frame)
{
    // The alarms each frame structure can carry, in the order shown.
    static const QList<int> kAlarms[] = {
        {0, 1, 2, 3, 5, 6, 7},    // PCM30
        {0, 1, 2, 3, 5, 4, 6, 7}, // PCM30CRC
        {0, 1, 2, 3, 4, 6},       // PCM31CRC
        {0, 1, 2, 3, 6},          // PCM31
    };
    PopupChoices c;
    c.title = S(473);
    if (frame < 1 || frame > 4) {
        // Nothing to insert without a frame: one blank row, and OK keeps the value.
        c.rows = {{QStringLiteral(" "), -1}};
        c.openingRule = [](int) { return -1; };
        c.okRule = [](int, int v) -> std::optional<int> { return v; };
        return c;
    }
    // kAlarms[frame - 1], so frame 1 picks the PCM30 list. Values are alarm codes, not row
    // indexes; in the PCM30CRC list 5 comes before 4.
    for (int alarm : kAlarms[frame - 1])
        c.rows.append({alarmText(alarm), alarm});
    // An alarm missing from this frame's list falls back to v used as a row index, which
    // OpeningRow turns into -1 once it lies past the last row; e.g. code 7 on PCM31 (five rows)
    // focuses nothing.
    c.openingRule = [rows = c.rows](int v) {
        for (int r = 0; r < rows.size(); ++r)
            if (rows[r].value == v)
                return r;
        return v;
    };
    return c;
}

PopupChoices SetIOMode()
{
    return indexedPopup(178, {S(329), S(330), S(331)}, false);
}

PopupChoices SetLine()
{
    // Built by hand only to pair lineRows with keys on; the title and rows are as in indexedPopup.
    PopupChoices c;
    c.title = S(174);
    c.rows = lineRows();
    c.keys = true;
    return c;
}

PopupChoices SetMuxDemux()
{
    return indexedPopup(178, {S(555), S(556)}, true);
}

PopupChoices SetOnOff()
{
    return indexedPopup(191, {QStringLiteral("OFF"), QStringLiteral("ON")}, true);
}

PopupChoices SetOutEdge(int altTitle)
{
    // altTitle picks both the title and the caption pair, with keys on either way.
    return altTitle ? indexedPopup(545, {S(198), S(199)}, true) : indexedPopup(200, {S(553), S(554)}, true);
}

PopupChoices SetParityCheckBit()
{
    // Five rows valued 0 to 4; the literal 0 and 1 captions sit at rows 2 and 3.
    return indexedPopup(204, {S(192), S(193), QStringLiteral("0"), QStringLiteral("1"), S(194)}, true);
}

PopupChoices SetPolarity()
{
    return indexedPopup(187, {S(182), S(183)}, true);
}

PopupChoices SetSendMode()
{
    return indexedPopup(175, {S(176), S(177)}, true);
}

PopupChoices SetSlotMode()
{
    return indexedPopup(211, {S(209), S(210)}, false);
}

PopupChoices SetStatisticInternal()
{
    return indexedPopup(189, {S(184), S(185), S(186)}, true);
}

PopupChoices SetStopBit(std::uint8_t twoStopBits)
{
    PopupChoices c;
    c.title = S(202);
    c.rows = {{QStringLiteral("1"), 0}};
    // The second row is either 1.5 (value 1) or 2 (value 2), never both.
    c.rows.append(twoStopBits ? ChoiceRow{QStringLiteral("2"), 2} : ChoiceRow{QStringLiteral("1.5"), 1});
    // The second row is row 1 whatever it stands for.
    c.openingRule = [two = twoStopBits != 0](int v) { return two && v == 2 ? 1 : v; };
    return c;
}

PopupChoices SetTckEdge(int altTitle)
{
    // The same caption pairs as SetOutEdge under other titles, with the keys off.
    return altTitle ? indexedPopup(546, {S(553), S(554)}, false) : indexedPopup(332, {S(198), S(199)}, false);
}

PopupChoices SetTckRes(int g703, int e1, const QString& title)
{
    PopupChoices c;
    c.title = title;
    c.rows = lineRows();
    // With both flags, E1 is row 8 and G.703 row 9, matching their values.
    if (e1)
        c.rows.append({QStringLiteral("E1"), 8});
    if (g703)
        c.rows.append({S(284), 9});
    // Without E1, G.703 takes row 8; any other code opens on the row of its
    // own index, so a stored E1 (8) opens on G.703 there.
    c.openingRule = [g703only = g703 && !e1](int v) { return g703only && v == 9 ? 8 : v; };
    return c;
}

PopupChoices SetTestMode()
{
    return indexedPopup(557, {QStringLiteral("DTE"), QStringLiteral("DCE")}, true);
}

PopupChoices SetTxClk(int receiveTitle)
{
    return indexedPopup(receiveTitle ? 544 : 379, {S(324), S(325)}, true);
}

PopupChoices SetTxDataRate(int shortList)
{
    PopupChoices c;
    c.title = S(206);
    // The short list offers 150b/s to 38.4kb/s.
    const int first = shortList ? 2 : 0, last = shortList ? 11 : 12;
    for (int code = first; code <= last; ++code)
        c.rows.append({QString::fromLatin1(kRates[code]), code});
    return c;
}

PopupChoices SetPowerOffTime()
{
    PopupChoices c;
    c.title = S(501);
    c.rows = timeoutRows();
    return c;
}

PopupChoices SetBacklightOffTime()
{
    PopupChoices c;
    c.title = S(472);
    c.rows = timeoutRows();
    return c;
}

PopupChoices SetBee()
{
    return indexedPopup(471, {S(346), S(347)}, false);
}

PopupChoices SetEFS()
{
    return indexedPopup(412, {QStringLiteral("%EFS"), QStringLiteral("EFS")}, false);
}

PopupChoices SetSystemCommu()
{
    PopupChoices c;
    c.title = S(504);
    // The link modes from 1: a mode that is no row (0, off) opens with no row
    // focused and stays as it was on OK.
    c.rows = {{S(585), 1}, {S(424), 2}};
    return c;
}

PopupChoices SetVP()
{
    return indexedPopup(411, {S(389), S(390)}, false);
}

PopupChoices SetPingCount()
{
    return indexedPopup(516, {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), S(508)}, false);
}

PopupChoices SetOverTime()
{
    return indexedPopup(517,
                        {QStringLiteral("1000ms"), QStringLiteral("2000ms"), QStringLiteral("3000ms"),
                         QStringLiteral("4000ms"), QStringLiteral("5000ms")},
                        false);
}

PopupChoices SetProtocol()
{
    return indexedPopup(524, {QStringLiteral("PPP"), QStringLiteral("HDLC"), S(525)}, false);
}

PopupChoices SetPacketRate()
{
    return indexedPopup(421, {S(419), S(420)}, false);
}

} // namespace popups
