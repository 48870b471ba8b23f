#include "IPEdit.h"

#include "ip_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <functional>

namespace {
// Up to three digits whose value is not above the field's highest value: a
// keystroke that would break this is refused and the field keeps its text.
class OctetValidator : public QValidator {
  public:
    OctetValidator(std::function<int()> highest, QObject* parent)
        : QValidator(parent), highest_(std::move(highest))
    {
    }
    State validate(QString& input, int& /*pos*/) const override
    {
        if (input.size() > 3)
            return Invalid;
        for (const QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        return input.isEmpty() || input.toInt() <= highest_() ? Acceptable : Invalid;
    }

  private:
    std::function<int()> highest_;
};
} // namespace

TIPEdit::TIPEdit(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaxLength(3);
        edit->setValidator(new OctetValidator([this, i] { return ipv4::Octet(max_, i); }, edit));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, i] { fieldEdited(i); });
        connect(edit, &QLineEdit::editingFinished, this, [this, i] { fieldFinished(i); });
        fields_[i] = edit;
        layout->addWidget(edit, 1);
        if (i < 3)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
    }
    setFocusProxy(fields_[0]);
    // The control keeps a height of 21 pixels and a width of at least 120.
    setFixedHeight(21);
    setMinimumWidth(120);
    resize(140, 21);
    showAddress();
}

QString TIPEdit::IPToText(std::uint32_t address)
{
    return ipv4::ToText(address);
}

void TIPEdit::setNIP(std::uint32_t address)
{
    nIP_ = address;
    showAddress();
}

QString TIPEdit::IPAddress() const
{
    const QString text = ipv4::ToText(nIP_);
    return fullFormat_ ? ipv4::FullFormat(text) : text;
}

void TIPEdit::setIPAddress(const QString& text)
{
    setNIP(ipv4::Parse(text));
}

QString TIPEdit::MinIPAddress() const
{
    return ipv4::ToText(min_);
}
QString TIPEdit::MaxIPAddress() const
{
    return ipv4::ToText(max_);
}

// The ranges apply to what the user types from now on.
void TIPEdit::setMinIPAddress(const QString& text)
{
    min_ = ipv4::Parse(text);
}
void TIPEdit::setMaxIPAddress(const QString& text)
{
    max_ = ipv4::Parse(text);
}

void TIPEdit::setActiveField(int field)
{
    if (field < 0 || field > 3)
        return;
    moveTo(field, false);
}

void TIPEdit::moveTo(int i, bool automatic)
{
    activeField_ = i;
    movedInto_ = automatic ? i : -1;
    fields_[i]->setFocus();
    fields_[i]->selectAll();
}

bool TIPEdit::Empty() const
{
    for (const QLineEdit* f : fields_)
        if (!f->text().isEmpty())
            return false;
    return true;
}

void TIPEdit::showAddress()
{
    for (int i = 0; i < 4; ++i)
        fields_[i]->setText(QString::number(ipv4::Octet(nIP_, i)));
}

std::uint32_t TIPEdit::readFields() const
{
    std::uint32_t address = 0;
    for (const QLineEdit* f : fields_) // a blank field reads as 0
        address = (address << 8) | static_cast<std::uint32_t>(qBound(0, f->text().toInt(), 255));
    return address;
}

void TIPEdit::fieldEdited(int i)
{
    nIP_ = readFields();
    emit OnIPChange(this, IPAddress());
    // Three digits complete a field: typing goes on in the next one.
    if (fields_[i]->text().size() == 3 && i < 3 && fields_[i]->hasFocus())
        moveTo(i + 1, true);
}

void TIPEdit::fieldFinished(int i)
{
    QLineEdit* f = fields_[i];
    if (f->text().isEmpty())
        return;
    const int value = qBound(ipv4::Octet(min_, i), f->text().toInt(), ipv4::Octet(max_, i));
    // Digits as typed stay ("001"); only a value out of the field's range is replaced.
    if (f->text().toInt() != value) {
        f->setText(QString::number(value));
        nIP_ = readFields();
        emit OnIPChange(this, IPAddress());
    }
    activeField_ = i;
    emit OnIPFieldChange(this, i, value);
}

bool TIPEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        movedInto_ = -1;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool justMovedHere = movedInto_ >= 0 && watched == fields_[movedInto_];
        movedInto_ = -1;
        for (int i = 0; i < 3; ++i) {
            if (watched != fields_[i])
                continue;
            // The dot (or the right arrow at the end of a field) moves on. A dot
            // typed after a third digit has already moved on stays put, and so
            // does one in an empty field: "127.0.0.1" typed straight through
            // fills the four fields.
            const bool atEnd = fields_[i]->cursorPosition() == fields_[i]->text().size();
            if (key->key() == Qt::Key_Period || (key->key() == Qt::Key_Right && atEnd)) {
                if (key->key() == Qt::Key_Period && (justMovedHere || fields_[i]->text().isEmpty()))
                    return true;
                moveTo(i + 1, false);
                return true;
            }
        }
        for (int i = 1; i < 4; ++i) {
            if (watched != fields_[i])
                continue;
            const bool atStart = fields_[i]->cursorPosition() == 0 && !fields_[i]->hasSelectedText();
            if ((key->key() == Qt::Key_Left || key->key() == Qt::Key_Backspace) && atStart) {
                setActiveField(i - 1);
                fields_[i - 1]->end(false);
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}
