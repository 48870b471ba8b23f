#pragma once
// The datacom port's settings: interface, side, synchronous or asynchronous
// clocking, the character format and asynchronous rate, the clock routing and
// the rate generator of the synchronous clock. Each setter stores its value
// and writes it through at once (FPGA 0x900-0x903, 0x801, 0x802 and the
// five-register serial device); the value setters only store (a stored
// result's settings shown). It also judges the port's signal and clock loss
// from the FPGA's activity inputs (0x904 bits 4-6, active low).
//
// One instance serves every engine on the port (datacom test, interface
// converter, drop and insert, DDN ping). The settings are atomics: the UI
// thread sets them while the status tick reads them for the loss conditions.
#include <atomic>
#include <cstdint>

class CBoardControl;
class CGpioSerialWriter;

class CDatacomPort {
  public:
    static CDatacomPort& GetInstance();
    virtual ~CDatacomPort() = default;
    CDatacomPort(const CDatacomPort&) = delete;
    CDatacomPort& operator=(const CDatacomPort&) = delete;

    // LineInterface codes (as CDatacomLines).
    enum : std::uint8_t {
        kV24 = 0,
        kV35 = 1,
        kV36 = 2,
        kX21 = 3,
        kRs449 = 4,
        kRs485 = 5,
        kEia530 = 6,
        kEia530A = 7
    };
    // DTEDCEMode and SyncAsyncMode.
    enum : std::uint8_t { kDte = 0, kDce = 1 };
    enum : std::uint8_t { kSync = 0, kAsync = 1 };
    // SyncTxRate 7: N x 64 kbit/s.
    static constexpr std::uint8_t kNx64 = 7;
    static constexpr std::uint8_t kMaxSpeedN = 32;
    // The synchronous rates of codes 0-6 and N x 64 (bit/s), and the
    // asynchronous rates of TxRate 0-12.
    static constexpr std::uint32_t kSyncRates[] = {1200, 2400, 4800, 7200, 9600, 19200, 38400, 64000};
    static constexpr std::uint32_t kAsyncRates[] = {50,   75,   150,  300,   600,   1200, 2400,
                                                    4800, 7200, 9600, 19200, 38400, 57600};

    void SetLineInterface(std::uint8_t code);
    void SetDTEDCEMode(std::uint8_t side);
    void SetSyncAsyncMode(std::uint8_t mode);
    void SetDataLen(std::uint8_t code);
    void SetStopBit(std::uint8_t code);
    void SetParity(std::uint8_t code);
    // 0x801 and its load strobe.
    void SetTxRate(std::uint8_t code);
    void SetTxClkMode(std::uint8_t mode);
    void SetTxClkEdge(std::uint8_t edge);
    void SetTxClkOutEdge(std::uint8_t edge);
    void SetRxClkMode(std::uint8_t mode);
    void SetRxClkEdge(std::uint8_t edge);
    // Stores both and programs the rate generator.
    void SetSyncTxRate(std::uint8_t code, std::uint8_t speedN);
    // The rate the settings give the port (bit/s): synchronous, that of
    // SyncTxRate (N x 64 kbit/s for code 7); asynchronous, that of TxRate.
    // 0 for a code without a rate.
    std::uint32_t GetBitRate() const;
    // The rate nearest a measured clock (Hz), programmed: 1; out of range
    // (not above 700, or above 2,048,500): 0 and nothing changes.
    int SetRateFromFrequency(std::uint32_t hertz);
    // The search of a rate and pattern works for a synchronous DTE on V.24,
    // V.35, V.36 or RS-485.
    int CanAutoConfigure() const;

    // Loss conditions of the datacom test and of the interface converter.
    int GetSignalLoss();
    int GetClockLoss();
    int GetConverterSignalLoss();
    int GetConverterClockLoss();

    // Set by the drop and insert engine; they change what the next writes do.
    void SetG703TributaryFlag(std::uint32_t flag) { g703Tributary_ = flag; }
    void SetDropInsertFlag(std::uint32_t flag) { dropInsert_ = flag; }
    std::uint32_t GetG703TributaryFlag() const { return g703Tributary_; }
    std::uint32_t GetDropInsertFlag() const { return dropInsert_; }

