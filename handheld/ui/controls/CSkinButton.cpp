/*
 * Paints a button entirely by hand. The background colour is picked from hover, pressed and focus;
 * a 3-D border is added; then an icon from one of three slots, then the caption. captionRect
 * reuses placeIcon, so the caption moves aside for the icon in exactly the way the painting places
 * it. Hover is set by mouse moves on flat buttons only. A 50 ms timer then polls the pointer, and
 * leave, focus loss, disabling or window deactivation end the hover. In check-box mode a click
 * flips check_ before the dialog hears of it, unless no-toggle is set.
 */
#include "CSkinButton.h"

#include "image_resources.h"
#include "ui_fonts.h"
#include "ui_paint.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace {

constexpr int kHoverPollMs = 50;
constexpr int kCaptionIndent = 5;

} // namespace

CSkinButton::CSkinButton(QWidget* parent) : QAbstractButton(parent)
{
    // Backgrounds default to the button face colour and captions to the button text colour until
    // SetColor changes them.
    for (int i : {kColorBkIn, kColorBkOut, kColorBkFocus})
        colors_[i] = GetSysColor(COLOR_BTNFACE);
    for (int i : {kColorFgIn, kColorFgOut, kColorFgFocus})
        colors_[i] = GetSysColor(COLOR_BTNTEXT);
    // Mouse tracking lets moves with no button held reach mouseMoveEvent, which is where the hover
    // starts.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Connected first, so the check state changes before the dialog hears of the click.
    connect(this, &QAbstractButton::clicked, this, &CSkinButton::onClicked);
}

void CSkinButton::PreSubclassWindow(unsigned style)
{
    // Only the low byte counts. Style 0x03 has bit 2 set, so check-box mode turns on; but 3 & 0x1F
    // is 3, not 1, so it is not the default button.
    const unsigned low = style & 0xFF;
    if (low & 2)
        checkBoxMode_ = true;
    if ((low & 0x1F) == 1)
        defaultButton_ = true;
}

int CSkinButton::SetIcons(const QPixmap& icon0, int w0, int h0, const QPixmap& icon1, int w1, int h1,
                          const QPixmap& icon2, int w2, int h2)
{
    // Every slot is cleared first; slots 1 and 2 are kept only when slot 0 has a picture.
    icons_ = {};
    if (!icon0.isNull()) {
        icons_[0] = {icon0, w0, h0};
        if (!icon1.isNull())
            icons_[1] = {icon1, w1, h1};
        if (!icon2.isNull())
            icons_[2] = {icon2, w2, h2};
    }
    update();
    return 0;
}

int CSkinButton::SetIconIds(int id0, int w0, int h0, int id1, int w1, int h1, int id2, int w2, int h2)
{
    // An id of 0 gives a null pixmap, so id0 = 0 clears all three slots.
    auto load = [](int id) { return id ? LoadImageById(id) : QPixmap(); };
    return SetIcons(load(id0), w0, h0, load(id1), w1, h1, load(id2), w2, h2);
}

int CSkinButton::SetFlat(bool flat, bool repaint)
{
    flat_ = flat;
    if (repaint)
        update();
    return 0;
}

int CSkinButton::SetAlign(int align, bool repaint)
{
    // The high bits are ignored: 0x102 is taken as 2. A value of 3 returns 4 and leaves the
    // alignment unchanged.
    if ((align & 0xFF) > 2)
        return 4;
    align_ = align & 0xFF;
    if (repaint)
        update();
    return 0;
}

int CSkinButton::SetColor(int index, COLORREF colour, bool repaint)
{
    if ((index & 0xFF) > 5)
        return 3;
    colors_[index & 0xFF] = colour;
    if (repaint)
        update();
    return 0;
}

int CSkinButton::SetDrawBorder(bool draw, bool repaint)
{
    drawBorder_ = draw;
    if (repaint)
        update();
    return 0;
}

int CSkinButton::SetCheck(int state, bool repaint)
{
    // Outside check-box mode the state is left as it is.
    if (checkBoxMode_) {
        check_ = state != 0 ? 1 : 0;
        if (repaint)
            update();
    }
    return 0;
}

void CSkinButton::SetCheckBoxNoToggle(bool noToggle)
{
    // Turns on check-box mode as well. With noToggle, clicks no longer flip check_; the caller
    // sets it.
    checkBoxMode_ = true;
    noToggle_ = noToggle;
}

void CSkinButton::CancelHover()
{
    if (!flat_)
        return;
    hoverTimer_.stop();
    if (hover_) {
        hover_ = false;
        update();
    }
}

