// The frame lists of the monitoring view (each frame spaced, then its verdict
// line) and the live capture's sync-word filter.
#include "bwzfx.h"
#include "capture_filter.h"
#include "tc_test_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qv::tc;

namespace {

// Asks the engine for the monitoring ("BW") view's checked list. An empty optional turns into the
// text "not served", so an unserved protocol compares as an ordinary string instead of being
// dereferenced.
QString frameList(const std::string& protocol, const std::string& text)
{
    const auto list = GetBWZFX().CheckedFrameList(protocol, "BW", text);
    return list ? unicodeOf(*list) : QStringLiteral("not served");
}

// DNP link frames: header only, one 6-byte block, a 16-byte and a 4-byte block.
const std::string kDnpHeader = "056405C001000004E921";
const std::string kDnpOneBlock = "05640BC401000004F45CC0C1013C020652C3";
const std::string kDnpTwoBlocks = "056419C4010000048202101112131415161718191A1B1C1D1E1F2703202122237A9E";

// Flips the last hex digit between '0' and '1', and any other digit becomes '0'. The frame keeps
// its length, but its final CRC byte no longer matches. For example, ...E921 becomes ...E920, as
// the header case below writes out.
std::string lastByteChanged(std::string frame)
{
    frame.back() = frame.back() == '0' ? '1' : '0';
    return frame;
}

} // namespace

// Each expected list is the frame spaced, CR LF, then its verdict. Bytes after a frame get a
// spaced line of their own with a leading blank (" AA BB ") and kInvalid. Empty text still yields
// one CR LF.
TEST(TelecontrolFrameList, Dnp)
{
    struct Case {
        std::string text;
        QString expected;
    };
    const QString crLf = QStringLiteral("\r\n");
    // Expected frames come from SpaceHexPairs, the same spacing the engine's lines use, so only
    // the line structure and verdicts are pinned by hand.
    const auto spaced = [](const std::string& hex) { return QString::fromStdString(SpaceHexPairs(hex)); };
    const Case cases[] = {
        {kDnpHeader + "AABB",
         "05 64 05 C0 01 00 00 04 E9 21" + crLf + kCorrect + crLf + " AA BB " + crLf + kInvalid},
        {kDnpHeader, spaced(kDnpHeader) + crLf + kCorrect},
        {kDnpOneBlock, spaced(kDnpOneBlock) + crLf + kCorrect},
        {kDnpTwoBlocks, spaced(kDnpTwoBlocks) + crLf + kCorrect},
        {lastByteChanged(kDnpOneBlock), spaced(lastByteChanged(kDnpOneBlock)) + crLf + kError},
        {lastByteChanged(kDnpTwoBlocks), spaced(lastByteChanged(kDnpTwoBlocks)) + crLf + kError},
        // The 16-byte block's CRC wrong, the last block right.
        {"056419C4010000048202101112131415161718191A1B1C1D1E1F2704202122237A9E",
         spaced("056419C4010000048202101112131415161718191A1B1C1D1E1F2704202122237A9E") + crLf + kError},
        {lastByteChanged(kDnpHeader), spaced(lastByteChanged(kDnpHeader)) + crLf + kError},
        {lastByteChanged(kDnpHeader) + "AABB",
         "05 64 05 C0 01 00 00 04 E9 20" + crLf + kError + crLf + " AA BB " + crLf + kInvalid},
        {"066405C001000004E921", spaced("066405C001000004E921") + crLf + kInvalid},
        // LEN below 5: no frame length, one line.
        {"056402C401000004CF73", spaced("056402C401000004CF73") + crLf + kInvalid},
        {"056402C401000004CF73AABB", spaced("056402C401000004CF73AABB") + crLf + kInvalid},
        {kDnpOneBlock.substr(0, kDnpOneBlock.size() - 2),
         spaced(kDnpOneBlock.substr(0, 34)) + crLf + kInvalid},
        {"0564", "05 64 " + crLf + kInvalid},
        {"056405C00100ZZ04E921", spaced("056405C00100ZZ04E921") + crLf + kInvalid},
        {kDnpHeader + "A", spaced(kDnpHeader + "A") + crLf + kCorrect}, // no whole byte after the frame
        {"", crLf},
    };
    // A failing case prints its input text, since many cases share an expected shape.
    for (const Case& c : cases)
        EXPECT_EQ(frameList("DNP", c.text), c.expected) << c.text;
}

