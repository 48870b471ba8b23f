#pragma once
// An Ethernet tester record on a template-page report: the result image laid
// out byte by byte, the record stored under a machine type, and the cell
// checks of the Ethernet pages.
#include "../../../views/ethernet/tests/qv6620_fixture.h"
#include "../../templated/tests/templated_fixture.h"
#include "report_6620.h"
#include "report_texts.h"

#include <string>

// One expected cell: its text and the columns its merged block spans.
struct Cell6620 {
    int row;
    int col;
    int width;
    const char* text;
};

class EthernetReportTest : public TemplatedReportTest {
  protected:
    void SetUp() override
    {
        TemplatedReportTest::SetUp();
        dv::ClearRecord(TStr_6620_result);
        TPublicInfo.model_name = QStringLiteral("QV6620");
        TPublicInfo.record_name = QStringLiteral("eth-1");
        TPublicInfo.start_time = QStringLiteral("2024-05-07 08:00:00");
        TPublicInfo.stop_time = QStringLiteral("2024-05-07 08:00:10");
        TPublicInfo.test_duration = QStringLiteral("00:00:10");
    }
    void TearDown() override
    {
        dv::ClearRecord(TStr_6620_result);
        TemplatedReportTest::TearDown();
    }
    // Stores the record under the machine type and makes the image current.
    void use(const qv6620_fixture::Image& image, int machineType = 33, const char* functionName = "func")
    {
        openRecord(QStringLiteral("20240507%1").arg(++records_, 3, 10, QLatin1Char('0')), machineType);
        TStr_6620_result = image.stored;
        TStr_6620_result.function_type = S(functionName);
    }
    // Runs the report as the generic window does; the message it ends with.
    QString run()
    {
        TReport6620 report(&cell);
        try {
            report.Run(TPublicInfo.machine_type, TStr_6620_result.function_type_code);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    void expectCells(std::initializer_list<Cell6620> cells, int sheet = 0)
    {
        for (const Cell6620& c : cells) {
            EXPECT_EQ(text(c.col, c.row, sheet), S(c.text))
                << "sheet " << sheet << " row " << c.row << " col " << c.col;
            EXPECT_EQ(block(c.col, c.row, sheet), span(c.col, c.row, c.col + c.width - 1, c.row))
                << "sheet " << sheet << " row " << c.row << " col " << c.col;
        }
    }
    // The six zones of a row (nullptr: the zone is not written).
    void expectZones(int row, std::initializer_list<const char*> texts, int sheet = 0)
    {
        static constexpr int first[] = {1, 6, 13, 18, 25, 30};
        static constexpr int last[] = {5, 12, 17, 24, 29, 36};
        int z = 0;
        for (const char* t : texts) {
            if (t) {
                EXPECT_EQ(text(first[z], row, sheet), S(t)) << "row " << row << " zone " << z + 1;
                EXPECT_EQ(block(first[z], row, sheet), span(first[z], row, last[z], row))
                    << "row " << row << " zone " << z + 1;
            }
            ++z;
        }
    }
    // Columns first..36 of the row are one empty block.
    void expectMergedRest(int row, int first, int sheet = 0)
    {
        EXPECT_EQ(block(first, row, sheet), span(first, row, 36, row)) << "row " << row;
        EXPECT_EQ(text(first, row, sheet), QString()) << "row " << row;
    }
    // The sign-off block below the body, which ends in one block from
    // (col, row) to row 37.
    void expectPageEnd(int row, int sheet = 0, int col = 1)
    {
        EXPECT_EQ(block(col, row, sheet), span(col, row, 36, 37)) << "sheet " << sheet;
        EXPECT_EQ(text(1, 38, sheet), qv::reports::ReportText(qv::reports::text::kProjectName).trimmed());
        EXPECT_EQ(text(1, 43, sheet), qv::reports::ReportText(qv::reports::text::kSignature).trimmed());
    }

  private:
    int records_ = 0;
};
