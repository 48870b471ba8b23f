/*
 * Lays out the numeric keypad's prompt, field, editing keys, digit grid, '.' and '-' keys, and OK
 * and Cancel. Each typing key is registered through AddKey, so the base class sends its character
 * on a press.
 */
#include "CkeyNumDlg.h"

CkeyNumDlg::CkeyNumDlg(QWidget* parent) : CInputDlgBase(kTemplate, 29, parent)
{
    AddPromptAndField(5, 2, 124, 12, 3, 16, 128, 13);
    AddEditingKeys(33, 5, 35, 65, 95, 30, 17);
    constexpr int xs[] = {4, 45, 86};
    constexpr int rows[] = {58, 83, 108};
    // 7 8 9 / 4 5 6 / 1 2 3, then 0 . -
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Row 0 gives 7, 8, 9, and row 2, column 0 gives 7 - 6 + 0 = 1.
            const int digit = 7 - 3 * row + col;
            AddKey(DigitKeyId(digit), QString::number(digit), '0' + digit, xs[col], rows[row], 40, 24);
        }
    AddKey(DigitKeyId(0), QStringLiteral("0"), '0', xs[0], 133, 40, 24);
    AddKey(kPointId, QStringLiteral("."), '.', xs[1], 133, 40, 24);
    AddKey(kMinusId, QStringLiteral("-"), '-', xs[2], 133, 40, 24);
    AddOkCancel(164, 3, 67, 64, 28);
}
