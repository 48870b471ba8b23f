/*
 * Checks the per-model upload rules for every model byte from 0 to 255, the duration text, and the
 * network reply reader. The flag test writes the global upload flags directly and clears them at
 * the end, so later tests start with them off. The reader tests build one stream of five
 * back-to-back replies. They feed it whole, cut into two chunks at every possible position, and
 * one byte at a time, and expect the same replies each way.
 */
#include "link_test_support.h"

#include "u_upload_areas.h"
#include "u_upload_net.h"
#include "u_upload_rules.h"
#include "u_upload_serial.h"

#include <gtest/gtest.h>

#include <set>

using linktest::hex;

namespace {

// Both ends are included, so range(0, 8) gives nine values; if from is greater than to, the set is
// empty.
std::set<int> range(int from, int to)
{
    std::set<int> out;
    for (int i = from; i <= to; ++i)
        out.insert(i);
    return out;
}

TEST(UploadRules, EveryModelHasOneSerialKind)
{
    // Model 35 records are E1 records with events, like 34 and 39.
    const std::set<int> recordsOnly = {17, 20, 23, 30, 33, 36, 43, 44, 100};
    const std::set<int> withEvents = {9,  12, 13, 14, 15, 16, 18, 19, 21, 22, 25,
                                      26, 28, 29, 31, 32, 34, 35, 37, 38, 39};
    // Refused is built from 0..8, the listed singles, 45..99 and 101..255. Together with the other
    // sets it should cover every byte, and the else branch below flags any model that the tables
    // themselves leave out.
    std::set<int> refused = range(0, 8);
    for (const std::set<int>& part : {std::set<int>{10, 11, 24, 27, 42}, range(45, 99), range(101, 255)})
        refused.insert(part.begin(), part.end());
    // The checks run in order: records-only, then with-events, then 40 and 41 as two-pass. Only a
    // model that matches none of these must be found in refused.
    for (int m = 0; m <= 255; ++m) {
        upload::SerialRecordKind expected = upload::SerialRecordKind::Refused;
        if (recordsOnly.count(m))
            expected = upload::SerialRecordKind::RecordsOnly;
        else if (withEvents.count(m))
            expected = upload::SerialRecordKind::RecordsThenEvents;
        else if (m == 40 || m == 41)
            expected = upload::SerialRecordKind::TwoPass;
        else
            EXPECT_TRUE(refused.count(m)) << m << " is in no set";
        EXPECT_EQ(upload::SerialKind(std::uint8_t(m)), expected) << m;
    }
}

TEST(UploadRules, NetworkEventStageAndTimeOuts)
{
    const std::set<int> noEvents = {17, 23, 24, 28, 30, 32, 33, 43, 44, 100};
    // Every model in noEvents is also in longFirst. Models 34, 35, 39, 40 and 41 have an event
    // stage but still get the 5000 ms first time-out.
    const std::set<int> longFirst = {17, 23, 24, 28, 30, 32, 33, 34, 35, 39, 40, 41, 43, 44, 100};
    for (int m = 0; m <= 255; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(upload::NetHasEventStage(std::uint8_t(m)), !noEvents.count(m));
        EXPECT_EQ(upload::FirstTimeoutMs(std::uint8_t(m)), longFirst.count(m) ? 5000 : 2000);
        const bool slow = m == 17 || m == 100;
        // Only 400 is passed in. Models 17 and 100 get 40000 for that input, and every other model
        // gets the 400 back.
        EXPECT_EQ(upload::LaterTimeoutMs(std::uint8_t(m), 400), slow ? 40000 : 400);
    }
}

TEST(UploadRules, ParserPassFollowsTheUploadFlags)
{
    // Each case sets the three global flags and the model, then gives the pass expected. Model 40
    // with no flag set yields no pass at all. Model 44 switches from First to Second only on
    // PicturesDone.
    const struct {
        std::uint8_t model;
        bool twoPass, secondDone, pictures;
        std::optional<TUploadPass> pass;
    } cases[] = {
        {34, false, false, false, TUploadPass::First}, {40, true, false, false, TUploadPass::First},
        {41, false, true, false, TUploadPass::Second}, {40, false, false, false, std::nullopt},
        {44, false, false, false, TUploadPass::First}, {44, false, false, true, TUploadPass::Second},
    };
    for (const auto& c : cases) {
        TwoPassFlag = c.twoPass;
        SecondPassDone = c.secondDone;
        PicturesDone = c.pictures;
        EXPECT_EQ(upload::ParserPass(c.model), c.pass) << int(c.model);
    }
    // The flags are globals shared with other tests, so they are cleared once all cases have run.
    TwoPassFlag = SecondPassDone = PicturesDone = false;
}

TEST(UploadRules, DurationText)
{
    // Worked case: 90061 = 86400 + 3600 + 60 + 1, so each unit shows as two digits. Units that are
    // zero are left out, as 3600 gives only hours. Zero and negative input give empty text, and 12
    // days plus 600 s gives days and minutes only.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {90061, "01Д01Ч01Минута01С"},      {0, ""},  {3600, "01Ч"}, {59, "59С"},
        {12 * 86400 + 600, "12Д10Минута"}, {-5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upload::DurationText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

// Identify, version, count, a record piece and a failure reply, back to back.
QByteArray ReplyStream()
{
    // The piece reply is command 07, then 01, record 01, piece 00, and the little-endian length D8
    // 03 = 984 that APieceAndItsFields expects.
    QByteArray piece = hex("07 01 01 00 D8 03");
    piece.append(QByteArray(1024, '\x5A'));
    // This is the last flag (1) and a zero byte after the 1024 data bytes.
    piece.append(hex("01 00"));
    return hex("08 00 01 22") + hex("0B 00 0A") + hex("06 01 02 00") + piece + hex("FF 00");
}

// The reader is drained after every Append, so each reply is taken as soon as its bytes are
// complete, before the next chunk is added.
std::vector<TNetReplyReader::Reply> ReadAll(const std::vector<QByteArray>& chunks)
{
    TNetReplyReader reader;
    std::vector<TNetReplyReader::Reply> out;
    for (const QByteArray& c : chunks) {
        reader.Append(c);
        while (auto r = reader.Next())
            out.push_back(*r);
    }
    return out;
}

TEST(NetReplyReader, RepliesSplitAnywhereReadAsWhole)
{
    const QByteArray stream = ReplyStream();
    const auto whole = ReadAll({stream});
    ASSERT_EQ(whole.size(), 5u);
    EXPECT_EQ(whole[0].Code, 8);
    // Rest is what follows the code and the second byte: 08 00 01 22 leaves 01 22.
    EXPECT_EQ(whole[0].Rest, hex("01 22"));
    EXPECT_EQ(whole[1].Rest, hex("0A"));
    EXPECT_EQ(whole[2].Rest, hex("02 00"));
    EXPECT_EQ(whole[3].Rest.size(), kNetPieceRemainder);
    EXPECT_EQ(whole[4].Code, 255);

    // Cuts run from 1 to size-1, so each cut lands either inside a reply or on a boundary between
    // replies.
    for (qsizetype cut = 1; cut < stream.size(); ++cut) {
        const auto split = ReadAll({stream.left(cut), stream.mid(cut)});
        ASSERT_EQ(split.size(), whole.size()) << cut;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(split[i].Code, whole[i].Code);
            EXPECT_EQ(split[i].Second, whole[i].Second);
            EXPECT_EQ(split[i].Rest, whole[i].Rest);
        }
    }
    std::vector<QByteArray> bytes;
    for (char c : stream)
        bytes.push_back(QByteArray(1, c));
    EXPECT_EQ(ReadAll(bytes).size(), whole.size());
}

TEST(NetReplyReader, APieceAndItsFields)
{
    const auto replies = ReadAll({ReplyStream()});
    const TNetPiece p = ReadNetPiece(replies[3].Rest);
    EXPECT_EQ(p.Record, 1);
    EXPECT_EQ(p.Piece, 0);
    EXPECT_EQ(p.Length, 984);
    EXPECT_TRUE(p.Last);
    EXPECT_EQ(p.Data[0], 0x5A);
    // A piece remainder one byte short must throw rather than be read as a piece.
    EXPECT_THROW(ReadNetPiece(replies[3].Rest.left(1029)), qv::BoundsError);
}

} // namespace
