/*
 * Opens a stored analyser record into its detail window. TRecordOpener::Open trims the record
 * number, reads the machine type and fills the shared TPublicInfo and TSetInfo, then picks a
 * per-family routine by model family. Each routine loads the Master_Result header and the family's
 * detail row through the loader registered for that table in TRecordLoaders, and drives the host's
 * progress window. It then chooses a window name from the function text or from result codes the
 * loader left in global result structures, so loading must come first. Any exception becomes a
 * Failed outcome whose message the host shows; an empty outcome opens no window.
 */
#include "record_opening.h"

#include "DataFunc.h"
#include "PageFunc.h"
#include "adsl_record_summary.h"
#include "e1_record_summary.h"
#include "event_rows.h"
#include "clock.h"
#include "model_families.h"
#include "qv4740_record_summary.h"
#include "qv5610_record_summary.h"
#include "qv6620_summary.h"
#include "sql_query.h"
#include "telecontrol_summary.h"
#include "u_dataview.h"
#include "vf_channel_summary.h"

#include <QCoreApplication>

#include <array>
#include <stdexcept>

namespace {

// Translation context shared with the QT_TRANSLATE_NOOP marks below, so tr finds their
// translations.
const char* const kOpeningContext = "TQuery_Master_Resultfrm";
const char* const kNoDetailRow =
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Подробные данные записи не найдены.");
const char* const kFieldUnreadable =
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Запись не открыта: поле %1 не читается.");
// The converter records of the newer analysers carry this function text.
const char* const kMuxDemux = QT_TRANSLATE_NOOP("PageFunc", "Mux & Demux");

QString tr(const char* text)
{
    return QCoreApplication::translate(kOpeningContext, text);
}

constexpr const char* kE1Table = "Detail_QV4830_Struct";
constexpr const char* kEthernetTable = "Detail_QV6620_Struct";
constexpr const char* kTelecontrolTable = "Detail_QV4750_Struct";
// Its row is only looked up: the window reads the record itself.
constexpr const char* kQV8810Table = "Detail_QV8810_Struct";

// Values bound to Is_reslut_main to pick a channel's row in the E1 table; kMain is also the
// channel first offered to ChooseChannel.
constexpr const char* kMain = "11";
constexpr const char* kSecond = "10";

// The E1 windows by function code, compared in this order with the function
// text; RX HI-Z and THROUGH (1, 2) come after them.
struct E1WindowRow {
    int function;
    const char* window;
};
// Rows are tried in order and the first match wins; the Mux & Demux text also selects the row of
// function 12.
constexpr std::array<E1WindowRow, 7> kOpeningE1Windows{{
    {0, "TDetail_QV4830_TERMINALFrm"},
    {8, "TDetail_QV4830_LevelFrm"},
    {9, "TDetail_QV4830_DataFrm"},
    {12, "TDetail_QV4830_CONVERFrm"},
    {10, "TDetail_QV4830_G703Frm"},
    {6, "TDetail_QV4830_PulseFrm"},
    {7, "TDetail_QV4830_JITTERFrm"},
}};
constexpr int kPulseFunction = 6;
constexpr const char* kTwoChannelWindow = "TDetail_QV4830_HIZMSFrm";
constexpr const char* kOneChannelWindow = "TDetail_QV4830_HIZFrm";
constexpr const char* kEventChartWindow = "TFrmEvent_QV4830_Chart";

// The Ethernet windows by the loaded test type.
struct TypeWindowRow {
    int type;
    const char* window;
};
// Types 0 and 21 share a window; a type with no row gives nullptr, which show turns into no
// window.
constexpr std::array<TypeWindowRow, 9> kEthernetWindows{{
    {0, "TDetail_QV6620_TerminalFrm"},
    {21, "TDetail_QV6620_TerminalFrm"},
    {1, "TDetail_QV6620_ThroughFrm"},
    {2, "TDetail_QV6620_LoopbackFrm"},
    {7, "TDetail_QV6620_BertFrm"},
    {8, "TDetail_QV6620_JitterFrm"},
    {9, "TDetail_QV6620_InterruptFrm"},
    {10, "TDetail_QV6620_LoopbackdelayFrm"},
    {20, "TDetail_QV6620_RFC2544Frm"},
}};

// The telecontrol functions as the writers store them in Master_Result.
const QString kFskTest = QStringLiteral("FSK误码测试");
const QString kDataChannelTest = QStringLiteral("数据通道测试");
const QString kMessageMonitor = QStringLiteral("报文监测");
const QString kMasterSimulation = QStringLiteral("仿真主站");
const QString kEthernetTest = QStringLiteral("以太网测试");

// Either rule name selects the 104 variants of the telecontrol windows.
bool isIec104Rule(const QString& rule)
{
    return rule == QLatin1String("IEC104") || rule == QStringLiteral("广东104");
}

// The function text equals the name of the code in the current language. A
// name the language lacks never matches, not even an empty text.
bool isE1Function(const QString& text, int code)
{
    const QString name = TSpecialValue::E1FunctionName(code);
    return !name.isEmpty() && text == name;
}

// Linear search from begin to end; nullptr when no row has the type.
const char* typeWindow(const TypeWindowRow* begin, const TypeWindowRow* end, int type)
{
    for (const TypeWindowRow* row = begin; row != end; ++row)
        if (row->type == type)
            return row->window;
    return nullptr;
}

} // namespace

