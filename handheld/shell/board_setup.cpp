#include "board_setup.h"

#include "app_home.h"
#include "devmem_board.h"
#include "globals.h"
#include "ini_file.h"
#include "key_driver.h"
#include "simulated_board.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

constexpr int kFullBatteryReading = 650;

std::unique_ptr<qv::Board> openSimulated(const qv::IniFile& ini)
{
    auto board = std::make_unique<qv::SimulatedBoard>();
    board->setBatteryReading(static_cast<std::uint32_t>(
        ini.readInteger(QStringLiteral("Simulator"), QStringLiteral("Battery"), kFullBatteryReading)));
    board->setMainsPresent(ini.readInteger(QStringLiteral("Simulator"), QStringLiteral("Mains"), 0) != 0);
    // Keys may be pressed from any thread; they reach the windows on the UI thread.
    board->setKeyListener([](int code) {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [code] { qv::postFrontPanelKey(code); }, Qt::QueuedConnection);
    });
    return board;
}

std::unique_ptr<qv::Board> openDevMem(const qv::IniFile& ini, QString* error)
{
    const QString section = QStringLiteral("Board");
    qv::DevMemLayout layout;
    layout.device = ini.readString(section, QStringLiteral("Device"), layout.device);
    struct Key {
        qv::BusBlock block;
        const char* name;
    };
    for (const Key& k :
         {Key{qv::BusBlock::Page, "Page"}, Key{qv::BusBlock::Gpio, "Gpio"}, Key{qv::BusBlock::Adc, "Adc"},
          Key{qv::BusBlock::Iic, "Iic"}, Key{qv::BusBlock::BusConfig, "Bus"}}) {
        const QString key = QString::fromLatin1(k.name);
        QString text = ini.readString(section, key).trimmed();
        if (text.isEmpty() && k.block == qv::BusBlock::Page)
            text = g_boardVariant == 0 ? QStringLiteral("0x08000000") : QStringLiteral("0x10000000");
        bool ok = false;
        const quint64 address = text.toULongLong(&ok, 0);
        if (!ok || address == 0) {
            if (error)
                *error = QStringLiteral("%1: [Board] %2 is not a physical address: \"%3\"")
                             .arg(QString::fromLatin1(kBoardSettingsFile), key, text);
            return nullptr;
        }
        layout.base[static_cast<std::size_t>(k.block)] = address;
    }
    return qv::DevMemBoard::open(layout, error);
}

} // namespace

std::unique_ptr<qv::Board> OpenBoardFromSettings(QString* error)
{
    const qv::IniFile ini(qv::homePath(QString::fromLatin1(kBoardSettingsFile)));
    const QString type =
        ini.readString(QStringLiteral("Board"), QStringLiteral("Type"), QStringLiteral("simulated"))
            .trimmed()
            .toLower();
    if (type == QLatin1String("simulated"))
        return openSimulated(ini);
    if (type == QLatin1String("devmem"))
        return openDevMem(ini, error);
    if (error)
        *error = QStringLiteral("%1: [Board] Type must be simulated or devmem, not \"%2\"")
                     .arg(QString::fromLatin1(kBoardSettingsFile), type);
    return nullptr;
}
