/*
 * Tests the global records that hold the current result for the data view, and the helpers around
 * them. The helpers clear every record, clear the shared labels, join hex text, copy blobs into
 * fixed arrays and turn a stored pulse shape into chart points. FillEveryRecord writes a marker
 * into each global so that ClearCurrentRecord can be checked record by record against a
 * default-constructed one. The records are globals, so what one test leaves is seen by the next.
 * The pulse tests need a database because the machine type is looked up by TPublicInfo.Bianh, and
 * their TearDown clears the globals they set.
 */
#include "app_home.h"
#include "sql_query.h"
#include "PageFunc.h"
#include "u_dataview.h"
#include "u_dm_comm.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// Writes something into every record, the way loaders of different models would.
void FillEveryRecord()
{
    // Every field of the public info is set, including the model name and machine type that
    // ClearCurrentRecord keeps.
    TPublicInfo = {QStringLiteral("20240507001"),
                   12,
                   QStringLiteral("QV4750"),
                   QStringLiteral("rec"),
                   QStringLiteral("2024-05-07 08:00:00"),
                   QStringLiteral("2024-05-07 09:00:00"),
                   QStringLiteral("01Ч00М00С")};
    // Fields only the FSK loader writes, and first and last fields of the big records.
    TSetInfo.line_interface2_code = 1;
    TSetInfo.Fsk_Stand = QStringLiteral("V.23");
    TSetInfo.center_frq = QStringLiteral("1700");
    // A value above 32 bits, so a clear that reset only the low half would still leave it nonzero.
    TSetInfo.function_type_code = 1LL << 40;
    TSetInfo.msg_data_logic_t = QStringLiteral("x");
    TBasicAnalyse.Avg_error_rate_EBIT = QStringLiteral("1");
    TWanrnSecond.Octet_loss = QStringLiteral("1");
    TG821Analyse.Baidm = QStringLiteral("1");
    TG826Analyse.Baiunava826 = QStringLiteral("1");
    TDianPing.Level = QStringLiteral("-10.0dBm");
    TBaoWeng.msg_data = QStringLiteral("68 0A");
    TBaoWeng.msg_data_tmplen = 4;
    TBaoWeng.lost_msgs = QStringLiteral("3");
    TM2100Analyse.Rx_unava = QStringLiteral("1");
    TSignalAnalyse.Line_frq_value = 2048000;
    TEventRecord.Event_sum = QStringLiteral("5");
    MainResult.EventRecord.Event_sum = QStringLiteral("5");
    SlaveResult.BasicAnalyse.Efs = QStringLiteral("99");
    TJITTER_PULSE.pulse_graph_file = QStringLiteral("Bin/TempPulseGraph.bmp");
    TLevel.level_graph_file = QStringLiteral("Bin/TempLevelGraph.bmp");
    PulseAmplitudeLabel = QStringLiteral("+Vp:");
    TQv4730_setinnfo.ip_address_get_mothod_code = 2;
    TLine_basic_analysis.line_status_code = 1;
    TTrans_annlysis.line_tran_down = QStringLiteral("1");
    TLink_analysis.line_drop_cells_down = QStringLiteral("1");
    // Writes at the last index of fixed arrays, as also done at kQv6620ResultSize - 1, show that a
    // clear covers each array to its end.
    TGraph.bits_values[dv::kToneCount - 1] = 15;
    TAlarm_analysis.down_chunnel_admit_count = QStringLiteral("1");
    TLine_BERT.error_bits_rate = QStringLiteral("1");
    TSata_analysis.los_msg_rate = QStringLiteral("1");
    IEC104_Struct.avg_delay = QStringLiteral("3 ms");
    TShareData.texts[60] = QStringLiteral("x");
    TShareData.count = 61;
    TStr_4720_result.down_power = 1.5f;
    TStr_4710_result.item_titles[10] = QStringLiteral("t");
    TStr_4710_result.eR_Unava_Rate = 0.5;
    TStr_4740_result.max_down_verdict = 1;
    TStr_6620_result.result[dv::kQv6620ResultSize - 1] = 7;
    TStr_4740A_result.result_block[0] = 7;
    TStr_8810_result.test_code = 3;
    RayResult[39] = 7;
}

