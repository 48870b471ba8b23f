/*
 * Draws a framed read-only field. Its text is fitted into the frame less a margin, then centred
 * vertically by measuring the fitted text.
 */
#include "CFrameEdit.h"

#include "ui_fonts.h"

#include <QPainter>

CFrameEdit::CFrameEdit(QWidget* parent) : QLineEdit(parent), bkColor_(GetSysColor(COLOR_BTNFACE))
{
    setFocusPolicy(Qt::NoFocus);
    setReadOnly(true);
    setFrame(false);
    LogFont lf = SystemLogFont();
    lf.height = -15;
    setFont(FontFromLogFont(lf));
}

namespace {

constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignRight;

} // namespace

QRect CFrameEdit::textBox() const
{
    QRect box = rect().adjusted(1, 1, -1, -1);
    // A 100 x 24 field gives a box from (6, 1) to (98, 22): one pixel for the frame on every side,
    // plus five more at the left.
    box.setLeft(box.left() + 5);
    return box;
}

FittedText CFrameEdit::fittedText() const
{
    const QRect box = textBox();
    return FitText(font(), text(), box.width(), kTextFlags, box.height());
}

void CFrameEdit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(ToQColor(bkColor_));
    // Width 0 makes a one-pixel cosmetic pen; shrinking the rectangle by one keeps its right and
    // bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QRect box = textBox();
    const FittedText fitted = fittedText();
    p.setFont(fitted.font);
    const QRect measured = p.fontMetrics().boundingRect(box, kTextFlags, fitted.text);
    box.translate(0, (box.height() - measured.height()) / 2);
    p.setPen(ToQColor(textColor_));
    p.drawText(box, kTextFlags, fitted.text);
}
