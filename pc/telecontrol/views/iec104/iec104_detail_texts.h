#pragma once
// What the IEC 104 monitoring and simulation windows and the ping window make
// of the current record without a widget: model words, proposed save names,
// the frame lines they list with their verdicts, and the frame statistics.
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace tcview {

enum class Iec104View { Monitoring, Simulation };

// "QV4750 " for a record of machine type 37, else "QV4760 ".
QString Iec104ModelWord(int recordMachineType);
// "QV4755 " (21), "QV4760 " (22), "QV4750 " (37); nothing for other models.
QString PingModelWord(int machineType);
// "QV4750_BW_" / "QV4760_FZ_" and the like, with the record number, stripped.
QString Iec104SaveName(Iec104View view, int recordMachineType, const QString& bianh);

// The capture cut into frame lines, and what the window shows of them: each
// shown line as the frame after a blank, then its verdict line.
struct Iec104Listing {
    QStringList lines;
    QStringList boxLines;
    int errors = 0;
    int total() const { return int(lines.size()); }
};
// `step` gets the progress position before each line is classified (15 to 55).
Iec104Listing ListIec104Frames(const QString& capture, Iec104View view,
                               const std::function<void(int)>& step = {});
// The same over lines already cut (GBK).
Iec104Listing ListIec104Lines(const std::vector<std::string>& lines, Iec104View view,
                              const std::function<void(int)>& step = {});

// errors x 100 / total as "%.3f%%"; "0%" for no lines.
QString Iec104ErrorRate(int errors, int total);
// The frame list the report rebuilds its lines from (CR LF between lines).
QString JoinFrameList(const QStringList& lines);
QStringList SplitFrameList(const QString& frameList);

// Puts the listing's statistics into the current record: the simulation view
// always, the monitoring view only for a record of the live console. True
// when it did.
bool StoreIec104Statistics(const Iec104Listing& listing, Iec104View view);

} // namespace tcview
