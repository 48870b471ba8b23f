/*
 * Runs the link's three worker loops and the frame queues between them. SendFrame writes the FCS
 * and pushes onto txQueue_; the transmit loop pops each frame, HDLC-encodes it into txLine_ and
 * writes it to the board's transmit FIFO. The reader loop pulls bytes from the receive FIFO for
 * each frame the board counted, strips flags, checks the FCS, pushes good frames onto rxQueue_ and
 * sets frameEvent_, which wakes the dispatcher to hand them to OnFrame. Start and Stop serialise
 * on lifeMutex_; each worker counts itself in live_, and shutdown waits on liveChanged_ for live_
 * to reach zero before joining.
 */
#include "CPppLink.h"

#include "CBoardControl.h"
#include "Checksums.h"
#include "clock.h"
#include "link_message.h"

#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <system_error>

namespace {

// Reads of the receive FIFO for one frame before the pass gives up: an idle
// line delivers flags for ever.
constexpr int kMaxReadsPerFrame = 2 * static_cast<int>(ddn::kLineBufferSize);
// Flags in a row that end a frame on a synchronous line.
constexpr int kSyncEndFlags = 4;
// Trailing flags stripped from a received frame, of which two may be its own bytes.
constexpr int kStrippedFlags = 4;
// ReadRxFifo treats the board's frame counter as wrapping at this value: last 30, now 2 gives 2 -
// 30 + 32 = 4 frames.
constexpr int kFrameCounterModulo = 32;

// The index is ignored. A thread that cannot be created returns false rather than throwing, so
// Start can report it.
bool StartStdThread(int, std::function<void()> body, std::thread& thread)
{
    try {
        thread = std::thread(std::move(body));
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace

// --- CFrameQueue ---

void CFrameQueue::Push(const std::uint8_t* frame, std::uint16_t length, bool head)
{
    // The block is length + 3 bytes: a 2-byte length, the frame, and one trailing byte that the ()
    // value-initialisation zeroes.
    auto* block = new std::uint8_t[length + 3u]();
    std::memcpy(block, &length, 2);
    std::memcpy(block + 2, frame, length);
    const std::lock_guard lock(mutex_);
    if (head)
        list_.AddHead(block);
    else
        list_.AddTail(block);
}

bool CFrameQueue::Pop(std::uint8_t* out, std::size_t capacity, std::uint16_t& length)
{
    std::uint8_t* block = nullptr;
    {
        const std::lock_guard lock(mutex_);
        if (list_.GetCount() == 0)
            return false;
        block = static_cast<std::uint8_t*>(list_.RemoveHead());
    }
    std::memcpy(&length, block, 2);
    // An entry longer than capacity is cut to capacity rather than overrunning out, and its block
    // is still freed. The copy runs outside the lock because the removed block now belongs only to
    // this caller.
    length = static_cast<std::uint16_t>(std::min<std::size_t>(length, capacity));
    std::memcpy(out, block + 2, length);
    delete[] block;
    return true;
}

int CFrameQueue::Count() const
{
    const std::lock_guard lock(mutex_);
    return list_.GetCount();
}

void CFrameQueue::Clear()
{
    const std::lock_guard lock(mutex_);
    while (list_.GetCount() > 0)
        delete[] static_cast<std::uint8_t*>(list_.RemoveHead());
    list_.RemoveAll();
}

// --- CPppLink: life ---

CPppLink::CPppLink() : magic_(DrawMagic()), starter_(StartStdThread) {}

CPppLink::~CPppLink()
{
    Stop();
    // Threads that outlived Stop's bound still use this object.
    for (std::thread& t : threads_)
        if (t.joinable())
            t.join();
}

void CPppLink::SetThreadStarter(ThreadStarter starter)
{
    const std::lock_guard lock(lifeMutex_);
    // An empty starter restores the default, so starter_ is never empty when Start calls it.
    starter_ = starter ? std::move(starter) : ThreadStarter(StartStdThread);
}

void CPppLink::SetFrameLength(std::uint16_t length)
{
    // Out-of-range values are pulled to the nearest bound: 40 becomes 64, 2000 becomes 1500.
    frameLength_.store(std::clamp(length, kMinFrameLength, kMaxFrameLength));
}

void CPppLink::ClearQueues()
{
    txQueue_.Clear();
    rxQueue_.Clear();
}

int CPppLink::Start()
{
    const std::lock_guard lock(lifeMutex_);
    // A running link returns 1 without restarting.
    if (!stop_.load())
        return 1;
    // Old workers must be gone before new ones share the buffers and the FIFOs.
    if (!JoinThreads())
        return 0;
    ClearQueues();
    replyEvent_.reset();
    frameEvent_.reset();
    lcpAnswered_ = 0;
    lcpOwnSent_ = 0;
    ipcpAnswered_ = 0;
    ipcpOwnSent_ = 0;
    rxLength_ = 0;
    txLineLength_ = 0;
    responseSum_ = 0;
    replies_ = 0;
    requests_ = 0;
    salvaged_ = 0;
    lastFrameCounter_ = 0;
    lastResponseMs_ = 0;
    icmpSeq_ = 0;
    ResetFrameRelay();
    state_ = kStateStarting;
    stop_.store(false);
    using Loop = void (CPppLink::*)();
    constexpr std::array<Loop, 3> kLoops{&CPppLink::DispatchThread, &CPppLink::FifoReaderThread,
                                         &CPppLink::TransmitThread};
    for (int i = 0; i < 3; ++i) {
        // live_ is raised before the thread exists, so a worker that finishes at once cannot drop
        // it below zero.
        live_.fetch_add(1);
        const Loop loop = kLoops[static_cast<std::size_t>(i)];
        const bool started = starter_(
            i, [this, i, loop] { RunWorker(i, loop); }, threads_[i]);
        // A starter that succeeds but leaves the thread empty runs no worker, so its count is
        // taken back and the passes are turned by hand.
        if (started && threads_[i].joinable())
            continue;
        live_.fetch_sub(1);
        if (started)
            continue; // turned by hand
        // Workers already started are stopped and joined before reporting the failure.
        ShowLinkMessage(QStringLiteral("CreateThread %1 Error").arg(i));
        stop_.store(true);
        qv::clock().wake();
        JoinThreads();
        ClearQueues();
        state_ = kStateDown;
        return 0;
    }
    return 1;
}

void CPppLink::RunWorker(int, void (CPppLink::*loop)())
{
    (this->*loop)();
    {
        // The decrement happens under liveMutex_, so a waiter in wait_for cannot read the old
        // count and then sleep through this notify.
        const std::lock_guard lock(liveMutex_);
        live_.fetch_sub(1);
    }
    liveChanged_.notify_all();
}

bool CPppLink::JoinThreads()
{
    // The workers leave at their next look at the stop flag, which a wake of
    // the clock brings about at once. The bound is real time, so that a
    // virtual clock nobody advances cannot hold it.
    qv::clock().wake();
    {
        std::unique_lock lock(liveMutex_);
        if (!liveChanged_.wait_for(lock, std::chrono::milliseconds(kJoinBoundMs),
                                   [this] { return live_.load() == 0; }))
            return false;
    }
    // Joins run only after live_ is zero, so each join returns promptly.
    for (std::thread& t : threads_)
        if (t.joinable())
            t.join();
    return true;
}

void CPppLink::Stop()
{
    const std::lock_guard lock(lifeMutex_);
    if (stop_.load())
        return;
    replyEvent_.set();
    // Only PPP sends a Terminate-Request. The wait also ends early once no worker is left to send
    // it.
    if (protocol_.load() == kPpp) {
        SendLcpTerminateRequest();
        // Up to 100 ms for the transmit thread to put it on the line, at
        // once rather than at its next turn.
        flush_.store(true);
        qv::clock().wake();
        std::unique_lock lock(liveMutex_);
        liveChanged_.wait_for(lock, std::chrono::milliseconds(kTerminateWaitMs), [this] {
            // sending_ covers a frame already popped but not yet written, so an empty queue alone
            // does not end the wait.
            return live_.load() == 0 || (GetTxQueueCount() == 0 && !sending_.load());
        });
    }
    stop_.store(true);
    JoinThreads();
    // flush_ is cleared only after the workers are gone, so the next Start's Pause calls wait
    // normally.
    flush_.store(false);
    ClearQueues();
    state_ = kStateDown;
    replyEvent_.reset();
}

void CPppLink::Pause(std::int64_t ms)
{
    qv::Clock& clock = qv::clock();
    const std::int64_t deadline = clock.monotonicMs() + ms;
    for (;;) {
        // The ticket is taken before stop_, flush_ and the deadline are read. Each turn rechecks
        // all three, so waking early only costs another turn.
        const qv::Clock::WaitTicket ticket = clock.waitTicket();
        if (stop_.load() || flush_.load() || clock.monotonicMs() >= deadline)
            return;
        clock.waitUntil(deadline, ticket);
    }
}

int CPppLink::WaitReply(std::int64_t timeoutMs)
{
    return replyEvent_.wait(timeoutMs) ? 1 : 0;
}

// --- Transmit ---

void CPppLink::SendFrame(std::uint8_t* frame, std::uint16_t length, int priority)
{
    if (stop_.load() || length < 2 || !frame)
        return;
    // The FCS field is zeroed, then the FCS is computed over the other bytes and stored
    // complemented, low byte first. For length 10, bytes 0..7 are summed and the result goes to 8
    // and 9.
    frame[length - 2] = 0;
    frame[length - 1] = 0;
    const std::uint16_t fcs = static_cast<std::uint16_t>(~CalcFcs16(frame, length - 2u));
    frame[length - 2] = static_cast<std::uint8_t>(fcs & 0xFF);
    frame[length - 1] = static_cast<std::uint8_t>(fcs >> 8);
    txQueue_.Push(frame, length, priority != 0);
}

void CPppLink::TransmitThread()
{
    while (!stop_.load()) {
        Pause(1);
        while (!stop_.load() && TransmitOne())
            Pause(1);
    }
}

void CPppLink::RunTransmitPass()
{
    while (!stop_.load() && TransmitOne()) {
    }
}

bool CPppLink::TransmitOne()
{
    std::uint16_t length = 0;
    // sending_ is set before Pop, so Stop never sees an empty queue while a popped frame is still
    // unwritten.
    sending_.store(true);
    if (!txQueue_.Pop(txFrame_.data(), txFrame_.size(), length)) {
        sending_.store(false);
        return false;
    }
    const std::size_t n = async_.load()
                              ? ddn::EncodeAsyncHdlc(txFrame_.data(), length, txLine_.data(), txLine_.size())
                              : ddn::EncodeSyncHdlc(txFrame_.data(), length, txLine_.data(), txLine_.size());
    // An encoding past the line buffer is refused: the frame is not sent.
    txLineLength_ = static_cast<std::uint16_t>(n);
    if (n > 0)
        WriteTxFifo();
    {
        const std::lock_guard lock(liveMutex_);
        sending_.store(false);
    }
    liveChanged_.notify_all();
    // Returns true even when encoding refused the frame, because a queue entry was still consumed.
    return true;
}

void CPppLink::WriteTxFifo()
{
    CBoardControl& board = CBoardControl::GetInstance();
    qv::Clock& clock = qv::clock();
    const auto first = static_cast<std::uint32_t>(clock.monotonicMs());
    // Waits while the board reports busy. The elapsed time uses unsigned 32-bit subtraction, so a
    // wrap of the truncated clock still yields the right difference.
    while (board.Get904Bit7()) {
        if (stop_.load())
            return;
        if (static_cast<std::uint32_t>(clock.monotonicMs()) - first > kTxBusyGiveUpMs)
            return; // the frame is given up
        clock.sleepFor(std::chrono::milliseconds(1));
    }
    board.Set800Bit5(1);
    board.Set800Bit5(0);
    for (std::size_t i = 0; i < txLineLength_; ++i)
        board.Write806(txLine_[i]);
    board.WriteB01B02(7, 0);
    board.Pulse800Bit4();
    txLineLength_ = 0;
}

// --- Receive ---

void CPppLink::FifoReaderThread()
{
    CBoardControl& board = CBoardControl::GetInstance();
    // The bit is pulsed once before the first read.
    board.Set800Bit3(1);
    board.Set800Bit3(0);
    while (!stop_.load()) {
        ReadRxFifo();
        Pause(1);
    }
}

void CPppLink::ReadRxFifo()
{
    CBoardControl& board = CBoardControl::GetInstance();
    const auto counter = static_cast<std::uint8_t>(board.ReadRxFrameCount());
    if (counter == lastFrameCounter_)
        return;
    int frames = counter - lastFrameCounter_;
    if (counter < lastFrameCounter_)
        frames += kFrameCounterModulo;
    // The counter is stored before the frames are read, so frames abandoned by an early return
    // below are not read again on the next pass.
    lastFrameCounter_ = counter;
    const bool async = async_.load() != 0;
    for (int f = 0; f < frames && !stop_.load(); ++f) {
        rxBuffer_.fill(0);
        rxLength_ = 0;
        bool started = false;
        bool ended = false;
        int flags = 0;
        for (int reads = 0; !ended && reads < kMaxReadsPerFrame; ++reads) {
            const std::uint8_t b = board.Read803();
            if (async) {
                // Asynchronous: flags before the data are skipped and one flag is put in front for
                // the decoder. The first flag after data ends the frame.
                if (b != ddn::kFlag) {
                    if (rxLength_ == 0)
                        rxBuffer_[rxLength_++] = ddn::kFlag;
                    rxBuffer_[rxLength_++] = b;
                    started = true;
                } else if (started) {
                    rxBuffer_[rxLength_++] = b;
                    ended = true;
                }
            } else {
                // Synchronous: every byte is kept, and four flags in a row end the frame.
                rxBuffer_[rxLength_++] = b;
                flags = b == ddn::kFlag ? flags + 1 : 0;
                ended = flags == kSyncEndFlags;
            }
            if (!ended && rxLength_ >= kMaxFrame)
                return; // too long: the rest of this pass is abandoned
        }
        if (!ended)
            return; // the line went quiet within a frame
        AcceptReceived();
    }
}

bool CPppLink::AcceptFrame(const std::uint8_t* bytes, std::size_t length)
{
    rxBuffer_.fill(0);
    length = std::min(length, rxBuffer_.size());
    if (length > 0)
        std::memcpy(rxBuffer_.data(), bytes, length);
    rxLength_ = static_cast<std::uint16_t>(length);
    return AcceptReceived();
}

bool CPppLink::AcceptReceived()
{
    std::size_t length = rxLength_;
    if (async_.load()) {
        // Decoding runs in place.
        length = ddn::DecodeAsyncHdlc(rxBuffer_.data(), length, rxBuffer_.data());
        rxLength_ = static_cast<std::uint16_t>(length);
    }
    std::size_t start = 0;
    while (start < length && rxBuffer_[start] == ddn::kFlag)
        ++start;
    length -= start;
    std::size_t stripped = 0;
    // At most four trailing flags are stripped, and the count is kept for the FCS retry below.
    while (stripped < kStrippedFlags && length > 0 && rxBuffer_[start + length - 1] == ddn::kFlag) {
        --length;
        ++stripped;
    }
    const std::uint8_t* frame = rxBuffer_.data() + start;
    bool valid = false;
    if (length >= kMinFrame && length <= kMaxFrame) {
        const std::size_t limit = frameLength_.load();
        // A frame above the set frame length is cut to that length, and the FCS is checked over
        // the cut length.
        if (length > limit) {
            length = limit;
            valid = CalcFcs16(frame, length) == kFcs16Good;
        } else {
            // Stripped flags may have been the frame's own last bytes.
            for (std::size_t extra = 0; extra <= std::min<std::size_t>(stripped, 2) && !valid; ++extra)
                if (CalcFcs16(frame, length + extra) == kFcs16Good) {
                    length += extra;
                    valid = true;
                }
        }
    }
    // Frames that fail every check, including lengths outside 10..2000, go to RecoverDamagedReply
    // instead of the queue.
    if (!valid) {
        RecoverDamagedReply();
        return false;
    }
    rxQueue_.Push(frame, static_cast<std::uint16_t>(length), false);
    frameEvent_.set();
    return true;
}

// --- Dispatch ---

void CPppLink::DispatchThread()
{
    while (!stop_.load()) {
        // The wait also returns on stop_. On a timeout the keepalive and LMI checks still run at
        // least every 20 ms.
        if (frameEvent_.wait(kDispatchWaitMs, stop_)) {
            RunDispatchPass();
        } else {
            CheckLinkTimeout();
            PollLmi();
        }
    }
}

void CPppLink::RunDispatchPass()
{
    std::uint16_t length = 0;
    // Pop cuts a frame to dispatchFrame_'s size, and the buffer is reused for every frame.
    while (rxQueue_.Pop(dispatchFrame_.data(), dispatchFrame_.size(), length))
        OnFrame(dispatchFrame_.data(), length);
    CheckLinkTimeout();
    PollLmi();
}
