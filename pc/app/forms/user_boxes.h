#pragma once
// Shared pieces of the user windows. Message boxes: errors "错误" with the
// stop icon, information "Приглашение", warnings "предупреждение".
#include <QString>

#include <initializer_list>
#include <utility>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

void UserError(const QString& text);
void UserInformation(const QString& text);
void UserWarning(const QString& text);

// Passwords and names are at most 16 characters (what the login window takes).
constexpr int kUserFieldLength = 16;
// A password field showing "*".
QLineEdit* NewPasswordEdit(QWidget* parent);
// Lays out labelled fields with `ok` and `cancel` below. Enter in each field
// but the last moves to the next, Enter in the last presses `ok`; the buttons
// never act on Enter by themselves. `cancel` rejects the dialog.
void LayOutUserForm(QDialog* dialog, std::initializer_list<std::pair<QString, QLineEdit*>> rows,
                    QPushButton* ok, QPushButton* cancel);
