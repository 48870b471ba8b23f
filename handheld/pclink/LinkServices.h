#pragma once
// Services that both PC links (TCP and serial) share: the model code, the
// serial-number file, file-name checks, and the transfer of a record package,
// a record's event data and the timeslot data file in pieces.
#include "UploadRecord.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr const char* kSerialIdFileName = "SerialID.txt";
inline constexpr const char* kTimeslotDataFileName = "TimeslotData.dat";
inline constexpr const char* kSerialNumberPrefix = "Serial Number:";
inline constexpr int kSerialNumberPrefixLength = 14;
inline constexpr int kSerialNumberLength = 12;

// The model code the PC knows this instrument by: 34 for device variant 0, 35
// for variant 1, 39 for any other.
int ModelCodeForVariant(int deviceVariant);
// The same code from the control-ID word: 39 when bit 15 is set, else 35 when
// bit 0 is set, else 34.
int ModelCodeForControlWord(std::uint16_t word);
// Reads the control-ID word from the start of the control-ID file beside the
// program; false with a reason when the file is missing or short.
bool ReadControlIdModel(int& model, QString* error = nullptr);

// Writes the 12 serial-number characters after the prefix of the existing
// serial-number file, keeping the rest of the file.
bool WriteSerialNumberText(const QByteArray& twelve, QString* error = nullptr);
// Reads the 12 serial-number characters after the prefix.
bool ReadSerialNumberText(QByteArray& twelve, QString* error = nullptr);

// A file name that a peer sends must name a file in the program folder: not
// empty, no separator, no "..", no drive or absolute form, no control characters.
bool IsBareFileName(const QString& name);

// Reads the event data of the record at an index into `buffer`: the channel 1
// entries, then the channel 2 entries (EventUpload.h), in event logs of its own,
// so that a running test's logs are left alone. Returns the length (0 when there
// is no record at that index), or -1 with a reason when the database failed.
int BuildEventData(int index, std::uint8_t* buffer, int capacity, QString* error = nullptr);

// Bytes sent in pieces: each piece continues where the last one ended.
class CPieceSource {
  public:
    void Reset(std::size_t length);
    // Copies the next piece (at most `room` bytes) to `out`; `last` tells
    // whether the data end with it. After the end, pieces are empty and last.
    std::size_t Next(const std::uint8_t* data, std::uint8_t* out, std::size_t room, bool& last);

  private:
    std::size_t m_length = 0;
    std::size_t m_position = 0;
};

// The transfer state of one link (a TCP connection, or the serial link): the
// record package, the event data and the timeslot file being sent. From its
// first record or event request to EndSession (or its end) the link is a
// database session (CDbAccess::BeginSession): the file is not opened and
// closed for every record.
class CLinkTransfer {
  public:
    static constexpr std::size_t kPieceSize = 1024;
    static constexpr std::size_t kEventBufferSize = 40000;

    enum class Result { Ok, NoRecord, Failed };

    CLinkTransfer();
    ~CLinkTransfer();

    // Piece 0 of a record: builds its package.
    Result StartRecord(int index, QString* error = nullptr);
    std::size_t NextRecordPiece(std::uint8_t* out, bool& last);
    // Piece 0 of a record's event data (empty for an index without a record).
    Result StartEvents(int index, QString* error = nullptr);
    std::size_t NextEventPiece(std::uint8_t* out, bool& last);
    // Piece 0 of the timeslot file: opens it (it must exist).
    bool StartTimeslot(QString* error = nullptr);
    // Piece `piece` of the file; the file is closed after its last piece.
    bool NextTimeslotPiece(int piece, std::uint8_t* out, std::size_t& n, bool& last, QString* error = nullptr);
    // Ends the database session, if one is running.
    void EndSession();

  private:
    void beginSession();

    bool m_session = false;
    UploadRecord m_package;
    CPieceSource m_packagePieces;
    std::vector<std::uint8_t> m_events;
    CPieceSource m_eventPieces;
    std::unique_ptr<QFile> m_timeslotFile;
    qint64 m_timeslotLength = 0;
    qint64 m_timeslotPosition = 0;
};
