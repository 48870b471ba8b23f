// The INI reader over any file: every section and key it reads can be read
// back, and what it saves reads back to the same file when saved again.
#include "fuzz_support.h"

#include "ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using qvfuzz::require;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    static QTemporaryDir dir;
    require(dir.isValid(), "a temporary folder");
    const QString first = dir.filePath(QStringLiteral("first.ini"));
    const QString second = dir.filePath(QStringLiteral("second.ini"));
    {
        QFile f(first);
        require(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "the file");
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QFile::remove(second);

    const qv::IniFile ini(first);
    for (const QString& section : ini.sections()) {
        require(ini.sectionExists(section), "a listed section exists");
        for (const QString& key : ini.keys(section)) {
            require(ini.valueExists(section, key), "a listed key exists");
            ini.readInteger(section, key);
            ini.readBool(section, key);
        }
    }

    // Saved under another name and read again, the file saves to the same bytes.
    qv::IniFile copy(second);
    copy.parse(ini.toText());
    require(copy.save(), "the copy saves");
    const qv::IniFile again(second);
    const QByteArray saved = readAll(second);
    qv::IniFile third(first);
    third.parse(again.toText());
    require(third.save(), "the file saves");
    require(readAll(first) == saved, "a saved file saves to itself");
    return 0;
}
