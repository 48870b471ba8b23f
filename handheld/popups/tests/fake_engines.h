/*
 * Fake engine settings for the settings list to read. Each getter returns a public field that the
 * test has set, and it appends its own name to a CallLog. Templates stack the getter groups onto
 * one engine interface, so a composed fake holds a single log, reached through the dependent base
 * with this->. The exceptions are FakeTwoInterfaces, which carries its own log, and FakeJitter's
 * generator, whose calls go into the generator's separate log. A test fills the fields, passes the
 * fake in, and then checks Called or OnlyGetters.
 */
#pragma once
// Stand-ins for the test engines the settings list reads: the test sets their
// settings, and each records the name of every call made to it.
#include "view_set_engines.h"

#include <bit>
#include <string>
#include <vector>

// Mixed into each fake once, so that all getters of one object share a single log.
struct CallLog {
    // Mutable so that the const getters can still log.
    mutable std::vector<std::string> calls;

    // Records the name and returns value unchanged. T is deduced from the argument unless given,
    // as GetGenerator does.
    template <class T> T rec(const char* name, T value) const
    {
        calls.push_back(name);
        return value;
    }
    // Linear search for an exact name. Repeated calls are all kept, and one match is enough.
    bool Called(const std::string& name) const
    {
        for (const std::string& c : calls)
            if (c == name)
                return true;
        return false;
    }
    // rfind with position 0 tests only for the "Get" prefix. An empty log counts as getters only,
    // and GetSlotCounts passes by its name alone.
    bool OnlyGetters() const
    {
        for (const std::string& c : calls)
            if (c.rfind("Get", 0) != 0)
                return false;
        return true;
    }
};

// The E1 line settings every E1 engine has.
template <class Interface> struct FakeLine : Interface, CallLog {
    std::uint8_t lineInterface1 = 0, hdb3 = 0, frameType = 0;

    std::uint8_t GetLineInterface1() const override { return rec("GetLineInterface1", lineInterface1); }
    std::uint8_t GetHDB3AIM() const override { return rec("GetHDB3AIM", hdb3); }
    std::uint8_t GetFrameType() const override { return rec("GetFrameType", frameType); }
};

// The interface and a log with no line getters, used as the base for engines without the E1 line
// settings (G703 and Datacom).
template <class Interface> struct FakeEngine : Interface, CallLog {};

// The transmitted test pattern: polarity, pattern and the user's 16-bit word.
template <class Base> struct FakePattern : Base {
    // The base is a dependent template, so rec must be reached as this->rec.
    std::uint8_t polarity = 0, pattern = 0;
    std::uint32_t userWord = 0;

    std::uint8_t GetPolarity() const override { return this->rec("GetPolarity", polarity); }
    std::uint8_t GetPattern() const override { return this->rec("GetPattern", pattern); }
    std::uint32_t GetPattern16bit() const override { return this->rec("GetPattern16bit", userWord); }
};

// Error insertion: mode and ratio.
template <class Base> struct FakeErrors : Base {
    std::uint8_t errorMode = 0, errorRatio = 0;

    std::uint8_t GetErrorMode() const override { return this->rec("GetErrorMode", errorMode); }
    std::uint8_t GetErrorRatio() const override { return this->rec("GetErrorRatio", errorRatio); }
};

// The E1 transmitter of the terminal and PCM engines: idle word, clock and
// the kind of error inserted.
template <class Base> struct FakeE1Transmit : FakeErrors<Base> {
    std::uint8_t idle = 0, clkType = 0, externClk = 0, errorType = 0;
    std::int16_t clkDif = 0;

    std::uint8_t GetTxIdleWord() const override { return this->rec("GetTxIdleWord", idle); }
    std::uint8_t GetTxClkType() const override { return this->rec("GetTxClkType", clkType); }
    std::int16_t GetTxClkDif() const override { return this->rec("GetTxClkDif", clkDif); }
    std::uint8_t GetTxExternClk() const override { return this->rec("GetTxExternClk", externClk); }
    std::uint8_t GetErrorType() const override { return this->rec("GetErrorType", errorType); }
};

