/*
 * Reads an INI file from CP1251 or GBK bytes into sections of lines. Each line keeps its raw text
 * and its line end, so lines that are never written come back out as they were. reload() decodes
 * the file and hands the text to parse(). The read functions walk sections_, matching names
 * case-insensitively. The write functions change Line entries and then call saveIfAuto(). save()
 * rebuilds the text with toText(), encodes it and replaces the file in one step. Failures are
 * reported through error_, which is mutable so that const save() can set it, and unreadable_
 * blocks any save over a file that could not be read.
 */
#include "ini_file.h"

#include "cp1251.h"
#include "gbk.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace qv {

namespace {

// What a profile-string read hands back at most (a 2048-byte buffer).
constexpr qsizetype kProfileValueBytes = 2047;

// CR and LF both count, because parse() splits lines at either one.
bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

} // namespace

IniFile::IniFile(QString path, IniCodec codec, IniStyle style)
    : path_(std::move(path)), codec_(codec), style_(style)
{
    reload();
}

// reload() clears everything first, so a missing file reads as an empty file and returns true. A
// read error leaves nothing parsed and sets unreadable_, which makes save() refuse.
bool IniFile::reload()
{
    sections_.clear();
    error_.clear();
    unreadable_ = false;
    QFile f(path_);
    if (!f.exists())
        return true;
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly)) {
        bytes = f.readAll();
        // readAll() can stop partway, so the error is checked after the read; a partly read file
        // is never parsed, and it is reported as unreadable instead.
        if (f.error() == QFileDevice::NoError) {
            parse(codec_ == IniCodec::Gbk ? fromGbk(bytes) : fromCp1251(bytes));
            return true;
        }
    }
    error_ = QStringLiteral("Cannot read %1: %2").arg(path_, f.errorString());
    unreadable_ = true;
    return false;
}

// parse() works in two passes. The first splits the text into lines, each keeping its own line
// end. The second sorts each line into headers, entries and plain lines.
void IniFile::parse(const QString& text)
{
    sections_.clear();
    // A line ends at CR LF, a lone CR or a lone LF; the last may have none.
    struct RawLine {
        QString raw;
        QString eol;
    };
    std::vector<RawLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            continue;
        // A CR followed by an LF is one line end, and i then skips the LF. For example,
        // "a\r\nb\rc" gives "a" ending in CR LF, "b" ending in CR, and "c" with no end.
        const bool crlf =
            text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
        lines.push_back({text.mid(start, i - start), crlf ? QStringLiteral("\r\n") : QString(text[i])});
        if (crlf)
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back({text.mid(start), QString()});
    for (const auto& [raw, eol] : lines) {
        const QString line = raw.trimmed();
        // The name between the brackets is trimmed again, so "[ Main ]" is named "Main". The raw
        // line is kept as headerText so that toText() writes it back unchanged.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections_.push_back({line.mid(1, line.size() - 2).trimmed(), true, raw, {}, eol});
            continue;
        }
        // Lines before the first header go into one headerless section. isSection() never matches
        // that section, so no read or write reaches these lines.
        if (sections_.empty())
            sections_.push_back({QString(), false, QString(), {}, QString()});
        Section& current = sections_.back();
        const auto eq = line.indexOf(QLatin1Char('='));
        // The line is kept as plain text and is never matched as a key when it is in the preamble,
        // starts with ';', has no '=', or starts with '=' (an empty key).
        if (!current.header || line.startsWith(QLatin1Char(';')) || eq <= 0) {
            current.lines.push_back({raw, QString(), QString(), eol});
            continue;
        }
        // The key is what stands before the first '=' and the value is everything after it, so "a
        // = b=c" reads as key "a" and value "b=c".
        current.lines.push_back({raw, line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), eol});
    }
}

