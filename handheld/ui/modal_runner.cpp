/*
 * Runs a keypad dialog for a request, or hands the request to an installed hook instead.
 * KeypadRecorder is such a hook: it replays scripted answers through the same checks the keypad
 * applies on OK. The hook lives in a function-local static, so it exists before its first use.
 */
#include "modal_runner.h"

#include "CKey1And0Dlg.h"
#include "CQVMessageBox.h"
#include "CkeyBoardDlg.h"
#include "CkeyNumDlg.h"
#include "string_table.h"

#include <memory>

namespace {

constexpr int kErrorCaption = 417;
constexpr int kErrorIconKind = 3;

KeypadHook& keypadHook()
{
    static KeypadHook hook;
    return hook;
}

std::unique_ptr<CInputDlgBase> makeKeypad(Keypad keypad, QWidget* parent)
{
    switch (keypad) {
    case Keypad::Numbers:
        return std::make_unique<CkeyNumDlg>(parent);
    case Keypad::Bits:
        return std::make_unique<CKey1And0Dlg>(parent);
    case Keypad::Names:
        break;
    }
    // Names, and any value outside the enum, get the full keyboard.
    return std::make_unique<CkeyBoardDlg>(parent);
}

} // namespace

std::optional<QString> RunKeypad(const KeypadRequest& request, QWidget* parent)
{
    if (const KeypadHook& hook = keypadHook())
        return hook(request);
    // The dialog is owned here and destroyed on return, after its text has been read.
    const std::unique_ptr<CInputDlgBase> keypad = makeKeypad(request.keypad, parent);
    keypad->SetPrompt(request.prompt);
    keypad->SetInputKind(request.inputKind);
    keypad->SetText(request.initialText);
    if (keypad->DoModal() != IDOK)
        return std::nullopt;
    return keypad->GetText();
}

void SetKeypadHook(KeypadHook hook)
{
    keypadHook() = std::move(hook);
}

InputVerdict CheckKeypadInput(const KeypadRequest& request, const QString& text)
{
    switch (request.keypad) {
    case Keypad::Numbers:
        return CheckNumericInput(request.inputKind, text, request.prompt);
    case Keypad::Bits:
        return CheckBitInput(request.inputKind, text);
    case Keypad::Names:
        break;
    }
    return CheckKeyboardInput(request.inputKind, text);
}

KeypadRecorder::KeypadRecorder()
{
    // The lambda keeps this, so the recorder must outlive any RunKeypad call it answers. Answers
    // are used in order across all requests, and a request is recorded even when no answer is left
    // for it.
    SetKeypadHook([this](const KeypadRequest& request) -> std::optional<QString> {
        asked.push_back(request);
        while (!answers.empty()) {
            const std::optional<QString> answer = answers.front();
            answers.pop_front();
            if (!answer)
                return std::nullopt;
            const InputVerdict verdict = CheckKeypadInput(request, *answer);
            if (verdict.outcome == InputVerdict::Accept)
                return answer;
            // A kind without a check leaves the keypad open without a word.
            if (verdict.outcome == InputVerdict::Refuse)
                DoMessageBox(LoadStringById(kErrorCaption), verdict.message, 1, kErrorIconKind);
        }
        return std::nullopt;
    });
}

KeypadRecorder::~KeypadRecorder()
{
    // Installs the empty hook, not whatever hook was there before this recorder.
    SetKeypadHook({});
}
