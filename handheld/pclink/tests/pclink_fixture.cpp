/*
 * Implements the fixture's helpers: a sorted listing of the temporary program folder, storing
 * index and event rows through the shared CDbAccess instance, and free helpers for bounded
 * polling, counting this process's threads and open descriptors, and reproducible random bytes.
 * Each store helper opens the database, inserts and closes it again, so calls stand alone in any
 * order. They use gtest assertions, so they must run inside a test.
 */
#include "pclink_fixture.h"

#include "EventRecords.h"

#include <QDirIterator>

#include <random>
#include <thread>

QStringList PcLinkTest::listing() const
{
    QStringList files;
    // Hidden and system entries are included so that no file a request might leave behind escapes
    // the comparison.
    QDirIterator it(home_.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Sorting makes two listings of the same files compare equal whatever order the iterator used.
    files.sort();
    return files;
}

void PcLinkTest::storeRecord(const QString& name, std::uint8_t type)
{
    RecordSummary s;
    s.FunctionType = type;
    // The stop is one hour after the start, which matches the 3600 in TestTime.
    s.start = {2024, 5, 7, 8, 0, 0};
    s.stop = {2024, 5, 7, 9, 0, 0};
    s.TestTime = 3600;
    CDbAccess& db = CDbAccess::GetInstance();
    ASSERT_EQ(db.Open(), 1);
    EXPECT_EQ(db.InsertStorgeResult(s, name), 1) << qPrintable(CDbAccess::LastError());
    db.Close();
}

void PcLinkTest::storeEvents(const QString& name, int channel, int count)
{
    CEventRecordList log;
    for (int i = 0; i < count; ++i) {
        CEventRecord r;
        r.SetValid(1);
        r.SetFASError(static_cast<std::uint32_t>(i + 1));
        // Row i gets minute i % 60 of hour 8 + i / 60; for example, i = 75 gives 09:15:00 to
        // 09:15:59, and its FAS error is 76.
        r.SetStartTimeFields(
            {2024, 5, 7, static_cast<std::uint16_t>(8 + i / 60), static_cast<std::uint16_t>(i % 60), 0});
        r.SetEndTimeFields(
            {2024, 5, 7, static_cast<std::uint16_t>(8 + i / 60), static_cast<std::uint16_t>(i % 60), 59});
        log.Append(r);
    }
    CDbAccess& db = CDbAccess::GetInstance();
    ASSERT_EQ(db.Open(), 1);
    EXPECT_EQ(db.InsertEventAnalysisResult(log, name, channel), 1) << qPrintable(CDbAccess::LastError());
    db.Close();
}

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The condition is tested before the deadline, so a condition that already holds returns
        // true even with a zero limit.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int threadCount()
{
    // Each entry under /proc/self/task is one thread, so this works on Linux only.
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

int descriptorCount()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                                .size());
}

QByteArray randomBytes(int size, unsigned seed)
{
    std::mt19937 rng(seed);
    QByteArray b(size, '\0');
    // The same seed always gives the same bytes, and each byte keeps the low 8 bits of one 32-bit
    // draw.
    for (char& c : b)
        c = static_cast<char>(rng());
    return b;
}