QString IniFile::toText() const
{
    // Each line keeps its own end; one that had none (the file's last) gets
    // CR LF once something follows it.
    QStringList parts;
    QStringList ends;
    for (const auto& s : sections_) {
        if (s.header) {
            // A section that findOrAdd() created has no headerText, so it is written as "[name]".
            parts << (s.headerText.isEmpty() ? QLatin1Char('[') + s.name + QLatin1Char(']') : s.headerText);
            ends << s.headerEol;
        }
        for (const auto& l : s.lines) {
            // An entry keeps its original line as long as its text is set. An entry whose text was
            // cleared, or that was newly added, is rebuilt as "key=value" with no blanks. A blank
            // Line{} writes an empty line.
            parts << (l.text.isEmpty() && !l.key.isEmpty() ? l.key + QLatin1Char('=') + l.value : l.text);
            ends << l.eol;
        }
    }
    QString out;
    for (qsizetype i = 0; i < parts.size(); ++i)
        out += parts[i] + (ends[i].isEmpty() && i + 1 < parts.size() ? QStringLiteral("\r\n") : ends[i]);
    return out;
}

// CP1251 encoding always succeeds. For GBK, a character it cannot carry gives no bytes, and ok is
// set to false.
QByteArray IniFile::encode(const QString& text, bool* ok) const
{
    *ok = true;
    if (codec_ == IniCodec::Cp1251)
        return toCp1251(text);
    auto bytes = toGbk(text);
    *ok = bytes.has_value();
    return bytes.value_or(QByteArray());
}

// QSaveFile writes to a temporary file that commit() puts in place of the target. Because of that,
// a failure at any step, including cancelWriting() after an encoding failure, leaves the existing
// file as it was.
bool IniFile::save() const
{
    if (unreadable_) {
        error_ = QStringLiteral("Not saving %1: it could not be read, and saving would lose what it holds.")
                     .arg(path_);
        return false;
    }
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) {
        error_ = QStringLiteral("Cannot write %1: %2").arg(path_, f.errorString());
        return false;
    }
    bool encoded = false;
    const QByteArray bytes = encode(toText(), &encoded);
    if (!encoded) {
        f.cancelWriting();
        error_ = QStringLiteral("Cannot write %1: it holds a character the file's code page cannot carry")
                     .arg(path_);
        return false;
    }
    f.write(bytes);
    if (!f.commit()) {
        error_ = QStringLiteral("Cannot write %1: %2").arg(path_, f.errorString());
        return false;
    }
    return true;
}

bool IniFile::isSection(const Section& s, const QString& name) const
{
    // A section must have a header to match, so the preamble never matches, not even for an empty
    // name.
    return s.header && s.name.compare(name, Qt::CaseInsensitive) == 0;
}

bool IniFile::isKey(const Line& l, const QString& key)
{
    // A line with no key never matches, so comments and blank lines are never taken for a key,
    // whatever is asked for.
    return !l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0;
}

// Only the first matching section is returned, so a new key goes into the first of several
// sections that share a name.
IniFile::Section& IniFile::findOrAdd(const QString& section)
{
    for (auto& s : sections_)
        if (isSection(s, section))
            return s;
    if (style_ == IniStyle::Profile) {
        sections_.push_back({section, true, QString(), {}});
        return sections_.back();
    }
    // A new section: after a blank line, and followed by one.
    if (!sections_.empty() && !endsWithBlankLine())
        sections_.back().lines.push_back({});
    sections_.push_back({section, true, QString(), {Line{}}});
    return sections_.back();
}

