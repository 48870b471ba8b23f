// The optical power meter's rules headless, and its window offscreen, from
// images laid out by hand at the image offsets.
#include "Detail_QV5610.h"
#include "U_ShowStatus.h"
#include "detail_windows.h"
#include "message_box.h"
#include "optical_power.h"
#include "u_dataview.h"
#include "u_display_records.h"
#include "utf8_text.h"

#include <QLabel>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Powers at 16, 20, 24 (single floats) and thresholds from 28 (pass,
// warning, fail a wavelength), little-endian.
class RayImage {
  public:
    // Writes the float's four bytes low byte first at 16 + 4 × row, so row 1 lands at 20 and row 2
    // at 24, the power offsets of the three wavelengths; memcpy copies the bit pattern without
    // reading the float through another type.
    RayImage& power(int row, float dbm)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &dbm, 4);
        for (std::size_t i = 0; i < 4; ++i)
            image[16 + 4 * std::size_t(row) + i] = std::uint8_t(bits >> (8 * i));
        return *this;
    }
    // Each threshold passes through int8_t before uint8_t, so -8 is stored as 248 and a reader
    // that sign-extends gets -8 back; row r fills bytes 28 + 3r to 30 + 3r.
    RayImage& thresholds(int row, int pass, int warning, int fail)
    {
        const int t[] = {pass, warning, fail};
        for (std::size_t i = 0; i < 3; ++i)
            image[28 + 3 * std::size_t(row) + i] = std::uint8_t(std::int8_t(t[i]));
        return *this;
    }
    dv::TRayResult image{};
};

