#pragma once
// The timeslot data store: the A-law bytes of the timeslot the FPGA's capture
// FIFO carries, drained every 150 ms into a 9000-byte ring; once a second the
// level of ring positions 0-799 (100.0 while line A has lost its signal); and,
// while the file log runs, every captured byte appended once a second to
// "TimeslotData.dat" in the program's folder, in capture order.
//
// The drain and file ticks (multimedia-timer thread), the per-second step and
// the getters run on different threads: one mutex guards the rings, their
// positions, the level and the file.
#include "CAnalysis.h"
#include "CFifoDrain.h"

#include <QFile>

#include <array>
#include <cstdint>
#include <mutex>

class CBoardControl;

class CTimeslotData : public CAnalysis {
  public:
    static constexpr int kRingSize = 9000;
    // The level shown for a line without signal (the display says "N/A").
    static constexpr float kNoSignalLevel = 100.0f;

    static CTimeslotData& GetInstance();
    ~CTimeslotData() override;
    CTimeslotData(const CTimeslotData&) = delete;
    CTimeslotData& operator=(const CTimeslotData&) = delete;

    void StartCapture();
    void StopCapture();
    bool IsCapturing() const { return capture_.IsRunning(); }
    float GetLevel() const;

    // Creates (truncates) the file and starts the once-a-second append: 1, or
    // 0 and nothing started when the file cannot be created. A failed write
    // ends the log.
    int StartFileLog();
    // Appends what was captured since the last append, then closes the file.
    void StopFileLog();
    bool IsFileLogging() const;

    // CAnalysis: the per-second level; Reset clears the level and the ring.
    // Nothing is stored with a result.
    void OnSecond() override;
    void Reset() override;
    int Save(QString) override { return 1; }
    void Load(QString) override {}

  private:
    CTimeslotData();
    void DrainTick();
    void FileTick();
    // Appends the bytes captured since the last append; false when a write failed.
    bool AppendLocked();
    void CloseFileLocked();

    mutable std::mutex mutex_;
    CBoardControl* board_;
    float level_ = 0.0f;
    std::array<std::uint8_t, kRingSize> captureRing_{};
    std::uint16_t captureWritePos_ = 0;
    std::array<std::uint8_t, kRingSize> fileRing_{};
    std::uint16_t fileWritePos_ = 0;
    std::uint16_t copyPos_ = 0;
    bool fileLogging_ = false;
    QFile file_;
    // Last: their ticks use the members above.
    CFifoDrain capture_;
    CFifoDrain fileTimer_;
};
