#pragma once
// The FPGA's signal routing on the simulated board: which receiver feeds the
// frequency counter and the pattern analyser, from 0x900 bits 0-3 and, for
// drop and insert, the tributary bits of 0x903.
//
//   0            E1 tests: line A (or B on counter input 1)
//   1            G.703 co-directional test: the G.703 port
//   2, 3         datacom test: the datacom port
//   4, 5, 6, 7   interface converter, transmitting E1 / receiving datacom,
//                datacom / E1, E1 / G.703, G.703 / E1: the receiving side
//   14           drop: the E1 line; nothing reaches line A's transmitter
//                from the tributary
//   15           insert, drop and insert: the tributary, G.703 while 0x903
//                bit 3 or 4 is set, else the datacom port
// Other values route the E1 line.
//
// Under the converter routings the device under test sits between the two
// sides looped: what the instrument sends on one side arrives on the other,
// so the receiving port hears the pattern generator (a port whose far side
// the simulator opened hears nothing).
#include <cstdint>

namespace qv::sim {

enum class Receiver : std::uint8_t { E1, Datacom, G703 };

Receiver routedReceiver(std::uint8_t reg900, std::uint8_t reg903);

// Whether the routing feeds line A's transmitter from the tributary on the
// framer's system bus: every routing but drop (14), which only takes
// timeslots off the received line.
bool routingFeedsLineA(std::uint8_t reg900);

} // namespace qv::sim
