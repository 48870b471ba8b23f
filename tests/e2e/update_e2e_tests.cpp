// QuorvanePro sends files to a running VYRK-7340 the way its software update
// window does, over TCP and over the pseudo-terminal cable: the handheld
// installs each under its name, byte for byte, and then restarts.
#include "desktop_side.h"
#include "handheld_process.h"
#include "pty_cable.h"

#include "link_globals.h"
#include "u_handheld_transfer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Window : THandheldTransferHost {
    void SetStatus(const QString&) override {}
    void SetProgress(int) override {}
    void SetProgressVisible(bool) override {}
    void SetBusyCursor(bool) override {}
    void ShowMessage(const QString& text, const QString&, unsigned) override { boxes << text; }
    void TransferIdle() override {}
    void CloseWindow() override { closed = true; }
    QStringList boxes;
    bool closed = false;
};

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

    MachineType = 34;
    ProtocolType = 32;
    Window window;
    THandheldTransfer transfer(window, UpdateTransferVariant());
    if (network) {
        transfer.StartTcp(files, QStringLiteral("127.0.0.1"), handheld.TcpPort());
    } else {
        transfer.Port.setDevicePath(cable.end(1));
        transfer.Port.setSettings(QStringLiteral("19200,N,8,1"));
        transfer.StartSerial(files);
    }
    ASSERT_TRUE(e2e::WaitFor([&] { return !transfer.Busy(); }, 120000)) << qPrintable(handheld.Output());
    EXPECT_TRUE(window.closed);
    EXPECT_EQ(window.boxes, QStringList{TransferDoneText()});
    for (const THandheldFile& f : files)
        EXPECT_EQ(Md5(home + QLatin1Char('/') + QString::fromLatin1(f.Name)), Md5(f.Path)) << f.Name.constData();
    ASSERT_TRUE(e2e::WaitFor([&] { return !handheld.Running(); }, 20000)) << qPrintable(handheld.Output());
    EXPECT_EQ(handheld.ExitCode(), 75);
    ResetLinkState();
}

INSTANTIATE_TEST_SUITE_P(Links, UpdateEndToEnd, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Tcp" : "Serial"; });

} // namespace
