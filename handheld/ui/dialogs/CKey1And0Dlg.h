#pragma once
// The bit keypad: two large keys "1" and "0" for bit patterns of up to 32
// characters, checked on OK by the input kind (32-bit pattern, 8-bit words,
// 4-bit nibbles, single bits, the Sa4-Sa8 bits).
#include "input_dialog.h"

class CKey1And0Dlg : public CInputDlgBase {
  public:
    explicit CKey1And0Dlg(QWidget* parent = nullptr);

    static constexpr int kTemplate = 282;
    static constexpr int kOneId = 1063;
    static constexpr int kZeroId = 1062;

  protected:
    InputVerdict CheckInput(const QString& text) const override { return CheckBitInput(InputKind(), text); }
};
