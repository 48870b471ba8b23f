#pragma once
// What the settings list reads of a test engine: one small interface per
// kind of engine, each getter named as on the engine and returning the
// setting it holds now (its current settings, or those loaded with a stored
// record). Codes are 8-bit unless the type says otherwise. An engine
// implements the interface of its function type; the list reads nothing else
// and, but for GetSlotCounts, changes nothing.
#include <cstdint>

// Common root, so that a result window can hand over any engine.
class SettingsEngine {
  public:
    virtual ~SettingsEngine() = default;
};

// E1 line of the engine (channel 1 for monitoring and through): the monitoring,
// through, delay, APS and listen/speak engines need no more.
class E1LineSettings : public SettingsEngine {
  public:
    virtual std::uint8_t GetLineInterface1() const = 0; // 0 unbalanced, 1 balanced
    virtual std::uint8_t GetHDB3AIM() const = 0;        // 0 HDB3, 1 AMI
    virtual std::uint8_t GetFrameType() const = 0;      // 0 unframed, 1 PCM30 ... 4 PCM31
};

// Termination engine (function type 0).
class TerminalSettings : public E1LineSettings {
  public:
    virtual std::uint8_t GetPolarity() const = 0;
    virtual std::uint8_t GetPattern() const = 0;
    virtual std::uint32_t GetPattern16bit() const = 0; // all 32 bits
    virtual std::uint8_t GetTxIdleWord() const = 0;
    virtual std::uint8_t GetTxClkType() const = 0; // 0 internal, 1 receiver, 2 external
    virtual std::int16_t GetTxClkDif() const = 0;  // ppm
    virtual std::uint8_t GetTxExternClk() const = 0;
    virtual std::uint8_t GetErrorType() const = 0;
    virtual std::uint8_t GetErrorMode() const = 0;
    virtual std::uint8_t GetErrorRatio() const = 0;
    virtual std::uint8_t GetEventPeriod() const = 0;
};

// VF-channel (PCM) engine (function type 5).
class PcmSettings : public E1LineSettings {
  public:
    virtual std::uint8_t GetTxIdleWord() const = 0;
    virtual std::uint8_t GetTxClkType() const = 0;
    virtual std::int16_t GetTxClkDif() const = 0;
    virtual std::uint8_t GetTxExternClk() const = 0;
    virtual std::uint8_t GetErrorType() const = 0;
    virtual std::uint8_t GetErrorMode() const = 0;
    virtual std::uint8_t GetErrorRatio() const = 0;
    virtual std::uint16_t GetTxSignalFreq() const = 0; // Hz
    virtual float GetTxSignalLevel() const = 0;        // dBm
    virtual std::uint8_t GetAlarmType() const = 0;
    virtual std::uint8_t GetFrameWordMode() const = 0;
    virtual std::uint8_t GetTs16Mode() const = 0;
};

// Level engine (function type 8): the two interface settings.
class LevelSettings : public SettingsEngine {
  public:
    virtual std::uint8_t GetLineInterface1() const = 0; // 0 75 ohm, 1 120 ohm, 2 monitoring
    virtual std::uint8_t GetLineInterface2() const = 0; // with monitoring: 1 balanced
};

// Pulse-mask engine (function type 6).
class PulseSettings : public LevelSettings {
  public:
    virtual std::uint8_t GetPolarity() const = 0; // 0 negative, 1 positive
};

// The jitter generator the jitter engine owns.
class JitterGeneratorSettings {
  public:
    virtual double GetFrequency() const = 0; // Hz
    virtual double GetAmplitude() const = 0; // unit intervals

  protected:
    ~JitterGeneratorSettings() = default;
};

// Jitter engine (function type 7).
class JitterSettings : public E1LineSettings {
  public:
    virtual std::uint8_t GetPolarity() const = 0;
    virtual std::uint8_t GetPattern() const = 0;
    virtual std::uint32_t GetPattern16bit() const = 0;
    virtual std::uint8_t GetTxClkType() const = 0;    // 0 internal, 1 receiver
    virtual std::uint8_t GetHitThreshold() const = 0; // tenths of a unit interval
    // Owned by the engine; never null.
    virtual const JitterGeneratorSettings* GetGenerator() const = 0;
};

