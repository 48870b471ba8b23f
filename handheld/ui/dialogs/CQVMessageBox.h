#pragma once
// The handheld's own message box: a title bar, a message with one of four
// icons, and "OK" alone or "Да" and "Нет". Enter (front-panel OK) answers OK.
#include "hh_dialog.h"

#include <QPixmap>

#include <deque>
#include <functional>
#include <vector>

class CColorLabel;
class CSkinButton;

class CQVMessageBox : public HhDialog {
  public:
    explicit CQVMessageBox(QWidget* parent = nullptr);

    void SetCaption(const QString& caption) { caption_ = caption; }
    void SetText(const QString& text) { text_ = text; }
    // 0 information, 1 question, 2 warning, 3 error; any other: no icon.
    void SetIconKind(int kind) { iconKind_ = kind; }
    // 1: only "OK"; any other value: "Да" and "Нет".
    void SetOneButton(int flag) { oneButton_ = flag; }

    bool HasIcon() const { return !icon_.isNull(); }
    // The rectangle that frames the message (dialog coordinates); no text is
    // drawn outside it.
    QRect MessageArea() const;
    // Where the message text lies (dialog coordinates), for the look's checks.
    QRect TextRect() const;
    // The font the message is drawn with: the message font, or a smaller one
    // when the text would not fit the message area otherwise.
    const QFont& MessageFont() const { return messageFont_; }

  protected:
    bool OnInitDialog() override;
    bool OnWindowMessage(qv::MessageEvent& m) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    // Chooses the message font and, for a text that does not fit even at the
    // smallest size, lets the box grow downwards within the screen.
    void FitMessage();

    QString caption_;
    QString text_;
    int iconKind_ = -1;
    int oneButton_ = 1;
    QPixmap icon_;
    QFont messageFont_;
};

constexpr int kMessageBoxTemplate = 276;

// The size of a message text laid out as the box draws it: lines broken at
// word boundaries (within a word only when it is longer than the width), at
// most `width` pixels wide.
QSize MessageTextSize(const QFont& font, int width, const QString& text);

// Runs the message box; 1 when "OK" or "Да" closed it, 2 when "Нет" did.
int DoMessageBox(const QString& caption, const QString& text, int oneButton, int iconKind);

// What DoMessageBox was asked to show.
struct MessageBoxCall {
    QString caption;
    QString text;
    int oneButton = 1;
    int iconKind = 0;
};
using MessageBoxHook = std::function<int(const MessageBoxCall&)>;
// Tests: answers DoMessageBox without a window; an empty hook restores it.
void SetMessageBoxHook(MessageBoxHook hook);
// Whether a box DoMessageBox runs now can be answered: a hook answers it, or
// a screen shows it (not so on the offscreen and minimal platforms).
bool CanAnswerMessageBox();

// Installs itself as the hook while it lives: records every box and answers
// from a queue, then with the default answer.
class MessageBoxRecorder {
  public:
    explicit MessageBoxRecorder(int defaultAnswer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<MessageBoxCall> shown;
    std::deque<int> answers;
    int defaultAnswer;
};
