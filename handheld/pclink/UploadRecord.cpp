/*
 * Lays stored record rows out as the fixed 984-byte package the PC reads. Each Fill method copies
 * one row's fields to fixed offsets. Every multi-byte value passes through put16, put32 and put64,
 * which split it into single bytes, least significant first, down to put8. put8 writes through
 * std::array::at, so an offset past byte 983 throws std::out_of_range instead of writing outside
 * the package. The methods share no state but the byte array, and the settings fills write
 * overlapping offsets in 33 to 91 and 968 to 979.
 */
#include "UploadRecord.h"

#include "ResultRows.h"
#include "SettingsRows.h"
#include "StorageTypes.h"

#include <bit>
#include <cstring>

namespace {

// Settings kinds at byte 60: what the PC reads the settings block as.
constexpr std::uint8_t kKindE1 = 1;
constexpr std::uint8_t kKindG703 = 2;
constexpr std::uint8_t kKindConverter = 3;
// Zero is also what a cleared package already holds at byte 60, so a record with no settings fill
// reads as kind 0 without any write.
constexpr std::uint8_t kKindNone = 0; // datacom and the records without settings

} // namespace

// Low byte first: 0x1234 at offset 42 puts 0x34 at 42 and 0x12 at 43, as the terminal settings
// test expects.
void UploadRecord::put16(std::size_t offset, std::uint16_t v)
{
    put8(offset, static_cast<std::uint8_t>(v));
    put8(offset + 1, static_cast<std::uint8_t>(v >> 8));
}

// Built from two put16 calls, low half first, so the four bytes come out least significant first.
void UploadRecord::put32(std::size_t offset, std::uint32_t v)
{
    put16(offset, static_cast<std::uint16_t>(v));
    put16(offset + 2, static_cast<std::uint16_t>(v >> 16));
}

// Low word first: 5000000000 is 0x12A05F200, so 0x2A05F200 goes to offset..offset+3 and 1 to
// offset+4.
void UploadRecord::put64(std::size_t offset, std::uint64_t v)
{
    put32(offset, static_cast<std::uint32_t>(v));
    put32(offset + 4, static_cast<std::uint32_t>(v >> 32));
}

// The float's IEEE bit pattern is stored as a 32-bit integer, so 2.5f lands as 0x40200000 in
// little-endian order.
void UploadRecord::putFloat(std::size_t offset, float v)
{
    put32(offset, std::bit_cast<std::uint32_t>(v));
}

// Four 16-bit timeslot maps back to back, filling bytes 42 to 49.
void UploadRecord::putSlots(std::uint16_t s0, std::uint16_t s1, std::uint16_t s2, std::uint16_t s3)
{
    put16(42, s0);
    put16(44, s1);
    put16(46, s2);
    put16(48, s3);
}

// Only transmit 8 with receive 9 gives 2. Any other receive with transmit 8 gives 0. Transmit 9
// gives 3 whatever the receive type, and every other transmit type gives 1.
std::uint8_t UploadRecord::ConverterDirection(std::uint8_t txType, std::uint8_t rxType)
{
    if (txType == 8)
        return rxType == 9 ? 2 : 0;
    return txType == 9 ? 3 : 1;
}

// Copies the whole name array with no terminator check, so a name that fills it runs straight into
// the Function type byte at 32.
void UploadRecord::FillSummary(const RecordSummary& s)
{
    std::memcpy(m_bytes.data(), s.name, sizeof s.name);
    put8(kFunctionTypeOffset, s.FunctionType);
    const RecordDateTime* times[] = {&s.start, &s.stop};
    // Start then stop, six bytes each, with the year reduced modulo 100 (2011 packs as 11, 2100 as
    // 0). The twelve bytes end at 383, just before the test time at 384.
    std::size_t at = 372;
    for (const RecordDateTime* t : times) {
        put8(at++, static_cast<std::uint8_t>(t->year % 100));
        put8(at++, static_cast<std::uint8_t>(t->month));
        put8(at++, static_cast<std::uint8_t>(t->day));
        put8(at++, static_cast<std::uint8_t>(t->hour));
        put8(at++, static_cast<std::uint8_t>(t->minute));
        put8(at++, static_cast<std::uint8_t>(t->second));
    }
    put32(384, s.TestTime);
}

