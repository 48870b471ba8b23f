// QuorvanePro fetches a running VYRK-7340's time-slot data file through its
// time-slot data window, over TCP and over the pseudo-terminal cable: the
// saved file is the handheld's, byte for byte.
#include "desktop_side.h"
#include "handheld_process.h"
#include "pty_cable.h"

#include "link_globals.h"
#include "u_main.h"
#include "u_slotdata.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, so a missing output fails the size check rather
// than crashing.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The parameter is true for TCP and false for the serial link over the cable.
class SlotDataEndToEnd : public ::testing::TestWithParam<bool> {};

TEST_P(SlotDataEndToEnd, TheSavedFileIsTheHandheldsByteForByte)
{
    const bool network = GetParam();
    e2e::PtyCable cable;
    ASSERT_TRUE(cable.ok()) << qPrintable(cable.why());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.path() + QStringLiteral("/vyrk7340");
    QString error;
    ASSERT_TRUE(e2e::MakeHandheldHome(home, 0, &error)) << qPrintable(error);
    // 300000 random bytes over TCP and 5000 over serial; the fixed seeds give the same bytes on
    // every run.
    QByteArray source(network ? 300000 : 5000, '\0');
    QRandomGenerator random(network ? 7 : 11);
    for (char& c : source)
        c = char(random.bounded(256));
    {
        QFile f(home + QStringLiteral("/TimeslotData.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(source);
    }
    e2e::HandheldProcess handheld;
    // The handheld is attached to end 0 and the desktop to end 1, so the relay carries the traffic
    // between them.
    ASSERT_TRUE(handheld.Start(home, 0, cable.end(0), &error)) << qPrintable(error);

    e2e::Desktop desktop;
    ASSERT_TRUE(desktop.ok());
    desktop.Configure(34, handheld.TcpPort(), cable.end(1));
    ASSERT_TRUE(desktop.Connect(network)) << qPrintable(desktop.Why());

    // The hidden menu command opens the window modally; the drive names the
    // output file and closes the window once the fetch has ended.
    const QString out = dir.filePath(QStringLiteral("fetched.dat"));
    bool started = false;
    QString status;
    QElapsedTimer bound;
    bound.start();
    QTimer drive;
    drive.setInterval(20);
    // This timer fires inside the modal loop that slotdataClick runs, and each tick looks for the
    // window that is currently modal.
    QObject::connect(&drive, &QTimer::timeout, [&] {
        auto* w = qobject_cast<Tfrm_slotdata*>(QApplication::activeModalWidget());
        if (!w)
            return;
        // The first tick only starts the fetch, so the busy check never runs before the fetch has
        // begun.
        if (!started) {
            started = true;
            EXPECT_TRUE(w->UploadTo(out));
            return;
        }
        // Later ticks wait while the fetch is busy, for at most 240 s. After that they record the
        // status text, stop the fetch and close the window, which returns control from
        // slotdataClick.
        if (w->Fetch.Busy() && bound.elapsed() < 240000)
            return;
        status = w->panel1->text();
        w->Fetch.Stop();
        w->btn_closeClick();
    });
    drive.start();
    desktop.Main().slotdataClick();
    drive.stop();
    // started stays false if no slot-data window ever became modal.
    ASSERT_TRUE(started) << "the time-slot data window opened";
    EXPECT_EQ(status, SlotDataDoneText()) << qPrintable(handheld.Output());
    const QByteArray fetched = ReadAll(out);
    EXPECT_EQ(fetched.size(), source.size());
    EXPECT_TRUE(fetched == source);
    ResetLinkState();
}

// The name generator labels the two instances Tcp and Serial.
INSTANTIATE_TEST_SUITE_P(Links, SlotDataEndToEnd, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Tcp" : "Serial"; });

} // namespace
