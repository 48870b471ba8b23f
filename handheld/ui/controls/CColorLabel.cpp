/*
 * Draws static texts in place of QLabel's own painting. CStaticText lays its text out in TextBox,
 * using the font and text that fittedText returns. CColorLabel adds its own text and background
 * colours and its own alignment rules. CIconStatic replaces the text with a bitmap once one is
 * set. fittedText calls the virtual textFlags, so a subclass's flags reach measuring (TextRect,
 * TextWhole) and painting alike.
 */
#include "CColorLabel.h"

#include "image_resources.h"
#include "ui_fonts.h"

#include <QBitmap>
#include <QPainter>

CStaticText::CStaticText(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // With plain text, markup in the string is drawn as typed instead of being interpreted.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

int CStaticText::textFlags() const
{
    const Qt::Alignment a = alignment();
    int flags = static_cast<int>(a & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask));
    flags |= wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    // With TextShowMnemonic, an ampersand marks the next letter as a mnemonic instead of being
    // drawn.
    return flags | Qt::TextShowMnemonic;
}

FittedText CStaticText::fittedText() const
{
    // A text wider than its box wraps onto the lines the box holds, then takes
    // a smaller font rather than lose its end.
    const QRect box = TextBox();
    return FitText(font(), text(), box.width(), textFlags(), box.height());
}

QRect CStaticText::TextRect() const
{
    if (text().isEmpty())
        return {};
    const FittedText fitted = fittedText();
    // Measured with the fitted font, not font(), so the rectangle matches what paintEvent draws.
    return QFontMetrics(fitted.font).boundingRect(TextBox(), textFlags(), fitted.text);
}

void CStaticText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const FittedText fitted = fittedText();
    p.setFont(fitted.font);
    // While the label is disabled, the pen takes the palette's disabled window-text colour.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(TextBox(), textFlags(), fitted.text);
}

CColorLabel::CColorLabel(QWidget* parent)
    : CStaticText(QString(), parent), textColor_(GetSysColor(COLOR_BTNTEXT)),
      bkColor_(GetSysColor(COLOR_BTNFACE))
{
}

void CColorLabel::SetLogFont(const LogFont& lf, bool redraw)
{
    LogFont copy = lf;
    // The weight in lf is ignored: bold_ (true by default) decides it. bold_ is read only here, so
    // SetBold must come before SetLogFont to take effect.
    copy.weight = bold_ ? 700 : 400;
    setFont(FontFromLogFont(copy));
    if (redraw)
        update();
}

void CColorLabel::SetTextColor(COLORREF colour, bool redraw)
{
    textColor_ = colour;
    if (redraw)
        update();
}

void CColorLabel::SetBkColor(COLORREF colour, bool redraw)
{
    bkColor_ = colour;
    if (redraw)
        update();
}

void CColorLabel::SetTextOffset(int x, int y)
{
    // No repaint here; the offset shows at the next paint. Offsets (4, 2) on a 100 x 20 label give
    // a TextBox from (4, 2) of 96 x 18.
    offsetX_ = x;
    offsetY_ = y;
}

void CColorLabel::paintBackground(QPainter& p)
{
    p.fillRect(rect(), ToQColor(bkColor_));
}

int CColorLabel::textFlags() const
{
    // The alignment flags stand for the template's static styles: centre,
    // right or left; vertical centre means one line, otherwise words wrap.
    const Qt::Alignment a = alignment();
    // Centre wins over right when both bits are set. The label's word-wrap setting plays no part
    // in these flags.
    int flags = (a & Qt::AlignHCenter) ? Qt::AlignHCenter
                : (a & Qt::AlignRight) ? Qt::AlignRight
                                       : Qt::AlignLeft;
    flags |=
        (a & Qt::AlignVCenter) ? (Qt::AlignVCenter | Qt::TextSingleLine) : (Qt::AlignTop | Qt::TextWordWrap);
    return flags | Qt::TextShowMnemonic;
}

void CColorLabel::paintText(QPainter& p)
{
    const FittedText fitted = fittedText();
    p.setFont(fitted.font);
    p.setPen(ToQColor(textColor_));
    p.drawText(TextBox(), textFlags(), fitted.text);
}

void CColorLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintBackground(p);
    paintText(p);
}

void StyleTitleLabel(CColorLabel& label)
{
    LogFont lf;
    lf.height = -16;
    lf.weight = 700;
    label.SetLogFont(lf, true);
    label.SetTextColor(kTitleTextColor, true);
    label.SetBkColor(kTitleBkColor, true);
}

CIconStatic::CIconStatic(QWidget* parent) : CColorLabel(parent) {}

void CIconStatic::SetBitmapId(int id, bool redraw)
{
    // Set even when the load fails, so a missing picture leaves only the background and the text
    // is no longer drawn.
    hasBitmap_ = true;
    bitmapId_ = id;
    bitmap_ = LoadImageById(id);
    if (redraw)
        update();
}

void CIconStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintBackground(p);
    if (!hasBitmap_) {
        paintText(p);
        return;
    }
    if (bitmap_.isNull())
        return;
    // The picture at its own size from the top left, the transparent colour left out.
    QPixmap shown = bitmap_.copy(QRect(QPoint(0, 0), size()).intersected(bitmap_.rect()));
    shown.setMask(shown.createMaskFromColor(ToQColor(transparent_), Qt::MaskInColor));
    p.drawPixmap(0, 0, shown);
}
