/*
 * Counts M.2100 errored and severely errored seconds and unavailable time for one E1 line in two
 * directions. The near end uses the line's framing errors and defects. The far end uses the remote
 * alarm and, in CRC-4 mode, the E-bit counts. OnSecond reads the atomic frame type and builds the
 * second's four flags outside the lock. Each Direction then runs the availability scheme in Count,
 * under mutex_. The two instances differ only in the line and status they read and in the MainCHI
 * value sent with their database row.
 */
#include "CM2100Analysis.h"

#include "CE1Line.h"
#include "CLineStatus.h"
#include "DbAccess.h"
#include "ResultRows.h"
#include "hw_instances.h"

namespace {

// M.2100, 2048 kbit/s path: a second with more than 27 FAS errors (no CRC-4)
// or more than 804 errored CRC-4 blocks (reported back by E-bits for the far
// end) is severely errored.
constexpr std::uint16_t kSevereFasErrors = 27;
constexpr std::uint16_t kSevereCrc4Blocks = 804;

// The eight conditions of a second; the CRC-4 mode picks one severe and one
// errored condition for each direction.
struct Conditions {
    // In every branch of conditionsOf, a severe flag also sets its errored flag.
    bool rxSevere, rxErrored, txSevere, txErrored;
};

Conditions conditionsOf(bool crc4Mode, const CLineStatus& s, const CE1Line& line)
{
    const bool rxDefect = s.GetFrameLoss() || s.GetSignalLoss() || s.GetAis();
    // Any nonzero remote-alarm value counts.
    const bool remoteAlarm = s.GetRemoteAlarm() != 0;
    Conditions c{};
    if (crc4Mode) {
        const std::uint16_t crc4 = line.GetCrc4Errors();
        const std::uint16_t ebit = line.GetEbitErrors();
        // The comparison is strict: 804 errored blocks are not severe, 805 are.
        c.rxSevere = rxDefect || crc4 > kSevereCrc4Blocks;
        c.rxErrored = c.rxSevere || crc4 > 0;
        c.txSevere = remoteAlarm || ebit > kSevereCrc4Blocks;
        c.txErrored = c.txSevere || ebit > 0;
    } else {
        const std::uint16_t fas = line.GetFasErrors();
        // 27 FAS errors make an errored second only, while 28 make it severe.
        c.rxSevere = rxDefect || fas > kSevereFasErrors;
        c.rxErrored = c.rxSevere || fas > 0;
        // Without CRC-4 the far end reports no errors, only its alarm.
        c.txSevere = remoteAlarm;
        c.txErrored = remoteAlarm;
    }
    return c;
}

} // namespace

CM2100Analysis& CM2100Analysis::GetInstance1()
{
    // The index 1 or 2 keeps the two lines' instances apart.
    return HwInstance<CM2100Analysis, 1>::get([] {
        return std::unique_ptr<CM2100Analysis>(
            new CM2100Analysis(&CE1Line::GetLineA(), &CLineStatus::GetLineA(), 1));
    });
}

CM2100Analysis& CM2100Analysis::GetInstance2()
{
    return HwInstance<CM2100Analysis, 2>::get([] {
        return std::unique_ptr<CM2100Analysis>(
            new CM2100Analysis(&CE1Line::GetLineB(), &CLineStatus::GetLineB(), 0));
    });
}

void CM2100Analysis::Direction::Count(bool severe, bool errored)
{
    // Works the way the single-direction analyses do: the second is counted under the current
    // state, and Leave or Enter applies the transition after the correction.
    const CAvailability::Transition transition = availability.Track(severe);
    const bool isAvailable = availability.IsAvailable();
    if (isAvailable)
        ++available;
    else
        ++unavailable;
    if (severe && isAvailable)
        ++ses;
    // Every second's flag is recorded, so the errored seconds of a run that becomes available can
    // be added back.
    erroredRing.Put(errored ? 1 : 0);
    if (errored && isAvailable)
        ++es;

    if (transition == CAvailability::kLeaveUnavailable) {
        available += CAvailability::kRunLength;
        unavailable -= CAvailability::kRunLength;
        es += static_cast<std::uint32_t>(erroredRing.Sum());
        availability.Leave();
    } else if (transition == CAvailability::kEnterUnavailable) {
        // Ten severe, so errored, seconds of available time: all counted.
        available -= CAvailability::kRunLength;
        unavailable += CAvailability::kRunLength;
        ses -= CAvailability::kRunLength;
        es -= static_cast<std::uint32_t>(erroredRing.Sum());
        availability.Enter();
    }
}

