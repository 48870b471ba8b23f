// Figure 6: an IEC 104 capture of 100,000 frames decoded as the monitoring
// windows decode it: cut into records and frame lines, each line classified
// (verdict and direction), and the same APDUs as a bare stream cut into frames
// with verdict lines. Beside it tshark dissecting the same frames from a pcap
// (one TCP segment per frame, port 2404), run as a process on the same
// machine; frames per second of each, and the goal: at least 20x tshark's.
#include "bench_report.h"

#include "u_104Parse.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Sets both the capture's size and the frame count the figure divides by. It must agree between
// the two, which holds because Run sets the quick flag before any benchmark runs.
int Frames()
{
    return bench::Quick() ? 2000 : 100000;
}

// The APDUs of a monitored session, in turn: interrogation command, its
// confirmation, a measured value (short floating point) and S and U frames.
const std::array<std::string, 5> kApdus = {
    "680E0000000064010600010000000014",
    "680E0000020064010700010000000014",
    "681202000200"
    "0D0103000100014000CDCC4C4100",
    "680401000400",
    "680443000000",
};

// Built together by TheCapture. apdus and fromOutstation are parallel by index, and text and
// stream hold the same frames in the same order.
struct Capture {
    std::string text;                 // the stored capture: one record per frame
    std::string stream;               // the same APDUs back to back
    std::vector<std::string> apdus;   // the frames, for the pcap
    std::vector<bool> fromOutstation; // direction of each
};

// Built on the first call and returned unchanged afterwards. An empty apdus marks "not yet built",
// which never holds after a build because Frames is at least 2000.
const Capture& TheCapture()
{
    static Capture c;
    if (!c.apdus.empty())
        return c;
    const int n = Frames();
    for (int i = 0; i < n; ++i) {
        // Frames cycle through the five APDUs: frame 7 uses kApdus[2].
        const std::string& apdu = kApdus[static_cast<std::size_t>(i) % kApdus.size()];
        // Even frames come from the master, odd frames from the outstation.
        const bool outstation = i % 2 == 1;
        // Each record puts the fixed leading hex text, a direction byte ("01" outstation, "00"
        // master), the APDU and the fixed trailing hex text one after another.
        c.text += "7b7b7b020000";
        c.text += outstation ? "01" : "00";
        c.text += apdu;
        c.text += "0000b7b7b7";
        // The stream carries only the APDUs, with no record framing and no direction.
        c.stream += apdu;
        c.apdus.push_back(apdu);
        c.fromOutstation.push_back(outstation);
    }
    return c;
}

void BM_Iec104Records(benchmark::State& state)
{
    const Capture& c = TheCapture();
    std::size_t right = 0;
    for (auto _ : state) {
        std::vector<std::string> lines;
        qv::tc::ExtractIec104Records(c.text, lines);
        std::string out;
        // Reset on each pass, so the check after the loop sees only the last pass's count.
        right = 0;
        for (const std::string& line : lines)
            right += qv::tc::ClassifyIec104Line(line, out, true) >= qv::tc::LineOutstationLengthRight;
        benchmark::DoNotOptimize(out);
    }
    if (right != c.apdus.size())
        state.SkipWithError("not every frame was classified right");
    // Items give Google Benchmark a frames-per-second column; the figure itself is computed from
    // the median time.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(c.apdus.size()));
}

