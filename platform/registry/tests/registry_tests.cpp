// The registry file: keys are sections that must exist, values keep their
// type, a write changes one line and keeps the rest of the file; named events
// reach each subscriber once per signal on its own thread.
#include "app_home.h"
#include "named_events.h"
#include "registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr const char* kTimeouts = "\\System\\CurrentControlSet\\Control\\Power\\Timeouts";

// Each test points the program's home at a fresh temporary directory, which is removed with the
// fixture, so tests never share a registry file.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        qv::setAppHome(home_.path());
    }
    // Because this helper returns void, a failed ASSERT here only leaves the helper and the test
    // goes on.
    void write(const QByteArray& bytes)
    {
        QFile f(qv::registryFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read() const
    {
        QFile f(qv::registryFilePath());
        // A missing file reads as empty, which lets tests compare the whole file byte for byte.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir home_;
};

TEST(RegistryValues, ParseAndFormatTable)
{
    using T = qv::RegistryValue::Type;
    struct Case {
        const char* data;
        bool ok;
        T type;
        std::uint32_t dword;
        QString text;
        QByteArray bytes;
    };
    // Fields after ok matter only for cases that parse. The cases pin the DWORD range ends, the
    // case-insensitive type tag, a kept unknown escape (\q), odd or non-hex binary digits, an
    // empty binary, and lines with no type or an unknown type.
    const Case cases[] = {
        {"DWORD:600", true, T::Dword, 600, {}, {}},
        {"dword:4294967295", true, T::Dword, 0xFFFFFFFFu, {}, {}},
        {"DWORD:4294967296", false, T::Dword, 0, {}, {}},
        {"DWORD:-1", false, T::Dword, 0, {}, {}},
        {"DWORD:ten", false, T::Dword, 0, {}, {}},
        {"SZ:192.168.1.100", true, T::String, 0, QStringLiteral("192.168.1.100"), {}},
        {"SZ:a\\\\b\\tc", true, T::String, 0, QStringLiteral("a\\b\tc"), {}},
        {"SZ:\\x20lead", true, T::String, 0, QStringLiteral(" lead"), {}},
        {"SZ:\\u4e2d", true, T::String, 0, QStringLiteral("中"), {}},
        {"SZ:\\q stays", true, T::String, 0, QStringLiteral("\\q stays"), {}},
        {"MULTI_SZ:a\\0b", true, T::MultiString, 0, QString::fromUtf16(u"a\0b", 3), {}},
        {"BINARY:0a1B", true, T::Binary, 0, {}, QByteArray("\x0a\x1b", 2)},
        {"BINARY:", true, T::Binary, 0, {}, {}},
        {"BINARY:abc", false, T::Binary, 0, {}, {}},
        {"BINARY:zz", false, T::Binary, 0, {}, {}},
        {"600", false, T::Dword, 0, {}, {}},
        {"QWORD:1", false, T::Dword, 0, {}, {}},
    };
    for (const Case& c : cases) {
        const auto v = qv::parseRegistryValue(QString::fromUtf8(c.data));
        ASSERT_EQ(v.has_value(), c.ok) << c.data;
        if (!v)
            continue;
        EXPECT_EQ(v->type, c.type) << c.data;
        EXPECT_EQ(v->dword, c.dword) << c.data;
        EXPECT_EQ(v->text, c.text) << c.data;
        EXPECT_EQ(v->bytes, c.bytes) << c.data;
    }
    // What is written reads back whole, blanks at the ends and texts outside
    // the file's code page included.
    for (const QString& text : {QStringLiteral("  two blanks  "), QStringLiteral("Подсветка"),
                                QStringLiteral("中\\0=;[x]"), QString::fromUtf16(u"a\0b\r\n", 5)}) {
        qv::RegistryValue v;
        v.type = T::String;
        v.text = text;
        const QString line = qv::formatRegistryValue(v);
        // A formatted line must survive being read back from a trimmed text line. So newlines and
        // trailing blanks have to be escaped, along with '=', ';', '[', a literal backslash-zero
        // and embedded NULs.
        EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.endsWith(QLatin1Char(' '))) << qPrintable(line);
        const auto back = qv::parseRegistryValue(line.trimmed());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->text, text);
    }
}

