// The timeslot data store: its 150 ms drain of the capture FIFO, the level
// once a second, and the file log "TimeslotData.dat" on the simulated board.
#include "CLineStatus.h"
#include "CTimeslotData.h"
#include "app_home.h"
#include "engine_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

using qv::BusWrite;

namespace {

using Bytes = std::vector<std::uint8_t>;

class TimeslotDataTest : public EngineTest {
  protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        savedHome_ = qv::appHome();
        qv::setAppHome(home_.path());
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        qv::setAppHome(savedHome_);
    }
    CTimeslotData& store() { return CTimeslotData::GetInstance(); }
    QString filePath() const { return home_.filePath("TimeslotData.dat"); }
    Bytes fileBytes() const
    {
        QFile f(filePath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = f.readAll();
        return Bytes(all.begin(), all.end());
    }
    // The timeslot carries bytes whose order shows: 0-250 over and over.
    void receiveCounting()
    {
        Bytes counting(251);
        for (std::size_t i = 0; i < counting.size(); ++i)
            counting[i] = static_cast<std::uint8_t>(i);
        board().setCaptureSignal(1, qv::sim::CaptureSignal{qv::sim::CaptureSignal::Bytes, counting});
    }

  private:
    QTemporaryDir home_;
    QString savedHome_;
};

} // namespace

TEST_F(TimeslotDataTest, TheFileHoldsWhatWasReadBetweenStartAndStopInCaptureOrder)
{
    receiveCounting();
    store().StartCapture();
    run(700);
    board().setCaptureLog(true);
    ASSERT_EQ(store().StartFileLog(), 1);
    EXPECT_TRUE(store().IsFileLogging());
    // Three file ticks, and a drain after the last of them that only the
    // stop writes.
    run(3100);
    store().StopFileLog();
    EXPECT_FALSE(store().IsFileLogging());
    const Bytes read = board().captureLog();
    // About three seconds of 8000 bytes (the first drain takes what waited
    // in the FIFO), across two wraps of the 9000-byte ring.
    EXPECT_GE(read.size(), 24000u);
    EXPECT_LE(read.size(), 26000u);
    EXPECT_EQ(fileBytes(), read);
    // The log has stopped: more capture adds nothing.
    run(2000);
    EXPECT_EQ(fileBytes().size(), read.size());
    store().StopCapture();
}

TEST_F(TimeslotDataTest, ALogWithoutCaptureLeavesAnEmptyFile)
{
    QFile old(filePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("left from before");
    old.close();
    ASSERT_EQ(store().StartFileLog(), 1);
    run(2500);
    store().StopFileLog();
    EXPECT_TRUE(QFile::exists(filePath()));
    EXPECT_TRUE(fileBytes().empty());
}

TEST_F(TimeslotDataTest, AFileThatCannotBeCreatedStartsNoLog)
{
    ASSERT_TRUE(QDir(QFileInfo(filePath()).path()).mkdir("TimeslotData.dat"));
    EXPECT_EQ(store().StartFileLog(), 0);
    EXPECT_FALSE(store().IsFileLogging());
    EXPECT_EQ(timers().ArmedCount(), 0u);
    store().StopFileLog();
}

TEST_F(TimeslotDataTest, AFailedWriteEndsTheLog)
{
    // A file on a full device: it opens, and its first append fails.
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    ASSERT_TRUE(QFile::link("/dev/full", filePath()));
    receiveCounting();
    store().StartCapture();
    ASSERT_EQ(store().StartFileLog(), 1);
    run(1000);
    EXPECT_FALSE(store().IsFileLogging());
    EXPECT_EQ(timers().ArmedCount(), 1u); // the capture's only
    store().StopFileLog();
    store().StopCapture();
}

TEST_F(TimeslotDataTest, LevelOfTheRingStartOr100OnSignalLoss)
{
    // The digital milliwatt: 0 dB.
    board().setCaptureSignal(1, qv::sim::CaptureSignal{qv::sim::CaptureSignal::Bytes,
                                                       {0x34, 0x21, 0x21, 0x34, 0xB4, 0xA1, 0xA1, 0xB4}});
    store().Reset();
    store().StartCapture();
    run(1000);
    store().OnSecond();
    EXPECT_EQ(store().GetLevel(), 0.0f);
    CLineStatus::GetLineA().SetSignalLoss(1);
    store().OnSecond();
    EXPECT_EQ(store().GetLevel(), 100.0f);
    CLineStatus::GetLineA().SetSignalLoss(0);
    store().Reset();
    EXPECT_EQ(store().GetLevel(), 0.0f);
    store().StopCapture();
}

TEST_F(TimeslotDataTest, StartingTwiceArmsOneTimerAndStoppingWhenIdleDoesNothing)
{
    store();
    board().clearTrace();
    store().StopCapture();
    EXPECT_TRUE(board().trace().empty()) << traceText();
    store().StartCapture();
    store().StartCapture();
    EXPECT_EQ(timers().ArmedCount(), 1u);
    // Source 1, then one reset pulse of 5 ms, then the enable.
    std::vector<BusWrite> b03;
    for (const BusWrite& w : board().trace())
        if (w.block == qv::BusBlock::Page && w.offset == 0xB03)
            b03.push_back(w);
    ASSERT_EQ(b03.size(), 3u) << traceText();
    EXPECT_EQ(b03[0].value & 0x03, 0x01u);
    EXPECT_EQ(b03[1].value & 0x03, 0x00u);
    EXPECT_EQ(b03[2].value & 0x03, 0x02u);
    EXPECT_GE(b03[1].atMs - b03[0].atMs, 5);
    EXPECT_NE(board().stored(qv::BusBlock::Page, 0xB04) & 0x20, 0u);
    store().StopCapture();
    EXPECT_EQ(timers().ArmedCount(), 0u);
    EXPECT_EQ(board().stored(qv::BusBlock::Page, 0xB03) & 0x02, 0u);
}
