// tc_verdicts PROTOCOL VIEW HEX...
//
// Prints, for each frame, the verdicts of every check that serves the
// protocol and view, one "check<TAB>value" line each after a "frame<TAB>HEX"
// line; verdict codes are followed by their text. Texts are printed as UTF-8.
// A check that gives several lines (CheckIec104Stream and CheckedFrameList:
// each frame, spaced, then its verdict) prints one "check<TAB>line" line for each.
// Checks that judge part of a frame (CheckFrameCode: user data and check sum)
// judge the text as given.
// Scripts compare these with other decoders (tests/tshark_crosscheck.sh).
#include "bwzfx.h"
#include "gbk.h"
#include "hex_text.h"
#include "u_104Parse.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace qv::tc;

namespace {

// Turns a GBK byte string from the engine into UTF-8 for printing, going through a QString with
// qv::fromGbk.
std::string utf8(std::string_view gbk)
{
    return qv::fromGbk(QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()))).toStdString();
}

// Formats a verdict code as "code<TAB>text". The code indexes VerdictTexts directly, so it must be
// a valid index into that table.
std::string codeText(int code)
{
    return std::to_string(code) + '\t' + utf8(VerdictTexts[static_cast<std::size_t>(code)]);
}

std::string yesNo(bool b)
{
    return b ? "true" : "false";
}

// Runs a check that writes its text into a string. The string starts out empty, and the text is
// returned as UTF-8.
std::string outText(const std::function<void(std::string&)>& check)
{
    std::string out;
    check(out);
    return utf8(out);
}

// Bytes of a hex text; nothing when it is not whole pairs of hex digits.
std::optional<std::vector<std::uint8_t>> bytesOf(std::string_view hex)
{
    // An odd length such as "ABC" is rejected here. After that, every pair goes through ParseHex,
    // and one pair that is not hex (for example "G1") makes the whole text unreadable.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto b = ParseHex(hex.substr(i, 2));
        if (!b)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*b));
    }
    return bytes;
}

// One check in the table: the name printed in front of each of its lines, the protocols and view
// that select it, and the runner that produces its text.
struct Row {
    const char* check;
    // The protocols (ProtocolNames indexes) and view it serves; an empty view serves both.
    std::vector<int> protocols;
    std::string_view view;
    // The runner gets the protocol as the GBK name matched in main, the view as given and the
    // frame argument unchanged. It returns one line, or several joined by LF.
    std::function<std::string(const std::string& protocol, const std::string& view, const std::string& frame)>
        run;
};

