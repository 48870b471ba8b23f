#pragma once
// The platform's plain message box (no caption, OK only), for the reports
// that the system shows outside its own message box. The OK and Back keys
// close it.
#include <QStringList>

#include <memory>

void ShowPlainMessage(const QString& text);

// Tests: while it lives, plain messages are recorded instead of shown. (The
// platform's message seam cannot share a file with the window messages.)
class PlainMessageRecorder {
  public:
    PlainMessageRecorder();
    ~PlainMessageRecorder();
    PlainMessageRecorder(const PlainMessageRecorder&) = delete;
    PlainMessageRecorder& operator=(const PlainMessageRecorder&) = delete;
    QStringList Texts() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
