#pragma once
// The DDN link: PPP, Cisco HDLC and ICMP echo over the FPGA's two byte FIFOs.
// Framing, stuffing and the FCS are done here (hdlc_framing.h); three worker
// threads move the frames:
//
//   transmit queue --TransmitThread--> encoder --> 0x806 FIFO --> line
//   line --> 0x803 FIFO --FifoReaderThread--> AcceptFrame --> receive queue
//   receive queue --DispatchThread--> OnFrame (LCP, IPCP, SLARP, ICMP)
//
// The run thread of the ping engine starts and stops the link and queues the
// echo requests; the dispatcher answers the peer and counts the replies.
// Every sleep and tick count goes through qv::clock(). The queues are guarded
// by a mutex; the link state and the counters are atomics.
#include "CPointerList.h"
#include "clock_event.h"
#include "hdlc_framing.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// A queue of frames: each entry one heap block [length, host order][frame
// bytes, FCS included][0], in a CPointerList. The producer allocates the
// block, the consumer frees it.
class CFrameQueue {
  public:
    CFrameQueue() = default;
    ~CFrameQueue() { Clear(); }
    CFrameQueue(const CFrameQueue&) = delete;
    CFrameQueue& operator=(const CFrameQueue&) = delete;

    // At the head (priority) or the tail.
    void Push(const std::uint8_t* frame, std::uint16_t length, bool head);
    // The first entry's frame into out (at least its length); false when empty.
    bool Pop(std::uint8_t* out, std::size_t capacity, std::uint16_t& length);
    int Count() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    CPointerList list_{10};
};

class CPppLink {
  public:
    // Link states (the link-state byte).
    enum LinkState : std::uint8_t {
        kStateDown = 1,         // constructed, stopped, terminated by the peer
        kStateStarting = 2,     // started; negotiation refused; keepalive lost
        kStatePeerAcked = 3,    // the peer's LCP Configure-Request acknowledged
        kStateOwnAcked = 4,     // the own LCP Configure-Request acknowledged
        kStateIpcpAcked = 5,    // the peer's IPCP Configure-Request acknowledged
        kStateIpcpOwnAcked = 6, // passed through on an IPCP Configure-Ack
        kStateUp = 7,           // IP packets can be carried
    };
    enum Protocol : std::uint8_t { kPpp = 0, kCiscoHdlc = 1, kFrameRelay = 2 };

    // Frame sizes (bytes, FCS included) the link accepts from the line.
    static constexpr std::size_t kMinFrame = 10;
    static constexpr std::size_t kMaxFrame = 2000;
    static constexpr std::uint16_t kMinFrameLength = 64;
    static constexpr std::uint16_t kMaxFrameLength = 1500;
    // The transmitter busy longer than this costs the frame (ms).
    static constexpr std::int64_t kTxBusyGiveUpMs = 800;
    // No keepalive for this long takes an up link down (ms).
    static constexpr std::int64_t kKeepaliveTimeoutMs = 30000;
    // The dispatcher's longest wait for a frame (ms).
    static constexpr std::int64_t kDispatchWaitMs = 20;
    // Stop waits this long (real time) for the worker threads to leave.
    static constexpr int kJoinBoundMs = 5000;
    // Stop waits this long (real time) for its Terminate-Request to go out.
    static constexpr int kTerminateWaitMs = 100;

    // How the link starts worker thread `index` (0 dispatcher, 1 FIFO reader,
    // 2 transmit) running `body`: true when it runs. Checks may leave `thread`
    // empty and turn the workers by hand (RunReaderPass ...).
    using ThreadStarter = std::function<bool(int index, std::function<void()> body, std::thread& thread)>;

    CPppLink();
    virtual ~CPppLink();
    CPppLink(const CPppLink&) = delete;
    CPppLink& operator=(const CPppLink&) = delete;

    // Starts the three workers (once the old ones are gone); 1 when the link
    // runs, 0 when it could not start (a message box says which thread).
    int Start();
    void Stop();
    bool IsRunning() const { return !stop_.load(); }

    // Queues a frame whose last two bytes are room for the FCS (length counts
    // them); writes the FCS there. Priority: to the head of the queue.
    void SendFrame(std::uint8_t* frame, std::uint16_t length, int priority);
    int GetTxQueueCount() const { return txQueue_.Count(); }
    int GetRxQueueCount() const { return rxQueue_.Count(); }
    // Waits up to timeoutMs (clock time) for a counted reply (or Stop): 1 when it came.
    int WaitReply(std::int64_t timeoutMs);

