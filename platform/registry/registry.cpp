/*
 * Keeps registry keys as sections of one Windows-1251 profile file and each value as one typed
 * line: a prefix (DWORD:, SZ:, MULTI_SZ:, BINARY:) then a decimal number, escaped text or hex. A
 * section's name is the root's name joined by a backslash to the key path. CRegistryKey remembers
 * only the section it opened, reopens the file on every call and reports kReg status codes rather
 * than throwing. Lines go in through formatRegistryValue and come out through parseRegistryValue,
 * and the text escaping is what lets a value survive the file's trimming and codec.
 */
#include "registry.h"

#include "app_home.h"
#include "cp1251.h"
#include "ini_file.h"

#include <QSet>

#include <algorithm>
#include <cctype>

namespace qv {
namespace {

constexpr const char* kDword = "DWORD:";
constexpr const char* kString = "SZ:";
constexpr const char* kMultiString = "MULTI_SZ:";
constexpr const char* kBinary = "BINARY:";

// Round-trips the one character through the codec: a character Windows-1251 cannot hold comes back
// changed, so the comparison fails.
bool inCp1251(QChar c)
{
    const QString one(c);
    return fromCp1251(toCp1251(one)) == one;
}

// Texts are kept on one line of a Windows-1251 file whose values lose the
// blanks at their ends: what the line could not carry is escaped.
QString escapeText(const QString& text)
{
    // Index where the trailing run of whitespace starts: for "ab  " it is 2, and every blank from
    // there on is escaped so the reader's trimming cannot drop it; a blank at index 0 is escaped
    // for the same reason.
    qsizetype keepBlanksFrom = text.size();
    while (keepBlanksFrom > 0 && text.at(keepBlanksFrom - 1).isSpace())
        --keepBlanksFrom;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (u == 0)
            out += QStringLiteral("\\0");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (u < 0x20 || ((i == 0 || i >= keepBlanksFrom) && c.isSpace()) || !inCp1251(c))
            out += u < 0x100 ? QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'))
                             : QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// An escape it does not know stands for itself.
QString unescapeText(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has nothing after it to escape and is copied as it stands.
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar e = text.at(i + 1);
        // Reads exactly `digits` hex digits after the escape letter. On too few characters or a
        // bad digit it returns false, and the backslash is copied as plain text. On success, i
        // lands on the last digit and the loop's ++i steps past it: for "\x41", i goes from 0 to
        // 3, then 4.
        const auto hex = [&](int digits) -> bool {
            if (i + 2 + digits > text.size())
                return false;
            bool ok = false;
            const uint v = text.mid(i + 2, digits).toUInt(&ok, 16);
            if (!ok)
                return false;
            out += QChar(static_cast<char16_t>(v));
            i += 1 + digits;
            return true;
        };
        // Each two-character escape appends its character, and ++i steps over the letter, so a
        // backslash followed by n in the file yields one newline.
        if (e == QLatin1Char('\\'))
            out += QLatin1Char('\\'), ++i;
        else if (e == QLatin1Char('0'))
            out += QChar(u'\0'), ++i;
        else if (e == QLatin1Char('n'))
            out += QLatin1Char('\n'), ++i;
        else if (e == QLatin1Char('r'))
            out += QLatin1Char('\r'), ++i;
        else if (e == QLatin1Char('t'))
            out += QLatin1Char('\t'), ++i;
        else if (e == QLatin1Char('x') && hex(2))
            continue;
        else if (e == QLatin1Char('u') && hex(4))
            continue;
        else
            out += c;
    }
    return out;
}

// A name the file can carry as a key: not empty, no "=" and nothing the
// reader would trim or take for a comment or a section.
bool validName(const QString& name)
{
    return !name.isEmpty() && name.trimmed() == name && !name.contains(QLatin1Char('=')) &&
           !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r')) &&
           !name.startsWith(QLatin1Char(';')) && !name.startsWith(QLatin1Char('['));
}

IniFile openFile()
{
    IniFile ini(registryFilePath(), IniCodec::Cp1251, IniStyle::Profile);
    return ini;
}

// Sections whose name lies below key (the key itself not included).
bool isBelow(const QString& section, const QString& key)
{
    // The backslash right after the key's length rules out siblings that share a prefix. With key
    // "A\B", "A\B\C" is below, but "A\BC" and "A\B" are not; the size check needs at least one
    // character after the backslash.
    return section.size() > key.size() + 1 && section.startsWith(key, Qt::CaseInsensitive) &&
           section.at(key.size()) == QLatin1Char('\\');
}

} // namespace

QString registryFilePath()
{
    return homePath(QString::fromLatin1(kRegistryFileName));
}

QString registryRootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegistryRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER");
    case RegistryRoot::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RegistryRoot::Users:
        return QStringLiteral("HKEY_USERS");
    }
    // Reached only for a value outside the four enumerators, which yields an empty name.
    return {};
}

