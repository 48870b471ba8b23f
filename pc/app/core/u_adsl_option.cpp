/*
 * Reads and writes the ADSL test options of an INI-style file through one table that binds each
 * section and key to a member of TIniOptionValues and its default. ReadFromIni and WriteToIni walk
 * that table in order, using std::visit on the field's type to choose the matching IniFile read or
 * write call. LoadFromFile and SaveToFile wrap them with file checks. A failure leaves a message
 * in error_, which the file methods clear on success. IniOptions is a global instance.
 */
#include "u_adsl_option.h"

#include "ini_file.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <variant>
#include <vector>

TIniOptions IniOptions;

namespace {

using V = TIniOptionValues;

// The target of one table entry: a pointer to a member of TIniOptionValues and the default handed
// to the reader. A string default is kept as a C string and becomes a QString only when read.
template <class T, class D>
struct Field {
    T V::*member;
    D def;
};
using AnyField = std::variant<Field<bool, bool>, Field<std::int32_t, std::int32_t>, Field<double, double>,
                              Field<QString, const char*>>;

// The section and key name as they appear in the file, plus the typed field they fill.
struct Key {
    const char* section;
    const char* key;
    AnyField field;
};

// The overloads pick the Field type from the member pointer's type, so each entry's default is
// converted to that type.
Key key(const char* s, const char* k, bool V::*m, bool def) { return {s, k, Field<bool, bool>{m, def}}; }
Key key(const char* s, const char* k, std::int32_t V::*m, std::int32_t def)
{
    return {s, k, Field<std::int32_t, std::int32_t>{m, def}};
}
Key key(const char* s, const char* k, double V::*m, double def) { return {s, k, Field<double, double>{m, def}}; }
Key key(const char* s, const char* k, QString V::*m, const char* def)
{
    return {s, k, Field<QString, const char*>{m, def}};
}

// Every key of an option file, in file order, with its default.
const std::vector<Key>& keys()
{
    // Built once on the first call and kept for the program's life. The entries are read and
    // written in this order.
    static const std::vector<Key> table = {
        key("LINE", "UP_RATE_CHECK", &V::UpRateCheck, true),
        key("LINE", "DOWN_RATE_CHECK", &V::DownRateCheck, true),
        key("LINE", "UP_MAXRATE_CHECK", &V::UpMaxRateCheck, true),
        key("LINE", "DOWN_MAXRATE_CHECK", &V::DownMaxRateCheck, true),
        key("LINE", "UP_SNR_CHECK", &V::UpSnrCheck, true),
        key("LINE", "DOWN_SNR_CHECK", &V::DownSnrCheck, true),
        key("LINE", "UP_ATTEN_CHECK", &V::UpAttenCheck, true),
        key("LINE", "DOWN_ATTEN_CHECK", &V::DownAttenCheck, true),
        key("LINE", "UP_POWER_CHECK", &V::UpPowerCheck, true),
        key("LINE", "DOWN_POWER_CHECK", &V::DownPowerCheck, true),
        key("LINE", "UP_RATE_LEFT", &V::UpRateLeft, 500),
        key("LINE", "UP_RATE_RIGHT", &V::UpRateRight, 1024),
        key("LINE", "DOWN_RATE_LEFT", &V::DownRateLeft, 8000),
        key("LINE", "DOWN_RATE_RIGHT", &V::DownRateRight, 12000),
        key("LINE", "UP_MAXRATE_LEFT", &V::UpMaxRateLeft, 500),
        key("LINE", "UP_MAXRATE_RIGHT", &V::UpMaxRateRight, 1024),
        key("LINE", "DOWN_MAXRATE_LEFT", &V::DownMaxRateLeft, 8000),
        key("LINE", "DOWN_MAXRATE_RIGHT", &V::DownMaxRateRight, 12000),
        key("LINE", "UP_SNR_LEFT", &V::UpSnrLeft, 0.0),
        key("LINE", "UP_SNR_RIGHT", &V::UpSnrRight, 50.0),
        key("LINE", "DOWN_SNR_LEFT", &V::DownSnrLeft, 0.0),
        key("LINE", "DOWN_SNR_RIGHT", &V::DownSnrRight, 50.0),
        key("LINE", "UP_ATTEN_LEFT", &V::UpAttenLeft, 0.0),
        key("LINE", "UP_ATTEN_RIGHT", &V::UpAttenRight, 63.5),
        key("LINE", "DOWN_ATTEN_LEFT", &V::DownAttenLeft, 0.0),
        key("LINE", "DOWN_ATTEN_RIGHT", &V::DownAttenRight, 63.5),
        key("LINE", "UP_POWER_LEFT", &V::UpPowerLeft, 0.0),
        key("LINE", "UP_POWER_RIGHT", &V::UpPowerRight, 21.0),
        key("LINE", "DOWN_POWER_LEFT", &V::DownPowerLeft, 0.0),
        key("LINE", "DOWN_POWER_RIGHT", &V::DownPowerRight, 21.0),
        key("MODEM", "LanIP", &V::LanIP, 546328),
        key("MODEM", "subMask", &V::SubMask, 256),
        key("PING", "IP_ONE", &V::IpOne, 648231),
        key("PING", "IP_TWO", &V::IpTwo, 3457657),
        key("PING", "IP_THREE", &V::IpThree, 1246576),
        key("PING", "USERNAME", &V::UserName, "NONE"),
        key("PING", "PASSWORD", &V::Password, "NONE"),
        key("PING", "PROTOCOL", &V::Protocol, 0),
        key("PING", "PINGCOUNT", &V::PingCount, 10),
        key("PING", "LOSSCOUNT", &V::LossCount, 2),
        key("OTHER", "POWER_OFF", &V::PowerOff, 5),
        key("OTHER", "ID", &V::Id, 1),
        key("OTHER", "VCI", &V::Vci, 255),
        key("OTHER", "VPI", &V::Vpi, 255),
        key("OTHER", "ADSL_STAND", &V::AdslStand, 0),
        key("OTHER", "OptionName", &V::OptionName, "qvzt000"),
    };
    return table;
}

double readDouble(const qv::IniFile& ini, const QString& section, const QString& key, double def)
{
    bool ok = false;
    // Text that is not a number falls back to the default, and so does any text that reads as
    // infinity or NaN.
    const double v = ini.readString(section, key).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

// Shortest text that reads back as the same double; "." in every locale.
QString doubleText(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

} // namespace

void TIniOptions::ReadFromIni(const qv::IniFile* ini)
{
    // A null file changes nothing. Otherwise each key is read with its table default handed to the
    // reader.
    if (!ini)
        return;
    for (const Key& k : keys()) {
        const QString section = QLatin1String(k.section), name = QLatin1String(k.key);
        std::visit(
            [&](const auto& f) {
                using T = std::decay_t<decltype(this->*f.member)>;
                // The branch is chosen at compile time from the member's type, so each alternative
                // gets only the call that fits it.
                if constexpr (std::is_same_v<T, bool>)
                    this->*f.member = ini->readBool(section, name, f.def);
                else if constexpr (std::is_same_v<T, std::int32_t>)
                    this->*f.member = ini->readInteger(section, name, f.def);
                else if constexpr (std::is_same_v<T, double>)
                    this->*f.member = readDouble(*ini, section, name, f.def);
                else
                    this->*f.member = ini->readString(section, name, QString::fromUtf8(f.def));
            },
            k.field);
    }
}

bool TIniOptions::WriteToIni(qv::IniFile* ini)
{
    // A null file counts as success with nothing written.
    if (!ini)
        return true;
    // A line break would end the value early and turn the rest into keys of
    // their own.
    for (const auto& [name, text] : {std::pair{"USERNAME", &UserName}, {"PASSWORD", &Password},
                                     {"OptionName", &OptionName}})
        if (text->contains(QLatin1Char('\n')) || text->contains(QLatin1Char('\r'))) {
            error_ = QStringLiteral("The option %1 must be a single line of text.").arg(QLatin1String(name));
            return false;
        }
    // One write of the file for all the keys.
    const bool autoSave = ini->autoSave();
    ini->setAutoSave(false);
    for (const Key& k : keys()) {
        const QString section = QLatin1String(k.section), name = QLatin1String(k.key);
        const bool ok = std::visit(
            [&](const auto& f) {
                const auto& v = this->*f.member;
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    return ini->writeBool(section, name, v);
                else if constexpr (std::is_same_v<T, std::int32_t>)
                    return ini->writeInteger(section, name, v);
                else if constexpr (std::is_same_v<T, double>)
                    return ini->writeString(section, name, doubleText(v));
                else
                    return ini->writeString(section, name, v);
            },
            k.field);
        // The first failed write stops the loop, and this method then saves nothing.
        if (!ok) {
            error_ = ini->lastError();
            ini->setAutoSave(autoSave);
            return false;
        }
    }
    ini->setAutoSave(autoSave);
    // Saving happens here only when the caller had autosave on; otherwise the written keys wait
    // for the caller's own save.
    if (autoSave && !ini->save()) {
        error_ = ini->lastError();
        return false;
    }
    return true;
}

bool TIniOptions::LoadFromFile(const QString& fileName)
{
    // A missing path or a directory fails before the file is opened.
    if (!QFileInfo(fileName).isFile()) {
        error_ = QStringLiteral("The option file %1 does not exist.").arg(fileName);
        return false;
    }
    const qv::IniFile ini(fileName);
    if (!ini.lastError().isEmpty()) {
        error_ = ini.lastError();
        return false;
    }
    ReadFromIni(&ini);
    // error_ is cleared only on success, so a failed load keeps its message.
    error_.clear();
    return true;
}

bool TIniOptions::SaveToFile(const QString& fileName)
{
    // The file may hold a password and the sign-in token: private before
    // anything is written, and it stays so (later saves keep its permissions).
    constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QFileInfo info(fileName);
    // An existing directory or other non-file is refused before anything is created.
    if (info.exists() && !info.isFile()) {
        error_ = QStringLiteral("%1 is not a file.").arg(fileName);
        return false;
    }
    QFile file(fileName);
    if (!info.exists()) {
        // Creating the file empty with owner-only permissions makes it private from the moment it
        // exists, before any value is written.
        if (!file.open(QIODevice::WriteOnly, ownerOnly)) {
            error_ = QStringLiteral("Cannot create %1: %2").arg(fileName, file.errorString());
            return false;
        }
        file.close();
    } else if (!file.setPermissions(ownerOnly)) {
        error_ = QStringLiteral("Cannot make %1 private: %2").arg(fileName, file.errorString());
        return false;
    }
    // The file class refuses to save over a file it could not read.
    qv::IniFile ini(fileName);
    // WriteToIni sets error_ itself; success here also clears any message left by an earlier call.
    if (!WriteToIni(&ini))
        return false;
    error_.clear();
    return true;
}
