#pragma once
// Names and texts the telecontrol engine shares with its callers. All texts
// are 8-bit: captures are ASCII hex, the protocol names and verdicts are GBK
// bytes (a Chinese character counts two). They become Unicode only where they
// reach a widget, a report cell or a file.
#include <array>
#include <string>
#include <string_view>

namespace qv::tc {

// The protocol names in the engine's order; callers index them this way. The
// instrument's own protocol codes follow another order.
inline constexpr std::array<std::string_view, 17> ProtocolNames = {
    "IEC101",
    "CDT",
    "\xCE\xDE\xB9\xE6\xD4\xBC", // 无规约
    "\xBB\xAA\xB6\xAB"
    "101", // 华东101
    "DISA",
    "XT9702",
    "IEC102",
    "SC1801",
    "N4F",
    "CDT-D709",
    "\xB9\xFA\xB1\xEA"
    "101", // 国标101
    "\xB9\xE3\xB6\xAB"
    "101", // 广东101
    "IEC103",
    "DNP",
    "IEC104",
    "\xC4\xCF\xB7\xBD"
    "103", // 南方103
    "\xB9\xE3\xB6\xAB"
    "104", // 广东104
};

// Indexes of ProtocolNames that the checks and cuts name.
enum ProtocolIndex : int {
    ProtoIec101 = 0,
    ProtoCdt = 1,
    ProtoNone = 2,
    ProtoEastChina101 = 3,
    ProtoDisa = 4,
    ProtoXt9702 = 5,
    ProtoIec102 = 6,
    ProtoSc1801 = 7,
    ProtoN4f = 8,
    ProtoCdtD709 = 9,
    ProtoNational101 = 10,
    ProtoGuangdong101 = 11,
    ProtoIec103 = 12,
    ProtoDnp = 13,
    ProtoIec104 = 14,
    ProtoSouth103 = 15,
};

// The protocol name is the ProtocolNames entry at index.
inline bool IsProtocol(std::string_view name, ProtocolIndex index)
{
    return name == ProtocolNames[index];
}

// The two views: monitoring and master-station simulation rules.
inline constexpr std::string_view ViewMonitoring = "BW";
inline constexpr std::string_view ViewSimulation = "FZ";

// Verdict codes; they index VerdictTexts.
enum Verdict : int { VerdictCorrect = 0, VerdictError = 1, VerdictInvalid = 2 };

inline constexpr std::array<std::string_view, 5> VerdictTexts = {
    "\xBD\xE1\xB9\xFB\xA3\xBA\xB1\xA8\xCE\xC4\xD5\xFD\xC8\xB7", // 结果：报文正确
    "\xBD\xE1\xB9\xFB\xA3\xBA\xB1\xA8\xCE\xC4\xB4\xED\xCE\xF3", // 结果：报文错误
    "\xBD\xE1\xB9\xFB\xA3\xBA\xB1\xA8\xCE\xC4\xCE\xDE\xD0\xA7", // 结果：报文无效
    "\xBD\xE1\xB9\xFB\xA3\xBA",         // 结果： (callers find verdict lines by it)
    "\xC1\xAC\xBD\xD3\xB6\xCC\xD6\xA1", // 连接短帧 (the single-character ack E5)
};
enum VerdictTextIndex : int { VerdictPrefix = 3, VerdictShortAck = 4 };

// Frame marks, found by plain text search (not aligned to byte pairs).
inline constexpr std::string_view MarkVariable = "68";
inline constexpr std::string_view MarkFixed = "10";
inline constexpr std::string_view MarkEnd = "16";
inline constexpr std::string_view MarkShortAck = "E5";
inline constexpr std::string_view CdtSyncEb90 = "EB90EB90EB90";
inline constexpr std::string_view CdtSyncD709 = "D709D709D709";

// Without leading and trailing characters of codes 0 to 32.
std::string_view Trimmed(std::string_view text);

// The display form of hex text: groups of two characters, each followed by one
// blank; a blank or line break inside a pair is closed up, and a lone last
// character is a group of its own ("AB C DEF" -> "AB CD EF ", "ABC" -> "AB C ").
std::string SpaceHexPairs(std::string_view text);

} // namespace qv::tc
