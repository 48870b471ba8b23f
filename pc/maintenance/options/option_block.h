#pragma once
// The option set of the ADSL line tester (models 20 and 36) as the 181-byte
// parameter block that the instrument reads and writes, the rules that decide
// which threshold pairs are judged, and the two write frames.
//
// Block layout (link order: every 16/32-bit field and float big-endian):
//   0 option number | 1-16 eight rate bounds (16-bit) | 17-64 twelve float
//   bounds | 65 ping count | 66 allowed losses | 67-78 three ping addresses |
//   79 protocol | 80 VPI | 81 VCI (16-bit) | 83 user name (44) | 127 password
//   (44) | 171 LAN address | 175 subnet mask | 179 power-off minutes |
//   180 line standard
// Bounds come in pairs, lower then upper, in the order of OptionPair.
#include "u_FontLib.h"
#include "u_adsl_option.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::size_t kOptionBlockSize = 181;
inline constexpr std::size_t kOptionTextField = 44;
inline constexpr std::size_t kOptionTextMax = 43; // a text always keeps one zero byte
// A pair the instrument does not judge carries this in both bounds.
inline constexpr std::uint16_t kOffRate = 0xFFFF;
inline constexpr float kOffFloat = 65535.0f;

enum class OptionPair {
    UpRate,
    DownRate,
    UpMaxRate,
    DownMaxRate,
    UpSnr,
    DownSnr,
    UpAtten,
    DownAtten,
    UpPower,
    DownPower
};
inline constexpr int kOptionPairCount = 10;
inline constexpr bool IsRatePair(OptionPair p)
{
    return static_cast<int>(p) < 4;
}

using OptionBlockBytes = std::array<std::uint8_t, kOptionBlockSize>;
using OptionText = std::array<std::uint8_t, kOptionTextField>;

// The block in host order.
struct OptionParameterBlock {
    std::uint8_t OptionID = 0;
    std::array<std::uint16_t, 8> RateBounds{}; // pairs UpRate..DownMaxRate
    std::array<float, 12> FloatBounds{};       // pairs UpSnr..DownPower
    std::uint8_t PingCount = 0;
    std::uint8_t LossCount = 0;
    std::array<std::uint32_t, 3> PingIP{}; // first octet in the high byte
    std::uint8_t Protocol = 0;             // 0 PPPoE, 1 PPPoA, 2 bridge
    std::uint8_t Vpi = 0;
    std::uint16_t Vci = 0;
    OptionText UserName{}; // 8-bit code-page bytes, zero-filled
    OptionText Password{};
    std::uint32_t LanIP = 0;
    std::uint32_t Mask = 0;
    std::uint8_t PowerOff = 0; // minutes, 255 no limit
    std::uint8_t AdslStand = 0;

    double lower(OptionPair p) const;
    double upper(OptionPair p) const;
    // Rate bounds are cut to 16 bits, float bounds to single precision.
    void setBounds(OptionPair p, double lower, double upper);
    void setOff(OptionPair p) { setBounds(p, kOffFloat, kOffFloat); }
    bool operator==(const OptionParameterBlock&) const = default;
};

// True when the value is the don't-care marker of its pair's kind.
bool IsOffMarker(OptionPair p, double value);
// A loaded pair is judged when its deciding bound is not the marker: the upper
// bound, except for the upstream noise margin, where the lower bound decides.
bool PairIsOn(const OptionParameterBlock& block, OptionPair p);
// The viewer's rule: the lower bound decides for every pair.
bool PairShownOff(const OptionParameterBlock& block, OptionPair p);

// Idle power-off: minutes 10, 30, 60, 255 are items 1-4, anything else item
// 0; items 1-4 are 10, 30, 60, 255 minutes, anything else 5.
int PowerOffToItem(int minutes);
int ItemToPowerOff(int item);

// A text field's bytes: at most 43 bytes of the text, then zeros. The text
// goes in the 8-bit code page of the build.
OptionText TextField(const QString& text);
// The bytes up to the first zero byte.
QString FieldText(const OptionText& field);

// One pair of the value record: its check and its bounds.
struct PairValues {
    bool On = false;
    double Lower = 0, Upper = 0;
};
PairValues GetPair(const TIniOptionValues& values, OptionPair p);
// Rate bounds are cut to whole numbers.
void SetPair(TIniOptionValues& values, OptionPair p, const PairValues& pair);

// The block from the options window's values: the ten checks decide which
// pairs carry the marker; addresses are the 32-bit values.
OptionParameterBlock BlockFromValues(const TIniOptionValues& values);
// The values of a loaded block: checks by PairIsOn, an off pair's bounds as
// stored (the marker). OptionName is left empty.
TIniOptionValues ValuesFromBlock(const OptionParameterBlock& block);

// The block in link order.
OptionBlockBytes EncodeParameterBlock(const OptionParameterBlock& block);
OptionBlockBytes BuildParameterBlock(const TIniOptionValues& values);
// Reads exactly one block from `size` bytes; false with the reason when fewer
// than 181 bytes are there (bytes after the block are not read).
bool DecodeParameterBlock(const std::uint8_t* data, std::size_t size, OptionParameterBlock& out,
                          QString* error = nullptr);
// The decoded reply to "read parameters" (command 36 in byte 6, the block from
// byte 7); false with the reason for a frame of another command or too short.
bool DecodeReadReply(const std::uint8_t* frame, std::size_t size, OptionParameterBlock& out,
                     QString* error = nullptr);

// The logical frames before the serial encoding: FD FF FF FF, the frame's whole
// length (big-endian), the command, the data, a checksum slot (FF), FE.
inline constexpr std::uint8_t kWriteParamsCommand = 35;
inline constexpr std::uint8_t kReadParamsCommand = 36;
inline constexpr std::uint8_t kWriteCompanyCommand = 37;
inline constexpr std::size_t kCompanyTextBytes = 16;
std::vector<std::uint8_t> WriteParamsFrame(const OptionParameterBlock& block); // 190 bytes
// The company text's bytes (at most 16, then zeros) and their glyph bitmap;
// empty when the text has more than 16 bytes.
std::vector<std::uint8_t> CompanyTextFrame(const QByteArray& text, const TextBitmap& glyphs); // 281 bytes
// Puts a logical frame into the link's send buffer and encodes it for the
// wire (TMscomm_global::EncodeFrame); false when it cannot be sent.
bool LoadOptionFrame(const std::vector<std::uint8_t>& frame);
