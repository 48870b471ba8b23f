/*
 * Shrinks a radio button's caption font so the caption fits beside the indicator, refitting after
 * every resize and every move to a new parent.
 */
#include "CFitRadioButton.h"

#include "ui_fonts.h"

#include <QEvent>
#include <QStyle>

CFitRadioButton::CFitRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

void CFitRadioButton::resizeEvent(QResizeEvent* e)
{
    QRadioButton::resizeEvent(e);
    fitCaption();
}

void CFitRadioButton::changeEvent(QEvent* e)
{
    QRadioButton::changeEvent(e);
    if (e->type() == QEvent::ParentChange)
        fitCaption();
}

// Starting from the parent's font each time keeps a font shrunk for an earlier, narrower width
// from carrying over.
void CFitRadioButton::fitCaption()
{
    // The dialog's font, narrowed where the caption would not fit beside the
    // indicator.
    const QFont base = parentWidget() ? parentWidget()->font() : font();
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
                          style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    const FittedText fitted =
        FitText(base, text(), width() - indicator, Qt::TextSingleLine | Qt::TextShowMnemonic, height());
    setFont(fitted.font);
}
