#pragma once
// Row structures of the settings tables (...SetParam): the settings of one test
// module as its engine fills and applies them, stored under a name with IsSet 1
// (a named preset) or IsSet 0 (the settings saved with a result record).
// Fields carry the column names, in the order the engines use them.
//
// Shared codes: FrameType 0 unframed, 1 PCM30, 2 PCM30CRC, 3 PCM31CRC, 4 PCM31;
// HDB3AIM 0 HDB3, 1 AMI. Slots0..Slots3 are two 32-bit timeslot maps: bit i of
// Slots0 is timeslot i and bit i of Slots1 timeslot 16 + i (Slots2/Slots3 the
// second map). Pattern16bit holds the whole 32-bit user word.
#include <cstdint>

struct TerminalSetParamRow {
    std::uint8_t LineInterface1 = 0;
    std::uint8_t HDB3AIM = 0;
    std::uint8_t FrameType = 0;
    std::uint16_t Slots0 = 0;
    std::uint16_t Slots1 = 0;
    std::uint16_t Slots2 = 0;
    std::uint16_t Slots3 = 0;
    std::uint8_t TxIdleWord = 0; // sent in the timeslots outside the map
    std::uint8_t Pattern = 0;
    std::uint8_t Polarity = 0;
    std::uint32_t Pattern16bit = 0;
    std::uint8_t TxClkType = 0;
    std::int16_t TxClkDif = 0; // ppm
    std::uint8_t TxExternClk = 0;
    std::uint8_t ErrorType = 0;
    std::uint8_t ErrorMode = 0;
    std::uint8_t ErrorRatio = 0;

    friend bool operator==(const TerminalSetParamRow&, const TerminalSetParamRow&) = default;
};

// Channel 1 of the monitoring and through tests.
struct HizThroughSetParamRow {
    std::uint8_t LineInterface1 = 0;
    std::uint8_t HDB3AIM = 0;
    std::uint8_t FrameType = 0;

    friend bool operator==(const HizThroughSetParamRow&, const HizThroughSetParamRow&) = default;
};

// Loop delay and APS tests.
struct LoopAspSetParamRow {
    std::uint8_t LineInterface1 = 0;
    std::uint8_t HDB3AIM = 0;
    std::uint8_t FrameType = 0;
    std::uint16_t Slots0 = 0;
    std::uint16_t Slots1 = 0;
    std::uint16_t Slots2 = 0;
    std::uint16_t Slots3 = 0;

    friend bool operator==(const LoopAspSetParamRow&, const LoopAspSetParamRow&) = default;
};

// PCM listen and speak test.
struct PCMSpeakerSetParamRow {
    std::uint8_t LineInterface1 = 0;
    std::uint8_t HDB3AIM = 0;
    std::uint8_t FrameType = 0;
    std::uint16_t Slots0 = 0;
    std::uint16_t Slots1 = 0;
    std::uint16_t Slots2 = 0;
    std::uint16_t Slots3 = 0;

    friend bool operator==(const PCMSpeakerSetParamRow&, const PCMSpeakerSetParamRow&) = default;
};

// The line interface settings of the two inputs.
struct LevelSetParamRow {
    std::uint8_t LineInterface1 = 0;
    std::uint8_t LineInterface2 = 0;

    friend bool operator==(const LevelSetParamRow&, const LevelSetParamRow&) = default;
};

struct PulseSetParamRow {
    std::uint8_t LineInterface1 = 0;
    std::uint8_t LineInterface2 = 0;
    std::uint8_t Polarity = 0; // of the pulses to analyse

    friend bool operator==(const PulseSetParamRow&, const PulseSetParamRow&) = default;
};

struct JitterSetParamRow {
    std::uint8_t LineInterface1 = 0;
    std::uint8_t HDB3AIM = 0;
    std::uint8_t FrameType = 0;
    std::uint16_t Slots0 = 0;
    std::uint16_t Slots1 = 0;
    std::uint16_t Slots2 = 0;
    std::uint16_t Slots3 = 0;
    std::uint8_t TxIdleWord = 0; // carried, but neither filled nor applied by the jitter test
    std::uint8_t Pattern = 0;
    std::uint8_t Polarity = 0;
    std::uint32_t Pattern16bit = 0;
    std::uint8_t TxClkType = 0;
    std::uint8_t HitThreshold = 0; // tenths of a unit interval
    std::int32_t Freq = 0;         // generated jitter frequency, Hz
    float Ampl = 0;                // generated jitter amplitude, unit intervals

    friend bool operator==(const JitterSetParamRow&, const JitterSetParamRow&) = default;
};

