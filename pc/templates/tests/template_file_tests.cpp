/*
 * Tests the template file layer from MD5 up. MD5Hex and TemplateSignature hash the text before
 * [CODING]. TTemplate loads and saves by selector, formats values through FloatToStr and
 * DateTimeToText, and signs its files with SaveSignedTemplate, which TemplateSignatureMatches
 * checks. Further tests run the shipped templates against the QV_MAKE_TEMPLATES tool and a Python
 * checker, and check the first-start install. The helpers lines and valueIn parse saved bytes, so
 * the assertions look at the exact file text rather than at what the loader makes of it.
 */
#include "app_home.h"
#include "ini_file.h"
#include "md5.h"
#include "template_test_files.h"
#include "template_values.h"
#include "u_RWTemplate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

#include <unistd.h>

namespace {

// Splits on LF only, so each piece keeps its CR, and drops the empty piece left by a final
// newline. For example, "a\r\nb\r\n" gives "a\r" and "b\r", with no third empty line.
QList<QByteArray> lines(const QByteArray& bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    if (!out.isEmpty() && out.back().isEmpty())
        out.removeLast();
    return out;
}

// The value of the first "key=" line after "[section]".
QByteArray valueIn(const QByteArray& file, const QByteArray& section, const QByteArray& key)
{
    // The header must match exactly and with the same case after trimming, so "[Level]" never
    // matches "[Level_trait]". Leaving a section turns inside off again.
    bool inside = false;
    for (QByteArray line : lines(file)) {
        // Trimming removes the CR that lines leaves, so "key=" and the value come out without it.
        line = line.trimmed();
        if (line.startsWith('['))
            inside = line == '[' + section + ']';
        else if (inside && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    // The marker lets a test tell an absent key from one present with an empty value, which
    // returns "".
    return "<missing>";
}

// QV_SOURCE_DIR is a compile-time string pasted in front of the literal; the result is the
// checked-in home folder the shipped files are compared with.
const QString kShipped = QStringLiteral(QV_SOURCE_DIR "/data/pc/home");

} // namespace

TEST(MD5Hex, MatchesTheReferenceSuiteInLowerCase)
{
    const struct {
        QByteArray text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // MD5Hex must give standard digests in lower-case hex; the input text labels any failure.
    for (const auto& c : cases)
        EXPECT_EQ(MD5Hex(c.text), QLatin1String(c.digest)) << c.text.constData();
}

TEST(TemplateSignature, CoversTheLinesBeforeCodingWhateverTheirEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    const struct {
        QByteArray bytes;
        const char* signature;
    } cases[] = {
        // Without [CODING] only the affixes are signed.
        {"[Owner_info]\r\nis_use=1\r\n", "76E595E6C8DF1BFC12F10AAE5AF16390"},
        {"", "76E595E6C8DF1BFC12F10AAE5AF16390"},
        {"[coding]\r\nMD5=x\r\n", "76E595E6C8DF1BFC12F10AAE5AF16390"},
        {"[Owner_info]\r\nis_use=1\r\ntemplate_name=T1\r\n[CODING]\r\nMD5=x\r\n",
         "02F0AA78EE8AE04A6E09534AD72F2D67"},
        {"[Owner_info]\nis_use=1\ntemplate_name=T1\n[CODING]\nMD5=x\n", "02F0AA78EE8AE04A6E09534AD72F2D67"},
        {"[Owner_info]\ris_use=1\r\ntemplate_name=T1\n[CODING]", "02F0AA78EE8AE04A6E09534AD72F2D67"},
        // A zero byte ends the text.
        {QByteArray("[Owner_info]\r\nis_use=1\r\ntemplate_name=T1\r\n[CODING]\r\n") + QByteArray("\0junk", 5),
         "02F0AA78EE8AE04A6E09534AD72F2D67"},
        {QByteArray("[Owner_info]\r\nis_use=1\r\n") + QByteArray("\0template_name=T1\r\n[CODING]\r\n", 30),
         "76E595E6C8DF1BFC12F10AAE5AF16390"},
    };
    // The signatures are upper-case hex. "[coding]" in lower case counts as no header and gives
    // the same value as an empty file. CR, LF and CRLF ends give equal values. Text after a zero
    // byte is ignored, so in the last case, with the zero before template_name, the value falls
    // back to the headerless one.
    for (const auto& c : cases) {
        writeFile(path, c.bytes);
        EXPECT_EQ(TemplateSignature(path), QLatin1String(c.signature)) << c.bytes.constData();
    }
    // One changed character before [CODING] (a value, a blank, a letter's case).
    for (const QByteArray& changed :
         {QByteArray("[Owner_info]\r\nis_use=0\r\ntemplate_name=T1\r\n[CODING]\r\n"),
          QByteArray("[Owner_info]\r\nis_use=1 \r\ntemplate_name=T1\r\n[CODING]\r\n"),
          QByteArray("[Owner_info]\r\nIs_use=1\r\ntemplate_name=T1\r\n[CODING]\r\n")}) {
        // Each variant differs from the signed text by one character, so its signature must
        // differ. Blanks and letter case are therefore hashed as they stand, not trimmed or
        // folded.
        writeFile(path, changed);
        EXPECT_NE(TemplateSignature(path), QLatin1String("02F0AA78EE8AE04A6E09534AD72F2D67"))
            << changed.constData();
    }

    QString error;
    // A missing file gives an empty signature and an error that names the file.
    EXPECT_EQ(TemplateSignature(dir.filePath(QStringLiteral("none.ini")), &error), QString());
    EXPECT_TRUE(error.contains(QStringLiteral("none.ini"))) << qPrintable(error);
}

TEST(TTemplate, AFileWithOnlyOwnerInfoSavesEveryKeyWithItsDefault)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("owner.ini"));
    const QString saved = dir.filePath(QStringLiteral("new.ini"));
    // "Мой 电平" in GBK, with blanks around it.
    writeFile(source,
              "[Owner_info]\r\nis_use=0\r\ntemplate_name=  \xA7\xAE\xA7\xE0\xA7\xDB \xB5\xE7\xC6\xBD  \r\n");
    TTemplate t;
    // Selector 0 reads [Base] as well. Because the file has no base_level, the 3 set here is
    // replaced by the default 65535, so a missing key overwrites the field and does not keep its
    // old value.
    t.Base.base_level = 3; // read anew with selector 0
    ASSERT_TRUE(t.LoadFromFile(source, 0));
    EXPECT_EQ(t.Owner_info.is_use, 0);
    // The GBK name is decoded and the blanks around it trimmed.
    EXPECT_EQ(t.Owner_info.template_name, QStringLiteral("Мой 电平"));
    EXPECT_EQ(t.Owner_info.ID, QStringLiteral("AAAAAAAA-FEFE-FFFF-0000-0123456789AB"));
    EXPECT_EQ(t.Base.base_level, 65535);
    EXPECT_EQ(t.Level.AD2L_down_points, -0.4);
    EXPECT_EQ(t.Level_trait.point_1_sum, 3);
    EXPECT_EQ(t.Total_distortion.template_type, 2);
    EXPECT_EQ(t.Total_distortion_zs.template_type, 0);
    EXPECT_EQ(t.Crosstalk.DA2LY_up_points, -73);
    EXPECT_EQ(t.Group_delay.AA2L_up_points, 750);
    EXPECT_EQ(t.Transfer_loss.point_2_str, QStringLiteral("0"));
    EXPECT_EQ(t.Return_loss.point_2_str, QString());
    EXPECT_EQ(t.CODING.MD5, QStringLiteral("00000000000000000000000000000000"));

    ASSERT_TRUE(t.SaveToFile(saved, 0));
    const QByteArray bytes = readFile(saved);
    const QList<QByteArray> all = lines(bytes);
    QList<QByteArray> headers;
    int keys = 0;
    // Every line must end in CR, so the file uses CRLF throughout, and no line may be blank.
    // Headers are collected without their CR, and lines holding "=" are counted as keys.
    for (const QByteArray& l : all) {
        ASSERT_TRUE(l.endsWith('\r')) << l.constData();
        ASSERT_GT(l.size(), 1) << "no blank line";
        if (l.startsWith('['))
            headers << l.chopped(1);
        else if (l.contains('='))
            ++keys;
    }
    EXPECT_EQ(headers,
              (QList<QByteArray>{"[Owner_info]", "[Base]", "[Level]", "[Frequency_trait]", "[Level_trait]",
                                 "[Total_distortion]", "[Total_distortion_zs]", "[Noise]", "[Crosstalk]",
                                 "[Return_loss]", "[Conversion_loss]", "[Transfer_loss]", "[Group_delay]",
                                 "[Group_delay_distortion]", "[CODING]"}));
    // 243 keys plus 15 headers make the 258 lines, so the file holds nothing else.
    EXPECT_EQ(keys, 243);
    EXPECT_EQ(all.size(), 258);
    // The name is written back in GBK, with the trimmed blanks gone and the inner blank kept.
    EXPECT_TRUE(bytes.startsWith("[Owner_info]\r\nis_use=0\r\ntemplate_name=\xA7\xAE\xA7\xE0\xA7\xDB "))
        << "the name in GBK: " << bytes.left(40).toHex().constData();
    // The default date 0 is written in date form, without a time part.
    EXPECT_EQ(valueIn(bytes, "Owner_info", "Create_dt"), "1899-12-30");
    EXPECT_EQ(valueIn(bytes, "Level", "AA4L_up_points"), "0.6");
    // The same key name carries its own default in each section.
    EXPECT_EQ(valueIn(bytes, "Noise", "AA4L_up_points"), "-65");
    EXPECT_EQ(valueIn(bytes, "Base", "base_level"), "65535");
    EXPECT_EQ(valueIn(bytes, "Transfer_loss", "point_1_str"), "0");
    EXPECT_EQ(valueIn(bytes, "Return_loss", "point_1_str"), "");
    EXPECT_EQ(valueIn(bytes, "Group_delay_distortion", "DA2L_down_points"), "");
    // Group_delay_distortion has DA2L_down_points but no DD4L_down_points at all, so sections do
    // not share a single key list.
    EXPECT_EQ(valueIn(bytes, "Group_delay_distortion", "DD4L_down_points"), "<missing>");
    EXPECT_TRUE(bytes.endsWith("[CODING]\r\nMD5=00000000000000000000000000000000\r\n"));
    // A section's keys in table order: the mask count before its points, up before down.
    EXPECT_TRUE(bytes.contains("[Frequency_trait]\r\npoint_mode=1\r\npoint_series_num=2\r\npoint_1_sum=0\r\n"
                               "point_1_str=\r\npoint_2_sum=0\r\npoint_2_str=\r\nis_point_in_line=1\r\n"
                               "template_type=1\r\nAA4L_up_point_num=0\r\nAA4L_up_points=\r\n"
                               "AA4L_down_point_num=0\r\nAA4L_down_points=\r\nAA2L_up_point_num=0\r\n"));
    // Crosstalk starts with judge_type and a run of up-point values, with no point counts.
    EXPECT_TRUE(bytes.contains("[Crosstalk]\r\njudge_type=2\r\nAA4L_up_points=-60\r\nAD4L_up_points=-66\r\n"
                               "DA4L_up_points=-66\r\nDD4L_up_points=-66\r\nAA4LY_up_points=-65\r\n"));

    // Read back, the saved file gives the same record.
    TTemplate again;
    ASSERT_TRUE(again.LoadFromFile(saved, 0));
    ASSERT_TRUE(again.SaveToFile(dir.filePath(QStringLiteral("again.ini")), 0));
    // Saving a reloaded file gives the same bytes, so a load and save cycle neither loses nor
    // reformats any key.
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("again.ini"))), bytes);
}

