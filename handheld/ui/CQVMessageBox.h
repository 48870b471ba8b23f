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
    // Where the message text starts (dialog coordinates), for the look's checks.
    QRect TextRect() const;

  protected:
    bool OnInitDialog() override;
    bool OnWindowMessage(qv::MessageEvent& m) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    QString caption_;
    QString text_;
    int iconKind_ = -1;
    int oneButton_ = 1;
    QPixmap icon_;
    QFont messageFont_;
};

constexpr int kMessageBoxTemplate = 276;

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
