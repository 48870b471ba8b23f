#pragma once
// A radio button of a template whose caption takes a smaller font rather
// than run past its box: the boxes of the pop-ups are sized for the device's
// narrower letters.
#include <QRadioButton>

class CFitRadioButton : public QRadioButton {
  public:
    explicit CFitRadioButton(const QString& text, QWidget* parent = nullptr);

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void fitCaption();
};