TEST(TTemplate, ValueFormsOfNumbersAndDateTimes)
{
    // Free Pascal's FloatToStr gives these (15 significant digits, '.').
    const struct {
        double value;
        const char* text;
    } floats[] = {
        {0.6, "0.6"},
        {-65, "-65"},
        {65535, "65535"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345, "123456789012345"},
        {1234567890123456, "1.23456789012346E15"},
        {1e15, "1E15"},
        {999999999999999.9, "1E15"},
        {0.00001, "0.00001"},
        {0.000012345, "0.000012345"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1.5E-7"},
        {1e100, "1E100"},
        {0, "0"},
        {-0.0, "0"},
        {-0.00001, "-0.00001"},
        {12.5, "12.5"},
    };
    // In these cases exponent form starts once the rounded value reaches 1E15 or falls below
    // 0.00001. For example, 1234567890123456 rounds to 15 digits as "1.23456789012346E15", and
    // 999999999999999.9 rounds up to "1E15". Negative zero prints as "0".
    for (const auto& f : floats)
        EXPECT_EQ(FloatToStr(f.value), QLatin1String(f.text)) << f.text;

    const struct {
        double value;
        const char* text;
    } times[] = {
        {0, "1899-12-30"},
        {45000.5, "2023-03-15 12:00:00"},
        {45000, "2023-03-15"},
        {1, "1899-12-31"},
        {-1.25, "1899-12-29 06:00:00"},
        {2.0 / 86400, "1899-12-30 00:00:02"},
        {45000.999999999, "2023-03-16"}, // rounds up to the next midnight
        {-693593, "0001-01-01"},
        {2958465.5, "9999-12-31 12:00:00"},
        {2958466, ""},
        {1e300, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    // The whole part counts days from 1899-12-30, so 45000 is 2023-03-15, and the fraction is the
    // time of day, dropped at midnight. For -1.25 the day is -1 and the time is 0.25, giving
    // 1899-12-29 06:00:00. Days past 9999-12-31, 1e300 and NaN give empty text.
    for (const auto& t : times) {
        EXPECT_EQ(DateTimeToText(t.value), QLatin1String(t.text)) << t.text;
        // The round trip is skipped for texts that do not give back the exact double (the value
        // rounded up to midnight, and the two-second one) and for the empty texts.
        if (t.value != 45000.999999999 && t.value != 2.0 / 86400 && *t.text) {
            EXPECT_EQ(TextToDateTime(QLatin1String(t.text)), t.value) << t.text;
        }
    }

    // What a file holds, read into fields with defaults.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.ini"));
    writeFile(path, "[Base]\r\n"
                    "base_level= 1.5E1 \r\n"
                    "base_frequency=0x3E8\r\n"
                    "[Owner_info]\r\n"
                    "Create_dt=2023-03-15 12:00:00\r\n"
                    "Last_Modify_dt=2023-02-30\r\n"
                    "template_name=\r\n"
                    "is_use=one\r\n"
                    "[Level]\r\n"
                    "TX_level=1,5\r\n"
                    "TX_frequency=0x\r\n"
                    "AA4L_up_points=\r\n"
                    "[Transfer_loss]\r\n"
                    "point_1_str=\r\n");
    TTemplate t;
    t.Owner_info.template_name = QStringLiteral("before");
    ASSERT_TRUE(t.LoadFromFile(path, 0));
    // " 1.5E1 " is trimmed and parsed with its exponent as 15, and "0x3E8" is read as hex: 3*256 +
    // 14*16 + 8 = 1000.
    EXPECT_EQ(t.Base.base_level, 15);
    EXPECT_EQ(t.Base.base_frequency, 1000);
    EXPECT_EQ(t.Owner_info.Create_dt, 45000.5);
    // 2023-02-30 is refused rather than rolled over into March.
    EXPECT_EQ(t.Owner_info.Last_Modify_dt, 0) << "no such day: the default";
    EXPECT_EQ(t.Owner_info.template_name, QString()) << "present and empty";
    // "one" is not a number, so the key's read default, 1, applies.
    EXPECT_EQ(t.Owner_info.is_use, 1);
    // "1,5" with a comma and "0x" with no digits both fail to parse and fall back to 65535.
    EXPECT_EQ(t.Level.TX_level, 65535);
    EXPECT_EQ(t.Level.TX_frequency, 65535);
    // An empty value counts as missing for a number key, which gets its default 0.6. For a string
    // key it is a value, so point_1_str reads empty while the absent point_2_str gets "0".
    EXPECT_EQ(t.Level.AA4L_up_points, 0.6);
    EXPECT_EQ(t.Transfer_loss.point_1_str, QString());
    EXPECT_EQ(t.Transfer_loss.point_2_str, QStringLiteral("0"));

    t.Owner_info.Create_dt = 45000.5;
    ASSERT_TRUE(t.SaveToFile(path, 2));
    // Selector 2 writes [Owner_info], and a date with a fraction is written with its time part.
    EXPECT_EQ(valueIn(readFile(path), "Owner_info", "Create_dt"), "2023-03-15 12:00:00");
}

TEST(TTemplate, SelectorsChooseTheSectionsReadAndWritten)
{
    QTemporaryDir dir;
    // A file whose every key differs from its default.
    const QString full = dir.filePath(QStringLiteral("full.ini"));
    {
        QByteArray bytes;
        QByteArray section;
        // Every string key gets "changed" and every other key 7, so each field read from this file
        // differs from a fresh record's 0 or empty value. A header is written each time the
        // section changes from the previous key.
        for (const TemplateKey& k : TemplateKeys()) {
            if (section != k.section) {
                section = k.section;
                bytes += '[' + section + "]\r\n";
            }
            bytes += QByteArray(k.key) + (k.kind == TemplateFieldKind::Str ? "=changed\r\n" : "=7\r\n");
        }
        writeFile(full, bytes);
    }
    // Collects the trimmed header lines in file order.
    const auto sectionsOf = [](const QString& path) {
        QList<QByteArray> out;
        for (const QByteArray& l : lines(readFile(path)))
            if (l.startsWith('['))
                out << l.trimmed();
        return out;
    };
    const struct {
        std::uint8_t selector;
        QList<QByteArray> written;
    } cases[] = {
        {1, {"[Base]"}},
        {2, {"[Owner_info]", "[Base]"}},
        {3, {"[Base]", "[Level]"}},
        {5, {"[Base]", "[Level_trait]"}},
        {6, {"[Base]", "[Total_distortion]", "[Total_distortion_zs]"}},
        {12, {"[Base]", "[Group_delay]"}},
        {14, {"[Base]", "[CODING]"}},
        {15, {"[Base]"}},
        {255, {"[Base]"}},
    };
    // Reading with a selector from 1 to 255 fills only that selector's sections: 1 reads [Base]
    // alone, and the others leave it untouched. A save always writes [Base] and adds the
    // selector's sections in table order. Selectors 15 and 255 add nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        TTemplate t;
        ASSERT_TRUE(t.LoadFromFile(full, c.selector));
        const bool readsBase = c.selector == 1;
        EXPECT_EQ(t.Base.base_level, readsBase ? 7 : 0);
        EXPECT_EQ(t.Owner_info.is_use, c.selector == 2 ? 7 : 0);
        EXPECT_EQ(t.Level_trait.point_mode, c.selector == 5 ? 7 : 0);
        EXPECT_EQ(t.Total_distortion.AA4L_down_point_num, c.selector == 6 ? 7 : 0);
        EXPECT_EQ(t.Total_distortion_zs.DD2L_down_points,
                  c.selector == 6 ? QStringLiteral("changed") : QString());
        // No selector in the list chooses Frequency_trait, so it keeps its constructed 0.
        EXPECT_EQ(t.Frequency_trait.point_mode, 0);
        EXPECT_EQ(t.CODING.MD5, c.selector == 14 ? QStringLiteral("changed") : QString());

        const QString out = dir.filePath(QStringLiteral("sel%1.ini").arg(c.selector));
        ASSERT_TRUE(t.SaveToFile(out, c.selector));
        EXPECT_EQ(sectionsOf(out), c.written);
    }
    // Selector 0 reads [Base] with the rest; 2 leaves it alone.
    TTemplate t;
    t.Base.base_level = 1.25;
    ASSERT_TRUE(t.LoadFromFile(full, 2));
    // Selector 2 reads only [Owner_info], so the 1.25 set before it survives.
    EXPECT_EQ(t.Base.base_level, 1.25);
    ASSERT_TRUE(t.LoadFromFile(full, 0));
    EXPECT_EQ(t.Base.base_level, 7);
    EXPECT_EQ(t.Crosstalk.DD2LJ_up_points, 7);
    EXPECT_EQ(t.Group_delay_distortion.DA2L_down_points, QStringLiteral("changed"));

    // A missing file leaves the record as it was; a null file reads and writes nothing.
    ASSERT_TRUE(t.LoadFromFile(dir.filePath(QStringLiteral("none.ini")), 0));
    EXPECT_EQ(t.Base.base_level, 7);
    // With a null IniFile, ReadSections changes nothing and WriteSections still reports success.
    t.ReadSections(nullptr, 0);
    EXPECT_TRUE(t.WriteSections(nullptr, 0));
    EXPECT_EQ(t.Base.base_level, 7);
}

TEST(TTemplate, SavingIntoAnExistingFileKeepsItsOrderAndWhatElseItHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.ini"));
    writeFile(path, "; kept\r\n"
                    "[Level]\r\n"
                    "TX_LEVEL=1\r\n"
                    "other=x\r\n"
                    "[Base]\r\n"
                    "BASE_frequency = 5\r\n"
                    "[Owner_info]\r\n"
                    "template_name=a\r\n");
    TTemplate t;
    t.Base.base_level = 1.5;
    t.Base.base_frequency = 1020;
    t.Owner_info.template_name = QStringLiteral("b");
    // Keys are matched without regard to case and keep the file's spelling. BASE_frequency gets
    // the new value with the blanks around "=" dropped. Keys the file lacks are appended at the
    // end of their own section. The comment line, [Level] and "other" are outside selector 2 and
    // stay as they were. The constructed record has an empty ID, not the read default.
    ASSERT_TRUE(t.SaveToFile(path, 2));
    EXPECT_EQ(readFile(path), QByteArray("; kept\r\n"
                                         "[Level]\r\n"
                                         "TX_LEVEL=1\r\n"
                                         "other=x\r\n"
                                         "[Base]\r\n"
                                         "BASE_frequency=1020\r\n"
                                         "base_level=1.5\r\n"
                                         "[Owner_info]\r\n"
                                         "template_name=b\r\n"
                                         "is_use=0\r\n"
                                         "Create_dt=1899-12-30\r\n"
                                         "Last_Modify_dt=1899-12-30\r\n"
                                         "ID=\r\n"));
}

TEST(TTemplate, SignedFilesPassTheCheckUntilTheirTextChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Template3.ini"));
    TTemplate t;
    const qv::IniFile nothing{QString()};
    // Reading from no keys gives every field its read default before the two changes below.
    t.ReadSections(&nothing, 0);
    t.Owner_info.template_name = QStringLiteral("Канал 电平");
    t.Level.AA4L_up_points = 0.75;
    // The signature is stored in t.CODING.MD5 and written as the file's last line. Recomputing it
    // from the saved file gives the same value.
    ASSERT_TRUE(SaveSignedTemplate(t, path, 0));
    const QByteArray signedBytes = readFile(path);
    EXPECT_EQ(t.CODING.MD5, TemplateSignature(path));
    EXPECT_TRUE(signedBytes.endsWith("[CODING]\r\nMD5=" + t.CODING.MD5.toLatin1() + "\r\n"));

    TTemplate check;
    // The check loads the file into check as well, as the name read back shows.
    EXPECT_TRUE(TemplateSignatureMatches(check, path));
    EXPECT_EQ(check.Owner_info.template_name, QStringLiteral("Канал 电平"));

    // The stored value in lower case, or the file with LF line ends, still passes.
    QByteArray lower = signedBytes;
    // The stored value is compared without regard to case, and LF ends hash like CRLF ones.
    lower.replace(t.CODING.MD5.toLatin1(), t.CODING.MD5.toLower().toLatin1());
    writeFile(path, lower);
    EXPECT_TRUE(TemplateSignatureMatches(check, path));
    writeFile(path, QByteArray(signedBytes).replace("\r\n", "\n"));
    EXPECT_TRUE(TemplateSignatureMatches(check, path));

    // Any character changed before [CODING] fails it.
    for (const auto& [from, to] :
         {std::pair{"AA4L_up_points=0.75", "AA4L_up_points=0.76"},
          std::pair{"AA4L_up_points=0.75", "AA4L_up_points=0.75 "}, std::pair{"is_use=1", "IS_use=1"}}) {
        // Each edit changes the text before [CODING]: a digit, an added blank, or a letter's case.
        writeFile(path, QByteArray(signedBytes).replace(from, to));
        EXPECT_FALSE(TemplateSignatureMatches(check, path)) << to;
    }
    // A file that is not there is no match.
    QString error;
    // A missing file does not match and sets an error.
    EXPECT_FALSE(TemplateSignatureMatches(check, dir.filePath(QStringLiteral("gone.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TTemplate, AFailedSaveLeavesThePreviousFileWholeAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Template2.ini"));
    TTemplate t;
    t.Owner_info.template_name = QStringLiteral("ok");
    ASSERT_TRUE(SaveSignedTemplate(t, path, 0));
    const QByteArray before = readFile(path);

    // A name GBK cannot carry fails like a failed write.
    t.Owner_info.template_name = QStringLiteral("\u0E01\u0E02");
    QString error;
    // The plain save and the signed save both fail with the same error. The old bytes stay, and
    // the folder listing shows that no other file remains.
    EXPECT_FALSE(t.SaveToFile(path, 0, &error));
    EXPECT_EQ(error, QStringLiteral("Unable to write to ") + path);
    EXPECT_FALSE(SaveSignedTemplate(t, path, 0, &error));
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Template2.ini")})
        << "no temporary file left behind";

    // A line break in a name would become lines of its own: refused.
    t.Owner_info.template_name = QStringLiteral("a\r\n[CODING]\r\nMD5=0");
    // The name would add a [CODING] line of its own, so the save is refused and the file stays as
    // it was.
    EXPECT_FALSE(t.SaveToFile(path, 0, &error));
    EXPECT_EQ(readFile(path), before);
}

// The shipped files, from outside: written by the tool from the key table,
// signed as an independent check computes it, and refused by a read-only
// folder without harm.
TEST(ShippedTemplates, AreTheToolsOutputAndCarryValidSignatures)
{
    QTemporaryDir dir;
    QProcess tool;
    // Runs the generator into an empty folder and waits up to 60 s. It must exit 0, and its stderr
    // is shown on failure.
    tool.start(QStringLiteral(QV_MAKE_TEMPLATES), {dir.path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    QStringList shipped;
    // Slot 1 alone is in use and named "ITU-T". Slots 2 to 6 are unused with empty names, and all
    // six share the same ID.
    for (int slot = 1; slot <= 6; ++slot) {
        const QString name = QStringLiteral("Template/Template%1.ini").arg(slot);
        shipped << kShipped + QLatin1Char('/') + name;
        EXPECT_EQ(readFile(shipped.back()), readFile(dir.filePath(name)))
            << qPrintable(name) << " differs from the tool's output; run pc_make_templates data/pc/home";
        const QByteArray bytes = readFile(shipped.back());
        EXPECT_EQ(valueIn(bytes, "Owner_info", "is_use"), slot == 1 ? "1" : "0");
        EXPECT_EQ(valueIn(bytes, "Owner_info", "template_name"), slot == 1 ? "ITU-T" : "");
        EXPECT_EQ(valueIn(bytes, "Owner_info", "ID"), "AAAAAAAA-FEFE-FFFF-0000-0123456789AB");
        TTemplate check;
        EXPECT_TRUE(TemplateSignatureMatches(check, shipped.back()));
    }
    // basic.ini is produced by the same run and must match too.
    EXPECT_EQ(readFile(kShipped + QStringLiteral("/basic.ini")),
              readFile(dir.filePath(QStringLiteral("basic.ini"))));

    QProcess python;
    // The Python checker is given all six shipped files and prints "OK " for each one that passes,
    // so six must appear.
    python.start(
        QStringLiteral("python3"),
        QStringList{QStringLiteral(QV_SOURCE_DIR "/pc/templates/tests/check_template_signature.py")} +
            shipped);
    ASSERT_TRUE(python.waitForFinished(60000)) << "python3 is needed for the independent check";
    const QByteArray report = python.readAllStandardOutput();
    EXPECT_EQ(python.exitCode(), 0) << report.constData() << python.readAllStandardError().constData();
    EXPECT_EQ(report.count("OK "), 6) << report.constData();
    // The check itself refuses a changed file.
    const QString changed = dir.filePath(QStringLiteral("changed.ini"));
    // Changing one letter of the slot 1 name must make the checker exit 1.
    writeFile(changed, readFile(shipped.front()).replace("ITU-T", "ITU-X"));
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(QV_SOURCE_DIR "/pc/templates/tests/check_template_signature.py"), changed});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 1);
}

TEST(ShippedTemplates, ASaveIntoAReadOnlyFolderFailsAndLeavesTheFile)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Template")));
    const QString file = home + QStringLiteral("/Template/Template1.ini");
    const QByteArray before = "[Owner_info]\r\ntemplate_name=mine\r\n";
    writeFile(file, before);
    // Only the Template folder loses its write bit. The Read and Exe bits for others let the
    // unprivileged user of the root branch reach the file.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(home + QStringLiteral("/Template"), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                                  QFileDevice::ReadOther |
                                                                  QFileDevice::ExeOther);

    // The super-user writes anywhere: the tool then runs as nobody.
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Leak reports from a sanitizer build are turned off, so they cannot add to stderr, which is
    // compared line for line below.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    tool.setProcessEnvironment(env);
    // When running as root, setpriv starts the tool as uid and gid 65534 with no extra groups.
    if (::geteuid() == 0)
        tool.start(QStringLiteral("setpriv"),
                   {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                    QStringLiteral("--clear-groups"), QStringLiteral(QV_MAKE_TEMPLATES), home});
    else
        tool.start(QStringLiteral(QV_MAKE_TEMPLATES), {home});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QByteArray err = tool.readAllStandardError();
    EXPECT_EQ(tool.exitCode(), 1) << err.constData();
    // The tool must exit 1 with this single line naming the file, and the file keeps its old
    // bytes.
    EXPECT_EQ(err.trimmed(), ("Unable to write to " + file).toUtf8());
    EXPECT_EQ(readFile(file), before);
    // Owner write is restored on the Template folder so QTemporaryDir can remove the tree.
    QFile::setPermissions(home + QStringLiteral("/Template"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ShippedTemplates, FirstStartInstallsTheTemplateFolderAndBasicIni)
{
    QTemporaryDir dir;
    // The Qt resource tree ":/pc/home" is copied into the empty folder and must match the
    // checked-in files.
    ASSERT_TRUE(qv::installMissingFiles(QStringLiteral(":/pc/home"), dir.path()));
    for (const QString& name :
         {QStringLiteral("Template/Template1.ini"), QStringLiteral("Template/Template6.ini"),
          QStringLiteral("basic.ini"), QStringLiteral("config.ini")})
        EXPECT_EQ(readFile(dir.filePath(name)), readFile(kShipped + QLatin1Char('/') + name))
            << qPrintable(name);
    // After setAppHome, TemplateFileName(1) resolves inside the installed folder, and loading that
    // file finds the slot 1 name.
    qv::setAppHome(dir.path());
    EXPECT_EQ(TemplateFileName(1), dir.filePath(QStringLiteral("Template/Template1.ini")));
    TTemplate t;
    ASSERT_TRUE(t.LoadFromFile(TemplateFileName(1), 0));
    EXPECT_EQ(t.Owner_info.template_name, QStringLiteral("ITU-T"));
}