TEST(DataView, ClearCurrentRecordEmptiesEverythingButTheModel)
{
    FillEveryRecord();
    // Resets every record listed below. Of TPublicInfo it keeps only the model name and machine
    // type.
    GetDataView().ClearCurrentRecord();

    EXPECT_EQ(TPublicInfo.model_name, QStringLiteral("QV4750"));
    EXPECT_EQ(TPublicInfo.machine_type, 12);
    // The two kept fields are reset in a copy, so the rest of TPublicInfo can be compared with a
    // default record in one check.
    dv::TPublicInfo rest = TPublicInfo;
    rest.model_name.clear();
    rest.machine_type = 0;
    EXPECT_EQ(rest, dv::TPublicInfo{});

    EXPECT_TRUE(TSetInfo.Fsk_Stand.isEmpty()); // written by the FSK loader alone
    EXPECT_EQ(TSetInfo, dv::TSetInfo{});
    EXPECT_EQ(TBasicAnalyse, dv::TBasicAnalyse{});
    EXPECT_EQ(TWanrnSecond, dv::TWanrnSecond{});
    EXPECT_EQ(TG821Analyse, dv::TG821Analyse{});
    EXPECT_EQ(TG826Analyse, dv::TG826Analyse{});
    EXPECT_EQ(TDianPing, dv::TDianPing{});
    EXPECT_EQ(TBaoWeng, dv::TBaoWeng{});
    EXPECT_EQ(TM2100Analyse, dv::TM2100Analyse{});
    EXPECT_EQ(TSignalAnalyse, dv::TSignalAnalyse{});
    EXPECT_EQ(TEventRecord, dv::TEventRecord{});
    EXPECT_EQ(MainResult, dv::TResult{});
    EXPECT_EQ(SlaveResult, dv::TResult{});
    EXPECT_EQ(TJITTER_PULSE, dv::TJITTER_PULSE{});
    EXPECT_EQ(TLevel, dv::TLevel{});
    EXPECT_TRUE(PulseAmplitudeLabel.isEmpty());
    EXPECT_EQ(TQv4730_setinnfo, dv::TQv4730_setinnfo{});
    EXPECT_EQ(TLine_basic_analysis, dv::TLine_basic_analysis{});
    EXPECT_EQ(TTrans_annlysis, dv::TTrans_annlysis{});
    EXPECT_EQ(TLink_analysis, dv::TLink_analysis{});
    EXPECT_EQ(TGraph, dv::TGraph{});
    EXPECT_EQ(TAlarm_analysis, dv::TAlarm_analysis{});
    EXPECT_EQ(TLine_BERT, dv::TLine_BERT{});
    EXPECT_EQ(TSata_analysis, dv::TSata_analysis{});
    EXPECT_EQ(IEC104_Struct, dv::IEC104_Struct{});
    EXPECT_EQ(TShareData, dv::TShareData{});
    EXPECT_EQ(TStr_4720_result, dv::TStr_4720_result{});
    EXPECT_EQ(TStr_4710_result, dv::TStr_4710_result{});
    EXPECT_EQ(TStr_4740_result, dv::TStr_4740_result{});
    EXPECT_EQ(TStr_6620_result, dv::TStr_6620_result{});
    EXPECT_EQ(TStr_4740A_result, dv::TStr_4740A_result{});
    EXPECT_EQ(TStr_8810_result, dv::TStr_8810_result{});
    EXPECT_EQ(RayResult, dv::TRayResult{});
}

TEST(DataView, ClearShareDataEmptiesEverySlotAndTheCount)
{
    // Every slot is filled, so the index checks and the whole-record comparison prove each slot
    // and the count were reset.
    TShareData.texts.fill(QStringLiteral("label"));
    TShareData.count = 35;
    ClearShareData();
    EXPECT_TRUE(TShareData.texts[0].isEmpty());
    EXPECT_TRUE(TShareData.texts[60].isEmpty());
    EXPECT_EQ(TShareData, dv::TShareData{});
}

