/*
 * Lays the buttons out column by column and uses each button's list position as its group id.
 * ItemIndex, setItemIndex, item and Click all speak in item indexes.
 */
#include "radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    // Rows per column, rounded up: 7 items in 3 columns give 3, filling the columns with 3, 3 and
    // 1 buttons.
    const int perColumn = (static_cast<int>(items.size()) + columns - 1) / qMax(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        layout->addWidget(button, i % qMax(1, perColumn), i / qMax(1, perColumn));
    }
    connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::Click);
}

int TRadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index))
        b->setChecked(true);
}

QRadioButton* TRadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(group_->button(index));
}
