#pragma once
// The DDN link on a fresh simulated board and a virtual clock, its workers
// turned by hand: each step lets the transmit side write what is queued,
// moves the clock on and lets the reader and the dispatcher take what came.
#include "CPppLink.h"
#include "fresh_hardware.h"
#include "link_frames.h"
#include "sim_ddn_peers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

class DdnLinkTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        hw_ = std::make_unique<FreshHardware>(0);
        link_ = std::make_unique<CPppLink>();
        link_->SetThreadStarter([](int, std::function<void()>, std::thread&) { return true; });
        link_->SetFrameLength(1500);
        link_->SetLocalIp(kLocal);
        link_->SetTargetIp(kTarget);
    }
    void TearDown() override
    {
        link_.reset();
        hw_.reset();
    }
    CPppLink& link() { return *link_; }
    qv::SimulatedBoard& board() { return hw_->board(); }
    qv::VirtualClock& clock() { return hw_->clock(); }
    std::int64_t now() const { return hw_->clock().monotonicMs(); }

    // Starts the link (the reader's receiver start pulse included).
    void start()
    {
        ASSERT_EQ(link().Start(), 1);
        board().page().write8(0x800, 0x08);
        board().page().write8(0x800, 0x00);
    }
    void step(int ms = 1)
    {
        link().RunTransmitPass();
        clock().advance(std::chrono::milliseconds(ms));
        link().RunReaderPass();
        link().RunDispatchPass();
    }
    // Steps until done() holds or ms of clock time passed; true when it held.
    bool runUntil(const std::function<bool()>& done, int ms)
    {
        for (int i = 0; i < ms && !done(); ++i)
            step();
        return done();
    }
    void run(int ms)
    {
        for (int i = 0; i < ms; ++i)
            step();
    }
    // Frames the instrument put on the line (decoded, FCS included).
    std::vector<Bytes> sentFrames()
    {
        std::vector<Bytes> frames;
        for (const auto& t : board().ddnSent())
            frames.insert(frames.end(), t.frames.begin(), t.frames.end());
        return frames;
    }
    // The queued frames, taken out, first first.
    static std::vector<Bytes> take(CFrameQueue& queue)
    {
        std::vector<Bytes> out;
        Bytes buffer(2048);
        std::uint16_t length = 0;
        while (queue.Pop(buffer.data(), buffer.size(), length))
            out.emplace_back(buffer.begin(), buffer.begin() + length);
        return out;
    }
    // A frame as received: the bytes plus a good FCS.
    static Bytes framed(Bytes body) { return qv::sim::WithFcs(std::move(body)); }
    void receive(const Bytes& frame) { link().OnFrame(frame.data(), frame.size()); }

    static constexpr std::uint32_t kLocal = ddn::MakeIp(192, 168, 1, 2);
    static constexpr std::uint32_t kTarget = ddn::MakeIp(192, 168, 1, 1);

  private:
    std::unique_ptr<FreshHardware> hw_;
    std::unique_ptr<CPppLink> link_;
};