// G.703 co-directional engine (function type 10).
class G703Settings : public SettingsEngine {
  public:
    virtual std::uint8_t GetPolarity() const = 0;
    virtual std::uint8_t GetPattern() const = 0;
    virtual std::uint32_t GetPattern16bit() const = 0;
    virtual std::uint8_t GetErrorMode() const = 0;
    virtual std::uint8_t GetErrorRatio() const = 0;
    virtual std::uint8_t GetTxClock() const = 0; // 0 internal, 1 receiver
    virtual std::uint8_t GetOctet() const = 0;   // 0 off, 1 on
};

// Datacom engine (function type 9).
class DatacomSettings : public SettingsEngine {
  public:
    virtual std::uint8_t GetLineInterface() const = 0; // 0 V.24 ... 7 EIA-530A
    virtual std::uint8_t GetDTEDCEMode() const = 0;
    virtual std::uint8_t GetSyncAsyncMode() const = 0; // 0 synchronous, 1 asynchronous
    virtual std::uint8_t GetPolarity() const = 0;      // 2 while a character pattern is chosen
    virtual std::uint8_t GetPattern() const = 0;
    virtual std::uint32_t GetPattern16bit() const = 0;
    virtual std::uint8_t GetErrorMode() const = 0;
    virtual std::uint8_t GetErrorRatio() const = 0;
    virtual std::uint8_t GetDataLen() const = 0;
    virtual std::uint8_t GetStopBit() const = 0;
    virtual std::uint8_t GetParity() const = 0;
    virtual std::uint8_t GetTxRate() const = 0;
    virtual std::uint8_t GetTxClkMode() const = 0;
    virtual std::uint8_t GetRxClkMode() const = 0;
    virtual std::uint8_t GetTxClkEdge() const = 0;
    virtual std::uint8_t GetRxClkEdge() const = 0;
    virtual std::uint8_t GetTxClkOutEdge() const = 0;
    virtual std::uint8_t GetSyncTxRate() const = 0; // 7: N x 64 kbit/s
    virtual std::uint8_t GetSpeedN() const = 0;
};

// Interface converter engine (function type 12).
class DataConverterSettings : public E1LineSettings {
  public:
    // 0 E1 to datacom, 1 datacom to E1, 2 E1 to G.703, 3 G.703 to E1.
    virtual std::uint8_t GetDirection() const = 0;
    virtual std::uint8_t GetPolarity() const = 0;
    virtual std::uint8_t GetPattern() const = 0; // datacom pattern codes
    virtual std::uint32_t GetPattern16bit() const = 0;
    virtual std::uint8_t GetErrorMode() const = 0;
    virtual std::uint8_t GetErrorRatio() const = 0;
    virtual std::uint8_t GetDTEDCEMode() const = 0;
    virtual std::uint8_t GetTxClkMode() const = 0;
    virtual std::uint8_t GetTxClkEdge() const = 0;
    virtual std::uint8_t GetRxClkMode() const = 0;
    virtual std::uint8_t GetRxClkEdge() const = 0;
    virtual std::uint8_t GetSpeedN() const = 0;
    virtual std::uint8_t GetOctet() const = 0;
    // Selected timeslots in the first and the second map. A map with none
    // selected gets timeslot 1 (applied to the line) and counts 1.
    virtual void GetSlotCounts(int& countA, int& countB) = 0;
};

// Drop-and-insert engine (function type 13).
class DropInsertSettings : public E1LineSettings {
  public:
    virtual std::uint8_t GetMode() const = 0;     // 0 insert, 1 drop, 2 drop and insert
    virtual std::uint8_t GetTxRxType() const = 0; // datacom interface 0-7, 9 G.703
    virtual std::uint8_t GetE1TxClk() const = 0;
    virtual std::uint8_t GetDataRxClkMode() const = 0;
    virtual std::uint8_t GetTxClkOutEdge() const = 0;
    virtual std::uint8_t GetRxClkEdge() const = 0;
    virtual std::uint8_t GetOctet() const = 0;
};