// Keeps the column apart from the message so callers can build the translated text naming it.
TRecordFieldError::TRecordFieldError(const QString& column)
    : std::runtime_error("field " + column.toStdString() + " cannot be read"), column_(column)
{
}

// Throws instead of returning an empty value when the column is absent or there is no current row;
// LoadRecordSummary and LoadChannelSummary turn this into a Failed status naming the column.
QVariant RecordField(const qv::SqlQuery& query, const QString& column)
{
    if (!query.hasField(column) || query.eof())
        throw TRecordFieldError(column);
    return query.value(column);
}

// True for any family's detail or extra detail table; families without an extra table have a null
// name, which is skipped.
bool IsDetailTable(const QString& table)
{
    for (const TModelFamily& row : ModelFamilies())
        for (const char* name : {row.detailTable, row.extraDetailTable})
            if (name && table == QLatin1String(name))
                return true;
    return false;
}

// Refuses tables that belong to no family, so every registered loader has a table
// LoadRecordSummary accepts; a second loader for a table replaces the first.
bool TRecordLoaders::set(const QString& table, TRecordLoader loader)
{
    if (!IsDetailTable(table))
        return false;
    loaders_[table] = std::move(loader);
    return true;
}

const TRecordLoader* TRecordLoaders::find(const QString& table) const
{
    const auto it = loaders_.find(table);
    return it == loaders_.end() ? nullptr : &it->second;
}

namespace {

// make builds the loader once, when ProgramRecordLoaders runs.
struct LoaderRow {
    const char* table;
    TRecordLoader (*make)();
};

// One row per summary loader; a family's loader adds its row here.
constexpr auto kLoaders = std::to_array<LoaderRow>({
    {"Detail_QV4830_Struct", &E1RecordLoader},
    {"Detail_QV4750_Struct", &TelecontrolRecordLoader},
    {"Detail_QV4710_Struct", &QV4710RecordLoader},
    {"Detail_QV4730_Struct", &QV4730RecordLoader},
    {"Detail_QV4720_Struct", &QV4720RecordLoader},
    {"Detail_QV4740_Struct", &QV4740RecordLoader},
    {"Detail_QV4740A_Struct", &QV4740ARecordLoader},
    {"Detail_QV6620_Struct", &QV6620RecordLoader},
    {"Detail_QV5610_Struct", &QV5610RecordLoader},
});

} // namespace

// The result of set is ignored, so a row whose table no family lists is dropped. The QV8810 table
// has no row here; LoadRecordSummary only looks its row up.
TRecordLoaders ProgramRecordLoaders()
{
    TRecordLoaders loaders;
    for (const LoaderRow& row : kLoaders)
        loaders.set(QString::fromLatin1(row.table), row.make());
    return loaders;
}

