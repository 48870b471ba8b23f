/*
 * Tests TNameList, the list of 22 term names (TERM_0 to TERM_10, each in a CN and an EN form) kept
 * in basic.ini. LoadFromFile reads them from their own section, decodes GBK and falls back to a
 * built-in default for each missing key. SaveToFile writes them back as a single [TERM] section in
 * CRLF lines and keeps the file's other sections. Each test writes raw bytes with writeFile and
 * reads the result with readFile, so the file format is checked byte for byte.
 */
#include "ini_file.h"
#include "template_test_files.h"
#include "u_namelist.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A missing file counts as success, not failure. It changes nothing: the names stay empty from
// construction, and a value set by the caller (TERM_3_EN) survives a second load.
TEST(TNameList, WithoutBasicIniTheNamesStayEmpty)
{
    QTemporaryDir dir;
    TNameList names;
    ASSERT_TRUE(names.LoadFromFile(dir.filePath(QStringLiteral("basic.ini"))));
    EXPECT_EQ(names.TERM_0_CN, QString());
    EXPECT_EQ(names.TERM_10_EN, QString());
    names.TERM_3_EN = QStringLiteral("kept");
    ASSERT_TRUE(names.LoadFromFile(dir.filePath(QStringLiteral("basic.ini"))));
    EXPECT_EQ(names.TERM_3_EN, QStringLiteral("kept"));
}

TEST(TNameList, MissingKeysReadTheirDefaultsAndEmptyOnesReadEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("basic.ini"));
    // The only TERM_0_CN here sits under [Other], so it must not be read. Names come only from
    // their own section, and every key absent from it takes its default.
    writeFile(path, "[Other]\r\nTERM_0_CN=no\r\n");
    TNameList names;
    ASSERT_TRUE(names.LoadFromFile(path));
    const QString cn[] = {names.TERM_0_CN, names.TERM_1_CN, names.TERM_2_CN, names.TERM_3_CN,
                          names.TERM_4_CN, names.TERM_5_CN, names.TERM_6_CN, names.TERM_7_CN,
                          names.TERM_8_CN, names.TERM_9_CN, names.TERM_10_CN};
    const QString en[] = {names.TERM_0_EN, names.TERM_1_EN, names.TERM_2_EN, names.TERM_3_EN,
                          names.TERM_4_EN, names.TERM_5_EN, names.TERM_6_EN, names.TERM_7_EN,
                          names.TERM_8_EN, names.TERM_9_EN, names.TERM_10_EN};
    const char* wantCn[] = {"电平",      "频率特性", "电平特性",     "量化失真",         "空闲噪声",
                            "路际串话",  "回波损耗", "纵向转换损耗", "纵向转换转移损耗", "群时延",
                            "群时延失真"};
    const char* wantEn[] = {"LEVEL",
                            "GAIN FREQ. DEPEND.",
                            "GAIN LEVEL DEPEND.",
                            "TOTAL DISTORTION",
                            "IDLE NOISE",
                            "CROSSTALK",
                            "RETURN LOSS",
                            "LONGI. CONVER. LOSS",
                            "LONGI. CONV. TRAN. LOSS",
                            "PCM DELAY",
                            "PCM DELAY DISTORTION"};
    // The CN defaults are compared as UTF-8 and the EN ones as Latin-1; the streamed index tells
    // which of the 11 pairs failed.
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(cn[i], QString::fromUtf8(wantCn[i])) << i;
        EXPECT_EQ(en[i], QString::fromLatin1(wantEn[i])) << i;
    }

    // "Помехи" and "电平１" in GBK.
    writeFile(path,
              "[term]\r\nterm_4_en=\r\nTERM_5_EN =  \xA7\xB1\xA7\xE0\xA7\xDE\xA7\xD6\xA7\xE7\xA7\xDA  \r\n"
              "TERM_0_CN=\xB5\xE7\xC6\xBD\xA3\xB1\r\n");
    // The section and key are written in lower case and still match, so names compare without
    // regard to case. The blanks around "=" and around the value are dropped before GBK decoding.
    // A key present but empty reads as empty, not as its default, while an absent one such as
    // TERM_6_EN still gets its default.
    ASSERT_TRUE(names.LoadFromFile(path));
    EXPECT_EQ(names.TERM_4_EN, QString());
    EXPECT_EQ(names.TERM_5_EN, QStringLiteral("Помехи"));
    EXPECT_EQ(names.TERM_0_CN, QStringLiteral("电平１"));
    EXPECT_EQ(names.TERM_6_EN, QStringLiteral("RETURN LOSS"));
}

