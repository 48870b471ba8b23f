#include "RecordPackage.h"

#include "DbAccess.h"
#include "ResultRows.h"
#include "SettingsRows.h"
#include "UploadRecord.h"

namespace {

constexpr int kResultSettings = 0; // IsSet of the settings stored with a record

// Reads a settings row (left cleared when missing) and fills its block.
template <class Row>
void fillSettings(UploadRecord& package, const QString& name,
                  int (CDbAccess::*select)(Row&, const QString&, int), void (UploadRecord::*fill)(const Row&))
{
    Row row{};
    (CDbAccess::GetInstance().*select)(row, name, kResultSettings);
    (package.*fill)(row);
}

// The rows of one channel; each is cleared, so that a missing row gives zeros.
struct ChannelRows {
    AlarmStatResultRow alarm{};
    M2100AnalysisResultRow m2100{};
    SignalAnalysisResultRow signal{};
    BaseAnalysisResultRow base{};
    int events = 0;

    void read(CDbAccess& db, const QString& name, int channel)
    {
        db.SelectAlarmStatResult(alarm, name, channel);
        db.SelectM2100AnalysisResult(m2100, name, channel);
        db.SelectSignalAnalysisResult(signal, name, channel);
        db.SelectBaseAnalysisResult(base, name, channel);
        db.CountEventAnalysisResult(events, name, channel);
    }
    void fill(UploadRecord& package, int channel) const
    {
        package.FillAlarmStatResult(alarm, channel);
        package.FillM2100Result(m2100, channel);
        package.FillSignalResult(signal, channel);
        package.FillBaseResult(base, channel);
        package.FillEventCount(static_cast<std::uint32_t>(events), channel);
    }
};

} // namespace

void FillUploadSummary(UploadRecord& package, const QString& name)
{
    RecordSummary summary;
    CDbAccess::GetInstance().GetRecordSummary(summary, name);
    package.FillSummary(summary);
}

void FillUploadSettings(UploadRecord& package, const QString& name)
{
    using DB = CDbAccess;
    using UR = UploadRecord;
    const std::uint8_t type = package.at(UploadRecord::kFunctionTypeOffset);
    switch (type) {
    case kFuncTerminal:
        return fillSettings(package, name, &DB::SelectTerminalSetParam, &UR::FillTerminalSettings);
    case kFuncMonitoring:
    case kFuncThrough:
        fillSettings(package, name, &DB::SelectHizThroughSetParam, &UR::FillHizThroughSettings);
        if (type == kFuncMonitoring)
            package.SetByte(UploadRecord::kTwoChannelOffset, 16);
        return;
    case kFuncPulse:
        return fillSettings(package, name, &DB::SelectPulseSetParam, &UR::FillPulseSettings);
    case kFuncJitter:
        return fillSettings(package, name, &DB::SelectJitterSetParam, &UR::FillJitterSettings);
    case kFuncLevel:
        return fillSettings(package, name, &DB::SelectLevelSetParam, &UR::FillLevelSettings);
    case kFuncDatacom:
        return fillSettings(package, name, &DB::SelectDatacomSetParam, &UR::FillDatacomSettings);
    case kFuncG703:
        return fillSettings(package, name, &DB::SelectG703SetParam, &UR::FillG703Settings);
    case kFuncConverter:
        return fillSettings(package, name, &DB::SelectDataConverterSetParam, &UR::FillDataConverterSettings);
    default: // delay, APS, VF channels, drop/insert, DDN ping: no settings block
        return;
    }
}

void FillUploadResults(UploadRecord& package, const QString& name)
{
    CDbAccess& db = CDbAccess::GetInstance();
    ChannelRows main;
    G821AnalysisResultRow g821{};
    G826AnalysisResultRow g826{};
    LevelAnalysisResultRow level{};
    JitterAnalysisResultRow jitter{};
    PulseResultRow pulse{};
    main.read(db, name, 1);
    db.SelectG821AnalysisResult(g821, name);
    db.SelectG826AnalysisResult(g826, name);
    db.SelectLevelAnalysisResult(level, name);
    db.SelectJitterAnalysisResult(jitter, name);
    db.SelectPulseResult(pulse, name);
    main.fill(package, 1);
    package.FillG821Result(g821);
    package.FillG826Result(g826);
    package.FillLevelResult(level);
    package.FillJitterResult(jitter);
    package.FillPulseResult(pulse);

    ChannelRows second;
    second.read(db, name, 0);
    second.fill(package, 0);
}

int BuildUploadRecord(UploadRecord& package, int index, QString* error)
{
    // One read transaction: the file is locked once for all the rows, not per
    // row (where it cannot begin, each read locks for itself as before).
    CDbTransaction reads;
    // The operations turn failures into "not found"; the thread's error text
    // tells a failed read from a missing row.
    CDbAccess::ClearLastError();
    QString name;
    CDbAccess::GetInstance().GetRecordNameAt(name, index);
    if (name.isEmpty() && CDbAccess::LastError().isEmpty())
        return kNoRecord;
    UploadRecord built;
    if (!name.isEmpty()) {
        FillUploadSummary(built, name);
        FillUploadSettings(built, name);
        FillUploadResults(built, name);
    }
    reads.Commit();
    if (!CDbAccess::LastError().isEmpty()) {
        if (error)
            *error = CDbAccess::LastError();
        return kBuildFailed;
    }
    package = built;
    return static_cast<int>(UploadRecord::kSize);
}
