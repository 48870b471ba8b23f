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

void CFrameEdit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(ToQColor(bkColor_));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QRect box = rect().adjusted(1, 1, -1, -1);
    box.setLeft(box.left() + 5);
    const int flags = Qt::TextWordWrap | Qt::AlignRight;
    const QRect measured = fontMetrics().boundingRect(box, flags, text());
    box.translate(0, (box.height() - measured.height()) / 2);
    p.setPen(ToQColor(textColor_));
    p.drawText(box, flags, text());
}