TEST(TNameList, SaveWritesTheTwentyTwoKeysInOrderAndKeepsOtherSections)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("basic.ini"));
    writeFile(path, "[Alias]\r\nx=1\r\n");
    TNameList names;
    {
        // An IniFile on an empty path holds no keys, so ReadFromIni puts every name at its
        // default. This gives a known record to save without a real file.
        const qv::IniFile nothing{QString()};
        names.ReadFromIni(&nothing);
    }
    names.TERM_9_EN = QStringLiteral("GROUP DELAY");
    // The existing [Alias] section comes first and [TERM] is appended after it, with the CN keys 0
    // to 10 first and then the EN keys 0 to 10. Only TERM_9_EN differs from its default.
    ASSERT_TRUE(names.SaveToFile(path));
    EXPECT_EQ(readFile(path),
              QByteArray("[Alias]\r\nx=1\r\n[TERM]\r\n"
                         "TERM_0_CN=\xB5\xE7\xC6\xBD\r\n"
                         "TERM_1_CN=\xC6\xB5\xC2\xCA\xCC\xD8\xD0\xD4\r\n"
                         "TERM_2_CN=\xB5\xE7\xC6\xBD\xCC\xD8\xD0\xD4\r\n"
                         "TERM_3_CN=\xC1\xBF\xBB\xAF\xCA\xA7\xD5\xE6\r\n"
                         "TERM_4_CN=\xBF\xD5\xCF\xD0\xD4\xEB\xC9\xF9\r\n"
                         "TERM_5_CN=\xC2\xB7\xBC\xCA\xB4\xAE\xBB\xB0\r\n"
                         "TERM_6_CN=\xBB\xD8\xB2\xA8\xCB\xF0\xBA\xC4\r\n"
                         "TERM_7_CN=\xD7\xDD\xCF\xF2\xD7\xAA\xBB\xBB\xCB\xF0\xBA\xC4\r\n"
                         "TERM_8_CN=\xD7\xDD\xCF\xF2\xD7\xAA\xBB\xBB\xD7\xAA\xD2\xC6\xCB\xF0\xBA\xC4\r\n"
                         "TERM_9_CN=\xC8\xBA\xCA\xB1\xD1\xD3\r\n"
                         "TERM_10_CN=\xC8\xBA\xCA\xB1\xD1\xD3\xCA\xA7\xD5\xE6\r\n"
                         "TERM_0_EN=LEVEL\r\n"
                         "TERM_1_EN=GAIN FREQ. DEPEND.\r\n"
                         "TERM_2_EN=GAIN LEVEL DEPEND.\r\n"
                         "TERM_3_EN=TOTAL DISTORTION\r\n"
                         "TERM_4_EN=IDLE NOISE\r\n"
                         "TERM_5_EN=CROSSTALK\r\n"
                         "TERM_6_EN=RETURN LOSS\r\n"
                         "TERM_7_EN=LONGI. CONVER. LOSS\r\n"
                         "TERM_8_EN=LONGI. CONV. TRAN. LOSS\r\n"
                         "TERM_9_EN=GROUP DELAY\r\n"
                         "TERM_10_EN=PCM DELAY DISTORTION\r\n"));

    // A name GBK cannot carry: the old file stays, the caller hears of it.
    const QByteArray before = readFile(path);
    // A code point beyond the Basic Multilingual Plane.
    names.TERM_0_EN = QStringLiteral("\U0001F600");
    QString error;
    EXPECT_FALSE(names.SaveToFile(path, &error));
    // The error text is "Unable to write to " followed by the path, the same wording TTemplate
    // uses when a save fails.
    EXPECT_EQ(error, QStringLiteral("Unable to write to ") + path);
    EXPECT_EQ(readFile(path), before);
}
