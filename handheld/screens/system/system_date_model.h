#pragma once
// What the date and time dialog holds and does, without a window: the six
// values (year, month, day, hours, minutes, seconds) follow the program's
// clock once a second until the first value is typed; each is typed on the
// numeric keypad; OK checks the date and sets the clock.
#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

class SystemDateModel {
  public:
    enum Field : int { Year, Month, Day, Hours, Minutes, Seconds, kFieldCount };
    // The value buttons of template 272, by field.
    static constexpr std::array<int, kFieldCount> kButtonIds{1155, 1177, 1333, 1181, 1330, 1179};

    // Reads the clock; every caption is its value's "%d" text.
    void Open();
    // The second's tick: while no value was typed, the fields whose value the
    // clock changed take it (their captions too); the fields changed, in field
    // order. Once a value was typed, none.
    std::vector<int> Tick();
    // A value button: the keypad with the field's prompt and input kind,
    // starting from the text the clock last gave the field. An accepted entry
    // becomes the caption and the value, and the values stop following the
    // clock. False when it was cancelled (nothing changed).
    bool OnButton(int buttonId);
    // OK: the date checked, then the clock set to the six values as shown.
    // False when the dialog stays: an impossible date ("Неправильная дата"
    // under "Ошибка") or a clock that cannot be set (its reason under
    // "Ошибка"). True after the main window's clock label was refreshed.
    bool Confirm();

    QString Caption(int field) const { return captions_[static_cast<std::size_t>(field)]; }
    int Value(int field) const { return values_[static_cast<std::size_t>(field)]; }
    bool Edited() const { return edited_; }
    // The field of a value button, -1 for another id.
    static int FieldOf(int buttonId);

  private:
    static std::array<int, kFieldCount> valuesOf(const QDateTime& t);

    std::array<int, kFieldCount> values_{};
    std::array<QString, kFieldCount> texts_;
    std::array<QString, kFieldCount> captions_;
    int milliseconds_ = 0;
    bool edited_ = false;
};
