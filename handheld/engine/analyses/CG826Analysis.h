#pragma once
// G.826 block-based error performance of the terminal test: errored and
// severely errored seconds, background block errors and unavailable time,
// from the DSP's block counts of an unframed line A (CBlockErrorStat, advanced
// earlier in the same second by the basic analysis) and line A's defects,
// with their ratios. One instance; stored as one G826AnalysisResult row per
// record (BBE as decimal text). It counts only while the test is unframed.
//
// OnSecond runs on the timer thread, the getters on the UI thread: the state
// is guarded by the instance's lock, so the 64-bit BBE and block totals are
// read whole.
#include "CAnalysis.h"
#include "error_performance.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class CBlockErrorStat;
class CLineStatus;
struct G826AnalysisResultRow;

class CG826Analysis : public CAnalysis {
  public:
    static CG826Analysis& GetInstance();
    ~CG826Analysis() override = default;
    CG826Analysis(const CG826Analysis&) = delete;
    CG826Analysis& operator=(const CG826Analysis&) = delete;

    // 0 unframed, 1 PCM30, 2 PCM30CRC, 3 PCM31CRC, 4 PCM31; a reset keeps it.
    void SetFrameType(std::uint8_t code) { frameType_ = code; }
    std::uint8_t GetFrameType() const { return frameType_; }

    // Nothing unless unframed.
    void OnSecond() override;
    // Every count, total, run and ring to 0, available; the frame type and
    // the stored ratios stay.
    void Reset() override;
    int Save(QString name) override;
    // The stored counts and ratios; without a row the values Reset sets and
    // zero stored ratios.
    void Load(QString name) override;

    std::uint32_t GetES() const;
    std::uint32_t GetSES() const;
    std::uint32_t GetUnavailTime() const;
    std::uint32_t GetAvailableTime() const;
    std::uint64_t GetBBE() const;
    // The blocks of the available seconds, and of the severe ones among them:
    // what the BBE ratio is taken over.
    std::uint64_t GetAvailableBlocks() const;
    std::uint64_t GetSevereBlocks() const;
    // ES / available seconds, 0 without one.
    float GetESRatio() const;
    // SES / available seconds, 0 without one.
    float GetSESRatio() const;
    // UAS / (UAS + available seconds), 0 without UAS.
    float GetUnavailRatio() const;
    // BBE / (available blocks - severe blocks), 0 without such a block.
    float GetBBERatio() const;
    // The ratios of the last Load.
    float GetStoredESRatio() const;
    float GetStoredSESRatio() const;
    float GetStoredUnavailRatio() const;
    float GetStoredBBERatio() const;

    // The row Save writes.
    G826AnalysisResultRow MakeRow() const;

  private:
    CG826Analysis(CBlockErrorStat* blocks, CLineStatus* status) : blocks_(blocks), status_(status) {}
    void ClearLocked();
    float BBERatioLocked() const;

    std::atomic<std::uint8_t> frameType_{0};
    mutable std::mutex mutex_;
    std::uint32_t es_ = 0;
    std::uint32_t ses_ = 0;
    std::uint32_t available_ = 0;
    std::uint32_t unavailable_ = 0;
    CAvailability availability_;
    std::uint64_t bbe_ = 0;
    CSecondRing<std::uint8_t> erroredRing_;
    // The errored blocks of each second that counted as background (0 for a
    // severe one), and the blocks of each second: their low 16 bits.
    CSecondRing<std::uint16_t> backgroundRing_;
    std::uint64_t availableBlocks_ = 0;
    std::uint64_t severeBlocks_ = 0;
    CSecondRing<std::uint16_t> blockRing_;
    float storedES_ = 0, storedSES_ = 0, storedUnavail_ = 0, storedBBE_ = 0;
    CBlockErrorStat* blocks_;
    CLineStatus* status_;
};
