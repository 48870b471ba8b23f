// Rendering captures as the detail windows show them, and the frame markers
// coloured over the result: golden texts per protocol, written out by hand.
#include "capture_render.h"
#include "tc_test_frames.h"
#include "tc_test_texts.h"
#include "tc_texts.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv::tc;

namespace {

const QString kCdtLine1 =
    QStringLiteral(" EB 90 EB 90 EB 90 71 61 02 01 02 8D 00 01 02 03 04 1C 01 05 06 07 ");
const QString kCdtLine2 = QStringLiteral(" 08 FD  ");
const QString kVariableLine = QStringLiteral(" 68 09 09 68 08 01 64 01 06 01 00 00 14 89 16  ");
const QString kCrLf = QStringLiteral("\r\n");

std::string name(ProtocolIndex index)
{
    return std::string(ProtocolNames[index]);
}

QString render(const std::string& capture, const std::string& protocol, int width,
               const std::string& view = "BW", const std::string& command = {})
{
    return unicodeOf(
        RenderCaptureText(capture, protocol, width, view, command, static_cast<int>(command.size())));
}

// The lines of a rendered text (CR LF removed), the last blank one included.
QStringList lines(const QString& text)
{
    return text.split(kCrLf);
}

// An IEC 101 variable frame with n user-data bytes 01, 02, ... and its sum.
std::string variableFrame(int n)
{
    std::string frame;
    const auto hex = [&frame](int byte) {
        static const char digits[] = "0123456789ABCDEF";
        frame += digits[(byte >> 4) & 15];
        frame += digits[byte & 15];
    };
    hex(0x68), hex(n), hex(n), hex(0x68);
    int sum = 0;
    for (int i = 1; i <= n; ++i) {
        hex(i);
        sum += i;
    }
    hex(sum & 255), hex(0x16);
    return frame;
}

} // namespace

TEST(CaptureRender, SpacingRoutines)
{
    struct Case {
        std::string text;
        std::string pairs;
        std::string eachLine;
    };
    const Case cases[] = {
        {"EB90EB90EB90", "EB 90 EB 90 EB 90 ", "EB 90 EB 90 EB 90  "},
        {"EB 90 EB 90 EB 90 ", "EB 90 EB 90 EB 90 ", "EB 90 EB 90 EB 90  "},
        {"ABC", "AB C", "AB C "},
        {"AB C", "AB  C", "AB  C "},
        {"A B CD", "AB CD ", "AB CD  "},
        {"  ", "", ""},
        {"", "", ""},
        {"0102\r\n0304", "01 02 03 04 ", "01 02 \r\n 03 04  "}, // a line break is a blank to close up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpacePairs(c.text), c.pairs) << c.text;
        EXPECT_EQ(SpaceEachLine(c.text), c.eachLine) << c.text;
    }
    EXPECT_EQ(StripBlanks(" A\tB\r\nC \xBD\xE1"), "ABC\xBD\xE1");
    EXPECT_EQ(WrapHexText("01 02 03 04 05", 4), "01 02 \r\n 03 04 \r\n 05 ");
    EXPECT_EQ(WrapHexText("010203", 6), "01 02 03 ");
    EXPECT_EQ(WrapHexText("0102030", 4), "01 02 \r\n 03 0");
}

TEST(CaptureRender, CdtMonitoringDropsJunkAndSplitsTheSurplusOfTheLastFrame)
{
    const QString block = kCdtLine1 + kCrLf + kCdtLine2 + kCrLf + " " + kCorrect + kCrLf;
    EXPECT_EQ(render("0102" + kCdtFrame + kCdtFrame, "CDT", 44), block + block + " ");

    // Surplus in the last frame: frame and surplus with a verdict each; in an
    // earlier frame it stays on the frame's line.
    const std::string surplus = "0A0B0C0D0E0F";
    const QStringList last = lines(render(kCdtFrame + surplus + kCdtFrame + surplus, "CDT", 44));
    EXPECT_EQ(last, (QStringList{kCdtLine1, " 08 FD 0A 0B 0C 0D 0E 0F  ", " " + kCorrect, kCdtLine1,
                                 kCdtLine2, " " + kCorrect, " 0A 0B 0C 0D 0E 0F  ", " " + kInvalid, " "}));

    // The D709 sync word and the other names of the family.
    const std::string d709 = "D709D709D709" + kCdtFrame.substr(12);
    EXPECT_TRUE(render(d709, "CDT-D709", 44).startsWith(" D7 09 D7 09 D7 09 71 61"));
    for (const ProtocolIndex p : {ProtoDisa, ProtoXt9702})
        EXPECT_EQ(render(kCdtFrame, name(p), 44), render(kCdtFrame, "CDT", 44));
}

