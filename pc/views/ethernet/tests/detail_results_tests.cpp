// The loopback, bit-error, delay-variation, interruption and loop-delay
// windows, offscreen, their labels found by name.
#include "Detail_QV6620_Bert.h"
#include "Detail_QV6620_Interrupt.h"
#include "Detail_QV6620_Jitter.h"
#include "Detail_QV6620_Loopback.h"
#include "Detail_QV6620_Loopbackdelay.h"
#include "U_ShowStatus.h"
#include "detail_windows.h"
#include "message_box.h"
#include "qv6620_fixture.h"
#include "u_data_list.h"
#include "u_dataview.h"
#include "utf8_text.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTranslator>

#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace qv6620_fixture;

// Returns null when no QLabel descendant carries that object name; findChild searches recursively.
const QLabel* find(const QWidget& w, const char* name)
{
    return w.findChild<QLabel*>(QString::fromLatin1(name));
}

// A missing label gives a placeholder naming it, so a failed EXPECT_EQ shows which label was
// absent instead of dereferencing null.
QString text(const QWidget& w, const char* name)
{
    const QLabel* label = find(w, name);
    return label ? label->text() : S("<no label ") + QString::fromLatin1(name) + u'>';
}

// isVisibleTo(&w) counts a label hidden inside the window as not shown even while the window is
// visible. A missing label also counts as not shown.
bool shown(const QWidget& w, const char* name)
{
    const QLabel* label = find(w, name);
    return label && label->isVisibleTo(&w);
}

// Image offsets of the five function types.
constexpr std::size_t kLayerType = 88;
namespace bert {
// These offsets must stay equal to those in ReadBert, ReadJitter and ReadLoopDelay, or the tests
// write fields where the readers never look.
constexpr std::size_t kTransferRate = 92, kFrameLength = 96, kInsertErrType = 100, kPayLoadType = 104,
                      kInvert = 108, kPatternData = 116, kErrorRateCode = 120, kNoDestAddr = 132,
                      kDestAddr = 136, kBitErrors = 148, kErrorFreeSeconds = 156, kAvgErrorRatio = 164,
                      kCounts = 168, kRatios = 184;
}
namespace jitter {
constexpr std::size_t kFrameRate = 92, kFrameLength = 96, kPatternData = 100, kNoDestAddr = 112,
                      kDestAddr = 116, kMax = 136, kAvg = 144, kMin = 152, kHits = 160;
}
namespace loopdelay {
constexpr std::size_t kTransferRate = 92, kFrameLength = 96, kPatternData = 100, kDestAddr = 104,
                      kIterations = 112, kMin = 116, kMax = 124, kAvg = 132;
}

// Each test starts with the public record information set and ends with it and TStr_6620_result
// cleared, so no image leaks into the next test.
class ResultWindow : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Published for the test's lifetime. TearDown resets the pointer before the progress_
        // member is destroyed.
        ShowStatusFrm = progress_.get();
        TPublicInfo.model_name = S("QV6620");
        TPublicInfo.Bianh = S("20240507002");
        TPublicInfo.record_name = S("loop-7");
        TPublicInfo.start_time = S("2024-05-07 08:00:00");
        TPublicInfo.stop_time = S("2024-05-07 08:15:00");
        TPublicInfo.test_duration = S("00:15:00");
    }
    void TearDown() override
    {
        ShowStatusFrm = nullptr;
        dv::ClearRecord(TPublicInfo);
        TStr_6620_result = {};
    }
    // The global is set before make_unique so that the window constructed next reads this image.
    // The function-type text is fixed so lbl_function_type can be checked.
    template <class Window> std::unique_ptr<Window> open(const Image& img)
    {
        TStr_6620_result = img.stored;
        TStr_6620_result.function_type = S("测试功能");
        auto w = std::make_unique<Window>();
        w->show();
        return w;
    }
    // A BERT image on a layer with a pattern, an insertion and, unless
    // `address` is false, the destination 192.168.1.10.
    static Image bertImage(std::int32_t layer, std::int32_t pattern, std::int32_t insert, bool address)
    {
        // NoDestAddr 0 means an address is given. 0xECF0 is expected back as the text "0xECF0".
        Image img(7);
        img.i32(kLayerType, layer).i32(bert::kPayLoadType, pattern).i32(bert::kInsertErrType, insert);
        img.i32(bert::kNoDestAddr, address ? 0 : 1).i32(bert::kPatternData, 0xECF0);
        // A listed code whose text is 1.0E-7.
        img.i32(bert::kErrorRateCode, 1249999);
        // The bytes are stored lowest offset first, so IpText gives 192.168.1.10. Read as a MAC,
        // the same bytes give 00-00-0A-01-A8-C0.
        const std::uint8_t ip[] = {192, 168, 1, 10};
        for (std::size_t i = 0; i < 4; ++i)
            img.u8(bert::kDestAddr + i, ip[i]);
        return img;
    }

    std::unique_ptr<TShowStatusFrm> progress_ = std::make_unique<TShowStatusFrm>();
    // Collects message boxes shown during a test, so a test can expect none.
    qv::MessageRecorder messages;
};