// Monitoring, through, delay, APS and listen/speak.
struct FakeE1Line : FakeLine<E1LineSettings> {};

// A concrete class, so unqualified rec finds the log brought in by FakeLine.
struct FakeTerminal : FakeE1Transmit<FakePattern<FakeLine<TerminalSettings>>> {
    std::uint8_t eventPeriod = 0;

    std::uint8_t GetEventPeriod() const override { return rec("GetEventPeriod", eventPeriod); }
};

struct FakePcm : FakeE1Transmit<FakeLine<PcmSettings>> {
    std::uint8_t alarm = 0, wordMode = 0, ts16Mode = 0;
    std::uint16_t freq = 0;
    float level = 0;

    std::uint16_t GetTxSignalFreq() const override { return rec("GetTxSignalFreq", freq); }
    float GetTxSignalLevel() const override { return rec("GetTxSignalLevel", level); }
    std::uint8_t GetAlarmType() const override { return rec("GetAlarmType", alarm); }
    std::uint8_t GetFrameWordMode() const override { return rec("GetFrameWordMode", wordMode); }
    std::uint8_t GetTs16Mode() const override { return rec("GetTs16Mode", ts16Mode); }
};

// Carries its own CallLog rather than FakeLine's, and only the two line interface getters.
template <class Interface> struct FakeTwoInterfaces : Interface, CallLog {
    std::uint8_t lineInterface1 = 0, lineInterface2 = 0;

    std::uint8_t GetLineInterface1() const override { return rec("GetLineInterface1", lineInterface1); }
    std::uint8_t GetLineInterface2() const override { return rec("GetLineInterface2", lineInterface2); }
};

struct FakeLevel : FakeTwoInterfaces<LevelSettings> {};

struct FakePulse : FakeTwoInterfaces<PulseSettings> {
    std::uint8_t polarity = 0;
    std::uint8_t GetPolarity() const override { return rec("GetPolarity", polarity); }
};

// Has its own log, apart from FakeJitter's. Calls through the pointer from GetGenerator land in
// generator.calls.
struct FakeGenerator : JitterGeneratorSettings, CallLog {
    double frequency = 0, amplitude = 0;
    double GetFrequency() const override { return rec("GetFrequency", frequency); }
    double GetAmplitude() const override { return rec("GetAmplitude", amplitude); }
};

struct FakeJitter : FakePattern<FakeLine<JitterSettings>> {
    std::uint8_t clkType = 0, threshold = 0;
    FakeGenerator generator;

    std::uint8_t GetTxClkType() const override { return rec("GetTxClkType", clkType); }
    std::uint8_t GetHitThreshold() const override { return rec("GetHitThreshold", threshold); }
    // Returns the address of the member, so the pointer is valid only while this fake lives.
    const JitterGeneratorSettings* GetGenerator() const override
    {
        // The explicit type converts &generator to the base pointer, so the returned T matches the
        // declared return type.
        return rec<const JitterGeneratorSettings*>("GetGenerator", &generator);
    }
};

struct FakeG703 : FakeErrors<FakePattern<FakeEngine<G703Settings>>> {
    std::uint8_t txClock = 0, octet = 0;

    std::uint8_t GetTxClock() const override { return rec("GetTxClock", txClock); }
    std::uint8_t GetOctet() const override { return rec("GetOctet", octet); }
};

struct FakeDatacom : FakeErrors<FakePattern<FakeEngine<DatacomSettings>>> {
    std::uint8_t lineInterface = 0, dteDce = 0, syncAsync = 0;
    std::uint8_t dataLen = 0, stopBit = 0, parity = 0, txRate = 0;
    std::uint8_t txClkMode = 0, rxClkMode = 0, txClkEdge = 0, rxClkEdge = 0, txClkOutEdge = 0;
    std::uint8_t syncTxRate = 0, speedN = 0;