    void SetLocalIp(std::uint32_t ip) { localIp_.store(ip); }
    void SetTargetIp(std::uint32_t ip) { targetIp_.store(ip); }
    void SetProtocol(std::uint8_t protocol) { protocol_.store(protocol); }
    void SetAsync(std::uint8_t async) { async_.store(async); }
    void SetDteDce(std::uint8_t dteDce) { dteDce_.store(dteDce); }
    void SetFastMode(std::uint8_t fast) { fast_.store(fast); }
    // Clamped to 64..1500.
    void SetFrameLength(std::uint16_t length);
    std::uint16_t GetFrameLength() const { return frameLength_.load(); }
    std::uint8_t GetProtocol() const { return protocol_.load(); }
    bool IsAsync() const { return async_.load() != 0; }

    // --- Link protocols (ppp_protocols.cpp) ---
    // One received frame (FCS included), on the dispatcher thread.
    void OnFrame(const std::uint8_t* frame, std::size_t length);
    // The loop flag is set or the link is up.
    bool IsLinkUp() const { return loop_.load() != 0 || state_.load() == kStateUp; }
    std::uint8_t GetLinkState() const { return state_.load(); }
    // Clears the loop flag and queues the loop probe.
    void SendLoopProbe();
    // Build and queue one echo request; the request count grows by one.
    void SendEchoRequest();
    void SendFastEchoRequest();
    std::uint32_t GetLastResponseTime() const { return lastResponseMs_.load(); }
    std::uint32_t GetReplyCount() const { return replies_.load(); }
    std::uint32_t GetRequestCount() const { return requests_.load(); }
    std::uint64_t GetResponseTimeSum() const { return responseSum_.load(); }
    // Damaged frames that looked like echo replies (never counted as replies).
    std::uint32_t GetSalvagedCount() const { return salvaged_.load(); }
    std::uint32_t GetMagicNumber() const { return magic_.load(); }
    // On every dispatcher pass: an up link without keepalive goes to state 2.
    void CheckLinkTimeout();

    // --- Frame Relay (frame_relay.cpp) ---
    // LMI types: 0 Annex D, 1 Annex A, 2 the LMI on DLCI 1023, 3 not yet known.
    enum LmiType : std::uint8_t { kLmiAnnexD = 0, kLmiAnnexA = 1, kLmiDlci1023 = 2, kLmiUnknown = 3 };
    static constexpr std::int64_t kLmiTimeoutMs = 60000;
    static constexpr std::uint32_t kLmiProbeIntervalMs = 5000;
    static constexpr std::uint32_t kLmiPollIntervalMs = 9000;
    static constexpr std::int64_t kInarpDelayMs = 500;
    // One received frame on a Frame Relay link (FCS included).
    void OnFrameRelayFrame(std::uint8_t* frame, std::size_t length);
    void SendLmiStatusEnquiry();
    void SendLmiProbe();
    void SendInarpRequest();
    // On every dispatcher pass: the DTE side's probes and enquiries.
    void PollLmi();
    std::uint8_t GetLmiType() const { return lmiType_.load(); }
    // The own Q.922 address, byte 0 in the high half.
    std::uint16_t GetOwnDlciAddress() const { return ownDlci_.load(); }
    std::uint8_t GetLmiSendSequence() const { return lmiSendSeq_.load(); }
    std::uint8_t GetLmiReceiveSequence() const { return lmiRecvSeq_.load(); }
    // The process-wide poll interval (ms).
    static std::uint32_t GetLmiPollInterval();
    // The Q.922 address of a DLCI (C/R, FECN, BECN, DE 0; EA on the last byte).
    static std::uint16_t DlciAddress(unsigned dlci);

    // --- Receive side (the FIFO reader's steps) ---
    // A frame as read from the FIFO (flags, and escapes on an asynchronous
    // line, still in it; at most 2048 bytes are taken): stripped, checked and
    // queued for the dispatcher, or handed to the damaged-reply check.
    // True when it was queued.
    bool AcceptFrame(const std::uint8_t* bytes, std::size_t length);

    // --- The workers' passes, for checks that run without the threads ---
    void RunReaderPass() { ReadRxFifo(); }
    void RunTransmitPass();
    // Hands every received frame to OnFrame, then checks the keepalive.
    void RunDispatchPass();
    void SetThreadStarter(ThreadStarter starter);
    CFrameQueue& TxQueueForChecks() { return txQueue_; }
    CFrameQueue& RxQueueForChecks() { return rxQueue_; }
    // Worker threads that are still inside their loops.
    int LiveThreadCount() const { return live_.load(); }

  private:
    // Stop flag: set (the initial value) while the link does not run.
    std::atomic<bool> stop_{true};

    // hdlc side (CPppLink.cpp)
    void DispatchThread();
    void FifoReaderThread();
    void TransmitThread();
    void ReadRxFifo();
    void WriteTxFifo();
    // Encodes and writes the first queued frame; false when none waited.
    bool TransmitOne();
    bool AcceptReceived();
    // Waits ms of clock time, or less once the link stops.
    void Pause(std::int64_t ms);
    bool JoinThreads();
    void ClearQueues();
    void RunWorker(int index, void (CPppLink::*loop)());