// Keeps references only: the database, loaders and host must outlive the opener.
TRecordOpener::TRecordOpener(qv::Database& db, const TRecordLoaders& loaders, TRecordOpenHost& host)
    : db_(db), loaders_(loaders), host_(host)
{
}

// Returns false only for an empty number, before the data view is cleared. A machine type that
// cannot be parsed surfaces as TRecordFieldError on Machine_type. The loaders and windows that
// follow read the TPublicInfo fields and TSetInfo.function_type filled here.
bool TRecordOpener::selectRecord(const QString& bianhText, const QString& functionText)
{
    bianh_ = bianhText.trimmed();
    functionText_ = functionText.trimmed();
    error_.clear();
    if (bianh_.isEmpty())
        return false;
    // Once, before anything of this record is set: what an earlier record
    // left never shows with this one, and the second channel's load keeps
    // what the main channel's wrote.
    GetDataView().ClearCurrentRecord();
    TDataFunc& df = GetDataFunc();
    try {
        machineType_ = df.GetMachineType(bianh_);
    } catch (const std::invalid_argument&) {
        throw TRecordFieldError(QStringLiteral("Machine_type"));
    }
    TPublicInfo.machine_type = machineType_;
    TPublicInfo.Bianh = bianh_;
    TPublicInfo.model_name = df.GetCodeByTypeNo(QString::number(machineType_),
                                                QStringLiteral("Machine_Type_Info"), QStringLiteral("field_value"))
                                 .trimmed();
    TSetInfo.function_type = functionText_;
    return true;
}

// A TRecordFieldError becomes the translated unreadable-field message naming its column; any other
// exception keeps its what() text. stop then closes progress and shows that message.
TOpenOutcome TRecordOpener::failed(const std::exception& e)
{
    if (const auto* field = dynamic_cast<const TRecordFieldError*>(&e))
        error_ = tr(kFieldUnreadable).arg(field->column());
    else
        error_ = QString::fromStdString(e.what());
    return stop(TLoadStatus::Failed);
}

// An empty number or a code of no family returns an empty outcome without a message; exceptions
// from any routine, including ones the loaders throw, end in failed.
TOpenOutcome TRecordOpener::Open(const QString& bianhText, const QString& functionText)
{
    try {
        if (!selectRecord(bianhText, functionText))
            return {};
        const TModelFamily* family = FamilyOf(machineType_);
        if (!family)
            return {};
        switch (family->family) {
        case ModelFamily::E1:
            return openE1(machineType_);
        case ModelFamily::Telecontrol:
            return openTelecontrol();
        case ModelFamily::QV4730:
            return openQV4730();
        case ModelFamily::QV4710:
            return openQV4710();
        case ModelFamily::QV4720:
            return openQV4720();
        case ModelFamily::QV4740:
        case ModelFamily::QV4740A:
            return openQV4740();
        case ModelFamily::QV6620:
            return openEthernet(false);
        case ModelFamily::QV5610:
            return openQV5610();
        case ModelFamily::QV8810:
            return openQV8810();
        }
        return {};
    } catch (const std::exception& e) {
        return failed(e);
    }
}

