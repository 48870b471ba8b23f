/*
 * Machine type codes are mapped to report windows, E1 page builders and generic report classes
 * through constant tables searched in order, where the first match wins. ReportWindowFor finds the
 * routine's row, then the first group that contains the machine type. E1BuilderFor compares the
 * record's function name with the name of each function code in that window's order. The generic
 * functions read the function type from each model's global result record. ProgramReportCatalog
 * builds one static catalog whose generic lookup returns a factory for each report class.
 */
#include "report_dispatch.h"

#include "PageFunc.h"
#include "adsl2_report.h"
#include "adsl_report.h"
#include "e1_pages.h"
#include "report_4740.h"
#include "report_5610.h"
#include "report_6620.h"
#include "sheet_report.h"
#include "trait_report.h"
#include "u_display_records.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace qv::reports {

namespace {

using Codes = std::vector<int>;

// A linear search; the code lists are short.
bool in(int code, const Codes& codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The machine-type groups of the dispatch. 35, our own handheld, is an E1
// model of the QV4830 group.
const Codes kQv4810{9, 19, 28, 29, 31, 32, 38};
const Codes kQv4820{13, 25, 26};
const Codes kQv4830{14, 15, 34, 35, 39, 40, 41};
// The jitter, level and pulse reports take 38 into the QV4830 window.
const Codes kQv4830With38{14, 15, 34, 35, 38, 39, 40, 41};
const Codes kQv4730{16, 18};
const Codes kQv4720{20, 36};

struct GroupRow {
    Codes codes;
    ReportWindowKind window;
};

struct RoutineRow {
    ReportRoutine routine;
    std::vector<GroupRow> groups;
};

const GroupRow k4820{kQv4820, ReportWindowKind::QV4820};
const GroupRow k4830{kQv4830, ReportWindowKind::QV4830};
const GroupRow k4810{kQv4810, ReportWindowKind::QV4810};
const GroupRow k4830With38{kQv4830With38, ReportWindowKind::QV4830};

// Groups are tried in the order listed. E1HIZ on 38 finds QV4810 first, E1Jitter on 38 gets
// QV4830, and E1Data on 9 gets None because QV4810 is not listed for it.
const RoutineRow kRoutines[] = {
    {ReportRoutine::E1Data, {k4820, k4830}},
    {ReportRoutine::E1G703, {k4820, k4830}},
    {ReportRoutine::E1Conver, {k4820, k4830}},
    {ReportRoutine::E1HIZ, {k4810, k4820, k4830}},
    {ReportRoutine::E1Terminal, {k4810, k4820, k4830}},
    {ReportRoutine::E1HIZMS, {k4830}},
    {ReportRoutine::E1Jitter, {k4830With38}},
    {ReportRoutine::E1Pulse, {k4830With38}},
    {ReportRoutine::Adsl, {{kQv4730, ReportWindowKind::QV4730}, {kQv4720, ReportWindowKind::QV4720}}},
};

using B = E1Builder;

// Each entry is a function code and its builder, searched in order. Codes 1 and 2 both lead to the
// same builder.
const std::vector<E1BuilderChoice> k4810Order{{0, B::Terminal}, {1, B::HIZ}, {2, B::HIZ}};
const std::vector<E1BuilderChoice> k4820Order{{9, B::Data}, {0, B::Terminal}, {10, B::G703},
                                              {1, B::HIZ},  {2, B::HIZ},      {12, B::Conver}};
const std::vector<E1BuilderChoice> k4830Order{{9, B::Data},        {0, B::Terminal},    {10, B::G703},
                                              {12, B::Conver},     {1, B::HIZMS},       {2, B::HIZMS},
                                              {7, B::JitterLevel}, {8, B::JitterLevel}, {6, B::Pulse}};
const std::vector<E1BuilderChoice> kNoOrder;

struct ClassRow {
    Codes codes;
    GenericReportClass reportClass;
};

// 35 is an E1 model, not one of the generic window's.
const ClassRow kClasses[] = {
    {{16, 18}, GenericReportClass::ADSL},          {{20, 36}, GenericReportClass::ADSL2z},
    {{17, 100}, GenericReportClass::Trait},        {{23, 24, 43}, GenericReportClass::R4740},
    {{30, 33, 40, 41}, GenericReportClass::R6620}, {{42}, GenericReportClass::R5610},
};

} // namespace

ReportWindowKind ReportWindowFor(ReportRoutine routine, int machineType)
{
    if (routine == ReportRoutine::Generic)
        return ReportWindowKind::Generic;
    for (const RoutineRow& row : kRoutines) {
        if (row.routine != routine)
            continue;
        for (const GroupRow& group : row.groups)
            if (in(machineType, group.codes))
                return group.window;
    }
    return ReportWindowKind::None;
}

int ProgressStepMs(int machineType)
{
    // Machine types 16 and 18 step the progress every 30 ms; all others every 1 ms.
    return in(machineType, kQv4730) ? 30 : 1;
}

const std::vector<E1BuilderChoice>& E1BuilderOrder(ReportWindowKind window)
{
    switch (window) {
    case ReportWindowKind::QV4810:
        return k4810Order;
    case ReportWindowKind::QV4820:
        return k4820Order;
    case ReportWindowKind::QV4830:
        return k4830Order;
    default:
        // Any window without an E1 order, Generic and None included, gets an empty list, so
        // E1BuilderFor returns E1Builder::None.
        return kNoOrder;
    }
}

E1Builder E1BuilderFor(ReportWindowKind window, const QString& functionName)
{
    // Codes without a name give an empty text; an empty name is no match.
    if (functionName.isEmpty())
        return E1Builder::None;
    for (const E1BuilderChoice& choice : E1BuilderOrder(window))
        if (TSpecialValue::E1FunctionName(choice.functionCode) == functionName)
            return choice.builder;
    return E1Builder::None;
}

int E1BuilderColumns(E1Builder builder)
{
    // The terminal page is laid out in 7 columns; every other E1 builder, None included, gets 9.
    return builder == E1Builder::Terminal ? 7 : 9;
}

GenericReportClass GenericReportClassFor(int machineType)
{
    // 100 shares the Trait class with 17, and 43 shares R4740 with 23 and 24. 44 has no class,
    // although GenericTestCode reads a record for it.
    for (const ClassRow& row : kClasses)
        if (in(machineType, row.codes))
            return row.reportClass;
    return GenericReportClass::None;
}

int GenericTestCode(int machineType)
{
    // The code sets are disjoint, so the order of these checks does not change the result. An
    // unknown type gives -1.
    if (in(machineType, {16, 18}))
        return TQv4730_setinnfo.function_type_code;
    if (in(machineType, {17, 100}))
        return TStr_4710_result.test_funciotn;
    if (in(machineType, {20, 36}))
        return TStr_4720_result.function_type_code;
    if (in(machineType, {23, 24}))
        return TStr_4740_result.function_type_code;
    if (in(machineType, {30, 33, 40, 41}))
        return TStr_6620_result.function_type_code;
    // 43 reads the 4740A record even though the class table puts it with 23 and 24.
    if (machineType == 43)
        return TStr_4740A_result.function_type_code;
    if (machineType == 44)
        return TStr_8810_result.test_code;
    return -1;
}

QString GenericFunctionName(int machineType)
{
    if (in(machineType, {16, 18}))
        return TQv4730_setinnfo.function_type;
    if (in(machineType, {20, 36}))
        return TStr_4720_result.function_type;
    if (in(machineType, {23, 24}))
        return TStr_4740_result.function_type;
    if (in(machineType, {30, 33, 40, 41}))
        return TStr_6620_result.function_type;
    if (machineType == 43)
        return TStr_4740A_result.function_type;
    // Every type not listed above, including 17, 100 and 44, falls back to TSetInfo.function_type.
    return TSetInfo.function_type;
}

namespace {

// A single template builds any report type as the catalog's common TFunctionReport pointer on the
// given cell.
template <class Report> std::unique_ptr<TFunctionReport> MakeReport(TCell* cell)
{
    return std::make_unique<Report>(cell);
}

} // namespace

const TReportCatalog& ProgramReportCatalog()
{
    // The generic window's other classes join this catalog as they are
    // built; until then their entries stay empty.
    static const TReportCatalog catalog{
        &E1PageBuilder,
        [](TCell* cell) -> std::unique_ptr<TFunctionReport> { return std::make_unique<TDetailReport>(cell); },
        &MakeReport<TReport_ADSL>,
        &MakeReport<TReport_ADSL2z>,
        [](GenericReportClass reportClass) {
            // Each generic class gets a factory for its report type. None and any class not listed
            // get an empty SheetReportFactory{}, which the callers test for before use.
            switch (reportClass) {
            case GenericReportClass::ADSL:
                return SheetReportFactory(&MakeReport<TReport_ADSL>);
            case GenericReportClass::ADSL2z:
                return SheetReportFactory(&MakeReport<TReport_ADSL2z>);
            case GenericReportClass::Trait:
                return SheetReportFactory(&MakeReport<TReport_Trait>);
            case GenericReportClass::R4740:
                return SheetReportFactory(&MakeReport<TReport4740>);
            case GenericReportClass::R6620:
                return SheetReportFactory(&MakeReport<TReport6620>);
            case GenericReportClass::R5610:
                return SheetReportFactory(&MakeReport<TReport5610>);
            default:
                return SheetReportFactory{};
            }
        },
    };
    return catalog;
}

QStringList GenericPictureNames()
{
    QStringList names;
    // This gives twelve names, Pic000.bmp through Pic011.bmp, with the index padded to three
    // digits with zeros.
    for (int i = 0; i <= 11; ++i)
        names << QStringLiteral("Pic%1.bmp").arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

} // namespace qv::reports
