// The start-time, test-length and data-rate editors' values, control states
// and tap rules without a window; keypads and message boxes answered by the
// runner's recorders. Expectations are written out by hand.
#include "schedule_models.h"

#include "CQVMessageBox.h"
#include "modal_runner.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <span>
#include <string>

namespace {

using ST = StartTimeEditorModel;
using TL = TestLengthEditorModel;
using R = TxRateEditorModel;

// Reads the text the model holds for control id, so values can be checked without a window.
QString text(const EditorModel& m, int id)
{
    return m.Controls().At(id).text;
}

// Runs the body under the C and Qt locales of Russia, and restores both.
class RussianLocale {
  public:
    // Saves the default Qt locale and the current C locale name first; the name is copied into a
    // string because a later setlocale call may overwrite the buffer it returns.
    RussianLocale() : qt_(QLocale()), c_(std::setlocale(LC_ALL, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // Not every machine has the C locale; the Qt one is enough then.
        std::setlocale(LC_ALL, "ru_RU.UTF-8");
    }
    // Puts back the saved C locale and then the saved Qt default, so any later test runs under the
    // locales that were in force before.
    ~RussianLocale()
    {
        std::setlocale(LC_ALL, c_.c_str());
        QLocale::setDefault(qt_);
    }

  private:
    // The Qt default locale saved at construction.
    QLocale qt_;
    // The C locale name saved at construction.
    std::string c_;
};

} // namespace

// Covers month lengths and the Gregorian leap rule. 2000 is divisible by 400 and has 29 February,
// while 1900 and 2100 are divisible by 100 but not by 400 and have none. Month 0 or 13 and day 0
// or 32 are refused.
TEST(CalendarDate, MonthsLeapYearsAndBounds)
{
    struct Case {
        int year, month, day;
        bool exists;
    } cases[] = {
        {2010, 2, 29, false}, {2010, 2, 28, true},  {2012, 2, 29, true},   {2010, 4, 31, false},
        {2010, 4, 30, true},  {2000, 2, 29, true},  {2100, 2, 29, false},  {1900, 2, 29, false},
        {2010, 12, 31, true}, {2010, 1, 32, false}, {2010, 13, 1, false},  {2010, 0, 10, false},
        {2010, 6, 0, false},  {2008, 2, 29, true},  {2099, 11, 31, false}, {2009, 7, 31, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsCalendarDate(c.year, c.month, c.day), c.exists)
            << c.year << "-" << c.month << "-" << c.day;
}

// Only the day is wrong, so mending it alone through the keypad must be enough for Ok to pass.
TEST(StartTimeEditor, ImpossibleDateIsRefusedUntilTheDayIsMended)
{
    MessageBoxRecorder boxes;
    KeypadRecorder keypads;
    StartTimeEditorModel m;
    m.start = {2010, 2, 29, 23, 59, 59};
    m.Init();
    // Ok on the impossible date fails and shows exactly one box, with one button.
    EXPECT_FALSE(m.Ok());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Неправильная дата"));
    EXPECT_EQ(boxes.shown[0].oneButton, 1);
    EXPECT_EQ(boxes.shown[0].iconKind, 3);

    // The next day prompt is answered 28, a real date in February 2010.
    keypads.answers = {QStringLiteral("28")};
    m.Tap(ST::kDay);
    EXPECT_EQ(text(m, ST::kDay), QStringLiteral("28"));
    EXPECT_TRUE(m.Ok());
    // No second box appears once the date is valid.
    EXPECT_EQ(boxes.shown.size(), 1u);
    // Ok writes the whole record back with only the day changed; the time of day is untouched.
    EXPECT_EQ(m.start, (TimeRecord{2010, 2, 28, 23, 59, 59}));
}

// The date rule is the calendar's, whatever the locale; a caller's year
// outside the keypad's range is shown and kept.
TEST(StartTimeEditor, DatesAreJudgedAlikeInEveryLocale)
{
    struct Case {
        TimeRecord start;
        bool accepted;
        const char* yearText;
    } cases[] = {
        {{2012, 2, 29, 0, 0, 0}, true, "2012"},
        {{2010, 4, 31, 12, 0, 0}, false, "2010"},
        {{2008, 6, 15, 8, 30, 0}, true, "2008"},
        {{2010, 2, 29, 0, 0, 0}, false, "2010"},
        // The time of day is not judged.
        {{2011, 1, 1, 99, 75, 61}, true, "2011"},
    };
    // Runs every case first under the current locales, then again under the Russian ones. The
    // optional is made anew on each pass, so leaving the Russian pass destroys it and restores
    // both locales.
    for (bool russian : {false, true}) {
        std::optional<RussianLocale> locale;
        if (russian)
            locale.emplace();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (russian ? "ru " : "C ") << c.start.year << "-"
                                            << c.start.month << "-" << c.start.day);
            MessageBoxRecorder boxes;
            StartTimeEditorModel m;
            m.start = c.start;
            m.Init();
            // The year is compared as plain Latin digits in both passes, so the Russian locale
            // must not change how the number is written.
            EXPECT_EQ(text(m, ST::kYear), QString::fromLatin1(c.yearText));
            EXPECT_EQ(m.Ok(), c.accepted);
            // A refused date gives exactly one message box; an accepted one gives none.
            EXPECT_EQ(boxes.shown.size(), c.accepted ? 0u : 1u);
            // Ok leaves the record as given here, whether it accepts or refuses it.
            EXPECT_EQ(m.start, c.start);
        }
    }
}

