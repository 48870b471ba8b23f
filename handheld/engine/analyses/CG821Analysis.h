#pragma once
// G.821 error performance of a bit-error test: errored, severely errored and
// degraded seconds and unavailable time, from the pattern unit's bit error
// ratio of each second and line A's defects, with their ratios. One instance,
// registered by the terminal, datacom, data converter and G.703 engines;
// stored as one G821AnalysisResult row per record.
//
// Degraded minutes are counted per second: DM is the degraded-second count
// div 60, and the stored DM column holds the degraded-second count itself
// (the desktop's pages read it so).
//
// OnSecond runs on the timer thread, the getters on the UI thread: the state
// is guarded by the instance's lock, each getter reads under it.
#include "CAnalysis.h"
#include "error_performance.h"

#include <cstdint>
#include <mutex>

class CBertUnit;
class CLineStatus;
struct G821AnalysisResultRow;

class CG821Analysis : public CAnalysis {
  public:
    static CG821Analysis& GetInstance();
    ~CG821Analysis() override = default;
    CG821Analysis(const CG821Analysis&) = delete;
    CG821Analysis& operator=(const CG821Analysis&) = delete;

    void OnSecond() override;
    // Every count, run and ring to 0, available; the stored ratios stay.
    void Reset() override;
    int Save(QString name) override;
    // The stored counts and ratios; without a row the values Reset sets and
    // zero stored ratios.
    void Load(QString name) override;

    std::uint32_t GetES() const;
    std::uint32_t GetSES() const;
    std::uint32_t GetUnavailTime() const;
    // Degraded seconds div 60.
    std::uint32_t GetDM() const;
    std::uint32_t GetDegradedSeconds() const;
    std::uint32_t GetAvailableTime() const;
    // ES / available seconds, 0 without one.
    float GetESRatio() const;
    // SES / available seconds, 0 without one.
    float GetSESRatio() const;
    // DM / ((available seconds - SES) div 60), 0 below one such minute.
    float GetDMRatio() const;
    // UAS / (UAS + available seconds), 0 without UAS.
    float GetUnavailRatio() const;
    // The ratios of the last Load (the available time is not stored).
    float GetStoredESRatio() const;
    float GetStoredSESRatio() const;
    float GetStoredDMRatio() const;
    float GetStoredUnavailRatio() const;

    // The row Save writes.
    G821AnalysisResultRow MakeRow() const;

  private:
    CG821Analysis(CBertUnit* bert, CLineStatus* status) : bert_(bert), status_(status) {}
    void ClearLocked();
    float DMRatioLocked() const;

    mutable std::mutex mutex_;
    std::uint32_t es_ = 0;
    std::uint32_t ses_ = 0;
    std::uint32_t degraded_ = 0;
    std::uint32_t available_ = 0;
    std::uint32_t unavailable_ = 0;
    CAvailability availability_;
    CSecondRing<std::uint8_t> degradedRing_;
    CSecondRing<std::uint8_t> erroredRing_;
    float storedES_ = 0, storedSES_ = 0, storedDM_ = 0, storedUnavail_ = 0;
    CBertUnit* bert_;
    CLineStatus* status_;
};
