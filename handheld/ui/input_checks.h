#pragma once
// The checks that OK applies in the input dialogs, by input kind: the name
// keyboard (kinds 19, 29), the numeric keypad (1-7, 9-11, 13, 14, 17, 18, 23,
// 27, 28, 30-33) and the bit keypad (0, 8, 12, 15, 16, 24-26).
#include <QString>

struct InputVerdict {
    enum Outcome { Accept, Refuse, NoCheck };
    Outcome outcome = NoCheck;
    // The string-table id of the message; 0 when the message is made otherwise.
    int messageId = 0;
    QString message;

    static InputVerdict accept() { return {Accept, 0, {}}; }
    static InputVerdict noCheck() { return {NoCheck, 0, {}}; }
    static InputVerdict refuse(int id);
    static InputVerdict refuseWith(const QString& message) { return {Refuse, 0, message}; }
};

// Character tests; each works on its own copy of the text.
bool IsDigitString(const QString& text);
bool IsBitString(const QString& text);
bool IsSignedInteger(const QString& text);
bool IsSignedDecimal(const QString& text);
bool IsIpAddress(const QString& text);

InputVerdict CheckKeyboardInput(int kind, const QString& text);
// prompt: the dialog's prompt, the message of kinds 31 and 32.
InputVerdict CheckNumericInput(int kind, const QString& text, const QString& prompt);
InputVerdict CheckBitInput(int kind, const QString& text);
