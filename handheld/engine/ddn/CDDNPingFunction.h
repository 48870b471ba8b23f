#pragma once
// The DDN ping test (FunctionType 14, settings table DDNPingSetParam): ICMP
// echo requests to a target address over a leased line running PPP, Cisco
// HDLC or Frame Relay, reached through the datacom port, E1 timeslots
// (InterfaceType 8) or the G.703 co-directional port (9), with the replies
// counted and timed.
//
// The engine keeps no per-second timer: Start runs a thread of its own
// (RunPing) that resets the line, brings the link up within 30 s and pings
// once a second (normal) or in bursts of 210 a second (fast) until Stop. The
// run thread has one owner: Stop asks it to end and waits for it (bounded,
// real time); a Start while an old run thread still ends waits for it first.
// Every wait of the run thread is on the program's clock and ends at once
// when Stop wakes the clock. The result members are atomics written by the
// run thread and read by the result page.
#include "CPppLink.h"
#include "CTestFunction.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class CAuxPortCtl;
class CBoardControl;
class CDatacomLines;
class CDatacomPort;
class CE1Line;
class CTxClock;
struct DDNPingSetParamRow;

class CDDNPingFunction : public CTestFunction {
  public:
    static constexpr std::uint8_t kFunctionType = 14;
    // InterfaceType codes besides the datacom port's (0-7).
    static constexpr std::uint8_t kInterfaceE1 = 8;
    static constexpr std::uint8_t kInterfaceG703 = 9;
    enum RunState : std::uint8_t { kConnecting = 0, kRunning = 1, kLinkFailure = 2, kFinished = 3 };
    // PingNum as a run leaves it: the test runs until it is stopped.
    static constexpr std::uint32_t kPingForever = 0xFFFFFFFF;
    // The minimum response time before the first reply.
    static constexpr std::uint32_t kNoMinimum = 0xFFFF;
    // Run thread timings (clock ms).
    static constexpr std::int64_t kLineResetMs = 5000;
    static constexpr std::int64_t kLinkSettleMs = 100;
    static constexpr std::int64_t kLinkWaitMs = 30000;
    static constexpr std::int64_t kLinkPollMs = 50;
    static constexpr std::int64_t kEchoStartMs = 1000;
    static constexpr std::int64_t kReplyWaitMs = 4000;
    static constexpr std::int64_t kPacingMs = 1000;
    static constexpr int kFastBurst = 210;
    // Stop waits this long (real time) for the run thread to leave.
    static constexpr int kRunJoinBoundMs = 5000;

    // How Start runs the thread body: true when it runs. Checks may leave
    // `thread` empty and call the body themselves.
    using ThreadStarter = std::function<bool(std::function<void()> body, std::thread& thread)>;

    CDDNPingFunction();
    // Ends the run thread, then the link.
    ~CDDNPingFunction() override;

    void SetupHardware() override;
    void LoadCurrentConfig() override;
    // The control lines refreshed; no alarm is shown while this test runs.
    void UpdateStatus() override;
    int ConfigExists(const QString& name) override;
    int SaveConfig(const QString& name, int isSet) override;
    void ApplyConfig(const QString& name) override;
    void ListConfigNames(QStringList& names) override;
    int IsConfigChanged(const QString& name) override;
    int OverwriteConfig(const QString& name, int isSet) override;
    int DeleteConfig(const QString& name) override;
    void LoadResultSettings(const QString& name) override;
    void Stop() override;
    void Start() override;

    // --- Settings (DDNPingSetParam) ---
    void SetProtocolType(std::uint8_t protocol);
    void SetLocalIP(std::uint32_t ip);
    void SetTargetIP(std::uint32_t ip);
    void SetPingDataLen(std::uint16_t length);
    void SetFastPing(std::uint32_t fast);
    void SetPingNum(std::uint32_t count) { pingNum_ = count; }
    void SetInterfaceType(std::uint8_t code);
    void SetDTEDCEMode(std::uint8_t side);
    // Nothing while the line is on E1 timeslots or the G.703 port.
    void SetSyncAsyncMode(std::uint8_t mode);
    void SetDataLen(std::uint8_t code);
    void SetStopBit(std::uint8_t code);
    void SetParity(std::uint8_t code);
    void SetTxRate(std::uint8_t code);
    void SetTxClkMode(std::uint8_t mode);
    void SetTxClkEdge(std::uint8_t edge);
    void SetTxClkOutEdge(std::uint8_t edge);
    void SetRxClkMode(std::uint8_t mode);
    void SetRxClkEdge(std::uint8_t edge);
    void SetSyncTxRate(std::uint8_t code, std::uint8_t speedN);
    void SetLineInterface(std::uint8_t code);
    void SetHDB3AIM(std::uint8_t code);
    // The framing, then the present timeslot masks again.
    void SetFrameType(std::uint8_t code);
    void SetSlots(const std::uint16_t masks[4]);
    void SetTxClkType(std::uint8_t code);
    void SetTxClkDif(std::int16_t ppm);
    void SetTxExternClk(std::uint8_t code);
    void SetOctet(std::uint8_t flag);
    void SetTxClock(std::uint8_t flag);