void CSkinButton::onClicked()
{
    if (checkBoxMode_ && !noToggle_) {
        check_ = check_ ? 0 : 1;
        update();
    }
}

void CSkinButton::mousePressEvent(QMouseEvent* e)
{
    // A set page selector ignores the press entirely: no click follows.
    if (noToggle_ && check_ == 1) {
        e->accept();
        return;
    }
    QAbstractButton::mousePressEvent(e);
}

void CSkinButton::mouseMoveEvent(QMouseEvent* e)
{
    QAbstractButton::mouseMoveEvent(e);
    // A drag that enters while the left button is held does not start a hover.
    if ((e->buttons() & Qt::LeftButton) && !hover_)
        return;
    if (!flat_)
        return;
    // The poll timer starts only when a hover begins, so it runs only while the button shows
    // hover.
    if (rect().contains(e->position().toPoint()) && !hover_) {
        hover_ = true;
        update();
        hoverTimer_.start(kHoverPollMs, this);
    }
}

void CSkinButton::timerEvent(QTimerEvent* e)
{
    // Timers other than the hover poll go to the base class.
    if (e->timerId() != hoverTimer_.timerId()) {
        QAbstractButton::timerEvent(e);
        return;
    }
    // The poll catches a pointer that leaves without a leave event. The cancel is queued, so it
    // runs after this timer event has returned.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        QMetaObject::invokeMethod(this, &CSkinButton::CancelHover, Qt::QueuedConnection);
}

void CSkinButton::leaveEvent(QEvent* e)
{
    QAbstractButton::leaveEvent(e);
    CancelHover();
}

void CSkinButton::focusOutEvent(QFocusEvent* e)
{
    QAbstractButton::focusOutEvent(e);
    CancelHover();
}

void CSkinButton::changeEvent(QEvent* e)
{
    QAbstractButton::changeEvent(e);
    if ((e->type() == QEvent::EnabledChange && !isEnabled()) ||
        (e->type() == QEvent::ActivationChange && !isActiveWindow()))
        CancelHover();
}

bool CSkinButton::pressedLook() const
{
    // A checked button in check-box mode keeps the pressed look after release.
    return isDown() || (checkBoxMode_ && check_ == 1);
}

int CSkinButton::OnDrawBackground(QPainter& p, const QRect& r)
{
    const bool pressed = pressedLook();
    // Hover or pressed wins over focus; focus wins over the plain colour.
    const COLORREF c = (hover_ || pressed) ? colors_[kColorBkIn]
                       : hasFocus()        ? colors_[kColorBkFocus]
                                           : colors_[kColorBkOut];
    p.fillRect(r, ToQColor(c));
    return 0;
}

