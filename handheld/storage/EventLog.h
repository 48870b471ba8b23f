#pragma once
// The event log of one receive channel: a running E1 test divided into
// statistics periods (60 s, 15 min or 1 h, class-wide), one record kept per
// period in which an alarm was present or an error counted. Two program-wide
// logs, channel 1 (marker 0xFE, MainCHI 1, line A) and channel 2 (0xFC,
// MainCHI 0, line B); the PC link builds free-standing ones to read a stored
// record. The engines drive a log through an analysis of their own around it
// (the per-second update, reset, stop, save, load).
//
// Threads: the per-second update runs on the timer thread, the chart walks on
// the UI thread, save, load and serialisation on the UI or a link thread. One
// lock per log guards its list and records, so that none of them sees a record
// half-appended or half-accumulated; the look-ups hand out copies.
#include "EventRecords.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

class CEventLog {
  public:
    static constexpr std::uint8_t kMarkerChannel1 = 0xFE;
    static constexpr std::uint8_t kMarkerChannel2 = 0xFC;
    static constexpr int kKindFlagCount = 16;

    // A free-standing log of the channel the marker names, bound to no status.
    explicit CEventLog(std::uint8_t marker);
    CEventLog(const CEventLog&) = delete;
    CEventLog& operator=(const CEventLog&) = delete;

    // The program's logs; every call stores their marker again.
    static CEventLog& GetInstance1();
    static CEventLog& GetInstance2();

    // The marker, and the main-channel flag with it (1 for 0xFE, else 0).
    void SetChannelMarker(std::uint8_t marker);
    std::uint8_t GetChannelMarker() const { return m_marker; }
    // The MainCHI the log is stored under.
    int GetMainChannelFlag() const { return m_mainChannel; }
    // The status the log's new records accumulate from (not owned). Binding
    // the channel 1 log also binds the line A status of loaded records.
    void SetLineStatus(const CEventStatusSource* status);
    const CEventStatusSource* GetLineStatus() const { return m_status; }

    // The statistics period, class-wide: code 0 60 s, 1 900 s, 2 3600 s; any
    // other code is kept and leaves the length as it was.
    static void SetPeriodMode(std::uint8_t code);
    static std::uint8_t GetPeriodMode();
    static std::uint16_t GetPeriodLength();

    // Which event kinds the charts show (1-11 alarms, 12-16 errors); a reset
    // keeps them.
    int GetKindFlag(int kind) const;
    void SetKindFlag(int kind, int value);
    void ClearKindFlags();
#define QV_KIND_FLAG(N)                                                                                      \
    int GetKindFlag##N() const                                                                               \
    {                                                                                                        \
        return GetKindFlag(N);                                                                               \
    }                                                                                                        \
    void SetKindFlag##N(int value)                                                                           \
    {                                                                                                        \
        SetKindFlag(N, value);                                                                               \
    }
    QV_KIND_FLAG(1)
    QV_KIND_FLAG(2)
    QV_KIND_FLAG(3)
    QV_KIND_FLAG(4)
    QV_KIND_FLAG(5)
    QV_KIND_FLAG(6)
    QV_KIND_FLAG(7)
    QV_KIND_FLAG(8)
    QV_KIND_FLAG(9)
    QV_KIND_FLAG(10)
    QV_KIND_FLAG(11)
    QV_KIND_FLAG(12)
    QV_KIND_FLAG(13)
    QV_KIND_FLAG(14)
    QV_KIND_FLAG(15)
    QV_KIND_FLAG(16)
#undef QV_KIND_FLAG

    // One test second: at a period boundary the open period is closed (kept
    // when it has an event, else reused as the next one), then the second is
    // taken in. Frozen once more than kMaxRecords records are held.
    void OnSecond();
    // Second counter to 0 and every record gone.
    void Reset();
    void ClearRecords();
    // The test stopped: the open period ends now, and is kept when it gained
    // an event, else dropped.
    void CloseOpenPeriod();
    std::uint32_t GetSecondCount() const;

    // Stores the closed records, and the open period closed now when it has
    // an event (the log itself stays as it is), under the record name with the
    // main-channel flag: 1 stored, 0 not.
    int Save(const QString& recordName);
    // Replaces the records by those stored under the name (closed, line A).
    int Load(const QString& recordName);
    // The closed records as event upload entries (EventUpload.h); the bytes
    // written.
    int Serialize(std::uint8_t* buffer, int capacity) const;

    // List access (copies).
    bool AppendRecord(const CEventRecord& record);
    int GetRecordCount() const;
    std::optional<CEventRecord> GetFirstRecord() const;
    std::optional<CEventRecord> GetLastRecord() const;
    // Every record, open ones included.
    CEventRecordList GetRecords() const;

    // Chart columns of the closed records with an alarm (error) event: the
    // first 1, each next one +1, +2 after a gap.
    void NumberAlarmColumns();
    void NumberErrorColumns();
    std::optional<CEventRecord> FindAlarmRecord(std::uint16_t column) const;
    std::optional<CEventRecord> FindErrorRecord(std::uint16_t column) const;
    std::optional<CEventRecord> GetLastAlarmRecord() const;
    std::optional<CEventRecord> GetLastErrorRecord() const;
    // 1 when `previous` ends at the second `record` starts.
    static int IsContiguous(const CEventRecord& previous, const CEventRecord& record);
    // The chart column of `record` counted from `first`, in column periods of
    // 60, 900 or 3600 s by the record's length.
    static std::int32_t CountChartColumns(const CEventRecord& record, const CEventRecord& first);

  private:
    template <class Has> void NumberColumns(Has has, void (CEventRecord::*set)(std::uint16_t));
    template <class Has> std::optional<CEventRecord> FindLast(Has has) const;
    static std::int64_t NowValue();

    mutable std::mutex m_mutex;
    CEventRecordList m_records;
    std::atomic<const CEventStatusSource*> m_status{nullptr};
    std::atomic<std::uint8_t> m_marker;
    std::atomic<int> m_mainChannel;
    std::uint32_t m_seconds = 0;
    std::array<std::atomic<int>, kKindFlagCount> m_kindFlags{};
};