TEST_F(RegistryTest, AKeyIsASectionThatOpenNeverCreates)
{
    // The leading backslash of the path and a trailing one are both dropped when forming the
    // section name.
    EXPECT_EQ(qv::registrySection(HKEY_LOCAL_MACHINE, QLatin1String(kTimeouts)),
              QStringLiteral("HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Power\\Timeouts"));
    EXPECT_EQ(qv::registrySection(HKEY_CURRENT_USER, QStringLiteral("ControlPanel\\BackLight\\")),
              QStringLiteral("HKEY_CURRENT_USER\\ControlPanel\\BackLight"));
    CRegistryKey key;
    // With no file at all, the key cannot be opened, and writing through the unopened key reports
    // no open key instead of creating anything.
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, QLatin1String(kTimeouts)), qv::kRegNotFound) << "no file";
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.SetDword(QStringLiteral("ACUserIdle"), 5), qv::kRegInvalidHandle);
    EXPECT_EQ(key.QueryDword(QStringLiteral("ACUserIdle"), 7u), 7u);
    EXPECT_FALSE(QFile::exists(qv::registryFilePath())) << "nothing was created";

    // The shipped file has a comment line, CRLF endings, a blank line and an unreadable value, and
    // all of these must be kept untouched by a write.
    write("; shipped\r\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Power\\Timeouts]\r\n"
          "ACUserIdle=DWORD:600\r\nACSuspend=garbage\r\n\r\n[HKEY_CURRENT_USER\\ControlPanel\\BackLight]\r\n"
          "ACTimeout=DWORD:0\r\n");
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, QLatin1String(kTimeouts)), qv::kRegNotFound) << "other root";
    // The path given in lower case still opens the section, so section matching ignores case as
    // value names do.
    ASSERT_EQ(
        key.Open(HKEY_LOCAL_MACHINE, QStringLiteral("\\system\\currentcontrolset\\control\\power\\timeouts")),
        qv::kRegSuccess);
    EXPECT_EQ(key.QueryDword(QStringLiteral("acuseridle"), 1u), 600u);
    // The text "garbage" does not parse as a value, so the read falls back to the default exactly
    // as a missing value does.
    EXPECT_EQ(key.QueryDword(QStringLiteral("ACSuspend"), 1u), 1u) << "unreadable value";
    EXPECT_EQ(key.QueryDword(QStringLiteral("Missing"), 2u), 2u);
    EXPECT_EQ(key.QueryString(QStringLiteral("ACUserIdle"), QStringLiteral("def")), QStringLiteral("def"))
        << "another type";
    ASSERT_EQ(key.SetDword(QStringLiteral("ACUserIdle"), 3600), qv::kRegSuccess);
    key.Close();
    // A second Close on a closed key does nothing.
    key.Close();
    // The file is identical to what was shipped except for the one rewritten line, which keeps its
    // CRLF.
    EXPECT_EQ(read(),
              QByteArray(
                  "; shipped\r\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Power\\Timeouts]\r\n"
                  "ACUserIdle=DWORD:3600\r\nACSuspend=garbage\r\n\r\n"
                  "[HKEY_CURRENT_USER\\ControlPanel\\BackLight]\r\nACTimeout=DWORD:0\r\n"));
}

