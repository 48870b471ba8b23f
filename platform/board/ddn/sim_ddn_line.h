#pragma once
// The DDN line behind the FPGA's byte FIFOs on the simulated board (the
// registers FPGA image 1 gives the DDN link; like the board's other FIFOs
// the simulator does not tell the images apart here):
//
//   0x800 bit 5 rising  empties the transmit FIFO (load pulse)
//   0x806 write         the next line byte into the transmit FIFO
//   0x800 bit 4 rising  sends what the transmit FIFO holds; 0x904 bit 7 reads
//                       set (busy) for the bytes' time on the line
//   0x800 bit 3 rising  starts the receiver: the receive FIFO is emptied,
//                       the frame counter set to 0 and the peer hears it;
//                       until then 0x803-0x805 read as the FPGA holds them
//   0x803 read          the next received byte (0x7E, an idle line's flag,
//                       when the FIFO is empty)
//   0x805 bits 3-7      received frames, modulo 32; 0x804 and 0x805 bits 0-2
//                       the bytes waiting (11 bits)
//
// What was sent reaches the far end when its last bit has gone out. A
// synchronous line bit-de-stuffs it (RFC 1662 section 5) and delivers each
// frame's bytes followed by four 0x7E, one frame each; an asynchronous line
// delivers the escaped bytes with their flags (RFC 1662 section 4), one frame
// for each run of bytes between flags, so that the "7E 7E FF 7E 7E" the
// instrument sends ahead of each frame arrives as a frame of its own.
//
// The line is reached through the path the 0x900 low nibble routes: 0 E1
// timeslots, 1 the G.703 port, 2 the asynchronous datacom port (byte
// stuffing whatever DdnLineSettings says), 3 the synchronous one. Under any
// other routing nothing reaches the far end and nothing comes back.
//
// The far end is a peer (sim_ddn_peers.h): the line looped back (the
// default), a PPP or Cisco HDLC router or a Frame Relay network, each
// answering ICMP echo requests. The device has no thread: what became due is
// delivered when a register is read.
#include "sim_device.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace qv::sim {

inline constexpr std::uint32_t kDdnControl = 0x800;
inline constexpr std::uint32_t kDdnRxData = 0x803;
inline constexpr std::uint32_t kDdnRxCountLow = 0x804;
inline constexpr std::uint32_t kDdnRxCount = 0x805;
inline constexpr std::uint32_t kDdnTxData = 0x806;
inline constexpr std::uint32_t kDdnBusyStatus = 0x904;
inline constexpr std::uint32_t kDdnRouting = 0x900; // low nibble
inline constexpr int kDdnRouteAsyncDatacom = 2, kDdnLastRoute = 3;
inline constexpr std::uint8_t kDdnReceiverStart = 0x08;
inline constexpr std::uint8_t kDdnTransmitStart = 0x10;
inline constexpr std::uint8_t kDdnTransmitLoad = 0x20;
inline constexpr std::uint8_t kDdnBusy = 0x80;
inline constexpr std::size_t kDdnFifoDepth = 65536;

struct DdnLineSettings {
    bool async = false;        // byte stuffing (else bit stuffing)
    int bitsPerSecond = 64000; // the line rate
};

// One transmission of the instrument as the far end sees it.
struct DdnTransmission {
    std::vector<std::uint8_t> lineBytes;           // as written into 0x806
    std::vector<std::vector<std::uint8_t>> frames; // decoded, FCS included
    std::int64_t arrivedMs = 0;                    // its last bit at the far end
};

// What a peer may do: send a frame (its bytes, the FCS is added) or raw line
// bytes carrying a number of frames, arriving at the instrument at atMs.
class DdnSender {
  public:
    virtual void sendFrame(const std::vector<std::uint8_t>& frame, std::int64_t atMs) = 0;
    virtual void sendRaw(const std::vector<std::uint8_t>& bytes, int frames, std::int64_t atMs) = 0;
    virtual bool async() const = 0;
    virtual std::mt19937& random() = 0;

