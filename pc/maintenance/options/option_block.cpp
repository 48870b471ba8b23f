/*
 * Converts the tester's option set between three forms: the options window's value record, the
 * host-order OptionParameterBlock, and the 181 big-endian bytes of the link. It also builds the
 * frames that carry these bytes. BlockFromValues and ValuesFromBlock move between record and block
 * through the pairOf and setPair tables, and EncodeParameterBlock and DecodeParameterBlock move
 * between block and bytes at the k-offsets. A pair's on/off state is kept only in its bounds: an
 * off pair holds the marker, and PairIsOn reads the state back from one deciding bound. Outgoing
 * frames are shaped by frameOf, filled in, and handed to LoadOptionFrame.
 */
#include "option_block.h"

#include "byte_reader.h"
#include "cp1251.h"
#include "link_globals.h"
#include "u_commfun.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

using qv::Endian;

// Each offset follows from the sizes before it: kFloats = 1 + 8×2 = 17, kPingCount = 17 + 12×4 =
// 65, kProtocol = 67 + 3×4 = 79, kUserName = kVci + 2 = 83, kPassword = 83 + 44 = 127, kLanIP =
// 127 + 44 = 171.
constexpr std::size_t kRates = 1, kFloats = 17, kPingCount = 65, kLossCount = 66, kPingIP = 67,
                      kProtocol = 79, kVpi = 80, kVci = 81, kUserName = 83, kPassword = 127, kLanIP = 171,
                      kMask = 175, kPowerOff = 179, kAdslStand = 180;
constexpr std::size_t kFrameHead = 7; // FD FF FF FF, length (2), command

int index(OptionPair p)
{
    return static_cast<int>(p);
}
std::size_t floatIndex(OptionPair p)
{
    // Float pairs start at UpSnr (4), with two floats per pair, e.g. UpAtten (6) has its lower
    // bound at FloatBounds[4] and its upper bound at [5].
    return static_cast<std::size_t>(2 * (index(p) - 4));
}
std::size_t rateIndex(OptionPair p)
{
    // Rate pairs 0–3 take two entries each, e.g. DownMaxRate (3) uses RateBounds[6] and [7].
    return static_cast<std::size_t>(2 * index(p));
}

// The value record's check flag and bounds of each pair.
struct PairFields {
    // A pointer to the record's check member, so one table serves both reading and setting the
    // check.
    bool TIniOptionValues::*check;
    double lower, upper;
};

PairFields pairOf(const TIniOptionValues& v, OptionPair p)
{
    switch (p) {
    case OptionPair::UpRate:
        return {&TIniOptionValues::UpRateCheck, double(v.UpRateLeft), double(v.UpRateRight)};
    case OptionPair::DownRate:
        return {&TIniOptionValues::DownRateCheck, double(v.DownRateLeft), double(v.DownRateRight)};
    case OptionPair::UpMaxRate:
        return {&TIniOptionValues::UpMaxRateCheck, double(v.UpMaxRateLeft), double(v.UpMaxRateRight)};
    case OptionPair::DownMaxRate:
        return {&TIniOptionValues::DownMaxRateCheck, double(v.DownMaxRateLeft), double(v.DownMaxRateRight)};
    case OptionPair::UpSnr:
        return {&TIniOptionValues::UpSnrCheck, v.UpSnrLeft, v.UpSnrRight};
    case OptionPair::DownSnr:
        return {&TIniOptionValues::DownSnrCheck, v.DownSnrLeft, v.DownSnrRight};
    case OptionPair::UpAtten:
        return {&TIniOptionValues::UpAttenCheck, v.UpAttenLeft, v.UpAttenRight};
    case OptionPair::DownAtten:
        return {&TIniOptionValues::DownAttenCheck, v.DownAttenLeft, v.DownAttenRight};
    case OptionPair::UpPower:
        return {&TIniOptionValues::UpPowerCheck, v.UpPowerLeft, v.UpPowerRight};
    case OptionPair::DownPower:
        return {&TIniOptionValues::DownPowerCheck, v.DownPowerLeft, v.DownPowerRight};
    }
    return {};
}

