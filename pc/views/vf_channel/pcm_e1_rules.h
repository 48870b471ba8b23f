#pragma once
// What the PCM tester's E1 window shows beyond plain numbers, without a
// window: the time-slot map with its bandwidth sums, the test pattern's extra
// pair(s) and the report slots they fill, and the layout each frame type gets.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace pcm_e1 {

inline constexpr int kSlotCount = 32;
// The settings group, the result group and the window change by this much
// for an unframed signal, which has no slot map.
inline constexpr int kUnframedShrink = 92;

// "2^20-1" ... "32Bit" for patterns 0-8; empty outside.
QString PatternName(int pattern);
// "." for 0, "*" for 1; empty outside.
QString SlotMark(int digit);

struct SlotMap {
    bool filled = false; // false: both slot texts need 32 characters
    // Row 1 (transmit) and row 2 (receive) of each slot; row 0 is its number.
    std::array<QString, kSlotCount> tx, rx;
    int txSum = 0, rxSum = 0;
    QString txBandwidth, rxBandwidth; // "30*64K"
};
// Slot 0 is the frame slot, slot 16 the signalling slot of the PCM30 kinds
// (frame 0 and 1); neither is counted. A character other than 0 or 1 shows
// nothing and is not counted.
SlotMap BuildSlotMap(const QString& txSlots, const QString& rxSlots, int frame);

struct PatternExtras {
    bool polarity = false; // lbl1/lblv1 and lbl_PRBS/lblv_PRBS, patterns 0-3
    bool userWord = false; // lbl1/lblv1 only, pattern 8
    QString label1, value1, prbs;
    int count = 18; // texts handed to the report
};
// `polarityText` is the polarity code's text in the current language.
PatternExtras BuildPatternExtras(int pattern, int polarityCode, std::int32_t repeat, const QString& polarityText);

// The alarm (warning-second) pairs of the result page, in their form order.
enum Alarm { SignalLoss, PatternLoss, FrameLoss, CasMfLoss, Ais, RemoteMfAlarm, RemoteAlarm, CrcMfLoss,
             kAlarmCount };
// The error-kind pages of pgc_base.
enum ErrorKind { Bit, Fas, Code, Crc4, EBit, kErrorKindCount };

struct FrameLayout {
    std::array<bool, kAlarmCount> alarmShown{};
    std::array<bool, kErrorKindCount> pageShown{};
    bool crcInRemoteMfPlace = false;
    bool slotPanel = true;
    bool flatTabs = false;
    int shrink = 0; // pixels
    bool firstPage = false;
};
// A code outside 0-4 changes nothing.
FrameLayout FrameLayoutFor(int frame);

// The report's frame label: every run of two blanks becomes one.
QString ReportFrameLabel(const QString& caption);

} // namespace pcm_e1
