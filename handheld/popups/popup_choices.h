#pragma once
// What a one-value setting pop-up shows and how its rows map to the value it
// edits: the title, the rows from the top, the row focused on opening, the
// value OK gives and what the front-panel keys do. Needs no window; the
// pop-up dialogs (setting_popups.h) only show it.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

struct ChoiceRow {
    QString text;
    int value;
};

// What a front-panel key asks of the pop-up.
struct PopupKeyStep {
    enum Kind { kNothing, kOk, kFocus };
    Kind kind = kNothing;
    int row = -1; // the row to focus and scroll fully into view (kFocus)
};

class PopupChoices {
  public:
    QString title;
    QList<ChoiceRow> rows;
    // Whether the front-panel keys work the pop-up (7 OK, 8 up, 16 down).
    bool keys = false;

    // value -> the row focused on opening; the result may lie outside the
    // rows (no row is focused then). Unset: the row that shows the value.
    std::function<int(int value)> openingRule;
    // (focused row, current value) -> the value OK stores; nullopt refuses
    // OK. Unset: the value of the focused row.
    std::function<std::optional<int>(int row, int value)> okRule;

    // The row focused on opening, -1 for none.
    int OpeningRow(int value) const;
    // The value after OK with row focused (-1 for none); nullopt when OK is
    // refused and the pop-up stays open. With no focused row the pop-up keeps
    // the value it was opened on, unless the member has its own answer.
    std::optional<int> ValueAtOk(int row, int value) const;
    // What key code does with row focused (-1 for none). There is no wrap at
    // either end; codes other than 7, 8 and 16 do nothing.
    PopupKeyStep OnKey(int code, int row) const;

    int RowOf(int value) const;
    QStringList RowTexts() const;
};

// The device time-outs' choices, one table for the power-off and the
// backlight time-out: the minutes of each row, 0 for never.
inline constexpr std::array<int, 6> kTimeoutMinutes{2, 5, 10, 30, 60, 0};
// The row of a time-out of so many minutes: 0 the last row (never), 5, 10,
// 30 and 60 their own, any other value (2 among them) the first.
int TimeoutIndexFromMinutes(int minutes);
// A time-out's caption: the minutes and "Минут" without a space, 0 "Никогда".
QString TimeoutCaptionFromMinutes(int minutes);
// The caption of a row's minutes; empty for a row outside the table.
QString TimeoutRowCaption(int row);

// One description per member of the family, named after its pop-up class
// (CSet8bitDlg -> popups::Set8bit), taking that class's arguments and setter
// values.
namespace popups {

PopupChoices Set8bit();
PopupChoices SetCharacterLength();
PopupChoices SetCode();
PopupChoices SetDataSaveLen();
PopupChoices SetDuration();
// errorType: only 2 (code errors) changes the rates offered.
PopupChoices SetErrorInsert(std::uint8_t errorType, int restricted);
// Line code, frame structure and the alarm being inserted.
PopupChoices SetErrorType(std::uint8_t lineCode, std::uint8_t frame, std::uint8_t alarm);
// The termination test's own: line code (0 HDB3, 1 AMI) and frame structure.
PopupChoices SetErrorTypeForTerminal(std::uint8_t lineCode, std::uint8_t frame);
PopupChoices SetFrameType(int framedOnly);
PopupChoices SetFrameType31();
PopupChoices SetInterface();
// The pulse mask test's interface: 0 unbalanced, 1 balanced, then the
// monitoring input bridged on an unbalanced (2) or a balanced (3) line.
PopupChoices SetInterfaceEx();
PopupChoices SetIntertAlarn(std::uint8_t frame);
PopupChoices SetIOMode();
PopupChoices SetLine();
PopupChoices SetMuxDemux();
PopupChoices SetOnOff();
PopupChoices SetOutEdge(int altTitle);
PopupChoices SetParityCheckBit();
PopupChoices SetPolarity();
PopupChoices SetSendMode();
PopupChoices SetSlotMode();
PopupChoices SetStatisticInternal();
PopupChoices SetStopBit(std::uint8_t twoStopBits);
PopupChoices SetTckEdge(int altTitle);
PopupChoices SetTckRes(int g703, int e1, const QString& title);
PopupChoices SetTestMode();
PopupChoices SetTxClk(int receiveTitle);
PopupChoices SetTxDataRate(int shortList);
// The system pages' members: the two time-outs (value the row), beep on
// error and the error-free seconds' display (value the row), and the PC
// link's interface (value the link mode, 1 USB, 2 Ethernet).
PopupChoices SetPowerOffTime();
PopupChoices SetBacklightOffTime();
PopupChoices SetBee();
PopupChoices SetEFS();
PopupChoices SetSystemCommu();
// The judged pulse polarity: 0 negative, 1 positive.
PopupChoices SetVP();
// The Ethernet ping's count: value the row (5, 10, 15, continuous).
PopupChoices SetPingCount();
// The trace route's time-out: value the row (1000 to 5000 ms).
PopupChoices SetOverTime();
// The DDN ping's link protocol (PPP, HDLC, Frame Relay) and packet rate.
PopupChoices SetProtocol();
PopupChoices SetPacketRate();

} // namespace popups
