#pragma once
// A frame-word object of one line that records what the editor calls, in
// order, and on Apply writes its framer's registers as the line would:
// 208 FAS, 209 NFAS, 218 0 while the Sa-mode flag is clear (with it set,
// 210-217 the Si, A and Sa bytes, 54 OR 5 and 218 255). It has the real
// class's six members and no base class, as the editor takes any such class.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RecordingFrameWords {
  public:
    std::uint8_t mode = 0;
    std::uint8_t fas = 0x9B;
    std::uint8_t nfas = 0xDF;
    bool saMode = false;
    std::uint8_t afterNfas[8] = {0, 0x2F, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

    std::vector<std::string> calls;
    std::map<int, int> framer;

    std::uint8_t GetMode() const { return mode; }
    std::uint8_t GetFasWord() const { return fas; }
    std::uint8_t GetNfasWord() const { return nfas; }
    void SetFasWord(std::uint8_t v)
    {
        calls.push_back("SetFasWord(" + std::to_string(v) + ")");
        fas = v;
    }
    void SetNfasWord(std::uint8_t v)
    {
        calls.push_back("SetNfasWord(" + std::to_string(v) + ")");
        nfas = v;
    }
    void Apply(std::uint8_t m)
    {
        calls.push_back("Apply(" + std::to_string(m) + ")");
        mode = m;
        if (m == 0) {
            fas = 0x9B;
            nfas = 0xDF;
        }
        if (saMode) {
            for (int i = 0; i < 8; ++i)
                framer[210 + i] = afterNfas[i];
            framer[54] |= 5;
            framer[208] = fas;
            framer[209] = nfas;
            framer[218] = 255;
        } else {
            framer[208] = fas;
            framer[209] = nfas;
            framer[218] = 0;
        }
    }
};
