#pragma once
// What the three input dialogs share: the prompt and entry field, the setters
// the callers use (SetPrompt, SetInputKind, SetText, DoModal, then GetText
// after result 1), the path from an on-screen key to the field with its length
// limit, and OK with the dialog's check for the input kind.
//
// The front-panel keys do nothing here: the dialogs are worked by their own
// keys, and typing into the field edits it.
#include "CShadowDlg.h"
#include "input_checks.h"

#include <QHash>

class CEditEx;
class CSkinButton;
class QLabel;

class CInputDlgBase : public CShadowDlg {
  public:
    void SetPrompt(const QString& prompt) { prompt_ = prompt; }
    void SetText(const QString& text) { text_ = text; }
    void SetInputKind(int kind) { kind_ = kind; }
    // The entered text as last read from the field.
    QString GetText() const { return text_; }

    int InputKind() const { return kind_; }
    const QString& Prompt() const { return prompt_; }
    CEditEx* Field() const { return field_; }
    // An on-screen key (not OK, Cancel or Shift): the character goes to the field.
    void PressKey(int code);

    static constexpr int kPromptId = 1053;
    static constexpr int kFieldId = 1054;
    static constexpr int kCaretLeftId = 1028;
    static constexpr int kCaretRightId = 1455;
    static constexpr int kClearId = 1124;
    static constexpr int kBackspaceId = 1061;

  protected:
    // maxLength: the longest text the keys can leave in the field.
    CInputDlgBase(int templateId, int maxLength, QWidget* parent);

    // The check OK applies for the input kind.
    virtual InputVerdict CheckInput(const QString& text) const = 0;

    void AddPromptAndField(int promptX, int promptY, int promptW, int promptH, int fieldX, int fieldY,
                           int fieldW, int fieldH);
    // The caret-left, caret-right, clear and backspace keys in one row.
    void AddEditingKeys(int y, int x0, int x1, int x2, int x3, int w, int h);
    // A key that sends code to the field.
    CSkinButton* AddKey(int id, const QString& caption, int code, int x, int y, int w, int h);
    void AddOkCancel(int y, int okX, int cancelX, int w, int h);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

  private:
    int maxLength_;
    QString text_;
    QString prompt_;
    int kind_ = -1;
    QLabel* promptLabel_ = nullptr;
    CEditEx* field_ = nullptr;
    QHash<int, int> keyCodes_;
};
