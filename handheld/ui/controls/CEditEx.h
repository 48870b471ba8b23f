#pragma once
// The entry field of the input dialogs: an ordinary edit field that also takes
// the on-screen keys' character codes, three of which edit instead of typing.
#include <QLineEdit>

class CEditEx : public QLineEdit {
  public:
    explicit CEditEx(QWidget* parent = nullptr);

    // Character codes of the caret and clear keys.
    static constexpr int kCaretLeft = 200;
    static constexpr int kCaretRight = 201;
    static constexpr int kClear = 202;
    static constexpr int kBackspace = 8;

    // A character from a key: 200 caret one left, 201 one right, 202 erase
    // everything, 8 delete before the caret, anything else is typed at the
    // caret (replacing a selection).
    void SendChar(int code);
};
