#pragma once
// Static texts and pictures of the handheld's own look:
// CColorLabel, a text with its own font, text and background colour (title
// bars, coloured result labels); CIconStatic, a bitmap resource with one colour
// left transparent (status indicators), showing its text while it has none.
#include "sys_colors.h"
#include "ui_fonts.h"

#include <QLabel>
#include <QPixmap>

class CColorLabel : public QLabel {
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
    // Fills the background; the text is drawn over it.
    void paintBackground(QPainter& p);
    void paintText(QPainter& p);

    COLORREF textColor_;
    COLORREF bkColor_;
    bool bold_ = true;
    int offsetX_ = 0;
    int offsetY_ = 0;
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
