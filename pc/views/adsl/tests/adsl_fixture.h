/*
 * Builds the ADSL test inputs. Qv4740Record returns a connected QV4740 record with two checked
 * thresholds, counter texts that each equal their field's name, and 256 tones as comma-separated
 * text. Image writes values little-endian into the result_block of a QV4740A record at the offsets
 * in the enum below. Each Image setter returns the Image so writes chain, and each wider setter
 * splits into two narrower ones down to u8. Tests hand Image::stored to the loader or the window
 * once every write is done.
 */
#pragma once
// ADSL records for the tests: a QV4740 record as the loader fills it, and a
// QV4740A image laid out by hand at the image's offsets.
#include "u_display_records.h"

#include <cstdint>
#include <cstring>

namespace adsl_fixture {

// Every setter writes low byte first and returns *this. A later write to the same offset
// overwrites an earlier one, and bytes never written keep the record's default contents.
class Image {
  public:
    Image& u8(std::size_t at, std::uint8_t v)
    {
        // Every other setter ends here, so this is the only line that touches the block.
        stored.result_block.at(at) = v;
        return *this;
    }
    Image& u16(std::size_t at, std::uint16_t v)
    {
        // Low byte first: u16(at, 0x1234) puts 0x34 at at and 0x12 at at + 1.
        return u8(at, std::uint8_t(v)).u8(at + 1, std::uint8_t(v >> 8));
    }
    Image& u32(std::size_t at, std::uint32_t v)
    {
        // The low half goes to at..at+1 and the high half to at+2..at+3, four bytes in all.
        return u16(at, std::uint16_t(v)).u16(at + 2, std::uint16_t(v >> 16));
    }
    Image& f32(std::size_t at, float v)
    {
        std::uint32_t bits;
        // memcpy copies the float's bit pattern into an integer without type punning, and those
        // bits are then written like any u32.
        std::memcpy(&bits, &v, 4);
        return u32(at, bits);
    }
    // The QV4740A record whose result_block the setters fill.
    dv::TStr_4740A_result stored;
};

// Offsets of the QV4740A image.
enum : std::size_t {
    kStandard = 84,
    kSnrUpCheck = 85, // flag, float min, float max
    // A float check takes 9 bytes: the flag at the offset, min at +1 and max at +5, so 85 + 9
    // gives 94.
    kSnrDownCheck = 94,
    kAttnUpCheck = 103,
    kAttnDownCheck = 112,
    kPwrUpCheck = 121,
    kPwrDownCheck = 130,
    kMaxUpCheck = 139, // flag, u16 min, u16 max
    // A u16 check takes 5 bytes: the flag, min at +1 and max at +3, so 139 + 5 gives 144.
    kMaxDownCheck = 144,
    kRateUpCheck = 149,
    kRateDownCheck = 154,
    // Error counters are u32, four bytes apart.
    kFecUp = 159,
    kFecDown = 163,
    kOcdUp = 167,
    kOcdDown = 171,
    kLosUp = 175,
    kLosDown = 179,
    kHecUp = 183,
    kHecDown = 187,
    kCrcDown = 191,
    kLineMode = 211,
    kLinkState = 212,
    kChannel = 213,
    kSnrUp = 214,
    kSnrDown = 218,
    kAttnUp = 222,
    kAttnDown = 226,
    kPwrUp = 230,
    kPwrDown = 234,
    // Maximum and actual rates are u16, two bytes apart, and the two capacities after them are
    // floats.
    kMaxUp = 238,
    kMaxDown = 240,
    kRateUp = 242,
    kRateDown = 244,
    kCapacityUp = 246,
    kCapacityDown = 250,
    // 512 float SNR tones take 2048 bytes, so 254 + 2048 gives 2302, and the bit tones end at
    // 4350.
    kSnrTones = 254,
    kBitTones = 2302,
    // Alarm counts are u16, two bytes apart.
    kMaxAlarmsUp = 4350,
    kMaxAlarmsDown = 4352,
    kRateAlarmsUp = 4354,
    kRateAlarmsDown = 4356,
    kSnrAlarmsUp = 4358,
    kSnrAlarmsDown = 4360,
    kAttnAlarmsUp = 4362,
    kAttnAlarmsDown = 4364,
    kPwrAlarmsUp = 4366,
    kPwrAlarmsDown = 4368,
};

// A connected QV4740 record, 256 tones, every counter text naming its field.
inline dv::TStr_4740_result Qv4740Record()
{
    dv::TStr_4740_result r;
    r.function_type = QStringLiteral("ADSL");
    r.adsl_stand = QStringLiteral("G.DMT");
    r.result_adsl_stand = QStringLiteral("ADSL2");
    r.line_status = QStringLiteral("OK");
    // A link state of 1 makes the view connected; tests set it to 0 to get dashes and zero texts.
    r.line_link_state = 1;
    // 5.5 lies below the 6.0 to 30.0 window, so SNR up is outside, while rate_up 800 equals its
    // minimum and is inside.
    r.snr_up = 5.5f;
    r.snr_up_check = 1;
    r.snr_up_min = 6.0f;
    r.snr_up_max = 30.0f;
    r.rate_up = 800;
    r.rate_up_check = 1;
    r.rate_up_min = 800;
    r.rate_up_max = 1000;
    // Each text equals its field's name, so a label's text shows which field fed it.
    r.los_local = QStringLiteral("los_local");
    r.los_remote = QStringLiteral("los_remote");
    r.sef_local = QStringLiteral("sef_local");
    r.sef_remote = QStringLiteral("sef_remote");
    r.crc_intl_local = QStringLiteral("crc_intl_local");
    r.crc_intl_remote = QStringLiteral("crc_intl_remote");
    r.crc_fast_local = QStringLiteral("crc_fast_local");
    r.crc_fast_remote = QStringLiteral("crc_fast_remote");
    r.hec_intl_local = QStringLiteral("hec_intl_local");
    r.hec_intl_remote = QStringLiteral("hec_intl_remote");
    r.hec_fast_local = QStringLiteral("hec_fast_local");
    r.hec_fast_remote = QStringLiteral("hec_fast_remote");
    r.fec_intl_local = QStringLiteral("fec_intl_local");
    r.fec_intl_remote = QStringLiteral("fec_intl_remote");
    r.fec_fast_local = QStringLiteral("fec_fast_local");
    r.fec_fast_remote = QStringLiteral("fec_fast_remote");
    r.ncd_intl_local = QStringLiteral("ncd_intl_local");
    r.ncd_intl_remote = QStringLiteral("ncd_intl_remote");
    r.ncd_fast_local = QStringLiteral("ncd_fast_local");
    r.ncd_fast_remote = QStringLiteral("ncd_fast_remote");
    r.ocd_intl_local = QStringLiteral("ocd_intl_local");
    r.ocd_fast_local = QStringLiteral("ocd_fast_local");
    r.snr_up_err = QStringLiteral("snr_up_err");
    r.snr_down_err = QStringLiteral("snr_down_err");
    r.pwr_up_err = QStringLiteral("pwr_up_err");
    r.pwr_down_err = QStringLiteral("pwr_down_err");
    r.attn_up_err = QStringLiteral("attn_up_err");
    r.attn_down_err = QStringLiteral("attn_down_err");
    r.rate_up_err = QStringLiteral("rate_up_err");
    r.rate_down_err = QStringLiteral("rate_down_err");
    r.max_up_err = QStringLiteral("max_up_err");
    r.max_down_err = QStringLiteral("max_down_err");
    // 256 tones: tone t holds t % 16 bits and t / 10 dB.
    for (int t = 0; t < 256; ++t) {
        // Every entry is followed by a comma; tone 37 adds "5," to the bits and "3.7," to the SNR.
        r.graph_bit += QString::number(t % 16) + u',';
        // QString::number ignores the default locale, so the decimal separator is always a dot.
        r.graph_snr += QString::number(t / 10.0, 'f', 1) + u',';
    }
    return r;
}

} // namespace adsl_fixture
