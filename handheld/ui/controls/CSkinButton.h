#pragma once
// The push button of every handheld dialog, drawn by itself: six state
// colours, up to three icons in three placements, a flat look whose border
// shows only under the pointer (hover, polled every 50 ms), a drawn 3-D border
// and a check-box mode in which a click toggles the check state or, with no
// toggle, leaves it to the caller.
#include "sys_colors.h"
#include "ui_fonts.h"

#include <QAbstractButton>
#include <QBasicTimer>
#include <QPixmap>

#include <array>

class CSkinButton : public QAbstractButton {
  public:
    explicit CSkinButton(QWidget* parent = nullptr);

    // Takes the template's button style: the default push button (type 1)
    // sets the default-button flag; the check-box types (style bit 2) switch
    // check-box mode on.
    void PreSubclassWindow(unsigned style);

    // Icon slots: 0 pressed or hovered (and the fallback of the others),
    // 1 normal, 2 disabled. A null slot-0 picture clears every slot.
    int SetIcons(const QPixmap& icon0, int w0, int h0, const QPixmap& icon1 = {}, int w1 = 0, int h1 = 0,
                 const QPixmap& icon2 = {}, int w2 = 0, int h2 = 0);
    // The same with pictures by resource id (0 for none).
    int SetIconIds(int id0, int w0, int h0, int id1 = 0, int w1 = 0, int h1 = 0, int id2 = 0, int w2 = 0,
                   int h2 = 0);
    int SetFlat(bool flat, bool repaint = true);
    // 0 icon left of the caption, 1 above it, 2 at the right; above 2 returns 4.
    int SetAlign(int align, bool repaint = true);
    // Index 0-5 (see kColor...); above 5 returns 3.
    int SetColor(int index, COLORREF colour, bool repaint = true);
    COLORREF GetColor(int index) const { return index >= 0 && index < 6 ? colors_[index] : 0; }
    int SetDrawBorder(bool draw, bool repaint = true);
    // Only in check-box mode; returns 0 in any case.
    int SetCheck(int state, bool repaint = true);
    int GetCheck() const { return check_; }
    void SetCheckBoxMode(bool on) { checkBoxMode_ = on; }
    void SetCheckBoxNoToggle(bool noToggle);
    void SetCaptionLeft() { captionLeft_ = true; }
    void SetKeepCaption() { keepCaption_ = true; }

    bool IsFlat() const { return flat_; }
    bool IsHovered() const { return hover_; }
    bool IsDefaultButton() const { return defaultButton_; }
    bool IsCheckBoxMode() const { return checkBoxMode_; }
    int Align() const { return align_; }
    // Ends the hover look (pointer gone, focus lost, window deactivated ...).
    void CancelHover();
    // The caption is drawn whole within the button: every word, on the
    // lines the button holds, perhaps in a smaller font.
    bool CaptionWhole() const;

    enum ColorIndex { kColorBkIn = 0, kColorFgIn, kColorBkOut, kColorFgOut, kColorBkFocus, kColorFgFocus };

  protected:
    virtual int OnDrawBorder(QPainter& p, const QRect& r);
    virtual int OnDrawBackground(QPainter& p, const QRect& r);

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

  private:
    struct Icon {
        QPixmap picture;
        int width = 0;
        int height = 0;
    };

    // How the caption is drawn: its font and text, the box it is drawn in
    // and the drawText flags.
    struct CaptionLayout {
        FittedText fitted;
        QRect target;
        int flags = 0;
    };

    bool pressedLook() const;
    const Icon& chooseIcon(bool pressed) const;
    // Where the icon goes; moves the caption's rectangle off its place.
    QPoint placeIcon(const Icon& icon, bool pressed, bool hasCaption, QRect& caption) const;
    // The rectangle the caption is laid out in.
    QRect captionRect(bool pressed) const;
    CaptionLayout layoutCaption(const QRect& caption) const;
    void drawCaption(QPainter& p, const QRect& caption, bool pressed) const;
    void onClicked();

    bool flat_ = true;
    bool hover_ = false;
    bool defaultButton_ = false;
    bool checkBoxMode_ = false;
    int align_ = 0;
    bool drawBorder_ = true;
    std::array<COLORREF, 6> colors_{};
    bool noToggle_ = false;
    bool captionLeft_ = false;
    bool keepCaption_ = false;
    std::array<Icon, 3> icons_;
    int check_ = 0;
    QBasicTimer hoverTimer_;
};

// The value-button look: pencil icon 175 at the left, caption left-aligned,
// white background in every state.
void StyleDialogButton(CSkinButton& button);
