/*
 * Tests how instrument event lists are decoded and stored. The unit tests build byte lists with
 * EventList, decode them through DecodeEventList and check several things: each field, the start
 * time derived from the period code, where each variant's list ends, and the exact error text for
 * malformed input. The Events fixture tests then put a whole record with its event list into the
 * buffers and run the parser. They read back the rows in Event_QV4830_Struct and check that a bad
 * event list or period fails only its own record.
 */
#include "parse_test_support.h"

#include "u_parse_events.h"

#include <random>

using namespace parsetest;

namespace {

// Decodes a built list with the QV4830 variant and period code 0 unless told otherwise. The
// reader's label "event list" is the prefix of its bounds errors, as the malformed-list cases
// expect.
std::vector<T2m_event_table_data> decode(const EventList& list, std::uint8_t period = 0,
                                         const TEventVariant& variant = kQV4830Events)
{
    return DecodeEventList(qv::ByteReader(list.bytes(), "event list"), period, variant);
}

TEST(EventList, EntryLengthFollowsTheCountMask)
{
    // This test runs under ByteOrder 2 and writes 0 back at its end, because the variable outlives
    // the test.
    ByteOrder = 2;
    // Each of the low five mask bits adds one 4-byte count after the 10-byte header, in the order
    // Fas, Crc4, E bit, code, error count. 0x1F carries all five. 0x0A (bits 1 and 3) carries Crc4
    // 70000, which needs more than 16 bits, and code 9. 0xE0 sets only bits 5 to 7, which add
    // nothing.
    const auto rows = decode(EventList()
                                 .entry(0xFE, {11, 3, 5, 12, 1, 0}, 0, 0, 0x00)
                                 .entry(0xFE, {11, 3, 5, 12, 2, 0}, 0, 0, 0x1F, {1, 2, 3, 4, 5})
                                 .entry(0xFE, {11, 3, 5, 12, 3, 0}, 0, 0, 0x0A, {70000, 9})
                                 .entry(0xFE, {11, 3, 5, 12, 4, 0}, 0, 0, 0xE0));
    ASSERT_EQ(rows.size(), 4u);
    const struct {
        std::uint32_t fas, crc4, ebit, code, errors;
    } counts[] = {{0, 0, 0, 0, 0}, {1, 2, 3, 4, 5}, {0, 70000, 0, 9, 0}, {0, 0, 0, 0, 0}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Entry i ends at minute i+1, which also shows that the entries come back in order and
        // none is skipped.
        EXPECT_EQ(rows[i].event_stop_time, QStringLiteral("2011-03-05 12:0%1:00").arg(i + 1));
        EXPECT_EQ(rows[i].Fas_event, counts[i].fas);
        EXPECT_EQ(rows[i].Crc4_event, counts[i].crc4);
        EXPECT_EQ(rows[i].E_bit_event, counts[i].ebit);
        EXPECT_EQ(rows[i].Cord_event, counts[i].code);
        EXPECT_EQ(rows[i].Error_count_event, counts[i].errors);
    }
    ByteOrder = 0;
}

TEST(EventList, FlagsBitByBit)
{
    // Flag byte 7 is 0xA5 (bits 0, 2, 5 and 7 set) and flag byte 8 is 0xFD (every bit but bit 1),
    // so each column below reads one bit of them.
    const auto rows = decode(EventList().entry(0xFE, {11, 3, 5, 12, 1, 0}, 0xA5, 0xFD, 0));
    ASSERT_EQ(rows.size(), 1u);
    const T2m_event_table_data& e = rows[0];
    EXPECT_EQ(e.signal_loss_event, 1);
    EXPECT_EQ(e.ais_event, 0);
    EXPECT_EQ(e.frame_ls_event, 1);
    EXPECT_EQ(e.crc_mf_ls_event, 0);
    EXPECT_EQ(e.cas_mf_ls_event, 0);
    EXPECT_EQ(e.pattern_loss_event, 1);
    EXPECT_EQ(e.rm_alm_event, 0);
    EXPECT_EQ(e.rm_mf_alm_event, 1);
    // Bits 3 to 7 of byte 8 have no column.
    EXPECT_EQ(e.clock_slip_event, 1);
    EXPECT_EQ(e.Octet_loss_event, 0);
    EXPECT_EQ(e.Clock_loss_event, 1);
    // Marker 0xFE gives 11 in Is_reslut_main.
    EXPECT_EQ(e.Is_reslut_main, 11);
}

TEST(EventList, PeriodStartIsTheEndMinusThePeriod)
{
    // Period code 0 subtracts 1 minute from the end time, 1 subtracts 15 and 2 subtracts 60. The
    // cases cross an hour, a day, a leap day (2012-03-01 00:30 minus 60 is 2012-02-29 23:30) and a
    // year, and the seconds (09) are kept.
    const struct {
        std::uint8_t period;
        std::array<std::uint8_t, 6> end;
        const char* start;
    } cases[] = {
        {0, {11, 3, 5, 12, 15, 0}, "2011-03-05 12:14:00"}, {1, {11, 3, 5, 12, 15, 0}, "2011-03-05 12:00:00"},
        {2, {11, 3, 5, 0, 30, 0}, "2011-03-04 23:30:00"},  {2, {12, 3, 1, 0, 30, 0}, "2012-02-29 23:30:00"},
        {1, {11, 1, 1, 0, 5, 9}, "2010-12-31 23:50:09"},
    };
    for (const auto& c : cases) {
        const auto rows = decode(EventList().entry(0xFE, c.end, 0, 0, 0), c.period);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].event_start_time, QString::fromLatin1(c.start));
    }
}