TEST_F(RegistryTest, StringsBinariesAndTheKeysInformation)
{
    // IpAddress holds a multi-string ending in empty strings. Sub and its Deeper child sit below
    // TcpIp, and TcpIpOther only shares the name prefix.
    write("[HKEY_LOCAL_MACHINE\\Comm\\CS89001\\Parms\\TcpIp]\r\nIpAddress=MULTI_SZ:192.168.1.100\\0\\0\r\n"
          "[HKEY_LOCAL_MACHINE\\Comm\\CS89001\\Parms\\TcpIp\\Sub]\r\n"
          "[HKEY_LOCAL_MACHINE\\Comm\\CS89001\\Parms\\TcpIp\\Sub\\Deeper]\r\n"
          "[HKEY_LOCAL_MACHINE\\Comm\\CS89001\\Parms\\TcpIpOther]\r\n");
    CRegistryKey key;
    ASSERT_EQ(key.Open(HKEY_LOCAL_MACHINE, QStringLiteral("\\Comm\\CS89001\\Parms\\TcpIp")), qv::kRegSuccess);
    EXPECT_EQ(key.QueryString(QStringLiteral("IpAddress"), {}), QStringLiteral("192.168.1.100"));
    // A new value goes into an existing section, and the key needs no reopening to read it back.
    EXPECT_EQ(key.SetString(QStringLiteral("DNS"), QStringLiteral("10.0.0.1")), qv::kRegSuccess);
    EXPECT_EQ(key.QueryString(QStringLiteral("DNS"), {}), QStringLiteral("10.0.0.1"));
    const std::uint8_t bytes[] = {0x0a, 0xff, 0x00};
    EXPECT_EQ(key.SetBinary(QStringLiteral("Mac"), bytes, 3), qv::kRegSuccess);
    std::uint8_t buffer[4] = {};
    std::uint32_t got = 0;
    // The buffer is shorter than the 3 stored bytes, so the read fails instead of truncating.
    EXPECT_FALSE(key.QueryBinary(QStringLiteral("Mac"), buffer, 2)) << "too small";
    ASSERT_TRUE(key.QueryBinary(QStringLiteral("Mac"), buffer, 4, &got));
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(buffer[1], 0xff);
    // Binary data is written as lowercase hex, two digits per byte, including the zero byte.
    EXPECT_TRUE(read().contains("Mac=BINARY:0aff00\r\n"));
    std::uint32_t values = 0, subkeys = 0;
    EXPECT_EQ(key.GetValueCount(&values), qv::kRegSuccess);
    // The three values are IpAddress, DNS and Mac.
    EXPECT_EQ(values, 3u);
    EXPECT_EQ(key.GetSubKeyCount(&subkeys), qv::kRegSuccess);
    EXPECT_EQ(subkeys, 1u) << "only Sub: TcpIpOther is no sub-key, Deeper lies below Sub";
    // Each rejected name could not survive the line format: it is empty, it would lose its leading
    // blank to trimming, its '=' would split name from data, its ';' would start a comment, or its
    // '[' would start a section.
    for (const char* bad : {"", " lead", "a=b", ";comment", "[x"})
        EXPECT_EQ(key.SetDword(QString::fromLatin1(bad), 1), qv::kRegInvalidParam) << bad;
    EXPECT_EQ(key.DeleteValue(QStringLiteral("DNS")), qv::kRegSuccess);
    EXPECT_EQ(key.DeleteValue(QStringLiteral("DNS")), qv::kRegNotFound);
    // This path has no leading backslash, yet it names the same section.
    EXPECT_EQ(key.DeleteSubKey(HKEY_LOCAL_MACHINE, QStringLiteral("Comm\\CS89001\\Parms\\TcpIp\\Sub")),
              qv::kRegSuccess);
    EXPECT_FALSE(read().contains("Sub")) << "the key and the keys below it";
    EXPECT_TRUE(read().contains("TcpIpOther"));
    EXPECT_EQ(key.GetSubKeyCount(&subkeys), qv::kRegSuccess);
    EXPECT_EQ(subkeys, 0u);
    // Deleting the section the key has open leaves the key closed.
    EXPECT_EQ(key.DeleteSubKey(HKEY_LOCAL_MACHINE, QStringLiteral("Comm\\CS89001\\Parms\\TcpIp")),
              qv::kRegSuccess);
    EXPECT_FALSE(key.IsOpen()) << "its own key is gone";
    EXPECT_EQ(key.Open(HKEY_LOCAL_MACHINE, QStringLiteral("Comm\\CS89001\\Parms\\TcpIp")), qv::kRegNotFound);
}

TEST(NamedEvents, EachSignalReachesEverySubscriberOnItsThreadUntilItsContextIsGone)
{
    const QString name = QStringLiteral("BackLightChangeEvent");
    // The first context is held by a unique_ptr so that it can be destroyed partway through the
    // test.
    auto first = std::make_unique<QObject>();
    QObject second;
    int firstCalls = 0, secondCalls = 0, otherCalls = 0;
    qv::subscribeNamedEvent(name, first.get(), [&] { ++firstCalls; });
    const int id = qv::subscribeNamedEvent(name, &second, [&] {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        ++secondCalls;
    });
    qv::subscribeNamedEvent(QStringLiteral("PowerOffTimeOutChange"), &second, [&] { ++otherCalls; });
    // A subscription without a context object is refused with id 0.
    EXPECT_EQ(qv::subscribeNamedEvent(name, nullptr, [] {}), 0);

    qv::signalNamedEvent(name);
    // Even a signal from the subscriber's own thread is posted, not called directly.
    EXPECT_EQ(firstCalls + secondCalls, 0) << "queued, not called from the signaller";
    // A signal from a foreign thread is delivered on the context's thread, which the second
    // handler checks.
    std::thread([&] { qv::signalNamedEvent(name); }).join();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 2);
    EXPECT_EQ(otherCalls, 0);

    // Destroying a context drops its subscription, so later signals no longer reach it.
    first.reset();
    qv::signalNamedEvent(name);
    // The signal is already posted at this point, yet unsubscribing before the posted events are
    // delivered still drops that pending call.
    qv::unsubscribeNamedEvent(id); // before delivery: dropped
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 2);
}

} // namespace