void UploadRecord::FillTerminalSettings(const TerminalSetParamRow& r)
{
    put8(33, r.LineInterface1);
    put8(34, r.HDB3AIM);
    put8(35, r.FrameType);
    put8(36, r.Pattern);
    put8(37, r.Polarity);
    putSlots(r.Slots0, r.Slots1, r.Slots2, r.Slots3);
    put8(52, r.TxClkType);
    // The cast keeps the two's complement, so -3 packs as 0xFFFD: 0xFD at 54 and 0xFF at 55.
    put16(54, static_cast<std::uint16_t>(r.TxClkDif));
    put8(56, r.ErrorType);
    put8(57, r.ErrorMode);
    put8(58, r.ErrorRatio);
    put8(kSettingsKindOffset, kKindE1);
    put8(388, r.TxExternClk);
    put8(389, r.TxIdleWord);
    put32(976, r.Pattern16bit);
}

void UploadRecord::FillHizThroughSettings(const HizThroughSetParamRow& r)
{
    // The same three line fields go out twice, at 33 to 35 and again at 83 to 85.
    for (std::size_t base : {33u, 83u}) {
        put8(base, r.LineInterface1);
        put8(base + 1, r.HDB3AIM);
        put8(base + 2, r.FrameType);
    }
    put8(kSettingsKindOffset, kKindE1);
}

void UploadRecord::FillLevelSettings(const LevelSetParamRow& r)
{
    put8(33, r.LineInterface1);
    put8(34, r.LineInterface2);
    put8(kSettingsKindOffset, kKindE1);
}

void UploadRecord::FillJitterSettings(const JitterSetParamRow& r)
{
    put8(33, r.LineInterface1);
    put8(34, r.HDB3AIM);
    put8(35, r.FrameType);
    put8(36, r.Pattern);
    put8(37, r.Polarity);
    putSlots(r.Slots0, r.Slots1, r.Slots2, r.Slots3);
    put8(52, r.TxClkType);
    put8(kSettingsKindOffset, kKindE1);
    put8(89, r.HitThreshold);
    put8(389, r.TxIdleWord);
    // A negative frequency keeps its two's complement: -700 packs as 0xFFFFFD44.
    put32(968, static_cast<std::uint32_t>(r.Freq));
    putFloat(972, r.Ampl);
    put32(976, r.Pattern16bit);
}

void UploadRecord::FillPulseSettings(const PulseSetParamRow& r)
{
    put8(33, r.LineInterface1);
    put8(34, r.LineInterface2);
    put8(kSettingsKindOffset, kKindE1);
    put8(91, r.Polarity);
}

void UploadRecord::FillG703Settings(const G703SetParamRow& r)
{
    put8(36, r.Pattern);
    put8(37, r.Polarity);
    put8(52, r.TxClock);
    put8(57, r.ErrorMode);
    put8(58, r.ErrorRatio);
    put8(kSettingsKindOffset, kKindG703);
    put8(75, r.Octet);
    put32(976, r.Pattern16bit);
}

void UploadRecord::FillDatacomSettings(const DatacomSetParamRow& r)
{
    put8(36, r.Pattern);
    put8(37, r.Polarity);
    put8(57, r.ErrorMode);
    put8(58, r.ErrorRatio);
    put8(kSettingsKindOffset, kKindNone);
    // The array order is the wire order, so LineInterface lands at 61 and SyncTxRate at 73.
    const std::uint8_t block[] = {r.LineInterface, r.DTEDCEMode, r.SyncAsyncMode, r.DataLen,   r.StopBit,
                                  r.Parity,        r.TxRate,     r.TxClkMode,     r.TxClkEdge, r.TxClkOutEdge,
                                  r.RxClkMode,     r.RxClkEdge,  r.SyncTxRate};
    for (std::size_t i = 0; i < sizeof block; ++i)
        put8(61 + i, block[i]); // 61-73
    put8(81, r.SpeedN);
    put32(976, r.Pattern16bit);
}

