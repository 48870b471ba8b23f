/*
 * Simulates the DDN line behind the FPGA's FIFOs. Register writes fill a transmit buffer, and a
 * rising start bit turns it into a DdnTransmission that goes to the peer. Whatever the peer
 * answers is queued in due_ by arrival time. Nothing runs on its own: catchUp, called on each
 * register read and control write, first lets the peer send what it would have sent up to now,
 * then moves due deliveries into the receive FIFO. The free functions decode and build frames in
 * both line forms for the peers as well.
 */
#include "sim_ddn_line.h"

#include <algorithm>

namespace qv::sim {

namespace {

constexpr std::uint8_t kFlag = 0x7E;
constexpr std::uint8_t kEscape = 0x7D;
constexpr int kSyncTrailingFlags = 4;
constexpr std::size_t kSentKept = 1000;

// RFC 1662 C.2, bit by bit (the far end's own implementation).
std::uint16_t Fcs16(const std::vector<std::uint8_t>& bytes)
{
    // The reflected CRC starts from all ones and takes each byte least significant bit first;
    // WithFcs complements the result.
    std::uint16_t fcs = 0xFFFF;
    for (const std::uint8_t b : bytes) {
        fcs ^= b;
        for (int i = 0; i < 8; ++i)
            fcs = (fcs & 1) ? static_cast<std::uint16_t>((fcs >> 1) ^ 0x8408)
                            : static_cast<std::uint16_t>(fcs >> 1);
    }
    return fcs;
}

std::vector<std::uint8_t> AsyncEscaped(const std::vector<std::uint8_t>& frame)
{
    std::vector<std::uint8_t> out{kFlag};
    for (const std::uint8_t b : frame) {
        // Every control character is escaped along with the flag and the escape itself, so 0x11
        // goes out as 7D 31.
        if (b < 0x20 || b == kFlag || b == kEscape) {
            out.push_back(kEscape);
            out.push_back(static_cast<std::uint8_t>(b ^ 0x20));
        } else {
            out.push_back(b);
        }
    }
    out.push_back(kFlag);
    return out;
}

} // namespace

std::vector<std::uint8_t> WithFcs(std::vector<std::uint8_t> frame)
{
    // The complement goes out low byte first, so Fcs16 over the frame plus these two bytes gives
    // the fixed residue FcsGood tests.
    const auto fcs = static_cast<std::uint16_t>(~Fcs16(frame));
    frame.push_back(static_cast<std::uint8_t>(fcs));
    frame.push_back(static_cast<std::uint8_t>(fcs >> 8));
    return frame;
}

bool FcsGood(const std::vector<std::uint8_t>& frame)
{
    // 0xF0B8 is the residue RFC 1662 gives for an intact frame with its FCS.
    return frame.size() >= 2 && Fcs16(frame) == 0xF0B8;
}

std::vector<std::vector<std::uint8_t>> SyncLineFrames(const std::vector<std::uint8_t>& line)
{
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<bool> bits; // of the frame under way, stuffing removed
    bool inFrame = false;
    // Counts 1 bits in a row; a 1 past the fifth is not kept, so a flag leaves only its 0 and five
    // 1 bits in bits.
    int ones = 0;
    for (const std::uint8_t byte : line) {
        for (int i = 0; i < 8; ++i) {
            const bool one = (byte >> i) & 1u;
            if (one) {
                if (++ones <= 5)
                    bits.push_back(true);
                else if (ones >= 7) { // abort
                    // After an abort the next flag opens a new frame instead of closing one.
                    inFrame = false;
                    bits.clear();
                }
                continue;
            }
            if (ones == 5) { // a stuffed 0
                ones = 0;
                continue;
            }
            if (ones == 6) { // a flag: its 0 and five 1 bits went into bits
                // Dropping those six bits leaves the frame's own bits. Bits before the first flag,
                // back-to-back flags and lengths not a whole number of bytes give no frame; 24
                // bits give 3 bytes.
                bits.resize(bits.size() >= 6 ? bits.size() - 6 : 0);
                if (inFrame && !bits.empty() && bits.size() % 8 == 0) {
                    std::vector<std::uint8_t> frame(bits.size() / 8, 0);
                    for (std::size_t b = 0; b < bits.size(); ++b)
                        if (bits[b])
                            frame[b / 8] = static_cast<std::uint8_t>(frame[b / 8] | 1u << (b % 8));
                    frames.push_back(std::move(frame));
                }
                bits.clear();
                inFrame = true;
                ones = 0;
                continue;
            }
            ones = 0;
            bits.push_back(false);
        }
    }
    return frames;
}

std::vector<std::vector<std::uint8_t>> AsyncLineFrames(const std::vector<std::uint8_t>& line)
{
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::uint8_t> frame;
    bool escaped = false;
    for (const std::uint8_t b : line) {
        if (b == kFlag) {
            if (!frame.empty())
                frames.push_back(std::move(frame));
            frame.clear();
            escaped = false;
        } else if (b == kEscape) {
            escaped = true;
        } else {
            frame.push_back(escaped ? static_cast<std::uint8_t>(b ^ 0x20) : b);
            escaped = false;
        }
    }
    return frames;
}

std::uint32_t DdnLine::read(BusBlock block, std::uint32_t offset)
{
    // Deliveries due by now must reach the FIFO before any register answers.
    catchUp(wiring().nowMs());
    // Until the receiver is started the registers read as they hold.
    if (!receiving_ && offset != kDdnBusyStatus)
        return below_.read(block, offset);
    switch (offset) {
    case kDdnRxData: {
        if (rx_.empty())
            return kFlag;
        const std::uint8_t b = rx_.front();
        rx_.pop_front();
        return b;
    }
    case kDdnRxCountLow:
        return static_cast<std::uint8_t>(std::min<std::size_t>(rx_.size(), 0x7FF));
    case kDdnRxCount:
        // Frames modulo 32 sit in bits 3-7 and the capped count's top 3 bits in 0-2: 3 frames and
        // 300 (0x12C) bytes read 0x19 here and 0x2C at 0x804.
        return static_cast<std::uint32_t>(frameCount_ << 3 | (std::min<std::size_t>(rx_.size(), 0x7FF) >> 8));
    case kDdnBusyStatus:
        return below_.read(block, offset) | (wiring().nowMs() < busyUntilMs_ ? kDdnBusy : 0u);
    default:
        return below_.read(block, offset);
    }
}

void DdnLine::pageWritten(std::uint32_t offset, std::uint8_t value)
{
    const std::int64_t now = wiring().nowMs();
    if (offset == kDdnTxData) {
        if (tx_.size() < kDdnFifoDepth)
            tx_.push_back(value);
        return;
    }
    if (offset != kDdnControl)
        return;
    catchUp(now);
    // Only bits that rose since the last control write act; a bit held set does nothing until it
    // is cleared and set again.
    const auto rising = static_cast<std::uint8_t>(value & ~control_);
    control_ = value;
    if (rising & kDdnTransmitLoad)
        tx_.clear();
    if (rising & kDdnReceiverStart) {
        receiving_ = true;
        // Starting the receiver drops whatever the peer had queued, and the peer restarts its own
        // timing from now.
        rx_.clear();
        due_.clear();
        frameCount_ = 0;
        if (peer_)
            peer_->receiverStarted(now, *this);
    }
    if (rising & kDdnTransmitStart)
        transmit(now);
}

void DdnLine::setPeer(std::unique_ptr<DdnPeer> peer)
{
    peer_ = std::move(peer);
}

void DdnLine::deliver(const std::vector<std::uint8_t>& bytes, int frames)
{
    sendRaw(bytes, frames, wiring().nowMs());
}

bool DdnLine::async() const
{
    return settings_.async || (below_.read(BusBlock::Page, kDdnRouting) & 0x0F) == kDdnRouteAsyncDatacom;
}

bool DdnLine::routed()
{
    return (below_.read(BusBlock::Page, kDdnRouting) & 0x0F) <= kDdnLastRoute;
}

std::int64_t DdnLine::lineMs(std::size_t bytes) const
{
    const auto bits = static_cast<std::int64_t>(bytes) * 8;
    const std::int64_t rate = std::max(settings_.bitsPerSecond, 1);
    // Rounds up, never below 1 ms: 10 bytes at 64000 bit/s are 80 bits, 1.25 ms, so 2 ms. A rate
    // below 1 counts as 1.
    return std::max<std::int64_t>((bits * 1000 + rate - 1) / rate, 1);
}

void DdnLine::transmit(std::int64_t nowMs)
{
    // A transmission started while the previous one is on the line queues behind it, so arrivedMs
    // is its own last bit's time.
    const std::int64_t start = std::max(nowMs, busyUntilMs_);
    busyUntilMs_ = start + lineMs(tx_.size());
    DdnTransmission t;
    t.lineBytes = tx_;
    t.frames = async() ? AsyncLineFrames(tx_) : SyncLineFrames(tx_);
    t.arrivedMs = busyUntilMs_;
    tx_.clear();
    // The peer hears it at once, with arrivedMs in the future, and times its answers from there;
    // when unrouted only sent_ records it.
    if (peer_ && routed())
        peer_->received(t, *this);
    sent_.push_back(std::move(t));
    if (sent_.size() > kSentKept)
        sent_.pop_front();
}

void DdnLine::sendFrame(const std::vector<std::uint8_t>& frame, std::int64_t atMs)
{
    const std::vector<std::uint8_t> withFcs = WithFcs(frame);
    if (async()) {
        // The time covers the unescaped frame, its FCS and two flags, and the delivery counts as
        // one frame.
        sendRaw(AsyncEscaped(withFcs), 1, atMs + lineMs(withFcs.size() + 2));
        return;
    }
    std::vector<std::uint8_t> bytes = withFcs;
    bytes.insert(bytes.end(), kSyncTrailingFlags, kFlag);
    sendRaw(bytes, 1, atMs + lineMs(withFcs.size() + 2));
}

void DdnLine::sendRaw(const std::vector<std::uint8_t>& bytes, int frames, std::int64_t atMs)
{
    due_.emplace(atMs, Delivery{bytes, frames});
}

void DdnLine::catchUp(std::int64_t nowMs)
{
    if (peer_ && nowMs > peerUpToMs_) {
        peerUpToMs_ = nowMs;
        peer_->advanceTo(nowMs, *this);
    }
    while (!due_.empty() && due_.begin()->first <= nowMs) {
        Delivery d = std::move(due_.begin()->second);
        due_.erase(due_.begin());
        // A delivery falling due while unrouted is consumed and lost. Bytes past the FIFO depth
        // are dropped, but their frames still count.
        if (!routed())
            continue;
        for (const std::uint8_t b : d.bytes)
            if (rx_.size() < kDdnFifoDepth)
                rx_.push_back(b);
        frameCount_ = static_cast<std::uint8_t>((frameCount_ + d.frames) & 0x1F);
    }
}

} // namespace qv::sim