// G.703 co-directional test.
struct G703SetParamRow {
    std::uint8_t Octet = 0;
    std::uint8_t TxClock = 0;
    std::uint8_t Pattern = 0;
    std::uint8_t Polarity = 0;
    std::uint32_t Pattern16bit = 0;
    std::uint8_t ErrorMode = 0;
    std::uint8_t ErrorRatio = 0;

    friend bool operator==(const G703SetParamRow&, const G703SetParamRow&) = default;
};

// VF-channel test: the E1 settings, the tone, the frame words and the
// timeslot-16 block.
struct PCMSetParamRow {
    std::uint8_t LineInterface1 = 0;
    std::uint8_t HDB3AIM = 0;
    std::uint8_t FrameType = 0;
    std::uint16_t Slots0 = 0;
    std::uint16_t Slots1 = 0;
    std::uint16_t Slots2 = 0;
    std::uint16_t Slots3 = 0;
    std::uint8_t TxIdleWord = 0;
    std::uint8_t TxClkType = 0;
    std::int16_t TxClkDif = 0; // ppm
    std::uint8_t TxExternClk = 0;
    std::uint8_t ErrorType = 0;
    std::uint8_t ErrorMode = 0;
    std::uint8_t ErrorRatio = 0;
    std::uint8_t AlarmType = 0;
    std::uint16_t TxSignalFreq = 0; // Hz
    float TxSignalLevel = 0;        // dBm
    // Frame words, as the line's frame-word settings hold them.
    std::uint8_t SyncWordMode = 0;
    std::uint8_t Even = 0; // FAS word
    std::uint8_t Odd = 0;  // NFAS word
    std::uint8_t EvenSi = 0;
    std::uint8_t OddSi = 0;
    std::uint8_t OddA = 0;
    std::uint8_t OddSa4 = 0;
    std::uint8_t OddSa5 = 0;
    std::uint8_t OddSa6 = 0;
    std::uint8_t OddSa7 = 0;
    std::uint8_t OddSa8 = 0;
    // Timeslot-16 block.
    std::uint8_t Ts16Mode = 0;
    std::uint8_t MFAS = 0;            // high nibble of the multiframe word
    std::uint8_t NMFAS = 0;           // its low (spare) nibble
    std::uint32_t CCS = 0;            // common-channel signalling setting; the table's last column
    std::uint8_t Ts16Slots[32] = {};  // columns Ts16Slots0..Ts16Slots31: one ABCD value per timeslot
    std::uint8_t Ts16Frames[17] = {}; // columns Ts16Frames0..Ts16Frames16: one byte per frame

    friend bool operator==(const PCMSetParamRow&, const PCMSetParamRow&) = default;
};

struct DatacomSetParamRow {
    std::uint8_t LineInterface = 0; // 0 V.24 ... 7 EIA-530A
    std::uint8_t DTEDCEMode = 0;
    std::uint8_t SyncAsyncMode = 0;
    std::uint8_t DataLen = 0;
    std::uint8_t StopBit = 0;
    std::uint8_t Parity = 0;
    std::uint8_t TxRate = 0; // asynchronous rate code
    std::uint8_t TxClkMode = 0;
    std::uint8_t TxClkEdge = 0;
    std::uint8_t TxClkOutEdge = 0;
    std::uint8_t RxClkMode = 0;
    std::uint8_t RxClkEdge = 0;
    std::uint8_t SyncTxRate = 0; // synchronous rate code
    std::uint8_t SpeedN = 0;     // N of N x 64 kbit/s
    std::uint8_t Pattern = 0;
    std::uint8_t Polarity = 0;
    std::uint32_t Pattern16bit = 0;
    std::uint8_t ErrorMode = 0;
    std::uint8_t ErrorRatio = 0;

    friend bool operator==(const DatacomSetParamRow&, const DatacomSetParamRow&) = default;
};

// Interface converter test: the pattern, the E1 side and the datacom side.
struct DataConverterSetParamRow {
    std::uint8_t TxType = 0;
    std::uint8_t RxType = 0;
    std::uint8_t Octet = 0;
    std::uint8_t Pattern = 0;
    std::uint8_t Polarity = 0;
    std::uint32_t Pattern16bit = 0;
    std::uint8_t ErrorMode = 0;
    std::uint8_t ErrorRatio = 0;
    std::uint8_t LineInterface1 = 0;
    std::uint8_t HDB3AIM = 0;
    std::uint8_t FrameType = 0;
    std::uint16_t Slots0 = 0;
    std::uint16_t Slots1 = 0;
    std::uint16_t Slots2 = 0;
    std::uint16_t Slots3 = 0;
    std::uint8_t DTEDCEMode = 0;
    std::uint8_t TxClkMode = 0;
    std::uint8_t TxClkEdge = 0;
    std::uint8_t RxClkMode = 0;
    std::uint8_t RxClkEdge = 0;
    std::uint8_t SpeedN = 0;

