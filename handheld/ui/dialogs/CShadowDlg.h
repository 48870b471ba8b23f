#pragma once
// Base of every modal pop-up: a raised panel with a dark outline, a double 3-D
// edge and a 6-pixel drop shadow along its right and bottom sides. The 6 x 6
// squares at the top right and bottom left are no part of the window (its
// shape leaves them out), so what lies below the pop-up shows there, with or
// without a compositor.
#include "hh_dialog.h"

#include <QRegion>

class QPainter;

class CShadowDlg : public HhDialog {
  public:
    CShadowDlg(int templateId, QWidget* parent = nullptr);

    // Paints the shadow, panel, outline and edges for a client of size w x h.
    static void PaintShadowPanel(QPainter& p, int w, int h);
    // The window's shape for a client of that size: all but the two corners.
    static QRegion Shape(QSize size);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// Template 177, the standard setting pop-up: 136 x 198 dialog units.
constexpr int kSettingPopupTemplate = 177;

// Pop-ups sit below the main dialog's title row.
constexpr int kPopupX = 0;
constexpr int kPopupY = 33;
