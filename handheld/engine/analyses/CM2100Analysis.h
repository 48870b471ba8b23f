#pragma once
// M.2100 in-service performance of an E1 path from its framing alone:
// near-end ("Rx") and far-end ("Tx", as the far end reports back) errored
// and severely errored seconds and unavailable time. Two instances: line A
// (stored with MainCHI 1) and line B (MainCHI 0); one M2100AnalysisResult row
// per record and channel. The CRC-4 mode of the framing chooses the
// conditions of a second; an unframed test counts nothing.
//
// Each direction keeps the errored flag of every second in its ring, available
// or not, and adds the ring's sum to ES when unavailable time ends, as G.821
// and G.826 do: the errored seconds among the ten that become available again
// are counted.
//
// OnSecond runs on the timer thread, the getters on the UI thread: the state
// is guarded by the instance's lock.
#include "CAnalysis.h"
#include "error_performance.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class CE1Line;
class CLineStatus;
struct M2100AnalysisResultRow;

class CM2100Analysis : public CAnalysis {
  public:
    // Line A: MainCHI 1. Line B: MainCHI 0.
    static CM2100Analysis& GetInstance1();
    static CM2100Analysis& GetInstance2();
    ~CM2100Analysis() override = default;
    CM2100Analysis(const CM2100Analysis&) = delete;
    CM2100Analysis& operator=(const CM2100Analysis&) = delete;

    // 0 unframed, 1 PCM30, 2 PCM30CRC, 3 PCM31CRC, 4 PCM31; a reset keeps it.
    void SetFrameType(std::uint8_t code) { frameType_ = code; }
    std::uint8_t GetFrameType() const { return frameType_; }
    int GetMainChi() const { return mainChi_; }

    // Nothing while unframed.
    void OnSecond() override;
    // Every count, run and ring of both directions to 0, both available.
    void Reset() override;
    int Save(QString name) override;
    // This channel's stored counts; without its row the values Reset sets.
    void Load(QString name) override;

    std::uint32_t GetRxES() const;
    std::uint32_t GetRxSES() const;
    std::uint32_t GetRxUnavailTime() const;
    std::uint32_t GetRxAvailableTime() const;
    std::uint32_t GetTxES() const;
    std::uint32_t GetTxSES() const;
    std::uint32_t GetTxUnavailTime() const;
    std::uint32_t GetTxAvailableTime() const;

    // The row Save writes.
    M2100AnalysisResultRow MakeRow() const;

  private:
    // The counts of one direction.
    struct Direction {
        std::uint32_t es = 0;
        std::uint32_t ses = 0;
        std::uint32_t available = 0;
        std::uint32_t unavailable = 0;
        CAvailability availability;
        CSecondRing<std::uint8_t> erroredRing;
        void Count(bool severe, bool errored);
        void Clear();
    };

    CM2100Analysis(CE1Line* line, CLineStatus* status, int mainChi)
        : line_(line), status_(status), mainChi_(mainChi)
    {
    }

    std::atomic<std::uint8_t> frameType_{0};
    mutable std::mutex mutex_;
    Direction rx_;
    Direction tx_;
    CE1Line* line_;
    CLineStatus* status_;
    const int mainChi_;
};