// First checks the texts SetDetailCaption alone produces, then those of a window opened on a zero
// image.
TEST_F(ResultWindow, AZeroLoopbackImage)
{
    Captioned<TDetail_QV6620_LoopbackFrm> captioned;
    captioned.SetDetailCaption();
    EXPECT_EQ(text(captioned, "lbl_RXFrameCount"), S("0"));
    EXPECT_EQ(text(captioned, "lbl_RXFrameRate"), S("0 fps"));
    EXPECT_EQ(text(captioned, "lbl_RXErrFrameCount"), S("0"));
    EXPECT_EQ(captioned.windowTitle(), S("QV6620 Детали записи [20240507002]"));

    // A zero image reads as layer 0, so the layer label shows the IP text, and a zero link gives 0
    // Mbps.
    auto w = open<TDetail_QV6620_LoopbackFrm>(Image(2));
    const struct {
        const char *name, *text;
    } labels[] = {
        {"lbl_Record_Name", "loop-7"},
        {"lbl_start_time", "2024-05-07 08:00:00"},
        {"lbl_stop_time", "2024-05-07 08:15:00"},
        {"lbl_test_seconds", "00:15:00"},
        {"lbl_function_type", "测试功能"},
        {"lbl1_layertype", "IP 层"},
        {"lbl1_ilayertype", "环回层："},
        {"lbl_NetLink", "0 Mbps"},
        {"lbl_RXFrameCount", "0"},
        {"lbl_RXFrameRate", "0 fps"},
        {"lbl_RXErrFrameCount", "0"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(text(*w, l.name), S(l.text)) << l.name;
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ResultWindow, TheLoopbackWindowShowsItsCounts)
{
    Image img(2);
    img.i32(kLayerType, 1).i32(kNetLink, 1000000000);
    // 5,000,000,000 exceeds int32, which checks that the counter is read as 64 bits; -3 checks the
    // signed display.
    img.i64(108, 5000000000).i64(116, 148809).i64(124, -3);
    auto w = open<TDetail_QV6620_LoopbackFrm>(img);
    EXPECT_EQ(text(*w, "lbl1_layertype"), S("MAC层"));
    EXPECT_EQ(text(*w, "lbl_NetLink"), S("1000 Mbps"));
    EXPECT_EQ(text(*w, "lbl_RXFrameCount"), S("5000000000"));
    EXPECT_EQ(text(*w, "lbl_RXFrameRate"), S("148809 fps"));
    EXPECT_EQ(text(*w, "lbl_RXErrFrameCount"), S("-3"));
}

TEST_F(ResultWindow, BertSettingsAndResults)
{
    // Layer 0, pattern 10 ("2^15-1"), single error, no address: no optional item, so all three
    // places stay hidden.
    Image img = bertImage(0, 10, 1, false);
    // 65535 is kFullRange, so the length shows the full-range text; 100,000,000 bit/s gives 100
    // Mbps.
    img.i32(bert::kFrameLength, 65535).i32(bert::kTransferRate, 95).i32(kNetLink, 100000000);
    img.i64(bert::kBitErrors, 5000000000)
        .i32(bert::kErrorFreeSeconds, 899)
        .f32(bert::kAvgErrorRatio, 0.000123f);
    // Counts 1..4 and ratios 0.125..0.5, which RatioText prints as 12.5 % through 50.0 %.
    for (std::size_t g = 0; g < 4; ++g)
        img.i32(bert::kCounts + 4 * g, int(g) + 1).f32(bert::kRatios + 4 * g, 0.125f * float(g + 1));
    auto w = open<TDetail_QV6620_BertFrm>(img);
    const struct {
        const char *name, *text;
    } labels[] = {
        {"lbl_LayerType", "IP 层"},
        {"lbl_InsertErrType", "单误码"},
        {"lbl_FrameLength", "Полный диапазон"},
        {"lbl_TransferRate", "95 %"},
        {"lbl_PayLoadType", "2^15-1"},
        {"lbl_Invert", "Нормальный"},
        {"lbl_iInvert", "数据极性："},
        {"lbl_NetLink", "100 Mbps"},
        {"lbl_error", "5000000000"},
        {"lbl_efs", "899"},
        {"lbl_avgRatio", "1.230E-004 "},
        {"lbl_es", "1"},
        {"lbl_ses", "2"},
        {"lbl_dm", "3"},
        {"lbl_unavaidTime", "4"},
        {"lbl_esPt", "12.5 %"},
        {"lbl_sesPt", "25.0 %"},
        {"lbl_dmPt", "37.5 %"},
        {"lbl_unTimePt", "50.0 %"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(text(*w, l.name), S(l.text)) << l.name;
    // "2^15-1", no rate, no address: no optional pair.
    for (const char* name :
         {"lbl_iData", "lbl_Data", "lbl_Rate", "lbl_nRate", "lbl_iDestAddr", "lbl_DestAddr"})
        EXPECT_FALSE(shown(*w, name)) << name;
    EXPECT_TRUE(shown(*w, "lbl_Invert"));
}

// Items fill places from the first. With pattern 11 there is no data word, so the rate moves into
// the data pair and the address into the rate pair.
TEST_F(ResultWindow, BertOptionalPairsOnTheIpLayer)
{
    const char* kPairs[] = {"lbl_iData", "lbl_Data",      "lbl_Rate",
                            "lbl_nRate", "lbl_iDestAddr", "lbl_DestAddr"};
    const struct {
        const char* what;
        std::int32_t pattern, insert;
        bool address;
        // Caption and text of the data, rate and address pairs; null = hidden.
        const char* texts[6];
    } cases[] = {
        {"32BIT, single error, address",
         0,
         1,
         true,
         {"净荷数据： ", "0xECF0", "目的地址： ", "192.168.1.10", nullptr, nullptr}},
        {"32BIT, rate, address",
         0,
         2,
         true,
         {"净荷数据： ", "0xECF0", "比率误码： ", "1.0E-7", "目的地址： ", "192.168.1.10"}},
        {"2^23-1, rate, address",
         11,
         2,
         true,
         {"比率误码： ", "1.0E-7", "目的地址： ", "192.168.1.10", nullptr, nullptr}},
        {"2^15-1, no rate, address",
         10,
         0,
         true,
         {"目的地址： ", "192.168.1.10", nullptr, nullptr, nullptr, nullptr}},
        {"32BIT, single error, no address",
         0,
         1,
         false,
         {"净荷数据： ", "0xECF0", nullptr, nullptr, nullptr, nullptr}},
    };
    // A fresh window for each case; the previous one is destroyed when w goes out of scope at the
    // end of each iteration.
    for (const auto& c : cases) {
        auto w = open<TDetail_QV6620_BertFrm>(bertImage(0, c.pattern, c.insert, c.address));
        for (std::size_t i = 0; i < 6; ++i) {
            if (!c.texts[i]) {
                EXPECT_FALSE(shown(*w, kPairs[i])) << c.what << ": " << kPairs[i];
                continue;
            }
            EXPECT_TRUE(shown(*w, kPairs[i])) << c.what << ": " << kPairs[i];
            EXPECT_EQ(text(*w, kPairs[i]), S(c.texts[i])) << c.what << ": " << kPairs[i];
        }
        EXPECT_TRUE(shown(*w, "lbl_Invert")) << c.what;
    }
}

// On the physical layer the rate takes the polarity pair. With insert 1 there is no rate, so that
// pair is hidden too, and the address never shows.
TEST_F(ResultWindow, BertOnThePhysicalLayerShowsTheRateInThePolarityPair)
{
    auto w = open<TDetail_QV6620_BertFrm>(bertImage(2, 0, 2, true));
    EXPECT_EQ(text(*w, "lbl_LayerType"), S("物理层"));
    EXPECT_TRUE(shown(*w, "lbl_iInvert"));
    EXPECT_EQ(text(*w, "lbl_iInvert"), S("比率误码： "));
    EXPECT_EQ(text(*w, "lbl_Invert"), S("1.0E-7"));
    for (const char* name : {"lbl_Data", "lbl_nRate", "lbl_DestAddr", "lbl_iDestAddr"})
        EXPECT_FALSE(shown(*w, name)) << name;

    auto single = open<TDetail_QV6620_BertFrm>(bertImage(2, 0, 1, true));
    EXPECT_FALSE(shown(*single, "lbl_iInvert"));
    EXPECT_FALSE(shown(*single, "lbl_Invert"));
    EXPECT_FALSE(shown(*single, "lbl_DestAddr"));
}

// Layer 5, pattern 20 and insert 7 are outside every table, so the three labels are empty.
// Error-rate code 7 is unlisted and falls back to 1.0E-3.
TEST_F(ResultWindow, BertTextsOfUnlistedValues)
{
    Image img = bertImage(5, 20, 7, true);
    img.i32(bert::kErrorRateCode, 7);
    auto w = open<TDetail_QV6620_BertFrm>(img);
    EXPECT_EQ(text(*w, "lbl_LayerType"), QString());
    EXPECT_EQ(text(*w, "lbl_PayLoadType"), QString());
    EXPECT_EQ(text(*w, "lbl_InsertErrType"), QString());

    // MAC layer, pattern 20 (no data word), rate, no address: the rate is the only item, so it
    // lands in the data pair.
    Image rate = bertImage(1, 20, 2, false);
    rate.i32(bert::kErrorRateCode, 7).i32(bert::kInvert, 1);
    auto r = open<TDetail_QV6620_BertFrm>(rate);
    EXPECT_EQ(text(*r, "lbl_InsertErrType"), S("Тип скорости"));
    EXPECT_EQ(text(*r, "lbl_Data"), S("1.0E-3"));
    EXPECT_EQ(text(*r, "lbl_Invert"), S("Инвертировать:"));
}

TEST_F(ResultWindow, DelayVariation)
{
    Captioned<TDetail_QV6620_JitterFrm> captioned;
    captioned.SetDetailCaption();
    for (const char* name : {"lbl_MinDelay", "lbl_MaxDelay", "lbl_AvgDelay"})
        EXPECT_EQ(text(captioned, name), S("0 us")) << name;
    EXPECT_EQ(text(captioned, "lbl_Hits"), S("0"));

    // NoDestAddr 1 hides the address even on the MAC layer. 10,000,000,000 hits checks 64-bit
    // display, and 10,000,000 bit/s gives 10 Mbps.
    Image img(8);
    img.i32(kLayerType, 1).f32(jitter::kFrameRate, 12.5f).i32(jitter::kFrameLength, 1518);
    img.i32(jitter::kPatternData, 0xABCD).i32(jitter::kNoDestAddr, 1).i64(jitter::kDestAddr, 0x001122334455);
    img.i64(jitter::kMax, 900).i64(jitter::kAvg, 450).i64(jitter::kMin, 3).i64(jitter::kHits, 10000000000);
    img.i32(kNetLink, 10000000);
    auto w = open<TDetail_QV6620_JitterFrm>(img);
    const struct {
        const char *name, *text;
    } labels[] = {
        {"lbl_LayerType", "MAC层"},    {"lbl_FrameLength", "1518 字节"},  {"lbl_Data", "0xABCD"},
        {"lbl_TransferRate", "12.5 "}, {"lbl_iTransferRate", "帧速率："}, {"lbl_NetLink", "10 Mbps"},
        {"lbl_MaxDelay", "900 us"},    {"lbl_AvgDelay", "450 us"},        {"lbl_MinDelay", "3 us"},
        {"lbl_Hits", "10000000000"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(text(*w, l.name), S(l.text)) << l.name;
    EXPECT_FALSE(shown(*w, "lbl_DestAddr"));
    EXPECT_FALSE(shown(*w, "lbl_iDestAddr"));
}

// A zero image is the IP layer with address 0, shown as 0.0.0.0. On the physical layer the address
// label is expected visible but with a fixed text instead of a formatted address.
TEST_F(ResultWindow, DelayVariationAddresses)
{
    auto zero = open<TDetail_QV6620_JitterFrm>(Image(8));
    EXPECT_EQ(text(*zero, "lbl_LayerType"), S("IP 层"));
    EXPECT_TRUE(shown(*zero, "lbl_DestAddr"));
    EXPECT_EQ(text(*zero, "lbl_DestAddr"), S("0.0.0.0"));
    EXPECT_EQ(text(*zero, "lbl_FrameLength"), S("0 字节"));

    Image full(8);
    full.i32(jitter::kFrameLength, 65535).i32(kLayerType, 2).i64(jitter::kDestAddr, 0x0100007F);
    auto physical = open<TDetail_QV6620_JitterFrm>(full);
    EXPECT_EQ(text(*physical, "lbl_FrameLength"), S("Полный диапазон"));
    EXPECT_TRUE(shown(*physical, "lbl_DestAddr"));
    EXPECT_EQ(text(*physical, "lbl_DestAddr"), S("目的地址"));
}

// The zero image comes first, checking that each label keeps its unit at 0.
TEST_F(ResultWindow, Interruption)
{
    auto zero = open<TDetail_QV6620_InterruptFrm>(Image(9));
    const struct {
        const char *name, *text;
    } zeros[] = {
        {"lbl_iLayerType", "IP 层"},  {"lbl_iframelength", "0 字节"}, {"lbl_idata", "0x0"},
        {"lbl_iTransferRate", "0 %"}, {"lbl_iInterrupt", "0 ms"},     {"lbl_iTime", "0"},
        {"lbl_iMax", "0 ms"},         {"lbl_iMin", "0 ms"},           {"lbl_iCount", "0 ms"},
        {"lbl_NetLink", "0 Mbps"},
    };
    for (const auto& l : zeros)
        EXPECT_EQ(text(*zero, l.name), S(l.text)) << l.name;

    Image img(9);
    // DecisionTime is two bytes, written as 50 then 0 so the little-endian u16 reads 50. The later
    // fields start at the 106, 110, 114, 118 offsets that layout forces.
    img.i32(92, 80).i32(96, 64).i32(100, 0x1234).u8(104, 50).u8(105, 0);
    img.i32(106, 3).i32(110, 1200).i32(114, 40).i32(118, 1500).i32(kNetLink, 1000000000);
    auto w = open<TDetail_QV6620_InterruptFrm>(img);
    const struct {
        const char *name, *text;
    } labels[] = {
        {"lbl_iframelength", "64 字节"}, {"lbl_idata", "0x1234"},   {"lbl_iTransferRate", "80 %"},
        {"lbl_iInterrupt", "50 ms"},     {"lbl_iTime", "3"},        {"lbl_iMax", "1200 ms"},
        {"lbl_iMin", "40 ms"},           {"lbl_iCount", "1500 ms"}, {"lbl_NetLink", "1000 Mbps"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(text(*w, l.name), S(l.text)) << l.name;
}

TEST_F(ResultWindow, LoopDelay)
{
    Image img(10);
    // Unlike the BERT and delay-variation windows, this window is expected to show 65535 as a
    // plain length.
    img.i32(kLayerType, 1).i32(loopdelay::kTransferRate, 100).i32(loopdelay::kFrameLength, 65535);
    img.i32(loopdelay::kPatternData, 0xECF0).i32(loopdelay::kIterations, 20);
    // Bytes stored low first make the 64-bit value 0x001122334455, which MacText prints as
    // 00-11-22-33-44-55.
    const std::uint8_t mac[] = {0x55, 0x44, 0x33, 0x22, 0x11, 0x00, 0x00, 0x00};
    for (std::size_t i = 0; i < 8; ++i)
        img.u8(loopdelay::kDestAddr + i, mac[i]);
    img.i64(loopdelay::kMin, 11).i64(loopdelay::kMax, 5000000000).i64(loopdelay::kAvg, 42);
    auto w = open<TDetail_QV6620_LoopbackdelayFrm>(img);
    const struct {
        const char *name, *text;
    } labels[] = {
        {"lbl_LayerType", "MAC层"},        {"lbl_DestAddr", "00-11-22-33-44-55"},
        {"lbl1_DestAddr", "目标地址："},   {"lbl_Data", "0xECF0"},
        {"lbl_TransferRate", "100 %"},     {"lbl_iter", "20"},
        {"lbl_FrameLength", "65535 字节"}, {"lbl_NetLink", "0 Mbps"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(text(*w, l.name), S(l.text)) << l.name;
    EXPECT_TRUE(shown(*w, "lbl_DestAddr"));

    // One row is expected: iteration count, frame length and the three delays with their unit. The
    // maximum, 5,000,000,000, checks 64-bit display.
    const TDataListView* list = w->lv1;
    ASSERT_EQ(list->rowCount(), 1);
    QStringList row;
    for (int c = 0; c < list->columnCount(); ++c)
        row << list->text(0, c);
    EXPECT_EQ(row, QStringList({S("1"), S("65535"), S("11 us"), S("5000000000 us"), S("42 us")}));
    QStringList headers;
    for (int c = 0; c < list->columnCount(); ++c)
        headers << list->headerText(c);
    EXPECT_EQ(headers,
              QStringList({S("          #"), S("帧长度"), S("最小时延"), S("最大时延"), S("平均时延")}));
    // Only the horizontal bits of the alignment role are compared, so vertical alignment does not
    // affect the check.
    for (int c = 1; c < 5; ++c) {
        EXPECT_EQ(list->columnWidth(c), 100) << c;
        EXPECT_EQ(list->model()->index(0, c).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                  Qt::AlignRight)
            << c;
    }

    Image physical(10);
    physical.i32(kLayerType, 2).i64(loopdelay::kDestAddr, 0x0100007F);
    auto p = open<TDetail_QV6620_LoopbackdelayFrm>(physical);
    EXPECT_EQ(text(*p, "lbl_LayerType"), S("物理层"));
    EXPECT_FALSE(shown(*p, "lbl_DestAddr"));
    EXPECT_FALSE(shown(*p, "lbl1_DestAddr"));

    auto zero = open<TDetail_QV6620_LoopbackdelayFrm>(Image(10));
    EXPECT_EQ(text(*zero, "lbl_DestAddr"), S("0.0.0.0"));
    EXPECT_EQ(text(*zero, "lbl_FrameLength"), S("0 字节"));
}

// Checks only that the program's registry knows each window class by name.
TEST_F(ResultWindow, TheProgramOpensAllFive)
{
    const TDetailWindowRegistry registry = ProgramDetailWindows();
    for (const char* name :
         {"TDetail_QV6620_LoopbackFrm", "TDetail_QV6620_BertFrm", "TDetail_QV6620_JitterFrm",
          "TDetail_QV6620_InterruptFrm", "TDetail_QV6620_LoopbackdelayFrm"})
        EXPECT_TRUE(registry.has(S(name))) << name;
}

// Marks every text of the windows' own contexts, as a language module would.
class ResultsMarkingTranslator : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    // An empty result counts as no translation, so texts of other contexts keep their source text.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const std::string_view c(context);
        if (c == "Qv6620Results" || c == "TDetail_QV6620_BertFrm")
            return S("EN:") + S(source);
        return {};
    }
};

// MAC layer, 32BIT, single error, address: data word then address. The address caption therefore
// sits in the rate pair, with the MAC reading of the BERT bytes as its value, and this placement
// must survive the language change.
TEST_F(ResultWindow, ALanguageChangeKeepsTheBertPlacesAndTranslatesThem)
{
    auto w = open<TDetail_QV6620_BertFrm>(bertImage(1, 0, 1, true));
    ResultsMarkingTranslator english;
    QCoreApplication::installTranslator(&english);
    // Delivers the LanguageChange event that installing a translator posts, so the window
    // retranslates before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(text(*w, "lbl_iData"), S("EN:净荷数据： "));
    EXPECT_EQ(text(*w, "lbl_Rate"), S("EN:目的地址： "));
    EXPECT_EQ(text(*w, "lbl_nRate"),
              S("00-00-0A-01-A8-C0")); // the MAC layer reads the same bytes as a number
    EXPECT_EQ(text(*w, "lbl_LayerType"), S("EN:MAC层"));
    EXPECT_EQ(text(*w, "lbl_InsertErrType"), S("EN:单误码"));
    EXPECT_EQ(text(*w, "lbls_Record_Name"), S("EN:记录名称："));
    EXPECT_FALSE(shown(*w, "lbl_DestAddr"));
    // Removing the translator and delivering the event again must bring back the source texts.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(text(*w, "lbl_Rate"), S("目的地址： "));
}

} // namespace
