#include "CEditEx.h"

CEditEx::CEditEx(QWidget* parent) : QLineEdit(parent) {}

void CEditEx::SendChar(int code)
{
    // The caret keys start from the selection's start (or the caret) and leave
    // an empty selection; the field keeps the caret inside the text.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    switch (code) {
    case kCaretLeft:
        setCursorPosition(std::max(0, start - 1));
        break;
    case kCaretRight:
        setCursorPosition(std::min(static_cast<int>(text().size()), start + 1));
        break;
    case kClear:
        selectAll();
        del();
        break;
    case kBackspace:
        backspace();
        break;
    default:
        insert(QString(QChar(static_cast<char16_t>(code))));
    }
}
