#pragma once
// Texts of the report string table shared by the report classes. The built-in
// (Russian) text is the source; the English comes from the translation.
#include <QCoreApplication>
#include <QString>

namespace qv::reports {

inline constexpr const char* kTextContext = "PageFunc";

// A report text in the current language.
inline QString ReportText(const char* source)
{
    return QCoreApplication::translate(kTextContext, source);
}

namespace text {
inline constexpr const char* kTest = QT_TRANSLATE_NOOP("PageFunc", " Тест");
inline constexpr const char* kReport = QT_TRANSLATE_NOOP("PageFunc", " Отчет");
inline constexpr const char* kPrintTime = QT_TRANSLATE_NOOP("PageFunc", "Время печати:");
inline constexpr const char* kRecordNumber = QT_TRANSLATE_NOOP("PageFunc", "Номер записи:");
inline constexpr const char* kReportName = QT_TRANSLATE_NOOP("PageFunc", "Название отчета:");
inline constexpr const char* kPage = QT_TRANSLATE_NOOP("PageFunc", "Страница ");
inline constexpr const char* kOf = QT_TRANSLATE_NOOP("PageFunc", "  из ");
inline constexpr const char* kSettings = QT_TRANSLATE_NOOP("PageFunc", "Настройки:");
inline constexpr const char* kResults = QT_TRANSLATE_NOOP("PageFunc", "Результаты:");
inline constexpr const char* kStartTime = QT_TRANSLATE_NOOP("PageFunc", "Время начала:");
inline constexpr const char* kStopTime = QT_TRANSLATE_NOOP("PageFunc", "Время окончания:");
inline constexpr const char* kTotalTime = QT_TRANSLATE_NOOP("PageFunc", "Общее время:");
inline constexpr const char* kDuration = QT_TRANSLATE_NOOP("PageFunc", "Продолжительность:");
inline constexpr const char* kFunction = QT_TRANSLATE_NOOP("PageFunc", "Функция:");
inline constexpr const char* kInterface = QT_TRANSLATE_NOOP("PageFunc", "Интерфейс:");
// Sign-off block.
inline constexpr const char* kProjectName = QT_TRANSLATE_NOOP("PageFunc", "Имя проекта:");
inline constexpr const char* kCircuitName = QT_TRANSLATE_NOOP("PageFunc", "Имя цепи:");
inline constexpr const char* kResultInfo = QT_TRANSLATE_NOOP("PageFunc", "Информация о результатах теста:");
inline constexpr const char* kTestSection = QT_TRANSLATE_NOOP("PageFunc", "Раздел тестов:");
inline constexpr const char* kUserName = QT_TRANSLATE_NOOP("PageFunc", "Имя пользователя:");
inline constexpr const char* kSignature = QT_TRANSLATE_NOOP("PageFunc", "Подпись. Дата.:");
inline constexpr const char* kPassed = QT_TRANSLATE_NOOP("PageFunc", "Успешно");
inline constexpr const char* kFailed = QT_TRANSLATE_NOOP("PageFunc", "неудачно");
} // namespace text

// The sign-off verdict choice: an empty first item, then passed and failed.
inline QString VerdictDropList()
{
    const QString lf = QStringLiteral("\n");
    return lf + ReportText(text::kPassed) + lf + ReportText(text::kFailed) + lf;
}

// "Страница " + page + "  из " + total.
inline QString PageFooterText(int page, int total)
{
    return ReportText(text::kPage) + QString::number(page) + ReportText(text::kOf) + QString::number(total);
}

} // namespace qv::reports