  protected:
    ~DdnSender() = default;
};

class DdnPeer {
  public:
    virtual ~DdnPeer() = default;
    // The instrument's receiver was started.
    virtual void receiverStarted(std::int64_t nowMs, DdnSender& line)
    {
        (void)nowMs;
        (void)line;
    }
    virtual void received(const DdnTransmission& t, DdnSender& line) = 0;
    // Time has come to nowMs: what the peer sends of its own accord up to then.
    virtual void advanceTo(std::int64_t nowMs, DdnSender& line)
    {
        (void)nowMs;
        (void)line;
    }
};

// Line helpers, also for checks: the frames in a synchronous line's bits (RFC
// 1662 5: flags, a 0 after five 1 bits removed, least significant bit first),
// the asynchronous line's (flags, 0x7D escapes), and a frame with its FCS
// added in each line's form.
std::vector<std::vector<std::uint8_t>> SyncLineFrames(const std::vector<std::uint8_t>& line);
std::vector<std::vector<std::uint8_t>> AsyncLineFrames(const std::vector<std::uint8_t>& line);
std::vector<std::uint8_t> WithFcs(std::vector<std::uint8_t> frame);
bool FcsGood(const std::vector<std::uint8_t>& frame);

class DdnLine final : public SimDevice, private DdnSender {
  public:
    // below: the device that answers these registers besides (the FPGA's).
    explicit DdnLine(SimDevice& below) : below_(below) {}
    unsigned hears() const override { return HearsPage; }
    bool owns(BusBlock block, std::uint32_t offset) const override
    {
        return block == BusBlock::Page && (offset == kDdnRxData || offset == kDdnRxCountLow ||
                                           offset == kDdnRxCount || offset == kDdnBusyStatus);
    }
    std::uint32_t read(BusBlock block, std::uint32_t offset) override;
    void write(BusBlock block, std::uint32_t offset, std::uint32_t value) override
    {
        below_.write(block, offset, value);
    }
    void pageWritten(std::uint32_t offset, std::uint8_t value) override;

    // Knobs.
    void setSettings(const DdnLineSettings& settings) { settings_ = settings; }
    DdnLineSettings settings() const { return settings_; }
    void setPeer(std::unique_ptr<DdnPeer> peer);
    DdnPeer* peer() const { return peer_.get(); }
    // Bytes arriving in the receive FIFO now, counted as `frames` frames.
    void deliver(const std::vector<std::uint8_t>& bytes, int frames);
    // What the instrument sent, oldest first (the last 1000 transmissions).
    const std::deque<DdnTransmission>& sent() const { return sent_; }

  private:
    struct Delivery {
        std::vector<std::uint8_t> bytes;
        int frames = 0;
    };
    void sendFrame(const std::vector<std::uint8_t>& frame, std::int64_t atMs) override;
    void sendRaw(const std::vector<std::uint8_t>& bytes, int frames, std::int64_t atMs) override;
    bool async() const override;
    // The routing names one of the line's four paths.
    bool routed();
    std::mt19937& random() override { return wiring().random(); }
    void catchUp(std::int64_t nowMs);
    void transmit(std::int64_t nowMs);
    std::int64_t lineMs(std::size_t bytes) const;

    SimDevice& below_;
    DdnLineSettings settings_;
    std::unique_ptr<DdnPeer> peer_;
    std::uint8_t control_ = 0; // 0x800 as last written
    bool receiving_ = false;   // the receiver was started
    std::vector<std::uint8_t> tx_;
    std::int64_t busyUntilMs_ = 0;
    std::deque<std::uint8_t> rx_;
    std::uint8_t frameCount_ = 0;
    std::multimap<std::int64_t, Delivery> due_;
    std::int64_t peerUpToMs_ = 0;
    std::deque<DdnTransmission> sent_;
};

} // namespace qv::sim
