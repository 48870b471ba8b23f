/*
 * Checks that ReadVariantFile, reading the variant file from a temporary app home, sets the board
 * variant, the beep flag and the three data file names, and that the globals start at their
 * standard values.
 */
#include "app_home.h"
#include "globals.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct VariantCase {
    const char* what;
    QByteArray file; // empty: no variant file
    std::uint16_t variant;
    std::uint8_t beep;
    const char* database;
    const char* controlId;
    const char* name;
};

class ReadVariantFileTest : public ::testing::TestWithParam<VariantCase> {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        // Each case gets its own empty home, so a file written by one case is never read by the
        // next, and the globals go back to their defaults before and after.
        qv::setAppHome(home_.path());
        g_boardVariant = 0;
        g_beepOnError = 0;
        SetDataFileNames(0);
    }
    void TearDown() override
    {
        g_boardVariant = 0;
        g_beepOnError = 0;
        SetDataFileNames(0);
    }
    QTemporaryDir home_;
};

TEST_P(ReadVariantFileTest, SetsTheWordsAndTheFileNames)
{
    const VariantCase& c = GetParam();
    // A null array is the missing-file case; every other case writes its bytes, even too few for a
    // whole record.
    if (!c.file.isNull()) {
        QFile f(qv::homePath(QString::fromLatin1(kVariantFileName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
    }
    ReadVariantFile();
    EXPECT_EQ(g_boardVariant, c.variant);
    EXPECT_EQ(g_beepOnError, c.beep);
    EXPECT_EQ(g_databaseFileName, QLatin1String(c.database));
    EXPECT_EQ(g_controlIdFileName, QLatin1String(c.controlId));
    EXPECT_EQ(g_nameFileName, QLatin1String(c.name));
}

// The first two bytes are a little-endian variant word and the third the beep flag: bytes 00 01 00
// 07 07 give 0x100 and beep 0, one byte alone leaves both at 0, and any nonzero variant selects
// the suffixed names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadVariantFileTest,
    ::testing::Values(
        VariantCase{"missing", QByteArray(), 0, 0, "DATABASE.DB", "ControlID.txt", "Name.txt"},
        VariantCase{"zero", QByteArray("\x00\x00\x01", 3), 0, 1, "DATABASE.DB", "ControlID.txt", "Name.txt"},
        VariantCase{"one", QByteArray("\x01\x00\x01", 3), 1, 1, "DATABASE_4870.DB", "ControlID_4870.txt",
                    "Name_4870.txt"},
        VariantCase{"two, no flag", QByteArray("\x02\x00", 2), 2, 0, "DATABASE_4870.DB", "ControlID_4870.txt",
                    "Name_4870.txt"},
        VariantCase{"little-endian word, extra bytes ignored", QByteArray("\x00\x01\x00\x07\x07", 5), 0x100,
                    0, "DATABASE_4870.DB", "ControlID_4870.txt", "Name_4870.txt"},
        VariantCase{"one byte only", QByteArray("\x01", 1), 0, 0, "DATABASE.DB", "ControlID.txt",
                    "Name.txt"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Globals, StartWithTheStandardValues)
{
    EXPECT_EQ(g_deviceVariant.load(), 1);
    EXPECT_EQ(g_databaseFileName, QLatin1String("DATABASE.DB"));
}

} // namespace