// Here the length is read low byte first between two 68 marks. Unlike DNP, empty text gives an
// empty list with no CR LF at all.
TEST(TelecontrolFrameList, Iec103)
{
    struct Case {
        std::string text;
        QString expected;
    };
    const QString crLf = QStringLiteral("\r\n");
    const Case cases[] = {
        {"68AABBCCDD68", "68 AA BB CC DD 68 " + crLf + kInvalid},
        {"680200000068AABB"
         "680000000068"
         "CC",
         "68 02 00 00 00 68 AA BB " + crLf + kCorrect + crLf + "68 00 00 00 00 68 " + crLf + kCorrect + crLf +
             "CC " + crLf + kInvalid},
        // The length is sent low byte first: 01 00 is one byte, 00 01 is 256.
        {"6801000000680102", "68 01 00 00 00 68 01 " + crLf + kCorrect + crLf + "02 " + crLf + kInvalid},
        {"6800010000680102", "68 00 01 00 00 68 01 02 " + crLf + kInvalid},
        {"670100000068010268", "67 01 00 00 00 68 01 02 68 " + crLf + kInvalid},
        {"68ZZ0000006801", "68 ZZ 00 00 00 68 01 " + crLf + kInvalid},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frameList("IEC103", c.text), c.expected) << c.text;
}

// South103 is checked against Iec104StreamText's own output, and that std::string is converted
// with unicodeOf before comparing.
TEST(TelecontrolFrameList, South103IsTheIec104StreamAndOtherPairsAreNotServed)
{
    const std::string stream = "680407000000680E0000000064010600010000000014";
    std::string expected;
    Iec104StreamText(stream, expected);
    EXPECT_EQ(frameList(std::string(ProtocolNames[ProtoSouth103]), stream), unicodeOf(expected));
    // The same protocol asked in the "FZ" view gives no list at all, not a "not served" line.
    EXPECT_EQ(GetBWZFX().CheckedFrameList("DNP", "FZ", kDnpHeader), std::nullopt);
    EXPECT_EQ(frameList("IEC101", "107B017C16"), QStringLiteral("not served"));
}

// The last argument is the hold-back count. Four plus four characters release nothing, and at 16
// characters the oldest 4 come out while 12 stay as carry.
TEST(TelecontrolCaptureFilter, HoldsBackTwelveCharacters)
{
    CaptureFilter filter;
    EXPECT_EQ(filter.FilterCaptureChunk("ABCD", CaptureSyncPattern, 12), "");
    EXPECT_EQ(filter.FilterCaptureChunk("EFGH", CaptureSyncPattern, 12), "");
    EXPECT_EQ(filter.FilterCaptureChunk("IJKLMNOP", CaptureSyncPattern, 12), "ABCD");
    EXPECT_EQ(filter.CaptureCarry(), "EFGHIJKLMNOP");
    // Clear drops the carry, so the next chunk starts with nothing held back.
    filter.Clear();
    EXPECT_EQ(filter.CaptureCarry(), "");
    // Three sync words leave 20 of the 32 characters. Holding back 12 releases the first 8,
    // "01020304".
    EXPECT_EQ(filter.FilterCaptureChunk("0102EB90EB90EB900304050607080910", CaptureSyncPattern, 12),
              "01020304");
    // The pattern's given length counts.
    filter.Clear();
    // Length 4 takes only "EB90" from the pattern, so that word is removed. 24 - 4 = 20 characters
    // remain, and 20 - 12 releases 8.
    EXPECT_EQ(filter.FilterCaptureChunk("0102EB900304050607080910", "EB90EB90EB90", 4), "01020304");
    filter.Clear();
    // Length 0 removes nothing: of 24 characters, the first 12 come out with "EB90" still inside.
    EXPECT_EQ(filter.FilterCaptureChunk("0102EB900304050607080910", "EB90EB90EB90", 0), "0102EB900304");
}

// Chunk sizes 1 to 20 cut sync words at every offset, including the adjacent pair and the one near
// the end.
TEST(TelecontrolCaptureFilter, SyncWordsSplitOverChunksAreRemoved)
{
    // However the stream is cut into chunks, what is released, followed by
    // what is still held back, is the stream without its sync words.
    const std::string sync(CaptureSyncPattern);
    const std::string stream =
        "0102" + sync + "0304" + sync + sync + "0506070809101112131415" + sync + "1617";
    std::string expected;
    // The reference result is built by skipping whole sync words from left to right, with no
    // overlap between matches.
    for (std::size_t at = 0; at < stream.size();) {
        if (stream.compare(at, sync.size(), sync) == 0) {
            at += sync.size();
        } else {
            expected += stream[at++];
        }
    }
    for (std::size_t size = 1; size <= 20; ++size) {
        CaptureFilter filter;
        std::string released;
        for (std::size_t at = 0; at < stream.size(); at += size) {
            const std::string chunk = filter.FilterCaptureChunk(stream.substr(at, size), sync, 12);
            // No chunk may contain a sync word, even one assembled from pieces of earlier chunks.
            EXPECT_EQ(chunk.find(sync), std::string::npos) << "chunks of " << size;
            released += chunk;
        }
        EXPECT_EQ(released.find(sync), std::string::npos) << "chunks of " << size;
        // Flushing what is held back: one more chunk long enough to release it.
        released += filter.FilterCaptureChunk(std::string(12, '-'), sync, 12);
        EXPECT_EQ(released, expected) << "chunks of " << size;
    }
}