// Each number field of both editors asks the numeric keypad once, with its own prompt and kind,
// and starts from the text shown. The day prompt is lower-case in the start-time editor and
// capitalised in the test-length one.
TEST(NumberFields, EachButtonAsksItsPromptAndKind)
{
    struct Case {
        int button;
        const char* prompt;
        int kind;
        const char* shown;
    };
    const Case startCases[] = {
        {ST::kYear, "год", 5, "2021"}, {ST::kMonth, "месяц", 6, "3"},    {ST::kDay, "день", 7, "9"},
        {ST::kHour, "Часы", 2, "0"},   {ST::kMinute, "Минута", 3, "45"}, {ST::kSecond, "Секунда", 4, "7"},
    };
    const Case lengthCases[] = {
        {TL::kDays, "День", 1, "12"},
        {TL::kHours, "Часы", 2, "3"},
        {TL::kMinutes, "Минута", 3, "0"},
        {TL::kSeconds, "Секунда", 4, "59"},
    };
    StartTimeEditorModel start;
    start.start = {2021, 3, 9, 0, 45, 7};
    TestLengthEditorModel length;
    length.days = 12;
    length.hours = 3;
    length.minutes = 0;
    length.seconds = 59;
    // Each pair holds a model and its cases; the span lets two case arrays of different lengths
    // share the one loop.
    for (auto [model, cases] : {std::pair<EditorModel*, std::span<const Case>>{&start, startCases},
                                std::pair<EditorModel*, std::span<const Case>>{&length, lengthCases}}) {
        model->Init();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            // A fresh recorder per case keeps only this tap's request in asked.
            KeypadRecorder keypads; // no answer: the keypad is cancelled
            model->Tap(c.button);
            ASSERT_EQ(keypads.asked.size(), 1u);
            EXPECT_EQ(keypads.asked[0].prompt, QString::fromUtf8(c.prompt));
            EXPECT_EQ(keypads.asked[0].inputKind, c.kind);
            EXPECT_EQ(keypads.asked[0].keypad, Keypad::Numbers);
            EXPECT_EQ(keypads.asked[0].initialText, QString::fromLatin1(c.shown));
            // After the cancelled keypad the field still shows its old text.
            EXPECT_EQ(text(*model, c.button), QString::fromLatin1(c.shown));
        }
    }
    // The cancelled keypads leave the stored values as they were.
    EXPECT_EQ(start.start, (TimeRecord{2021, 3, 9, 0, 45, 7}));
    EXPECT_EQ(length.days, 12u);
}