TOpenOutcome TRecordOpener::OpenEventChart(const QString& bianhText, const QString& functionText,
                                           TAncestorEventSettings& settings)
{
    try {
        if (!selectRecord(bianhText, functionText))
            return {};
        const TModelFamily* family = FamilyOf(machineType_);
        // Only E1 records have an event chart; other families open nothing.
        if (!family || family->family != ModelFamily::E1)
            return {};
        // Codes 40 and 41 open as two-channel records here as in the detail command.
        const bool twoChannel =
            family->twoChannel && (isE1Function(functionText_, 1) || isE1Function(functionText_, 2));
        const QString table = QString::fromLatin1(kE1Table);
        const QString events = QString::fromLatin1(event_rows::kEventTable);

        host_.ShowProgress();
        if (twoChannel) {
            // The main channel must load before a channel is offered.
            const TLoadStatus main = LoadChannelRecord(table, bianh_, QString::fromLatin1(kMain));
            host_.CloseProgress();
            if (main != TLoadStatus::Loaded)
                return stop(main);
            QString channel = QString::fromLatin1(kMain);
            // The host is asked only when is_double_inspect_code is 1; it may change the channel,
            // and a false return cancels with no message.
            if (TSetInfo.is_double_inspect_code == 1 && !host_.ChooseChannel(channel))
                return nothing();
            host_.ShowProgress();
            // Without a second-channel row its results stay empty.
            const TLoadStatus second = LoadChannelRecord(table, bianh_, QString::fromLatin1(kSecond));
            if (second != TLoadStatus::Loaded && second != TLoadStatus::NoRow)
                return stop(second);
            // Events are read for the chosen channel only.
            event_rows::LoadChannelEvents(settings, events, bianh_, channel);
        } else {
            const TLoadStatus status = LoadRecord(table, bianh_);
            if (status != TLoadStatus::Loaded)
                return stop(status);
            event_rows::LoadRecordEvents(settings, events, bianh_);
        }
        // Resetting to 0 and then running from 50 shows steps 51 to 100.
        host_.SetProgress(0);
        host_.ArrowCursor();
        runTo100(50);
        host_.CloseProgress();
        return show(kEventChartWindow);
    } catch (const std::exception& e) {
        return failed(e);
    }
}

// Ends an open without a window: closes progress, restores the cursor and returns the empty
// outcome.
TOpenOutcome TRecordOpener::nothing()
{
    host_.CloseProgress();
    host_.ArrowCursor();
    return {};
}

// NoRow and Failed produce a message; NoLoader and other statuses end silently.
TOpenOutcome TRecordOpener::stop(TLoadStatus status)
{
    nothing();
    if (status == TLoadStatus::NoRow)
        host_.ShowMessage(tr(kNoDetailRow));
    else if (status == TLoadStatus::Failed)
        host_.ShowMessage(error_);
    return {};
}

// A null or empty name, or one the host has no window for, ends like nothing; otherwise the
// outcome carries the name and whether the list regains focus.
TOpenOutcome TRecordOpener::show(const char* className, bool refocusList)
{
    const QString name = className ? QString::fromLatin1(className) : QString();
    if (name.isEmpty() || !host_.HasWindow(name))
        return nothing();
    host_.OpenWindow(name);
    // A window that closes the progress window itself may have left it up.
    host_.CloseProgress();
    host_.ArrowCursor();
    return {name, refocusList};
}

// Advances the bar from from+1 to 100 with a 1 ms sleep per step, e.g. from 50 gives 50 steps; a
// start of 100 or more only sets 100.
void TRecordOpener::runTo100(int from)
{
    for (int i = from; i < 100; ++i) {
        qv::clock().sleepFor(std::chrono::milliseconds(1));
        host_.SetProgress(i + 1);
    }
    host_.SetProgress(100);
}

