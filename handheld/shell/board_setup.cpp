/*
 * Reads the board settings file beside the program and builds the board from its Type: "simulated"
 * (the default), set up from the Simulator section through a table of knobs, or "devmem", set up
 * from physical block addresses. The same file also selects the network adapter and names the
 * touch-calibration program. BoardSettingKeys combines the named keys with the knob table, and
 * warnUnreadKeys checks the file against that list, so a new knob is both applied and recognised.
 * Any bad knob value, FpgaPowerUp entry, address or lease makes the opener return nullptr with a
 * message naming the file, section, key and text.
 */
#include "board_setup.h"

#include "app_home.h"
#include "clock.h"
#include "devmem_board.h"
#include "globals.h"
#include "ini_file.h"
#include "input_checks.h"
#include "key_driver.h"
#include "network_adapter.h"
#include "simulated_board.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

// This battery reading is used when [Simulator] Battery is absent.
constexpr int kFullBatteryReading = 650;

constexpr const char* kBoardSection = "Board";
constexpr const char* kSimulatorSection = "Simulator";
constexpr const char* kNetworkSection = "Network";

// The keys read outside the knob table, each named once here, so that
// BoardSettingKeys() lists every key the program reads.
enum class Key { Type, Device, Page, Gpio, Adc, Iic, Bus, TouchCalibrate, Battery, Mains, FpgaPowerUp, DhcpLease, Rebind };
// The order must follow enum Key, because sectionOf and nameOf index this array by the enum's
// value. The static_assert below checks only the count, not the order.
constexpr BoardSettingKey kNamedKeys[] = {
    {kBoardSection, "Type"},        {kBoardSection, "Device"},         {kBoardSection, "Page"},
    {kBoardSection, "Gpio"},        {kBoardSection, "Adc"},            {kBoardSection, "Iic"},
    {kBoardSection, "Bus"},         {kBoardSection, "TouchCalibrate"}, {kSimulatorSection, "Battery"},
    {kSimulatorSection, "Mains"},   {kSimulatorSection, "FpgaPowerUp"}, {kSimulatorSection, "DhcpLease"},
    {kNetworkSection, "Rebind"},
};
static_assert(std::size(kNamedKeys) == static_cast<std::size_t>(Key::Rebind) + 1);

QString sectionOf(Key k) { return QString::fromLatin1(kNamedKeys[static_cast<std::size_t>(k)].section); }
QString nameOf(Key k) { return QString::fromLatin1(kNamedKeys[static_cast<std::size_t>(k)].key); }
QString readString(const qv::IniFile& ini, Key k, const QString& def = {})
{
    return ini.readString(sectionOf(k), nameOf(k), def);
}

// The simulator's knobs beyond the battery and mains: each key that is present
// must hold a number (decimal or 0x hex) up to its maximum (a signed knob:
// from -max to max, handed on as its two's complement; a real knob: a decimal
// fraction such as 1e-5 from 0 to max, handed to applyReal).
struct SimulatorKnob {
    // This is the name under [Simulator], and it is also what BoardSettingKeys lists.
    const char* key;
    // For unsigned knobs, max is the upper bound, inclusive. For signed knobs the range is -max to
    // max, and for real knobs it is 0 to max.
    quint64 max;
    void (*apply)(qv::SimulatedBoard& board, quint64 value);
    bool isSigned = false;
    // A real knob sets this and leaves apply null; openSimulated tests applyReal first, so the
    // null apply is never called.
    void (*applyReal)(qv::SimulatedBoard& board, double value) = nullptr;
};

// One field of what line L's receiver hears, or of what it suffers besides.
template <int L, auto Field> void lineSource(qv::SimulatedBoard& board, quint64 value)
{
    // The source is read, changed and written back, so each key changes only its own field and
    // keeps the rest from earlier keys or defaults.
    qv::sim::E1Source source = board.e1Source(L);
    source.*Field = static_cast<std::remove_reference_t<decltype(source.*Field)>>(value);
    board.setE1Source(L, source);
}
template <int L> void lineOffsetPpm(qv::SimulatedBoard& board, quint64 value)
{
    qv::sim::E1Source source = board.e1Source(L);
    // The value arrives as the two's complement that parseSigned produced; reading it back as
    // qint64 restores the sign, so "-20" becomes -20.0 ppm.
    source.offsetPpm = static_cast<double>(static_cast<qint64>(value));
    board.setE1Source(L, source);
}
template <int L, auto Field> void lineImpairment(qv::SimulatedBoard& board, quint64 value)
{
    qv::sim::E1Impairments impairments = board.e1Impairments(L);
    impairments.*Field = static_cast<std::remove_reference_t<decltype(impairments.*Field)>>(value);
    board.setE1Impairments(L, impairments);
}

