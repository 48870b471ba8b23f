/*
 * Runs the window that edits one record's label. The caller fills the read-only record number,
 * each showing loads the stored label for it, and a save writes the trimmed label back. Cancel and
 * SavedLabel are the window's answer and are set before it closes.
 */
#include "u_record_label.h"

#include "DataFunc.h"
#include "record_label_store.h"
#include "sql_query.h"
#include "u_dm_comm.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kLabelHintCaption = QT_TRANSLATE_NOOP("TRecordLabelfrm", "Напришивается подсказка");
}

TRecordLabelfrm::TRecordLabelfrm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Рекорд лейбл"));
    cmbBianh_N = new QLineEdit(this);
    // Read-only, because the number comes from the caller and both the label load and the save key
    // on it.
    cmbBianh_N->setReadOnly(true);
    edtRecordLabel = new QLineEdit(this);
    edtRecordLabel->setMaxLength(kRecordLabelMaxLength);
    btnSave = new QPushButton(tr("Сохранить"), this);
    btnCancel = new QPushButton(tr("Отмена"), this);
    // Enter in either field saves; no button takes Enter on its own.
    btnSave->setAutoDefault(false);
    btnCancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(tr("Номер записи:"), cmbBianh_N);
    form->addRow(tr("Рекорд лейбл:"), edtRecordLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(360);

    connect(cmbBianh_N, &QLineEdit::returnPressed, this, &TRecordLabelfrm::btnSaveClick);
    connect(edtRecordLabel, &QLineEdit::returnPressed, this, &TRecordLabelfrm::btnSaveClick);
    connect(btnSave, &QPushButton::clicked, this, &TRecordLabelfrm::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &TRecordLabelfrm::btnCancelClick);
}

void TRecordLabelfrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TRecordLabelfrm::FormShow()
{
    // Each showing rearms the save button and the Cancel answer, since a successful save left both
    // changed.
    btnSave->setEnabled(true);
    Cancel = 1;
    edtRecordLabel->clear();
    if (!dm_comm)
        return;
    try {
        edtRecordLabel->setText(LoadRecordLabel(dm_comm->cnnQuorvanePro, cmbBianh_N->text()));
    } catch (const qv::DbError& e) {
        // On a database error only the message appears, and the label field stays empty.
        ShowMessageBox(e.message(), QCoreApplication::translate("TRecordLabelfrm", kLabelHintCaption), 0);
    }
}

void TRecordLabelfrm::btnSaveClick()
{
    // The enabled check stops a second save once one has succeeded, for example Enter arriving
    // after the click.
    if (!btnSave->isEnabled() || !dm_comm)
        return;
    const QString bianh = cmbBianh_N->text().trimmed();
    const QString label = edtRecordLabel->text().trimmed();
    try {
        // False means no record has that number, and the window stays open.
        if (!SaveRecordLabel(dm_comm->cnnQuorvanePro, bianh, label)) {
            ShowMessageBox(tr("Запись %1 не найдена.").arg(bianh),
                           QCoreApplication::translate("TRecordLabelfrm", kLabelHintCaption), 0);
            return;
        }
    } catch (const qv::DbError& e) {
        // The database error text follows a fixed invalid-character line, and nothing is marked
        // saved.
        ShowMessageBox(tr("Недопустимый символ.\n") + e.message(),
                       QCoreApplication::translate("TRecordLabelfrm", kLabelHintCaption), 0);
        return;
    }
    // The answer is set before accept, so the caller reads it after the window has closed.
    btnSave->setEnabled(false);
    SavedLabel = label;
    Cancel = 0;
    accept();
}

void TRecordLabelfrm::btnCancelClick()
{
    Cancel = 1;
    reject();
}