TEST(DataView, CompactHexTextJoinsBlankSeparatedPairs)
{
    // Blanks are dropped and the ends trimmed. Odd-length text and lone digits pass through, so
    // the function joins the text without checking that it forms pairs.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"68 0A 0B", "680A0B"}, {"  68 0A 0B  ", "680A0B"}, {"680A0B", "680A0B"}, {"", ""}, {"6", "6"},
        {"68", "68"},           {"68 0A 0", "680A0"},       {"68 ", "68"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompactHexText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(DataView, BlobsAreCutToTheirImageAndZeroFilledBehind)
{
    // CopyBlob fills the image from the start and zero-fills the rest when the data is shorter. It
    // drops bytes past the end when the data is longer. The initial 9s show that old contents
    // never survive.
    std::array<std::uint8_t, 4> image{9, 9, 9, 9};
    dv::CopyBlob(image, QByteArray("\x01\x02", 2));
    EXPECT_EQ(image, (std::array<std::uint8_t, 4>{1, 2, 0, 0}));
    dv::CopyBlob(image, QByteArray("\x01\x02\x03\x04\x05", 5));
    EXPECT_EQ(image, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

// The pulse shape needs the current record's machine type from the database.
class PulseShapeTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        qv::setAppHome(dir.path());
        dm.DataModuleCreate();
        dm_comm = &dm;
        // Two records with types 14 and 38, so each test picks a model by setting
        // TPublicInfo.Bianh.
        for (const auto& [bianh, type] : {std::pair{"20240507001", 14}, std::pair{"20240507002", 38}}) {
            qv::SqlQuery q(dm.cnnQuorvanePro,
                           QStringLiteral("insert into Master_Result(Bianh, Machine_type) values (:B, :M)"));
            q.bind(QStringLiteral("B"), QString::fromLatin1(bianh)).bind(QStringLiteral("M"), type).exec();
        }
        // PulsePoints is global, so it is emptied here and in TearDown to keep other tests' points
        // out.
        PulsePoints.clear();
    }
    void TearDown() override
    {
        dm_comm = nullptr;
        // TPublicInfo is global too, so its number is cleared for later tests.
        dv::ClearRecord(TPublicInfo);
        PulsePoints.clear();
    }

    // Point i holds 128 + 10 i, so on a chart of 3.6 .. -0.6 in 7 divisions
    // (0.3 V a step) its amplitude is 0.3 i V before the shift.
    static QString RampText()
    {
        QString text;
        // Each point is four upper-case hex digits, from 0080 for i = 0 to 045E for i = 99, giving
        // 400 characters.
        for (int i = 0; i < 100; ++i)
            text += QStringLiteral("%1").arg(128 + 10 * i, 4, 16, QLatin1Char('0')).toUpper();
        return text;
    }

    QTemporaryDir dir;
    Tdm_comm dm;
};

TEST_F(PulseShapeTest, PointsTakeTheNextAmplitudeOnTheMaskChart)
{
    TPublicInfo.Bianh = QStringLiteral("20240507001");
    // Blanks around the text are trimmed, and the chart has 7 divisions between 3.6 and -0.6.
    TSpecialValue::PulseShapePoints(QStringLiteral(" ") + RampText() + QStringLiteral(" "), 7, 3.6, -0.6);
    ASSERT_EQ(PulsePoints.size(), 100u);
    // Times run from -245 in steps of 5, so point 99 sits at -245 + 99 × 5 = 250.
    EXPECT_DOUBLE_EQ(PulsePoints[0].time, -245);
    EXPECT_DOUBLE_EQ(PulsePoints[99].time, 250);
    // Point i shows the amplitude of point i + 1, so point 0 shows 0.3 and point 50 shows 0.3 × 51
    // = 15.3.
    EXPECT_NEAR(PulsePoints[0].amplitude, 0.3, 1e-9);
    EXPECT_NEAR(PulsePoints[50].amplitude, 0.3 * 51, 1e-9);
    EXPECT_NEAR(PulsePoints[98].amplitude, 0.3 * 99, 1e-9);
    EXPECT_NEAR(PulsePoints[99].amplitude, 0.3 * 99, 1e-9); // the last keeps its own

    TPublicInfo.Bianh = QStringLiteral("20240507002"); // model 38 draws 5/3 higher
    // Lower-case hex is accepted. For type 38, point 0 becomes 0.3 × 5/3 = 0.5.
    TSpecialValue::PulseShapePoints(RampText().toLower(), 7, 3.6, -0.6);
    EXPECT_NEAR(PulsePoints[0].amplitude, 0.5, 1e-9);
}

TEST_F(PulseShapeTest, NoStoredShapeDrawsNothingAndABadOneIsRefused)
{
    TPublicInfo.Bianh = QStringLiteral("20240507001");
    TSpecialValue::PulseShapePoints(RampText(), 7, 3.6, -0.6);
    // The count is kept so the calls below can be checked to leave the drawn points alone.
    const auto drawn = PulsePoints.size();

    TSpecialValue::PulseShapePoints(RampText(), 0, 3.6, -0.6); // no divisions: unchanged
    EXPECT_EQ(PulsePoints.size(), drawn);

    QString notHex = RampText();
    notHex[17] = QLatin1Char('G');
    QString signedPoint = RampText();
    signedPoint.replace(0, 4, QStringLiteral("-001"));
    // Each text is refused with invalid_argument: one point short (396 characters), two digits
    // over (402), a non-hex digit, or a sign inside a point. Each refusal leaves the earlier
    // points in place.
    for (const QString& bad :
         {RampText().left(396), RampText() + QStringLiteral("00"), notHex, signedPoint}) {
        EXPECT_THROW(TSpecialValue::PulseShapePoints(bad, 7, 3.6, -0.6), std::invalid_argument);
        EXPECT_EQ(PulsePoints.size(), drawn);
    }

    // A blank shape text clears the points instead of throwing.
    TSpecialValue::PulseShapePoints(QStringLiteral("   "), 7, 3.6, -0.6);
    EXPECT_TRUE(PulsePoints.empty());
}

} // namespace