TEST(EventList, MarkersByVariant)
{
    // The list holds 0xFE, 0xFC, 0xFE, an unknown 0x00 and one more 0xFE, so the last entry shows
    // that decoding stops at the first unknown marker instead of skipping it.
    const EventList list = EventList()
                               .entry(0xFE, {11, 3, 5, 12, 1, 0}, 0, 0, 0)
                               .entry(0xFC, {11, 3, 5, 12, 2, 0}, 0, 0, 0)
                               .entry(0xFE, {11, 3, 5, 12, 3, 0}, 0, 0, 0)
                               .entry(0x00, {11, 3, 5, 12, 4, 0}, 0, 0, 0)
                               .entry(0xFE, {11, 3, 5, 12, 5, 0}, 0, 0, 0);
    const auto qv4830 = decode(list, 0, kQV4830Events);
    ASSERT_EQ(qv4830.size(), 3u); // an unknown marker ends the list
    EXPECT_EQ(qv4830[0].Is_reslut_main, 11);
    // 0xFC gives 10 where 0xFE gives 11.
    EXPECT_EQ(qv4830[1].Is_reslut_main, 10);
    EXPECT_EQ(qv4830[2].Is_reslut_main, 11);
    // The QV4810 and QV4820 variants treat 0xFC as unknown, so only the first entry survives.
    for (const TEventVariant* v : {&kQV4810Events, &kQV4820Events}) {
        const auto rows = decode(list, 0, *v);
        ASSERT_EQ(rows.size(), 1u) << v->Name; // 0xFC ends their lists
        EXPECT_EQ(rows[0].event_stop_time, QStringLiteral("2011-03-05 12:01:00"));
    }
}

TEST(EventList, MalformedListsAreRefusedWithTheReason)
{
    // Empty lists and lists that begin with an unknown marker decode to nothing.
    EXPECT_TRUE(decode(EventList()).empty());
    // raw appends bytes as they are, with no entry header.
    EXPECT_TRUE(decode(EventList().raw({0x00, 0x01})).empty());

    // Each case must throw with exactly this text. A mask of 0x03 needs two counts but only one
    // follows, so the second is missing at offset 14 of a 14-byte list. Four raw bytes cannot hold
    // the 6-byte end time at offset 1. February 30 is refused as a date. Period code 3 is refused
    // even though the entry itself is valid.
    const struct {
        EventList list;
        std::uint8_t period;
        const char* reason;
    } cases[] = {
        {EventList().entry(0xFE, {11, 3, 5, 12, 1, 0}, 0, 0, 0x03, {1}), 0,
         "event list: 4 byte(s) at offset 14 lie past its end (length 14)"},
        {EventList().raw({0xFE, 11, 3, 5}), 0,
         "event list: 6 byte(s) at offset 1 lie past its end (length 4)"},
        {EventList().entry(0xFE, {11, 2, 30, 12, 1, 0}, 0, 0, 0), 0,
         "событие в байте 0 списка событий заканчивается в 2011-02-30 12:01:00, а это неверные дата и "
         "время"},
        {EventList().entry(0xFE, {11, 3, 5, 12, 1, 0}, 0, 0, 0), 3,
         "код периода событий 3 не равен ни 0 (1 минута), ни 1 (15 минут), ни 2 (60 минут)"},
    };
    for (const auto& c : cases) {
        try {
            decode(c.list, c.period);
            // Reaching this line means nothing was thrown, which is itself the failure.
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.reason);
        }
    }
}

