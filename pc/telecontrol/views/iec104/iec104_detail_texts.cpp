/*
 * Turns the current record into the texts the IEC 104 and ping windows show, with no widgets
 * involved. ListIec104Frames decodes the capture from GBK, cuts it into records with
 * ExtractIec104Records and hands them to ListIec104Lines. That function classifies each record
 * with ClassifyIec104Line and looks the class up in kClasses to pick its verdict, decide whether
 * the view shows it and decide whether it counts as an error. StoreIec104Statistics then writes
 * the totals into the global TBaoWeng.
 */
#include "iec104_detail_texts.h"

#include "capture_detail_texts.h"
#include "pascal_format.h"
#include "u_104Parse.h"
#include "u_display_records.h"

#include <QCoreApplication>

#include <cmath>
#include <string>
#include <vector>

namespace tcview {

namespace {

constexpr const char* kIec104Context = "Iec104Detail";

// What each line class shows in the two views and whether it is an error.
struct ClassRow {
    const char* verdict;
    bool monitoringShown;
    bool simulationShown;
    bool error;
};
// Indexed by the class ClassifyIec104Line returns. Classes 0 and 1 appear only in the simulation
// view, classes 2 to 5 only in monitoring, and any other class is skipped.
constexpr ClassRow kClasses[] = {
    {QT_TRANSLATE_NOOP("Iec104Detail", " 结果：报文错误"), false, true, true},
    {QT_TRANSLATE_NOOP("Iec104Detail", " 结果：报文正确"), false, true, false},
    {QT_TRANSLATE_NOOP("Iec104Detail", " 从站：报文错误"), true, false, true},
    {QT_TRANSLATE_NOOP("Iec104Detail", " 主站：报文错误"), true, false, true},
    {QT_TRANSLATE_NOOP("Iec104Detail", " 从站：报文正确"), true, false, false},
    {QT_TRANSLATE_NOOP("Iec104Detail", " 主站：报文正确"), true, false, false},
};

constexpr int kRecordMachine4750 = 37;
const QString kLineBreak = QStringLiteral("\r\n");

} // namespace

QString Iec104ModelWord(int recordMachineType)
{
    // Any type other than 37 gives "QV4760 ", including 21, which PingModelWord names "QV4755 ".
    return recordMachineType == kRecordMachine4750 ? QStringLiteral("QV4750 ") : QStringLiteral("QV4760 ");
}

QString PingModelWord(int machineType)
{
    switch (machineType) {
    case 21:
        return QStringLiteral("QV4755 ");
    case 22:
        return QStringLiteral("QV4760 ");
    case 37:
        return QStringLiteral("QV4750 ");
    default:
        return {};
    }
}

QString Iec104SaveName(Iec104View view, int recordMachineType, const QString& bianh)
{
    const QString model =
        recordMachineType == kRecordMachine4750 ? QStringLiteral("QV4750") : QStringLiteral("QV4760");
    const QString kind = view == Iec104View::Monitoring ? QStringLiteral("_BW_") : QStringLiteral("_FZ_");
    // The model word here has no trailing blank. For example, monitoring with type 37 and record
    // "7" gives "QV4750_BW_7".
    return ProposedFileName(model + kind, bianh);
}

Iec104Listing ListIec104Frames(const QString& capture, Iec104View view, const std::function<void(int)>& step)
{
    std::vector<std::string> records;
    qv::tc::ExtractIec104Records(GbkText(capture), records);
    return ListIec104Lines(records, view, step);
}

Iec104Listing ListIec104Lines(const std::vector<std::string>& records, Iec104View view,
                              const std::function<void(int)>& step)
{
    Iec104Listing listing;
    const int total = int(records.size());
    const bool monitoring = view == Iec104View::Monitoring;
    for (int i = 0; i < total; ++i) {
        // With 3 lines the positions are round(13.33)+15 = 28, round(26.67)+15 = 42 and 40+15 =
        // 55. With no lines the loop never runs, so total is never used as a zero divisor.
        if (step)
            step(int(std::lround((i + 1) * 40.0 / total)) + 15);
        std::string frame;
        const int lineClass = qv::tc::ClassifyIec104Line(records[std::size_t(i)], frame, monitoring);
        // Every record goes into lines, whether hidden or unclassified, so total() counts them all
        // while errors counts only shown error classes.
        listing.lines << FromGbkText(records[std::size_t(i)]);
        if (lineClass < 0 || lineClass >= int(std::size(kClasses)))
            continue;
        const ClassRow& row = kClasses[lineClass];
        if (!(monitoring ? row.monitoringShown : row.simulationShown))
            continue;
        listing.boxLines << QLatin1Char(' ') + FromGbkText(frame)
                         << QCoreApplication::translate(kIec104Context, row.verdict);
        if (row.error)
            ++listing.errors;
    }
    return listing;
}

QString Iec104ErrorRate(int errors, int total)
{
    // No lines gives "0%" rather than "0.000%" and avoids dividing by zero.
    if (total == 0)
        return QStringLiteral("0%");
    return PascalFormat(QStringLiteral("%.3f%%"), {double(errors) * 100 / total});
}

QString JoinFrameList(const QStringList& lines)
{
    return lines.join(kLineBreak);
}

QStringList SplitFrameList(const QString& frameList)
{
    // Splitting an empty string would give one empty line, so an empty frame list maps back to no
    // lines and the join round-trips.
    return frameList.isEmpty() ? QStringList() : frameList.split(kLineBreak);
}

bool StoreIec104Statistics(const Iec104Listing& listing, Iec104View view)
{
    // A monitoring record not from the live console keeps the statistics already stored in
    // TBaoWeng.
    if (view == Iec104View::Monitoring && !IsConsoleRecord())
        return false;
    TBaoWeng.total_r_msgs = QString::number(listing.total());
    TBaoWeng.error_msgs = QString::number(listing.errors);
    TBaoWeng.msg_error_rate = Iec104ErrorRate(listing.errors, listing.total());
    return true;
}

} // namespace tcview
