#pragma once
// The G.703 co-directional port and the datacom port's interchange circuits
// as the FPGA's status inputs show them on the simulated board. The G.703
// port drives its bits from the start (its own signal looped back, with octet
// timing) until the raw status byte is given (SimulatedBoard::setFpgaInput),
// and again once its knob is set; the datacom port's bits read as the raw
// status bytes say until its knob is set.
//
//   0x904 bit 3  G.703 signal present
//   0x904 bit 2  G.703 octet timing lost: set while octet timing is on (0x902
//                bit 5 low) and the port hears no signal with octet timing
// The G.703 port also hears AIS (all ones) or, unless its far side loops it
// back, a far end's own pattern; the pattern analyser listens to it under
// G.703 routing (sim_routing.h) at 64 kbit/s.
//   0x904 bits 4, 5, 6  datacom received-data activity and the two clock
//                activities, active low (0 while active)
//   0x905 bits 0, 1, 2  the datacom peer's control leads, 1 while on
// The instrument's own control leads are 0x902 bits 2, 3, 4, active low: the
// peer reads them (SimulatedBoard::datacomPeerInputs).
#include "sim_e1.h"

#include <cstdint>

namespace qv::sim {

struct G703Port {
    bool signal = true;
    bool octetTiming = true;
    bool ais = false;
    bool looped = true;     // what the port sends comes back
    TestPattern farPattern; // else what the far end sends (2^15-1 unless told)
};

// What the G.703 port's receiver gives the pattern analyser.
struct G703Reception {
    bool routed = false; // the analyser listens to the port
    bool present = false;
    bool ais = false;
    bool looped = true;
    TestPattern pattern; // the far end's, when not looped
};

struct DatacomLeads {
    bool dataActivity = true;
    bool clockActivity1 = true; // 0x904 bit 5
    bool clockActivity2 = true; // 0x904 bit 6
    std::uint8_t peerLeads = 0; // bits 0-2 as 0x905 shows them
};

// The G.703 port's 64 kbit/s clock, which the frequency counter sees under routing 1.
inline constexpr std::uint32_t kG703ClockHz = 64000;

class AuxPorts {
  public:
    void setG703(const G703Port& port)
    {
        g703_ = port;
        g703Set_ = true;
    }
    // The raw 0x904 was given: the G.703 bits read as it says until setG703.
    void followRawG703() { g703Set_ = false; }
    G703Port g703() const { return g703_; }
    void setDatacom(const DatacomLeads& leads)
    {
        datacom_ = leads;
        datacomSet_ = true;
    }
    DatacomLeads datacom() const { return datacom_; }
    // The leads knob was given (it stands until a datacom medium is).
    bool datacomSet() const { return datacomSet_; }
    void clearDatacom() { datacomSet_ = false; }

    // The status bytes as read: raw input bytes with the ports' bits laid over.
    std::uint8_t status904(std::uint8_t raw, std::uint8_t reg902) const;
    std::uint8_t status905(std::uint8_t raw) const;
    // What the counter counts on the G.703 port's clock (0 without signal).
    std::uint32_t g703ClockHz() const { return g703_.signal ? kG703ClockHz : 0; }
    // The instrument's leads 0x902 bits 2-4 (active low) as bits 0-2, 1 while on.
    static std::uint8_t peerInputs(std::uint8_t reg902)
    {
        return static_cast<std::uint8_t>(~reg902 >> 2 & 7u);
    }

  private:
    G703Port g703_;
    DatacomLeads datacom_;
    bool g703Set_ = true;
    bool datacomSet_ = false;
};

} // namespace qv::sim
