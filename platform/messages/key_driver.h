#pragma once
// Stand-in for the handheld's key driver: the front-panel keys come from the
// keyboard (Enter = OK, arrows, Home, Escape or Backspace = Back) and reach the
// program as the registered key message "QVZTIIC" with the key code in wParam.
#include <QObject>

namespace qv {

// Key codes of the front panel as the key message carries them.
enum FrontPanelKey : int {
    KeyOk = 7,
    KeyUp = 8,
    KeyHome = 15,
    KeyDown = 16,
    KeyBack = 23,
    KeyLeft = 24,
    KeyRight = 32,
};

inline constexpr const char* kKeyMessageName = "QVZTIIC";
// registerMessage(kKeyMessageName).
unsigned keyMessage();

// Front-panel code of a Qt key, 0 when the key is not one. Backspace is Back
// only when the focus is not in a text field (there it edits the text).
int frontPanelCode(int qtKey, bool focusInTextField);

// Posts the key message with code to the window in front (the modal dialog on
// top, else the active window, else every visible top-level window), as the
// key driver does for a typed key. UI thread only.
void postFrontPanelKey(int code);

// While it lives, turns front-panel keys typed anywhere in the application into
// the key message, posted to the window in front (the modal dialog on top,
// else the active window, else every visible top-level window). The key
// itself goes no further, so a dialog's own Enter/Escape handling never runs.
class KeyDriver final : public QObject {
  public:
    explicit KeyDriver(QObject* parent = nullptr);
    ~KeyDriver() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace qv
