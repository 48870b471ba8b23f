#pragma once
// A line-tester or optical-meter record on a template-page report: the
// QV4740A's block and the optical image laid out byte by byte, and the cell
// checks the pages share.
#include "../../ethernet/tests/ethernet_report_fixture.h"
#include "adsl_param.h"
#include "byte_reader.h"

#include <bit>
#include <cstdint>
#include <vector>

// Little-endian writers into a fixed image.
template <std::size_t N> struct Image {
    std::array<std::uint8_t, N> bytes{};
    void u8(std::size_t at, std::uint8_t v) { bytes.at(at) = v; }
    void u16(std::size_t at, std::uint16_t v)
    {
        u8(at, std::uint8_t(v));
        u8(at + 1, std::uint8_t(v >> 8));
    }
    void u32(std::size_t at, std::uint32_t v)
    {
        u16(at, std::uint16_t(v));
        u16(at + 2, std::uint16_t(v >> 16));
    }
    void f32(std::size_t at, float v) { u32(at, std::bit_cast<std::uint32_t>(v)); }
};

class AccessReportTest : public EthernetReportTest {
  protected:
    void SetUp() override
    {
        EthernetReportTest::SetUp();
        ClearAll();
        TPublicInfo.model_name = QStringLiteral("QV4740");
    }
    void TearDown() override
    {
        ClearAll();
        EthernetReportTest::TearDown();
    }
    static void ClearAll()
    {
        dv::ClearRecord(TStr_4740_result);
        dv::ClearRecord(TStr_4740A_result);
        TShareData = {};
        QV4740AVerdicts = {};
        RayResult = {};
    }
    // Runs the report class as the generic window does; the message it ends with.
    template <class Report> QString runReport(int machineType, int functionCode)
    {
        openRecord(QStringLiteral("rec%1").arg(++runs_), machineType);
        Report report(&cell);
        try {
            report.Run(machineType, functionCode);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // Which status picture the cell holds: its file name, or empty.
    QString pictureAt(int col, int row, int sheet = 0) const
    {
        const int image = at(col, row, sheet).image;
        if (image < 0)
            return {};
        const QImage placed = cell.book().images.at(std::size_t(image)).convertToFormat(QImage::Format_RGB32);
        for (const char* name : {"right.bmp", "Error.bmp", "off.bmp"})
            if (placed == QImage(binPath(name)).convertToFormat(QImage::Format_RGB32))
                return QLatin1String(name);
        return QStringLiteral("?");
    }
    // As the Ethernet pages' check; width 0 marks a caption block (five
    // columns by two rows).
    void expectCells(std::initializer_list<Cell6620> cells)
    {
        for (const Cell6620& c : cells) {
            if (c.width > 0) {
                EthernetReportTest::expectCells({c});
                continue;
            }
            EXPECT_EQ(text(c.col, c.row), S(c.text)) << "row " << c.row << " col " << c.col;
            EXPECT_EQ(block(c.col, c.row), span(c.col, c.row, c.col + 4, c.row + 1))
                << "row " << c.row << " col " << c.col;
        }
    }
    // Texts of the body rows (4-37), so two runs can be compared.
    QStringList bodyTexts(int sheet = 0) const
    {
        QStringList out;
        for (int row = 4; row <= 37; ++row)
            for (int col = 1; col <= 36; ++col)
                if (!text(col, row, sheet).isEmpty())
                    out << QStringLiteral("%1,%2:%3").arg(col).arg(row).arg(text(col, row, sheet));
        return out;
    }

  private:
    int runs_ = 0;
};
