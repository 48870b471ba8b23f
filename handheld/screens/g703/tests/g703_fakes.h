/*
 * Implements G703SettingsPort over public fields, so a test can preset values and check the calls
 * list afterwards. Each getter returns its field; each setter stores its argument and appends a
 * text entry; ApplyConfig only records the call. Error mode starts at 2, which the port defines as
 * off; everything else starts at zero.
 */
#pragma once
// A G.703 engine as its set-up pages see it: settings kept in memory, every
// setter call recorded in order, and its configuration sets.
#include "g703_settings_port.h"
#include "terminal_fakes.h"

class FakeG703 : public G703SettingsPort {
  public:
    std::uint32_t pattern = 0, userWord = 0, polarity = 0, eventPeriod = 0;
    std::uint8_t octet = 0, txClock = 0, errorMode = 2, errorRatio = 0;
    // Setter calls, as "SetPattern(8,0x1a2b)".
    QStringList calls;

    // No field changes, so a test sees the chosen configuration only through calls.
    void ApplyConfig(const QString& name) override { calls << QStringLiteral("ApplyConfig(%1)").arg(name); }
    std::uint32_t GetPattern() override { return pattern; }
    std::uint32_t GetPattern16bit() override { return userWord; }
    void SetPattern(std::uint8_t code, std::uint32_t word) override
    {
        pattern = code;
        userWord = word;
        // Code in decimal, word in hex: SetPattern(8, 0x1a2b) records "SetPattern(8,0x1a2b)".
        calls << QString::asprintf("SetPattern(%d,0x%x)", code, word);
    }
    std::uint32_t GetPolarity() override { return polarity; }
    // Comma operator: the field is stored first, then the call is logged.
    void SetPolarity(std::uint8_t v) override { polarity = v, log("SetPolarity", v); }
    std::uint32_t GetEventPeriod() override { return eventPeriod; }
    void SetEventPeriod(std::uint8_t v) override { eventPeriod = v, log("SetEventPeriod", v); }
    std::uint8_t GetOctet() override { return octet; }
    void SetOctet(std::uint8_t v) override { octet = v, log("SetOctet", v); }
    std::uint8_t GetTxClock() override { return txClock; }
    void SetTxClock(std::uint8_t v) override { txClock = v, log("SetTxClock", v); }
    std::uint8_t GetErrorMode() override { return errorMode; }
    void SetErrorMode(std::uint8_t v) override { errorMode = v, log("SetErrorMode", v); }
    std::uint8_t GetErrorRatio() override { return errorRatio; }
    void SetErrorRatio(std::uint8_t v) override { errorRatio = v, log("SetErrorRatio", v); }

  private:
    // Takes int, so a uint8_t prints as a number rather than a character: SetOctet(1) records
    // "SetOctet(1)".
    void log(const char* name, int v) { calls << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(v); }
};

using FakeG703Engine = FakeEngineOf<FakeG703>;
