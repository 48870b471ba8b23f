#pragma once
// A serial input behind an active-low select, as the serial device and the
// clock synthesizer have it: both hang on the same clock and data pins (GPB7,
// GPB8) and see every bit that passes; only their selects tell their traffic
// apart.
//
// A select the device saw fall frames its words: every 16 bits after the fall
// are one word, and a deselect drops a part word. A select that was low from
// the start (the GPIO set-up leaves GPG2 and GPG5 low until their first use)
// has no frame: the device keeps the last 16 bits it took, and its deselect
// takes them as the one word. So the other device's traffic before that never
// comes out as words of its own.
#include <cstdint>
#include <optional>

namespace qv::sim {

class SelectedShifter {
  public:
    explicit SelectedShifter(bool msbFirst) : msbFirst_(msbFirst) {}

    // The select went low (framed: the device saw it fall) or was first found low.
    void select(bool framed)
    {
        if (state_ != State::Idle)
            return;
        state_ = framed ? State::Framed : State::Unframed;
        shift_ = 0;
        bits_ = 0;
    }
    // The select went high: the word of an unframed select that took 16 bits.
    std::optional<std::uint16_t> deselect()
    {
        const bool whole = state_ == State::Unframed && bits_ >= kWordBits;
        state_ = State::Idle;
        bits_ = 0;
        if (!whole)
            return std::nullopt;
        return static_cast<std::uint16_t>(shift_);
    }
    // One bit taken on the device's clock edge: the word it completes, if any.
    std::optional<std::uint16_t> bit(bool level)
    {
        if (state_ == State::Idle)
            return std::nullopt;
        shift_ = msbFirst_ ? ((shift_ << 1) | (level ? 1u : 0u)) & 0xFFFFu
                           : (shift_ >> 1) | (level ? 0x8000u : 0u);
        if (bits_ < kWordBits)
            ++bits_;
        if (state_ != State::Framed || bits_ < kWordBits)
            return std::nullopt;
        bits_ = 0;
        return static_cast<std::uint16_t>(shift_);
    }

  private:
    static constexpr int kWordBits = 16;
    enum class State { Idle, Framed, Unframed };
    bool msbFirst_;
    State state_ = State::Idle;
    std::uint32_t shift_ = 0;
    int bits_ = 0;
};

} // namespace qv::sim
