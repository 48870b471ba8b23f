/*
 * FakeVf answers the VF-channel set-up pages from plain fields. Each setter shown stores its value
 * and then appends a text such as "SetTxClkType(2)" through log, which lets the tests compare the
 * engine's calls in order. The frame-word and TS16 getters return line A's own objects, so the
 * word editors change the board itself, while ApplyFrameWords and ApplyTs16Settings only record
 * the mode. VfSetupTest gives every test a fresh board, one such engine and scripted pop-ups.
 */
#pragma once
// The VF-channel engine as its set-up pages see it, keeping its settings and
// recording every write in order, over line A's frame-word and TS16 objects
// of a fresh simulated board.
#include "CE1Line.h"
#include "fresh_hardware.h"
#include "terminal_fakes.h"
#include "vf_settings_port.h"

class FakeVf : public FakeLine<VfSettingsPort> {
  public:
    // Starting values the pages read before any write: idle word 0xFF and a 1020 Hz tone at -10
    // dBm.
    std::uint8_t errorType = 0, errorMode = 0, errorRatio = 0, alarmType = 0, idleWord = 0xFF;
    std::uint16_t frequency = 1020;
    float level = -10.0F;
    SlotWords slotWords{0x0002, 0, 0x0002, 0};
    std::uint8_t txClkType = 0, txExternClk = 0;
    std::int16_t txClkDif = 0;
    std::uint8_t frameWordMode = 0, ts16Mode = 0;
    // The common-channel flag is a plain field here. It is not tied to line A's TS16 object,
    // unlike the engine port's flag.
    int ccs = 0;

    std::uint8_t GetErrorType() override { return errorType; }
    // The comma operator stores the value first and then logs the call, all in one statement.
    void SetErrorType(std::uint8_t v) override { errorType = v, log(call("SetErrorType", v)); }
    std::uint8_t GetErrorMode() override { return errorMode; }
    void SetErrorMode(std::uint8_t v) override { errorMode = v, log(call("SetErrorMode", v)); }
    std::uint8_t GetErrorRatio() override { return errorRatio; }
    void SetErrorRatio(std::uint8_t v) override { errorRatio = v, log(call("SetErrorRatio", v)); }
    std::uint8_t GetAlarmType() override { return alarmType; }
    void SetAlarmType(std::uint8_t v) override { alarmType = v, log(call("SetAlarmType", v)); }
    std::uint8_t GetTxIdleWord() override { return idleWord; }
    // Logged in hex, so the default 0xFF gives "SetTxIdleWord(0xFF)".
    void SetTxIdleWord(std::uint8_t v) override { idleWord = v, log(QString::asprintf("SetTxIdleWord(0x%X)", v)); }
    std::uint16_t GetTxSignalFreq() override { return frequency; }
    void SetTxSignalFreq(std::uint16_t v) override { frequency = v, log(call("SetTxSignalFreq", v)); }
    float GetTxSignalLevel() override { return level; }
    void SetTxSignalLevel(float v) override
    {
        level = v;
        // Nine significant digits are enough to tell any two floats apart, so -10.5 logs as
        // "SetTxSignalLevel(-10.5)" and -10 logs as "SetTxSignalLevel(-10)".
        log(QStringLiteral("SetTxSignalLevel(%1)").arg(static_cast<double>(v), 0, 'g', 9));
    }
    void GetSlots(SlotWords& words) override { words = slotWords; }
    void SetSlots(const SlotWords& w) override
    {
        slotWords = w;
        // Four-digit uppercase hex, so the starting words log as "SetSlots(0002,0000,0002,0000)".
        log(QString::asprintf("SetSlots(%04X,%04X,%04X,%04X)", w[0], w[1], w[2], w[3]));
    }
    std::uint8_t GetTxClkType() override { return txClkType; }
    std::int16_t GetTxClkDif() override { return txClkDif; }
    std::uint8_t GetTxExternClk() override { return txExternClk; }
    void SetTxClkType(std::uint8_t v) override { txClkType = v, log(call("SetTxClkType", v)); }
    void SetTxClkDif(std::int16_t v) override { txClkDif = v, log(call("SetTxClkDif", v)); }
    void SetTxExternClk(std::uint8_t v) override { txExternClk = v, log(call("SetTxExternClk", v)); }
    CE1FrameWords& GetFrameWords() override { return CE1Line::GetLineA().GetFrameWords(); }
    CE1Ts16Settings& GetTs16Settings() override { return CE1Line::GetLineA().GetTs16Settings(); }
    std::uint8_t GetFrameWordMode() override { return frameWordMode; }
    std::uint8_t GetTs16Mode() override { return ts16Mode; }
    void ApplyFrameWords(std::uint8_t v) override { frameWordMode = v, log(call("ApplyFrameWords", v)); }
    void ApplyTs16Settings(std::uint8_t v) override { ts16Mode = v, log(call("ApplyTs16Settings", v)); }
    int GetCcs() override { return ccs; }
    void SetCcs(int v) override { ccs = v, log(call("SetCcs", v)); }
};

using FakeVfEngine = FakeEngineOf<FakeVf>;

// A set-up page test on a fresh board, whose line A objects the fake hands out.
class VfSetupTest : public SetupPageTest {
  protected:
    // Members are built in declaration order, so the board exists before the fake engine that
    // hands out its line A objects.
    FreshHardware hw{0};
    FakeVfEngine engine;
    ScriptedPopups popups;
};
