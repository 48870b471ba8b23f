#pragma once
// Frames several engine tests feed in, as the captures hold them (upper-case
// hex, no spaces).
#include "tc_texts.h"

#include <string>

// The East China 101 protocol's name.
inline const std::string kEastChina101(qv::tc::ProtocolNames[qv::tc::ProtoEastChina101]);

// A CDT frame: sync word, control word announcing two information words, and
// the two words (all check codes hold).
inline const std::string kCdtFrame = "EB90EB90EB90"
                                     "71610201028D"
                                     "00010203041C0105060708FD";

// IEC 101 frames: a fixed-length one and a variable-length one.
inline const std::string kFixed = "107B017C16";
inline const std::string kVariable = "680909680801640106010000148916";
