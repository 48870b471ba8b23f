#pragma once
// What the QV4750 monitoring and simulation detail windows show of the current
// record, without a widget: captions, the settings grid's slot texts, the
// rendering widths, the proposed save name and the recount of a live-console
// record's statistics. The IEC 104 windows share the caption, name and GBK
// helpers.
#include "capture_statistics.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace dv {
struct TPublicInfo;
struct TSetInfo;
struct TBaoWeng;
} // namespace dv

namespace tcview {

// The views as the engine names them.
inline constexpr std::string_view kMonitoring = "BW";
inline constexpr std::string_view kSimulation = "FZ";

// Slots of the settings grids: 6 rows of 3 (monitoring), 8 of 3 (simulation).
inline constexpr int kMonitoringSlots = 18;
inline constexpr int kSimulationSlots = 24;
inline constexpr int kGridColumns = 3;

// Texts of the record as the engine takes them (GBK; a character GBK cannot
// carry becomes "?"), and back.
std::string GbkText(const QString& text);
QString FromGbkText(std::string_view bytes);

// "QV4750" (12, 37), "QV4755" (21), "QV4760" (22); nothing for other models.
QString ModelName(int machineType);
// The model name and a blank; nothing for other models.
QString ModelCaptionPrefix(int machineType);
// Model prefix + function text + "明细[" + record number + "]".
QString DetailCaption(int machineType, const QString& functionText, const QString& bianh);
// "QV4750_BW_" and the like for the view; nothing for other models.
QString SaveNamePrefix(int machineType, std::string_view view);
// Prefix + record number, without the characters a path gives meaning to
// (the record number is record data); "." and ".." become nothing.
QString ProposedFileName(const QString& prefix, const QString& bianh);

// The protocols that decide a simulation record's address items: "IEC102"
// (address bytes), "SC1801" and "N4F" (an RTU address), "无规约" (none), any
// other (source and destination).
enum class AddressKind { Iec102, Rtu, None, SourceAim };
AddressKind SimulationAddressKind(const QString& protocol);

bool IsNoProtocol(const QString& protocol); // "无规约"
bool IsSouth103(const QString& protocol);   // "南方103"

// Characters per line of the message box and of the report text.
int DisplayWidth(const QString& protocol);
int ReportWidth(std::string_view view, const QString& protocol);

// The grid's slot texts in reading order (caption and value together; empty
// slots stay empty).
QStringList MonitoringSettingTexts(const dv::TPublicInfo& info, const dv::TSetInfo& set);
QStringList SimulationSettingTexts(const dv::TPublicInfo& info, const dv::TSetInfo& set,
                                   const QString& commandText);
// The first 20 characters of the spaced command and "...".
QString ShortCommandText(const QString& commandText);

// The engine's verdicts as they stand in a rendered capture (plain, or
// spaced a character at a time) and the text shown for each in the program's
// language; only those whose translation differs. The rendering and the
// report text keep the engine's verdicts (the checks, counts and page layout
// read them); a window or report cell shows these.
struct ShownVerdict {
    QString source;
    QString shown;
};
std::vector<ShownVerdict> ShownVerdicts();
// The text with every verdict in it shown in the program's language.
QString WithShownVerdicts(QString text);

// Total, error and invalid counts and the error rate of the counted verdicts.
void StoreVerdictCount(dv::TBaoWeng& stats, const qv::tc::CaptureVerdictCount& count);
// Recounts the current record's statistics from the report text when the
// live console saved the record ("$BWJST"); otherwise they stay as stored.
// True when it recounted.
bool RecountCaptureStatistics(const QString& reportText);
// True when the live console saved the current record ("$BWJST").
bool IsConsoleRecord();

} // namespace tcview