// The G.703 port and the datacom leads: one field each; a port's bits follow
// its knobs once one is given.
template <auto Field> void g703Port(qv::SimulatedBoard& board, quint64 value)
{
    qv::sim::G703Port port = board.g703Port();
    // Any nonzero value sets the bit.
    port.*Field = value != 0;
    board.setG703Port(port);
}
template <auto Field> void datacomLeads(qv::SimulatedBoard& board, quint64 value)
{
    qv::sim::DatacomLeads leads = board.datacomLeads();
    leads.*Field = static_cast<std::remove_reference_t<decltype(leads.*Field)>>(value);
    board.setDatacomLeads(leads);
}

// The far side of the datacom cable: DatacomLine 0 nothing, 1 looped back, 2
// a peer with its clock (Hz), whether it sends, and its pattern (0-7 as
// LineAPattern). Once one is given, the port's inputs follow the line.
void datacomLineKind(qv::SimulatedBoard& board, quint64 value)
{
    qv::sim::DatacomMedium medium = board.datacomMedium();
    // parseNumber has already limited the value to 0-2 through the knob's max, before this cast.
    medium.kind = static_cast<qv::sim::DatacomMedium::Kind>(value);
    board.setDatacomMedium(medium);
}
void datacomPeerClock(qv::SimulatedBoard& board, quint64 value)
{
    qv::sim::DatacomMedium medium = board.datacomMedium();
    medium.peerClockHz = static_cast<std::uint32_t>(value);
    board.setDatacomMedium(medium);
}
void datacomPeerSends(qv::SimulatedBoard& board, quint64 value)
{
    qv::sim::DatacomMedium medium = board.datacomMedium();
    medium.peerSends = value != 0;
    board.setDatacomMedium(medium);
}
void datacomPeerPattern(qv::SimulatedBoard& board, quint64 value)
{
    qv::sim::DatacomMedium medium = board.datacomMedium();
    medium.peerPattern = qv::sim::listPattern(static_cast<std::uint8_t>(value), false);
    board.setDatacomMedium(medium);
}

// The DDN line: its framing and rate, and its far end (DdnPeer 0 looped
// back, 1 a PPP router, 2 a Cisco HDLC router, 3 a Frame Relay network) with
// that router's settings and the network's LMI variant and one PVC.
template <auto Field> void ddnLine(qv::SimulatedBoard& board, quint64 value)
{
    qv::sim::DdnLineSettings line = board.ddnLine();
    line.*Field = static_cast<std::remove_reference_t<decltype(line.*Field)>>(value);
    board.setDdnLine(line);
}
template <auto Field> void ddnRouter(qv::SimulatedBoard& board, quint64 value)
{
    qv::sim::DdnFarEnd farEnd = board.ddnFarEnd();
    farEnd.router.*Field = static_cast<std::remove_reference_t<decltype(farEnd.router.*Field)>>(value);
    board.setDdnFarEnd(farEnd);
}

