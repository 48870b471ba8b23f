#pragma once
// The seam through which every message box of the programs is shown, so that
// tests can see what would be shown and answer it.
#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace qv {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };

// Button numbers as the programs compare them.
enum MsgResult { IdNone = 0, IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };

struct MessageRequest {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::Information;
    MsgButtons buttons = MsgButtons::Ok;
    // The Windows-style flags word the caller passed (button group in bits 0-3,
    // icon in bits 4-7); 0 when the caller gave icon and buttons directly.
    unsigned flags = 0;
    // True for the system-style box that takes the flags as they are.
    bool systemStyle = false;
};

using MessageBoxHandler = std::function<int(const MessageRequest&)>;

// Shows the box and returns the button number pressed.
int showMessage(const MessageRequest& request);
// Replaces the handler (tests); an empty handler restores the window one.
void setMessageHandler(MessageBoxHandler handler);

// Icon of the flags' bits 4-7 (1 stop, 2 question, 3 exclamation, 4 information).
MsgIcon iconFromFlags(unsigned flags);
// Buttons of the flags' bits 0-3.
MsgButtons buttonsFromFlags(unsigned flags);

// Installs itself as the handler while it lives; records every request and
// answers from a queue (the default answer when the queue is empty).
class MessageRecorder {
public:
    explicit MessageRecorder(int defaultAnswer = IdOk);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<MessageRequest> shown;
    std::deque<int> answers;
    int defaultAnswer;
};

} // namespace qv
