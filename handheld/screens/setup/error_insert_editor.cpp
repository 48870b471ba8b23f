/*
 * Keeps copies of the engine's error type, mode and rate code, and writes the mode and type
 * captions. ShowMode always calls ShowType. ShowType calls ShowMode back only to correct CODE at
 * rate code 0. ErrorInsertChoice converts between pop-up rows and the mode and rate pair.
 */
#include "error_insert_editor.h"

#include "setting_texts.h"
#include "string_table.h"

namespace {

constexpr std::uint8_t kCodeErrors = 2;
constexpr std::uint8_t kSingle = ErrorInsertChoice::kSingle;
constexpr std::uint8_t kRate = ErrorInsertChoice::kRate;
constexpr std::uint8_t kOff = ErrorInsertChoice::kOff;

} // namespace

ErrorInsertEditor::ErrorInsertEditor(ErrorInsertPort& engine, EditorControls& controls, int typeId)
    : engine_(engine), controls_(controls), typeId_(typeId), type_(engine.GetErrorType()),
      mode_(engine.GetErrorMode()), ratio_(engine.GetErrorRatio())
{
}

void ErrorInsertEditor::ShowType()
{
    controls_.SetText(typeId_, viewset::ErrorTypeText(type_));
    // Recursion ends because ratio_ is now 1. For example, type 2 at rate 0 sets rate 1 in the
    // engine and calls ShowMode, whose ShowType finds rate 1 and stops.
    if (type_ == kCodeErrors && ratio_ == 0) {
        // Code errors cannot be inserted at 1E-2.
        ratio_ = 1;
        engine_.SetErrorRatio(ratio_);
        ShowMode();
    }
}

void ErrorInsertEditor::ShowMode()
{
    controls_.Enable(typeId_, true);
    ShowType();
    switch (mode_) {
    case kSingle:
        controls_.SetText(kInsertId, LoadStringById(302));
        break;
    case kOff:
        controls_.SetText(kInsertId, LoadStringById(304));
        // This overwrites the type caption that ShowType has just written.
        controls_.Enable(typeId_, false);
        controls_.SetText(typeId_, QStringLiteral("N/A"));
        break;
    case kRate:
        // A rate code above 5 leaves the insert caption unchanged.
        if (ratio_ <= 5)
            controls_.SetText(kInsertId, viewset::ErrorRatioText(ratio_));
        break;
    default:
        break;
    }
}

void ErrorInsertEditor::OnType(SetupPopups& popups, ChoiceAsk ask)
{
    ask.preset = type_;
    const std::optional<int> type = popups.Choose(ask);
    if (!type)
        return;
    // ShowType may write the corrected rate to the engine before SetErrorType below sends the new
    // type.
    type_ = static_cast<std::uint8_t>(*type);
    ShowType();
    engine_.SetErrorType(type_);
}

void ErrorInsertEditor::OnInsert(SetupPopups& popups)
{
    const std::optional<int> choice =
        popups.Choose({SetupChoice::ErrorInsert, ErrorInsertChoice::RowOf(mode_, ratio_), type_, 0});
    if (!choice)
        return;
    ErrorInsertChoice::FromRow(*choice, mode_, ratio_);
    ShowMode();
    engine_.SetErrorMode(mode_);
    engine_.SetErrorRatio(ratio_);
}

int ErrorInsertChoice::RowOf(std::uint8_t mode, std::uint8_t ratio)
{
    if (mode == kSingle)
        return 1;
    // Mode rate with code 3 gives row 5.
    if (mode == kRate)
        return ratio + 2;
    return 0;
}

void ErrorInsertChoice::FromRow(int row, std::uint8_t& mode, std::uint8_t& ratio)
{
    if (row == 1) {
        mode = kSingle;
    } else if (row == 0) {
        mode = kOff;
    } else if (row >= 2) {
        mode = kRate;
        ratio = static_cast<std::uint8_t>(row - 2);
    }
}