// LineASource = 0 no signal, 1 line A's transmitter, 2 line B's, 3 the
// generator (LineAFraming, LineAPattern, LineAInverted, LineAPayload,
// LineAIdle, LineAOffsetPpm); LineAAis, LineARai, LineAMfRai; and errors per
// second: LineACodeErrors, LineAFasErrors, LineACrc4Errors, LineAEbitErrors.
// clang-format off
#define QV_LINE_KNOBS(NAME, L) \
    {"Line" NAME "Source", 3, lineSource<L, &qv::sim::E1Source::kind>}, \
    {"Line" NAME "Framing", 4, lineSource<L, &qv::sim::E1Source::framing>}, \
    {"Line" NAME "Pattern", 7, lineSource<L, &qv::sim::E1Source::pattern>}, \
    {"Line" NAME "Inverted", 1, lineSource<L, &qv::sim::E1Source::inverted>}, \
    {"Line" NAME "Payload", 0xFFFFFFFF, lineSource<L, &qv::sim::E1Source::payload>}, \
    {"Line" NAME "Idle", 0xFF, lineSource<L, &qv::sim::E1Source::idle>}, \
    {"Line" NAME "OffsetPpm", 1000, lineOffsetPpm<L>, true}, \
    {"Line" NAME "Ais", 1, lineImpairment<L, &qv::sim::E1Impairments::ais>}, \
    {"Line" NAME "Rai", 1, lineImpairment<L, &qv::sim::E1Impairments::rai>}, \
    {"Line" NAME "MfRai", 1, lineImpairment<L, &qv::sim::E1Impairments::mfRai>}, \
    {"Line" NAME "CodeErrors", 65535, lineImpairment<L, &qv::sim::E1Impairments::codeErrors>}, \
    {"Line" NAME "FasErrors", 65535, lineImpairment<L, &qv::sim::E1Impairments::fasErrors>}, \
    {"Line" NAME "Crc4Errors", 65535, lineImpairment<L, &qv::sim::E1Impairments::crc4Errors>}, \
    {"Line" NAME "EbitErrors", 65535, lineImpairment<L, &qv::sim::E1Impairments::ebitErrors>}
// clang-format on