void UploadRecord::FillDataConverterSettings(const DataConverterSetParamRow& r)
{
    put8(33, r.LineInterface1);
    put8(34, r.HDB3AIM);
    put8(35, r.FrameType);
    put8(36, r.Pattern);
    put8(37, r.Polarity);
    putSlots(r.Slots0, r.Slots1, r.Slots2, r.Slots3);
    // The timeslots of the first map, once per direction.
    const auto slotCount = static_cast<std::uint8_t>(std::popcount(r.Slots0 | std::uint32_t{r.Slots1} << 16));
    // Slots2 and Slots3 are not counted. With Slots0 0xFFFF and Slots1 0x0001 the count is 16 + 1
    // = 17, and at most 32 it fits in one byte.
    put8(50, slotCount);
    put8(51, slotCount);
    put8(57, r.ErrorMode);
    put8(58, r.ErrorRatio);
    put8(kSettingsKindOffset, kKindConverter);
    put8(62, r.DTEDCEMode);
    put8(68, r.TxClkMode);
    put8(69, r.TxClkEdge);
    put8(71, r.RxClkMode);
    put8(72, r.RxClkEdge);
    put8(73, 7); // the converter's datacom side always runs N x 64 kbit/s
    put8(75, r.Octet);
    // Bytes 79 and 80 carry the raw types, and 78 the code derived from them.
    put8(78, ConverterDirection(r.TxType, r.RxType));
    put8(79, r.TxType);
    put8(80, r.RxType);
    put8(81, r.SpeedN);
    put32(976, r.Pattern16bit);
}

// Eleven 32-bit counts fill 616 to 659 for channel 1 and 904 to 947 for channel 0.
void UploadRecord::FillAlarmStatResult(const AlarmStatResultRow& r, int channelFlag)
{
    // Errors is not carried.
    const std::uint32_t counts[] = {r.SignalLoss,    r.ClockLoss,     r.AIS,           r.PatternLoss,
                                    r.ClockSlip,     r.RemoteAlarm,   r.RemoteMFAlarm, r.FrameLoss,
                                    r.MCRCFrameLoss, r.MCASFrameLoss, r.OctetLoss};
    // channelBase gives 0 for flag 1 and 288 for any other value, so every flag but 1 lands in the
    // channel 0 block.
    const std::size_t base = 616 + channelBase(channelFlag);
    for (std::size_t i = 0; i < std::size(counts); ++i)
        put32(base + 4 * i, counts[i]);
}

void UploadRecord::FillG821Result(const G821AnalysisResultRow& r)
{
    // The G821 counts (524 to 539) and percentages (564 to 579) interleave with the G826 block
    // without sharing a byte.
    put32(524, r.ES);
    put32(528, r.SES);
    put32(532, r.DM);
    put32(536, r.UnavailTime);
    putFloat(564, r.ESPercent);
    putFloat(568, r.SESPercent);
    putFloat(572, r.UnavailTimePercent);
    putFloat(576, r.DMPercent);
}

void UploadRecord::FillG826Result(const G826AnalysisResultRow& r)
{
    put32(540, r.ES);
    put32(544, r.SES);
    put32(548, r.UnavailTime);
    // BBE is the one 64-bit field here, at 552 to 559, just ahead of BBER at 560.
    put64(552, r.BBE);
    putFloat(560, r.BBER);
    putFloat(580, r.ESPercent);
    putFloat(584, r.SESPercent);
    putFloat(588, r.UnavailTimePercent);
}