QString registrySection(RegistryRoot root, const QString& path)
{
    // Strips every leading and trailing backslash, so "\Software\X\" and "Software\X" give the
    // same section, such as HKEY_CURRENT_USER\Software\X; an empty path names the root's own
    // section.
    QString p = path;
    while (p.startsWith(QLatin1Char('\\')))
        p.remove(0, 1);
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p.isEmpty() ? registryRootName(root) : registryRootName(root) + QLatin1Char('\\') + p;
}

std::optional<RegistryValue> parseRegistryValue(const QString& data)
{
    RegistryValue v;
    // Matches the prefix without regard to case and returns the rest untrimmed, so an SZ: text
    // keeps its spaces.
    const auto tail = [&](const char* prefix) -> std::optional<QString> {
        const QLatin1String p(prefix);
        if (!data.startsWith(p, Qt::CaseInsensitive))
            return std::nullopt;
        return data.mid(p.size());
    };
    if (const auto d = tail(kDword)) {
        bool ok = false;
        // Decimal only, after trimming: "DWORD: 42 " gives 42, while anything not a number or
        // above 4294967295 rejects the line.
        const qulonglong n = d->trimmed().toULongLong(&ok, 10);
        if (!ok || n > 0xFFFFFFFFull)
            return std::nullopt;
        v.type = RegistryValue::Type::Dword;
        v.dword = static_cast<std::uint32_t>(n);
        return v;
    }
    if (const auto d = tail(kMultiString)) {
        v.type = RegistryValue::Type::MultiString;
        v.text = unescapeText(*d);
        return v;
    }
    if (const auto d = tail(kString)) {
        v.type = RegistryValue::Type::String;
        v.text = unescapeText(*d);
        return v;
    }
    if (const auto d = tail(kBinary)) {
        // Needs an even count of ASCII hex digits: "0aFF" gives bytes 0x0A 0xFF, "abc" fails on
        // its odd length, and an empty tail gives no bytes. The digits are checked first because
        // QByteArray::fromHex skips characters it does not know rather than failing.
        const QString hex = d->trimmed();
        if (hex.size() % 2 != 0)
            return std::nullopt;
        for (const QChar c : hex)
            if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F)
                return std::nullopt;
        v.type = RegistryValue::Type::Binary;
        v.bytes = QByteArray::fromHex(hex.toLatin1());
        return v;
    }
    return std::nullopt;
}

QString formatRegistryValue(const RegistryValue& value)
{
    // The dword goes out in decimal, as the DWORD: branch reads it, and binary goes out as
    // lower-case hex with no separators.
    switch (value.type) {
    case RegistryValue::Type::Dword:
        return QLatin1String(kDword) + QString::number(value.dword);
    case RegistryValue::Type::String:
        return QLatin1String(kString) + escapeText(value.text);
    case RegistryValue::Type::MultiString:
        return QLatin1String(kMultiString) + escapeText(value.text);
    case RegistryValue::Type::Binary:
        return QLatin1String(kBinary) + QString::fromLatin1(value.bytes.toHex());
    }
    return {};
}

} // namespace qv

long CRegistryKey::Open(qv::RegistryRoot root, const QString& path)
{
    // Closes first, so a failed open leaves the key closed rather than on its old section.
    Close();
    const QString section = qv::registrySection(root, path);
    const qv::IniFile ini = qv::openFile();
    // A key exists only as a section; an unreadable file is reported the same way as a missing
    // key.
    if (ini.unreadable() || !ini.sectionExists(section))
        return qv::kRegNotFound;
    section_ = section;
    return qv::kRegSuccess;
}

long CRegistryKey::query(const QString& name, qv::RegistryValue* value) const
{
    // Status checks come in this order: no open key, a name the file cannot carry, a key or value
    // that is missing, then a line that does not parse.
    if (!section_)
        return qv::kRegInvalidHandle;
    if (!qv::validName(name))
        return qv::kRegInvalidParam;
    const qv::IniFile ini = qv::openFile();
    // The section is checked again because the file is read anew, and the key may have been
    // deleted since Open.
    if (!ini.sectionExists(*section_) || !ini.valueExists(*section_, name))
        return qv::kRegNotFound;
    const auto v = qv::parseRegistryValue(ini.readString(*section_, name));
    if (!v)
        return qv::kRegInvalidData;
    *value = *v;
    return qv::kRegSuccess;
}

long CRegistryKey::write(const QString& name, const qv::RegistryValue& value)
{
    if (!section_)
        return qv::kRegInvalidHandle;
    if (!qv::validName(name))
        return qv::kRegInvalidParam;
    qv::IniFile ini = qv::openFile();
    // A key deleted meanwhile is not made again by a write.
    if (!ini.sectionExists(*section_))
        return qv::kRegNotFound;
    return ini.writeString(*section_, name, qv::formatRegistryValue(value)) ? qv::kRegSuccess
                                                                            : qv::kRegWriteFault;
}

std::uint32_t CRegistryKey::QueryDword(const QString& name, std::uint32_t def) const
{
    qv::RegistryValue v;
    if (query(name, &v) != qv::kRegSuccess || v.type != qv::RegistryValue::Type::Dword)
        return def;
    return v.dword;
}