    friend bool operator==(const DataConverterSetParamRow&, const DataConverterSetParamRow&) = default;
};

struct DropInsertSetParamRow {
    std::uint8_t Mode = 0;     // 0 insert, 1 drop, 2 drop and insert
    std::uint8_t TxRxType = 0; // the tributary: a datacom interface, or 9 G.703
    std::uint8_t Octet = 0;
    std::uint8_t LineInterface1 = 0;
    std::uint8_t HDB3AIM = 0;
    std::uint8_t FrameType = 0;
    std::uint16_t Slots0 = 0;
    std::uint16_t Slots1 = 0;
    std::uint16_t Slots2 = 0;
    std::uint16_t Slots3 = 0;
    std::uint8_t TxClkOutEdge = 0;
    std::uint8_t RxClkEdge = 0;
    std::uint8_t E1TxClk = 0;

    friend bool operator==(const DropInsertSetParamRow&, const DropInsertSetParamRow&) = default;
};

// DDN ping test: the ping, then the datacom, E1 and G.703 settings of the link.
struct DDNPingSetParamRow {
    std::uint8_t ProtocolType = 0;
    std::uint32_t LocalIP = 0;  // network byte order: the first octet in the lowest byte
    std::uint32_t TargetIP = 0; // likewise
    std::uint16_t PingDataLen = 0;
    std::int32_t bFastPing = 0;
    std::int32_t PingNum = 0;
    std::uint8_t InterfaceType = 0;
    std::uint8_t DTEDCEMode = 0;
    std::uint8_t SyncAsyncMode = 0;
    std::uint8_t DataLen = 0;
    std::uint8_t StopBit = 0;
    std::uint8_t Parity = 0;
    std::uint8_t TxRate = 0;
    std::uint8_t TxClkMode = 0;
    std::uint8_t TxClkEdge = 0;
    std::uint8_t TxClkOutEdge = 0;
    std::uint8_t RxClkMode = 0;
    std::uint8_t RxClkEdge = 0;
    std::uint8_t SyncTxRate = 0;
    std::uint8_t SpeedN = 0;
    std::uint8_t LineInterface = 0;
    std::uint8_t HDB3AIM = 0;
    std::uint8_t FrameType = 0;
    std::uint16_t Slots0 = 0;
    std::uint16_t Slots1 = 0;
    std::uint16_t Slots2 = 0;
    std::uint16_t Slots3 = 0;
    std::uint8_t TxClkType = 0;
    std::int16_t TxClkDif = 0;
    std::uint8_t TxExternClk = 0;
    std::uint8_t Octet = 0;
    std::uint8_t TxClock = 0;

    friend bool operator==(const DDNPingSetParamRow&, const DDNPingSetParamRow&) = default;
};

// Comparison of a stored preset with the current settings: 1 when every
// compared field is equal, 0 when one differs. Single-precision fields count
// as equal within 0.00001. Jitter leaves out TxIdleWord, PCM leaves out CCS,
// DDN ping leaves out PingNum, and InterfaceType when the board variant word is 2.
int CompareTerminalParam(const TerminalSetParamRow& stored, const TerminalSetParamRow& current);
int CompareHizThroughParam(const HizThroughSetParamRow& stored, const HizThroughSetParamRow& current);
int CompareLoopAspParam(const LoopAspSetParamRow& stored, const LoopAspSetParamRow& current);
int CompareLevelParam(const LevelSetParamRow& stored, const LevelSetParamRow& current);
int CompareJitterParam(const JitterSetParamRow& stored, const JitterSetParamRow& current);
int ComparePulseParam(const PulseSetParamRow& stored, const PulseSetParamRow& current);
int ComparePCMParam(const PCMSetParamRow& stored, const PCMSetParamRow& current);
int ComparePCMSpeakerParam(const PCMSpeakerSetParamRow& stored, const PCMSpeakerSetParamRow& current);
int CompareG703Param(const G703SetParamRow& stored, const G703SetParamRow& current);
int CompareDatacomParam(const DatacomSetParamRow& stored, const DatacomSetParamRow& current);
int CompareDataConverterParam(const DataConverterSetParamRow& stored,
                              const DataConverterSetParamRow& current);
int CompareDropInsertParam(const DropInsertSetParamRow& stored, const DropInsertSetParamRow& current);
int CompareDDNPingParam(const DDNPingSetParamRow& stored, const DDNPingSetParamRow& current);
