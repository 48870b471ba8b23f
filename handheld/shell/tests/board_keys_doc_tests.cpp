// docs/simulated-board.md lists the keys of the board's settings file in
// tables under headings that name their section ("## E1 lines `[Simulator]`");
// a row's first cell holds its keys in backticks. The list must be exactly
// the keys the program reads, so that neither a new key nor a dropped one
// goes unnoticed.
#include "board_setup.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

// "Section/Key" of every key row; a key row under a heading without a section
// is reported in `errors`.
QSet<QString> documentedKeys(const QString& text, QStringList* errors)
{
    static const QRegularExpression sectionRe(QStringLiteral("`\\[(\\w+)\\]`"));
    static const QRegularExpression keyRe(QStringLiteral("`(\\w+)`"));
    QSet<QString> keys;
    QString section;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#'))) {
            const QRegularExpressionMatch m = sectionRe.match(line);
            section = m.hasMatch() ? m.captured(1) : QString();
            continue;
        }
        if (!line.startsWith(QLatin1String("| `")))
            continue;
        const QString cell = line.section(QLatin1Char('|'), 1, 1);
        if (section.isEmpty()) {
            errors->append(QStringLiteral("no section for the row: ") + line);
            continue;
        }
        for (auto it = keyRe.globalMatch(cell); it.hasNext();)
            keys.insert(section + QLatin1Char('/') + it.next().captured(1));
    }
    return keys;
}

std::string sorted(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list.join(QStringLiteral(", ")).toStdString();
}

} // namespace

TEST(BoardKeysDoc, TheDocumentListsExactlyTheKeysTheProgramReads)
{
    QFile doc(QStringLiteral(QV_SOURCE_DIR "/docs/simulated-board.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly)) << qPrintable(doc.fileName());
    QStringList errors;
    const QSet<QString> documented = documentedKeys(QString::fromUtf8(doc.readAll()), &errors);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QLatin1Char('\n')));

    QSet<QString> read;
    for (const BoardSettingKey& k : BoardSettingKeys()) {
        const QString key = QString::fromLatin1(k.section) + QLatin1Char('/') + QString::fromLatin1(k.key);
        EXPECT_FALSE(read.contains(key)) << "read twice: " << qPrintable(key);
        read.insert(key);
    }
    EXPECT_EQ(sorted(read - documented), "") << "read but not in docs/simulated-board.md";
    EXPECT_EQ(sorted(documented - read), "") << "in docs/simulated-board.md but never read";
}

TEST(BoardKeysDoc, RowsAreReadUnderTheirHeadingsSection)
{
    QStringList errors;
    const QSet<QString> keys = documentedKeys(QStringLiteral("## Lines `[Simulator]`\n"
                                                             "| Key | Meaning |\n"
                                                             "| `LineAAis`, `LineBAis` | AIS `1` |\n"
                                                             "## On an instrument `[Network]`\n"
                                                             "| `Rebind` | a program |\n"
                                                             "## Examples\n"
                                                             "| `Stray` | row |\n"),
                                              &errors);
    EXPECT_EQ(sorted(keys), "Network/Rebind, Simulator/LineAAis, Simulator/LineBAis");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QLatin1String("Stray")));
}