// The keypad's starting text stays 2015, the year shown at Init, on every tap, even after 2020 was
// entered. Each accepted answer still replaces both the shown year and the stored year.
TEST(NumberFields, SecondTapStartsFromTheValueShownAtOpening)
{
    KeypadRecorder keypads;
    StartTimeEditorModel m;
    m.start = {2015, 5, 5, 5, 5, 5};
    m.Init();
    // The three taps are answered 2020, then a cancel (nullopt), then 2030.
    keypads.answers = {QStringLiteral("2020"), std::nullopt, QStringLiteral("2030")};
    m.Tap(ST::kYear);
    EXPECT_EQ(text(m, ST::kYear), QStringLiteral("2020"));
    EXPECT_EQ(m.start.year, 2020);
    m.Tap(ST::kYear); // cancelled
    EXPECT_EQ(text(m, ST::kYear), QStringLiteral("2020"));
    EXPECT_EQ(m.start.year, 2020);
    m.Tap(ST::kYear);
    // The cancelled tap also counts as a request, so there are three.
    ASSERT_EQ(keypads.asked.size(), 3u);
    for (const KeypadRequest& r : keypads.asked)
        EXPECT_EQ(r.initialText, QStringLiteral("2015"));
    EXPECT_EQ(m.start.year, 2030);
}

TEST(TestLengthEditor, LongestAndZeroLengthComeBackAsEntered)
{
    MessageBoxRecorder boxes;
    KeypadRecorder keypads;
    TestLengthEditorModel m;
    m.Init();
    for (int id : {TL::kDays, TL::kHours, TL::kMinutes, TL::kSeconds})
        EXPECT_EQ(text(m, id), QStringLiteral("0")) << id;
    // One entry beyond each field's range first: the keypad refuses it.
    keypads.answers = {QStringLiteral("100"), QStringLiteral("99"), QStringLiteral("24"),
                       QStringLiteral("23"),  QStringLiteral("60"), QStringLiteral("59"),
                       QStringLiteral("60"),  QStringLiteral("59")};
    // Each field takes two answers from the queue. The keypad refuses the first, which is out of
    // range, with a message box, then takes the second, the field's largest value.
    for (int id : {TL::kDays, TL::kHours, TL::kMinutes, TL::kSeconds})
        m.Tap(id);
    // There is one box for each of the four refused entries: 100, 24, 60 and 60.
    EXPECT_EQ(boxes.shown.size(), 4u);
    EXPECT_EQ(m.days, 99u);
    EXPECT_EQ(m.hours, 23u);
    EXPECT_EQ(m.minutes, 59u);
    EXPECT_EQ(m.seconds, 59u);
    // 99*86400 + 23*3600 + 59*60 + 59 = 8553600 + 82800 + 3540 + 59 = 8639999 seconds, the longest
    // length the four fields can hold.
    EXPECT_EQ(m.days * 86400 + m.hours * 3600 + m.minutes * 60 + m.seconds, 8639999u);

    // And back to nothing at all: a zero length is kept.
    keypads.answers = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("00")};
    for (int id : {TL::kDays, TL::kHours, TL::kMinutes, TL::kSeconds})
        m.Tap(id);
    // The seconds field keeps the text as typed, 00, while its value is zero.
    EXPECT_EQ(text(m, TL::kSeconds), QStringLiteral("00"));
    EXPECT_EQ(m.days + m.hours + m.minutes + m.seconds, 0u);
}

// --- CSetTxRateDlg ---

TEST(TxRateEditor, NButtonFollowsTheNx64Choice)
{
    // With flag 1, rate code 7 selects choice 1198. That enables the N button and its label, and
    // the button shows the caller's N.
    TxRateEditorModel m(1);
    m.rateCode = 7;
    m.nText = QStringLiteral("2");
    m.Init();
    EXPECT_TRUE(m.Controls().At(1198).checked);
    EXPECT_TRUE(m.Controls().At(R::kNButton).enabled);
    EXPECT_TRUE(m.Controls().At(R::kNLabel).enabled);
    EXPECT_EQ(text(m, R::kNButton), QStringLiteral("2"));
    EXPECT_EQ(m.nEnabled, 1);
    // Choosing 1195 unchecks 1198 and disables both N controls.
    m.Tap(1195);
    EXPECT_FALSE(m.Controls().At(1198).checked);
    EXPECT_TRUE(m.Controls().At(1195).checked);
    EXPECT_FALSE(m.Controls().At(R::kNButton).enabled);
    EXPECT_FALSE(m.Controls().At(R::kNLabel).enabled);
    EXPECT_EQ(m.nEnabled, 0);
    // Ok turns the 1195 choice into rate code 4.
    m.Ok();
    EXPECT_EQ(m.rateCode, 4);

    // Code 1 selects choice 1192. The caller's N of 5 is not shown; the button reads 1 and stays
    // disabled.
    TxRateEditorModel fixed(1);
    fixed.rateCode = 1;
    fixed.nText = QStringLiteral("5");
    fixed.Init();
    EXPECT_TRUE(fixed.Controls().At(1192).checked);
    EXPECT_EQ(text(fixed, R::kNButton), QStringLiteral("1"));
    EXPECT_FALSE(fixed.Controls().At(R::kNButton).enabled);
    // Switching to 1198 enables N again, and Ok gives code 7 and takes the shown 1 as the new N.
    fixed.Tap(1198);
    EXPECT_TRUE(fixed.Controls().At(R::kNButton).enabled);
    fixed.Ok();
    EXPECT_EQ(fixed.rateCode, 7);
    EXPECT_EQ(fixed.nText, QStringLiteral("1"));
}

