#pragma once
// What every part of the desktop program needs about the UI language and the
// database: the language name and description key, the message box routine,
// record numbers and the vocabulary and model lookups.
#include <QDateTime>
#include <QString>

// UI language name: the trimmed splash caption ("CHINESE", "RUSSIAN", "ENGLISH").
extern QString LanguageName;

// "CHINESE"/"RUSSIAN" -> "simple_chinese", "ENGLISH" -> "english_desc"; any
// other name gives an empty key. Exact and case-sensitive.
QString GetDescKey(const QString& languageName);
// The key of the current LanguageName.
QString DescKey();
// 1033 when a file named like the program with the extension ".ENU" lies
// beside it, else 2052.
int GetLanguageLCID();
// The language-aware message box; flags are Windows message-box flags. Returns
// the button number pressed (1 OK, 2 Cancel, ... 7 No), or -1 when the
// language has no key and nothing was shown.
int ShowMessageBox(const QString& text, const QString& caption, unsigned flags);

// The FSK standard table: row 0..2, code 0..5 ("0" marks an empty cell).
QString FskStandardByRow(int row, int code);
QString FskStandardName(int functionType, const QString& interfaceName, const QString& rowText,
                        const QString& codeText);

class TDataFunc {
public:
    // Next record number of today: yyyymmdd + sequence of at least 3 digits.
    QString NewBianh();
    QString GetCodeDesc(const QString& tableName, const QString& fieldName, const QString& key,
                        const QString& fieldValue);
    QString GetCodeByTypeNo(const QString& typeNo, const QString& tableName, const QString& selector);
    QString GetMachineTypeText(const QString& bianh);
    int GetMachineType(const QString& bianh);
    QString GetHardwareVer(const QString& bianh);
    QString GetSoftwareVer(const QString& bianh);
    QString GetMsgData(const QString& bianh);
    QString GetFskStandParm(const QString& baud, const QString& fskStand, const QString& column);

    static QString DateTimeToText(const QDateTime& dt);
    // Parses "yyyy-mm-dd hh:nn:ss" at fixed positions; throws std::invalid_argument
    // on a part that is not a number or an impossible date.
    static QDateTime TextToDateTime(const QString& text);
    static QString NormalizeDateTimeText(const QString& text);
    static QString SecondsToText(qint64 seconds, const QString& key, const QString& previous = {});

private:
    QString lookupOne(const QString& sql, const QString& param, const QString& value,
                      const QString& column, const QString& fallback);
};

TDataFunc& GetDataFunc();