TOpenOutcome TRecordOpener::openE1(int code)
{
    const TModelFamily* family = FamilyOf(code);
    const bool hizOrThrough = isE1Function(functionText_, 1) || isE1Function(functionText_, 2);
    // Only RX HI-Z and THROUGH (codes 1, 2) on a two-channel family load both channel rows.
    const bool twoChannel = hizOrThrough && family->twoChannel;
    const QString table = QString::fromLatin1(kE1Table);

    host_.ShowProgress();
    TLoadStatus status = TLoadStatus::Loaded;
    if (twoChannel) {
        status = LoadChannelRecord(table, bianh_, QString::fromLatin1(kMain));
        // Without a second-channel row its results stay empty.
        if (status == TLoadStatus::Loaded) {
            const TLoadStatus second = LoadChannelRecord(table, bianh_, QString::fromLatin1(kSecond));
            // A second-channel failure other than NoRow replaces the main channel's Loaded status.
            if (second != TLoadStatus::NoRow)
                status = second;
        }
    } else {
        status = LoadRecord(table, bianh_);
    }
    host_.SetProgress(0);
    runTo100(50);
    host_.ArrowCursor();

    const char* window = nullptr;
    int function = -1;
    // The window is chosen before the load status is checked, so a record with no E1 window on a
    // model with an extra detail table goes to the Ethernet routine whatever the E1 load gave.
    for (const E1WindowRow& row : kOpeningE1Windows)
        if (isE1Function(functionText_, row.function) ||
            (row.function == 12 && functionText_ == QCoreApplication::translate("PageFunc", kMuxDemux))) {
            window = row.window;
            function = row.function;
            break;
        }
    if (!window && hizOrThrough)
        window = family->twoChannel ? kTwoChannelWindow : kOneChannelWindow;
    if (!window) {
        // The models that carry Ethernet tests keep those records elsewhere.
        if (family->extraDetailTable)
            return openEthernet(true);
        return nothing();
    }
    if (status != TLoadStatus::Loaded)
        return stop(status);
    // The pulse window needs the mask scaled from the loaded interface codes; a value that cannot
    // be parsed there is reported as field r_jp_pulse_value.
    if (function == kPulseFunction) {
        try {
            PreparePulseMask();
        } catch (const std::invalid_argument&) {
            error_ = tr(kFieldUnreadable).arg(QStringLiteral("r_jp_pulse_value"));
            return stop(TLoadStatus::Failed);
        }
    }
    host_.CloseProgress();
    return show(window);
}

// When called from openE1 the bar already ran to 100, so it is not run again. The window follows
// the function_type_code the load stored in TStr_6620_result, and the list does not regain focus.
TOpenOutcome TRecordOpener::openEthernet(bool fromE1)
{
    host_.ShowProgress();
    const TLoadStatus status = LoadRecord(QString::fromLatin1(kEthernetTable), bianh_);
    if (!fromE1)
        runTo100(0);
    host_.CloseProgress();
    if (status != TLoadStatus::Loaded)
        return stop(status);
    return show(
        typeWindow(kEthernetWindows.begin(), kEthernetWindows.end(), TStr_6620_result.function_type_code),
        false);
}

// Reads the stored function text for the current record; empty when Master_Result has no row.
QString TRecordOpener::masterFunctionText()
{
    qv::SqlQuery q(db_, QStringLiteral("select s_function_type from Master_Result where bianh=:bianh"));
    q.bind(QStringLiteral("Bianh"), bianh_).open();
    return q.eof() ? QString() : q.text(QStringLiteral("s_function_type"));
}

// Reads the function before checking the load status so it can skip the progress run for message
// monitor and master simulation, whose windows close progress themselves. An unknown function
// opens nothing.
TOpenOutcome TRecordOpener::openTelecontrol()
{
    host_.ShowProgress();
    const TLoadStatus status = LoadRecord(QString::fromLatin1(kTelecontrolTable), bianh_);
    // The telecontrol writers store no English function text: the stored
    // (built-in) text decides whatever the language.
    const QString function = masterFunctionText();
    if (function != kMasterSimulation && function != kMessageMonitor)
        runTo100(10);
    if (status != TLoadStatus::Loaded)
        return stop(status);
    // Reads msg_rule_type from TSetInfo after the load.
    const bool iec104 = isIec104Rule(TSetInfo.msg_rule_type);
    if (function == kFskTest) {
        host_.CloseProgress();
        return show("TDetail_QV4750_FSKFrm");
    }
    if (function == kDataChannelTest) {
        host_.CloseProgress();
        return show("TDetail_QV4750_DataTDFrm");
    }
    // These windows close the progress window themselves.
    if (function == kMessageMonitor)
        return show(iec104 ? "TDetail_QV4760_BW104Frm" : "TDetail_QV4750_BWFrm");
    if (function == kMasterSimulation) {
        host_.StepProgress(11);
        const char* window = iec104 ? "TDetail_QV4760_FZ104Frm" : "TDetail_QV4750_FZFrm";
        host_.StepProgress(18);
        return show(window);
    }
    if (function == kEthernetTest)
        return show("TDetail_QV4760_PINGFrm");
    return nothing();
}

