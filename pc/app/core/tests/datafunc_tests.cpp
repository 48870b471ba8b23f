/*
 * Tests TDataFunc and nearby helpers: record numbering per day, lookups with fallbacks, the check
 * on FSK parameter column names, message boxes by language, and date, time and duration texts. The
 * fixture points the app home at a temporary directory, fixes the virtual clock and creates the
 * data module in it. It then publishes the module through the global dm_comm, and TearDown clears
 * these globals again. The message-box and text tests use no database but change the globals
 * LanguageName and TZ, and they put both back before they finish.
 */
#include "DataFunc.h"
#include "app_home.h"
#include "clock.h"
#include "date_formats.h"
#include "message_box.h"
#include "sql_query.h"
#include "u_dm_comm.h"

#include <QTemporaryDir>

#include <ctime>

#include <gtest/gtest.h>

namespace {

// A fresh database in a temporary home, on a virtual clock set to 2024-05-07.
class DataFuncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The home is set before DataModuleCreate so the database is created in the temporary
        // directory. Each test therefore starts with no rows of its own.
        qv::setAppHome(dir.path());
        // The clock stays at 2024-05-07 08:09:10, so new numbers begin with 20240507.
        qv::setClock(&clock);
        dm.DataModuleCreate();
        dm_comm = &dm;
    }
    void TearDown() override
    {
        // dm is a member destroyed with the fixture, so the global pointer is cleared before that
        // to stop later tests from reaching it.
        dm_comm = nullptr;
        qv::setClock(nullptr);
    }
    // Inserts a bare Master_Result row with bound parameters, so the number is stored exactly as
    // given, malformed ones included. Type 34 is the default.
    void addRecord(const QString& bianh, int machineType = 34)
    {
        qv::SqlQuery q(dm.cnnQuorvanePro,
                       QStringLiteral("insert into Master_Result(Bianh, Machine_type) values (:B, :M)"));
        q.bind(QStringLiteral("B"), bianh).bind(QStringLiteral("M"), machineType).exec();
    }

    QTemporaryDir dir;
    qv::VirtualClock clock{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
    Tdm_comm dm;
};

TEST_F(DataFuncTest, NewBianhTakesTheDaysGreatestSequenceByValue)
{
    auto& df = GetDataFunc();
    // With no row for today, the sequence after the yyyyMMdd date starts at 001.
    EXPECT_EQ(df.NewBianh(), QStringLiteral("20240507001"));
    const struct {
        const char* stored;
        const char* next;
    } cases[] = {
        {"20240507007", "20240507008"},
        {"20240507099", "20240507100"},
        {"20240507999", "202405071000"},
        {"202405071000", "202405071001"},
    };
    addRecord(QStringLiteral("20240506500")); // another day never counts
    // Each case stores a number and then asks for the next one. Sequences compare by value, so 099
    // gives 100 and 999 grows to 1000 instead of wrapping. After 1000 is stored, 1001 follows even
    // though "20240507999" sorts higher as text.
    for (const auto& c : cases) {
        addRecord(QString::fromLatin1(c.stored));
        EXPECT_EQ(df.NewBianh(), QString::fromLatin1(c.next)) << c.stored;
    }
    // The unique key refuses a duplicate number outright.
    EXPECT_THROW(addRecord(QStringLiteral("202405071000")), qv::DbError);
    // A number this program never writes still gives one above the greatest.
    addRecord(QStringLiteral("20240507x1234"));
    // The greatest sequence is still 1000 here, so the result is the same as before the malformed
    // row was added.
    EXPECT_EQ(df.NewBianh(), QStringLiteral("202405071001"));
}

TEST_F(DataFuncTest, LookupsFallBackWhenNoRow)
{
    auto& df = GetDataFunc();
    // A blank or unknown number gives type 0 and the text "0" rather than an error.
    EXPECT_EQ(df.GetMachineType(QStringLiteral("   ")), 0);
    EXPECT_EQ(df.GetMachineType(QStringLiteral("20240507001")), 0);
    EXPECT_EQ(df.GetMachineTypeText(QStringLiteral("20240507001")), QStringLiteral("0"));
    addRecord(QStringLiteral("20240507001"), 34);
    // The number is trimmed before the lookup, so surrounding blanks still find the row.
    EXPECT_EQ(df.GetMachineType(QStringLiteral(" 20240507001 ")), 34);
    EXPECT_EQ(df.GetMachineTypeText(QStringLiteral("20240507001")), QStringLiteral("34"));
    // A missing version gives an empty string, not "0".
    EXPECT_EQ(df.GetSoftwareVer(QStringLiteral("none")), QString());

    // The row for type 34 is not inserted by this test, so it comes with the database
    // DataModuleCreate builds. Asking for an unknown column gives an empty string, not an
    // exception.
    EXPECT_EQ(df.GetCodeByTypeNo(QStringLiteral("34"), QStringLiteral("Machine_Type_Info"), QStringLiteral("field_value")),
              QStringLiteral("VYRK-7340"));
    EXPECT_EQ(df.GetCodeByTypeNo(QStringLiteral("34"), QStringLiteral("Machine_Type_Info"), QStringLiteral("other")),
              QString());
    EXPECT_EQ(df.GetCodeDesc(QStringLiteral("Machine_Type_Info"), QStringLiteral("34"), QStringLiteral("english_desc"),
                             QStringLiteral("VYRK-7340")),
              QStringLiteral("VYRK-7340"));
    // An empty description column gives an empty result even when the code exists.
    EXPECT_EQ(df.GetCodeDesc(QStringLiteral("Machine_Type_Info"), QStringLiteral("34"), QString(),
                             QStringLiteral("VYRK-7340")),
              QString());
}