// Each wavelength's own display limits: 1310 nm shows -40 to 10, 1490 nm has -50 as its lower
// limit, and 1550 nm shows -45 to 25; both limits print as numbers, and -3.456 rounds to -3.46.
TEST(OpticalRules, RangeTextByTheWavelengthsLimits)
{
    const auto& w = optical::kWavelengths;
    const struct {
        const optical::Wavelength& row;
        float power;
        const char* text;
    } cases[] = {
        {w[0], -41.0f, "Low"},      {w[0], -40.0f, "-40.00dBm"}, {w[0], 10.0f, "10.00dBm"},
        {w[0], 10.01f, "High"},     {w[1], -50.0f, "-50.00dBm"}, {w[1], -50.5f, "Low"},
        {w[2], 25.0f, "25.00dBm"},  {w[2], 25.01f, "High"},      {w[2], -45.01f, "Low"},
        {w[2], -3.456f, "-3.46dBm"}, {w[0], 0.0f, "0.00dBm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(optical::ShowRangeText(c.power, c.row.high, c.row.low), S(c.text))
            << c.row.caption << " " << c.power;
}

// With thresholds -8, -24 and -28, -10 lies between pass and warning, -25 lies between warning and
// fail, and -30 and -5 fall outside; a power equal to any threshold gets no verdict.
TEST(OpticalRules, VerdictByTheThresholdsAlone)
{
    const struct {
        float power;
        const char* verdict;
    } cases[] = {
        {-10, "PASS"}, {-25, "WARNING"}, {-30, "FAIL"}, {-5, "FAIL"},
        {-8, ""},      {-24, ""},        {-28, ""},     {-24.5f, "WARNING"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(optical::OpticalVerdict(c.power, -8, -24, -28), S(c.verdict)) << c.power;
    // Outside the display range it is still judged.
    EXPECT_EQ(optical::OpticalVerdict(-45, -8, -24, -50), S("WARNING"));
}

// Every row gets distinct powers and thresholds, so a row that read a neighbour's offset would
// fail; row 1 at -50.5 shows Low yet passes against 5 and -60, and row 2's 127, -128 and -1 check
// that signed bytes keep their signs at the int8 limits.
TEST(OpticalRules, RowsReadTheirOwnOffsets)
{
    RayImage img;
    img.power(0, -10).thresholds(0, -8, -24, -28);
    img.power(1, -50.5f).thresholds(1, 5, -60, -70);
    img.power(2, 3.25f).thresholds(2, 127, -128, -1);
    const optical::RowTexts r0 = optical::RowOf(img.image, optical::kWavelengths[0]);
    EXPECT_EQ(r0.caption, S("ONT: 1310nm"));
    EXPECT_EQ(r0.power, S("-10.00dBm"));
    EXPECT_EQ(r0.verdict, S("PASS"));
    EXPECT_EQ(r0.thresholds, (std::array<QString, 3>{S("-8dBm"), S("-24dBm"), S("-28dBm")}));
    const optical::RowTexts r1 = optical::RowOf(img.image, optical::kWavelengths[1]);
    EXPECT_EQ(r1.power, S("Low"));
    EXPECT_EQ(r1.verdict, S("PASS"));
    const optical::RowTexts r2 = optical::RowOf(img.image, optical::kWavelengths[2]);
    EXPECT_EQ(r2.caption, S("VIDEO: 1550nm"));
    EXPECT_EQ(r2.power, S("3.25dBm"));
    EXPECT_EQ(r2.verdict, S("PASS"));
    EXPECT_EQ(r2.thresholds, (std::array<QString, 3>{S("127dBm"), S("-128dBm"), S("-1dBm")}));
}

// The fixture sets the globals the window reads (the status form and the record fields) and resets
// them and RayResult after each test, so no test sees another's record.
class OpticalWindow : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ShowStatusFrm = progress_.get();
        TPublicInfo.model_name = S("QV5610");
        TPublicInfo.Bianh = S("12");
        TPublicInfo.record_name = S("12");
        TPublicInfo.start_time = S("2024-05-07 08:00:00");
        TPublicInfo.stop_time = S("2024-05-07 08:00:05");
        TPublicInfo.test_duration = S("00:00:05");
    }
    void TearDown() override
    {
        ShowStatusFrm = nullptr;
        dv::ClearRecord(TPublicInfo);
        RayResult.fill(0);
    }
    // The image goes into the global RayResult before the window is made, since the window takes
    // its data from there and not from an argument.
    std::unique_ptr<TDetail_QV5610_Frm> open(const dv::TRayResult& image)
    {
        RayResult = image;
        auto w = std::make_unique<TDetail_QV5610_Frm>();
        w->show();
        return w;
    }
    // A missing label comes back as a readable text instead of a null dereference, so the
    // comparison fails showing the label's name.
    static QString text(const TDetail_QV5610_Frm& w, const char* name)
    {
        const QLabel* l = w.label(name);
        return l ? l->text() : S("<no label ") + QString::fromLatin1(name) + u'>';
    }

    // Owned by the fixture and published through ShowStatusFrm in SetUp; TearDown nulls the global
    // before the form is destroyed.
    std::unique_ptr<TShowStatusFrm> progress_ = std::make_unique<TShowStatusFrm>();
    qv::MessageRecorder messages;
};

// Row 0 at -45 is below 1310 nm's -40 yet is judged against fail -50; row 1 at -24 sits on its
// warning threshold, so its verdict label is emptied; row 2 at 25.01 is above 25 and lies between
// pass 30 and warning 20.
TEST_F(OpticalWindow, ShowsPowersVerdictsThresholdsAndTimes)
{
    RayImage img;
    img.power(0, -45).thresholds(0, -8, -24, -50);  // shown Low, judged WARNING
    img.power(1, -24).thresholds(1, -8, -24, -28);  // on its warning threshold
    img.power(2, 25.01f).thresholds(2, 30, 20, 10); // shown High, PASS
    auto w = open(img.image);
    EXPECT_EQ(w->windowTitle(), S("QV5610 Детали записи [12]"));
    const struct {
        const char *name, *text;
    } labels[] = {
        {"lbl_Record_Name", "12"},
        {"lbl_start_time", "2024-05-07 08:00:00"},
        {"lbl_stop_time", "2024-05-07 08:00:05"},
        {"lbl_test_seconds", "00:00:05"},
        {"lbl_1310", "Low"},
        {"lbl_1310state", "WARNING"},
        {"lbl_1310p", "-8dBm"},
        {"lbl_1310w", "-24dBm"},
        {"lbl_1310f", "-50dBm"},
        {"lbl_1490", "-24.00dBm"},
        {"lbl_1490state", ""}, // no verdict, not the design "warning"
        {"lbl_1550", "High"},
        {"lbl_1550state", "PASS"},
        {"lbl_1550f", "10dBm"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(text(*w, l.name), S(l.text)) << l.name;
    // This window has no function-type label, and label() returns null for a name it lacks.
    EXPECT_EQ(w->label("lbl_function_type"), nullptr);
    EXPECT_TRUE(messages.shown.empty());
}

// With every byte zero each power is 0 and equals all three thresholds, so every verdict is empty
// and each threshold prints as 0dBm.
TEST_F(OpticalWindow, AZeroImageShowsZerosAndNoVerdict)
{
    auto w = open(dv::TRayResult{});
    for (const optical::Wavelength& row : optical::kWavelengths) {
        EXPECT_EQ(text(*w, row.powerLabel), S("0.00dBm")) << row.powerLabel;
        EXPECT_EQ(text(*w, row.verdictLabel), S("")) << row.verdictLabel;
        for (const char* threshold : row.thresholdLabels)
            EXPECT_EQ(text(*w, threshold), S("0dBm")) << threshold;
    }
}

// The detail-window registry must know the window by its class name.
TEST_F(OpticalWindow, TheBrowserFindsItByName)
{
    const TDetailWindowRegistry windows = ProgramDetailWindows();
    EXPECT_TRUE(windows.has(S("TDetail_QV5610_Frm")));
}

} // namespace