constexpr SimulatorKnob kSimulatorKnobs[] = {
    QV_LINE_KNOBS("A", 0),
    QV_LINE_KNOBS("B", 1),
    {"BitErrorRate", 1, nullptr, false, [](qv::SimulatedBoard& b, double v) { b.setBitErrorRate(v); }},
    {"CharacterErrorRate", 1, nullptr, false,
     [](qv::SimulatedBoard& b, double v) { b.setCharacterErrorRate(v); }},
    {"CharacterLoop", 1, [](qv::SimulatedBoard& b, quint64 v) { b.setCharacterLoop(v != 0); }},
    {"LoopDelay", 0xFFFFFFFF, [](qv::SimulatedBoard& b, quint64 v) { b.setLoopDelay(static_cast<std::uint32_t>(v)); }},
    {"ApsSwitchTime", 0xFFFFFFFF,
     [](qv::SimulatedBoard& b, quint64 v) { b.setApsSwitchTime(static_cast<std::uint32_t>(v)); }},
    {"ClockSlips", 0xFFFF,
     [](qv::SimulatedBoard& b, quint64 v) { b.setClockSlips(static_cast<std::uint16_t>(v)); }},
    {"Seed", 0xFFFFFFFF,
     [](qv::SimulatedBoard& b, quint64 v) { b.setRandomSeed(static_cast<std::uint32_t>(v)); }},
    {"FrequencyCount0", 0xFFFFFF,
     [](qv::SimulatedBoard& b, quint64 v) { b.setFrequencyCount(0, static_cast<std::uint32_t>(v)); }},
    {"FrequencyCount1", 0xFFFFFF,
     [](qv::SimulatedBoard& b, quint64 v) { b.setFrequencyCount(1, static_cast<std::uint32_t>(v)); }},
    {"Fpga904", 0xFF,
     [](qv::SimulatedBoard& b, quint64 v) { b.setFpgaInput(0x904, static_cast<std::uint8_t>(v)); }},
    {"Fpga905", 0xFF,
     [](qv::SimulatedBoard& b, quint64 v) { b.setFpgaInput(0x905, static_cast<std::uint8_t>(v)); }},
    {"G703Signal", 1, g703Port<&qv::sim::G703Port::signal>},
    {"G703OctetTiming", 1, g703Port<&qv::sim::G703Port::octetTiming>},
    {"G703Ais", 1, g703Port<&qv::sim::G703Port::ais>},
    {"G703Looped", 1, g703Port<&qv::sim::G703Port::looped>},
    {"DatacomDataActivity", 1, datacomLeads<&qv::sim::DatacomLeads::dataActivity>},
    {"DatacomClockActivity1", 1, datacomLeads<&qv::sim::DatacomLeads::clockActivity1>},
    {"DatacomClockActivity2", 1, datacomLeads<&qv::sim::DatacomLeads::clockActivity2>},
    {"DatacomPeerLeads", 7, datacomLeads<&qv::sim::DatacomLeads::peerLeads>},
    {"DatacomLine", 2, datacomLineKind},
    {"DatacomPeerClock", 0xFFFFFF, datacomPeerClock},
    {"DatacomPeerSends", 1, datacomPeerSends},
    {"DatacomPeerPattern", 7, datacomPeerPattern},
    {"DdnAsync", 1, ddnLine<&qv::sim::DdnLineSettings::async>},
    {"DdnBitRate", 2048000, ddnLine<&qv::sim::DdnLineSettings::bitsPerSecond>},
    {"DdnKeepaliveMs", 600000, ddnRouter<&qv::sim::DdnRouterSettings::keepaliveMs>},
    {"DdnLatencyMs", 60000, ddnRouter<&qv::sim::DdnRouterSettings::latencyMs>},
    {"DdnLoss", 1, nullptr, false,
     [](qv::SimulatedBoard& b, double v) {
         qv::sim::DdnFarEnd farEnd = b.ddnFarEnd();
         farEnd.router.lossRatio = v;
         b.setDdnFarEnd(farEnd);
     }},
    {"DdnLmiVariant", 2,
     [](qv::SimulatedBoard& b, quint64 v) {
         qv::sim::DdnFarEnd farEnd = b.ddnFarEnd();
         farEnd.frameRelay.lmiVariant = static_cast<int>(v);
         b.setDdnFarEnd(farEnd);
     }},
    {"DdnDlci", 1007,
     [](qv::SimulatedBoard& b, quint64 v) {
         qv::sim::DdnFarEnd farEnd = b.ddnFarEnd();
         // Any earlier PVC list is replaced by this single DLCI.
         farEnd.frameRelay.dlcis = {static_cast<int>(v)};
         b.setDdnFarEnd(farEnd);
     }},
    {"DdnPvcActive", 1,
     [](qv::SimulatedBoard& b, quint64 v) {
         qv::sim::DdnFarEnd farEnd = b.ddnFarEnd();
         farEnd.frameRelay.active = v != 0;
         b.setDdnFarEnd(farEnd);
     }},
    {"DdnPeer", 3,
     [](qv::SimulatedBoard& b, quint64 v) {
         qv::sim::DdnFarEnd farEnd = b.ddnFarEnd();
         farEnd.kind = static_cast<int>(v);
         b.setDdnFarEnd(farEnd);
     }},
    {"LedNoAck", 1, [](qv::SimulatedBoard& b, quint64 v) { b.setLedNoAcknowledge(v != 0); }},
    {"DspBusyMs", 60000, [](qv::SimulatedBoard& b, quint64 v) { b.setDspBusyMs(static_cast<int>(v)); }},
    {"DspStatus", 3,
     [](qv::SimulatedBoard& b, quint64 v) { b.setDspStatusStuck(static_cast<std::uint16_t>(v)); }},
    {"FpgaInitStuck", 1, [](qv::SimulatedBoard& b, quint64 v) { b.setFpgaInitStuck(v != 0); }},
    {"FpgaDoneLow", 1, [](qv::SimulatedBoard& b, quint64 v) { b.setFpgaDoneLow(v != 0); }},
    {"TraceLimit", 100000000,
     [](qv::SimulatedBoard& b, quint64 v) { b.setTraceLimit(static_cast<std::size_t>(v)); }},
};

// For example: <settings file>: [Simulator] LineAPattern is not a number in range: "9".
QString simulatorError(const QString& key, const QString& text, const char* what)
{
    return QStringLiteral("%1: [Simulator] %2 %3: \"%4\"")
        .arg(QString::fromLatin1(kBoardSettingsFile), key, QString::fromLatin1(what), text);
}

// Base 0 lets Qt take the base from the prefix, so "0x1F" gives 31 and "31" gives 31. Text that
// does not parse is rejected, as is any value above max.
bool parseNumber(const QString& text, quint64 max, quint64* value)
{
    bool ok = false;
    *value = text.trimmed().toULongLong(&ok, 0);
    return ok && *value <= max;
}

// NaN fails both comparisons and is rejected, while "1e-5" is accepted for a knob whose max is 1.
bool parseReal(const QString& text, quint64 max, double* value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && *value >= 0 && *value <= static_cast<double>(max);
}

