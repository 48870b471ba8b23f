#pragma once
// The one place the handheld's screens run a keypad, beside DoMessageBox
// (CQVMessageBox.h) for message boxes. Both can be answered by a hook instead,
// so that tests script the answers and see every request without a window.
#include "input_checks.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

enum class Keypad {
    Names,   // CkeyBoardDlg, the full keyboard
    Numbers, // CkeyNumDlg
    Bits,    // CKey1And0Dlg, the keys 0 and 1
};

struct KeypadRequest {
    QString prompt;
    int inputKind = 0;
    QString initialText;
    Keypad keypad = Keypad::Names;
};

// Runs the keypad with the prompt, input kind and starting text; the accepted
// text, or nullopt when it was cancelled. A refused entry is said by the
// keypad itself, which stays open.
std::optional<QString> RunKeypad(const KeypadRequest& request, QWidget* parent = nullptr);

using KeypadHook = std::function<std::optional<QString>(const KeypadRequest&)>;
// Tests: answers RunKeypad without a window; an empty hook restores the keypads.
void SetKeypadHook(KeypadHook hook);

// The check the keypad applies on OK to text.
InputVerdict CheckKeypadInput(const KeypadRequest& request, const QString& text);

// Installs itself as the hook while it lives and records every request. Each
// answer is typed and OK pressed, as on the keypad: an entry the keypad
// refuses is said through DoMessageBox (caption string 417, error icon) and
// the next answer is tried; nullopt, or no answer left, cancels.
class KeypadRecorder {
  public:
    KeypadRecorder();
    ~KeypadRecorder();
    KeypadRecorder(const KeypadRecorder&) = delete;
    KeypadRecorder& operator=(const KeypadRecorder&) = delete;

    std::vector<KeypadRequest> asked;
    std::deque<std::optional<QString>> answers;
};
