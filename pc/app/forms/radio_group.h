#pragma once
// A framed group of radio buttons in columns, read and set by item index.
#include <QGroupBox>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

    // -1 when nothing is checked.
    int ItemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const;

  signals:
    // The user clicked an item.
    void Click(int index);

  private:
    QButtonGroup* group_;
};
