#include "ini_file.h"

#include "cp1251.h"

#include <QFile>
#include <QSaveFile>

namespace qv {

IniFile::IniFile(QString path) : path_(std::move(path)) { reload(); }

bool IniFile::reload()
{
    sections_.clear();
    QFile f(path_);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("Cannot read %1: %2").arg(path_, f.errorString());
        return false;
    }
    parse(fromCp1251(f.readAll()));
    return true;
}

void IniFile::parse(const QString& text)
{
    sections_.clear();
    Section* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &findOrAdd(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        const auto eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        bool replaced = false;
        for (auto& e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                e.value = value;
                replaced = true;
            }
        if (!replaced)
            current->entries.push_back({key, value});
    }
}

QString IniFile::toText() const
{
    QString out;
    for (const auto& s : sections_) {
        out += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const auto& e : s.entries)
            out += e.key + QLatin1Char('=') + e.value + QStringLiteral("\r\n");
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool IniFile::save() const
{
    QSaveFile f(path_);
    if (!f.open(QIODevice::WriteOnly)) {
        error_ = QStringLiteral("Cannot write %1: %2").arg(path_, f.errorString());
        return false;
    }
    f.write(toCp1251(toText()));
    if (!f.commit()) {
        error_ = QStringLiteral("Cannot write %1: %2").arg(path_, f.errorString());
        return false;
    }
    return true;
}

const IniFile::Section* IniFile::find(const QString& section) const
{
    for (const auto& s : sections_)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

IniFile::Section& IniFile::findOrAdd(const QString& section)
{
    for (auto& s : sections_)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return s;
    sections_.push_back({section, {}});
    return sections_.back();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return e.value;
    return def;
}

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

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

bool IniFile::sectionExists(const QString& section) const { return find(section) != nullptr; }

QStringList IniFile::sections() const
{
    QStringList out;
    for (const auto& s : sections_)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            out << e.key;
    return out;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    Section& s = findOrAdd(section);
    bool found = false;
    for (auto& e : s.entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = value;
            found = true;
        }
    if (!found)
        s.entries.push_back({key, value});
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
    std::erase_if(sections_, [&](const Section& s) {
        return s.name.compare(section, Qt::CaseInsensitive) == 0;
    });
    return saveIfAuto();
}

bool IniFile::deleteKey(const QString& section, const QString& key)
{
    for (auto& s : sections_)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            std::erase_if(s.entries, [&](const Entry& e) {
                return e.key.compare(key, Qt::CaseInsensitive) == 0;
            });
    return saveIfAuto();
}

} // namespace qv