    // protocol side (ppp_protocols.cpp)
    void OnLcp(std::uint8_t* frame, std::size_t length);
    void OnIpcp(std::uint8_t* frame, std::size_t length);
    void OnSlarp(const std::uint8_t* frame, std::size_t length);
    void OnIcmp(const std::uint8_t* frame, std::size_t length);
    void AnswerLcpConfigRequest(std::uint8_t* frame, std::size_t length);
    void SendLcpConfigRequest();
    void SendLcpEchoRequest();
    void SendLcpTerminateRequest();
    void SendIpcpConfigRequest();
    void SendSlarpKeepalive();
    void BuildEcho(std::uint16_t length, std::uint16_t identification);
    void CountReply(const std::uint8_t* frame, std::uint32_t arrivalMs);
    void RecoverDamagedReply();
    void WriteIpHeader(std::uint8_t* frame) const;
    void StampKeepalive();
    void OnLmi(const std::uint8_t* frame, std::size_t length);
    void OnInarp(std::uint8_t* frame, std::size_t length);
    void SendLmiEnquiry(std::uint8_t type, std::uint8_t reportType, std::uint8_t sendSeq);
    void ResetFrameRelay();
    static std::uint32_t NowMs();
    static std::uint32_t DrawMagic();

    // Settings.
    std::atomic<std::uint32_t> magic_;
    std::atomic<std::uint32_t> slarpMySeq_{1};
    std::array<std::uint8_t, 4> slarpYourSeq_{0, 0, 0, 1};
    std::atomic<std::uint32_t> localIp_{0};
    std::atomic<std::uint32_t> targetIp_{0};
    std::atomic<std::uint8_t> protocol_{kPpp};
    std::atomic<std::uint8_t> async_{0};
    std::atomic<std::uint16_t> frameLength_{kMinFrameLength};
    std::atomic<std::uint8_t> dteDce_{0};
    std::atomic<std::uint8_t> fast_{0};

    // Link state and negotiation.
    std::uint8_t lastFrameCounter_ = 0;
    std::atomic<std::uint8_t> loop_{0};
    std::atomic<std::uint8_t> state_{kStateDown};
    std::atomic<std::uint8_t> lcpAnswered_{0};
    std::atomic<std::uint8_t> lcpOwnSent_{0};
    std::atomic<std::uint8_t> ipcpAnswered_{0};
    std::atomic<std::uint8_t> ipcpOwnSent_{0};

    CFrameQueue txQueue_;
    CFrameQueue rxQueue_;
    std::uint16_t rxLength_ = 0;
    std::uint16_t txLineLength_ = 0;
    std::array<std::uint8_t, ddn::kLineBufferSize> txLine_{};
    std::array<std::uint8_t, ddn::kLineBufferSize> rxBuffer_{};
    // The transmit thread's frame being encoded.
    std::array<std::uint8_t, ddn::kLineBufferSize> txFrame_{};
    // The dispatcher's frame being handled.
    std::array<std::uint8_t, ddn::kLineBufferSize> dispatchFrame_{};

    qv::AutoResetEvent frameEvent_;
    qv::AutoResetEvent replyEvent_;

    // Workers.
    std::mutex lifeMutex_; // Start and Stop, one at a time
    ThreadStarter starter_;
    std::array<std::thread, 3> threads_;
    std::atomic<int> live_{0};
    std::mutex liveMutex_;
    std::condition_variable liveChanged_;
    std::atomic<bool> sending_{false};
    // Stop's Terminate-Request: the transmit thread sends without pausing.
    std::atomic<bool> flush_{false};

    // Echo statistics.
    std::atomic<std::uint16_t> icmpSeq_{0};
    std::atomic<std::uint32_t> lastResponseMs_{0};
    std::atomic<std::uint64_t> responseSum_{0};
    std::atomic<std::uint32_t> replies_{0};
    std::atomic<std::uint32_t> requests_{0};
    std::atomic<std::uint32_t> salvaged_{0};
    std::atomic<std::uint32_t> lastKeepaliveMs_{0};

    // Frame Relay (dispatcher thread; the own address is read by the run thread).
    std::atomic<std::uint16_t> ownDlci_{0};
    std::uint16_t lmiDlci_ = 0;
    std::atomic<std::uint8_t> lmiRecvSeq_{0};
    std::atomic<std::uint8_t> lmiSendSeq_{1};
    std::atomic<std::uint8_t> lmiType_{kLmiUnknown};
    std::atomic<std::uint32_t> lastLmiStatusMs_{0};
    std::uint32_t lastLmiPollMs_ = 0;
    bool lmiPolled_ = false;
};