    std::uint8_t GetLineInterface() const { return lineInterface_; }
    std::uint8_t GetDTEDCEMode() const { return side_; }
    std::uint8_t GetSyncAsyncMode() const { return syncAsync_; }
    std::uint8_t GetDataLen() const { return dataLen_; }
    std::uint8_t GetStopBit() const { return stopBit_; }
    std::uint8_t GetParity() const { return parity_; }
    std::uint8_t GetTxRate() const { return txRate_; }
    std::uint8_t GetTxClkMode() const { return txClkMode_; }
    std::uint8_t GetTxClkEdge() const { return txClkEdge_; }
    std::uint8_t GetTxClkOutEdge() const { return txClkOutEdge_; }
    std::uint8_t GetRxClkMode() const { return rxClkMode_; }
    std::uint8_t GetRxClkEdge() const { return rxClkEdge_; }
    std::uint8_t GetSyncTxRate() const { return syncTxRate_; }
    std::uint8_t GetSpeedN() const { return speedN_; }

    // Store only.
    void SetLineInterfaceValue(std::uint8_t v) { lineInterface_ = v; }
    void SetDTEDCEModeValue(std::uint8_t v) { side_ = v; }
    void SetSyncAsyncModeValue(std::uint8_t v) { syncAsync_ = v; }
    void SetDataLenValue(std::uint8_t v) { dataLen_ = v; }
    void SetStopBitValue(std::uint8_t v) { stopBit_ = v; }
    void SetParityValue(std::uint8_t v) { parity_ = v; }
    void SetTxRateValue(std::uint8_t v) { txRate_ = v; }
    void SetTxClkModeValue(std::uint8_t v) { txClkMode_ = v; }
    void SetTxClkEdgeValue(std::uint8_t v) { txClkEdge_ = v; }
    void SetTxClkOutEdgeValue(std::uint8_t v) { txClkOutEdge_ = v; }
    void SetRxClkModeValue(std::uint8_t v) { rxClkMode_ = v; }
    void SetRxClkEdgeValue(std::uint8_t v) { rxClkEdge_ = v; }
    void SetSyncTxRateValue(std::uint8_t code, std::uint8_t speedN)
    {
        syncTxRate_ = code;
        speedN_ = speedN;
    }

    // The character format byte of 0x802: bits 0-1 the length code, bit 2
    // more than one stop bit, bits 3-5 the parity (a code above 3 none).
    static std::uint8_t CharacterFormat(std::uint8_t dataLen, std::uint8_t stopBit, std::uint8_t parity);
    // 0x901 as the clock routing writes it: bits 0-3 and 4-5.
    struct ClockRouting {
        int bit0, bit1, bit2, bit3, bit4, bit5;
    };
    ClockRouting ComputeClockRouting() const;
    // The rate of a measured clock: SyncTxRate and SpeedN, or false out of range.
    static bool RateForFrequency(std::uint32_t hertz, std::uint8_t* code, std::uint8_t* speedN);

  private:
    CDatacomPort();
    void WriteCharacterFormat();
    void WriteClockRouting();
    void WriteRateGenerator();
    // 0xB03 bit 5 for 5 ms: the FPGA takes 0x801 or 0x802.
    void LoadStrobe();

    CBoardControl* board_;
    CGpioSerialWriter* serial_;
    std::atomic<std::uint8_t> lineInterface_{0};
    std::atomic<std::uint8_t> side_{0};
    std::atomic<std::uint8_t> syncAsync_{0};
    std::atomic<std::uint8_t> dataLen_{0};
    std::atomic<std::uint8_t> stopBit_{0};
    std::atomic<std::uint8_t> parity_{0};
    std::atomic<std::uint8_t> txRate_{0};
    std::atomic<std::uint8_t> txClkMode_{0};
    std::atomic<std::uint8_t> txClkEdge_{0};
    std::atomic<std::uint8_t> txClkOutEdge_{0};
    std::atomic<std::uint8_t> rxClkMode_{0};
    std::atomic<std::uint8_t> rxClkEdge_{0};
    std::atomic<std::uint8_t> syncTxRate_{0};
    std::atomic<std::uint8_t> speedN_{0};
    std::atomic<std::uint32_t> g703Tributary_{0};
    std::atomic<std::uint32_t> dropInsert_{0};
};
