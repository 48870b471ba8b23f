/*
 * Holds the work that both PC links share. It derives model codes from the device variant or the
 * control-ID file, reads and writes the serial number inside an existing file under one mutex, and
 * checks file names sent by a peer. It also sends records, event data and the timeslot file in
 * 1024-byte pieces. CLinkTransfer keeps per-link state: a Start call builds or opens the data for
 * piece 0, and the Next calls hand out the pieces that follow. The first record or event start
 * opens a database session, which lasts until EndSession or destruction.
 */
#include "LinkServices.h"

#include "DbAccess.h"
#include "EventLog.h"
#include "RecordPackage.h"
#include "app_home.h"
#include "globals.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// Both links may touch the serial-number file; one at a time.
std::mutex g_serialFileMutex;

QString missingText(const QFile& file)
{
    return QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
}

bool setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
    // Always false, so a caller can return setError(...) directly; with a null pointer the text is
    // dropped.
    return false;
}

// Opens the serial-number file for reading and writing without creating or
// truncating it, and checks that it holds the prefix's room.
bool openSerialFile(QFile& file, QString* error)
{
    file.setFileName(qv::homePath(QString::fromLatin1(kSerialIdFileName)));
    // Checked first so that an absent file gets its own message; ExistingOnly then keeps open from
    // creating the file.
    if (!file.exists())
        return setError(error, QStringLiteral("%1 is missing").arg(file.fileName()));
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return setError(error, missingText(file));
    // At least 14 bytes are required, so the seek past the prefix in both the reader and the
    // writer lands inside the file.
    if (file.size() < kSerialNumberPrefixLength)
        return setError(error, QStringLiteral("%1 holds no serial-number prefix").arg(file.fileName()));
    return true;
}

} // namespace

int ModelCodeForVariant(int deviceVariant)
{
    switch (deviceVariant) {
    case 0:
        return 34;
    case 1:
        return 35;
    default:
        return 39;
    }
}

int ModelCodeForControlWord(std::uint16_t word)
{
    // Bit 15 takes precedence over bit 0: 0x8001 gives 39, 0x0001 gives 35 and 0x0000 gives 34.
    if (word & 0x8000)
        return 39;
    return (word & 0x0001) ? 35 : 34;
}

bool ReadControlIdModel(int& model, QString* error)
{
    QFile file(qv::homePath(g_controlIdFileName));
    if (!file.open(QIODevice::ReadOnly))
        return setError(error, missingText(file));
    const QByteArray word = file.read(2);
    if (word.size() < 2)
        return setError(error, QStringLiteral("%1 holds no control-ID word").arg(file.fileName()));
    // The word is little-endian: bytes 0x01 then 0x80 make 0x8001. Each byte is cast to unsigned
    // before the shift, so a byte above 0x7F is not sign-extended.
    model = ModelCodeForControlWord(static_cast<std::uint16_t>(static_cast<std::uint8_t>(word[0]) |
                                                               static_cast<std::uint8_t>(word[1]) << 8));
    return true;
}

bool WriteSerialNumberText(const QByteArray& twelve, QString* error)
{
    if (twelve.size() != kSerialNumberLength)
        return setError(error, QStringLiteral("A serial number has %1 characters").arg(kSerialNumberLength));
    std::lock_guard lock(g_serialFileMutex);
    QFile file;
    if (!openSerialFile(file, error))
        return false;
    // The 12 bytes overwrite offsets 14 to 25. The rest of the file survives because it was opened
    // without truncation.
    if (!file.seek(kSerialNumberPrefixLength) || file.write(twelve) != twelve.size() || !file.flush())
        return setError(error, missingText(file));
    file.close();
    // Close can still fail while writing out buffered data, so the error state is checked after
    // it.
    if (file.error() != QFileDevice::NoError)
        return setError(error, missingText(file));
    return true;
}

bool ReadSerialNumberText(QByteArray& twelve, QString* error)
{
    std::lock_guard lock(g_serialFileMutex);
    QFile file;
    if (!openSerialFile(file, error))
        return false;
    file.seek(kSerialNumberPrefixLength);
    const QByteArray text = file.read(kSerialNumberLength);
    // A file shorter than 26 bytes yields fewer than 12 bytes here. `twelve` is assigned only on
    // success.
    if (text.size() != kSerialNumberLength)
        return setError(error, QStringLiteral("%1 holds no serial number").arg(file.fileName()));
    twelve = text;
    return true;
}

bool IsBareFileName(const QString& name)
{
    // Any name containing "..", such as "a..b", is refused, not only the parent-directory entry.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    // A name the file system cannot hold is no bare name either.
    return name.toUtf8().size() <= 255;
}

int BuildEventData(int index, std::uint8_t* buffer, int capacity, QString* error)
{
    CDbAccess& db = CDbAccess::GetInstance();
    if (!db.Open()) {
        if (error)
            *error = CDbAccess::LastError();
        db.Close();
        return -1;
    }
    // One read transaction: the file is locked once for all the rows, not per row.
    CDbTransaction reads;
    // Cleared so that the check after the loop sees only errors raised by this request's reads.
    CDbAccess::ClearLastError();
    QString name;
    db.GetRecordNameAt(name, index);
    int length = 0;
    // An empty name, meaning no record at the index, leaves the length at 0.
    if (!name.isEmpty()) {
        // Logs of this request's own: the logs of a running test stay as they are.
        CEventLog channel1(CEventLog::kMarkerChannel1);
        CEventLog channel2(CEventLog::kMarkerChannel2);
        for (CEventLog* log : {&channel1, &channel2}) {
            // A failed Load ends the loop: if channel 1 fails, channel 2 is not read, and the
            // failure shows through LastError.
            if (!log->Load(name))
                break;
            // Each log is serialized right after the previous one, into whatever room is left of
            // capacity.
            length += log->Serialize(buffer + length, capacity - length);
        }
    }
    const QString failure = CDbAccess::LastError();
    // The transaction is committed and the database closed before the result is decided, so a
    // failed read still releases both.
    reads.Commit();
    db.Close();
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return -1;
    }
    return length;
}