TEST(EventList, RandomBytesNeverReadPastTheList)
{
    // A fixed seed makes the 2000 runs the same each time. Lengths run from 0 to 79 and about a
    // quarter of the bytes are 0xFE, so markers start entries often enough; period codes 0 to 3
    // include the invalid 3.
    std::mt19937 rng(7340);
    for (int i = 0; i < 2000; ++i) {
        std::vector<std::uint8_t> bytes(rng() % 80);
        for (auto& b : bytes)
            b = std::uint8_t(rng() % 4 == 0 ? 0xFE : rng());
        // Only BoundsError and TParseError are accepted; any other exception reaches the test
        // framework and fails the test.
        try {
            const auto rows =
                DecodeEventList(qv::ByteReader(bytes, "event list"), std::uint8_t(rng() % 4), kQV4830Events);
            // Every decoded row takes at least its 10-byte header, so more rows than a tenth of
            // the bytes would mean reading past the list.
            EXPECT_LE(rows.size() * 10, bytes.size());
        } catch (const qv::BoundsError&) {
        } catch (const TParseError&) {
        }
    }
}

using Events = ParseTest;

TEST_F(Events, RecordEventsAreStoredUnderItsNumber)
{
    Package p = handheldRecord("Events");
    // Offset 59 of the record holds the event period code. 1 means 15 minutes, so the end 12:15
    // gives the start 12:00.
    p.u8(59, 1);
    // Flags 0x01 and 0x04 with mask 0x11 (bits 0 and 4) set signal loss, clock loss, Fas 3 and
    // error count 4. The second entry's 0x80 and 0x02 set rm_mf_alm and octet loss and carry no
    // counts.
    putRecord(0, p,
              EventList()
                  .entry(0xFE, {11, 3, 5, 12, 15, 0}, 0x01, 0x04, 0x11, {3, 4})
                  .entry(0xFC, {11, 3, 5, 12, 15, 0}, 0x80, 0x02, 0x00));
    const TParseResult r = parse();
    ASSERT_EQ(r.Saved, 1);
    // Four rows are written in all, two of them the event rows.
    EXPECT_EQ(r.RowsWritten, 4u);
    const auto e = rows(QStringLiteral("select * from Event_QV4830_Struct order by rowid"));
    ASSERT_EQ(e.size(), 2u);
    // Event rows carry the number their record was stored under.
    EXPECT_EQ(e[0]["bianh"].toString(), QStringLiteral("20240507001"));
    EXPECT_EQ(e[0]["event_start_time"].toString(), QStringLiteral("2011-03-05 12:00:00"));
    EXPECT_EQ(e[0]["event_stop_time"].toString(), QStringLiteral("2011-03-05 12:15:00"));
    EXPECT_EQ(e[0]["signal_loss_event"].toInt(), 1);
    EXPECT_EQ(e[0]["Clock_loss_event"].toInt(), 1);
    EXPECT_EQ(e[0]["Fas_event"].toInt(), 3);
    EXPECT_EQ(e[0]["Error_count_event"].toInt(), 4);
    EXPECT_EQ(e[0]["Is_reslut_main"].toInt(), 11);
    EXPECT_EQ(e[1]["rm_mf_alm_event"].toInt(), 1);
    EXPECT_EQ(e[1]["Octet_loss_event"].toInt(), 1);
    EXPECT_EQ(e[1]["Fas_event"].toInt(), 0);
    EXPECT_EQ(e[1]["Is_reslut_main"].toInt(), 10);
}

