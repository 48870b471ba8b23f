/*
 * Runs the record search window. The constructor builds the field, condition, value and instrument
 * controls and wires Enter and both buttons, and every showing empties the result and refills the
 * instrument list. A search packs the selections into a TFindRequest and may ask for confirmation.
 * It accepts only after BuildFindQuery has returned the statement, and cancelling empties the
 * result.
 */
#include "u_query_find.h"

#include "DataFunc.h"
#include "clock.h"
#include "link_globals.h"
#include "sql_query.h"
#include "u_dm_comm.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kHintCaption = QT_TRANSLATE_NOOP("TPublicFindFrm", "Напришивается подсказка");
constexpr unsigned kOkCancelQuestion = 0x01 | 0x20;
constexpr unsigned kStopIcon = 0x10;

void showDbError(const qv::DbError& e)
{
    ShowMessageBox(e.message(), QCoreApplication::translate("TPublicFindFrm", kHintCaption), kStopIcon);
}

} // namespace

TPublicFindFrm::TPublicFindFrm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Поиск записей"));
    cmbField = new QComboBox(this);
    // Added in kFindFields order, so the combo index is the array index that cmbFieldChange and
    // the request use.
    for (const auto& f : kFindFields)
        cmbField->addItem(tr(f.caption));
    cmbczh = new QComboBox(this);
    for (const char* op : kFindOpCaptions)
        cmbczh->addItem(tr(op));
    edtValue = new QLineEdit(this);
    cmbmachineName = new QComboBox(this);
    // Editable, so a typed name reaches request.models through currentText just as a listed one
    // does.
    cmbmachineName->setEditable(true);
    lblHint = new QLabel(tr("Если необходим поиск нескольких записей поочередно используйте запятую."), this);
    lblHint->setWordWrap(true);
    btnFind = new QPushButton(tr("Найти"), this);
    btnCancel = new QPushButton(tr("Отмена"), this);
    // Enter in the value box searches; no button takes Enter on its own.
    btnFind->setAutoDefault(false);
    btnCancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(tr("Поле:"), cmbField);
    form->addRow(tr("Условие:"), cmbczh);
    form->addRow(tr("Значение:"), edtValue);
    form->addRow(tr("Прибор:"), cmbmachineName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnFind);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblHint);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(380);

    connect(cmbField, &QComboBox::currentIndexChanged, this, &TPublicFindFrm::cmbFieldChange);
    connect(edtValue, &QLineEdit::returnPressed, this, &TPublicFindFrm::btnFindClick);
    connect(btnFind, &QPushButton::clicked, this, &TPublicFindFrm::btnFindClick);
    connect(btnCancel, &QPushButton::clicked, this, &TPublicFindFrm::btnCancelClick);
}

void TPublicFindFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TPublicFindFrm::FormShow()
{
    // Emptied first so that an earlier search's statement never outlives this showing, even when
    // the database is missing below.
    result_ = {};
    cmbmachineName->clear();
    if (!dm_comm)
        return;
    try {
        cmbmachineName->addItems(FindModelNames(dm_comm->cnnQuorvanePro, OemFactoryNo));
    } catch (const qv::DbError& e) {
        showDbError(e);
    }
    const QString all = tr(kAllInstruments);
    QString connected;
    if (LinkState != 0)
        connected = GetDataFunc().GetCodeByTypeNo(
            QString::number(MachineType), QStringLiteral("Machine_Type_Info"), QStringLiteral("field_value"));
    if (!connected.isEmpty() && cmbmachineName->findText(connected) < 0)
        cmbmachineName->addItem(connected);
    // Inserted at the front after the other names, so findText below sees the shifted positions.
    // Example: names A and B with connected C give all, A, B, C, and index 3 is selected; when
    // unlinked, index 0 is selected.
    cmbmachineName->insertItem(0, all);
    cmbmachineName->setCurrentIndex(connected.isEmpty() ? 0 : cmbmachineName->findText(connected));
}

void TPublicFindFrm::cmbFieldChange()
{
    const int i = cmbField->currentIndex();
    // The guard covers the -1 that an empty combo reports. A time field is prefilled with the
    // current time, and any other field is cleared.
    if (i >= 0 && kFindFields[static_cast<std::size_t>(i)].isTime)
        edtValue->setText(TDataFunc::DateTimeToText(qv::clock().now()));
    else
        edtValue->clear();
}

void TPublicFindFrm::btnFindClick()
{
    TFindRequest request;
    request.field = cmbField->currentIndex();
    request.op = cmbczh->currentIndex();
    request.value = edtValue->text();
    request.models = cmbmachineName->currentText();
    request.descKey = DescKey();
    request.oemFactoryNo = OemFactoryNo;
    // When FindAsksToListAll asks for confirmation, any answer but 1 returns with the window still
    // open and nothing built.
    if (FindAsksToListAll(request) &&
        ShowMessageBox(tr("Вы уверены в поиске всех записей?"),
                       QCoreApplication::translate("TPublicFindFrm", kHintCaption), kOkCancelQuestion) != 1)
        return;
    if (!dm_comm)
        return;
    try {
        // result_ changes only on success, so after a database error the window stays open for
        // another try.
        result_ = BuildFindQuery(dm_comm->cnnQuorvanePro, request);
    } catch (const qv::DbError& e) {
        showDbError(e);
        return;
    }
    accept();
}

void TPublicFindFrm::btnCancelClick()
{
    // Emptied before reject, so the browser finds no statement.
    result_ = {};
    reject();
}
