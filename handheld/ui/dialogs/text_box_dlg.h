#pragma once
// Template 299, shared by the text help viewer and the time information: a
// title bar, a read-only multi-line text box and "Закрыть" (OK) across the
// bottom, filling the screen.
#include "hh_dialog.h"

class TextBoxDlg : public HhDialog {
  public:
    static constexpr int kTemplate = 299;
    static constexpr int kTitleId = 1190;
    static constexpr int kTextId = 1434;

  protected:
    explicit TextBoxDlg(QWidget* parent);

    // The look every such dialog takes when it opens: the title bar with its
    // text, the close button, full screen; the box without a scroll bar when
    // withScrollBar is false.
    void InitLook(const QString& title, bool withScrollBar);
    // Shows text in the box; "\r\n" line ends are taken as line breaks.
    void SetBoxText(const QString& text);
};