void setPair(TIniOptionValues& v, OptionPair p, double lo, double hi)
{
    // Rate bounds go into the record's integer fields by truncation toward zero: 12.9 becomes 12
    // and -3.7 becomes -3.
    const auto i = [](double d) { return static_cast<std::int32_t>(d); };
    switch (p) {
    case OptionPair::UpRate:
        v.UpRateLeft = i(lo), v.UpRateRight = i(hi);
        break;
    case OptionPair::DownRate:
        v.DownRateLeft = i(lo), v.DownRateRight = i(hi);
        break;
    case OptionPair::UpMaxRate:
        v.UpMaxRateLeft = i(lo), v.UpMaxRateRight = i(hi);
        break;
    case OptionPair::DownMaxRate:
        v.DownMaxRateLeft = i(lo), v.DownMaxRateRight = i(hi);
        break;
    case OptionPair::UpSnr:
        v.UpSnrLeft = lo, v.UpSnrRight = hi;
        break;
    case OptionPair::DownSnr:
        v.DownSnrLeft = lo, v.DownSnrRight = hi;
        break;
    case OptionPair::UpAtten:
        v.UpAttenLeft = lo, v.UpAttenRight = hi;
        break;
    case OptionPair::DownAtten:
        v.DownAttenLeft = lo, v.DownAttenRight = hi;
        break;
    case OptionPair::UpPower:
        v.UpPowerLeft = lo, v.UpPowerRight = hi;
        break;
    case OptionPair::DownPower:
        v.DownPowerLeft = lo, v.DownPowerRight = hi;
        break;
    }
}

// The pairs in enum order, for the loops that visit every pair.
constexpr OptionPair kPairs[kOptionPairCount] = {
    OptionPair::UpRate,  OptionPair::DownRate, OptionPair::UpMaxRate, OptionPair::DownMaxRate,
    OptionPair::UpSnr,   OptionPair::DownSnr,  OptionPair::UpAtten,   OptionPair::DownAtten,
    OptionPair::UpPower, OptionPair::DownPower};

