#pragma once
// What the start-time, test-length and data-rate editors hold and how their
// controls answer a tap, without a window (the pattern of editor_models.h).
#include "editor_models.h"
#include "global_functions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// An existing date of the Gregorian calendar: month 1 to 12, day within that
// month, 29 February only in a leap year. Any year.
bool IsCalendarDate(int year, int month, int day);

// Editors whose fields are value buttons that open the numeric keypad. The
// keypad starts from the text the field showed when the editor opened, also
// on a second tap after an entry; an accepted entry is shown as typed and
// becomes the field's value.
class NumberFieldsModel : public EditorModel {
  public:
    struct Field {
        int buttonId;
        int promptId; // string id
        int inputKind;
    };

    void Init() override;

  protected:
    explicit NumberFieldsModel(std::vector<Field> fields);
    // The field's value as "%d" shows it.
    virtual std::int32_t Value(std::size_t field) const = 0;
    virtual void SetValue(std::size_t field, std::int32_t value) = 0;
    void OnTap(int id) override;

  private:
    std::vector<Field> fields_;
    std::vector<QString> openingTexts_;
};

// --- Scheduled start (CSetStartTimeDlg) ---

class StartTimeEditorModel : public NumberFieldsModel {
  public:
    static constexpr int kTitle = 1335;
    static constexpr int kYear = 1155;
    static constexpr int kMonth = 1177;
    static constexpr int kDay = 1333;
    static constexpr int kHour = 1181;
    static constexpr int kMinute = 1330;
    static constexpr int kSecond = 1179;

    StartTimeEditorModel();

    TimeRecord start;

    // True when the date exists; otherwise says so in an error box and the
    // editor stays open. The time of day is taken as it is.
    bool Ok();

  protected:
    std::int32_t Value(std::size_t field) const override;
    void SetValue(std::size_t field, std::int32_t value) override;
};

// --- Test length (CSetTestLengthDlg) ---

class TestLengthEditorModel : public NumberFieldsModel {
  public:
    static constexpr int kTitle = 1175;
    static constexpr int kDays = 1333;
    static constexpr int kHours = 1154;
    static constexpr int kMinutes = 1327;
    static constexpr int kSeconds = 1328;

    TestLengthEditorModel();

    std::uint32_t days = 0;
    std::uint32_t hours = 0;
    std::uint32_t minutes = 0;
    std::uint32_t seconds = 0;

  protected:
    std::int32_t Value(std::size_t field) const override;
    void SetValue(std::size_t field, std::int32_t value) override;
};

// --- Synchronous data rate (CSetTxRateDlg) ---

class TxRateEditorModel : public EditorModel {
  public:
    static constexpr int kTitle = 1200;
    // The radio button of each rate code 0 to 7 (7 is N x 64 kbit/s).
    static constexpr int kRateIds[] = {1191, 1192, 1193, 1194, 1195, 1196, 1197, 1198};
    static constexpr std::int32_t kNx64 = 7;
    static constexpr int kNLabel = 1199;
    static constexpr int kNButton = 1085;

    // nRange non-zero: N from 1 to 32, else 1 to 2.
    explicit TxRateEditorModel(std::uint8_t nRange);

    std::uint8_t nRange;
    std::int32_t rateCode = 0;
    // The caller's N; on OK what the N button shows.
    QString nText;
    std::int32_t nEnabled = 0;

    void Init() override;
    void Ok();

  protected:
    void OnTap(int id) override;

  private:
    void EnableN(bool on);
    void EnterN();
};
