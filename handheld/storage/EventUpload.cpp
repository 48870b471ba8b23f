/*
 * Encodes records as upload entries. WriteEventEntry lays out one entry, and SerializeEventRecords
 * packs the walkable records back to back while a full-size entry still fits.
 */
#include "EventUpload.h"

#include "EventRecords.h"

namespace {

std::uint8_t bitIf(std::uint32_t value, int bit)
{
    // Gives the mask for `bit` when the value is non-zero, else 0.
    return value != 0 ? static_cast<std::uint8_t>(1u << bit) : 0;
}

} // namespace

int WriteEventEntry(const CEventRecord& r, std::uint8_t marker, std::uint8_t* out)
{
    out[0] = marker;
    r.GetEndTimeBytes(out + 1);
    out[7] = bitIf(r.GetSignalLoss(), 0) | bitIf(r.GetAIS(), 1) | bitIf(r.GetFrameLoss(), 2) |
             bitIf(r.GetCRCMFrameLoss(), 3) | bitIf(r.GetCASMFrameLoss(), 4) | bitIf(r.GetPatternLoss(), 5) |
             bitIf(r.GetRemoteAlarm(), 6) | bitIf(r.GetRemoteMFAlarm(), 7);
    out[8] = bitIf(r.GetClockSlip(), 0) | bitIf(r.GetOctetLoss(), 1) | bitIf(r.GetClockLoss(), 2);
    // The counts in mask-bit order.
    const std::uint32_t counts[] = {r.GetFASError(), r.GetCRC4Error(), r.GetEBitError(), r.GetCodeError(),
                                    r.GetBitError()};
    std::uint8_t mask = 0;
    // The counts start at byte 10, after the marker, six time bytes, two alarm bytes and the mask.
    // For example, non-zero FASError and BitError give mask 0x11 and length 18.
    int length = 10;
    for (int bit = 0; bit < 5; ++bit) {
        const std::uint32_t c = counts[bit];
        if (c == 0)
            continue;
        mask |= static_cast<std::uint8_t>(1u << bit);
        // Low byte first, four bytes per count.
        for (int i = 0; i < 4; ++i)
            out[length++] = static_cast<std::uint8_t>(c >> (8 * i));
    }
    out[9] = mask;
    return length;
}

int SerializeEventRecords(const CEventRecordList& records, std::uint8_t marker, std::uint8_t* buffer,
                          int capacity)
{
    int written = 0;
    const int count = records.GetValidCount();
    // The check comes before each write. With capacity 100, entries are written only while at most
    // 70 bytes are used.
    for (int i = 0; i < count && written <= capacity - kEventEntryMaxSize; ++i)
        written += WriteEventEntry(records.GetAt(i), marker, buffer + written);
    return written;
}