void copyText(const qv::ByteReader& r, std::size_t offset, OptionText& out)
{
    // Copies all 44 bytes, including anything after the first zero, so a decoded block encodes
    // back byte for byte.
    const std::string_view b = r.bytes(offset, kOptionTextField);
    std::copy(b.begin(), b.end(), out.begin());
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

double OptionParameterBlock::lower(OptionPair p) const
{
    // Rate bounds come back as unsigned 16-bit values, so an off rate pair reads as 65535, the
    // same number as the float marker.
    return IsRatePair(p) ? double(RateBounds[rateIndex(p)]) : double(FloatBounds[floatIndex(p)]);
}

double OptionParameterBlock::upper(OptionPair p) const
{
    return IsRatePair(p) ? double(RateBounds[rateIndex(p) + 1]) : double(FloatBounds[floatIndex(p) + 1]);
}

void OptionParameterBlock::setBounds(OptionPair p, double lo, double hi)
{
    if (IsRatePair(p)) {
        // Two's complement cut, as the 16-bit field holds it.
        const auto cut = [](double d) {
            // Non-finite values become 0. Other values are truncated and their low 16 bits kept,
            // so -1 becomes 0xFFFF (the marker) and 70000 becomes 4464.
            return static_cast<std::uint16_t>(static_cast<std::int64_t>(std::isfinite(d) ? d : 0) & 0xFFFF);
        };
        RateBounds[rateIndex(p)] = cut(lo);
        RateBounds[rateIndex(p) + 1] = cut(hi);
    } else {
        // Single precision keeps whole numbers up to 2^24 exact, so 65535 stays the marker, but a
        // value such as 0.1 is rounded.
        FloatBounds[floatIndex(p)] = static_cast<float>(lo);
        FloatBounds[floatIndex(p) + 1] = static_cast<float>(hi);
    }
}

bool IsOffMarker(OptionPair p, double value)
{
    // Both markers are the number 65535, so setOff's float argument works for both kinds: a rate
    // pair cuts it to 0xFFFF.
    return IsRatePair(p) ? value == kOffRate : value == double(kOffFloat);
}

bool PairIsOn(const OptionParameterBlock& block, OptionPair p)
{
    // Only UpSnr is decided by its lower bound. UpSnr with bounds (65535, 6) is off, while DownSnr
    // with the same bounds is on.
    const double deciding = p == OptionPair::UpSnr ? block.lower(p) : block.upper(p);
    return !IsOffMarker(p, deciding);
}

bool PairShownOff(const OptionParameterBlock& block, OptionPair p)
{
    // Uses the lower bound for every pair, so apart from UpSnr it can disagree with PairIsOn:
    // DownSnr (65535, 6) is shown off yet judged on.
    return IsOffMarker(p, block.lower(p));
}

int PowerOffToItem(int minutes)
{
    switch (minutes) {
    case 10:
        return 1;
    case 30:
        return 2;
    case 60:
        return 3;
    case 255:
        return 4;
    default:
        return 0;
    }
}

int ItemToPowerOff(int item)
{
    static constexpr int kMinutes[] = {5, 10, 30, 60, 255};
    // Item 0 and any item outside 1–4 map to 5 minutes, which PowerOffToItem turns back into item
    // 0. An unknown minute count therefore reads as item 0 and is written back as 5.
    return item >= 1 && item <= 4 ? kMinutes[item] : 5;
}

OptionText TextField(const QString& text)
{
    OptionText field{};
    // Cut to kOptionTextMax encoded bytes, so at least the last of the 44 bytes stays zero; a
    // longer text loses its tail.
    const QByteArray bytes = qv::toCp1251(text).left(static_cast<qsizetype>(kOptionTextMax));
    std::copy(bytes.begin(), bytes.end(), field.begin());
    return field;
}

QString FieldText(const OptionText& field)
{
    // A field with no zero byte is read to its end, all 44 bytes.
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return qv::fromCp1251(reinterpret_cast<const char*>(field.data()), static_cast<int>(end - field.begin()));
}

PairValues GetPair(const TIniOptionValues& values, OptionPair p)
{
    const PairFields f = pairOf(values, p);
    return {values.*f.check, f.lower, f.upper};
}

void SetPair(TIniOptionValues& values, OptionPair p, const PairValues& pair)
{
    // The check is set through the same table that GetPair reads.
    values.*pairOf(values, p).check = pair.On;
    setPair(values, p, pair.Lower, pair.Upper);
}

OptionParameterBlock BlockFromValues(const TIniOptionValues& v)
{
    OptionParameterBlock b;
    // Numbers are narrowed by plain casts that keep the low bits, e.g. an Id of 300 becomes 44.
    b.OptionID = static_cast<std::uint8_t>(v.Id);
    for (OptionPair p : kPairs) {
        const PairFields f = pairOf(v, p);
        // An unchecked pair gets the marker in both bounds, and the window's bounds for it are not
        // sent.
        if (v.*f.check)
            b.setBounds(p, f.lower, f.upper);
        else
            b.setOff(p);
    }
    b.PingCount = static_cast<std::uint8_t>(v.PingCount);
    b.LossCount = static_cast<std::uint8_t>(v.LossCount);
    // Addresses keep their 32-bit pattern, so a negative int becomes the same bits read as
    // unsigned.
    b.PingIP = {static_cast<std::uint32_t>(v.IpOne), static_cast<std::uint32_t>(v.IpTwo),
                static_cast<std::uint32_t>(v.IpThree)};
    b.Protocol = static_cast<std::uint8_t>(v.Protocol);
    b.Vpi = static_cast<std::uint8_t>(v.Vpi);
    b.Vci = static_cast<std::uint16_t>(v.Vci);
    b.UserName = TextField(v.UserName);
    b.Password = TextField(v.Password);
    b.LanIP = static_cast<std::uint32_t>(v.LanIP);
    b.Mask = static_cast<std::uint32_t>(v.SubMask);
    b.PowerOff = static_cast<std::uint8_t>(v.PowerOff);
    b.AdslStand = static_cast<std::uint8_t>(v.AdslStand);
    return b;
}

TIniOptionValues ValuesFromBlock(const OptionParameterBlock& b)
{
    TIniOptionValues v;
    v.Id = b.OptionID;
    for (OptionPair p : kPairs) {
        // The check is derived from the marker, but the bounds are copied even for an off pair, so
        // an off pair's record bounds hold 65535.
        v.*pairOf(v, p).check = PairIsOn(b, p);
        setPair(v, p, b.lower(p), b.upper(p));
    }
    v.PingCount = b.PingCount;
    v.LossCount = b.LossCount;
    v.IpOne = static_cast<std::int32_t>(b.PingIP[0]);
    v.IpTwo = static_cast<std::int32_t>(b.PingIP[1]);
    v.IpThree = static_cast<std::int32_t>(b.PingIP[2]);
    v.Protocol = b.Protocol;
    v.Vpi = b.Vpi;
    v.Vci = b.Vci;
    v.UserName = FieldText(b.UserName);
    v.Password = FieldText(b.Password);
    v.LanIP = static_cast<std::int32_t>(b.LanIP);
    v.SubMask = static_cast<std::int32_t>(b.Mask);
    v.PowerOff = b.PowerOff;
    v.AdslStand = b.AdslStand;
    return v;
}

OptionBlockBytes EncodeParameterBlock(const OptionParameterBlock& b)
{
    // Appended field by field in layout order. The sizes add up to
    // 1+16+48+1+1+12+1+1+2+44+44+4+4+1+1 = 181, so the copy below fills the array exactly.
    std::vector<std::uint8_t> out;
    out.reserve(kOptionBlockSize);
    qv::putU8(out, b.OptionID);
    for (std::uint16_t r : b.RateBounds)
        qv::putU16(out, r, Endian::Big);
    for (float f : b.FloatBounds)
        qv::putF32(out, f, Endian::Big);
    qv::putU8(out, b.PingCount);
    qv::putU8(out, b.LossCount);
    for (std::uint32_t ip : b.PingIP)
        qv::putU32(out, ip, Endian::Big);
    qv::putU8(out, b.Protocol);
    qv::putU8(out, b.Vpi);
    qv::putU16(out, b.Vci, Endian::Big);
    out.insert(out.end(), b.UserName.begin(), b.UserName.end());
    out.insert(out.end(), b.Password.begin(), b.Password.end());
    qv::putU32(out, b.LanIP, Endian::Big);
    qv::putU32(out, b.Mask, Endian::Big);
    qv::putU8(out, b.PowerOff);
    qv::putU8(out, b.AdslStand);
    OptionBlockBytes bytes{};
    std::copy(out.begin(), out.end(), bytes.begin());
    return bytes;
}

OptionBlockBytes BuildParameterBlock(const TIniOptionValues& values)
{
    return EncodeParameterBlock(BlockFromValues(values));
}

bool DecodeParameterBlock(const std::uint8_t* data, std::size_t size, OptionParameterBlock& out,
                          QString* error)
{
    // Only a short input is refused. Longer input is accepted, and the bytes after 181 are
    // ignored.
    if (size < kOptionBlockSize) {
        setError(error, QCoreApplication::translate("OptionParameterBlock",
                                                    "Блок параметров неполный: %1 байт вместо %2")
                            .arg(size)
                            .arg(kOptionBlockSize));
        return false;
    }
    // The reader is limited to the block, so no field read goes past byte 180.
    const qv::ByteReader r(data, kOptionBlockSize, "option block");
    OptionParameterBlock b;
    b.OptionID = r.u8(0);
    for (std::size_t i = 0; i < b.RateBounds.size(); ++i)
        b.RateBounds[i] = r.u16be(kRates + 2 * i);
    for (std::size_t i = 0; i < b.FloatBounds.size(); ++i)
        b.FloatBounds[i] = r.f32(kFloats + 4 * i, Endian::Big);
    b.PingCount = r.u8(kPingCount);
    b.LossCount = r.u8(kLossCount);
    for (std::size_t i = 0; i < b.PingIP.size(); ++i)
        b.PingIP[i] = r.u32be(kPingIP + 4 * i);
    b.Protocol = r.u8(kProtocol);
    b.Vpi = r.u8(kVpi);
    b.Vci = r.u16be(kVci);
    copyText(r, kUserName, b.UserName);
    copyText(r, kPassword, b.Password);
    b.LanIP = r.u32be(kLanIP);
    b.Mask = r.u32be(kMask);
    b.PowerOff = r.u8(kPowerOff);
    b.AdslStand = r.u8(kAdslStand);
    // out is written only once every field has been read into the local block.
    out = b;
    return true;
}

bool DecodeReadReply(const std::uint8_t* frame, std::size_t size, OptionParameterBlock& out, QString* error)
{
    // size > 6 makes byte 6, the command, readable. A frame with the right command but fewer than
    // 188 bytes (7 + 181) passes this test and is then refused by DecodeParameterBlock with the
    // short-block reason.
    if (size <= 6 || frame[6] != kReadParamsCommand) {
        setError(error,
                 QCoreApplication::translate("OptionParameterBlock", "Ответ прибора не содержит параметров"));
        return false;
    }
    return DecodeParameterBlock(frame + kFrameHead, size - kFrameHead, out, error);
}

namespace {
std::vector<std::uint8_t> frameOf(std::uint8_t command, std::size_t dataBytes)
{
    // Head, data and the FF FE trailer: 7 + 181 + 2 = 190 bytes for the parameters frame.
    const std::size_t length = kFrameHead + dataBytes + 2;
    std::vector<std::uint8_t> f(length, 0);
    f[0] = 0xFD;
    f[1] = f[2] = f[3] = 0xFF;
    // The whole frame's length, high byte first.
    f[4] = static_cast<std::uint8_t>(length >> 8);
    f[5] = static_cast<std::uint8_t>(length & 0xFF);
    f[6] = command;
    f[length - 2] = 0xFF;
    f[length - 1] = 0xFE;
    return f;
}
} // namespace

std::vector<std::uint8_t> WriteParamsFrame(const OptionParameterBlock& block)
{
    std::vector<std::uint8_t> f = frameOf(kWriteParamsCommand, kOptionBlockSize);
    const OptionBlockBytes bytes = EncodeParameterBlock(block);
    std::copy(bytes.begin(), bytes.end(), f.begin() + kFrameHead);
    return f;
}

std::vector<std::uint8_t> CompanyTextFrame(const QByteArray& text, const TextBitmap& glyphs)
{
    // A longer text gives an empty frame, which LoadOptionFrame refuses. A shorter text leaves the
    // rest of its 16 bytes at the zeros from frameOf.
    if (static_cast<std::size_t>(text.size()) > kCompanyTextBytes)
        return {};
    std::vector<std::uint8_t> f = frameOf(kWriteCompanyCommand, kCompanyTextBytes + kTextBitmapBytes);
    std::copy(text.begin(), text.end(), f.begin() + kFrameHead);
    std::copy(glyphs.begin(), glyphs.end(), f.begin() + kFrameHead + kCompanyTextBytes);
    return f;
}

bool LoadOptionFrame(const std::vector<std::uint8_t>& frame)
{
    // An empty frame, or one longer than SendBuf, is refused before anything is copied.
    if (frame.empty() || frame.size() > SendBuf.size())
        return false;
    std::copy(frame.begin(), frame.end(), SendBuf.begin());
    // SendBuf and FrameLen are both filled before EncodeFrame is called, and EncodeFrame is given
    // no arguments.
    FrameLen = static_cast<std::int16_t>(frame.size());
    return TMscomm_global::EncodeFrame();
}