int CSkinButton::OnDrawBorder(QPainter& p, const QRect& r)
{
    // Pressed draws the edge with its colours swapped against the raised edge. A flat button that
    // is neither pressed nor hovered gets no border.
    if (pressedLook())
        DrawEdge3D(p, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    else if (!flat_ || hover_)
        DrawEdge3D(p, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    return 0;
}

const CSkinButton::Icon& CSkinButton::chooseIcon(bool pressed) const
{
    auto orFallback = [this](int slot) -> const Icon& {
        return icons_[slot].picture.isNull() ? icons_[0] : icons_[slot];
    };
    // A disabled button takes slot 2. In check-box mode hover plays no part: pressed takes slot 0,
    // otherwise slot 1. Empty slots fall back to slot 0.
    if (!isEnabled())
        return orFallback(2);
    if (checkBoxMode_)
        return pressed ? icons_[0] : orFallback(1);
    return (pressed || hover_) ? icons_[0] : orFallback(1);
}

QPoint CSkinButton::placeIcon(const Icon& icon, bool pressed, bool hasCaption, QRect& caption) const
{
    const QRect item = rect();
    // The halvings are unsigned: an icon larger than the button lands far off, as on the device.
    auto half = [](int whole, int part) {
        // A 40-pixel button with a 32-pixel icon gives 4. An icon larger than the button wraps to
        // a huge offset instead of a negative one.
        return static_cast<int>(static_cast<unsigned>(whole - part) / 2u);
    };
    QPoint at = item.topLeft();
    switch (align_) {
    case 0:
        if (hasCaption) {
            at.rx() += 3;
            caption.setLeft(caption.left() + icon.width + 3);
        } else {
            at.rx() += half(item.width(), icon.width);
        }
        at.ry() += half(item.height(), icon.height);
        break;
    case 1:
        at.rx() += half(item.width(), icon.width);
        if (hasCaption) {
            // Absolute y = 3, not relative to the item's top; the caption starts below the icon's
            // height.
            at.setY(3);
            caption.setTop(caption.top() + icon.height);
        } else {
            at.ry() += half(item.height(), icon.height);
        }
        break;
    default:
        if (hasCaption) {
            // With a 100-wide caption and a 32-wide icon, right is 65: the caption spans x 3 to 64
            // and the icon sits at x 65.
            const int right = caption.width() - icon.width - 3;
            caption.setLeft(3);
            caption.setRight(right - 1);
            at.setX(item.width() - icon.width - 3);
            at.ry() += half(item.height(), icon.height);
        } else {
            at.rx() += half(item.width(), icon.width);
        }
        break;
    }
    // A pressed push button shifts its icon down and right by one pixel; check-box buttons stay
    // put.
    if (pressed && !checkBoxMode_)
        at += QPoint(1, 1);
    return at;
}

QRect CSkinButton::captionRect(bool pressed) const
{
    QRect caption = rect();
    if (!icons_[0].picture.isNull())
        placeIcon(chooseIcon(pressed), pressed, !text().isEmpty(), caption);
    if (pressed && !checkBoxMode_)
        caption.translate(1, 1);
    if (captionLeft_)
        caption.setLeft(caption.left() + kCaptionIndent);
    return caption;
}

CSkinButton::CaptionLayout CSkinButton::layoutCaption(const QRect& caption) const
{
    CaptionLayout layout;
    layout.flags =
        Qt::TextWordWrap | Qt::TextShowMnemonic | (captionLeft_ ? Qt::AlignLeft : Qt::AlignHCenter);
    // A caption wider than the button wraps onto the lines the button has,
    // then takes a smaller font rather than lose its end.
    layout.fitted = FitText(font(), text(), caption.width(), layout.flags, caption.height());
    const QRect measured =
        QFontMetrics(layout.fitted.font).boundingRect(caption, layout.flags, layout.fitted.text);
    // A caption box 40 high holding text 16 high gives dy = 12. Text taller than the box gives a
    // negative dy and a target above the box.
    const int dy = (caption.height() - measured.height()) / 2;
    layout.target = QRect(caption.left(), caption.top() + dy, caption.width(), measured.height());
    return layout;
}

bool CSkinButton::CaptionWhole() const
{
    if (text().isEmpty())
        return true;
    const QRect caption = captionRect(false);
    const CaptionLayout layout = layoutCaption(caption);
    // The layout is checked in the unpressed state. The caption is whole only if nothing was cut,
    // the box has room and the centred target stays inside the button.
    return !layout.fitted.cut && !caption.isEmpty() && rect().contains(layout.target);
}

void CSkinButton::drawCaption(QPainter& p, const QRect& caption, bool pressed) const
{
    const CaptionLayout layout = layoutCaption(caption);
    p.setFont(layout.fitted.font);
    const QString& shown = layout.fitted.text;
    // A disabled caption is embossed: a highlight copy one pixel down and right, with the shadow
    // copy drawn over it.
    if (!isEnabled()) {
        p.setPen(ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
        p.drawText(layout.target.translated(1, 1), layout.flags, shown);
        p.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
        p.drawText(layout.target, layout.flags, shown);
        return;
    }
    p.setPen(ToQColor((hover_ || pressed) ? colors_[kColorFgIn] : colors_[kColorFgOut]));
    p.drawText(layout.target, layout.flags, shown);
}

void CSkinButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    const QRect item = rect();
    const bool pressed = pressedLook();
    OnDrawBackground(p, item);
    if (!flat_ || drawBorder_)
        OnDrawBorder(p, item);
    // Keeping a space as the caption makes placeIcon use its with-caption placement, such as x = 3
    // at alignment 0, even for an empty caption.
    if (keepCaption_ && text().isEmpty())
        setText(QStringLiteral(" "));
    if (!icons_[0].picture.isNull()) {
        QRect unused = item;
        const Icon& icon = chooseIcon(pressed);
        // The caption shift from placeIcon is thrown away here, because captionRect works it out
        // again for drawCaption.
        p.drawPixmap(placeIcon(icon, pressed, !text().isEmpty(), unused), icon.picture);
    }
    if (!text().isEmpty())
        drawCaption(p, captionRect(pressed), pressed);
}

void StyleDialogButton(CSkinButton& button)
{
    // The same picture goes in all three slots, so the icon does not change with hover, press or
    // disabling.
    button.SetIconIds(175, 32, 32, 175, 32, 32, 175, 32, 32);
    for (int i : {CSkinButton::kColorBkIn, CSkinButton::kColorBkOut, CSkinButton::kColorBkFocus})
        button.SetColor(i, 0xFFFFFF, true);
    button.SetKeepCaption();
    button.SetCaptionLeft();
}
