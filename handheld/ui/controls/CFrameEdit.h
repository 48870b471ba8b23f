#pragma once
// The read-only value field of the set-up pages: a framed box that draws its
// text right-aligned, word-wrapped and centred vertically. It never takes the
// focus, so it shows no caret and cannot be typed into; callers set and read
// its text.
#include "sys_colors.h"
#include "ui_fonts.h"

#include <QLineEdit>

class CFrameEdit : public QLineEdit {
  public:
    explicit CFrameEdit(QWidget* parent = nullptr);

    void SetBkColor(COLORREF colour)
    {
        bkColor_ = colour;
        update();
    }
    void SetTextColor(COLORREF colour)
    {
        textColor_ = colour;
        update();
    }

    // The text is drawn whole within the frame (perhaps in a smaller font).
    bool TextWhole() const { return !fittedText().cut; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QRect textBox() const;
    FittedText fittedText() const;

    COLORREF bkColor_;
    COLORREF textColor_ = 0;
};