void CM2100Analysis::Direction::Clear()
{
    es = ses = available = unavailable = 0;
    availability.Reset();
    erroredRing.Reset();
}

void CM2100Analysis::OnSecond()
{
    // The atomic is read once, so both checks use the same frame type even if SetFrameType runs at
    // the same moment.
    const std::uint8_t frameType = frameType_;
    if (frameType == CE1Line::kUnframed)
        return;
    // Only the two CRC framings use the CRC-4 and E-bit counts; PCM30 and PCM31 fall back to FAS
    // errors.
    const bool crc4Mode = frameType == CE1Line::kPcm30Crc || frameType == CE1Line::kPcm31Crc;
    const Conditions c = conditionsOf(crc4Mode, *status_, *line_);
    const std::lock_guard lock(mutex_);
    rx_.Count(c.rxSevere, c.rxErrored);
    // Each direction has its own availability state, so one can be unavailable while the other
    // counts available time.
    tx_.Count(c.txSevere, c.txErrored);
}

void CM2100Analysis::Reset()
{
    const std::lock_guard lock(mutex_);
    rx_.Clear();
    tx_.Clear();
}

M2100AnalysisResultRow CM2100Analysis::MakeRow() const
{
    const std::lock_guard lock(mutex_);
    M2100AnalysisResultRow row;
    row.TxES = tx_.es;
    row.TxSES = tx_.ses;
    row.TxUnavailTime = tx_.unavailable;
    row.RxES = rx_.es;
    row.RxSES = rx_.ses;
    row.RxUnavailTime = rx_.unavailable;
    return row;
}

int CM2100Analysis::Save(QString name)
{
    const M2100AnalysisResultRow row = MakeRow();
    CDbAccess& db = CDbAccess::GetInstance();
    // mainChi_ keeps line A's row and line B's row apart under the same record name.
    const int saved = db.Open() ? db.InsertM2100AnalysisResult(row, name, mainChi_) : 0;
    db.Close();
    return saved;
}

void CM2100Analysis::Load(QString name)
{
    M2100AnalysisResultRow row;
    CDbAccess& db = CDbAccess::GetInstance();
    const bool found = db.Open() && db.SelectM2100AnalysisResult(row, name, mainChi_);
    db.Close();
    const std::lock_guard lock(mutex_);
    // What the last test left never shows beside a loaded record.
    rx_.Clear();
    tx_.Clear();
    // With no row for this channel, both directions stay at the values Reset sets.
    if (!found)
        return;
    // Available time is not in the row and stays 0 after a Load.
    tx_.es = row.TxES;
    tx_.ses = row.TxSES;
    tx_.unavailable = row.TxUnavailTime;
    rx_.es = row.RxES;
    rx_.ses = row.RxSES;
    rx_.unavailable = row.RxUnavailTime;
}

std::uint32_t CM2100Analysis::GetRxES() const
{
    const std::lock_guard lock(mutex_);
    return rx_.es;
}

std::uint32_t CM2100Analysis::GetRxSES() const
{
    const std::lock_guard lock(mutex_);
    return rx_.ses;
}

std::uint32_t CM2100Analysis::GetRxUnavailTime() const
{
    const std::lock_guard lock(mutex_);
    return rx_.unavailable;
}

std::uint32_t CM2100Analysis::GetRxAvailableTime() const
{
    const std::lock_guard lock(mutex_);
    return rx_.available;
}

std::uint32_t CM2100Analysis::GetTxES() const
{
    const std::lock_guard lock(mutex_);
    return tx_.es;
}

std::uint32_t CM2100Analysis::GetTxSES() const
{
    const std::lock_guard lock(mutex_);
    return tx_.ses;
}

std::uint32_t CM2100Analysis::GetTxUnavailTime() const
{
    const std::lock_guard lock(mutex_);
    return tx_.unavailable;
}

std::uint32_t CM2100Analysis::GetTxAvailableTime() const
{
    const std::lock_guard lock(mutex_);
    return tx_.available;
}
