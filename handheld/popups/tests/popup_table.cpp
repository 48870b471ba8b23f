/*
 * Supplies the table that the dialog tests walk, with one PopupMember per setting pop-up variant,
 * built once and returned by reference. Each entry holds a trace name, a function that calls the
 * matching popups choice builder, and a factory that makes the dialog with the same arguments. It
 * also holds the title, row texts and row values the dialog must show and return, where row i
 * gives value i of the values list. The trailing flag is true for the members the tests drive with
 * front-panel keys and false for those that ignore every key. The helpers build the dialogs that
 * take pointer arguments or need a setter called after construction.
 */
#include "popup_table.h"

#include "setting_popups.h"

namespace {

std::unique_ptr<CSettingPopupDlg> errorTypeDlg(std::uint8_t line, std::uint8_t frame, std::uint8_t alarm)
{
    // No HDB3 entry lists CODE. HDB3 PCM30, and HDB3 PCM30CRC with alarm 3, give FAS alone, and
    // HDB3 PCM31CRC gives FAS, CRC-4 and E-BIT with values 1, 3 and 4.
    return std::make_unique<CSetErrorTypeDlg>(&line, &frame, &alarm);
}

std::unique_ptr<CSettingPopupDlg> lineDlg()
{
    // Line code 0 gives the rows V.24 to EIA-530A, whose values 0 to 7 equal their row numbers.
    // The tests rely on this when they expect row 6 to be focused for a preset of 6.
    const std::uint8_t line = 0;
    // The constructor reads the byte through the pointer, so 0 is the preset until a test calls
    // SetValue, which each test does before Create.
    return std::make_unique<CSetLineDlg>(&line);
}

// SetAltTitle is called after construction and before the dialog is returned. The table expects
// the same title and rows for alt 0 and alt 1, so alt changes neither of them here.
std::unique_ptr<CSettingPopupDlg> outEdgeDlg(int alt)
{
    auto d = std::make_unique<CSetOutEdgeDlg>();
    d->SetAltTitle(alt);
    return d;
}

// Same pattern as outEdgeDlg for the clock-edge dialog, and again both alt values expect identical
// title and rows. Unlike the out-edge entries, these members are flagged as not taking keys.
std::unique_ptr<CSettingPopupDlg> tckEdgeDlg(int alt)
{
    auto d = std::make_unique<CSetTckEdgeDlg>();
    d->SetAltTitle(alt);
    return d;
}

// The title comes only from SetTitle, not from g703 or e1, which only add rows. e1 adds E1 with
// value 8 and g703 adds G.703 CO. with value 9. With both set, E1 comes first, giving ten rows
// valued 0 to 9.
std::unique_ptr<CSettingPopupDlg> tckResDlg(int g703, int e1, const QString& title)
{
    auto d = std::make_unique<CSetTckResDlg>(g703, e1);
    // The title is set before any test creates the dialog, and the title check reads it from
    // kTitleId. Without SetTitle the title stays empty, as the constructor-arguments test shows.
    d->SetTitle(title);
    return d;
}

// SetReceiveTitle changes only the title. With 1 the expected title differs from the one expected
// with 0, while the rows and their values 0 and 1 stay the same.
std::unique_ptr<CSettingPopupDlg> txClkDlg(int receive)
{
    auto d = std::make_unique<CSetTxClkDlg>();
    // The receive flag is set before any test presets the value or creates the dialog.
    d->SetReceiveTitle(receive);
    return d;
}

} // namespace