TEST_F(DataFuncTest, FskParameterColumnMustBeARealColumn)
{
    // Inserts values by position. The third value, 1700, is what r_center_frq reads back below.
    qv::SqlQuery(dm.cnnQuorvanePro, QStringLiteral("insert into DianL_Stand_Parm values ('1200','1',1700,400)")).exec();
    auto& df = GetDataFunc();
    // The column name is trimmed before use, and a rate with no row gives "0".
    EXPECT_EQ(df.GetFskStandParm(QStringLiteral("1200"), QStringLiteral("1"), QStringLiteral(" r_center_frq ")),
              QStringLiteral("1700"));
    EXPECT_EQ(df.GetFskStandParm(QStringLiteral("600"), QStringLiteral("1"), QStringLiteral("r_center_frq")),
              QStringLiteral("0"));
    // A name that is not exactly a column is refused with DbError, so extra SQL after a column
    // name never runs.
    EXPECT_THROW(df.GetFskStandParm(QStringLiteral("1200"), QStringLiteral("1"),
                                    QStringLiteral("r_center_frq from Master_Result --")),
                 qv::DbError);
}

TEST(ShowMessageBox, MapsFlagsByLanguage)
{
    // The recorder keeps every box it is asked to show and answers from its queue, so no dialog
    // opens. When its queue is empty it answers IdOk, as the English loop shows.
    qv::MessageRecorder rec;
    // LanguageName is a global that ShowMessageBox reads, so the test sets it here and clears it
    // at the end.
    LanguageName = QStringLiteral("ENGLISH");
    const struct {
        unsigned flags;
        qv::MsgIcon icon;
        qv::MsgButtons buttons;
    } english[] = {
        {0x2030, qv::MsgIcon::Warning, qv::MsgButtons::Ok},
        {0x2010, qv::MsgIcon::Error, qv::MsgButtons::Ok},
        {0x2021, qv::MsgIcon::Question, qv::MsgButtons::OkCancel},
        {0, qv::MsgIcon::Information, qv::MsgButtons::Ok},
    };
    // In English each flag value gives the icon and buttons in its table row, and the box is never
    // drawn in system style.
    for (const auto& c : english) {
        EXPECT_EQ(ShowMessageBox(QStringLiteral("t"), QStringLiteral("c"), c.flags), qv::IdOk);
        EXPECT_EQ(rec.shown.back().icon, c.icon) << c.flags;
        EXPECT_EQ(rec.shown.back().buttons, c.buttons) << c.flags;
        EXPECT_FALSE(rec.shown.back().systemStyle);
    }
    // For these languages the box uses system style and gets the raw flags and the caption. Flags
    // 0 give no icon here, while in English they give Information.
    for (const char* lang : {"CHINESE", "RUSSIAN"}) {
        LanguageName = QString::fromLatin1(lang);
        rec.answers = {qv::IdCancel};
        EXPECT_EQ(ShowMessageBox(QStringLiteral("t"), QStringLiteral("c"), 0x2021), qv::IdCancel);
        EXPECT_TRUE(rec.shown.back().systemStyle);
        EXPECT_EQ(rec.shown.back().flags, 0x2021u);
        EXPECT_EQ(rec.shown.back().caption, QStringLiteral("c"));
        EXPECT_EQ(rec.shown.back().icon, qv::MsgIcon::Question);
        ShowMessageBox(QStringLiteral("t"), QStringLiteral("c"), 0);
        EXPECT_EQ(rec.shown.back().icon, qv::MsgIcon::None);
    }
    // An empty or lower-case language name shows nothing and returns -1. The unchanged count
    // proves that no box was recorded.
    const auto count = rec.shown.size();
    LanguageName = QString();
    EXPECT_EQ(ShowMessageBox(QStringLiteral("t"), QStringLiteral("c"), 0), -1);
    LanguageName = QStringLiteral("english");
    EXPECT_EQ(ShowMessageBox(QStringLiteral("t"), QStringLiteral("c"), 0), -1);
    EXPECT_EQ(rec.shown.size(), count);
    LanguageName = QString();
}