    std::uint8_t GetProtocolType() const { return protocol_; }
    std::uint32_t GetLocalIP() const { return localIp_; }
    std::uint32_t GetTargetIP() const { return targetIp_; }
    std::uint16_t GetPingDataLen() const { return pingDataLen_; }
    std::uint8_t IsFastPing() const { return fastPing_; }
    std::uint32_t GetPingNum() const { return pingNum_; }
    std::uint8_t GetInterfaceType() const { return interfaceType_; }
    std::uint8_t GetDTEDCEMode() const;
    std::uint8_t GetSyncAsyncMode() const;
    std::uint8_t GetDataLen() const;
    std::uint8_t GetStopBit() const;
    std::uint8_t GetParity() const;
    std::uint8_t GetTxRate() const;
    std::uint8_t GetTxClkMode() const;
    std::uint8_t GetTxClkEdge() const;
    std::uint8_t GetTxClkOutEdge() const;
    std::uint8_t GetRxClkMode() const;
    std::uint8_t GetRxClkEdge() const;
    std::uint8_t GetSyncTxRate() const;
    std::uint8_t GetSpeedN() const;
    std::uint8_t GetLineInterface() const;
    std::uint8_t GetHDB3AIM() const;
    std::uint8_t GetFrameType() const;
    void GetSlots(std::uint16_t masks[4]) const;
    std::uint8_t GetTxClkType() const;
    std::int16_t GetTxClkDif() const;
    std::uint8_t GetTxExternClk() const;
    std::uint8_t GetOctet() const;
    std::uint8_t GetTxClock() const;
    // The engine's asynchronous framing flag (the link has its own copy).
    std::uint8_t IsAsync() const { return async_; }

    // --- Results ---
    std::uint32_t GetSentCount() const { return sent_; }
    std::uint32_t GetReceivedCount() const { return received_; }
    std::uint32_t GetLastTime() const { return last_; }
    std::uint32_t GetMaxTime() const { return max_; }
    // 0 until the first reply.
    std::uint32_t GetMinTime() const;
    std::uint32_t GetAverageTime() const { return average_; }
    std::uint8_t GetRunState() const { return runState_; }
    void ResetResults();

    CDatacomLines& GetControlLines() const { return *lines_; }
    CPppLink& GetLink() { return link_; }
    // The present settings as a DDNPingSetParam row.
    DDNPingSetParamRow FillSettingsRecord() const;

    void SetThreadStarter(ThreadStarter starter);
    // Run threads that have not yet left RunPing.
    int LiveRunThreadCount() const { return runLive_.load(); }

  private:
    void ApplyRow(const DDNPingSetParamRow& row);
    void SetAsyncFlag(std::uint8_t async);
    // The run thread's body and its loops.
    void RunPing();
    // Returns true when the link ended the loop (run state 2).
    bool NormalPingLoop();
    bool FastPingLoop();
    // Waits until the clock reaches deadlineMs: false when Stop came first.
    bool WaitUntil(std::int64_t deadlineMs);
    bool Sleep(std::int64_t ms);
    bool StopRequested() const { return stopRequest_.load(); }
    // Waits for the run thread to leave, at most boundMs (real time); joins
    // it when it did. True when none is left.
    bool JoinRunThread(int boundMs);

    CDatacomLines* lines_;
    CDatacomPort* port_;
    CAuxPortCtl* aux_;
    CE1Line* line_;
    CTxClock* txClock_;
    CBoardControl* board_;

    std::atomic<std::uint8_t> interfaceType_{0};
    std::atomic<bool> stopRequest_{false};
    std::atomic<std::uint32_t> localIp_{0};
    std::atomic<std::uint32_t> targetIp_{0};
    std::atomic<std::uint16_t> pingDataLen_{0};
    std::atomic<std::uint8_t> dteDce_{0};
    std::atomic<std::uint8_t> protocol_{CPppLink::kPpp};
    std::atomic<std::uint8_t> async_{0};
    std::atomic<std::uint8_t> fastPing_{0};

    // The run thread: started, joined and counted under runMutex_.
    std::mutex runMutex_;
    std::thread runThread_;
    ThreadStarter starter_;
    std::atomic<int> runLive_{0};
    std::mutex liveMutex_;
    std::condition_variable liveChanged_;

    CPppLink link_;

    std::atomic<std::uint32_t> pingNum_{0};
    std::atomic<std::uint32_t> sent_{0};
    std::atomic<std::uint32_t> received_{0};
    std::atomic<std::uint32_t> last_{0};
    std::atomic<std::uint32_t> max_{0};
    std::atomic<std::uint32_t> min_{kNoMinimum};
    std::atomic<std::uint32_t> average_{0};
    std::atomic<std::uint8_t> runState_{kConnecting};
};