// A function-local static, so the vector is built on the first call, with initialization that C++
// makes thread-safe, and every later caller shares the same entries. Each name goes to
// SCOPED_TRACE, so variants of one class carry distinct names, as the four CSetTckResDlg entries
// do.
const std::vector<PopupMember>& PopupMembers()
{
    // Values need not follow row order or be contiguous. The PCM30CRC alarm list holds 0, 1, 2, 3,
    // 5, 4, 6, 7, so its fifth row gives 5 and its sixth gives 4. The code-error list skips 2, and
    // restricted error insertion keeps only 0 and 1.
    static const std::vector<PopupMember> members = {
        {"CSet8bitDlg", [] { return popups::Set8bit(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSet8bitDlg>(); },
         QStringLiteral("Октет времени"), {QStringLiteral("Выключено"), QStringLiteral("Включено")}, {0, 1}, true},
        {"CSetCharacterLengthDlg", [] { return popups::SetCharacterLength(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetCharacterLengthDlg>(); },
         QStringLiteral("Биты"), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}, {0, 1, 2, 3}, true},
        {"CSetCodeDlg", [] { return popups::SetCode(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetCodeDlg>(); },
         QStringLiteral("Кодирование"), {QStringLiteral("HDB3"), QStringLiteral("AMI")}, {0, 1}, true},
        {"CSetDataSaveLenDlg", [] { return popups::SetDataSaveLen(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetDataSaveLenDlg>(); },
         QStringLiteral("Хранение"), {QStringLiteral("1Минута"), QStringLiteral("2Минута"), QStringLiteral("5Минута"), QStringLiteral("10Минута")}, {0, 1, 2, 3}, true},
        {"CSetDurationDlg", [] { return popups::SetDuration(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetDurationDlg>(); },
         QStringLiteral("Тип запуска"), {QStringLiteral("Вручную"), QStringLiteral("Автоматически"), QStringLiteral("По таймеру")}, {0, 1, 2}, true},
        {"CSetErrorInsertDlg bit errors", [] { return popups::SetErrorInsert(0, 0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetErrorInsertDlg>(0, 0); },
         QStringLiteral("Добавить ошибку"), {QStringLiteral("Выключено"), QStringLiteral("Одиночная"), QStringLiteral("1E-2"), QStringLiteral("1E-3"), QStringLiteral("1E-4"), QStringLiteral("1E-5"), QStringLiteral("1E-6"), QStringLiteral("1E-7")}, {0, 1, 2, 3, 4, 5, 6, 7}, false},
        {"CSetErrorInsertDlg code errors", [] { return popups::SetErrorInsert(2, 0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetErrorInsertDlg>(2, 0); },
         QStringLiteral("Добавить ошибку"), {QStringLiteral("Выключено"), QStringLiteral("Одиночная"), QStringLiteral("1E-3"), QStringLiteral("1E-4"), QStringLiteral("1E-5"), QStringLiteral("1E-6"), QStringLiteral("1E-7")}, {0, 1, 3, 4, 5, 6, 7}, false},
        {"CSetErrorInsertDlg restricted", [] { return popups::SetErrorInsert(2, 1); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetErrorInsertDlg>(2, 1); },
         QStringLiteral("Добавить ошибку"), {QStringLiteral("Выключено"), QStringLiteral("Одиночная")}, {0, 1}, false},
        {"CSetErrorTypeDlg HDB3 PCM30", [] { return popups::SetErrorType(0, 1, 0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return errorTypeDlg(0, 1, 0); },
         QStringLiteral("Тип ошибки"), {QStringLiteral("FAS")}, {1}, false},
        {"CSetErrorTypeDlg HDB3 PCM30CRC loss of frame", [] { return popups::SetErrorType(0, 2, 3); }, []() -> std::unique_ptr<CSettingPopupDlg> { return errorTypeDlg(0, 2, 3); },
         QStringLiteral("Тип ошибки"), {QStringLiteral("FAS")}, {1}, false},
        {"CSetErrorTypeDlg HDB3 PCM31CRC", [] { return popups::SetErrorType(0, 3, 0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return errorTypeDlg(0, 3, 0); },
         QStringLiteral("Тип ошибки"), {QStringLiteral("FAS"), QStringLiteral("CRC-4"), QStringLiteral("E-BIT")}, {1, 3, 4}, false},
        {"CSetErrorTypeDlg AMI PCM31", [] { return popups::SetErrorType(1, 4, 6); }, []() -> std::unique_ptr<CSettingPopupDlg> { return errorTypeDlg(1, 4, 6); },
         QStringLiteral("Тип ошибки"), {QStringLiteral("FAS"), QStringLiteral("CODE")}, {1, 2}, false},
        {"CSetErrorTypeDlg AMI PCM30CRC loss of frame", [] { return popups::SetErrorType(1, 2, 3); }, []() -> std::unique_ptr<CSettingPopupDlg> { return errorTypeDlg(1, 2, 3); },
         QStringLiteral("Тип ошибки"), {QStringLiteral("FAS"), QStringLiteral("CODE")}, {1, 2}, false},
        {"CSetErrorTypeDlg AMI PCM30CRC", [] { return popups::SetErrorType(1, 2, 0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return errorTypeDlg(1, 2, 0); },
         QStringLiteral("Тип ошибки"), {QStringLiteral("FAS"), QStringLiteral("CODE"), QStringLiteral("CRC-4"), QStringLiteral("E-BIT")}, {1, 2, 3, 4}, false},
        {"CSetFrameTypeDlg", [] { return popups::SetFrameType(0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetFrameTypeDlg>(0); },
         QStringLiteral("Структура цикла"), {QStringLiteral("Неструктурированный"), QStringLiteral("PCM30"), QStringLiteral("PCM30CRC"), QStringLiteral("PCM31CRC"), QStringLiteral("PCM31")}, {0, 1, 2, 3, 4}, false},
        {"CSetFrameTypeDlg framed only", [] { return popups::SetFrameType(1); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetFrameTypeDlg>(1); },
         QStringLiteral("Структура цикла"), {QStringLiteral("PCM30"), QStringLiteral("PCM30CRC"), QStringLiteral("PCM31CRC"), QStringLiteral("PCM31")}, {1, 2, 3, 4}, false},
        {"CSetFrameType31Dlg", [] { return popups::SetFrameType31(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetFrameType31Dlg>(); },
         QStringLiteral("Структура цикла"), {QStringLiteral("PCM31CRC"), QStringLiteral("PCM31")}, {3, 4}, false},
        {"CSetInterfaceDlg", [] { return popups::SetInterface(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetInterfaceDlg>(); },
         QStringLiteral("Интерфейс"), {QStringLiteral("Несбалансир."), QStringLiteral("Баланс")}, {0, 1}, true},
        {"CSetIntertAlarnDlg PCM30", [] { return popups::SetIntertAlarn(1); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetIntertAlarnDlg>(1); },
         QStringLiteral("Добавить ошибку"), {QStringLiteral("Выключено"), QStringLiteral("Потеря сигнала"), QStringLiteral("AIS"), QStringLiteral("Потеря кадров"), QStringLiteral("Потеря CAS MF"), QStringLiteral("Удал. Ошибки"), QStringLiteral("Удал. Ошибки MF")}, {0, 1, 2, 3, 5, 6, 7}, false},
        {"CSetIntertAlarnDlg PCM30CRC", [] { return popups::SetIntertAlarn(2); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetIntertAlarnDlg>(2); },
         QStringLiteral("Добавить ошибку"), {QStringLiteral("Выключено"), QStringLiteral("Потеря сигнала"), QStringLiteral("AIS"), QStringLiteral("Потеря кадров"), QStringLiteral("Потеря CAS MF"), QStringLiteral("Потеря CRC MF"), QStringLiteral("Удал. Ошибки"), QStringLiteral("Удал. Ошибки MF")}, {0, 1, 2, 3, 5, 4, 6, 7}, false},
        {"CSetIntertAlarnDlg PCM31CRC", [] { return popups::SetIntertAlarn(3); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetIntertAlarnDlg>(3); },
         QStringLiteral("Добавить ошибку"), {QStringLiteral("Выключено"), QStringLiteral("Потеря сигнала"), QStringLiteral("AIS"), QStringLiteral("Потеря кадров"), QStringLiteral("Потеря CRC MF"), QStringLiteral("Удал. Ошибки")}, {0, 1, 2, 3, 4, 6}, false},
        {"CSetIntertAlarnDlg PCM31", [] { return popups::SetIntertAlarn(4); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetIntertAlarnDlg>(4); },
         QStringLiteral("Добавить ошибку"), {QStringLiteral("Выключено"), QStringLiteral("Потеря сигнала"), QStringLiteral("AIS"), QStringLiteral("Потеря кадров"), QStringLiteral("Удал. Ошибки")}, {0, 1, 2, 3, 6}, false},
        {"CSetIOModeDlg", [] { return popups::SetIOMode(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetIOModeDlg>(); },
         QStringLiteral("Тип теста"), {QStringLiteral("Insert"), QStringLiteral("Drop"), QStringLiteral("Drop+Insert")}, {0, 1, 2}, false},
        {"CSetLineDlg", [] { return popups::SetLine(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return lineDlg(); },
         QStringLiteral("Интерфейс"), {QStringLiteral("V.24"), QStringLiteral("V.35"), QStringLiteral("V.36"), QStringLiteral("X.21"), QStringLiteral("RS-449"), QStringLiteral("RS-485"), QStringLiteral("EIA-530"), QStringLiteral("EIA-530A")}, {0, 1, 2, 3, 4, 5, 6, 7}, true},
        {"CSetMuxDemuxDlg", [] { return popups::SetMuxDemux(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetMuxDemuxDlg>(); },
         QStringLiteral("Тип теста"), {QStringLiteral("Mux"), QStringLiteral("Demux")}, {0, 1}, true},
        {"CSetOnOffDlg", [] { return popups::SetOnOff(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetOnOffDlg>(); },
         QStringLiteral("Статус"), {QStringLiteral("OFF"), QStringLiteral("ON")}, {0, 1}, true},
        {"CSetOutEdgeDlg", [] { return popups::SetOutEdge(0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return outEdgeDlg(0); },
         QStringLiteral("Фронт синхроимпульса"), {QStringLiteral("восходящий"), QStringLiteral("нисходящий")}, {0, 1}, true},
        {"CSetOutEdgeDlg alternative", [] { return popups::SetOutEdge(1); }, []() -> std::unique_ptr<CSettingPopupDlg> { return outEdgeDlg(1); },
         QStringLiteral("Фронт синхроимпульса"), {QStringLiteral("восходящий"), QStringLiteral("нисходящий")}, {0, 1}, true},
        {"CSetParityCheckBitDlg", [] { return popups::SetParityCheckBit(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetParityCheckBitDlg>(); },
         QStringLiteral("Контроль четности"), {QStringLiteral("Нечетное число единиц"), QStringLiteral("Четное число единиц"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("Нет")}, {0, 1, 2, 3, 4}, true},
        {"CSetPolarityDlg", [] { return popups::SetPolarity(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetPolarityDlg>(); },
         QStringLiteral("Инверсия"), {QStringLiteral("Выключена"), QStringLiteral("Включена")}, {0, 1}, true},
        {"CSetSendModeDlg", [] { return popups::SetSendMode(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetSendModeDlg>(); },
         QStringLiteral("Режим передачи"), {QStringLiteral("Синх"), QStringLiteral("Асинх")}, {0, 1}, true},
        {"CSetSlotModeDlg", [] { return popups::SetSlotMode(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetSlotModeDlg>(); },
         QStringLiteral("Тайм слоты"), {QStringLiteral("Вход как выход"), QStringLiteral("Различные")}, {0, 1}, false},
        {"CSetStatisticInternalDlg", [] { return popups::SetStatisticInternal(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetStatisticInternalDlg>(); },
         QStringLiteral("Разрешение"), {QStringLiteral("1 минута"), QStringLiteral("15 минут"), QStringLiteral("1 Часы")}, {0, 1, 2}, true},
        {"CSetStopBitDlg", [] { return popups::SetStopBit(0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetStopBitDlg>(0); },
         QStringLiteral("Стоповые биты"), {QStringLiteral("1"), QStringLiteral("1.5")}, {0, 1}, false},
        {"CSetStopBitDlg two stop bits", [] { return popups::SetStopBit(1); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetStopBitDlg>(1); },
         QStringLiteral("Стоповые биты"), {QStringLiteral("1"), QStringLiteral("2")}, {0, 2}, false},
        {"CSetTckEdgeDlg", [] { return popups::SetTckEdge(0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return tckEdgeDlg(0); },
         QStringLiteral("Фронт синхроимпульса"), {QStringLiteral("восходящий"), QStringLiteral("нисходящий")}, {0, 1}, false},
        {"CSetTckEdgeDlg alternative", [] { return popups::SetTckEdge(1); }, []() -> std::unique_ptr<CSettingPopupDlg> { return tckEdgeDlg(1); },
         QStringLiteral("Фронт синхроимпульса"), {QStringLiteral("восходящий"), QStringLiteral("нисходящий")}, {0, 1}, false},
        {"CSetTckResDlg", [] { return popups::SetTckRes(0, 0, QStringLiteral("Интерфейс передачи")); }, []() -> std::unique_ptr<CSettingPopupDlg> { return tckResDlg(0, 0, QStringLiteral("Интерфейс передачи")); },
         QStringLiteral("Интерфейс передачи"), {QStringLiteral("V.24"), QStringLiteral("V.35"), QStringLiteral("V.36"), QStringLiteral("X.21"), QStringLiteral("RS-449"), QStringLiteral("RS-485"), QStringLiteral("EIA-530"), QStringLiteral("EIA-530A")}, {0, 1, 2, 3, 4, 5, 6, 7}, false},
        {"CSetTckResDlg G.703", [] { return popups::SetTckRes(1, 0, QStringLiteral("Интерфейс")); }, []() -> std::unique_ptr<CSettingPopupDlg> { return tckResDlg(1, 0, QStringLiteral("Интерфейс")); },
         QStringLiteral("Интерфейс"), {QStringLiteral("V.24"), QStringLiteral("V.35"), QStringLiteral("V.36"), QStringLiteral("X.21"), QStringLiteral("RS-449"), QStringLiteral("RS-485"), QStringLiteral("EIA-530"), QStringLiteral("EIA-530A"), QStringLiteral("G.703 CO.")}, {0, 1, 2, 3, 4, 5, 6, 7, 9}, false},
        {"CSetTckResDlg E1", [] { return popups::SetTckRes(0, 1, QStringLiteral("Интерфейс приема")); }, []() -> std::unique_ptr<CSettingPopupDlg> { return tckResDlg(0, 1, QStringLiteral("Интерфейс приема")); },
         QStringLiteral("Интерфейс приема"), {QStringLiteral("V.24"), QStringLiteral("V.35"), QStringLiteral("V.36"), QStringLiteral("X.21"), QStringLiteral("RS-449"), QStringLiteral("RS-485"), QStringLiteral("EIA-530"), QStringLiteral("EIA-530A"), QStringLiteral("E1")}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, false},
        {"CSetTckResDlg E1 and G.703", [] { return popups::SetTckRes(1, 1, QStringLiteral("Интерфейс")); }, []() -> std::unique_ptr<CSettingPopupDlg> { return tckResDlg(1, 1, QStringLiteral("Интерфейс")); },
         QStringLiteral("Интерфейс"), {QStringLiteral("V.24"), QStringLiteral("V.35"), QStringLiteral("V.36"), QStringLiteral("X.21"), QStringLiteral("RS-449"), QStringLiteral("RS-485"), QStringLiteral("EIA-530"), QStringLiteral("EIA-530A"), QStringLiteral("E1"), QStringLiteral("G.703 CO.")}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"CSetTestModeDlg", [] { return popups::SetTestMode(); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetTestModeDlg>(); },
         QStringLiteral("Интерфейс"), {QStringLiteral("DTE"), QStringLiteral("DCE")}, {0, 1}, true},
        {"CSetTxClkDlg", [] { return popups::SetTxClk(0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return txClkDlg(0); },
         QStringLiteral("Синхронизация передатчика"), {QStringLiteral("Внутр."), QStringLiteral("От приемника")}, {0, 1}, true},
        {"CSetTxClkDlg receive", [] { return popups::SetTxClk(1); }, []() -> std::unique_ptr<CSettingPopupDlg> { return txClkDlg(1); },
         QStringLiteral("От приема"), {QStringLiteral("Внутр."), QStringLiteral("От приемника")}, {0, 1}, true},
        {"CSetTxDataRateDlg", [] { return popups::SetTxDataRate(0); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetTxDataRateDlg>(0); },
         QStringLiteral("Скорость"), {QStringLiteral("50b/s"), QStringLiteral("75b/s"), QStringLiteral("150b/s"), QStringLiteral("300b/s"), QStringLiteral("600b/s"), QStringLiteral("1.2kb/s"), QStringLiteral("2.4kb/s"), QStringLiteral("4.8kb/s"), QStringLiteral("7.2kb/s"), QStringLiteral("9.6kb/s"), QStringLiteral("19.2kb/s"), QStringLiteral("38.4kb/s"), QStringLiteral("57.6kb/s")}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false},
        {"CSetTxDataRateDlg short list", [] { return popups::SetTxDataRate(1); }, []() -> std::unique_ptr<CSettingPopupDlg> { return std::make_unique<CSetTxDataRateDlg>(1); },
         QStringLiteral("Скорость"), {QStringLiteral("150b/s"), QStringLiteral("300b/s"), QStringLiteral("600b/s"), QStringLiteral("1.2kb/s"), QStringLiteral("2.4kb/s"), QStringLiteral("4.8kb/s"), QStringLiteral("7.2kb/s"), QStringLiteral("9.6kb/s"), QStringLiteral("19.2kb/s"), QStringLiteral("38.4kb/s")}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false},
    };
    // Where a shorter list repeats rows of a fuller one, each row keeps the value its text has in
    // the fuller list. Framed-only frame types start at PCM30 = 1, CSetFrameType31Dlg gives 3 and
    // 4, and the short rate list gives 2 to 11. The returned reference names the static itself, so
    // it stays valid after the call.
    return members;
}