TEST(TextsAndTimes, DateTimeTextPadsEveryPartButTheYear)
{
    const struct {
        QDateTime at;
        const char* text;
    } cases[] = {
        {QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10)), "2024-05-07 08:09:10"},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC), "1999-12-31 23:59:59"},
        {QDateTime(QDate(987, 1, 2), QTime(3, 4, 5)), "987-01-02 03:04:05"},
        {QDateTime(QDate(12024, 1, 2), QTime(0, 0, 0)), "12024-01-02 00:00:00"},
    };
    // Month, day, hour, minute and second are padded to two digits, but the year is printed as is,
    // so 987 and 12024 keep their digit counts. A UTC time gives the same text form.
    for (const auto& c : cases)
        EXPECT_EQ(TDataFunc::DateTimeToText(c.at), QString::fromLatin1(c.text)) << c.text;
}

TEST(TextsAndTimes, FormatsAndParses)
{
    // Hours, minutes and seconds are each padded to two digits, and hours may grow past two
    // digits: 360000 s gives 100H. The description key picks the unit text, and an empty key
    // returns the third argument unchanged.
    EXPECT_EQ(TDataFunc::SecondsToText(3725, QStringLiteral("english_desc")), QStringLiteral("01H02M05S"));
    EXPECT_EQ(TDataFunc::SecondsToText(360000, QStringLiteral("english_desc")), QStringLiteral("100H00M00S"));
    EXPECT_EQ(TDataFunc::SecondsToText(61, QStringLiteral("simple_chinese")), QStringLiteral("00小时01分01秒"));
    EXPECT_EQ(TDataFunc::SecondsToText(61, QString(), QStringLiteral("kept")), QStringLiteral("kept"));
    // Runs of blanks inside the text collapse to one blank, and the ends are trimmed.
    EXPECT_EQ(TDataFunc::NormalizeDateTimeText(QStringLiteral(" 2011-03-05   09:07:02 ")),
              QStringLiteral("2011-03-05 09:07:02"));
    // An out-of-range month throws invalid_argument instead of giving an invalid QDateTime.
    EXPECT_THROW(TDataFunc::TextToDateTime(QStringLiteral("2011-13-05 09:07:02")), std::invalid_argument);
    {
        // A local time that does not exist on a daylight-saving day stays as written.
        const QByteArray tz = qgetenv("TZ");
        // tzset runs after each change so the C library reads TZ again. A null saved value means
        // TZ was unset, so it is removed rather than set to empty.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        EXPECT_EQ(TDataFunc::NormalizeDateTimeText(QStringLiteral("2024-03-31 02:30:00")),
                  QStringLiteral("2024-03-31 02:30:00"));
        tz.isNull() ? qunsetenv("TZ") : qputenv("TZ", tz);
        tzset();
    }
    EXPECT_THROW(TDataFunc::TextToDateTime(QStringLiteral("2011-0x-05 09:07:02")), std::invalid_argument);
    // Sets the global formats first, so DateTimeToStr and StrToDateTime below convert in
    // yyyy-MM-dd HH:mm:ss both ways.
    SetDateTimeFormats();
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))), QStringLiteral("2024-05-07 08:09:10"));
    EXPECT_EQ(StrToDateTime(QStringLiteral("2024-05-07 08:09:10")), QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10)));
    // Of the three codes, only code 1 gives a name built from the last two arguments. Codes 2 and
    // 3 give the fallback text, even with a standard given.
    EXPECT_EQ(FskStandardName(1, QString(), QStringLiteral("1"), QStringLiteral("3")), QStringLiteral("u – 4f"));
    EXPECT_EQ(FskStandardName(2, QString(), QStringLiteral("1"), QStringLiteral("3")), QStringLiteral("NoMeansing"));
    EXPECT_EQ(FskStandardName(3, QStringLiteral("V.23"), QStringLiteral("1"), QStringLiteral("3")),
              QStringLiteral("NoMeansing"));
    // RUSSIAN maps to the simple_chinese key, and "English" gives no key at all.
    EXPECT_EQ(GetDescKey(QStringLiteral("RUSSIAN")), QStringLiteral("simple_chinese"));
    EXPECT_EQ(GetDescKey(QStringLiteral("English")), QString());
}

} // namespace