TEST_F(Events, VariantsStoreTheirOwnColumns)
{
    // The period code is 0 when putRecord runs and 2 afterwards. The start 11:15 (12:15 minus 60
    // minutes) in every row shows the writers read the 2.
    records->EventPeriodCodes[0] = 0;
    // Flag byte 8 of 0x07 sets clock slip, octet loss and clock loss.
    putRecord(0, Package(), EventList().entry(0xFE, {11, 3, 5, 12, 15, 0}, 0, 0x07, 0));
    records->EventPeriodCodes[0] = 2;
    // The three writers are called directly, each under its own number, inside one transaction
    // that is committed before the rows are read. Each returns one written row.
    qv::Transaction t(dm.cnnQuorvanePro);
    EXPECT_EQ(GetParse().WriteQV4810Events(*graphs, *records, 0, QStringLiteral("A")), 1u);
    EXPECT_EQ(GetParse().WriteQV4820Events(*graphs, *records, 0, QStringLiteral("B")), 1u);
    EXPECT_EQ(GetParse().WriteQV4830Events(*graphs, *records, 0, QStringLiteral("C")), 1u);
    t.commit();
    const auto e = rows(QStringLiteral("select * from Event_QV4830_Struct order by bianh"));
    ASSERT_EQ(e.size(), 3u);
    for (const QVariantMap& row : e) {
        EXPECT_EQ(row["clock_slip_event"].toInt(), 1);
        EXPECT_EQ(row["event_start_time"].toString(), QStringLiteral("2011-03-05 11:15:00"));
    }
    // Ordered by number, e[0] is the QV4810 row, which stores neither loss column nor
    // Is_reslut_main. The QV4820 row stores both losses but not Is_reslut_main.
    EXPECT_TRUE(e[0]["Octet_loss_event"].isNull());
    EXPECT_TRUE(e[0]["Clock_loss_event"].isNull());
    EXPECT_TRUE(e[0]["Is_reslut_main"].isNull());
    EXPECT_EQ(e[1]["Octet_loss_event"].toInt(), 1);
    EXPECT_EQ(e[1]["Clock_loss_event"].toInt(), 1);
    EXPECT_TRUE(e[1]["Is_reslut_main"].isNull());
    EXPECT_EQ(e[2]["Is_reslut_main"].toInt(), 11);
}

TEST_F(Events, AnUnknownPeriodFailsTheRecordOnlyWhenItHasEvents)
{
    Package withEvents = handheldRecord("With events", 0, 1);
    // Period code 5 is invalid, yet only the record with events fails; the record without events
    // is saved with its detail row.
    withEvents.u8(59, 5);
    putRecord(1, withEvents, EventList().entry(0xFE, {11, 3, 5, 12, 15, 0}, 0, 0, 0));
    Package without = handheldRecord("Without", 0, 2);
    without.u8(59, 5);
    putRecord(0, without);
    const TParseResult r = parse();
    EXPECT_EQ(r.Saved, 1);
    ASSERT_EQ(r.Failures.size(), 1u);
    // Slot 1 is reported as record 2.
    EXPECT_EQ(r.Failures[0].Text(),
              QStringLiteral("Запись 2 \"With events\" не сохранена: код периода событий 5 "
                             "не равен ни 0 (1 минута), ни 1 (15 минут), ни 2 (60 минут)"));
    EXPECT_EQ(rows(QStringLiteral("select record_Name from Master_Result"))[0]["record_Name"].toString(),
              QStringLiteral("Without"));
    EXPECT_EQ(count(QStringLiteral("Detail_QV4830_Struct")), 1);
    EXPECT_EQ(count(QStringLiteral("Event_QV4830_Struct")), 0);
}

TEST_F(Events, ATruncatedListDropsItsRecord)
{
    // The raw second entry has mask 0x01 but no count, so its 4 bytes at offset 20 lie past the
    // 20-byte list. The reader label names the slot ("event data 0").
    putRecord(
        0, handheldRecord("Cut"),
        EventList().entry(0xFE, {11, 3, 5, 12, 15, 0}, 0, 0, 0).raw({0xFE, 11, 3, 5, 12, 16, 0, 0, 0, 0x01}));
    const TParseResult r = parse();
    // The first, complete entry does not save the record: none of its rows is written.
    EXPECT_EQ(r.Saved, 0);
    ASSERT_EQ(r.Failures.size(), 1u);
    EXPECT_EQ(r.Failures[0].Reason,
              QStringLiteral("event data 0: 4 byte(s) at offset 20 lie past its end (length 20)"));
    EXPECT_EQ(count(QStringLiteral("Master_Result")), 0);
    EXPECT_EQ(count(QStringLiteral("Event_QV4830_Struct")), 0);
}

} // namespace
