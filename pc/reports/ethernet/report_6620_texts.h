/*
 * Collects the labels of the Ethernet report pages as plain C strings marked with
 * QT_TRANSLATE_NOOP. The macro leaves each literal unchanged at compile time and lets Qt's lupdate
 * list it under the context TReport6620. Text6620 later hands a stored constant to
 * QCoreApplication::translate with kContext, so a lookup matches only while the two context
 * strings stay equal. Because the source text itself is the lookup key, editing a literal leaves
 * its existing translations behind until the catalogue is regenerated. A label with no translation
 * prints its literal as written.
 */
#pragma once
// Labels of the Ethernet report pages as its string table gives them (some
// are Chinese literals); Text6620() turns one into the current language. The
// texts the detail windows share (layer, frame length, filter names, "是" and
// "否") come from their own units.
#include <QCoreApplication>
#include <QString>

namespace qv::reports::eth {

// Must equal the context literal in every QT_TRANSLATE_NOOP below; those macros spell it out
// rather than using this constant, so a rename has to touch all of them.
inline constexpr const char* kContext = "TReport6620";

// Resolves the text at the moment of the call, so a page written after a different translator is
// installed uses the new texts. The source is read as UTF-8, so the non-ASCII literals need the
// file kept in that encoding.
inline QString Text6620(const char* source)
{
    return QCoreApplication::translate(kContext, source);
}

// Settings block and function rows.
inline constexpr const char* kNetLink = QT_TRANSLATE_NOOP("TReport6620", "网络连接：");
// Heads the layer zone in every RFC 2544 settings block, paired with Rfc2544LayerText.
inline constexpr const char* kTestLayer = QT_TRANSLATE_NOOP("TReport6620", "测试层：");
inline constexpr const char* kLoopLayer = QT_TRANSLATE_NOOP("TReport6620", "环回层：");
// Serves both as a settings label and, through HeadingFromLabel, as the frame-length column
// heading of the RFC 2544 tables.
inline constexpr const char* kFrameLength = QT_TRANSLATE_NOOP("TReport6620", "帧长度：");
inline constexpr const char* kTransferRate = QT_TRANSLATE_NOOP("TReport6620", "网络传输率：");
inline constexpr const char* kFrameData = QT_TRANSLATE_NOOP("TReport6620", "帧数据：");
// Is also passed through HeadingFromLabel to head the rate column of the fixed-rate frame-loss
// table.
inline constexpr const char* kFrameRate = QT_TRANSLATE_NOOP("TReport6620", "帧速率：");
// In the RFC 2544 settings it appears only when the test mode is 0, next to the address that
// Address builds.
inline constexpr const char* kDestAddr = QT_TRANSLATE_NOOP("TReport6620", "目的地址：");
// Labels the iteration count in both the latency and the back-to-back settings.
inline constexpr const char* kIterations = QT_TRANSLATE_NOOP("TReport6620", "迭代：");

// Port section of the traffic pages.
inline constexpr const char* kEthernetStats = QT_TRANSLATE_NOOP("TReport6620", "以太网统计：");
inline constexpr const char* kRate = QT_TRANSLATE_NOOP("TReport6620", "速率：");
inline constexpr const char* kUtilisation = QT_TRANSLATE_NOOP("TReport6620", "网络利用率：");
inline constexpr const char* kFrameTypes = QT_TRANSLATE_NOOP("TReport6620", "帧类型统计：");
inline constexpr const char* kUnicast = QT_TRANSLATE_NOOP("TReport6620", "单播：");
inline constexpr const char* kMulticast = QT_TRANSLATE_NOOP("TReport6620", "多播：");
inline constexpr const char* kBroadcast = QT_TRANSLATE_NOOP("TReport6620", "广播：");
inline constexpr const char* kControlFrame = QT_TRANSLATE_NOOP("TReport6620", "Управляющий кадр");
inline constexpr const char* kErrorFrame = QT_TRANSLATE_NOOP("TReport6620", "Кадр с ошибками:");
inline constexpr const char* kFrameLengths = QT_TRANSLATE_NOOP("TReport6620", "帧长统计");
inline constexpr const char* kLess64 = QT_TRANSLATE_NOOP("TReport6620", "< 64 字节：");
inline constexpr const char* kLen64 = QT_TRANSLATE_NOOP("TReport6620", "64 字节：");
inline constexpr const char* kLen65To127 = QT_TRANSLATE_NOOP("TReport6620", "65-127 字节：");
inline constexpr const char* kLen128To255 = QT_TRANSLATE_NOOP("TReport6620", "128-255 字节：");
inline constexpr const char* kLen256To511 = QT_TRANSLATE_NOOP("TReport6620", "256-511 字节：");
inline constexpr const char* kLen512To1023 = QT_TRANSLATE_NOOP("TReport6620", "512-1023 字节：");
inline constexpr const char* kLen1024To1518 = QT_TRANSLATE_NOOP("TReport6620", "1024-1518 字节：");
inline constexpr const char* kOver1518 = QT_TRANSLATE_NOOP("TReport6620", "> 1518 字节：");
inline constexpr const char* kTotalFrames = QT_TRANSLATE_NOOP("TReport6620", "总帧数：");
inline constexpr const char* kProtocols = QT_TRANSLATE_NOOP("TReport6620", "高层协议统计：");
inline constexpr const char* kTcp = QT_TRANSLATE_NOOP("TReport6620", "TCP 协议：");
inline constexpr const char* kUdp = QT_TRANSLATE_NOOP("TReport6620", "UDP 协议：");
inline constexpr const char* kVlan = QT_TRANSLATE_NOOP("TReport6620", "VLAN 协议：");
inline constexpr const char* kMpls = QT_TRANSLATE_NOOP("TReport6620", "MPLS 协议：");
inline constexpr const char* kFilters = QT_TRANSLATE_NOOP("TReport6620", "过滤统计：");
inline constexpr const char* kFilterUsed = QT_TRANSLATE_NOOP("TReport6620", "是否过滤");
inline constexpr const char* kFilterKind = QT_TRANSLATE_NOOP("TReport6620", "过滤类型");
inline constexpr const char* kFilterValue = QT_TRANSLATE_NOOP("TReport6620", "过滤值");
inline constexpr const char* kFilterStatistic = QT_TRANSLATE_NOOP("TReport6620", "统计");

// Loopback page.
inline constexpr const char* kLoopFrameRate = QT_TRANSLATE_NOOP("TReport6620", "环回帧率：");
inline constexpr const char* kLoopFrameCount = QT_TRANSLATE_NOOP("TReport6620", "环回总帧数：");
inline constexpr const char* kErrorFrameCount =
    QT_TRANSLATE_NOOP("TReport6620", "Количество кадров с ошибками:");

// Bit-error page.
inline constexpr const char* kErrorType = QT_TRANSLATE_NOOP("TReport6620", "Тип ошибок:");
inline constexpr const char* kPayloadType = QT_TRANSLATE_NOOP("TReport6620", "净荷数据类型：");
inline constexpr const char* kPolarity = QT_TRANSLATE_NOOP("TReport6620", "数据极性：");
inline constexpr const char* kPayloadData = QT_TRANSLATE_NOOP("TReport6620", "净荷数据：");
inline constexpr const char* kErrorRate = QT_TRANSLATE_NOOP("TReport6620", "Скорость:");
inline constexpr const char* kBasicStats = QT_TRANSLATE_NOOP("TReport6620", "基本统计");
inline constexpr const char* kBitErrors = QT_TRANSLATE_NOOP("TReport6620", "误码：");
inline constexpr const char* kErrorFreeSeconds = QT_TRANSLATE_NOOP("TReport6620", "无误码秒：");
inline constexpr const char* kAvgRatio = QT_TRANSLATE_NOOP("TReport6620", "Средняя скорость:");
inline constexpr const char* kG821Stats = QT_TRANSLATE_NOOP("TReport6620", "Статистика по G.821");
inline constexpr const char* kDm = QT_TRANSLATE_NOOP("TReport6620", "DM:");
inline constexpr const char* kUas = QT_TRANSLATE_NOOP("TReport6620", "UAS");
inline constexpr const char* kEs = QT_TRANSLATE_NOOP("TReport6620", "误码秒数：");
inline constexpr const char* kDmRatio = QT_TRANSLATE_NOOP("TReport6620", "DM%:");
inline constexpr const char* kUasRatio = QT_TRANSLATE_NOOP("TReport6620", "UAS%");
inline constexpr const char* kEsRatio = QT_TRANSLATE_NOOP("TReport6620", "误码秒数%：");
inline constexpr const char* kSes = QT_TRANSLATE_NOOP("TReport6620", "SES:");
inline constexpr const char* kSesRatio = QT_TRANSLATE_NOOP("TReport6620", "SES%:");

// Delay-variation and loop-delay pages.
inline constexpr const char* kSamples = QT_TRANSLATE_NOOP("TReport6620", "Количество образцов:");
// These three also head the maximum, minimum and average columns of the RFC 2544 latency table.
inline constexpr const char* kMaxVariation = QT_TRANSLATE_NOOP("TReport6620", "最大时延变化值");
inline constexpr const char* kMinVariation = QT_TRANSLATE_NOOP("TReport6620", "最小时延变化值");
inline constexpr const char* kAvgVariation = QT_TRANSLATE_NOOP("TReport6620", "时延变化平均值");

// Interruption page.
inline constexpr const char* kData = QT_TRANSLATE_NOOP("TReport6620", "Данные:");
inline constexpr const char* kDecisionTime = QT_TRANSLATE_NOOP("TReport6620", "中断判定时间：");
inline constexpr const char* kInterruptCount = QT_TRANSLATE_NOOP("TReport6620", "中断次数：");
inline constexpr const char* kLongest = QT_TRANSLATE_NOOP("TReport6620", "最大中断时间：");
inline constexpr const char* kShortest = QT_TRANSLATE_NOOP("TReport6620", "最小中断时间：");
inline constexpr const char* kTotalInterrupt = QT_TRANSLATE_NOOP("TReport6620", "累计中断时间：");

// RFC 2544 sections.
inline constexpr const char* kThroughput = QT_TRANSLATE_NOOP("TReport6620", "吞吐量");
inline constexpr const char* kFrameLoss = QT_TRANSLATE_NOOP("TReport6620", "丢帧率");
inline constexpr const char* kLatency = QT_TRANSLATE_NOOP("TReport6620", "时延");
inline constexpr const char* kBackToBack = QT_TRANSLATE_NOOP("TReport6620", "背靠背");
// Labels the maximum rate in the throughput, frame-loss and back-to-back settings; in the latency
// settings it also labels the stream-utilisation percent.
inline constexpr const char* kMaxRate = QT_TRANSLATE_NOOP("TReport6620", "最大传输率：");
inline constexpr const char* kStep = QT_TRANSLATE_NOOP("TReport6620", "步长：");
inline constexpr const char* kBurstTime = QT_TRANSLATE_NOOP("TReport6620", "突发时间：");
// These two head each of the three groups in a step-table row; kLossPercent with a direction
// suffix also heads the fixed-rate loss column.
inline constexpr const char* kStepPercent = QT_TRANSLATE_NOOP("TReport6620", "步长%");
inline constexpr const char* kLossPercent = QT_TRANSLATE_NOOP("TReport6620", "丢帧率%");
// Heads the back-to-back result column, followed by the direction suffix.
inline constexpr const char* kBurst = QT_TRANSLATE_NOOP("TReport6620", "突发量");
// LengthBytes appends it straight after the number with no separator.
inline constexpr const char* kBytes = QT_TRANSLATE_NOOP("TReport6620", "字节");
// Suffix writes this and kDown after two blanks, or joins them with "/" for both directions.
inline constexpr const char* kUp = QT_TRANSLATE_NOOP("TReport6620", "Вверх");
inline constexpr const char* kDown = QT_TRANSLATE_NOOP("TReport6620", "Вниз");
// The message of the TReportError that PlaceChartPicture throws when a chart file is missing or
// cannot be added as an image.
inline constexpr const char* kLoadBitmap = QT_TRANSLATE_NOOP("TReport6620", "load bitmap error!");

} // namespace qv::reports::eth