// Code 8 matches no choice, so no rate is checked and N stays disabled.
TEST(TxRateEditor, UnknownCodeShowsNothingAndComesBackUnchanged)
{
    TxRateEditorModel m(0);
    m.rateCode = 8;
    m.nText = QStringLiteral("2");
    m.Init();
    for (int id : R::kRateIds)
        EXPECT_FALSE(m.Controls().At(id).checked) << id;
    EXPECT_FALSE(m.Controls().At(R::kNButton).enabled);
    m.Tap(R::kNButton); // disabled: nothing
    m.Ok();
    // Ok keeps the unknown code 8, while N comes back as 1 rather than the caller's 2.
    EXPECT_EQ(m.rateCode, 8);
    EXPECT_EQ(m.nText, QStringLiteral("1"));
}

// Flag 0 limits N to 1..2 with kind 28; flags 1 and 9 both give 1..32 with kind 27. Each case
// answers first with a value outside the range, which the keypad refuses with the range message,
// and then with a valid one.
TEST(TxRateEditor, NRangeByFlag)
{
    struct Case {
        std::uint8_t flag;
        const char* prompt;
        int kind;
        const char* refused;
        const char* message;
        const char* accepted;
    } cases[] = {
        {0, "N[1,2]", 28, "3", "N: величина от 1 до 2", "2"},
        {1, "N[1,32]", 27, "33", "N: величина от 1 до 32", "32"},
        {9, "N[1,32]", 27, "0", "N: величина от 1 до 32", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flag));
        MessageBoxRecorder boxes;
        KeypadRecorder keypads;
        TxRateEditorModel m(c.flag);
        m.rateCode = 7;
        m.nText = QStringLiteral("1");
        m.Init();
        keypads.answers = {QString::fromLatin1(c.refused), QString::fromLatin1(c.accepted)};
        m.Tap(R::kNButton);
        ASSERT_EQ(keypads.asked.size(), 1u);
        EXPECT_EQ(keypads.asked[0].prompt, QString::fromLatin1(c.prompt));
        EXPECT_EQ(keypads.asked[0].inputKind, c.kind);
        // The keypad starts from the caller's N of 1.
        EXPECT_EQ(keypads.asked[0].initialText, QStringLiteral("1"));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(text(m, R::kNButton), QString::fromLatin1(c.accepted));
        // The accepted N is shown at once but copied into nText only by Ok.
        EXPECT_EQ(m.nText, QStringLiteral("1")) << "taken only on OK";
        m.Ok();
        EXPECT_EQ(m.nText, QString::fromLatin1(c.accepted));
    }
}

// The second tap is cancelled, yet it still starts from the caller's 4 and not from the 16 now
// shown, because nText changes only on Ok.
TEST(TxRateEditor, KeypadStartsFromTheCallersNUntilOk)
{
    KeypadRecorder keypads;
    TxRateEditorModel m(1);
    m.rateCode = 7;
    m.nText = QStringLiteral("4");
    m.Init();
    keypads.answers = {QStringLiteral("16")};
    m.Tap(R::kNButton);
    m.Tap(R::kNButton); // cancelled
    ASSERT_EQ(keypads.asked.size(), 2u);
    EXPECT_EQ(keypads.asked[1].initialText, QStringLiteral("4"));
    EXPECT_EQ(text(m, R::kNButton), QStringLiteral("16"));
}
