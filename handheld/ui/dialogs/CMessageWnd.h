#pragma once
// The timed message window: a borderless window that shows a BMP picture and
// up to three lines of text for a given time, then closes itself (the
// start-up splash, the farewell picture). At most one is open at a time.
#include "sys_colors.h"

#include <QBasicTimer>
#include <QImage>
#include <QWidget>

class CMessageWnd : public QWidget {
  public:
    explicit CMessageWnd(QWidget* parent = nullptr);
    ~CMessageWnd() override;

    // "#" in the upper text splits it into two lines.
    void SetUpperText(const QString& text) { upper_ = text; }
    void SetLowerText(const QString& text) { lower_ = text; }
    // 1 when the file was read as a picture, else 0 (the reason in LastError).
    int LoadBitmapFile(const QString& path);
    void Close();

    const QImage& Picture() const { return picture_; }
    COLORREF BackgroundColor() const { return background_; }
    const QString& LastError() const { return error_; }
    void SetBackgroundColor(COLORREF c) { background_ = c; }
    void StartTimer(int ms) { timer_.start(ms, this); }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

  private:
    COLORREF background_ = 0xFFFFFF;
    QImage picture_;
    QString upper_;
    QString lower_;
    QString error_;
    QBasicTimer timer_;
};

// The open window, or nullptr.
CMessageWnd* OpenMessageWnd();
// A window may open only while this is set (the program sets it once).
void EnableMessageWnd(int flag);
// Opens the window for ms milliseconds; 1 when it is open, 0 when not (not
// enabled, one already open, no picture and a text missing, no window).
int ShowMessageWnd(int ms, const QString& picturePath, const QString& upper, const QString& lower,
                   int fullScreen, QWidget* parent);
