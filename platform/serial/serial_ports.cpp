/*
 * Maps COM numbers to Linux serial devices and back through fixed bands per driver prefix. A table
 * set by setSerialPortTable replaces that mapping for devicePathOfCom and listSerialPorts. The
 * table lives in one function-local static. Without it, listing asks QSerialPortInfo for the
 * present ports and keeps only those that fall in a band. probeSerialDevice uses plain POSIX calls
 * to check that a path is a terminal that no one holds exclusively.
 */
#include "serial_ports.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace qv {
namespace {

struct Band {
    const char* prefix;
    int first; // COM number of device 0
    int count;
};

// The bands do not overlap: each first number is the previous first plus its count (1+32=33,
// 33+64=97, 97+64=161).
constexpr std::array<Band, 4> kBands{{
    {"ttyS", 1, 32},
    {"ttyUSB", 33, 64},
    {"ttyACM", 97, 64},
    {"ttyAMA", 161, 16},
}};

std::optional<std::map<int, QString>>& table()
{
    // nullopt means discovery is in use. An engaged but empty map means no COM number maps to any
    // device.
    static std::optional<std::map<int, QString>> t;
    return t;
}

QString baseName(const QString& device)
{
    const qsizetype slash = device.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? device : device.mid(slash + 1);
}

} // namespace

int comNumberFromName(const QString& name)
{
    if (!name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const QStringView digits = QStringView(name).mid(3);
    // Every character after "COM" must be a digit, so "COM+3", "COM 3" and "COM" give 0. "com007"
    // gives 7, and "COM256" gives 0 because it is above kMaxComNumber.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return 0;
    const int n = digits.toInt(&ok);
    return ok && n >= 1 && n <= kMaxComNumber ? n : 0;
}

int comNumberOfDevice(const QString& device)
{
    const QString name = baseName(device);
    // The bands are tried in order. A prefix match whose index falls outside the band's count
    // moves on, and ends at 0: "ttyS32" gives 0 and "/dev/ttyACM2" gives 97+2=99.
    for (const Band& band : kBands) {
        const QLatin1String prefix(band.prefix);
        if (!name.startsWith(prefix))
            continue;
        const QStringView digits = QStringView(name).mid(prefix.size());
        if (digits.isEmpty() ||
            !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
            continue; // ttyS vs ttyUSB: "USB0" is no number
        bool ok = false;
        const int index = digits.toInt(&ok);
        if (ok && index >= 0 && index < band.count)
            return band.first + index;
    }
    return 0;
}

QString devicePathOfCom(int number)
{
    // Once a table is set, only its entries count and the bands are ignored.
    if (table()) {
        const auto it = table()->find(number);
        return it == table()->end() ? QString() : it->second;
    }
    // This is pure arithmetic and does not check that the device exists. For example, 35 gives
    // "/dev/ttyUSB2", and 200 gives an empty path.
    for (const Band& band : kBands)
        if (number >= band.first && number < band.first + band.count)
            return QStringLiteral("/dev/%1%2").arg(QLatin1String(band.prefix)).arg(number - band.first);
    return {};
}

std::vector<SerialPortEntry> listSerialPorts()
{
    std::vector<SerialPortEntry> out;
    if (table()) {
        // The map already iterates in ascending COM order, so no sort is needed. Entries whose
        // device file is gone are skipped, and their description stays empty.
        for (const auto& [number, path] : *table())
            if (QFileInfo::exists(path))
                out.push_back({number, QStringLiteral("COM%1").arg(number), path, {}});
        return out;
    }
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const int number = comNumberOfDevice(info.portName());
        if (number == 0)
            continue;
        out.push_back(
            {number, QStringLiteral("COM%1").arg(number), info.systemLocation(), info.description()});
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    return out;
}

void setSerialPortTable(std::optional<std::map<int, QString>> t)
{
    table() = std::move(t);
}

bool probeSerialDevice(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = path + QStringLiteral(": ") + why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no device"));
    // A port held by another program (opened exclusively) refuses this open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    termios tio{};
    const bool isLine = ::isatty(fd) == 1 && ::tcgetattr(fd, &tio) == 0;
    // The administrator may open a port that another program holds exclusively; ask.
    int exclusive = 0;
    const bool held = isLine && ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
    ::close(fd);
    if (!isLine)
        return fail(QStringLiteral("not a serial line"));
    return held ? fail(QStringLiteral("in use by another program")) : true;
}

} // namespace qv