// ---------------------------------------------------------------------------

void CPieceSource::Reset(std::size_t length)
{
    m_length = length;
    m_position = 0;
}

std::size_t CPieceSource::Next(const std::uint8_t* data, std::uint8_t* out, std::size_t room, bool& last)
{
    // Example: with length 2500 and room 1024, the calls give 1024, 1024 and then 452 bytes, the
    // last with `last` true. Any later call gives 0 with `last` still true.
    const std::size_t n = std::min(room, m_length - m_position);
    if (n > 0)
        std::memcpy(out, data + m_position, n);
    m_position += n;
    last = m_position >= m_length;
    return n;
}

CLinkTransfer::CLinkTransfer() : m_events(kEventBufferSize) {}

CLinkTransfer::~CLinkTransfer()
{
    EndSession();
}

void CLinkTransfer::beginSession()
{
    // Only the first record or event start begins the database session; later starts find the flag
    // set.
    if (m_session)
        return;
    CDbAccess::GetInstance().BeginSession();
    m_session = true;
}

void CLinkTransfer::EndSession()
{
    if (!m_session)
        return;
    m_session = false;
    CDbAccess::GetInstance().EndSession();
}

CLinkTransfer::Result CLinkTransfer::StartRecord(int index, QString* error)
{
    beginSession();
    CDbAccess& db = CDbAccess::GetInstance();
    // Stays kBuildFailed when Open fails, so that case ends as Failed.
    int built = kBuildFailed;
    if (db.Open())
        built = BuildUploadRecord(m_package, index, error);
    else if (error)
        *error = CDbAccess::LastError();
    db.Close();
    if (built == kNoRecord)
        return Result::NoRecord;
    // Any length other than the full package size counts as failure. The piece source is reset
    // only on Ok.
    if (built != static_cast<int>(UploadRecord::kSize))
        return Result::Failed;
    m_packagePieces.Reset(UploadRecord::kSize);
    return Result::Ok;
}

std::size_t CLinkTransfer::NextRecordPiece(std::uint8_t* out, bool& last)
{
    return m_packagePieces.Next(m_package.data(), out, kPieceSize, last);
}

CLinkTransfer::Result CLinkTransfer::StartEvents(int index, QString* error)
{
    beginSession();
    // Zeroed so that bytes past the new data never keep an earlier record's events.
    std::fill(m_events.begin(), m_events.end(), 0);
    const int length = BuildEventData(index, m_events.data(), static_cast<int>(m_events.size()), error);
    if (length < 0) {
        // On failure the pieces are emptied, so a following NextEventPiece returns 0 bytes with
        // last set.
        m_eventPieces.Reset(0);
        return Result::Failed;
    }
    m_eventPieces.Reset(static_cast<std::size_t>(length));
    return Result::Ok;
}

std::size_t CLinkTransfer::NextEventPiece(std::uint8_t* out, bool& last)
{
    return m_eventPieces.Next(m_events.data(), out, kPieceSize, last);
}

bool CLinkTransfer::StartTimeslot(QString* error)
{
    m_timeslotFile = std::make_unique<QFile>(qv::homePath(QString::fromLatin1(kTimeslotDataFileName)));
    m_timeslotLength = 0;
    m_timeslotPosition = 0;
    if (!m_timeslotFile->open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        setError(error, missingText(*m_timeslotFile));
        m_timeslotFile.reset();
        return false;
    }
    m_timeslotLength = m_timeslotFile->size();
    return true;
}

bool CLinkTransfer::NextTimeslotPiece(int piece, std::uint8_t* out, std::size_t& n, bool& last, QString* error)
{
    // The PC repeats a request whose answer is late: each piece is read where
    // its number says, so a repeat gets the same bytes again.
    m_timeslotPosition = std::min<qint64>(qint64(piece) * qint64(kPieceSize), m_timeslotLength);
    // Example: for a 2500-byte file, piece 2 gives position 2048, want 452 and last true. Piece 5
    // clamps the position to 2500 and gives 0 bytes, also with last true.
    const qint64 want = std::min<qint64>(kPieceSize, m_timeslotLength - m_timeslotPosition);
    n = 0;
    if (want > 0) {
        // If bytes are wanted but no file is open, or the read comes up short, the file and both
        // counters are dropped, and only a new StartTimeslot can continue.
        if (!m_timeslotFile || !m_timeslotFile->seek(m_timeslotPosition) ||
            m_timeslotFile->read(reinterpret_cast<char*>(out), want) != want) {
            setError(error, m_timeslotFile ? missingText(*m_timeslotFile)
                                           : QStringLiteral("The timeslot data file is not open"));
            m_timeslotFile.reset();
            m_timeslotLength = m_timeslotPosition = 0;
            return false;
        }
        n = static_cast<std::size_t>(want);
        m_timeslotPosition += want;
    }
    last = m_timeslotPosition >= m_timeslotLength;
    if (last)
        m_timeslotFile.reset();
    return true;
}
