/*
 * Lays out the bit keypad in dialog units: a prompt and field, the editing keys, the large "1" and
 * "0" keys, and OK and Cancel.
 */
#include "CKey1And0Dlg.h"

CKey1And0Dlg::CKey1And0Dlg(QWidget* parent) : CInputDlgBase(kTemplate, 32, parent)
{
    AddPromptAndField(5, 3, 121, 19, 3, 28, 128, 13);
    AddEditingKeys(44, 7, 37, 67, 97, 30, 18);
    AddKey(kOneId, QStringLiteral("1"), '1', 6, 68, 121, 41);
    AddKey(kZeroId, QStringLiteral("0"), '0', 6, 113, 121, 41);
    AddOkCancel(161, 2, 66, 64, 32);
}
