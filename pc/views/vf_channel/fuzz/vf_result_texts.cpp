// The stored texts of a VF-channel record as the result window reads them,
// over any bytes: the first bytes pick the machine type, the function and the
// frame code, the rest holds test_items, a measured text and two mask texts
// separated by NUL bytes. Only complete triples make rows; every row has its
// shown and exact point; a clamped point stays within the clamp range; the
// report share have one of the layout's counts; the printout's file name
// never leaves its folder. The E1 test's slot texts give a map only from 32
// characters on, with bandwidths of at most 31 slots.
#include "fuzz_support.h"

#include "DataFunc.h"
#include "pcm_e1_rules.h"
#include "vf_result_items.h"
#include "vf_result_ports.h"
#include "vf_result_printout.h"

#include <cmath>

using qvfuzz::require;

namespace {

QString text(const QList<QByteArray>& parts, qsizetype i)
{
    return i < parts.size() ? QString::fromUtf8(parts[i]) : QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    qvfuzz::Input in(data, size);
    const int machineType = in.u8() % 2 == 0 ? 17 : 34;
    const int function = in.u8() % 10;
    const int frameCode = int(in.u8() % 6) - 1;
    LanguageName = in.u8() % 2 == 0 ? QStringLiteral("ENGLISH") : QStringLiteral("RUSSIAN");
    const QList<QByteArray> parts = in.rest().split('\0');

    dv::TStr_4710_result r;
    r.test_items = text(parts, 0);
    r.test_funciotn = function;
    r.d_line_frame_type_code = frameCode;
    r.rx_a_in_r = text(parts, 1);
    r.tx_a_linemode = text(parts, 2);
    const vf_result::Pages pages = vf_result::ItemPages(r.test_items, machineType);
    require(pages.active < 0 || pages.shown[std::size_t(pages.active)], "the active page shows");

    for (int item = 0; item < vf_result::kItemCount; ++item) {
        dv::TStr_4710_result rec = r;
        rec.*vf_result::ItemInfo(item).values = text(parts, 1);
        if (!vf_result::IsSwept(item)) {
            vf_result::BuildSingleItem(item, rec);
            continue;
        }
        const vf_result::SweptDef& d = *vf_result::ItemInfo(item).swept;
        rec.*d.maskUp = text(parts, 2);
        if (d.maskDown)
            rec.*d.maskDown = text(parts, 3);
        const vf_result::SweptView v = vf_result::BuildSweptItem(item, rec, QStringLiteral("T"));
        require(v.rows.size() == vf_result::ParseTriples(text(parts, 1)).size(),
                "one row per complete triple");
        require(v.shown.size() == v.rows.size() && v.exact.size() == v.rows.size(), "a point per row");
        for (std::size_t i = 0; i < v.shown.size(); ++i) {
            require(std::isfinite(v.exact[i].y), "a measured value is a number");
            if (v.clamped && v.clampMin <= v.clampMax && std::isfinite(v.clampMax))
                require(v.shown[i].y >= v.clampMin && v.shown[i].y <= v.clampMax,
                        "a shown point within the clamp");
        }
    }

    const vf_result::PortView ports = vf_result::BuildPorts(r, function, DescKey());
    const dv::TShareData share = vf_result::BuildReportSlots(function, frameCode, [&](const QString& name) {
        const auto it = ports.texts.find(name);
        return it != ports.texts.end() ? it->second : name;
    });
    require(share.count == 18 || share.count == 30 || share.count == 36 || share.count == 42 ||
                share.count == 48,
            "a count of the slot layout");

    const QString file = vf_result::PrintoutFileName(text(parts, 0));
    require(file.startsWith(QLatin1String("Result")) && file.endsWith(QLatin1String(".txt")), "Result*.txt");
    const QString number = file.mid(6, file.size() - 10);
    require(!file.contains(u'/') && !file.contains(u'\\') && !file.contains(u':') &&
                !number.contains(QLatin1String("..")),
            "a bare file name");
    vf_result::PrintoutLines(text(parts, 3), {{text(parts, 2), {{text(parts, 1), {}, {}}}}}, DescKey());

    const pcm_e1::SlotMap slotMap = pcm_e1::BuildSlotMap(text(parts, 0), text(parts, 1), frameCode + 1);
    require(slotMap.filled == (text(parts, 0).size() >= 32 && text(parts, 1).size() >= 32),
            "a map from 32 slots");
    require(slotMap.txSum >= 0 && slotMap.txSum <= 31 && slotMap.rxSum >= 0 && slotMap.rxSum <= 31,
            "at most 31 slots");
    return 0;
}