// Function text equal to AdslFunctionName(i) opens kWindows[i] for i 0 to 2; an empty name never
// matches. The bar runs before the status check, so it reaches 100 even when loading fails.
TOpenOutcome TRecordOpener::openQV4730()
{
    host_.ShowProgress();
    const TLoadStatus status = LoadRecord(QString::fromLatin1(FamilyOf(machineType_)->detailTable), bianh_);
    host_.ArrowCursor();
    runTo100(0);
    if (status != TLoadStatus::Loaded)
        return stop(status);
    static constexpr std::array kWindows{"TDetail_QV4730_LineparmFrm", "TDetail_QV4730_LineBERTFrm",
                                         "TDetail_QV4730_PINGFrm"};
    for (std::size_t i = 0; i < kWindows.size(); ++i) {
        const QString name = TSpecialValue::AdslFunctionName(static_cast<int>(i));
        if (!name.isEmpty() && functionText_ == name) {
            host_.CloseProgress();
            return show(kWindows[i]);
        }
    }
    return nothing();
}

TOpenOutcome TRecordOpener::openQV4710()
{
    host_.ShowProgress();
    const TLoadStatus status = LoadRecord(QString::fromLatin1(FamilyOf(machineType_)->detailTable), bianh_);
    host_.CloseProgress();
    if (status != TLoadStatus::Loaded)
        return stop(status);
    // Values 0 to 7 share the result window and 8 has the E1 window; negative or larger values
    // open nothing.
    const int function = TStr_4710_result.test_funciotn;
    if (function >= 0 && function <= 7)
        return show("TDetail_QV4710_ResultFrm");
    if (function == 8)
        return show("TDetail_QV4710_E1Frm");
    return nothing();
}

// The bar goes 0, 2, ... 100 over 51 steps whatever the load gave. Only a record whose text is
// Adsl2 function 0 has a window, opened after a 50 ms pause once progress closes.
TOpenOutcome TRecordOpener::openQV4720()
{
    host_.ShowProgress();
    const TLoadStatus status = LoadRecord(QString::fromLatin1(FamilyOf(machineType_)->detailTable), bianh_);
    for (int i = 0; i <= 50; ++i) {
        qv::clock().sleepFor(std::chrono::milliseconds(1));
        host_.SetProgress(2 * i);
    }
    host_.SetProgress(100);
    if (status != TLoadStatus::Loaded)
        return stop(status);
    const QString name = TSpecialValue::Adsl2FunctionName(0);
    if (name.isEmpty() || functionText_ != name)
        return nothing();
    host_.CloseProgress();
    host_.ArrowCursor();
    qv::clock().sleepFor(std::chrono::milliseconds(50));
    return show("TDetail_QV4720_LineparmFrm");
}

// Serves both 4740 and 4740A, reading the function code from the variant's own result structure;
// only the A variant runs the bar, and only code 0 has a window.
TOpenOutcome TRecordOpener::openQV4740()
{
    const TModelFamily* family = FamilyOf(machineType_);
    const bool qv4740a = family->family == ModelFamily::QV4740A;
    host_.ShowProgress();
    const TLoadStatus status = LoadRecord(QString::fromLatin1(family->detailTable), bianh_);
    if (qv4740a)
        runTo100(0);
    host_.CloseProgress();
    if (status != TLoadStatus::Loaded)
        return stop(status);
    const int function = qv4740a ? TStr_4740A_result.function_type_code : TStr_4740_result.function_type_code;
    if (function == 0)
        return show("TDetail_QV4740_ParamFrm");
    return nothing();
}

TOpenOutcome TRecordOpener::openQV5610()
{
    host_.ShowProgress();
    const TLoadStatus status = LoadRecord(QString::fromLatin1(FamilyOf(machineType_)->detailTable), bianh_);
    runTo100(0);
    host_.CloseProgress();
    if (status != TLoadStatus::Loaded)
        return stop(status);
    return show("TDetail_QV5610_Frm", false);
}

