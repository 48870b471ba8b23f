// QuorvanePro sends files to a running VYRK-7340 the way its software update
// window does, over TCP and over the pseudo-terminal cable: the handheld
// installs each under its name, byte for byte, and then restarts.
#include "desktop_side.h"
#include "handheld_process.h"
#include "pty_cable.h"

#include "link_globals.h"
#include "u_main.h"
#include "u_update_windows.h"

#include <QApplication>
#include <QLabel>
#include <QElapsedTimer>
#include <QTimer>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Md5(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
}

class UpdateEndToEnd : public ::testing::TestWithParam<bool> {};

TEST_P(UpdateEndToEnd, SentFilesAreInstalledUnderTheirNamesAndTheHandheldRestarts)
{
    const bool network = GetParam();
    e2e::PtyCable cable;
    ASSERT_TRUE(cable.ok()) << qPrintable(cable.why());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString home = dir.path() + QStringLiteral("/vyrk7340");
    QString error;
    ASSERT_TRUE(e2e::MakeHandheldHome(home, 0, &error)) << qPrintable(error);
    e2e::HandheldProcess handheld;
    ASSERT_TRUE(handheld.Start(home, 0, cable.end(0), &error)) << qPrintable(error);

    std::vector<THandheldFile> files;
    for (const auto& [name, size] : {std::pair{"upd_five.bin", 5000}, std::pair{"upd_one.bin", 1025}}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray data(size, '\0');
        for (int i = 0; i < size; ++i)
            data[i] = char((i * 31 + size) & 0xFF);
        f.write(data);
        f.close();
        files.push_back({path, QByteArray(name), 1, QString(), 500});
    }

    // The desktop connects as a person does, then opens its update window from
    // the menu and picks the files; the window runs modally until it closes.
    e2e::Desktop desktop;
    ASSERT_TRUE(desktop.ok());
    desktop.Configure(34, handheld.TcpPort(), cable.end(1));
    ASSERT_TRUE(desktop.Connect(network)) << qPrintable(desktop.Why());
    QStringList paths;
    for (const THandheldFile& f : files)
        paths << f.Path;
    bool driven = false;
    QElapsedTimer bound;
    bound.start();
    QTimer drive;
    drive.setInterval(20);
    QObject::connect(&drive, &QTimer::timeout, [&] {
        auto* w = qobject_cast<TFrm_WinceUpdate*>(QApplication::activeModalWidget());
        if (!w)
            return;
        if (!driven) {
            driven = true;
            ASSERT_TRUE(w->ChooseFiles(paths));
            w->btnUpdateClick();
        }
        if (bound.elapsed() > 120000)
            w->close(); // bounded: a transfer that hangs fails the test, not the suite
    });
    drive.start();
    desktop.Main().Menu_updatesoftClick();
    drive.stop();
    ASSERT_TRUE(driven) << "the update window opened";
    EXPECT_TRUE(desktop.Why().contains(TransferDoneText())) << qPrintable(desktop.Why());
    for (const THandheldFile& f : files)
        EXPECT_EQ(Md5(home + QLatin1Char('/') + QString::fromLatin1(f.Name)), Md5(f.Path)) << f.Name.constData();
    ASSERT_TRUE(e2e::WaitFor([&] { return !handheld.Running(); }, 20000)) << qPrintable(handheld.Output());
    EXPECT_EQ(handheld.ExitCode(), 75);
    ResetLinkState();
}

INSTANTIATE_TEST_SUITE_P(Links, UpdateEndToEnd, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Tcp" : "Serial"; });

} // namespace
