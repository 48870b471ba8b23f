#pragma once
// Static texts and pictures of the handheld's own look:
// CColorLabel, a text with its own font, text and background colour (title
// bars, coloured result labels); CIconStatic, a bitmap resource with one colour
// left transparent (status indicators), showing its text while it has none.
#include "sys_colors.h"
#include "ui_fonts.h"

#include <QLabel>
#include <QPixmap>

// A static text of a template: drawn by itself within its box, left, centred
// or right as aligned, its words wrapped onto the lines the box holds (one
// line when word wrap is off), in a smaller font before anything is cut.
class CStaticText : public QLabel {
  public:
    explicit CStaticText(const QString& text = QString(), QWidget* parent = nullptr);

    // The text is drawn whole: every word, on the lines the label holds,
    // perhaps in a smaller font.
    bool TextWhole() const { return !fittedText().cut; }
    // The box the text is laid out in, the text as drawn there and the
    // rectangle it covers (empty without a text).
    QRect TextBox() const { return rect().adjusted(offsetX_, offsetY_, 0, 0); }
    FittedText fittedText() const;
    QRect TextRect() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    virtual int textFlags() const;

    int offsetX_ = 0;
    int offsetY_ = 0;
};

class CColorLabel : public CStaticText {
  public:
    explicit CColorLabel(QWidget* parent = nullptr);

    // Copies lf, makes it bold (700) while the bold flag is set, else 400.
    void SetLogFont(const LogFont& lf, bool redraw = true);
    void SetTextColor(COLORREF colour, bool redraw = true);
    void SetBkColor(COLORREF colour, bool redraw = true);
    void SetBold(bool bold) { bold_ = bold; }
    void SetTextOffset(int x, int y);

    COLORREF TextColor() const { return textColor_; }
    COLORREF BkColor() const { return bkColor_; }
    QFont LabelFont() const { return font(); }

  protected:
    void paintEvent(QPaintEvent* e) override;
    // The template's vertical centre means one line; otherwise words wrap.
    int textFlags() const override;
    // Fills the background; the text is drawn over it.
    void paintBackground(QPainter& p);
    void paintText(QPainter& p);

    COLORREF textColor_;
    COLORREF bkColor_;
    bool bold_ = true;
};

// The title bar of a dialog: bold 16-pixel white text on 0x996633.
void StyleTitleLabel(CColorLabel& label);

class CIconStatic : public CColorLabel {
  public:
    explicit CIconStatic(QWidget* parent = nullptr);

    // Shows the bitmap resource id instead of the text.
    void SetBitmapId(int id, bool redraw = true);
    void SetTransparentColor(COLORREF colour) { transparent_ = colour; }
    bool HasBitmap() const { return hasBitmap_; }
    int BitmapId() const { return bitmapId_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QPixmap bitmap_;
    bool hasBitmap_ = false;
    int bitmapId_ = 0;
    COLORREF transparent_ = 0;
};
