/*
 * One-line prompt dialog whose OK accepts and whose Cancel rejects. ShowInputBox builds one on the
 * stack and fills in the caption, the label and the starting text, then copies the edited text
 * back only when the dialog is accepted.
 */
#include "u_InputBoxFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInputBox::TfrmInputBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("提示"));
    txtLabel = new QLabel(tr("请在下面输入记录名称："), this);
    edtinputBox = new QLineEdit(this);
    btnOK = new QPushButton(tr("确定"), this);
    btnCancel = new QPushButton(tr("取消"), this);
    // OK is the default button, so Enter in the line edit accepts the dialog.
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtLabel);
    layout->addWidget(edtinputBox);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

bool ShowInputBox(const QString& caption, const QString& label, QString& text)
{
    // Parentless stack object, destroyed on return once its text has been read.
    TfrmInputBox box;
    box.setWindowTitle(caption);
    box.txtLabel->setText(label);
    box.edtinputBox->setText(text);
    if (box.exec() != QDialog::Accepted)
        return false;
    text = box.edtinputBox->text();
    return true;
}