void BM_Iec104Stream(benchmark::State& state)
{
    const Capture& c = TheCapture();
    // Declared outside the loop, so the check after it sees the last call's output.
    std::vector<std::string> lines;
    for (auto _ : state) {
        qv::tc::CheckIec104Stream(c.stream, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    // The stream must yield two lines per frame.
    if (lines.size() != 2 * c.apdus.size())
        state.SkipWithError("the stream was not cut into its frames");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(c.apdus.size()));
}

// A classic pcap of one Ethernet/IPv4/TCP segment per frame, between a master
// station (10.0.0.1:40000) and an outstation (10.0.0.2:2404), with sequence
// numbers that follow each side's bytes.
class PcapWriter {
  public:
    // Writes the 24-byte classic pcap file header in little-endian order: the magic number,
    // version 2.4, zero time zone and accuracy, a 65535 snap length and link type 1.
    explicit PcapWriter(const std::string& path) : out_(path, std::ios::binary)
    {
        le32(0xA1B2C3D4);
        le16(2);
        le16(4);
        le32(0);
        le32(0);
        le32(65535);
        le32(1); // Ethernet
    }
    bool ok() const { return bool(out_); }

    // Builds one packet (a 14-byte Ethernet header, a 20-byte IPv4 header, a 20-byte TCP header,
    // then the payload) and writes the 16-byte record header before it.
    void Segment(const std::vector<std::uint8_t>& payload, bool fromOutstation, std::uint32_t seconds)
    {
        std::vector<std::uint8_t> p;
        // The two MAC addresses differ only in their last byte, which matches the last octet of
        // each side's IP address.
        const std::array<std::uint8_t, 6> master = {2, 0, 0, 0, 0, 1}, outstation = {2, 0, 0, 0, 0, 2};
        const auto& dst = fromOutstation ? master : outstation;
        const auto& src = fromOutstation ? outstation : master;
        p.insert(p.end(), dst.begin(), dst.end());
        p.insert(p.end(), src.begin(), src.end());
        // EtherType 0x0800, IPv4.
        p.push_back(0x08);
        p.push_back(0x00);
        // IPv4
        const std::size_t ip = p.size();
        // IP header plus TCP header plus payload: a 6-byte APDU gives 46.
        const auto totalLength = static_cast<std::uint16_t>(20 + 20 + payload.size());
        const std::uint8_t srcIp = fromOutstation ? 2 : 1, dstIp = fromOutstation ? 1 : 2;
        // Version 4 with a 5-word header, the don't-fragment flag, TTL 64, protocol 6 (TCP), and
        // the checksum left zero until computed below.
        const std::uint8_t header[20] = {0x45,
                                         0,
                                         static_cast<std::uint8_t>(totalLength >> 8),
                                         static_cast<std::uint8_t>(totalLength),
                                         0,
                                         0,
                                         0x40,
                                         0,
                                         64,
                                         6,
                                         0,
                                         0,
                                         10,
                                         0,
                                         0,
                                         srcIp,
                                         10,
                                         0,
                                         0,
                                         dstIp};
        p.insert(p.end(), header, header + 20);
        // The IPv4 header checksum: the header's ten 16-bit words are summed with the checksum
        // field still zero, the carries are folded back into the low 16 bits, and the ones'
        // complement is stored at header offsets 10 and 11.
        std::uint32_t sum = 0;
        for (std::size_t i = 0; i < 20; i += 2)
            sum += static_cast<std::uint32_t>(p[ip + i] << 8 | p[ip + i + 1]);
        while (sum > 0xFFFF)
            sum = (sum & 0xFFFF) + (sum >> 16);
        p[ip + 10] = static_cast<std::uint8_t>(~sum >> 8);
        p[ip + 11] = static_cast<std::uint8_t>(~sum);
        // TCP, PSH ACK
        std::uint32_t& seq = fromOutstation ? outstationSeq_ : masterSeq_;
        const std::uint32_t ack = fromOutstation ? masterSeq_ : outstationSeq_;
        const std::uint16_t srcPort = fromOutstation ? 2404 : 40000, dstPort = fromOutstation ? 40000 : 2404;
        be16(p, srcPort);
        be16(p, dstPort);
        be32(p, seq);
        be32(p, ack);
        // A 5-word TCP header, with the PSH and ACK flags and a 65535 window.
        p.push_back(0x50);
        p.push_back(0x18);
        be16(p, 65535);
        be16(p, 0); // checksum: tshark does not check it by default
        be16(p, 0);
        p.insert(p.end(), payload.begin(), payload.end());
        seq += static_cast<std::uint32_t>(payload.size());

        // The record header: seconds, zero microseconds, and the captured and original lengths,
        // both the whole packet.
        le32(seconds);
        le32(0);
        le32(static_cast<std::uint32_t>(p.size()));
        le32(static_cast<std::uint32_t>(p.size()));
        out_.write(reinterpret_cast<const char*>(p.data()), static_cast<std::streamsize>(p.size()));
    }

  private:
    // be16 and be32 append network-order fields to the packet. le16 and le32 write the pcap's own
    // headers straight to the file, in the byte order its magic number was written in.
    static void be16(std::vector<std::uint8_t>& p, std::uint16_t v)
    {
        p.push_back(static_cast<std::uint8_t>(v >> 8));
        p.push_back(static_cast<std::uint8_t>(v));
    }
    static void be32(std::vector<std::uint8_t>& p, std::uint32_t v)
    {
        be16(p, static_cast<std::uint16_t>(v >> 16));
        be16(p, static_cast<std::uint16_t>(v));
    }
    void le16(std::uint16_t v)
    {
        const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        out_.write(b, 2);
    }
    void le32(std::uint32_t v)
    {
        le16(static_cast<std::uint16_t>(v));
        le16(static_cast<std::uint16_t>(v >> 16));
    }

    std::ofstream out_;
    // The starting sequence numbers; each advances only by its own side's payload bytes.
    std::uint32_t masterSeq_ = 1000;
    std::uint32_t outstationSeq_ = 5000;
};

// Two hex digits per byte; an odd trailing digit is dropped, and std::stoi throws on a non-hex
// pair.
std::vector<std::uint8_t> BytesOf(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// dir owns both files, which live as long as the static Pcap.
struct Pcap {
    QTemporaryDir dir;
    QString path;  // every frame
    QString empty; // no packet: what tshark's start costs
    QString error;
};

// Built once. A set path or error marks it as done, so a failed write is not retried.
Pcap& ThePcap()
{
    static Pcap p;
    if (!p.path.isEmpty() || !p.error.isEmpty())
        return p;
    p.path = p.dir.filePath(QStringLiteral("iec104.pcap"));
    const Capture& c = TheCapture();
    PcapWriter writer(p.path.toStdString());
    for (std::size_t i = 0; i < c.apdus.size(); ++i)
        writer.Segment(BytesOf(c.apdus[i]), c.fromOutstation[i], static_cast<std::uint32_t>(i / 10));
    p.empty = p.dir.filePath(QStringLiteral("empty.pcap"));
    // A writer that gets no segments leaves a pcap holding only the file header. Both writers are
    // closed when ThePcap returns, before tshark reads the files.
    const PcapWriter empty(p.empty.toStdString());
    if (!writer.ok() || !empty.ok())
        p.error = QStringLiteral("the pcaps could not be written");
    return p;
}

// tshark's dissection of a pcap, its one-line summaries read and counted:
// every frame must be shown as IEC 104.
void RunTshark(benchmark::State& state, bool frames)
{
    Pcap& pcap = ThePcap();
    if (!pcap.error.isEmpty()) {
        state.SkipWithError(pcap.error.toUtf8().constData());
        return;
    }
    // The empty pcap must produce no lines at all.
    const auto expected = frames ? static_cast<std::int64_t>(TheCapture().apdus.size()) : 0;
    // -n turns off tshark's name resolution, and -r reads the given file.
    const QStringList args = {QStringLiteral("-n"), QStringLiteral("-r"), frames ? pcap.path : pcap.empty};
    const QString home = pcap.dir.path();
    for (auto _ : state) {
        QProcess tshark;
        // No one's own preferences.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        tshark.setProcessEnvironment(env);
        // Only standard output is read; tshark's messages are discarded.
        tshark.setStandardErrorFile(QProcess::nullDevice());
        tshark.start(QStringLiteral("tshark"), args);
        if (!tshark.waitForStarted(10000)) {
            state.SkipWithError("tshark does not start (scripts/setup installs it)");
            return;
        }
        std::int64_t lines = 0, iec104 = 0;
        QByteArray pending, other;
        // Appends what has arrived and counts each complete line. A partial last line waits in
        // pending for the rest of it. The first line not shown as IEC 60870-5 is kept for the
        // error message.
        const auto take = [&] {
            pending += tshark.readAllStandardOutput();
            qsizetype at;
            while ((at = pending.indexOf('\n')) >= 0) {
                ++lines;
                const QByteArray line = pending.left(at);
                if (line.contains("IEC 60870-5")) // "-104" for S and U frames, " ASDU" for I frames
                    ++iec104;
                else if (other.isEmpty())
                    other = line;
                pending.remove(0, at + 1);
            }
        };
        // Output is counted in 50 ms waits while tshark runs, and the take after it exits collects
        // what is left.
        while (!tshark.waitForFinished(50))
            take();
        take();
        // The run fails unless tshark exits with 0 and prints exactly one IEC 104 line per frame,
        // with nothing else.
        if (tshark.exitCode() != 0 || iec104 != expected || lines != expected) {
            const std::string why = "tshark dissected " + std::to_string(iec104) + " IEC 104 frames of " +
                                    std::to_string(lines) +
                                    " lines; another: " + other.trimmed().toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
    }
    // Zero items for the empty pcap.
    state.SetItemsProcessed(state.iterations() * expected);
}

void BM_Iec104Tshark(benchmark::State& state)
{
    RunTshark(state, true);
}

// Its median time is tshark's start on its own, subtracted from BM_Iec104Tshark's in the figure.
void BM_Iec104TsharkStart(benchmark::State& state)
{
    RunTshark(state, false);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto enlist = [] {
        // The in-process decoders run on real time for at least MinTime per repetition, and only
        // their aggregates are reported, from which the median is kept.
        for (auto* b : {benchmark::RegisterBenchmark("BM_Iec104Records", BM_Iec104Records),
                        benchmark::RegisterBenchmark("BM_Iec104Stream", BM_Iec104Stream)})
            b->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(bench::MinTime())
                ->Repetitions(bench::Repetitions(5))
                ->ReportAggregatesOnly(true);
        // Each tshark measurement is one process run, so each repetition has one iteration, and
        // the median is taken over the repetitions.
        for (auto* b : {benchmark::RegisterBenchmark("BM_Iec104Tshark", BM_Iec104Tshark),
                        benchmark::RegisterBenchmark("BM_Iec104TsharkStart", BM_Iec104TsharkStart)})
            b->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1)
                ->Repetitions(bench::Repetitions(5))
                ->ReportAggregatesOnly(true);
    };
    return bench::Run(argc, argv, enlist, [](const bench::Results& r) {
        const double frames = Frames();
        const double records = r.Ms("BM_Iec104Records");
        const double stream = r.Ms("BM_Iec104Stream");
        const double tshark = r.Ms("BM_Iec104Tshark");
        const double start = r.Ms("BM_Iec104TsharkStart");
        std::printf(
            "Figure 6: an IEC 104 capture of %.0f frames, beside tshark dissecting them from a pcap\n",
            frames);
        // A median missing (-1) or zero means nothing can be divided; the start may be zero.
        if (records <= 0 || stream <= 0 || tshark <= 0 || start < 0) {
            bench::PrintNote("not measured: " + r.Error("BM_Iec104Records") + " " +
                             r.Error("BM_Iec104Stream") + " " + r.Error("BM_Iec104Tshark") + " " +
                             r.Error("BM_Iec104TsharkStart"));
            return;
        }
        // Frames per second: the capture's frames over the median time; tshark's
        // without its start (an empty pcap's run), as it would run on a longer capture.
        const double dissecting = std::max(tshark - start, 1e-3);
        const double theirs = frames / dissecting * 1e3;
        // With records at 200 ms, 100,000 frames give 500,000 frames/s, 13 times the 38,462 above.
        const double fromRecords = frames / records * 1e3;
        const double fromStream = frames / stream * 1e3;
        bench::PrintFigure("  frames/s, records cut and classified", fromRecords, theirs, "/s",
                           bench::Verdict(fromRecords >= 20 * theirs, "at least 20x tshark's"));
        bench::PrintFigure("  frames/s, bare stream with verdict lines", fromStream, theirs, "/s",
                           bench::Verdict(fromStream >= 20 * theirs, "at least 20x tshark's"));
        // The ratios with tshark's start counted divide by tshark's frames per second over its
        // whole time rather than over dissecting alone.
        bench::PrintNote(bench::Format("records: %.1f ms, stream: %.1f ms; tshark: %.0f ms for the pcap, of "
                                       "which %.0f ms its start on an empty one; with its start counted "
                                       "the ratios are %.1f and %.1f",
                                       records, stream, tshark, start, fromRecords / (frames / tshark * 1e3),
                                       fromStream / (frames / tshark * 1e3)));
    });
}