    std::uint8_t GetLineInterface() const override { return rec("GetLineInterface", lineInterface); }
    std::uint8_t GetDTEDCEMode() const override { return rec("GetDTEDCEMode", dteDce); }
    std::uint8_t GetSyncAsyncMode() const override { return rec("GetSyncAsyncMode", syncAsync); }
    std::uint8_t GetDataLen() const override { return rec("GetDataLen", dataLen); }
    std::uint8_t GetStopBit() const override { return rec("GetStopBit", stopBit); }
    std::uint8_t GetParity() const override { return rec("GetParity", parity); }
    std::uint8_t GetTxRate() const override { return rec("GetTxRate", txRate); }
    std::uint8_t GetTxClkMode() const override { return rec("GetTxClkMode", txClkMode); }
    std::uint8_t GetRxClkMode() const override { return rec("GetRxClkMode", rxClkMode); }
    std::uint8_t GetTxClkEdge() const override { return rec("GetTxClkEdge", txClkEdge); }
    std::uint8_t GetRxClkEdge() const override { return rec("GetRxClkEdge", rxClkEdge); }
    std::uint8_t GetTxClkOutEdge() const override { return rec("GetTxClkOutEdge", txClkOutEdge); }
    std::uint8_t GetSyncTxRate() const override { return rec("GetSyncTxRate", syncTxRate); }
    std::uint8_t GetSpeedN() const override { return rec("GetSpeedN", speedN); }
};

// The slot counts follow the engine's rule: an empty map gets timeslot 1.
struct FakeConverter : FakeErrors<FakePattern<FakeLine<DataConverterSettings>>> {
    std::uint8_t direction = 0, dteDce = 0;
    std::uint8_t txClkMode = 0, txClkEdge = 0, rxClkMode = 0, rxClkEdge = 0, speedN = 0, octet = 0;
    std::uint32_t mapA = 0, mapB = 0; // one bit per timeslot

    std::uint8_t GetDirection() const override { return rec("GetDirection", direction); }
    std::uint8_t GetDTEDCEMode() const override { return rec("GetDTEDCEMode", dteDce); }
    std::uint8_t GetTxClkMode() const override { return rec("GetTxClkMode", txClkMode); }
    std::uint8_t GetTxClkEdge() const override { return rec("GetTxClkEdge", txClkEdge); }
    std::uint8_t GetRxClkMode() const override { return rec("GetRxClkMode", rxClkMode); }
    std::uint8_t GetRxClkEdge() const override { return rec("GetRxClkEdge", rxClkEdge); }
    std::uint8_t GetSpeedN() const override { return rec("GetSpeedN", speedN); }
    std::uint8_t GetOctet() const override { return rec("GetOctet", octet); }
    // Not const: it logs directly and replaces an empty map with timeslot 1 (bit 1). The
    // replacement stays, so later reads see 2. Counts are set bits: mapA 0 becomes 0b10 and gives
    // 1, and mapB 0b1110 gives 3.
    void GetSlotCounts(int& countA, int& countB) override
    {
        calls.push_back("GetSlotCounts");
        if (mapA == 0)
            mapA = 1u << 1;
        if (mapB == 0)
            mapB = 1u << 1;
        countA = std::popcount(mapA);
        countB = std::popcount(mapB);
    }
};

struct FakeDropInsert : FakeLine<DropInsertSettings> {
    std::uint8_t mode = 0, tributary = 0, e1TxClk = 0, dataRxClkMode = 0, txClkOutEdge = 0, rxClkEdge = 0;
    std::uint8_t octet = 0;

    std::uint8_t GetMode() const override { return rec("GetMode", mode); }
    // GetTxRxType reports the tributary field.
    std::uint8_t GetTxRxType() const override { return rec("GetTxRxType", tributary); }
    std::uint8_t GetE1TxClk() const override { return rec("GetE1TxClk", e1TxClk); }
    std::uint8_t GetDataRxClkMode() const override { return rec("GetDataRxClkMode", dataRxClkMode); }
    std::uint8_t GetTxClkOutEdge() const override { return rec("GetTxClkOutEdge", txClkOutEdge); }
    std::uint8_t GetRxClkEdge() const override { return rec("GetRxClkEdge", rxClkEdge); }
    std::uint8_t GetOctet() const override { return rec("GetOctet", octet); }
};
