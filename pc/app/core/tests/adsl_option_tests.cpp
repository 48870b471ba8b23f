/*
 * Tests TIniOptions against real INI files. The cases cover missing and unreadable keys falling
 * back to their defaults, and every field surviving a save followed by a load. They also check
 * that failed loads and saves leave both the values and the file untouched, and that saving keeps
 * unrelated keys while limiting the file's permissions to its owner. Each test works in the
 * fixture's own temporary folder, so no file carries over from one test to another.
 */
#include "ini_file.h"
#include "u_adsl_option.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fixture makes a fresh QTemporaryDir for each test; path() names a file inside it, and
// writeFile writes raw bytes so that tests control line endings and encoding exactly.
class AdslOptionTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void writeFile(const QString& file, const QByteArray& text)
    {
        QFile f(file);
        // An ASSERT inside a void helper only returns from the helper, so the calling test
        // continues even when the file was not written.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir dir;
};

// Every field set to a value unlike its default.
TIniOptions distinctOptions()
{
    TIniOptions o;
    o.UpRateCheck = false;
    o.DownRateCheck = true;
    o.UpMaxRateCheck = false;
    o.DownMaxRateCheck = true;
    o.UpSnrCheck = false;
    o.DownSnrCheck = true;
    o.UpAttenCheck = false;
    o.DownAttenCheck = true;
    o.UpPowerCheck = false;
    o.DownPowerCheck = true;
    o.UpRateLeft = 1;
    o.UpRateRight = 2;
    o.DownRateLeft = 3;
    o.DownRateRight = 4;
    o.UpMaxRateLeft = 5;
    o.UpMaxRateRight = 6;
    o.DownMaxRateLeft = 7;
    o.DownMaxRateRight = 65535;
    o.UpSnrLeft = 0.1;
    // Values such as 65535, 1e20, 1e-7 and 1.0/3 check that large integers and reals needing all
    // their digits come back exactly.
    o.UpSnrRight = 1.0 / 3;
    o.DownSnrLeft = -2.5;
    o.DownSnrRight = 1e-7;
    o.UpAttenLeft = 12.25;
    o.UpAttenRight = 63.4;
    o.DownAttenLeft = 1e20;
    o.DownAttenRight = 65535;
    o.UpPowerLeft = -0.001;
    o.UpPowerRight = 20.9;
    o.DownPowerLeft = 3.14159265358979;
    o.DownPowerRight = 19.5;
    o.LanIP = -1062731519; // 192.168.1.1 read as a signed 32-bit value
    o.SubMask = 16777215;
    o.IpOne = 11;
    o.IpTwo = 12;
    o.IpThree = 13;
    // Cyrillic in UserName and OptionName checks the code page conversion, and the "=" in
    // OptionName checks that a value may contain the key separator.
    o.UserName = QStringLiteral("пользователь");
    o.Password = QStringLiteral("733E34");
    o.Protocol = 1;
    o.PingCount = 100;
    o.LossCount = 3;
    o.PowerOff = 30;
    o.Id = 9;
    o.Vci = 35;
    o.Vpi = 8;
    o.AdslStand = 4;
    o.OptionName = QStringLiteral("Линия 2 = тест");
    return o;
}

TEST_F(AdslOptionTest, MissingKeysTakeTheirDefaults)
{
    const QString file = path("only-name.ini");
    // Only [OTHER] OptionName exists, with CRLF line endings; every other field must take its
    // default, which differs from the zeros a fresh TIniOptions holds, as the missing-file test
    // shows.
    writeFile(file, "[OTHER]\r\nOptionName=mine\r\n");
    TIniOptions o;
    ASSERT_TRUE(o.LoadFromFile(file));
    EXPECT_EQ(o.OptionName, QStringLiteral("mine"));
    EXPECT_TRUE(o.UpRateCheck && o.DownRateCheck && o.UpMaxRateCheck && o.DownMaxRateCheck && o.UpSnrCheck &&
                o.DownSnrCheck && o.UpAttenCheck && o.DownAttenCheck && o.UpPowerCheck && o.DownPowerCheck);
    EXPECT_EQ(o.UpRateLeft, 500);
    EXPECT_EQ(o.UpRateRight, 1024);
    EXPECT_EQ(o.DownRateLeft, 8000);
    EXPECT_EQ(o.DownRateRight, 12000);
    EXPECT_EQ(o.UpMaxRateLeft, 500);
    EXPECT_EQ(o.UpMaxRateRight, 1024);
    EXPECT_EQ(o.DownMaxRateLeft, 8000);
    EXPECT_EQ(o.DownMaxRateRight, 12000);
    EXPECT_EQ(o.UpSnrLeft, 0);
    EXPECT_EQ(o.UpSnrRight, 50);
    EXPECT_EQ(o.DownSnrLeft, 0);
    EXPECT_EQ(o.DownSnrRight, 50);
    EXPECT_EQ(o.UpAttenLeft, 0);
    EXPECT_EQ(o.UpAttenRight, 63.5);
    EXPECT_EQ(o.DownAttenLeft, 0);
    EXPECT_EQ(o.DownAttenRight, 63.5);
    EXPECT_EQ(o.UpPowerLeft, 0);
    EXPECT_EQ(o.UpPowerRight, 21);
    EXPECT_EQ(o.DownPowerLeft, 0);
    EXPECT_EQ(o.DownPowerRight, 21);
    EXPECT_EQ(o.LanIP, 546328);
    EXPECT_EQ(o.SubMask, 256);
    EXPECT_EQ(o.IpOne, 648231);
    EXPECT_EQ(o.IpTwo, 3457657);
    EXPECT_EQ(o.IpThree, 1246576);
    EXPECT_EQ(o.UserName, QStringLiteral("NONE"));
    EXPECT_EQ(o.Password, QStringLiteral("NONE"));
    EXPECT_EQ(o.Protocol, 0);
    EXPECT_EQ(o.PingCount, 10);
    EXPECT_EQ(o.LossCount, 2);
    EXPECT_EQ(o.PowerOff, 5);
    EXPECT_EQ(o.Id, 1);
    EXPECT_EQ(o.Vci, 255);
    EXPECT_EQ(o.Vpi, 255);
    EXPECT_EQ(o.AdslStand, 0);
}