void UploadRecord::FillM2100Result(const M2100AnalysisResultRow& r, int channelFlag)
{
    // Six counts: 592 to 615 for channel 1, 880 to 903 for channel 0.
    const std::size_t base = 592 + channelBase(channelFlag);
    const std::uint32_t counts[] = {r.RxES, r.RxSES, r.RxUnavailTime, r.TxES, r.TxSES, r.TxUnavailTime};
    for (std::size_t i = 0; i < std::size(counts); ++i)
        put32(base + 4 * i, counts[i]);
}

void UploadRecord::FillSignalResult(const SignalAnalysisResultRow& r, int channelFlag)
{
    // Frequency at +0, its float deviation at +4, the level byte at +8. Channel 1 takes 660 to 668
    // and channel 0 takes 948 to 956.
    const std::size_t base = 660 + channelBase(channelFlag);
    put32(base, r.Freq);
    putFloat(base + 4, r.FreqDif);
    put8(base + 8, r.Level);
}

void UploadRecord::FillBaseResult(const BaseAnalysisResultRow& r, int channelFlag)
{
    // Channel 1 takes 392 to 523: five 64-bit totals, then the EFS words, then two float arrays.
    // Bytes 492 to 495 are left unwritten, and the block ends with the float at 520 just before
    // G821 at 524. Channel 0 takes 680 to 811.
    const std::size_t base = 392 + channelBase(channelFlag);
    for (std::size_t i = 0; i < 5; ++i) {
        put64(base + 8 * i, r.TotalError[i]);
        // An EFS of 2^32 + 60 packs as 60.
        put32(base + 40 + 4 * i, static_cast<std::uint32_t>(r.EFS[i])); // the low word only
        putFloat(base + 60 + 4 * i, r.BaiscEFS[i]);
        putFloat(base + 80 + 4 * i, r.AvgErrorRatio[i]);
    }
    put64(base + 104, r.TotalEB);
    put64(base + 112, r.TotalBBE);
    put64(base + 120, r.TotalBlock);
    putFloat(base + 128, r.AvgErrorRatioB);
}

void UploadRecord::FillLevelResult(const LevelAnalysisResultRow& r)
{
    putFloat(352, r.PlusLeveldb);
    putFloat(356, r.NegaLeveldb);
    putFloat(360, r.Leveldb);
    put16(364, r.PlusLevel);
    put16(366, r.NegaLevel);
    put16(368, r.LevelStand);
}

void UploadRecord::FillJitterResult(const JitterAnalysisResultRow& r)
{
    // Bytes 100 to 111 and 116 to 119 are left untouched between these fields.
    put16(96, r.CurPeakPeak);
    put16(98, r.CurPlusPeak);
    put16(112, r.TotalPeakPeak);
    put16(114, r.TotalPlusPeak);
    put32(120, r.TotalHitSecs);
    put32(124, r.TotalHitFreeSecs);
}

void UploadRecord::FillPulseResult(const PulseResultRow& r)
{
    // PulsePolarity is not carried.
    for (std::size_t i = 0; i < std::size(r.PulseValue); ++i)
        put16(128 + 2 * i, r.PulseValue[i]);
    // The PulseValue array's own size sets its span; 100 values fill 128 to 327. Byte 331 and
    // bytes 334 to 335 stay unwritten gaps.
    put8(328, r.WidthRatio);
    put8(329, r.AmplitudeRatio);
    put8(330, r.MaskResult);
    put16(332, r.PulseVp);
    putFloat(336, r.Pulsedb);
    put16(340, r.WidthNegative);
    put16(342, r.WidthPulse);
    put16(344, r.RisingEdge);
    put16(346, r.FallingEdge);
    put16(348, r.OverShoot);
    put16(350, r.UnderShoot);
}

void UploadRecord::FillEventCount(std::uint32_t count, int channelFlag)
{
    // Bytes 672 to 675 for channel 1 and 960 to 963 for channel 0, just before the settings words
    // at 968.
    put32(672 + channelBase(channelFlag), count);
}