TEST(CaptureRender, CdtSimulationPutsCommandCopiesOnLinesOfTheirOwn)
{
    const std::string command = "AA55AA55AA55";
    const QStringList out = lines(render(kCdtFrame + command, "CDT", 44, "FZ", command));
    EXPECT_EQ(out, (QStringList{kCdtLine1, kCdtLine2, " " + kCorrect, " AA 55 AA 55 AA 55  ", " " + kInvalid,
                                " "}));
    // An empty capture still shows its verdict.
    EXPECT_EQ(render("", "CDT", 44, "FZ"), " " + kInvalid + kCrLf + " ");
}

TEST(CaptureRender, WidthsCutByDigitsOrBySpacedCharacters)
{
    // "无规约" counts characters of the spaced text: 63 = 21 bytes.
    std::string bytes70;
    for (int i = 0; i < 70; ++i)
        bytes70 += "A1";
    const QStringList unframed = lines(render(bytes70, name(ProtoNone), 63));
    ASSERT_EQ(unframed.size(), 5);
    const QString pair = QStringLiteral("A1 ");
    EXPECT_EQ(unframed[0], " " + pair.repeated(20) + "A1");
    EXPECT_EQ(unframed[1], unframed[0]);
    EXPECT_EQ(unframed[2], unframed[0]);
    EXPECT_EQ(unframed[3], " " + pair.repeated(7));
    EXPECT_EQ(unframed[4], " ");
    EXPECT_EQ(render("0102", name(ProtoNone), 63), "01 02 \r\n ");

    // Other protocols cut the hex digits: 44 = 22 bytes a line.
    const std::string frame = variableFrame(24);
    ASSERT_EQ(frame.size(), 60u);
    const QStringList iec101 = lines(render(frame, "IEC101", 44));
    ASSERT_EQ(iec101.size(), 4);
    EXPECT_EQ(StripBlanks(iec101[0].toStdString()), frame.substr(0, 44));
    EXPECT_EQ(StripBlanks(iec101[1].toStdString()), frame.substr(44));
    EXPECT_EQ(iec101[2], " " + kCorrect);
}

TEST(CaptureRender, Iec101Family)
{
    const QString fixedBlock = " 10 7B 01 7C 16  " + kCrLf + " " + kCorrect + kCrLf;
    const QString variableBlock = kVariableLine + kCrLf + " " + kCorrect + kCrLf;
    EXPECT_EQ(render(kFixed + "E5" + kVariable, name(ProtoEastChina101), 44),
              fixedBlock + " E5  " + kCrLf + " " + kShortAck + kCrLf + variableBlock + " ");
    // Variable frames first; text before the first frame is dropped.
    EXPECT_EQ(render("AB" + kVariable + kFixed, "IEC101", 44), variableBlock + fixedBlock + " ");
    EXPECT_EQ(render(kVariable, name(ProtoNational101), 44), variableBlock + " ");
    // A capture without frame start is one frame.
    EXPECT_EQ(render("AABB", "IEC101", 44), " AA BB  " + kCrLf + " " + kInvalid + kCrLf + " ");
}

TEST(CaptureRender, OtherRulesAndNamesWithoutRule)
{
    for (const std::string& protocol :
         {name(ProtoSouth103), name(ProtoIec104), std::string("XYZ"), std::string()})
        EXPECT_EQ(render(kFixed, protocol, 44), QString()) << protocol;

    // IEC102: no frame start, and the empty capture.
    EXPECT_EQ(render("AABBCC", "IEC102", 44), " AA BB CC  " + kCrLf + " " + kInvalid + kCrLf + " ");
    EXPECT_EQ(render("", "IEC102", 44, "FZ"), QString());
    // A variable frame after a lone "68", no "10" anywhere: the search moves
    // on past that "68" and stops at the frame.
    EXPECT_TRUE(render("6800"
                       "6802026822335516",
                       "IEC102", 44)
                    .startsWith(" 68 02 02 68 22 33 55 16"));
    // No frame start anywhere: the whole text is one frame.
    EXPECT_EQ(render("AA10BB", "IEC102", 44), " AA 10 BB  " + kCrLf + " " + kInvalid + kCrLf + " ");

    // DNP: verdict lines as the engine gives them (BW), spaced (FZ).
    const std::string dnp = "05640BC401000004F45CC0C1013C020652C3";
    const QString hex = QStringLiteral(" 05 64 0B C4 01 00 00 04 F4 5C C0 C1 01 3C 02 06 52 C3 ");
    EXPECT_EQ(render("AA" + dnp, "DNP", 44), hex + kCrLf + " " + kCorrect + kCrLf + " ");
    EXPECT_EQ(render(dnp, "DNP", 44, "FZ"),
              hex + kCrLf + QStringLiteral(" 结 果 ： 报 文 正 确") + kCrLf + " ");

    // IEC103 spaces its verdict lines in both views.
    EXPECT_EQ(render("680200000068AABB", "IEC103", 44), QStringLiteral(" 68 02 00 00 00 68 AA BB ") + kCrLf +
                                                            QStringLiteral(" 结 果 ： 报 文 正 确") + kCrLf +
                                                            " ");

    // SC1801: the sync word is dropped and each frame of its announced length
    // gets its verdict.
    const std::string sc = "AABB0002CCDDFD";
    EXPECT_EQ(lines(render("EB90EB90EB90" + sc + sc, "SC1801", 44)),
              (QStringList{" AA BB 00 02 CC DD FD  ", " " + kCorrect, " AA BB 00 02 CC DD FD  ",
                           " " + kCorrect, " "}));
}