TEST_F(AdslOptionTest, UnreadableValuesTakeTheirDefaults)
{
    const QString file = path("bad.ini");
    // Each value shows one reading rule: "yes" is not an integer, so DOWN_RATE_CHECK keeps its
    // default true, and 12.5 for an integer falls back to 500. "$10" reads as hexadecimal 16, and
    // "63,4" with a comma falls back to the default. Blanks around "40.25" are accepted, while
    // "inf" is refused and gives the default 50.
    writeFile(file, "[LINE]\nUP_RATE_CHECK=0\nDOWN_RATE_CHECK=yes\nUP_SNR_CHECK=7\nUP_RATE_LEFT=12.5\n"
                    "UP_RATE_RIGHT=$10\nUP_ATTEN_RIGHT=63,4\nDOWN_ATTEN_RIGHT= 40.25 \nUP_SNR_RIGHT=inf\n");
    TIniOptions o;
    ASSERT_TRUE(o.LoadFromFile(file));
    EXPECT_FALSE(o.UpRateCheck);
    EXPECT_TRUE(o.DownRateCheck);
    EXPECT_TRUE(o.UpSnrCheck); // any integer but 0
    EXPECT_EQ(o.UpRateLeft, 500);
    EXPECT_EQ(o.UpRateRight, 16);
    EXPECT_EQ(o.UpAttenRight, 63.5); // "." is the only decimal separator
    EXPECT_EQ(o.DownAttenRight, 40.25);
    EXPECT_EQ(o.UpSnrRight, 50);
}

TEST_F(AdslOptionTest, SaveThenLoadRestoresEveryField)
{
    const QString file = path("set.ini");
    TIniOptions saved = distinctOptions();
    // LastError is streamed into the failure message, so a failed save shows its reason.
    ASSERT_TRUE(saved.SaveToFile(file)) << saved.LastError().toStdString();
    TIniOptions loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file)) << loaded.LastError().toStdString();
    // The comparison goes through the TIniOptionValues base, so it covers only the stored field
    // values.
    EXPECT_TRUE(static_cast<const TIniOptionValues&>(loaded) == saved);
    // Exact equality on 1e-7 and 1.0/3 checks that the written text has enough digits to read back
    // the identical double.
    EXPECT_EQ(loaded.DownSnrRight, 1e-7);
    EXPECT_EQ(loaded.UpSnrRight, 1.0 / 3);

    // The file itself: the four sections, booleans as 1/0, texts in the code page.
    const qv::IniFile ini(file);
    // The sections must appear in exactly this order.
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("LINE"), QStringLiteral("MODEM"), QStringLiteral("PING"),
                                           QStringLiteral("OTHER")}));
    // Exactly 30 keys, so any extra or missing LINE key fails the test.
    EXPECT_EQ(ini.keys(QStringLiteral("LINE")).size(), 30);
    EXPECT_EQ(ini.readString(QStringLiteral("LINE"), QStringLiteral("UP_RATE_CHECK")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("LINE"), QStringLiteral("DOWN_RATE_CHECK")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("LINE"), QStringLiteral("UP_ATTEN_LEFT")), QStringLiteral("12.25"));
    // LanIP is written as its signed decimal value, not as a dotted address.
    EXPECT_EQ(ini.readString(QStringLiteral("MODEM"), QStringLiteral("LanIP")), QStringLiteral("-1062731519"));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The raw bytes are read rather than going through IniFile, which would decode them; the user
    // name must be stored in the code page and not as UTF-8.
    EXPECT_TRUE(raw.readAll().contains("USERNAME=\xEF\xEE\xEB\xFC\xE7\xEE\xE2\xE0\xF2\xE5\xEB\xFC"));
}

