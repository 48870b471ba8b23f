/*
 * Builds a StringTable from text files. LoadFolder reads each file and passes its bytes to
 * AddFile, which parses the lines into texts_. AddFile also records where each id came from in
 * origin_, so a duplicate can name the first definition. Problems go to errors_ and never stop
 * loading. ProgramStrings loads the resource folder once, and LoadStringById reads from it.
 */
#include "string_table.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtDebug>

#include <algorithm>

namespace {

QString unescape(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash that is the last character is kept as it is; an unknown escape such as \q
        // keeps both characters.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            out += c, out += next;
    }
    return out;
}

} // namespace

void StringTable::AddFile(const QString& name, const QByteArray& content)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(content);
    // A file that is not valid UTF-8 adds no lines at all.
    if (decoder.hasError()) {
        errors_ << QStringLiteral("%1: not valid UTF-8").arg(name);
        return;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line(lines[n]);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only a # in the first column starts a comment; blank lines are skipped as well.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString where = QStringLiteral("%1 line %2").arg(name).arg(n + 1);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        // tab > 0 demands an id before the tab, so a line that starts with a tab or has no tab is
        // an error.
        const int id = tab > 0 ? line.left(tab).trimmed().toInt(&ok) : 0;
        if (!ok || id < 0) {
            errors_ << QStringLiteral("%1: expected a string id, a tab and the text").arg(where);
            continue;
        }
        if (const auto it = origin_.constFind(id); it != origin_.constEnd()) {
            errors_ << QStringLiteral("%1: string %2 is already defined in %3").arg(where).arg(id).arg(*it);
            continue;
        }
        texts_.insert(id, unescape(line.mid(tab + 1)));
        origin_.insert(id, where);
    }
}

bool StringTable::LoadFolder(const QString& dir)
{
    const qsizetype before = errors_.size();
    const QDir folder(dir);
    const QStringList files = folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (!folder.exists() || files.isEmpty())
        errors_ << QStringLiteral("%1: no string files").arg(dir);
    for (const QString& file : files) {
        QFile f(folder.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            errors_ << QStringLiteral("%1: cannot be read (%2)").arg(file, f.errorString());
            continue;
        }
        AddFile(file, f.readAll());
    }
    // True only when this call added no error, even if earlier calls did.
    return errors_.size() == before;
}

const StringTable& ProgramStrings()
{
    static const StringTable table = [] {
        StringTable t;
        if (!t.LoadFolder(QString::fromLatin1(kStringTableFolder)))
            for (const QString& e : t.Errors())
                qWarning().noquote() << "String table:" << e;
        return t;
    }();
    return table;
}

QString LoadStringById(int id)
{
    return ProgramStrings().Text(id);
}

QList<int> StringTable::Ids() const
{
    // QHash keeps no order, hence the sort.
    QList<int> ids = texts_.keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}
