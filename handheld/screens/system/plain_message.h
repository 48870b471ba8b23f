#pragma once
// The platform's plain message box (no caption, OK only), for the reports
// that the system shows outside its own message box.
#include <QString>

void ShowPlainMessage(const QString& text);
