/*
 * Lays out the start-time, test-length and data-rate editors on CSettingEditorDlg, each owning a
 * model that holds its values. Constructors place labels, value buttons and radios under the
 * model's control ids, and Model() hands that model to the frame. Callers fill the model through
 * the setters before showing the editor and read it back through the getters after OK. Each OnOK
 * asks the model first: the start-time model can keep the dialog open, while the rate editor
 * always closes after copying N.
 */
#include "schedule_editors.h"

#include "CSkinButton.h"
#include "string_table.h"

#include <iterator>

namespace {

constexpr int kStrRateTitle = 201;

} // namespace

// --- CSetStartTimeDlg ---

CSetStartTimeDlg::CSetStartTimeDlg(QWidget* parent)
    : CSettingEditorDlg(kTemplate, StartTimeEditorModel::kTitle, QStringLiteral("Запуск"), 180, 32, 68,
                        parent)
{
    using M = StartTimeEditorModel;
    PlaceOkCancel(1, 68, 180, 66, 32);
    // Labels take id 0, which no model tap rule answers, so taps on them change nothing.
    AddStatic(0, QStringLiteral("год"), 8, 38, 24, 11);
    // Value buttons start empty; NumberFieldsModel::Init writes each field's number onto them.
    AddValueButton(M::kYear, QString(), 42, 35, 84, 17);
    AddStatic(0, QStringLiteral("месяц"), 8, 58, 24, 11);
    AddValueButton(M::kMonth, QString(), 42, 55, 84, 17);
    AddStatic(0, QStringLiteral("день"), 8, 78, 24, 11);
    AddValueButton(M::kDay, QString(), 42, 75, 84, 17);
    AddStatic(0, QStringLiteral("Часы"), 8, 106, 24, 11);
    AddValueButton(M::kHour, QString(), 42, 103, 84, 17);
    AddStatic(0, QStringLiteral("Минута"), 8, 129, 28, 11);
    AddValueButton(M::kMinute, QString(), 42, 125, 84, 17);
    AddStatic(0, QStringLiteral("Секунда"), 8, 150, 30, 11);
    AddValueButton(M::kSecond, QString(), 42, 147, 84, 17);
}

void CSetStartTimeDlg::OnOK()
{
    // The base OnOK runs only after Ok accepts the date; on refusal the model has already shown
    // its error box.
    if (model_.Ok())
        CSettingEditorDlg::OnOK();
}

// --- CSetTestLengthDlg ---

CSetTestLengthDlg::CSetTestLengthDlg(QWidget* parent)
    : CSettingEditorDlg(kTemplate, TestLengthEditorModel::kTitle, QStringLiteral("Время"), 185, 27, 68,
                        parent)
{
    using M = TestLengthEditorModel;
    AddValueButton(M::kDays, QString(), 8, 45, 77, 17);
    AddStatic(0, QStringLiteral("Дней"), 89, 48, 30, 11);
    AddValueButton(M::kHours, QString(), 8, 73, 77, 17);
    AddStatic(0, QStringLiteral("Часов"), 89, 78, 30, 11);
    AddValueButton(M::kMinutes, QString(), 8, 102, 77, 17);
    AddStatic(0, QStringLiteral("Минут"), 89, 106, 30, 11);
    AddValueButton(M::kSeconds, QString(), 8, 131, 77, 17);
    AddStatic(0, QStringLiteral("Секунд"), 88, 130, 46, 24);
}

void CSetTestLengthDlg::SetTestLength(std::uint32_t days, std::uint32_t hours, std::uint32_t minutes,
                                      std::uint32_t seconds)
{
    // The values are only stored here; the model's Init turns them into the buttons' opening
    // texts.
    model_.days = days;
    model_.hours = hours;
    model_.minutes = minutes;
    model_.seconds = seconds;
}

void CSetTestLengthDlg::GetTestLength(std::uint32_t& days, std::uint32_t& hours, std::uint32_t& minutes,
                                      std::uint32_t& seconds) const
{
    days = model_.days;
    hours = model_.hours;
    minutes = model_.minutes;
    seconds = model_.seconds;
}

// --- CSetTxRateDlg ---

CSetTxRateDlg::CSetTxRateDlg(std::uint8_t nRange, QWidget* parent)
    : CSettingEditorDlg(kTemplate, TxRateEditorModel::kTitle, QString(), 180, 32, 69, parent), model_(nRange)
{
    using M = TxRateEditorModel;
    PlaceOkCancel(2, 69, 180, 65, 32);
    static constexpr const char* kTexts[] = {"1.2kb/s", "2.4kb/s",  "4.8kb/s",  "7.2kb/s",
                                             "9.6kb/s", "19.2kb/s", "38.4kb/s", "N*64kb/s"};
    // Radio code k sits at y = 29 + 17k, so code 7 (N x 64) lands at y 148, beside the N label at
    // 149.
    for (int code = 0; code < static_cast<int>(std::size(kTexts)); ++code)
        AddRadio(M::kRateIds[code], QString::fromLatin1(kTexts[code]), 13, 29 + 17 * code, 46, 10);
    AddStatic(M::kNLabel, QStringLiteral("N"), 73, 149, 12, 12);
    AddValueButton(M::kNButton, QStringLiteral("1"), 86, 146, 40, 18);
}

void CSetTxRateDlg::SetValue(std::int32_t code, QString nText)
{
    // A code outside 0 to 7 leaves every radio unchecked and N disabled in the model's Init.
    model_.rateCode = code;
    model_.nText = std::move(nText);
}

QString CSetTxRateDlg::TitleText() const
{
    return LoadStringById(kStrRateTitle);
}

bool CSetTxRateDlg::OnInitDialog()
{
    const bool done = CSettingEditorDlg::OnInitDialog();
    // The frame leaves a button's text alone when the model's is empty; the
    // N button shows the caller's N as it is, an empty one too.
    SetDlgItemText(TxRateEditorModel::kNButton, model_.Controls().At(TxRateEditorModel::kNButton).text);
    return done;
}

void CSetTxRateDlg::OnOK()
{
    // Copies the N button's text into nText even when another rate is chosen; nothing is
    // validated, so OK always closes.
    model_.Ok();
    CSettingEditorDlg::OnOK();
}
