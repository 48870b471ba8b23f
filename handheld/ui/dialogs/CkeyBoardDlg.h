#pragma once
// The name keyboard: letters in two cases (Shift switches all 26 and stays),
// digits, punctuation and a space bar. Kind 19 takes a record or configuration
// name (not blank, at most 30 characters trimmed), kind 29 any destination.
#include "input_dialog.h"

class CkeyBoardDlg : public CInputDlgBase {
  public:
    explicit CkeyBoardDlg(QWidget* parent = nullptr);

    bool IsUpperCase() const { return upperCase_; }

    static constexpr int kTemplate = 185;
    static constexpr int kShiftId = 1106;
    static constexpr int kSpaceId = 1107;
    // Letter keys: 1072 'A' ... 1096 'Y', then 1101 'Z'.
    static int LetterKeyId(QChar letter);

  protected:
    InputVerdict CheckInput(const QString& text) const override
    {
        return CheckKeyboardInput(InputKind(), text);
    }
    void OnCommand(int id) override;

  private:
    void addLetterRow(int y, const char* letters, const int* xs);
    void toggleShift();

    bool upperCase_ = true;
};