// The QV8810 row is only checked for existence, so NoRow is still reported but no summary is
// loaded.
TOpenOutcome TRecordOpener::openQV8810()
{
    host_.ShowProgress();
    const TLoadStatus status = LoadRecord(QString::fromLatin1(kQV8810Table), bianh_);
    runTo100(0);
    host_.CloseProgress();
    if (status != TLoadStatus::Loaded)
        return stop(status);
    return show("TDetail_QV8810_ResultFrm");
}

// Fills the header first and then the summary, marking progress 5 and 10; the header's result is
// not checked, so the status comes from the detail table alone.
TLoadStatus TRecordOpener::LoadRecord(const QString& table, const QString& bianh)
{
    const QString number = bianh.trimmed();
    if (number.isEmpty())
        return TLoadStatus::NoRow;
    TPublicInfo.Bianh = number;
    LoadMasterInfo(number);
    host_.SetProgress(5);
    const TLoadStatus status = LoadRecordSummary(table, number);
    host_.SetProgress(10);
    return status;
}

// Same as LoadRecord for one channel, with progress marks 40 and 90.
TLoadStatus TRecordOpener::LoadChannelRecord(const QString& table, const QString& bianh,
                                             const QString& channel)
{
    const QString number = bianh.trimmed();
    if (number.isEmpty())
        return TLoadStatus::NoRow;
    TPublicInfo.Bianh = number;
    LoadMasterInfo(number);
    host_.SetProgress(40);
    const TLoadStatus status = LoadChannelSummary(table, number, channel);
    host_.SetProgress(90);
    return status;
}

// Empty text gives "0"; text that is no integer throws for r_test_seconds; a value below 0 or
// above 2147483647 (the int range) gives "0". Example: " 90 " is trimmed and formatted by
// DurationText from 90.
QString TRecordOpener::TestDurationText(const QString& seconds)
{
    const QString text = seconds.trimmed();
    if (text.isEmpty())
        return QStringLiteral("0");
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        throw TRecordFieldError(QStringLiteral("r_test_seconds"));
    if (value < 0 || value > 2147483647)
        return QStringLiteral("0");
    return TFormatDouble::DurationText(QVariant(value));
}

// False for an empty number or no Master_Result row, leaving TPublicInfo's header fields as they
// were; an unreadable duration throws out to the open's catch.
bool TRecordOpener::LoadMasterInfo(const QString& bianh)
{
    const QString number = bianh.trimmed();
    if (number.isEmpty())
        return false;
    qv::SqlQuery q(
        db_,
        QStringLiteral("select ") +
            QStringLiteral(" record_Name,Bianh,Machine_type,Test_start_time,Test_stop_time,Upload_time,") +
            QStringLiteral(" Software_ver,Hardware_ver,r_test_seconds ") +
            QStringLiteral(" from Master_Result ") + QStringLiteral(" where bianh=:bianh"));
    q.bind(QStringLiteral("Bianh"), number).open();
    if (q.eof())
        return false;
    TPublicInfo.record_name = q.text(QStringLiteral("record_Name"));
    TPublicInfo.start_time = q.text(QStringLiteral("Test_Start_time"));
    TPublicInfo.stop_time = q.text(QStringLiteral("Test_Stop_time"));
    TPublicInfo.test_duration = TestDurationText(q.text(QStringLiteral("r_test_seconds")));
    return true;
}

// Checks run in order: table name, then loader (not needed for the QV8810 table, which is only
// looked up), then row. A loader's TRecordFieldError becomes Failed with its message; other
// exceptions propagate.
TLoadStatus TRecordOpener::LoadRecordSummary(const QString& table, const QString& bianh)
{
    const QString number = bianh.trimmed();
    if (number.isEmpty())
        return TLoadStatus::NoRow;
    // Only a family's own table name is ever put into the statement.
    if (!IsDetailTable(table))
        return TLoadStatus::NoLoader;
    const TRecordLoader* loader = loaders_.find(table);
    const bool lookUpOnly = table == QLatin1String(kQV8810Table);
    if (!lookUpOnly && (!loader || !loader->summary))
        return TLoadStatus::NoLoader;
    qv::SqlQuery q(db_, QStringLiteral("select * from ") + table + QStringLiteral(" where bianh=:bianh"));
    q.bind(QStringLiteral("Bianh"), number).open();
    if (q.eof())
        return TLoadStatus::NoRow;
    if (!lookUpOnly) {
        try {
            loader->summary(q);
        } catch (const TRecordFieldError& e) {
            error_ = tr(kFieldUnreadable).arg(e.column());
            return TLoadStatus::Failed;
        }
    }
    return TLoadStatus::Loaded;
}

