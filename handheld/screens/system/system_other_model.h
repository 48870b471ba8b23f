#pragma once
// What the other-settings page ("Прочее") shows and does, without a window:
// the power-off and backlight time-outs from the registry, beep on error and
// the error-free seconds' display, each a caption; a button opens its pop-up
// and applies the choice at once.
#include "setup_popups.h"

#include <QString>

class SystemOtherModel {
  public:
    // The value buttons of template 273.
    static constexpr int kPowerOff = 1396;
    static constexpr int kBacklight = 1397;
    static constexpr int kBeep = 1398;
    static constexpr int kEfs = 1399;

    // Reads the time-outs and the two flags and makes the captions.
    void Open();
    // A value button: its pop-up preset with the current choice; OK applies
    // it. False when the pop-up was cancelled (nothing changed).
    bool OnButton(int id, SetupPopups& popups);

    QString Caption(int id) const;
    int PowerOffRow() const { return powerOffRow_; }
    int BacklightRow() const { return backlightRow_; }

    // 0 "Выключено", 1 "Включено", else empty.
    static QString BeepCaption(int value);
    // 0 "%EFS", 1 "EFS", else empty.
    static QString EfsCaption(int value);

  private:
    bool chooseTimeout(SetupChoice popup, int* row, QString* caption, void (*apply)(int seconds),
                       SetupPopups& popups);

    int powerOffMinutes_ = 0;
    int backlightMinutes_ = 0;
    int powerOffRow_ = 0;
    int backlightRow_ = 0;
    QString powerOffCaption_, backlightCaption_, beepCaption_, efsCaption_;
};