TEST(CaptureRender, ProgressStaysInRangeAndOnlyTheUnframedRuleCloses)
{
    for (const std::string& protocol : {std::string("CDT"), name(ProtoNone)}) {
        std::vector<int> positions;
        int closed = 0;
        const RenderProgress progress{[&positions](int p) { positions.push_back(p); },
                                      [&closed] { ++closed; }};
        std::string capture;
        for (int i = 0; i < 120; ++i)
            capture += kCdtFrame;
        RenderCaptureText(capture, protocol, 44, "BW", {}, 0, progress);
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.back(), 100);
        for (const int p : positions)
            EXPECT_TRUE(p >= 0 && p <= 100) << p;
        EXPECT_EQ(closed, protocol == "CDT" ? 0 : 1);
    }
}

namespace {

struct Coloured {
    std::string text;
    MarkerColour colour;
    bool operator==(const Coloured&) const = default;
};

std::vector<Coloured> markers(const std::string& protocol, const std::string& rendered)
{
    std::vector<Coloured> out;
    for (const MarkerSpan& m : HighlightFrameMarkers(protocol, rendered)) {
        EXPECT_LE(m.span.start + m.span.length, static_cast<int>(rendered.size()));
        out.push_back(
            {rendered.substr(static_cast<std::size_t>(m.span.start), static_cast<std::size_t>(m.span.length)),
             m.colour});
    }
    return out;
}

constexpr MarkerColour R = MarkerColour::Red;
constexpr MarkerColour B = MarkerColour::Blue;
constexpr MarkerColour F = MarkerColour::Fuchsia;

} // namespace

TEST(FrameMarkers, PerProtocol)
{
    const std::string verdict = " \xBD\xE1\xB9\xFB\xA3\xBA\xB1\xA8\xCE\xC4\xD5\xFD\xC8\xB7\r\n";
    struct Case {
        std::string protocol;
        std::string text;
        std::vector<Coloured> expected;
    };
    const Case cases[] = {
        {"CDT", " EB 90 EB 90 EB 90 71 61\r\n" + verdict + " ", {{"EB 90 EB 90 EB 90", R}}},
        {"CDT", " EB 90 EB 61\r\n ", {{"EB 90 EB", R}}},
        {"CDT-D709", " D7 09 D7 09 D7 09 71\r\n ", {{"D7 09 D7 09 D7 09", R}}},
        {"IEC101", " 10 7B 01 7C 16  \r\n" + verdict + " E5  \r\n ", {{"10", R}, {"16", B}, {"E5", F}}},
        {"SC1801",
         " 01 02 03\r\n 04 05\r\n" + verdict + " 06 07\r\n" + verdict + " ",
         {{"01", R}, {"06", R}}},
        {"IEC103", " 68 02 00 00 00 68 AA\r\n ", {{"68", R}, {"68", R}}},
        {"IEC103", " 68 02 00 00 00 00 68\r\n ", {}},
        {"DNP", " 05 64 0B\r\n ", {{"05", R}, {"64", R}}},
        {"DNP", " 05 00 64\r\n ", {}},
        {name(ProtoNone), " EB 90 10 16 E5\r\n ", {}},
        {name(ProtoSouth103), " 68 02 00 00 00 68\r\n ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markers(c.protocol, c.text), c.expected) << c.protocol << c.text;

    // Positions count bytes, CR LF as two: the 17 red characters start at 1.
    const auto cdt = HighlightFrameMarkers("CDT", " EB 90 EB 90 EB 90 71\r\n ");
    ASSERT_EQ(cdt.size(), 1u);
    EXPECT_EQ(cdt[0].span, (TextSpan{1, 17}));
}

TEST(FrameMarkers, RenderedCapturesAndTheProgressWindow)
{
    const std::string rendered =
        RenderCaptureText(kFixed + "E5" + kVariable, name(ProtoEastChina101), 44, "BW", {}, 0);
    EXPECT_EQ(markers(name(ProtoEastChina101), rendered),
              (std::vector<Coloured>{{"10", R}, {"16", B}, {"68", R}, {"16", B}, {"E5", F}}));

    int closed = 0;
    std::vector<int> positions;
    const RenderProgress progress{[&positions](int p) { positions.push_back(p); }, [&closed] { ++closed; }};
    HighlightFrameMarkers("DNP", " 05 64\r\n ", progress);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(positions.back(), 100);
    HighlightFrameMarkers(name(ProtoNone), " 05 64\r\n ", progress);
    EXPECT_EQ(closed, 1);
}