const std::vector<Row>& rows()
{
    const TBWZFX& e = GetBWZFX();
    // The table is built on the first call only; later calls return the same rows.
    static const std::vector<Row> table = {
        {"CdtFrameVerdict",
         {ProtoCdt, ProtoCdtD709},
         {},
         [&e](auto&, auto&, auto& f) { return codeText(e.CdtFrameVerdict(f)); }},
        {"CdtWordVerdictText",
         {ProtoCdt, ProtoCdtD709},
         {},
         [&e](auto&, auto&, auto& f) {
             return outText([&](std::string& o) { e.CdtWordVerdictText(f, o); });
         }},
        {"FrameVerdict",
         {ProtoIec101},
         ViewMonitoring,
         [&e](auto& p, auto& v, auto& f) { return codeText(e.FrameVerdict(p, v, f)); }},
        {"Iec101VerdictText",
         {ProtoIec101},
         ViewMonitoring,
         [&e](auto&, auto&, auto& f) { return outText([&](std::string& o) { e.Iec101VerdictText(f, o); }); }},
        {"FixedFrameVerdictText",
         {ProtoIec101},
         ViewMonitoring,
         [&e](auto&, auto&, auto& f) {
             return outText([&](std::string& o) { e.FixedFrameVerdictText(f, o); });
         }},
        {"SimulationVerdictText",
         {ProtoEastChina101, ProtoIec102},
         ViewSimulation,
         [&e](auto& p, auto&, auto& f) {
             return outText([&](std::string& o) { e.SimulationVerdictText(p, f, o); });
         }},
        {"CheckFrameCode",
         {ProtoCdt, ProtoIec101},
         ViewMonitoring,
         [&e](auto& p, auto& v, auto& f) { return yesNo(e.CheckFrameCode(p, v, f)); }},
        {"CheckFrameCode",
         {ProtoIec102},
         ViewSimulation,
         [&e](auto& p, auto& v, auto& f) { return yesNo(e.CheckFrameCode(p, v, f)); }},
        {"FrameVerdict",
         {ProtoSc1801},
         ViewSimulation,
         [&e](auto& p, auto& v, auto& f) { return codeText(e.FrameVerdict(p, v, f)); }},
        {"Sc1801FrameLength",
         {ProtoSc1801},
         ViewSimulation,
         [&e](auto&, auto&, auto& f) {
             const auto n = e.Sc1801FrameLength(f);
             // When Sc1801FrameLength gives no length, the word "unreadable" is printed instead of
             // a number.
             return n ? std::to_string(*n) : std::string("unreadable");
         }},
        {"CheckSc1801Xor",
         {ProtoSc1801},
         ViewSimulation,
         [&e](auto&, auto&, auto& f) { return yesNo(e.CheckSc1801Xor(f)); }},
        {"N4fVerdictText",
         {ProtoN4f},
         {},
         [&e](auto&, auto&, auto& f) { return outText([&](std::string& o) { e.N4fVerdictText(f, o); }); }},
        {"Crc16Text",
         {ProtoN4f},
         {},
         [&e](auto&, auto&, auto& f) {
             std::string crc;
             // If Crc16Text reads the frame, it prints four hex digits. For example,
             // "313233343536373839ABCD" gives "FEE8", because the two sent bytes at the end are
             // not read.
             return e.Crc16Text(f, crc) ? crc : std::string("unreadable");
         }},
        {"DnpCrc",
         {ProtoDnp},
         ViewMonitoring,
         [](auto&, auto&, auto& f) {
             // DnpCrc takes bytes, so an odd-length or non-hex frame prints "unreadable" instead.
             const auto bytes = bytesOf(f);
             if (!bytes)
                 return std::string("unreadable");
             // A fresh table is made for each frame, and DnpCrc builds it on first use.
             DnpCrcTable table;
             char hex[8];
             // "%04X" writes four upper-case digits plus the terminator into the eight-byte
             // buffer; for example, 0x82EA becomes "82EA".
             std::snprintf(hex, sizeof hex, "%04X", DnpCrc(*bytes, table));
             return std::string(hex);
         }},
        {"CheckedFrameList",
         {ProtoIec103, ProtoDnp, ProtoSouth103},
         ViewMonitoring,
         [&e](auto& p, auto& v, auto& f) {
             // One printed line per line of the list.
             std::string lines = utf8(e.CheckedFrameList(p, v, f).value_or(std::string()));
             // The list separates its lines with CRLF. Turning each CRLF into LF lets main split
             // the text into one printed line per list line.
             for (std::size_t at; (at = lines.find("\r\n")) != std::string::npos;)
                 lines.replace(at, 2, "\n");
             return lines;
         }},
        {"CheckIec104Stream",
         {ProtoIec104},
         {},
         [](auto&, auto&, auto& f) {
             // CheckIec104Stream fills lines with pairs: a spaced frame, then its verdict. Joining
             // them with LF and no final break avoids an empty last printed line.
             std::vector<std::string> lines;
             CheckIec104Stream(f, lines);
             std::string out;
             for (std::size_t i = 0; i < lines.size(); ++i)
                 out += (i == 0 ? "" : "\n") + utf8(lines[i]);
             return out;
         }},
    };
    return table;
}

// For example, N4fVerdictText has an empty view, so it serves N4F under both BW and FZ.
bool serves(const Row& row, int protocol, std::string_view view)
{
    bool named = false;
    for (const int p : row.protocols)
        named = named || p == protocol;
    return named && (row.view.empty() || row.view == view);
}

int usage(const char* why)
{
    // Exit status 2 marks a usage error.
    std::fprintf(stderr, "tc_verdicts: %s\nusage: tc_verdicts PROTOCOL BW|FZ HEX...\n", why);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return usage("a protocol, a view and at least one frame are needed");
    // ProtocolNames holds GBK texts, so the UTF-8 argument is converted before it is compared. For
    // example, "华东101" finds ProtoEastChina101.
    const auto gbk = qv::toGbk(QString::fromUtf8(argv[1]));
    const std::string protocol = gbk ? gbk->toStdString() : std::string();
    int index = -1;
    for (std::size_t i = 0; i < ProtocolNames.size(); ++i)
        if (ProtocolNames[i] == protocol)
            index = static_cast<int>(i);
    if (index < 0)
        return usage("unknown protocol");
    const std::string view = argv[2];
    if (view != ViewMonitoring && view != ViewSimulation)
        return usage("the view is BW or FZ");
    // A protocol with no check for the view is rejected before any output is printed. For example,
    // every IEC101 row serves only BW, so "IEC101 FZ" ends here.
    bool any = false;
    for (const Row& row : rows())
        any = any || serves(row, index, view);
    if (!any)
        return usage("no frame check serves this protocol and view");

    for (int i = 3; i < argc; ++i) {
        const std::string frame = argv[i];
        // The "frame" line comes first, followed by the lines of every serving check, in table
        // order.
        std::printf("frame\t%s\n", frame.c_str());
        for (const Row& row : rows())
            if (serves(row, index, view)) {
                // Splitting on LF prefixes each line of a multi-line result with the check's name.
                // An empty result still prints one line, with an empty value.
                const QStringList lines = QString::fromStdString(row.run(protocol, view, frame)).split(u'\n');
                for (const QString& line : lines)
                    std::printf("%s\t%s\n", row.check, line.toStdString().c_str());
            }
    }
    // The status is 0 whatever the verdicts are; only usage errors return 2.
    return 0;
}
