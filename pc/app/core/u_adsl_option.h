#pragma once
// One ADSL option set (line limits, modem address, ping targets and log-in,
// other values) as the instrument settings window writes it to an ADSL tester,
// kept in INI files of sections LINE, MODEM, PING and OTHER.
#include <QString>

#include <cstdint>

namespace qv {
class IniFile;
}

// The values of one option set; all zero, false or empty until filled.
struct TIniOptionValues {
    // Checks of the line limits.
    bool UpRateCheck = false;
    bool DownRateCheck = false;
    bool UpMaxRateCheck = false;
    bool DownMaxRateCheck = false;
    bool UpSnrCheck = false;
    bool DownSnrCheck = false;
    bool UpAttenCheck = false;
    bool DownAttenCheck = false;
    bool UpPowerCheck = false;
    bool DownPowerCheck = false;
    // Line limits: rates in kbit/s, SNR and attenuation in dB, power in dBm.
    std::int32_t UpRateLeft = 0;
    std::int32_t UpRateRight = 0;
    std::int32_t DownRateLeft = 0;
    std::int32_t DownRateRight = 0;
    std::int32_t UpMaxRateLeft = 0;
    std::int32_t UpMaxRateRight = 0;
    std::int32_t DownMaxRateLeft = 0;
    std::int32_t DownMaxRateRight = 0;
    double UpSnrLeft = 0;
    double UpSnrRight = 0;
    double DownSnrLeft = 0;
    double DownSnrRight = 0;
    double UpAttenLeft = 0;
    double UpAttenRight = 0;
    double DownAttenLeft = 0;
    double DownAttenRight = 0;
    double UpPowerLeft = 0;
    double UpPowerRight = 0;
    double DownPowerLeft = 0;
    double DownPowerRight = 0;
    // Addresses are the integer value of the 4-byte address.
    std::int32_t LanIP = 0;
    std::int32_t SubMask = 0;
    std::int32_t IpOne = 0;
    std::int32_t IpTwo = 0;
    std::int32_t IpThree = 0;
    QString UserName;
    // Stored as given: the settings window scrambles it first.
    QString Password;
    std::int32_t Protocol = 0;
    std::int32_t PingCount = 0;
    std::int32_t LossCount = 0;
    std::int32_t PowerOff = 0;
    std::int32_t Id = 0;
    std::int32_t Vci = 0;
    std::int32_t Vpi = 0;
    std::int32_t AdslStand = 0;
    QString OptionName;

    bool operator==(const TIniOptionValues&) const = default;
};

class TIniOptions : public TIniOptionValues {
public:
    // Reads every key; a missing or unreadable key takes its default. A null
    // file does nothing.
    void ReadFromIni(const qv::IniFile* ini);
    // Writes every key, leaving the file's other keys alone. False when a text
    // holds a line break (nothing is written then) or the file could not be
    // written (the reason is in LastError()). A null file does nothing.
    bool WriteToIni(qv::IniFile* ini);
    // False, with every value kept, when the file is missing or unreadable.
    bool LoadFromFile(const QString& fileName);
    // Creates the file when needed, readable and writable by its owner only.
    // Refuses (false) when an existing file cannot be read, as saving would
    // lose its other sections.
    bool SaveToFile(const QString& fileName);
    QString LastError() const { return error_; }

private:
    QString error_;
};

// The process-wide option set of the instrument settings window.
extern TIniOptions IniOptions;
