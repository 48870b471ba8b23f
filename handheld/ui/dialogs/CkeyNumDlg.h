#pragma once
// The numeric keypad: digits, '.' and '-' for numbers and network addresses,
// checked on OK by the input kind (durations, dates, offsets, thresholds,
// frequencies, levels, addresses, packet lengths, jitter values).
#include "input_dialog.h"

class CkeyNumDlg : public CInputDlgBase {
  public:
    explicit CkeyNumDlg(QWidget* parent = nullptr);

    static constexpr int kTemplate = 283;
    // Digit keys: '0' is 1062, '1' ... '9' are 1063 ... 1071.
    static int DigitKeyId(int digit) { return digit == 0 ? 1062 : 1062 + digit; }
    static constexpr int kPointId = 1018;
    static constexpr int kMinusId = 1104;

  protected:
    InputVerdict CheckInput(const QString& text) const override
    {
        return CheckNumericInput(InputKind(), text, Prompt());
    }
};
