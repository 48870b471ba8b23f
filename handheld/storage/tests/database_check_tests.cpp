// The check a database file passes before it may replace the program's own.
#include "CppSQLite3.h"
#include "storage_fixture.h"

#include <QFile>

#include <random>

namespace {

// Fixture helpers: write stores the given bytes as a file under home_ and returns its path;
// shipped reads the bytes of the database at dbPath().
class DatabaseCheckTest : public StorageTest {
  protected:
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = home_.path() + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(f.write(bytes), bytes.size());
        return path;
    }
    QByteArray shipped() const
    {
        QFile f(dbPath());
        // A file that can't be opened gives an empty array, so the torn copy's size assertion
        // fails rather than corrupting a short buffer.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(DatabaseCheckTest, OnlyAWholeDatabaseWithTheRecordIndexPasses)
{
    QString error;
    EXPECT_TRUE(CheckDatabaseFile(dbPath(), &error)) << qPrintable(error);

    // A fixed seed makes the noise file and the corrupted bytes the same on every run.
    std::mt19937 rng(5);
    QByteArray noise(20000, '\0');
    for (char& c : noise)
        c = static_cast<char>(rng());
    QByteArray torn = shipped();
    // More than three 4096-byte pages, so overwriting part of the second page leaves a file whose
    // length still looks whole.
    ASSERT_GT(torn.size(), 3 * 4096);
    for (int i = 4096; i < 4096 + 512; ++i) // the second page's header and cell pointers
        torn[i] = static_cast<char>(rng());
    // A well-formed SQLite file without the program's tables, which must fail because it has no
    // record index.
    const QString other = home_.path() + QStringLiteral("/other.db");
    {
        CppSQLite3DB db;
        db.open(other);
        db.execDML(QStringLiteral("CREATE TABLE Notes(Text TEXT)"));
        db.close();
    }
    // An empty reason matches any message, because contains of an empty string is true; the torn
    // and half files need only name their path.
    const std::pair<QString, QString> bad[] = {
        {write(QStringLiteral("noise.db"), noise), QStringLiteral("not a database")},
        {write(QStringLiteral("torn.db"), torn), QString()},
        {write(QStringLiteral("half.db"), shipped().left(shipped().size() / 2)), QString()},
        {other, QStringLiteral("record index")},
    };
    for (const auto& [path, why] : bad) {
        SCOPED_TRACE(qPrintable(path));
        error.clear();
        EXPECT_FALSE(CheckDatabaseFile(path, &error));
        EXPECT_TRUE(error.contains(path)) << qPrintable(error);
        EXPECT_TRUE(error.contains(why)) << qPrintable(error);
    }
    // A file that is not there is not made by the check.
    const QString missing = home_.path() + QStringLiteral("/missing.db");
    EXPECT_FALSE(CheckDatabaseFile(missing, &error));
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
