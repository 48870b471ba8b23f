#pragma once
// What the system menu does at once after a confirmation, without a window:
// the restore of the factory database and the touch-screen calibration.
#include <QString>

// Puts the factory copy (backup/ + the database file name) in place of the
// program's database: the database held so no other task uses it, the copy
// checked, then copied beside the database, flushed and renamed over it. On
// failure the database is as it was and `error` says why.
bool RestoreFactoryDatabase(QString* error);

// Button 1011: asks, restores, and says "успешно завершено" only when the
// database was replaced, else the reason under "Внимание".
void ConfirmAndRestoreFactoryDatabase();

// Button 1010: asks, then runs the calibration program the board settings
// name (without a shell) and waits for it. None named: the plain message
// "TouchCalibrate == NULL"; it cannot be started: "instance == NULL".
void ConfirmAndCalibrateTouchScreen();
