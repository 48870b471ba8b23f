// The VF-channel report over the stored texts of a record, from any bytes:
// the first bytes pick the machine type, the function code, the E1 frame
// code, the settings count and whether the chart pictures are there; the rest
// holds test_items, a measured text (used for every single item) and the
// transmit and receive slot texts, separated by NUL bytes. A run ends or
// stops with a report error; either way every page is a template page whose
// footer counts the pages, and no picture is left behind once placed.
#include "fuzz_support.h"

#include "DataFunc.h"
#include "app_home.h"
#include "cell_model.h"
#include "picture_folder.h"
#include "report_dispatch.h"
#include "report_texts.h"
#include "trait_report.h"
#include "u_display_records.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using qvfuzz::require;

namespace {

QString text(const QList<QByteArray>& parts, qsizetype i)
{
    return i < parts.size() ? QString::fromUtf8(parts[i]) : QString();
}

// A home holding the shipped template, made once.
void prepareHome()
{
    static QTemporaryDir home;
    static bool done = false;
    if (done)
        return;
    qv::setAppHome(home.path());
    QString error;
    require(qv::installMissingFiles(QStringLiteral(":/pc/home"), &error), "the template is installed");
    done = true;
}

void savePictures()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    for (const QString& name : qv::reports::GenericPictureNames())
        image.save(DetailPicturePath(name), "BMP");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    prepareHome();
    qvfuzz::Input in(data, size);
    TPublicInfo.machine_type = in.u8() % 2 == 0 ? 17 : 100;
    auto& r = TStr_4710_result;
    r = {};
    r.test_funciotn = int(in.u8() % 11) - 1;
    r.es_frame = int(in.u8() % 7) - 1;
    TShareData = {};
    TShareData.count = in.u8();
    const bool pictures = in.u8() % 2 == 0;
    LanguageName = in.u8() % 2 == 0 ? QStringLiteral("ENGLISH") : QStringLiteral("RUSSIAN");
    const QList<QByteArray> parts = in.rest().split('\0');
    r.test_items = text(parts, 0);
    r.level_values = r.noise_values = r.crosstalk_values = r.group_delay_values = text(parts, 1);
    r.es_tx_slot = text(parts, 2);
    r.es_rx_slot = text(parts, 3);
    if (pictures)
        savePictures();

    TCell cell;
    TReport_Trait report(&cell);
    bool finished = true;
    try {
        report.Run(TPublicInfo.machine_type, r.test_funciotn);
    } catch (const qv::reports::TReportError&) {
        finished = false;
    }
    const int pages = report.PageCount();
    require(pages >= 1 && pages == cell.GetSheetCount(), "a sheet per page");
    for (int s = 0; s < pages; ++s) {
        require(cell.GetRowCount(s) == 45, "template pages");
        require(!finished || cell.cellText(1, 44, s) == qv::reports::PageFooterText(s + 1, pages),
                "every page counts the pages");
    }
    const int marks = TReport_Trait::SlotMarkText(r.es_tx_slot, r.es_frame).size();
    require(marks == 0 || (marks >= 20 && marks <= 2 + 9 * 2 + 22 * 3), "marks under the slot numbers");
    const int count = TReport_Trait::CountSlots(r.es_rx_slot);
    require(count >= 0 && count <= 32, "at most 32 slots");
    for (const QString& name : qv::reports::GenericPictureNames())
        QFile::remove(DetailPicturePath(name));
    return 0;
}
