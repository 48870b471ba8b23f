#pragma once
// What the G.821, G.826 and M.2100 analyses share: the entry into and exit
// from unavailable time, the rings of the last ten seconds that are moved
// between available and unavailable time after the fact, and the ratios in
// single precision.
#include <array>
#include <cstdint>

// Unavailable time (G.821 Annex A, G.826 Annex A, M.2100): it begins with the
// first of ten consecutive severely errored seconds and ends with the first
// of ten consecutive seconds that are not. The tenth second of a run decides,
// so the analyses count the run where it fell and move its ten seconds when
// the transition comes.
class CAvailability {
  public:
    static constexpr std::uint8_t kRunLength = 10;
    enum Transition : std::uint8_t { kNone = 0, kEnterUnavailable = 1, kLeaveUnavailable = 2 };

    // Counts the runs with this second; the transition the second completes.
    // The availability itself changes only through Enter and Leave.
    Transition Track(bool severe);
    bool IsAvailable() const { return available_ != 0; }
    void Enter() { available_ = 0; }
    void Leave() { available_ = 1; }
    // Available, both runs 0.
    void Reset();

  private:
    std::uint8_t available_ = 1;
    std::uint8_t nonSesRun_ = 0; // 1..10, 11 wraps to 1
    std::uint8_t sesRun_ = 0;
};

// One entry for each of the last ten seconds, the oldest overwritten.
template <class T> class CSecondRing {
  public:
    void Put(T value)
    {
        entries_[index_] = value;
        index_ = static_cast<std::uint8_t>((index_ + 1) % entries_.size());
    }
    std::uint64_t Sum() const
    {
        std::uint64_t sum = 0;
        for (T e : entries_)
            sum += e;
        return sum;
    }
    void Reset()
    {
        entries_.fill(0);
        index_ = 0;
    }

  private:
    std::array<T, CAvailability::kRunLength> entries_{};
    std::uint8_t index_ = 0;
};

// part / whole in single precision, 0 when whole is 0.
float PerformanceRatio(std::uint64_t part, std::uint64_t whole);
