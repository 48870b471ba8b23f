#pragma once
// Tests of what a technician sees on a real X server: an Xvfb of our own on a
// free display number, the environment that sends a child program's windows
// there (the xcb platform, whatever the test's own platform is), and grabs of
// the whole X screen as the server holds it (xwd -root).
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

class XvfbScreen {
  public:
    XvfbScreen() = default;
    ~XvfbScreen();
    XvfbScreen(const XvfbScreen&) = delete;
    XvfbScreen& operator=(const XvfbScreen&) = delete;

    // Starts Xvfb with one screen of that size in 24-bit colour on a display
    // number the server picks itself; false with the reason when no server
    // could be started (bounded wait).
    bool Start(QSize size, QString* why);
    // ":N".
    QString Display() const { return display_; }
    // The test's environment with DISPLAY set to this server and the xcb
    // platform for Qt programs.
    QProcessEnvironment ClientEnvironment() const;
    // The whole screen as RGB32; a null image and the reason when the grab
    // failed.
    QImage Grab(QString* why) const;

  private:
    QProcess server_;
    QString display_;
};

// A grab's pixels from an XWD file (32 bits per pixel, true colour); a null
// image and the reason when the file is of another kind.
QImage ImageFromXwd(const QByteArray& xwd, QString* why);
