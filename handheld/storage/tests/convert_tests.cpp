/*
 * Checks the CDbAccess conversions between values and their column texts: numbers, comma lists,
 * 64-bit counters and record times. The number checks live in one shared routine, run once as the
 * process starts and once under a Russian locale, whose decimal separator is a comma, so any
 * conversion that followed the locale would fail there. The time test sets TZ to two zones in
 * turn, compares TimeToText with the seconds GNU date prints, and checks that TextToTime returns
 * the same fields. Each test that changes the locale or TZ sets it back before it ends.
 */
#include "DbAccess.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

namespace {

// Runs the conversions that write and read column texts; every result must be
// the same whatever the locale says about the decimal separator.
void checkConversionTable()
{
    struct FloatCase {
        const char* text;
        float value;
    };
    // Covers a whole number with no point, six and nine decimals, negatives, and empty text, which
    // must read as 0.
    for (const FloatCase& c :
         {FloatCase{"3", 3.0f}, FloatCase{"-3.500000000", -3.5f}, FloatCase{"-0.250000000", -0.25f},
          FloatCase{"", 0.0f}, FloatCase{"0.500000", 0.5f}, FloatCase{"2.05", 2.05f},
          FloatCase{"-10.500000", -10.5f}})
        EXPECT_EQ(CDbAccess::TextToFloat(QString::fromLatin1(c.text)), c.value) << c.text;

    float f[3] = {9, 9, 9};
    // The trailing comma leaves the third entry empty, so it must become 0 and not keep the preset
    // 9.
    CDbAccess::TextToFloatArray(QStringLiteral("1.500000000,2.000000000,"), f, 3);
    EXPECT_EQ(f[0], 1.5f);
    EXPECT_EQ(f[1], 2.0f);
    EXPECT_EQ(f[2], 0.0f);

    std::uint16_t u[2] = {};
    // Spaces before each number must be skipped.
    CDbAccess::TextToUIntArray(QStringLiteral(" 7, 8,"), u, 2);
    EXPECT_EQ(u[0], 7);
    EXPECT_EQ(u[1], 8);

    QString text;
    const std::uint16_t words[] = {0, 65535};
    // Every value is followed by a comma, the last one too.
    EXPECT_EQ(CDbAccess::UIntArrayToText(text, words, 2), QStringLiteral("0,65535,"));
    const float halves[] = {0.5f, 1.0f};
    EXPECT_EQ(CDbAccess::FloatArrayToText(text, halves, 2), QStringLiteral("0.500000000,1.000000000,"));
    const std::uint64_t big[] = {0, 5000000000ull, 18446744073709551615ull};
    EXPECT_EQ(CDbAccess::UInt64ArrayToText(text, big, 3),
              QStringLiteral("0,5000000000,18446744073709551615,"));
    std::uint64_t back[4] = {1, 1, 1, 1};
    // The text holds three values, so the fourth entry must be set to 0 and not keep its preset 1.
    CDbAccess::TextToUInt64Array(text, back, 4);
    EXPECT_EQ(back[1], 5000000000ull);
    EXPECT_EQ(back[2], 18446744073709551615ull);
    EXPECT_EQ(back[3], 0u);

    // Uses values on both sides of 1000000000 and one above the 32-bit range.
    for (std::uint64_t v : {0ull, 1000000000ull, 1000000001ull, 5000000000ull})
        EXPECT_EQ(CDbAccess::UInt64ToText(text, v), QString::number(v));
    // Leading spaces are skipped and reading stops at the first character that is not a digit.
    EXPECT_EQ(CDbAccess::TextToUInt64(QStringLiteral("  5000000000x")), 5000000000ull);
    EXPECT_EQ(CDbAccess::TextToUInt64(QString()), 0u);

    // Ratios written with nine decimals read back as the value written.
    const float ratios[] = {0.999983f, 0.1f, 0.000123f, 1.0f / 3.0f};
    float readBack[4] = {};
    // Feeds the writer's output straight into the reader.
    CDbAccess::TextToFloatArray(CDbAccess::FloatArrayToText(text, ratios, 4), readBack, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(readBack[i], ratios[i]) << qPrintable(text);
}

TEST(DbConvert, WritesAndReadsColumnTexts)
{
    checkConversionTable();
}

TEST(DbConvert, DoesNotFollowARussianLocale)
{
    // The Russian locale may not be installed: build it into a folder of our own.
    QTemporaryDir locales;
    // When the system has no ru_RU.UTF-8, localedef builds one in the temporary folder and LOCPATH
    // points the C library at it.
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
        ASSERT_TRUE(locales.isValid());
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                           QStringLiteral("UTF-8"), locales.filePath(QStringLiteral("ru_RU.UTF-8"))});
        qputenv("LOCPATH", locales.path().toLocal8Bit());
        ASSERT_NE(std::setlocale(LC_ALL, "ru_RU.UTF-8"), nullptr) << "no Russian locale could be made";
    }
    // Makes sure the locale really uses a comma, or the test would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    checkConversionTable();
    // Both the Qt default locale and the C locale go back to C, and LOCPATH is removed, so that
    // later tests run unaffected.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
    qunsetenv("LOCPATH");
}

// Seconds since 1970 of a local time, as GNU date gives them in a time zone.
QString dateSeconds(const char* zone, const char* localTime)
{
    // TZ is set only in the child's environment; the process gets ten seconds to finish, and only
    // its trimmed standard output is returned.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QString::fromLatin1(zone));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("date"),
            {QStringLiteral("-d"), QString::fromLatin1(localTime), QStringLiteral("+%s")});
    EXPECT_TRUE(p.waitForFinished(10000));
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

TEST(DbConvert, TimeTextsAreSecondsOfTheLocalTime)
{
    const QByteArray oldTz = qgetenv("TZ");
    struct Case {
        const char* text;
        RecordDateTime time;
    };
    const Case cases[] = {
        {"2024-05-07 08:09:10", {2024, 5, 7, 8, 9, 10}}, // summer time where there is one
        {"2023-12-31 23:59:59", {2023, 12, 31, 23, 59, 59}},
        {"2000-02-29 00:00:00", {2000, 2, 29, 0, 0, 0}},
    };
    for (const char* zone : {"Europe/Moscow", "America/New_York"}) {
        qputenv("TZ", zone);
        // tzset makes the C library's local-time conversions take up the new TZ value.
        tzset();
        for (const Case& c : cases) {
            QString text;
            ASSERT_TRUE(CDbAccess::TimeToText(text, c.time));
            EXPECT_EQ(text, dateSeconds(zone, c.text)) << zone << " " << c.text;
            RecordDateTime back;
            EXPECT_EQ(CDbAccess::TextToTime(back, text), c.time) << zone << " " << c.text;
        }
    }
    QString text = QStringLiteral("unchanged");
    // 29 February 2023 does not exist, 1899 is below 1900, and hour 24 is out of range: each must
    // fail and leave the text untouched.
    EXPECT_FALSE(CDbAccess::TimeToText(text, {2023, 2, 29, 0, 0, 0}));
    EXPECT_FALSE(CDbAccess::TimeToText(text, {1899, 1, 1, 0, 0, 0}));
    EXPECT_FALSE(CDbAccess::TimeToText(text, {2024, 1, 1, 24, 0, 0}));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    // TZ goes back to its earlier value, or is removed if it had none.
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}

} // namespace
