#pragma once
// Event lists of E1 records and their rows of Event_QV4830_Struct.
//
// An event list holds one entry per statistics period of a channel: a channel
// marker, the end of the period, two bytes of alarm flags, a count mask and one
// 32-bit count for every set mask bit (10 to 30 bytes). The three E1 families
// share the decoding and differ in the markers they accept and the columns
// they store (TEventVariant).
#include "byte_reader.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr std::uint8_t kChannel1Marker = 0xFE;
inline constexpr std::uint8_t kChannel2Marker = 0xFC;

struct TEventVariant {
    const char* Name;
    bool AcceptsChannel2;   // 0xFC gives a channel-2 row; otherwise it ends the list
    int FurtherFlagsStored; // how many flags of the entry's byte 8 (from bit 0) have columns
    bool StoresChannel;     // Is_reslut_main is written
};

inline constexpr TEventVariant kQV4810Events{"QV4810", false, 1, false};
inline constexpr TEventVariant kQV4820Events{"QV4820", false, 3, false};
inline constexpr TEventVariant kQV4830Events{"QV4830", true, 3, true};

// The values of one event row.
struct T2m_event_table_data {
    QString bianh;
    QString event_start_time;
    QString event_stop_time;
    // Byte 7, bit 0 first.
    std::uint8_t signal_loss_event = 0, ais_event = 0, frame_ls_event = 0, crc_mf_ls_event = 0,
                 cas_mf_ls_event = 0, pattern_loss_event = 0, rm_alm_event = 0, rm_mf_alm_event = 0;
    std::uint32_t Fas_event = 0, Cord_event = 0, Crc4_event = 0, E_bit_event = 0, Error_count_event = 0;
    // Byte 8, bit 0 first.
    std::uint8_t clock_slip_event = 0, Octet_loss_event = 0, Clock_loss_event = 0;
    // 11 channel 1, 10 channel 2.
    std::uint8_t Is_reslut_main = 0;
};

// Minutes of a statistics period code (0 1 minute, 1 15 minutes, 2 60 minutes);
// throws TParseError for any other code.
int EventPeriodMinutes(std::uint8_t periodCode);
// Decodes the entries of the list up to its end or the first marker the variant
// does not accept. Throws qv::BoundsError when an entry runs past the list,
// TParseError when an entry's time is impossible or the period code is unknown.
std::vector<T2m_event_table_data> DecodeEventList(const qv::ByteReader& list, std::uint8_t periodCode,
                                                  const TEventVariant& variant);
