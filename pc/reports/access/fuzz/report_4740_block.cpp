// The line report over any QV4740A result block and any verdict bytes: the
// first byte picks the machine type, the second the function code, the next
// ten are the verdicts (also the QV4740 record's link state and verdicts),
// the rest is the block as the loader takes r_result. A run always ends well
// on one template page; the full report opens with the settings block and
// ends with the sign-off block, any other report has no body.
#include "fuzz_support.h"

#include "adsl_param.h"
#include "app_home.h"
#include "cell_model.h"
#include "report_4740.h"
#include "report_texts.h"
#include "sql_query.h"
#include "u_display_records.h"
#include "u_dm_comm.h"

#include <QTemporaryDir>

#include <array>

using qvfuzz::require;

namespace {

constexpr std::array<int, 4> kMachineTypes{23, 24, 43, 42};
constexpr std::array<int, 3> kFunctionCodes{0, 1, 2};

// A home holding the shipped template and a database with one record per
// machine type (its record number is the type), made once.
void prepareHome()
{
    static QTemporaryDir home;
    static Tdm_comm dm;
    static bool done = false;
    if (done)
        return;
    qv::setAppHome(home.path());
    QString error;
    require(qv::installMissingFiles(QStringLiteral(":/pc/home"), &error), "the template is installed");
    dm.DataModuleCreate();
    dm_comm = &dm;
    for (const int type : kMachineTypes)
        qv::SqlQuery(dm.cnnQuorvanePro,
                     QStringLiteral("insert into Master_Result(Bianh, Machine_type) values (:B, :M)"))
            .bind(QStringLiteral("B"), QString::number(type))
            .bind(QStringLiteral("M"), type)
            .exec();
    done = true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    prepareHome();
    qvfuzz::Input in(data, size);
    const int machine = kMachineTypes[in.u8() % kMachineTypes.size()];
    const int function = kFunctionCodes[in.u8() % kFunctionCodes.size()];
    std::array<std::uint8_t, 10> verdicts{};
    for (std::uint8_t& v : verdicts)
        v = in.u8();
    TPublicInfo = {};
    TPublicInfo.Bianh = QString::number(machine);
    TPublicInfo.machine_type = machine;
    QV4740AVerdicts = {verdicts[0], verdicts[1], verdicts[2], verdicts[3], verdicts[4],
                       verdicts[5], verdicts[6], verdicts[7], verdicts[8], verdicts[9]};
    TStr_4740_result = {};
    TStr_4740_result.line_link_state = verdicts[0] % 3;
    TStr_4740_result.test_channels = verdicts[1];
    TStr_4740_result.rate_up_verdict = verdicts[2];
    TStr_4740_result.pwr_down_verdict = verdicts[3];
    TStr_4740A_result = {};
    dv::CopyBlob(TStr_4740A_result.result_block, in.rest());

    TCell cell;
    TReport4740 report(&cell);
    report.Run(machine, function);

    require(report.PageCount() == 1 && cell.GetSheetCount() == 1, "one page");
    require(cell.cellText(1, 44, 0) == qv::reports::PageFooterText(1, 1), "the page counts itself");
    const bool full = TReport4740::IsLineTesterModel(machine) && function == 0;
    require((cell.cellText(1, 4, 0) == qv::reports::ReportText(qv::reports::text::kSettings)) == full,
            "the settings block opens the full report");
    require((cell.cellText(1, 38, 0) == qv::reports::ReportText(qv::reports::text::kProjectName).trimmed()) ==
                full,
            "the sign-off block ends it");
    return 0;
}