TLoadStatus TRecordOpener::LoadChannelSummary(const QString& table, const QString& bianh,
                                              const QString& channel)
{
    const QString number = bianh.trimmed();
    if (number.isEmpty())
        return TLoadStatus::NoRow;
    // Only the E1 table has channel rows; the trimmed channel is both bound and passed to the
    // loader.
    if (table != QLatin1String(kE1Table))
        return TLoadStatus::NoLoader;
    const TRecordLoader* loader = loaders_.find(table);
    if (!loader || !loader->channel)
        return TLoadStatus::NoLoader;
    qv::SqlQuery q(db_, QStringLiteral("select * from ") + table +
                            QStringLiteral(" where ((bianh=:bianh) and (Is_reslut_main=:Is_reslut_main))"));
    q.bind(QStringLiteral("Bianh"), number).bind(QStringLiteral("Is_reslut_main"), channel.trimmed()).open();
    if (q.eof())
        return TLoadStatus::NoRow;
    try {
        loader->channel(q, channel.trimmed());
    } catch (const TRecordFieldError& e) {
        error_ = tr(kFieldUnreadable).arg(e.column());
        return TLoadStatus::Failed;
    }
    return TLoadStatus::Loaded;
}

// Scales the pulse mask from the line interface: codes 0 and 1 use interface 1's value and code 2
// uses interface 2's. Any other code, or an interface 2 value other than 0 or 1, keeps the
// previous upper, lower and divisions.
void TRecordOpener::PreparePulseMask()
{
    PulseMaskScale.base = 128;
    const auto set = [](int impedance) {
        if (impedance == 0) { // 75 ohm: 1.2 and -0.2 times 2.37 V
            PulseMaskScale.upper = 2.844;
            PulseMaskScale.lower = -0.474;
            PulseMaskScale.divisions = 7;
        } else if (impedance == 1) { // 120 ohm: 1.2 and -0.2 times 3 V
            PulseMaskScale.upper = 3.6;
            PulseMaskScale.lower = -0.6;
            PulseMaskScale.divisions = 7;
        }
    };
    switch (TSetInfo.line_interface1_code) {
    case 0:
    case 1:
        set(TSetInfo.line_interface1_code);
        break;
    case 2:
        set(TSetInfo.line_interface2_code);
        break;
    default:
        break;
    }
    const dv::TPulseMaskScale& s = PulseMaskScale;
    // The OUT and IN outlines and the pulse points all use the same scale, so they must follow the
    // switch.
    TSpecialValue::PulseMaskOutline(QStringLiteral("OUT"), s.divisions, s.upper, s.lower);
    TSpecialValue::PulseMaskOutline(QStringLiteral("IN"), s.divisions, s.upper, s.lower);
    TSpecialValue::PulseShapePoints(TJITTER_PULSE.pulse_value, s.divisions, s.upper, s.lower);
}

// Functions 0, 1 and 2 give 2048, 9 and 10 give 1000, and 12 depends on interface_convert_type (0
// or 2 gives 1000, 1 or 3 gives 2048); any other case leaves text unchanged.
void TRecordOpener::E1RateText(QString& text)
{
    const QString& function = TSetInfo.function_type;
    if (isE1Function(function, 0) || isE1Function(function, 1) || isE1Function(function, 2)) {
        text = QStringLiteral("2048");
    } else if (isE1Function(function, 9) || isE1Function(function, 10)) {
        text = QStringLiteral("1000");
    } else if (isE1Function(function, 12)) {
        const int type = TSetInfo.interface_convert_type;
        if (type == 0 || type == 2)
            text = QStringLiteral("1000");
        else if (type == 1 || type == 3)
            text = QStringLiteral("2048");
    }
}
