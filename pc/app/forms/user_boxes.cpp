/*
 * Builds the shared message boxes and the form layout of the user windows. The three message
 * functions differ only in caption, icon and flag word. LayOutUserForm chains each field's Enter
 * to the next field or to ok.
 */
#include "user_boxes.h"

#include "message_box.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {
void show(const QString& text, const QString& caption, qv::MsgIcon icon, unsigned flags)
{
    // Every box has a single Ok button, and its caption arrives already translated in the
    // user_boxes context.
    qv::showMessage({text, caption, icon, qv::MsgButtons::Ok, flags, true});
}
} // namespace

void UserError(const QString& text)
{
    show(text, QCoreApplication::translate("user_boxes", "错误"), qv::MsgIcon::Error, 0x10);
}
void UserInformation(const QString& text)
{
    show(text, QCoreApplication::translate("user_boxes", "Приглашение"), qv::MsgIcon::Information, 0x40);
}
void UserWarning(const QString& text)
{
    show(text, QCoreApplication::translate("user_boxes", "предупреждение"), qv::MsgIcon::Warning, 0x30);
}

QLineEdit* NewPasswordEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
    edit->setMaxLength(kUserFieldLength);
    return edit;
}

void LayOutUserForm(QDialog* dialog, std::initializer_list<std::pair<QString, QLineEdit*>> rows,
                    QPushButton* ok, QPushButton* cancel)
{
    auto* form = new QFormLayout(dialog);
    std::vector<QLineEdit*> fields;
    for (const auto& [label, edit] : rows) {
        form->addRow(label, edit);
        fields.push_back(edit);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        QWidget* next = i + 1 < fields.size() ? static_cast<QWidget*>(fields[i + 1]) : nullptr;
        // The field is the connection's context, so the handler goes away with its field. `next`
        // is null only for the last field, where Enter clicks ok.
        QObject::connect(fields[i], &QLineEdit::returnPressed, fields[i], [next, ok] {
            if (next)
                next->setFocus();
            else
                ok->click();
        });
    }
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // Only cancel is wired here; what ok does is left to the caller's own connection.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
}