TEST_F(AdslOptionTest, MissingOrUnreadableFileKeepsTheValues)
{
    TIniOptions o = distinctOptions();
    // The error text names the file that could not be read.
    EXPECT_FALSE(o.LoadFromFile(path("nowhere.ini")));
    EXPECT_TRUE(o.LastError().contains(QStringLiteral("nowhere.ini")));
    // A folder at the path also fails to load, and the values stay as they were.
    EXPECT_FALSE(o.LoadFromFile(dir.path())); // a folder is no option file
    EXPECT_TRUE(static_cast<const TIniOptionValues&>(o) == distinctOptions());

    TIniOptions blank; // a fresh instance stays all zero, not the defaults
    EXPECT_FALSE(blank.LoadFromFile(path("nowhere.ini")));
    EXPECT_TRUE(static_cast<const TIniOptionValues&>(blank) == TIniOptionValues{});
    // A failed load must not create the file it looked for.
    EXPECT_FALSE(QFile::exists(path("nowhere.ini")));

    // Null file objects do nothing.
    o.ReadFromIni(nullptr);
    // WriteToIni reports success for a null object while writing nothing.
    EXPECT_TRUE(o.WriteToIni(nullptr));
    EXPECT_TRUE(static_cast<const TIniOptionValues&>(o) == distinctOptions());
}

TEST_F(AdslOptionTest, SavingKeepsTheFilesOtherKeysAndMakesItPrivate)
{
    const QString file = path("Parameter.dll");
    // Foreign sections [User] and [COMPANY], a code page value and an extra key in [OTHER] must
    // all survive; only OptionName changes there. The name also shows that the option file need
    // not end in .ini.
    writeFile(file, "[User]\r\nLastLogin=admin\r\nAutoLogin=1\r\n[COMPANY]\r\nCo.=\xCE\xCE\xCE \"\xD0\xEE\xE3\"\r\n"
                    "[OTHER]\r\nOptionName=old\r\nExtra=kept\r\n");
    // Group and other read bits are set first, so the check below shows that saving removes them.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    TIniOptions o = distinctOptions();
    ASSERT_TRUE(o.SaveToFile(file)) << o.LastError().toStdString();

    const qv::IniFile ini(file);
    EXPECT_EQ(ini.readString(QStringLiteral("User"), QStringLiteral("LastLogin")), QStringLiteral("admin"));
    EXPECT_EQ(ini.readString(QStringLiteral("User"), QStringLiteral("AutoLogin")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("COMPANY"), QStringLiteral("Co.")), QStringLiteral("ООО \"Рог\""));
    EXPECT_EQ(ini.readString(QStringLiteral("OTHER"), QStringLiteral("Extra")), QStringLiteral("kept"));
    EXPECT_EQ(ini.readString(QStringLiteral("OTHER"), QStringLiteral("OptionName")), o.OptionName);
    // The current-user bits are masked out because they describe the current user rather than the
    // file's own mode; what remains must be owner read and write alone.
    EXPECT_EQ(QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);

    const QString fresh = path("fresh.ini");
    // A file that SaveToFile creates itself gets the same owner-only permissions.
    ASSERT_TRUE(o.SaveToFile(fresh));
    EXPECT_EQ(QFile::permissions(fresh) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(AdslOptionTest, RefusesWhatWouldDamageTheFile)
{
    const QString file = path("Parameter.dll");
    writeFile(file, "[User]\r\nLastLogin=admin\r\n");
    TIniOptions o = distinctOptions();
    // A line break followed by a section header would write a new LastLogin into [User];
    // SaveToFile must refuse it, name the key, and leave the file without even a LINE section.
    o.UserName = QStringLiteral("a\r\n[User]\r\nLastLogin=other");
    EXPECT_FALSE(o.SaveToFile(file));
    EXPECT_TRUE(o.LastError().contains(QStringLiteral("USERNAME")));
    const qv::IniFile ini(file);
    EXPECT_EQ(ini.readString(QStringLiteral("User"), QStringLiteral("LastLogin")), QStringLiteral("admin"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("LINE")));

    // A missing folder or a folder in the file's place fails with a reason.
    o = distinctOptions();
    // The options were reset above to clear the rejected UserName, so these failures can come only
    // from the path.
    EXPECT_FALSE(o.SaveToFile(path("no/such/folder.ini")));
    EXPECT_FALSE(o.LastError().isEmpty());
    // The folder's permissions are recorded to show that a failed save in its place leaves them
    // unchanged.
    const auto folderPermissions = QFile::permissions(dir.path());
    EXPECT_FALSE(o.SaveToFile(dir.path()));
    EXPECT_TRUE(o.LastError().contains(QStringLiteral("not a file")));
    EXPECT_EQ(QFile::permissions(dir.path()), folderPermissions);
}

} // namespace
