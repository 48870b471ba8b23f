#pragma once
// The two event logs of the handheld (one per channel) as far as storage needs
// them: the period records, the upload marker, the channel flag, and saving and
// loading a record's periods. The engines add the per-second logging.
#include "EventRecords.h"

#include <QString>

#include <cstdint>

class CEventLog : public CEventRecordList {
  public:
    CEventLog(std::uint8_t marker, int channelFlag) : m_marker(marker), m_channelFlag(channelFlag) {}

    // The log of the main line: marker 0xFE, channel flag 1.
    static CEventLog& GetInstance1();
    // The log of the second line: marker 0xFC, channel flag 0.
    static CEventLog& GetInstance2();

    std::uint8_t GetMarker() const { return m_marker; }
    int GetChannelFlag() const { return m_channelFlag; }

    void Reset() { RemoveAll(); }
    // Stores the periods under a record name (1 done, 0 not).
    int Save(const QString& recordName);
    // Replaces the periods by those stored under a record name.
    int Load(const QString& recordName);
    // Writes the periods as event upload entries with this log's marker
    // (EventUpload.h); returns the bytes written.
    int Serialize(std::uint8_t* buffer, int room) const;

  private:
    std::uint8_t m_marker;
    int m_channelFlag;
};