long CRegistryKey::SetDword(const QString& name, std::uint32_t value)
{
    qv::RegistryValue v;
    v.type = qv::RegistryValue::Type::Dword;
    v.dword = value;
    return write(name, v);
}

QString CRegistryKey::QueryString(const QString& name, const QString& def) const
{
    qv::RegistryValue v;
    if (query(name, &v) != qv::kRegSuccess)
        return def;
    if (v.type != qv::RegistryValue::Type::String && v.type != qv::RegistryValue::Type::MultiString)
        return def;
    // A text ends at its first NUL; a multi-string's first string with it.
    const qsizetype nul = v.text.indexOf(QChar(u'\0'));
    // For "one\0two", the NUL is at 3 and left(3) gives "one"; with no NUL, the whole text comes
    // back.
    return nul >= 0 ? v.text.left(nul) : v.text;
}

long CRegistryKey::SetString(const QString& name, const QString& text)
{
    qv::RegistryValue v;
    v.type = qv::RegistryValue::Type::String;
    v.text = text;
    return write(name, v);
}

long CRegistryKey::SetBinary(const QString& name, const std::uint8_t* bytes, std::uint32_t size)
{
    qv::RegistryValue v;
    v.type = qv::RegistryValue::Type::Binary;
    v.bytes = QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    return write(name, v);
}

bool CRegistryKey::QueryBinary(const QString& name, std::uint8_t* buffer, std::uint32_t size,
                               std::uint32_t* read) const
{
    qv::RegistryValue v;
    if (query(name, &v) != qv::kRegSuccess || v.type != qv::RegistryValue::Type::Binary)
        return false;
    // A buffer too small returns false and leaves both buffer and *read untouched; nothing is
    // copied in part.
    if (v.bytes.size() > static_cast<qsizetype>(size))
        return false;
    std::copy(v.bytes.begin(), v.bytes.end(), buffer);
    // read may be null when the caller does not need the length.
    if (read)
        *read = static_cast<std::uint32_t>(v.bytes.size());
    return true;
}

long CRegistryKey::DeleteValue(const QString& name)
{
    if (!section_)
        return qv::kRegInvalidHandle;
    if (!qv::validName(name))
        return qv::kRegInvalidParam;
    qv::IniFile ini = qv::openFile();
    if (!ini.sectionExists(*section_) || !ini.valueExists(*section_, name))
        return qv::kRegNotFound;
    return ini.deleteKey(*section_, name) ? qv::kRegSuccess : qv::kRegWriteFault;
}

long CRegistryKey::DeleteSubKey(qv::RegistryRoot root, const QString& path)
{
    const QString key = qv::registrySection(root, path);
    if (key == qv::registryRootName(root))
        return qv::kRegInvalidParam; // a root is never deleted
    qv::IniFile ini = qv::openFile();
    if (!ini.sectionExists(key))
        return qv::kRegNotFound;
    // Autosave is off while sections are erased; the one save() below writes them all, and a
    // failed save gives kRegWriteFault.
    ini.setAutoSave(false);
    // Removes the key and every section below it, matched without regard to case: with key
    // "HKEY_CURRENT_USER\A", "hkey_current_user\a\b" goes too, but "HKEY_CURRENT_USER\AB" stays.
    for (const QString& s : ini.sections())
        if (s.compare(key, Qt::CaseInsensitive) == 0 || qv::isBelow(s, key))
            ini.eraseSection(s);
    if (!ini.save())
        return qv::kRegWriteFault;
    // This object is closed as well when its own section was the deleted key or lay below it.
    if (section_ && (section_->compare(key, Qt::CaseInsensitive) == 0 || qv::isBelow(*section_, key)))
        Close();
    return qv::kRegSuccess;
}

long CRegistryKey::GetSubKeyCount(std::uint32_t* count) const
{
    if (!section_)
        return qv::kRegInvalidHandle;
    const qv::IniFile ini = qv::openFile();
    if (!ini.sectionExists(*section_))
        return qv::kRegNotFound;
    QSet<QString> children;
    // Counts only direct children: after the key and its backslash, no further backslash may
    // follow. Names are lower-cased into a set so that case variants count once, so with key
    // "R\A", the sections "R\A\B", "r\a\b" and "R\A\B\C" count as 1. A child with only deeper
    // sections and no section of its own is not counted.
    for (const QString& s : ini.sections())
        if (qv::isBelow(s, *section_) && !s.mid(section_->size() + 1).contains(QLatin1Char('\\')))
            children.insert(s.toLower());
    *count = static_cast<std::uint32_t>(children.size());
    return qv::kRegSuccess;
}

long CRegistryKey::GetValueCount(std::uint32_t* count) const
{
    if (!section_)
        return qv::kRegInvalidHandle;
    const qv::IniFile ini = qv::openFile();
    if (!ini.sectionExists(*section_))
        return qv::kRegNotFound;
    *count = static_cast<std::uint32_t>(ini.keys(*section_).size());
    return qv::kRegSuccess;
}
