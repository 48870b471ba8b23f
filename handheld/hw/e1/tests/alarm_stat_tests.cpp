/*
 * Tests the alarm-second statistics together with the line-status masking and the result database.
 * Each test gets a new temporary home with a freshly created database file. It drives monitor
 * seconds through a CLineStatus into a CAlarmStat, then checks the twelve counters, the rows
 * stored per channel, and what Save and Load do while the database file is missing.
 */
#include "CAlarmStat.h"
#include "CLineStatus.h"
#include "DatabaseFiles.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "app_home.h"
#include "globals.h"
#include "hw_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class AlarmStatTest : public HwTest {
  protected:
    // The fixture object and its QTemporaryDir are made per test, so each test starts with an
    // empty database of its own.
    void SetUp() override
    {
        HwTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
        SetDataFileNames(0);
        QString error;
        // A failed creation stops the test and prints the error text that was filled in.
        ASSERT_TRUE(CreateDatabaseFile(qv::homePath(g_databaseFileName), &error)) << qPrintable(error);
    }

    // One monitor second as an engine runs it, then one test second.
    static void second(CLineStatus& status, CAlarmStat& stat, void (*fill)(CLineStatus&))
    {
        // Same order as an engine: Clear first so last second's flags do not carry over, and
        // masking before OnSecond so the statistic counts only what survives.
        status.Clear();
        fill(status);
        status.ApplyAlarmMasking();
        stat.OnSecond();
    }
    static std::vector<std::uint32_t> counters(const CAlarmStat& s)
    {
        // The order of every expected vector below; CRC-4 multiframe loss comes before CAS here,
        // the reverse of the flag order in CLineStatus.
        return {s.GetSignalLossSeconds(),  s.GetClockLossSeconds(),   s.GetAisSeconds(),
                s.GetPatternLossSeconds(), s.GetErrorsSeconds(),      s.GetClockSlipSeconds(),
                s.GetOctetLossSeconds(),   s.GetFrameLossSeconds(),   s.GetCrcMfLossSeconds(),
                s.GetCasMfLossSeconds(),   s.GetRemoteAlarmSeconds(), s.GetRemoteMfAlarmSeconds()};
    }

    QTemporaryDir home_;
};

TEST_F(AlarmStatTest, MaskedSecondsCountOnlyWhatStaysSet)
{
    CAlarmStat& stat = CAlarmStat::GetMainInstance();
    CLineStatus& a = CLineStatus::GetLineA();
    for (int s = 0; s < 10; ++s)
        second(a, stat, [](CLineStatus& st) {
            st.SetSignalLoss(1);
            st.SetClockLoss(1);
            st.SetAis(1);
            st.SetFrameLoss(1);
            st.SetErrors(1);
            st.SetCrcMfLoss(1);
        });
    // Signal loss masks AIS, frame loss, errors and CRC-4 MF loss, so only signal loss and clock
    // loss count their ten seconds.
    EXPECT_EQ(counters(stat), (std::vector<std::uint32_t>{10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    stat.Reset();
    // Any non-zero flag value counts as a single second: 3, 0x10 and 4 each add exactly 1.
    second(a, stat, [](CLineStatus& st) { st.SetClockSlip(3); });
    second(a, stat, [](CLineStatus& st) {
        st.SetCrcMfLoss(1); // CRC-4 counts before CAS
        st.SetRemoteMfAlarm(0x10);
    });
    second(a, stat, [](CLineStatus& st) { st.SetCasMfLoss(4); });
    // Slip, CRC-4 MF loss, CAS MF loss and remote MF alarm each have one second, at positions 6,
    // 9, 10 and 12.
    EXPECT_EQ(counters(stat), (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 1}));
}

TEST_F(AlarmStatTest, BothChannelsSaveUnderOneNameAndLoadApart)
{
    CAlarmStat& main = CAlarmStat::GetMainInstance();
    CAlarmStat& other = CAlarmStat::GetSecondInstance();
    for (int s = 0; s < 3; ++s) {
        second(CLineStatus::GetLineA(), main, [](CLineStatus& st) { st.SetAis(1); });
        second(CLineStatus::GetLineB(), other, [](CLineStatus& st) { st.SetRemoteAlarm(1); });
    }
    second(CLineStatus::GetLineB(), other, [](CLineStatus& st) { st.SetOctetLoss(1); });
    // Both instances save under the same name; 1 means stored.
    EXPECT_EQ(main.Save(QStringLiteral("Ряд 1")), 1);
    EXPECT_EQ(other.Save(QStringLiteral("Ряд 1")), 1);

    // The rows as stored, channel by channel.
    CDbAccess& db = CDbAccess::GetInstance();
    ASSERT_EQ(db.Open(), 1);
    AlarmStatResultRow row1, row0;
    // The last argument selects the channel: 1 gives the main instance's row with 3 AIS seconds, 0
    // the second instance's row with 3 remote-alarm seconds and 1 octet-loss second.
    EXPECT_EQ(db.SelectAlarmStatResult(row1, QStringLiteral("Ряд 1"), 1), 1);
    EXPECT_EQ(db.SelectAlarmStatResult(row0, QStringLiteral("Ряд 1"), 0), 1);
    db.Close();
    EXPECT_EQ(row1, (AlarmStatResultRow{0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row0, (AlarmStatResultRow{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 3, 0}));

    main.Reset();
    other.Reset();
    // Loaded in the opposite order to the save, each instance still gets its own channel's row.
    other.Load(QStringLiteral("Ряд 1"));
    main.Load(QStringLiteral("Ряд 1"));
    EXPECT_EQ(counters(main), (std::vector<std::uint32_t>{0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(counters(other), (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 3, 0}));

    // An unknown name leaves all twelve counters at zero, not at the values loaded before.
    main.Load(QStringLiteral("no such record"));
    EXPECT_EQ(counters(main), std::vector<std::uint32_t>(12, 0));
}

TEST_F(AlarmStatTest, ASaveThatCannotReachTheDatabaseSaysSo)
{
    CAlarmStat& stat = CAlarmStat::GetMainInstance();
    second(CLineStatus::GetLineA(), stat, [](CLineStatus& st) { st.SetSignalLoss(1); });
    const QString file = qv::homePath(g_databaseFileName);
    // With the file renamed away, the database cannot be reached and Save returns 0.
    ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".away")));
    EXPECT_EQ(stat.Save(QStringLiteral("lost")), 0);
    // The failed Load still zeroes the one signal-loss second counted above.
    stat.Load(QStringLiteral("lost"));
    EXPECT_EQ(stat.GetSignalLossSeconds(), 0u);

    // The database comes back, and nothing was left open by the failures.
    ASSERT_TRUE(QFile::rename(file + QStringLiteral(".away"), file));
    // A new second and save succeed once the file is back, which would fail if a failed call had
    // kept the database open.
    second(CLineStatus::GetLineA(), stat, [](CLineStatus& st) { st.SetSignalLoss(1); });
    EXPECT_EQ(stat.Save(QStringLiteral("kept")), 1);
    stat.Reset();
    stat.Load(QStringLiteral("kept"));
    EXPECT_EQ(stat.GetSignalLossSeconds(), 1u);
    stat.Load(QStringLiteral("lost"));
    // Loading the name of the failed save gives zero, so no row was written for it.
    EXPECT_EQ(stat.GetSignalLossSeconds(), 0u) << "the failed save stored nothing";
}

} // namespace