// For example, "-20" with max 1000 passes, and value holds -20 as its two's complement; "-1001"
// fails.
bool parseSigned(const QString& text, quint64 max, quint64* value)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 0);
    *value = static_cast<quint64>(v);
    return ok && v >= -static_cast<qint64>(max) && v <= static_cast<qint64>(max);
}

// FpgaPowerUp = "0x906:0xFF 0x903:0x01": FPGA registers and what they hold at power-up.
bool applyFpgaPowerUp(qv::SimulatedBoard& board, const QString& text, QString* error)
{
    // Items are separated by white space or commas, and empty pieces are skipped, so an empty or
    // missing FpgaPowerUp sets nothing and succeeds.
    for (const QString& item :
         text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        quint64 reg = 0, value = 0;
        // The register must lie from 0x500 to 0xB07, with the upper bound checked by parseNumber
        // and the lower bound here; the value must be a byte.
        if (parts.size() != 2 || !parseNumber(parts[0], 0xB07, &reg) || reg < 0x500 ||
            !parseNumber(parts[1], 0xFF, &value)) {
            if (error)
                *error = simulatorError(nameOf(Key::FpgaPowerUp), item,
                                        "is not a register 0x500-0xB07 and a byte value");
            return false;
        }
        board.setFpgaPowerUp(static_cast<std::uint32_t>(reg), static_cast<std::uint8_t>(value));
    }
    return true;
}

std::unique_ptr<qv::Board> openSimulated(const qv::IniFile& ini, QString* error)
{
    const QString section = QString::fromLatin1(kSimulatorSection);
    auto board = std::make_unique<qv::SimulatedBoard>();
    // The variant is set before any knob, so the knobs act on a board that already knows its
    // variant.
    board->setVariant(g_boardVariant);
    board->setBatteryReading(static_cast<std::uint32_t>(
        ini.readInteger(sectionOf(Key::Battery), nameOf(Key::Battery), kFullBatteryReading)));
    // The mains default is absent, 0.
    board->setMainsPresent(ini.readInteger(sectionOf(Key::Mains), nameOf(Key::Mains), 0) != 0);
    for (const SimulatorKnob& knob : kSimulatorKnobs) {
        const QString key = QString::fromLatin1(knob.key);
        // A knob that is absent leaves the simulated board's own default.
        if (!ini.valueExists(section, key))
            continue;
        const QString text = ini.readString(section, key);
        if (knob.applyReal) {
            double real = 0;
            if (!parseReal(text, knob.max, &real)) {
                if (error)
                    *error = simulatorError(key, text, "is not a number in range");
                return nullptr;
            }
            knob.applyReal(*board, real);
            continue;
        }
        quint64 value = 0;
        if (!(knob.isSigned ? parseSigned(text, knob.max, &value) : parseNumber(text, knob.max, &value))) {
            if (error)
                *error = simulatorError(key, text, "is not a number in range");
            return nullptr;
        }
        knob.apply(*board, value);
    }
    // This runs after the knobs; on failure, error already holds the message from
    // applyFpgaPowerUp.
    if (!applyFpgaPowerUp(*board, readString(ini, Key::FpgaPowerUp), error))
        return nullptr;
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
    qv::DevMemLayout layout;
    // When Device is absent, the layout's own default device is kept.
    layout.device = readString(ini, Key::Device, layout.device);
    struct BlockKey {
        qv::BusBlock block;
        Key key;
    };
    for (const BlockKey& k :
         {BlockKey{qv::BusBlock::Page, Key::Page}, BlockKey{qv::BusBlock::Gpio, Key::Gpio},
          BlockKey{qv::BusBlock::Adc, Key::Adc}, BlockKey{qv::BusBlock::Iic, Key::Iic},
          BlockKey{qv::BusBlock::BusConfig, Key::Bus}}) {
        const QString key = nameOf(k.key);
        QString text = readString(ini, k.key).trimmed();
        // Only Page has a default, which depends on the board variant. An empty Gpio, Adc, Iic or
        // Bus does not parse and fails, so those four keys must be given.
        if (text.isEmpty() && k.block == qv::BusBlock::Page)
            text = g_boardVariant == 0 ? QStringLiteral("0x08000000") : QStringLiteral("0x10000000");
        bool ok = false;
        const quint64 address = text.toULongLong(&ok, 0);
        // An address of 0 is rejected, as well as text that does not parse.
        if (!ok || address == 0) {
            if (error)
                *error = QStringLiteral("%1: [Board] %2 is not a physical address: \"%3\"")
                             .arg(QString::fromLatin1(kBoardSettingsFile), key, text);
            return nullptr;
        }
        layout.base[static_cast<std::size_t>(k.block)] = address;
    }
    auto board = qv::DevMemBoard::open(layout, error);
    // The instrument's system clock is the program's own to set.
    if (board)
        qv::RealClock::setSetsSystemClock(true);
    return board;
}

