// The optical power report: the fixed rows of the page, each wavelength's
// power, verdict and thresholds by the detail window's rules, and the page
// whatever the machine type and function code.
#include "access_report_fixture.h"
#include "report_5610.h"

#include <gtest/gtest.h>

using OpticalImage = Image<dv::kRayResultSize>;

// Each test loads a byte image into RayResult, renders TReport5610, then reads cells back through
// the AccessReportTest helpers.
class Report5610Test : public AccessReportTest {
  protected:
    // The defaults 42 and -1 are the baseline the machine-type test compares against. Every test
    // asserts an empty returned string before it reads any cell.
    QString run(const OpticalImage& image, int machineType = 42, int functionCode = -1)
    {
        RayResult = image.bytes;
        return runReport<TReport5610>(machineType, functionCode);
    }
    // Powers at 16, 20, 24; pass, warning, fail from 28, 31, 34.
    static OpticalImage Sample()
    {
        OpticalImage image;
        image.f32(16, -10);
        image.f32(20, -50.5f);
        image.f32(24, 30);
        for (std::size_t at : {28u, 31u, 34u}) {
            // Each threshold is written through int8_t so that a negative dBm value keeps its
            // two's-complement byte, e.g. -8 is stored as 248.
            image.u8(at, std::uint8_t(std::int8_t(-8)));
            image.u8(at + 1, std::uint8_t(std::int8_t(-24)));
            image.u8(at + 2, std::uint8_t(std::int8_t(-28)));
        }
        return image;
    }
};

TEST_F(Report5610Test, PageRowsPowersVerdictsAndThresholds)
{
    TPublicInfo.model_name = QStringLiteral("QV5610");
    ASSERT_EQ(run(Sample()), QString());
    // With thresholds -8, -24 and -28 on every row, a power of -10 reads PASS. -50.5 is shown as
    // Low and 30 as High, and both read FAIL.
    expectCells({{4, 1, 36, "Настройки:"}, {6, 1, 36, "Результаты:"}, {7, 1, 18, "结果"}, {7, 19, 18, "阀值"},
                 {8, 19, 6, "PASS"}, {8, 25, 6, "WARNING"}, {8, 31, 6, "FAIL"},
                 {9, 1, 6, "ONT: 1310nm"}, {9, 7, 6, "-10.00dBm"}, {9, 13, 6, "PASS"},
                 {10, 1, 6, "OLT: 1490nm"}, {10, 7, 6, "Low"}, {10, 13, 6, "FAIL"},
                 {11, 1, 6, "VIDEO: 1550nm"}, {11, 7, 6, "High"}, {11, 13, 6, "FAIL"}});
    EXPECT_EQ(fontOf(1, 4), QStringLiteral("Arial TUR"));
    expectZones(5, {"Время начала:", "2024-05-07 08:00:00", "Время окончания:", "2024-05-07 08:00:10",
                    "Общее время:", "00:00:10"});
    // The cell to the left of the PASS/WARNING/FAIL headings on row 8 is one empty block over
    // columns 1 to 18.
    EXPECT_EQ(block(1, 8), span(1, 8, 18, 8));
    EXPECT_EQ(text(1, 8), QString());
    for (int row : {9, 10, 11})
        expectCells({{row, 19, 6, "-8dBm"}, {row, 25, 6, "-24dBm"}, {row, 31, 6, "-28dBm"}});
    expectPageEnd(12);
}

TEST_F(Report5610Test, NoVerdictLeavesItsCellsEmptyAndUnmerged)
{
    // A power on its warning threshold has no verdict.
    OpticalImage image = Sample();
    // -24 equals the warning threshold, so row 9's verdict cell stays blank and single. Row 10
    // still reads FAIL.
    image.f32(16, -24);
    ASSERT_EQ(run(image), QString());
    EXPECT_EQ(text(13, 9), QString());
    EXPECT_EQ(block(13, 9), span(13, 9, 13, 9));
    EXPECT_EQ(text(13, 10), S("FAIL"));

    // A zero image: every power and threshold zero, no verdict anywhere.
    ASSERT_EQ(run(OpticalImage{}), QString());
    for (int row : {9, 10, 11}) {
        expectCells({{row, 7, 6, "0.00dBm"}, {row, 19, 6, "0dBm"}, {row, 25, 6, "0dBm"}, {row, 31, 6, "0dBm"}});
        EXPECT_EQ(text(13, row), QString());
        EXPECT_EQ(block(13, row), span(13, row, 13, row));
    }
    expectPageEnd(12);
}

TEST_F(Report5610Test, MachineTypeAndFunctionCodeChangeNothing)
{
    ASSERT_EQ(run(Sample()), QString());
    const QStringList expected = bodyTexts();
    ASSERT_FALSE(expected.isEmpty());
    // For each of these pairs, the body text must match the one rendered with the defaults 42/-1.
    for (auto [machineType, function] : {std::pair{0, 0}, {23, 1}, {42, 99}}) {
        ASSERT_EQ(run(Sample(), machineType, function), QString());
        EXPECT_EQ(bodyTexts(), expected) << machineType << "/" << function;
    }
}