// A line counts as blank only when it has no key, holds only blanks and has a line end. An empty
// headerless section counts as blank, and an empty section with a header does not.
bool IniFile::endsWithBlankLine() const
{
    if (sections_.empty())
        return false;
    const Section& last = sections_.back();
    if (last.lines.empty())
        return !last.header;
    const Line& l = last.lines.back();
    return l.key.isEmpty() && l.text.trimmed().isEmpty() && !l.eol.isEmpty();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const QString* found = nullptr;
    // The loops do not stop at the first match, so when a key appears more than once the last one
    // found, across all matching sections, is the one returned.
    for (const auto& s : sections_)
        if (isSection(s, section))
            for (const auto& l : s.lines)
                if (isKey(l, key))
                    found = &l.value;
    if (!found)
        return def;
    // A character takes at most two bytes in either code page.
    if (style_ != IniStyle::Profile || found->size() * 2 <= kProfileValueBytes)
        return *found;
    bool ok = false;
    const QByteArray bytes = encode(*found, &ok);
    if (!ok || bytes.size() <= kProfileValueBytes)
        return *found;
    // Cut at a character boundary: a character split by the cut is dropped.
    if (codec_ == IniCodec::Cp1251)
        return found->left(kProfileValueBytes);
    // For GBK, the first 2047 bytes are decoded. If that text is not a prefix of the value, the
    // cut fell inside a character, so the decoded text's last character is dropped.
    QString cut = fromGbk(bytes.left(kProfileValueBytes));
    if (!found->startsWith(cut))
        cut.chop(1);
    return cut;
}

// Values are read as "0x1F" → 31, "$1F" → 31 and "12" → 12. An empty, missing, non-numeric or
// out-of-range value gives def, because toInt() then reports failure.
int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QString text = readString(section, key);
    bool ok = false;
    int v = 0;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = text.mid(2).toInt(&ok, 16);
    else if (text.startsWith(QLatin1Char('$')))
        v = text.mid(1).toInt(&ok, 16);
    else
        v = text.toInt(&ok);
    return ok ? v : def;
}

// Any nonzero number reads as true, so "2" is true. A value that is not a number, such as "yes",
// gives def.
bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    for (const auto& s : sections_)
        if (isSection(s, section))
            for (const auto& l : s.lines)
                if (isKey(l, key))
                    return true;
    return false;
}

bool IniFile::sectionExists(const QString& section) const
{
    return std::any_of(sections_.begin(), sections_.end(),
                       [&](const Section& s) { return isSection(s, section); });
}

// Names that differ only in case are listed once, with the spelling that comes first in the file.
QStringList IniFile::sections() const
{
    QStringList out;
    for (const auto& s : sections_)
        if (s.header && !out.contains(s.name, Qt::CaseInsensitive))
            out << s.name;
    return out;
}

// Keys are gathered from every section matching the name, each listed once in its first spelling.
QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    for (const auto& s : sections_)
        if (isSection(s, section))
            for (const auto& l : s.lines)
                if (!l.key.isEmpty() && !out.contains(l.key, Qt::CaseInsensitive))
                    out << l.key;
    return out;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // A line break in any part is refused before anything changes, so the copy in memory stays
    // untouched.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) {
        error_ = QStringLiteral("Not writing [%1] %2 to %3: a line break would split the entry")
                     .arg(section.simplified(), key.simplified(), path_);
        return false;
    }
    bool found = false;
    for (auto& s : sections_)
        if (isSection(s, section))
            for (auto& l : s.lines)
                if (isKey(l, key)) {
                    // Writing the same value again keeps the line as read, with its blanks and
                    // spelling; only a changed value makes toText() rebuild it.
                    if (l.value != value)
                        l.text.clear(); // written anew
                    l.value = value;
                    found = true;
                }
    if (!found) {
        // After the section's last key, so that comments below it stay below.
        Section& s = findOrAdd(section);
        // The base() of the reverse iterator points just past the last entry. When there is no
        // entry it is begin(), so the key goes first. For example, with [k1, ";note", blank] the
        // new key lands after k1 and before ";note".
        auto last =
            std::find_if(s.lines.rbegin(), s.lines.rend(), [](const Line& l) { return !l.key.isEmpty(); });
        s.lines.insert(last.base(), Line{QString(), key, value});
    }
    return saveIfAuto();
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::eraseSection(const QString& section)
{
    // Every section with a matching name is removed, duplicates included, along with all their
    // lines.
    std::erase_if(sections_, [&](const Section& s) { return isSection(s, section); });
    return saveIfAuto();
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    for (auto& s : sections_)
        if (isSection(s, section))
            std::erase_if(s.lines, [&](const Line& l) { return isKey(l, key); });
    // The file is saved, if auto-save is on, even when no key matched.
    return saveIfAuto();
}

} // namespace qv
