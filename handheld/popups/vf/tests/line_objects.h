#pragma once
// The line's own frame words and TS16 settings, at their defaults on a fresh
// simulated board, behind wrappers that log what an editor calls on them
// (they have the real classes' members and no base class, as the editors
// take any such class).
#include "CE1FrameWords.h"
#include "CE1Line.h"
#include "fresh_hardware.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LoggedFrameWords {
  public:
    explicit LoggedFrameWords(CE1FrameWords& words) : w(words) {}
    CE1FrameWords& w;
    std::vector<std::string> calls;

    void GetNfasWords(std::uint8_t words[8]) const { w.GetNfasWords(words); }
    void SetSaFromNfasWords(const std::uint8_t words[8])
    {
        calls.push_back("SetSaFromNfasWords");
        w.SetSaFromNfasWords(words);
    }
    void Apply(std::uint8_t mode)
    {
        calls.push_back("Apply(" + std::to_string(mode) + ")");
        w.Apply(mode);
    }
};

class LoggedTs16 {
  public:
    explicit LoggedTs16(CE1Ts16Settings& settings) : s(settings) {}
    CE1Ts16Settings& s;
    std::vector<std::string> calls;

    void GetSignallingTable(std::uint8_t t[32]) const { s.GetSignallingTable(t); }
    void GetDataTable(std::uint8_t t[17]) const { s.GetDataTable(t); }
    void SetSignallingTable(const std::uint8_t t[32])
    {
        calls.push_back("SetSignallingTable");
        s.SetSignallingTable(t);
    }
    void SetDataTable(const std::uint8_t t[17])
    {
        calls.push_back("SetDataTable");
        s.SetDataTable(t);
    }
    int IsSignallingUniform() const { return s.IsSignallingUniform(); }
    int IsDataUniform() const { return s.IsDataUniform(); }
    void Apply(std::uint8_t mode)
    {
        calls.push_back("Apply(" + std::to_string(mode) + ")");
        s.Apply(mode);
    }

    std::vector<int> signalling() const
    {
        std::uint8_t t[32] = {};
        s.GetSignallingTable(t);
        return {std::begin(t), std::end(t)};
    }
    std::vector<int> data() const
    {
        std::uint8_t t[17] = {};
        s.GetDataTable(t);
        return {std::begin(t), std::end(t)};
    }
};

// Line A's objects at their defaults on a fresh board.
class LineObjectsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        hw_ = std::make_unique<FreshHardware>(0);
        CE1Line::GetLineA().GetFrameWords().SetDefaults();
        CE1Line::GetLineA().GetTs16Settings().SetDefaults();
        words_ = std::make_unique<LoggedFrameWords>(CE1Line::GetLineA().GetFrameWords());
        ts16_ = std::make_unique<LoggedTs16>(CE1Line::GetLineA().GetTs16Settings());
    }
    void TearDown() override
    {
        words_.reset();
        ts16_.reset();
        hw_.reset();
    }
    LoggedFrameWords& words() { return *words_; }
    LoggedTs16& ts16() { return *ts16_; }

  private:
    std::unique_ptr<FreshHardware> hw_;
    std::unique_ptr<LoggedFrameWords> words_;
    std::unique_ptr<LoggedTs16> ts16_;
};