// A misspelt key would otherwise be ignored without a word.
void warnUnreadKeys(const qv::IniFile& ini)
{
    // Both the section and the key are compared without regard to case. An unknown key only draws
    // a warning, and opening the board continues.
    const std::vector<BoardSettingKey> known = BoardSettingKeys();
    for (const QString& section : ini.sections())
        for (const QString& key : ini.keys(section)) {
            const bool read = std::any_of(known.begin(), known.end(), [&](const BoardSettingKey& k) {
                return section.compare(QLatin1String(k.section), Qt::CaseInsensitive) == 0 &&
                       key.compare(QLatin1String(k.key), Qt::CaseInsensitive) == 0;
            });
            if (!read)
                qWarning("%s: [%s] %s is not a setting of the board; ignored", kBoardSettingsFile,
                         qUtf8Printable(section), qUtf8Printable(key));
        }
}

QString boardType(const qv::IniFile& ini)
{
    // The type is trimmed and lowercased, so "DevMem" and "simulated" are both accepted; a missing
    // Type means "simulated".
    return readString(ini, Key::Type, QStringLiteral("simulated")).trimmed().toLower();
}

} // namespace

QString ReadTouchCalibrateProgram()
{
    // The settings file is read fresh on each call.
    const qv::IniFile ini(qv::homePath(QString::fromLatin1(kBoardSettingsFile)));
    return readString(ini, Key::TouchCalibrate).trimmed();
}

std::unique_ptr<qv::Board> OpenBoardFromSettings(QString* error)
{
    const qv::IniFile ini(qv::homePath(QString::fromLatin1(kBoardSettingsFile)));
    // The warnings for unknown keys come before the type check, so they also appear when the type
    // is rejected.
    warnUnreadKeys(ini);
    const QString type = boardType(ini);
    if (type == QLatin1String("simulated")) {
        qv::RealClock::setSetsSystemClock(false);
        return openSimulated(ini, error);
    }
    if (type == QLatin1String("devmem"))
        return openDevMem(ini, error);
    if (error)
        *error = QStringLiteral("%1: [Board] Type must be simulated or devmem, not \"%2\"")
                     .arg(QString::fromLatin1(kBoardSettingsFile), type);
    return nullptr;
}

std::unique_ptr<NetworkAdapter> OpenNetworkAdapterFromSettings(QString* error)
{
    const qv::IniFile ini(qv::homePath(QString::fromLatin1(kBoardSettingsFile)));
    // A devmem board gets a program-driven adapter that uses Rebind; any other type gets a
    // simulated adapter with DhcpLease, which may be empty but otherwise must be a dotted IPv4
    // address.
    if (boardType(ini) == QLatin1String("devmem"))
        return std::make_unique<ProgramNetworkAdapter>(
            readString(ini, Key::Rebind).trimmed());
    const QString lease = readString(ini, Key::DhcpLease).trimmed();
    if (!lease.isEmpty() && !IsIpAddress(lease)) {
        if (error)
            *error = simulatorError(nameOf(Key::DhcpLease), lease, "is not a dotted IPv4 address");
        return nullptr;
    }
    return std::make_unique<SimulatedNetworkAdapter>(lease);
}

std::vector<BoardSettingKey> BoardSettingKeys()
{
    // The named keys come first, then every knob in table order. FpgaPowerUp is listed among the
    // named keys, not the knobs.
    std::vector<BoardSettingKey> keys(std::begin(kNamedKeys), std::end(kNamedKeys));
    for (const SimulatorKnob& knob : kSimulatorKnobs)
        keys.push_back({kSimulatorSection, knob.key});
    return keys;
}
