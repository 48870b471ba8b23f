#pragma once
// The Ethernet ping engine: a console-style routine that prints every reply,
// time-out and the closing statistic into the network test console. It runs
// on the result page's worker and ends early, between requests and in every
// wait, once the run's stop flag is set.
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <span>

namespace qv {
class IcmpLayer;
}

// The count picker's rows: index -> requests and the text shown for it
// (index 3 continuous: 10000, string 508); any other index 0 and "".
int PingCountOf(int index);
QString PingCountText(int index);

// Whether errno from opening the ICMP socket means the program lacks the
// right to it, and the line that tells how to grant it.
bool IcmpNotPermitted(int error);
QString IcmpNotPermittedText();

inline constexpr int kPingTtl = 32;
inline constexpr int kPingTimeoutMs = 1000;
inline constexpr int kPingAfterRunMs = 500;

// One run against target with length-byte requests, count of them per
// address tried, through layer.
void PingHost(const QString& target, int length, int count, qv::IcmpLayer& layer, const std::atomic<bool>& stop);
// The same through the program's ICMP layer, never stopped.
void PingHost(const QString& target, int length, int count);

// The pieces PrintIpOptions prints for the option bytes of a reply, in
// order; the walk stops at an option shorter than 2 bytes or one that runs
// past the end.
QStringList IpOptionPieces(std::span<const std::uint8_t> options);
// Prints each piece through NetWprintf.
void PrintIpOptions(std::span<const std::uint8_t> options);
