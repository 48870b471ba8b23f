// The Ethernet report over any result image: the first byte picks the
// machine type, the second the function type, the rest is the image as the
// loader takes r_result. A run always ends well; every page is a template
// page whose footer counts the pages; a page builder's report opens with the
// settings block and ends with the sign-off block; only the two-port page
// takes a second sheet. An RFC 2544 record takes a sheet per section written
// (frame-loss tables may take more) and may end early, only for want of a
// chart picture.
#include "fuzz_support.h"

#include "app_home.h"
#include "cell_model.h"
#include "report_6620.h"
#include "report_texts.h"
#include "rfc2544_record.h"
#include "sql_query.h"
#include "u_display_records.h"
#include "u_dm_comm.h"

#include <QTemporaryDir>

#include <algorithm>
#include <array>

using qvfuzz::require;

namespace {

constexpr std::array<int, 5> kMachineTypes{30, 33, 40, 41, 35};
constexpr std::array<int, 11> kFunctionTypes{0, 21, 1, 2, 7, 8, 9, 10, 3, 20, 99};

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
    const int function = kFunctionTypes[in.u8() % kFunctionTypes.size()];
    TPublicInfo = {};
    TPublicInfo.Bianh = QString::number(machine);
    TPublicInfo.machine_type = machine;
    TStr_6620_result = {};
    TStr_6620_result.function_type_code = function;
    dv::CopyBlob(TStr_6620_result.result, in.rest());

    TCell cell;
    TReport6620 report(&cell);
    const bool body = TReport6620::IsEthernetModel(machine) && TReport6620::HasPageBuilder(function);
    const bool rfc2544 = body && function == 20;
    bool ended = false;
    try {
        report.Run(machine, function);
    } catch (const qv::reports::TReportError& e) {
        require(rfc2544 && QString::fromUtf8(e.what()) == QStringLiteral("load bitmap error!"),
                "only a missing RFC 2544 chart ends a run");
        ended = true;
    }

    const int pages = cell.GetSheetCount();
    require(ended || pages == report.PageCount(), "a sheet per page");
    const bool twoPorts = function == 1 && machine == 30;
    // An RFC 2544 record with no test switched on gets an empty page.
    bool written = body;
    if (rfc2544) {
        const rfc2544::Record r = rfc2544::ReadRecord(TStr_6620_result);
        const int sections = int(r.iThroughputOn == 1 && r.bTputRateMode == 1) + int(r.iLossOn == 1) +
                             int(r.iLatencyOn == 1) + int(r.iB2bOn == 1);
        written = sections > 0;
        if (!ended)
            require(r.iLossOn == 1 ? pages >= std::max(1, sections) : pages == std::max(1, sections),
                    "a sheet per section written");
    } else {
        require(pages == (twoPorts ? 2 : 1), "only the two-port page takes a second sheet");
    }
    if (ended)
        return 0;
    for (int s = 0; s < pages; ++s) {
        require(cell.GetRowCount(s) == 45, "template pages");
        require(cell.cellText(1, 44, s) == qv::reports::PageFooterText(s + 1, pages),
                "every page counts the pages");
    }
    require((cell.cellText(1, 4, 0) == qv::reports::ReportText(qv::reports::text::kSettings)) == written,
            "the settings block opens every page builder's report that has a section");
    require((cell.cellText(1, 38, pages - 1) ==
             qv::reports::ReportText(qv::reports::text::kProjectName).trimmed()) == written,
            "the sign-off block ends it");
    return 0;
}
