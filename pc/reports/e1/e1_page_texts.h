/*
 * Declares the source texts of the E1 report labels as translatable constants in the "PageFunc"
 * context. QT_TRANSLATE_NOOP only marks each literal for Qt's extraction tools and yields the
 * literal unchanged, so each constant is its own source text. That text is also the key under
 * which its translation is found. Editing a literal therefore detaches it from any existing
 * translation. Page builders pass these pointers to ReportText, or to Section, which applies it.
 * The pulse page treats a null label pointer as a call for the pulse window's own amplitude label.
 */
#pragma once
// Labels of the E1 page builders (terminal, data, G.703 and HIZ pages), as the
// report string table gives them; ReportText() turns one into the current
// language.
#include <QCoreApplication>

namespace qv::reports::e1text {

// On the data page this text replaces either the TX clock edge or the TX rate, depending on the TX
// clock mode.
inline constexpr const char* kNone = QT_TRANSLATE_NOOP("PageFunc", "Нет");
// Shown in place of the error rate when the sync/async code is 1 and the pattern code is above 8.
inline constexpr const char* kBit = QT_TRANSLATE_NOOP("PageFunc", "БИТ");
// Labels statistics_interval in every settings block shown in these files.
inline constexpr const char* kResolution = QT_TRANSLATE_NOOP("PageFunc", "Разрешение:");
// Labels line_interface2 on the HIZ page and in the monitor settings, except in the older
// two-channel layout.
inline constexpr const char* kLineCoding = QT_TRANSLATE_NOOP("PageFunc", "Линейноекодирование:");
// Labels frame_type on the HIZ settings row.
inline constexpr const char* kFraming = QT_TRANSLATE_NOOP("PageFunc", "Фрейминг:");
inline constexpr const char* kPattern = QT_TRANSLATE_NOOP("PageFunc", "Последовательность:");
// Shares one cell with kPolarity: it is used when the pattern code equals the change code (8 on
// the data page; 8 or 7 on the G.703 page, by model).
inline constexpr const char* kChange = QT_TRANSLATE_NOOP("PageFunc", "Изменить:");
inline constexpr const char* kPolarity = QT_TRANSLATE_NOOP("PageFunc", "Полярность:");
// Error-insertion labels. Only the G.703 page shows the type; both the data and G.703 pages show
// the mode and the rate.
inline constexpr const char* kErrorType = QT_TRANSLATE_NOOP("PageFunc", "Тип ошибок:");
inline constexpr const char* kErrorMode = QT_TRANSLATE_NOOP("PageFunc", "Режим ошибок:");
inline constexpr const char* kErrorRate = QT_TRANSLATE_NOOP("PageFunc", "Скорость ошибок:");
inline constexpr const char* kTxSync = QT_TRANSLATE_NOOP("PageFunc", "Синхронизацияпередатчика:");
inline constexpr const char* kClockOffset = QT_TRANSLATE_NOOP("PageFunc", "Смещение часов:");
inline constexpr const char* kPrbsStandard = QT_TRANSLATE_NOOP("PageFunc", "Стандартная ПСП:");
inline constexpr const char* kSlotChoice = QT_TRANSLATE_NOOP("PageFunc", "Выбор таймслота:");
inline constexpr const char* kSlotNumber = QT_TRANSLATE_NOOP("PageFunc", "Номертаймслота:");
inline constexpr const char* kTxSlot = QT_TRANSLATE_NOOP("PageFunc", "Таймслотпередатчика:");
inline constexpr const char* kRxSlot = QT_TRANSLATE_NOOP("PageFunc", "Таймслотприемника:");
inline constexpr const char* kSlotNote =
    QT_TRANSLATE_NOOP("PageFunc", "\"*\": Выбранные тайм слоты \".\": Невыбранные тайм слоты\"");
// Data-page settings. The packet fields from kDataLength to kBaudRate appear only in asynchronous
// mode.
inline constexpr const char* kDteDce = QT_TRANSLATE_NOOP("PageFunc", "DTE/DCE:");
inline constexpr const char* kTransferMode = QT_TRANSLATE_NOOP("PageFunc", "Режим передачи:");
inline constexpr const char* kBlockLength = QT_TRANSLATE_NOOP("PageFunc", "Длина блока:");
inline constexpr const char* kDataLength = QT_TRANSLATE_NOOP("PageFunc", "Длина данных:");
inline constexpr const char* kStartBit = QT_TRANSLATE_NOOP("PageFunc", "Сартовый бит:");
inline constexpr const char* kStopBit = QT_TRANSLATE_NOOP("PageFunc", "Стоповый бит:");
inline constexpr const char* kParityBit = QT_TRANSLATE_NOOP("PageFunc", "Бит четности:");
inline constexpr const char* kBaudRate = QT_TRANSLATE_NOOP("PageFunc", "Скорость в бодах:");
// Clock-row labels of the synchronous data page. Their column slots are fixed by the clockRows
// table in e1_pages.cpp.
inline constexpr const char* kTxClockRate = QT_TRANSLATE_NOOP("PageFunc", "Тактовая частотапередатчика:");
inline constexpr const char* kTxClockOutEdge =
    QT_TRANSLATE_NOOP("PageFunc", "Фронт синхроимпульса передатчика:");
// The third column of the first clock row. It shows kNone when the TX clock mode code is 0.
inline constexpr const char* kClockEdge = QT_TRANSLATE_NOOP("PageFunc", "Фронт синхроимпульса:");
inline constexpr const char* kRxClockRate = QT_TRANSLATE_NOOP("PageFunc", "Тактовая частота приемника:");
inline constexpr const char* kRxClockEdge = QT_TRANSLATE_NOOP("PageFunc", "Фронт синхроимпульса приемника:");
// The third column of the second clock row. It shows kNone unless the TX clock mode code is 0.
inline constexpr const char* kTxRate = QT_TRANSLATE_NOOP("PageFunc", "Скорость передатчика:");
// G.703 setting; its code of 1 turns on the octet-loss alarm cell.
inline constexpr const char* kOctetTiming = QT_TRANSLATE_NOOP("PageFunc", "Октет времени");

// Results.
inline constexpr const char* kBasicAnalysis = QT_TRANSLATE_NOOP("PageFunc", "Основной анализ:");
// Heading of the error rows in the monitor report when the count/ratio model is off, and section
// title on the HIZ page.
inline constexpr const char* kErrorCount = QT_TRANSLATE_NOOP("PageFunc", "误码计数：");
inline constexpr const char* kSourceBit = QT_TRANSLATE_NOOP("PageFunc", "БИТ:");
inline constexpr const char* kSourceCode = QT_TRANSLATE_NOOP("PageFunc", "КОД");
inline constexpr const char* kSourceFas = QT_TRANSLATE_NOOP("PageFunc", "FAS:");
inline constexpr const char* kSourceCrc4 = QT_TRANSLATE_NOOP("PageFunc", "CRC4：");
inline constexpr const char* kSourceEbit = QT_TRANSLATE_NOOP("PageFunc", "E-BIT：");
// Basic-analysis labels of the data and G.703 pages. In bit mode the data page leaves out the rows
// from kEfsPercent to kEbr.
inline constexpr const char* kErrors = QT_TRANSLATE_NOOP("PageFunc", "Ошибки:");
inline constexpr const char* kEfs = QT_TRANSLATE_NOOP("PageFunc", "EFS:");
inline constexpr const char* kAverageRate = QT_TRANSLATE_NOOP("PageFunc", "Средняя скорость:");
inline constexpr const char* kEfsPercent = QT_TRANSLATE_NOOP("PageFunc", "EFS%:");
inline constexpr const char* kBlock = QT_TRANSLATE_NOOP("PageFunc", "Блок:");
inline constexpr const char* kEb = QT_TRANSLATE_NOOP("PageFunc", "EB:");
inline constexpr const char* kEbr = QT_TRANSLATE_NOOP("PageFunc", "EBR: ");
inline constexpr const char* kBbe = QT_TRANSLATE_NOOP("PageFunc", "BBE:");
// Error-row labels chosen by frame type: code errors always, FAS errors from type 1, CRC4 and
// E-bit errors only for types 2 and 3.
inline constexpr const char* kFasErrors = QT_TRANSLATE_NOOP("PageFunc", "Ошибки FAS:");
inline constexpr const char* kCodeErrors = QT_TRANSLATE_NOOP("PageFunc", "Ошибка КОДа:");
inline constexpr const char* kCrc4Errors = QT_TRANSLATE_NOOP("PageFunc", "Ошибка CRC4");
inline constexpr const char* kEbitErrors = QT_TRANSLATE_NOOP("PageFunc", "Ошибки E-BIT:");

// Section title for the G.821 rows. On the data page in bit mode it stands with no rows under it.
inline constexpr const char* kG821 = QT_TRANSLATE_NOOP("PageFunc", "Анализ по G.821:");
inline constexpr const char* kG826 = QT_TRANSLATE_NOOP("PageFunc", "Анализ по G.826:");
// Heading of the M.2100 block, written only when the main frame type code is nonzero.
inline constexpr const char* kM2100 = QT_TRANSLATE_NOOP("PageFunc", "Анализ по M.2100:");
// Sub-headings of the M.2100 block, written at size 9.
inline constexpr const char* kTxDirection = QT_TRANSLATE_NOOP("PageFunc", "Направление передатчика:");
inline constexpr const char* kRxDirection = QT_TRANSLATE_NOOP("PageFunc", "Направление приемника:");
// ES, SES and UAS label both the M.2100 and the G.821 rows; DM and the percent labels appear only
// in the G.821 rows.
inline constexpr const char* kEs = QT_TRANSLATE_NOOP("PageFunc", "ES:");
inline constexpr const char* kSes = QT_TRANSLATE_NOOP("PageFunc", "SES:");
inline constexpr const char* kDm = QT_TRANSLATE_NOOP("PageFunc", "DM:");
inline constexpr const char* kUas = QT_TRANSLATE_NOOP("PageFunc", "UAS:");
inline constexpr const char* kEsPercent = QT_TRANSLATE_NOOP("PageFunc", "ES%:");
inline constexpr const char* kSesPercent = QT_TRANSLATE_NOOP("PageFunc", "SES%:");
inline constexpr const char* kDmPercent = QT_TRANSLATE_NOOP("PageFunc", "DM%:");
inline constexpr const char* kUasPercent = QT_TRANSLATE_NOOP("PageFunc", "UAS%:");
inline constexpr const char* kEbs = QT_TRANSLATE_NOOP("PageFunc", "EBS:");
inline constexpr const char* kSebs = QT_TRANSLATE_NOOP("PageFunc", "SEBS:");
inline constexpr const char* kEbsPercent = QT_TRANSLATE_NOOP("PageFunc", "误块秒%：");
inline constexpr const char* kSebsPercent = QT_TRANSLATE_NOOP("PageFunc", "SEBS%:");
inline constexpr const char* kBbePercent = QT_TRANSLATE_NOOP("PageFunc", "BBE%");

// Signal-analysis labels. kRxLevel is left out for the models listed by WithoutRxLevel.
inline constexpr const char* kSignalAnalysis = QT_TRANSLATE_NOOP("PageFunc", "Анализ сигнала:");
inline constexpr const char* kRxLineRate = QT_TRANSLATE_NOOP("PageFunc", "Скорость линиина приеме:");
inline constexpr const char* kRxFrequencyOffset = QT_TRANSLATE_NOOP("PageFunc", "Сдвиг частотыприемника:");
inline constexpr const char* kRxLevel = QT_TRANSLATE_NOOP("PageFunc", "Уровень сигналаприемника:");

// Alarm seconds.
inline constexpr const char* kAlarmSeconds = QT_TRANSLATE_NOOP("PageFunc", "Секунды с сигналами об авариях:");
// Alarm labels. At frame type 0, the monitor report shows only signal loss, while the HIZ page
// pairs it with AIS.
inline constexpr const char* kSignalLoss = QT_TRANSLATE_NOOP("PageFunc", "Потеря сигнала:");
inline constexpr const char* kAis = QT_TRANSLATE_NOOP("PageFunc", "AIS：");
// Used on the data and G.703 pages.
inline constexpr const char* kPatternLoss = QT_TRANSLATE_NOOP("PageFunc", "Потеря последовательности:");
// Only the synchronous data page shows clock loss.
inline constexpr const char* kClockLoss = QT_TRANSLATE_NOOP("PageFunc", "Сбой синхронизации:");
// Shown on the data page for pattern codes below 5, and on the G.703 page for codes up to 4.
inline constexpr const char* kClockSlip = QT_TRANSLATE_NOOP("PageFunc", "Проскальзываниечасов:");
// Shown on the G.703 page only when octet timing is on.
inline constexpr const char* kOctetLoss = QT_TRANSLATE_NOOP("PageFunc", "Потеря октета времени:");
// Remote alarms and frame-loss labels, used by both the HIZ and the monitor alarm rows, with a
// different order and grouping in each.
inline constexpr const char* kRemoteAlarm = QT_TRANSLATE_NOOP("PageFunc", "Удаленная ошибка:");
inline constexpr const char* kRemoteMfAlarm = QT_TRANSLATE_NOOP("PageFunc", "Удаленнаяошибка суперкадра:");
inline constexpr const char* kFrameLoss = QT_TRANSLATE_NOOP("PageFunc", "Потеря кадров:");
inline constexpr const char* kCasMfLoss = QT_TRANSLATE_NOOP("PageFunc", "Потеря CAS MF:");
inline constexpr const char* kCrcMfLoss = QT_TRANSLATE_NOOP("PageFunc", "Ошибка CRC MF:");

// Event-log heading and label. The count cell sits in column 4 of the monitor report.
inline constexpr const char* kEventLog = QT_TRANSLATE_NOOP("PageFunc", "Журнал событий:");
inline constexpr const char* kEventCount =
    QT_TRANSLATE_NOOP("PageFunc", "Суммарное количество записей о событиях:");

// Converter settings.
inline constexpr const char* kTxInterface = QT_TRANSLATE_NOOP("PageFunc", "Интерфейспередатчика:");
inline constexpr const char* kRxInterface = QT_TRANSLATE_NOOP("PageFunc", "Интерфейс приемника:");
// Labels frame_type in the single-channel monitor settings.
inline constexpr const char* kE1FrameType = QT_TRANSLATE_NOOP("PageFunc", "Тип кадра Е1:");
inline constexpr const char* kE1LineCoding = QT_TRANSLATE_NOOP("PageFunc", "Линейноекодирование Е1:");
inline constexpr const char* kE1DataTotal = QT_TRANSLATE_NOOP("PageFunc", "Общее количестводанных в Е1:");
inline constexpr const char* kE1TxSync = QT_TRANSLATE_NOOP("PageFunc", "Синхронизация передатчика Е1:");
inline constexpr const char* kE1BlockLength = QT_TRANSLATE_NOOP("PageFunc", "Длина блока Е1:");
inline constexpr const char* kDataTotal = QT_TRANSLATE_NOOP("PageFunc", "Всего данных:");
inline constexpr const char* kDatacomLineRate = QT_TRANSLATE_NOOP("PageFunc", "Скоростьлинии ДАТАКОМа:");
inline constexpr const char* kDatacomRxClock =
    QT_TRANSLATE_NOOP("PageFunc", "Тактовая частота приемника ДАТАКОМа:");
inline constexpr const char* kDatacomTxClock =
    QT_TRANSLATE_NOOP("PageFunc", "Тактовая частотапередатчика ДАТАКОМа:");
inline constexpr const char* kDatacomTxClockEdge =
    QT_TRANSLATE_NOOP("PageFunc", "Фронт синхроимпульса передатчика ДАТАКОМа:");
inline constexpr const char* kCoOctet = QT_TRANSLATE_NOOP("PageFunc", "G.703 CO октет синхронизации:");
inline constexpr const char* kCoBlockLength = QT_TRANSLATE_NOOP("PageFunc", "G.703 CO длина блока:");
inline constexpr const char* kCoRxLineRate =
    QT_TRANSLATE_NOOP("PageFunc", "G.703 CO линейная скорость приемника:");
inline constexpr const char* kCoRxSync = QT_TRANSLATE_NOOP("PageFunc", "G.703 CO синхронизация приемника:");
inline constexpr const char* kE1Slot = QT_TRANSLATE_NOOP("PageFunc", "Тайм слот Е1:");

// Two-channel monitoring.
inline constexpr const char* kMonitorMode = QT_TRANSLATE_NOOP("PageFunc", "Режим мониторинга:");
// Only the older single-channel monitor layout shows the idle word.
inline constexpr const char* kIdleWord = QT_TRANSLATE_NOOP("PageFunc", "空闲时隙编码：");
// Labels frame_type_slave in the new-model two-channel settings.
inline constexpr const char* kE1Framing = QT_TRANSLATE_NOOP("PageFunc", "Фрейминг E1");
// Labels of the older two-channel layout: one row for the main line, one for the slave line.
inline constexpr const char* kMainInterface = QT_TRANSLATE_NOOP("PageFunc", "线路接口(主)：");
inline constexpr const char* kMainCoding = QT_TRANSLATE_NOOP("PageFunc", "线路编码(主)：");
inline constexpr const char* kMainFraming = QT_TRANSLATE_NOOP("PageFunc", "Цикловая структура E1 (M):");
inline constexpr const char* kSlaveInterface = QT_TRANSLATE_NOOP("PageFunc", "线路接口(从)：");
inline constexpr const char* kSlaveCoding = QT_TRANSLATE_NOOP("PageFunc", "线路编码(从)：");
inline constexpr const char* kSlaveFraming = QT_TRANSLATE_NOOP("PageFunc", "Цикловая структура E1 (S):");
// Idle-word pair of the older two-channel layout. Each label and value spans two columns.
inline constexpr const char* kMainIdle = QT_TRANSLATE_NOOP("PageFunc", "Пустой шаблон (ведущий)");
inline constexpr const char* kSlaveIdle = QT_TRANSLATE_NOOP("PageFunc", "Пустой шаблон (ведомый)");
// Used as the count/ratio heading only when the description key is "simple_chinese".
inline constexpr const char* kErrorsCountRate = QT_TRANSLATE_NOOP("PageFunc", "Количество ошибок/Скорость");
// Channel headings of the two-channel report. The A/B forms are used only on the listed machine
// types with function code 1.
inline constexpr const char* kMainChannel = QT_TRANSLATE_NOOP("PageFunc", "Основной канал:");
inline constexpr const char* kChannelA = QT_TRANSLATE_NOOP("PageFunc", "канал А:");
inline constexpr const char* kSlaveChannel = QT_TRANSLATE_NOOP("PageFunc", "Ведомый канал");
inline constexpr const char* kChannelB = QT_TRANSLATE_NOOP("PageFunc", "канал В:");

// Pulse mask.
inline constexpr const char* kMaskShow = QT_TRANSLATE_NOOP("PageFunc", "Показ маски:");
inline constexpr const char* kPulsePolarity = QT_TRANSLATE_NOOP("PageFunc", "Полярность импульса:");
inline constexpr const char* kPulseMask = QT_TRANSLATE_NOOP("PageFunc", "Маска импульса:");
inline constexpr const char* kWidthRatio = QT_TRANSLATE_NOOP("PageFunc", "Отношениеширины испульса:");
inline constexpr const char* kAmplitudeRatio = QT_TRANSLATE_NOOP("PageFunc", "Отношение амплитуды импульса:");
inline constexpr const char* kPulseWidth = QT_TRANSLATE_NOOP("PageFunc", "Ширина импульса:");
inline constexpr const char* kRisingEdge = QT_TRANSLATE_NOOP("PageFunc", "Длительностьвосходящего фронта:");
inline constexpr const char* kFallingEdge = QT_TRANSLATE_NOOP("PageFunc", "Длительность нисходящего фронта:");
inline constexpr const char* kMaskOvershoot = QT_TRANSLATE_NOOP("PageFunc", "Выброс маски импульса:");

} // namespace qv::reports::e1text
