// The event upload entries, and holding the database without opening it.
#include "EventLog.h"
#include "EventUpload.h"
#include "storage_fixture.h"

#include <QFile>

#include <array>
#include <atomic>
#include <future>
#include <thread>

namespace {

using Entry = std::vector<std::uint8_t>;

// Only the valid flag and the end time are set, since an entry takes its time stamp from the
// period's end.
CEventRecord periodEnding(RecordDateTime end)
{
    CEventRecord r;
    r.SetValid(1);
    r.SetEndTimeFields(end);
    return r;
}

// The buffer holds the largest entry, and only the n bytes that WriteEventEntry reports are kept.
Entry entryOf(const CEventRecord& r, std::uint8_t marker = 0xFE)
{
    std::array<std::uint8_t, kEventEntryMaxSize> out{};
    const int n = WriteEventEntry(r, marker, out.data());
    return Entry(out.begin(), out.begin() + n);
}

TEST(EventUploadTest, OneEntryWithFasErrorsOnly)
{
    CEventRecord r = periodEnding({2024, 5, 7, 8, 9, 10});
    r.SetFASError(3);
    // The entry has ten fixed bytes: marker, year within the century, month, day, hour, minute,
    // second, two alarm bytes and the error mask. FASError 3 then follows as a four-byte count,
    // low byte first.
    EXPECT_EQ(entryOf(r), (Entry{0xFE, 24, 5, 7, 8, 9, 10, 0, 0, 1, 3, 0, 0, 0}));
}

TEST(EventUploadTest, EveryFlagHasItsBit)
{
    using Set = void (CEventRecord::*)(std::uint32_t);
    struct Case {
        Set set;
        int byte;
        std::uint8_t bit;
    };
    const Case cases[] = {
        {&CEventRecord::SetSignalLoss, 7, 0x01},    {&CEventRecord::SetAIS, 7, 0x02},
        {&CEventRecord::SetFrameLoss, 7, 0x04},     {&CEventRecord::SetCRCMFrameLoss, 7, 0x08},
        {&CEventRecord::SetCASMFrameLoss, 7, 0x10}, {&CEventRecord::SetPatternLoss, 7, 0x20},
        {&CEventRecord::SetRemoteAlarm, 7, 0x40},   {&CEventRecord::SetRemoteMFAlarm, 7, 0x80},
        {&CEventRecord::SetClockSlip, 8, 0x01},     {&CEventRecord::SetOctetLoss, 8, 0x02},
        {&CEventRecord::SetClockLoss, 8, 0x04},     {&CEventRecord::SetFASError, 9, 0x01},
        {&CEventRecord::SetCRC4Error, 9, 0x02},     {&CEventRecord::SetEBitError, 9, 0x04},
        {&CEventRecord::SetCodeError, 9, 0x08},     {&CEventRecord::SetBitError, 9, 0x10},
    };
    for (const Case& c : cases) {
        CEventRecord r = periodEnding({2024, 1, 1, 0, 0, 0});
        (r.*c.set)(5); // alarm seconds count as a flag whatever their number
        const Entry e = entryOf(r);
        for (int b = 7; b <= 9; ++b)
            EXPECT_EQ(e[b], b == c.byte ? c.bit : 0) << "byte " << b << " for bit " << int(c.bit);
    }
}

TEST(EventUploadTest, CountsFollowTheMaskOrderAndYearsWrap)
{
    CEventRecord r = periodEnding({2100, 12, 31, 23, 59, 58});
    r.SetBitError(0x05040302);
    r.SetFASError(1);
    r.SetCodeError(0xFFFFFFFF);
    r.SetEBitError(2);
    r.SetCRC4Error(3);
    const Entry e = entryOf(r, 0xFC);
    // With all five errors set, the 10 fixed bytes plus five 4-byte counts make 30.
    ASSERT_EQ(e.size(), 30u);
    EXPECT_EQ(e[0], 0xFC);
    EXPECT_EQ(e[1], 0); // 2100
    EXPECT_EQ(e[9], 0x1F);
    const Entry counts(e.begin() + 10, e.end());
    // Counts come in mask-bit order (FAS, CRC4, E-bit, code, bit), each with its low byte first,
    // so 0x05040302 becomes 2, 3, 4, 5.
    EXPECT_EQ(counts, (Entry{1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 3, 4, 5}));

    EXPECT_EQ(entryOf(periodEnding({2009, 1, 1, 0, 0, 0}))[1], 9);
    EXPECT_EQ(entryOf(periodEnding({2009, 1, 1, 0, 0, 0})).size(), 10u); // no alarm, no count
}

TEST(EventUploadTest, FlagsBelongToEachEntryAlone)
{
    CEventLog log(0xFE);
    CEventRecord first = periodEnding({2024, 1, 1, 0, 1, 0});
    first.SetAIS(1);
    CEventRecord second = periodEnding({2024, 1, 1, 0, 2, 0});
    second.SetFASError(4);
    log.AppendRecord(first);
    log.AppendRecord(second);
    std::array<std::uint8_t, 100> buffer{};
    // This is 10 bytes for the AIS-only entry plus 14 for the FAS entry with its count.
    ASSERT_EQ(log.Serialize(buffer.data(), 100), 24);
    EXPECT_EQ(buffer[7], 0x02);
    // The second entry's alarm bytes are 0, so the first entry's AIS does not carry over.
    EXPECT_EQ(buffer[10 + 7], 0);
    EXPECT_EQ(buffer[10 + 8], 0);
    EXPECT_EQ(buffer[10 + 9], 0x01);
}

TEST(EventUploadTest, RoomAndTheWalkEnd)
{
    CEventLog log(0xFC);
    for (int i = 0; i < 5; ++i) {
        CEventRecord r = periodEnding({2024, 1, 1, 0, static_cast<std::uint16_t>(i), 0});
        r.SetValid(i == 3 ? 0 : 1); // the fourth ends the walk
        log.AppendRecord(r);
    }
    std::array<std::uint8_t, 200> buffer{};
    // Entries here are 10 bytes, yet 29 bytes give none and 30 give one. An entry is written only
    // while 30 bytes, the size of the largest entry, are free.
    EXPECT_EQ(log.Serialize(buffer.data(), 29), 0);
    EXPECT_EQ(log.Serialize(buffer.data(), 30), 10); // one entry; 20 bytes would remain
    // Three entries are written, then the invalid fourth record ends the walk, so the valid fifth
    // one is never written.
    EXPECT_EQ(log.Serialize(buffer.data(), 200), 30);
    EXPECT_EQ(buffer[30], 0);
}

TEST(EventUploadTest, AFullLogFillsTheUploadBuffer)
{
    CEventLog log(0xFE);
    CEventRecord full = periodEnding({2024, 1, 1, 0, 0, 0});
    full.SetFASError(1);
    full.SetCRC4Error(1);
    full.SetEBitError(1);
    full.SetCodeError(1);
    full.SetBitError(1);
    for (int i = 0; i < CEventRecordList::kMaxRecords; ++i)
        log.AppendRecord(full);
    std::vector<std::uint8_t> buffer(40000);
    const int written = log.Serialize(buffer.data(), 40000);
    // Each entry is 30 bytes, so after 1333 of them only 10 bytes remain, too few for another; 167
    // of the 1500 records are left out.
    EXPECT_EQ(written, 1333 * 30);
    // An empty log writes nothing.
    EXPECT_EQ(CEventLog(0xFC).Serialize(buffer.data() + written, 40000 - written), 0);
}

using HoldTest = StorageTest;

TEST_F(HoldTest, HoldKeepsOtherTasksOutWithoutOpeningTheFile)
{
    CDbAccess& d = db();
    // Hold takes the database for this thread without opening the file.
    ASSERT_EQ(d.Hold(), 1);
    // The file can be replaced while it is held.
    ASSERT_TRUE(QFile::remove(dbPath()));
    ASSERT_TRUE(CreateDatabaseFile(dbPath()));
    std::atomic<bool> opened{false};
    auto other = std::async(std::launch::async, [&] {
        const int ok = CDbAccess::GetInstance().Open();
        opened = true;
        CDbAccess::GetInstance().Close();
        return ok;
    });
    // The other thread's Open stays blocked for as long as the hold lasts.
    EXPECT_EQ(other.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    EXPECT_FALSE(opened);
    // Close ends the hold and lets the waiting Open through.
    d.Close();
    EXPECT_EQ(other.get(), 1);
    // A thread that has the file open cannot hold it closed.
    ASSERT_EQ(d.Open(), 1);
    EXPECT_EQ(d.Hold(), 0);
    d.Close();
    // A second Close with nothing open still leaves the next Open working.
    d.Close();
    EXPECT_EQ(d.Open(), 1);
    d.Close();
}

TEST_F(HoldTest, ClearLastErrorForgetsTheFailure)
{
    CDbAccess& d = db();
    // LastError and ClearLastError are static, so the failure is seen through the class rather
    // than the instance.
    EXPECT_EQ(d.GetRecordCount(), 0); // not open: fails
    EXPECT_FALSE(CDbAccess::LastError().isEmpty());
    CDbAccess::ClearLastError();
    EXPECT_TRUE(CDbAccess::LastError().isEmpty());
}

} // namespace
