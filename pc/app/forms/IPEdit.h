#pragma once
// The IPv4 address control: four fields of 0..255 separated by dots. Typing
// moves on by itself after a field's third digit; "." moves on from a field
// that holds digits, except right after such a move; a digit that would take
// a field above its highest value is refused. A field keeps the digits as
// typed ("001"); the address (nIP) is their value.
#include <QFrame>

#include <array>
#include <cstdint>

class QLineEdit;

class TIPEdit : public QFrame {
    Q_OBJECT
  public:
    explicit TIPEdit(QWidget* parent = nullptr);

    std::uint32_t nIP() const { return nIP_; }
    void setNIP(std::uint32_t address);
    // Dotted text of nIP; with IsFullFormat every part has three digits.
    QString IPAddress() const;
    // An unparsable text sets 255.255.255.255.
    void setIPAddress(const QString& text);
    QString MinIPAddress() const;
    QString MaxIPAddress() const;
    // Each field then accepts only values between its bytes of the lowest and
    // the highest address.
    void setMinIPAddress(const QString& text);
    void setMaxIPAddress(const QString& text);
    int ActiveField() const { return activeField_; }
    // 0..3 focuses that field; other values are ignored.
    void setActiveField(int field);
    bool IsFullFormat() const { return fullFormat_; }
    void setIsFullFormat(bool on) { fullFormat_ = on; }
    // True when every field is blank.
    bool Empty() const;

    // Dotted text of an address whose first octet is the high byte.
    static QString IPToText(std::uint32_t address);

    QLineEdit* field(int i) const { return fields_.at(i); }

  signals:
    // The user changed the text of a field; `address` is the IPAddress text.
    void OnIPChange(TIPEdit* sender, const QString& address);
    // The user left a field (its value brought into the field's range).
    void OnIPFieldChange(TIPEdit* sender, int field, int value);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Focuses and selects field i (0..3); `automatic` marks a move made by
    // typing a third digit, after which "." stays where it is.
    void moveTo(int i, bool automatic);
    void fieldEdited(int i);
    void fieldFinished(int i);
    void showAddress();
    std::uint32_t readFields() const;

    std::array<QLineEdit*, 4> fields_{};
    std::uint32_t nIP_ = 0;
    std::uint32_t min_ = 0;
    std::uint32_t max_ = 0xFFFFFFFFu;
    int activeField_ = 0;
    // The field typing moved into by itself, until the next key there (-1 none).
    int movedInto_ = -1;
    bool fullFormat_ = true;
};
