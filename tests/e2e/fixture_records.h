#pragma once
// The stored records of the end-to-end handheld: what hh_fixture writes into
// its database with the handheld's own storage code, and what the test expects
// the desktop to have stored after an upload. Plain values only, so that both
// programs' sides can include it.
#include <array>
#include <cstdint>

namespace e2e {

struct Time {
    int year, month, day, hour, minute, second;
};

// The settings a record is stored with, by the handheld's names; which of them
// a function type keeps is the handheld's business (its settings table), which
// of them the desktop shows follows from the record package.
struct Settings {
    std::uint8_t LineInterface1, HDB3AIM, FrameType, Pattern, Polarity;
    std::uint16_t Slots[4];
    std::uint8_t TxClkType;
    std::int16_t TxClkDif;
    std::uint8_t TxExternClk, TxIdleWord, ErrorType, ErrorMode, ErrorRatio;
    std::uint32_t Pattern32;
    // Datacom: interface, DTE/DCE, sync/async, data bits, stop bits, parity,
    // async rate, TX clock mode/edge/out edge, RX clock mode/edge, sync rate.
    std::array<std::uint8_t, 13> Datacom;
    std::uint8_t SpeedN;
    // Jitter.
    std::uint8_t HitThreshold;
    std::int32_t JitterFreq;
    float JitterAmpl;
};

// One channel's analysis results.
struct Channel {
    std::uint64_t TotalError[5]; // bit, FAS, code, CRC-4, E-bit
    std::uint32_t Efs[5];
    float BaiscEfs[5];
    float AvgErrorRatio[5];
    std::uint64_t TotalBlock, TotalEB, TotalBBE;
    float AvgErrorRatioB;
    // Signal loss, clock loss, AIS, pattern loss, clock slip, remote alarm,
    // remote multiframe alarm, frame loss, CRC multiframe loss, CAS multiframe
    // loss, octet loss: the order of the record package.
    std::uint32_t Alarms[11];
    std::uint32_t RxES, RxSES, RxUnavail, TxES, TxSES, TxUnavail;
    std::uint32_t Freq;
    float FreqDif;
    std::uint8_t Level;
};

// The results of the main channel only.
struct MainResults {
    std::uint32_t Es821, Ses821, Dm821Seconds, Unavail821;
    float Es821Percent, Ses821Percent, Dm821Percent, Unavail821Percent;
    std::uint32_t Es826, Ses826, Unavail826;
    std::uint64_t Bbe826;
    float Es826Percent, Ses826Percent, Unavail826Percent, Bber;
    // Jitter results.
    std::uint16_t CurPeakPeak, CurPlusPeak, TotalPeakPeak, TotalPlusPeak;
    std::uint32_t TotalHitSecs, TotalHitFreeSecs;
};

// One closed one-minute period of an event log; every one has a count.
struct Event {
    Time end;
    std::uint32_t SignalLoss, AIS, FrameLoss, ClockSlip;
    std::uint32_t Fas, Crc4, EBit, Code, Bit;
};

struct Record {
    const char* Name; // UTF-8
    std::uint8_t FunctionType;
    Time Start, Stop;
    std::uint32_t TestSeconds;
    int EventCount[2]; // main channel, second channel
};

// Termination, monitoring (both channels), datacom and jitter tests; the first
// name is Cyrillic, the last fills all 30 characters a name may have.
inline constexpr std::array<Record, 4> kRecords{{
    {"Линия 2М Север-7", 0, {2024, 5, 7, 8, 0, 0}, {2024, 5, 7, 9, 0, 0}, 3600, {3, 0}},
    {"Monitor A+B", 1, {2024, 5, 7, 10, 15, 30}, {2024, 5, 7, 10, 45, 30}, 1800, {2, 4}},
    {"Datacom V.35 DTE", 9, {2024, 6, 1, 23, 59, 0}, {2024, 6, 2, 0, 9, 0}, 600, {1, 0}},
    {"Jitter 2048 kbit/s at node 170", 7, {2024, 6, 3, 7, 0, 5}, {2024, 6, 3, 7, 1, 5}, 60, {0, 0}},
}};

// The settings of record k; patterns stay in the ranges the desktop keeps as
// they are (it marks a pattern past them in the polarity column).
inline Settings SettingsOf(std::size_t k)
{
    Settings s{};
    const auto n = static_cast<std::uint8_t>(k);
    s.LineInterface1 = static_cast<std::uint8_t>(1 + n);
    s.HDB3AIM = 1;
    s.FrameType = static_cast<std::uint8_t>(2 + n % 3);
    s.Pattern = static_cast<std::uint8_t>(1 + n % 3);
    s.Polarity = 1;
    s.Slots[0] = static_cast<std::uint16_t>(0xFFFE - n);
    s.Slots[1] = static_cast<std::uint16_t>(0x7FFF - n);
    s.Slots[2] = static_cast<std::uint16_t>(0x00F0 + n);
    s.Slots[3] = static_cast<std::uint16_t>(0x0F00 + n);
    s.TxClkType = 2;
    s.TxClkDif = static_cast<std::int16_t>(-37 - n);
    s.TxExternClk = 1;
    s.TxIdleWord = 0xD5;
    s.ErrorType = 3;
    s.ErrorMode = 1; // otherwise the desktop shows the rate as 10
    s.ErrorRatio = static_cast<std::uint8_t>(4 + n);
    s.Pattern32 = 0x8000A5C3u + n;
    s.Datacom = {1, 1, 0, 8, 1, 2, 5, 1, 0, 1, 2, 1, 9};
    s.SpeedN = 30;
    s.HitThreshold = 15;
    s.JitterFreq = 2400;
    s.JitterAmpl = 0.375f;
    return s;
}

// The results of channel c (0 main, 1 second) of record k. The 64-bit
// counters pass 2^32, so that both halves travel.
inline Channel ChannelOf(std::size_t k, int c)
{
    Channel ch{};
    const auto base = static_cast<std::uint32_t>(1000 * (k + 1) + 100 * c);
    for (int i = 0; i < 5; ++i) {
        ch.TotalError[i] = (std::uint64_t{k + 1} << 32) + base + 11u * i;
        ch.Efs[i] = base + 3u * i;
        ch.BaiscEfs[i] = 0.5f + static_cast<float>(i) + static_cast<float>(c);
        ch.AvgErrorRatio[i] = 1.25e-6f * static_cast<float>(i + 1 + c);
    }
    ch.TotalBlock = (std::uint64_t{3} << 32) + base;
    ch.TotalEB = base + 7;
    ch.TotalBBE = base + 9;
    ch.AvgErrorRatioB = 2.5e-7f * static_cast<float>(k + 1);
    for (int i = 0; i < 11; ++i)
        ch.Alarms[i] = base + 20u + static_cast<std::uint32_t>(i);
    ch.RxES = base + 40;
    ch.RxSES = base + 41;
    ch.RxUnavail = base + 42;
    ch.TxES = base + 43;
    ch.TxSES = base + 44;
    ch.TxUnavail = base + 45;
    ch.Freq = 2048000u + static_cast<std::uint32_t>(k) + static_cast<std::uint32_t>(c);
    ch.FreqDif = -1.5f - static_cast<float>(c);
    ch.Level = static_cast<std::uint8_t>(3 + c);
    return ch;
}

inline MainResults MainResultsOf(std::size_t k)
{
    const auto n = static_cast<std::uint32_t>(k);
    MainResults m{};
    m.Es821 = 10 + n;
    m.Ses821 = 5 + n;
    m.Dm821Seconds = 600 * (n + 1); // the desktop keeps minutes
    m.Unavail821 = 2 + n;
    m.Es821Percent = 0.25f;
    m.Ses821Percent = 0.125f;
    m.Dm821Percent = 1.5f;
    m.Unavail821Percent = 0.0625f;
    m.Es826 = 12 + n;
    m.Ses826 = 6 + n;
    m.Unavail826 = 3 + n;
    m.Bbe826 = (std::uint64_t{1} << 33) + 77 + n;
    m.Es826Percent = 0.75f;
    m.Ses826Percent = 0.375f;
    m.Unavail826Percent = 0.1875f;
    m.Bber = 3.0e-5f;
    m.CurPeakPeak = static_cast<std::uint16_t>(120 + n);
    m.CurPlusPeak = static_cast<std::uint16_t>(60 + n);
    m.TotalPeakPeak = static_cast<std::uint16_t>(250 + n);
    m.TotalPlusPeak = static_cast<std::uint16_t>(130 + n);
    m.TotalHitSecs = 14 + n;
    m.TotalHitFreeSecs = 46 + n;
    return m;
}

// Event i of channel c of record k: one-minute periods from the record's start.
inline Event EventOf(std::size_t k, int c, int i)
{
    const Record& r = kRecords[k];
    Event e{};
    // No record's events run past the end of a month.
    int minute = r.Start.minute + i + 1;
    int hour = r.Start.hour + minute / 60;
    minute %= 60;
    e.end = {r.Start.year, r.Start.month, r.Start.day + hour / 24, hour % 24, minute, r.Start.second};
    const auto v = static_cast<std::uint32_t>(10 * (k + 1) + 5 * c + i);
    // Every other period has alarms; every one has errors.
    if (i % 2 == 0) {
        e.SignalLoss = v;
        e.FrameLoss = 1;
    } else {
        e.AIS = 2;
        e.ClockSlip = 1;
    }
    e.Fas = v + 1;
    e.Crc4 = i == 1 ? 0 : v + 2;
    e.EBit = v + 3;
    e.Code = 0x10000u + v;
    e.Bit = i == 2 ? 0 : 7 * v;
    return e;
}

} // namespace e2e
