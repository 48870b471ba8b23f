// Template and name files as the program reads them (GBK, the profile-string
// style), over any bytes: the first byte picks the section selector, the rest
// is the file. Reading never fails on content; a file read and saved
// unchanged keeps its bytes; what a template or name list saves reads back
// and saves to the same bytes; the signature is always 32 upper-case digits.
// Every viewer choice reads its point lists into arrays no larger than the
// lists allow and works out its chart.
#include "fuzz_support.h"

#include "ini_file.h"
#include "u_RWTemplate.h"
#include "u_namelist.h"
#include "view_template_choices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

using qvfuzz::require;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool sameNames(const TNameList& a, const TNameList& b)
{
    const QString TNameList::*fields[] = {
        &TNameList::TERM_0_CN, &TNameList::TERM_1_CN, &TNameList::TERM_2_CN,  &TNameList::TERM_3_CN,
        &TNameList::TERM_4_CN, &TNameList::TERM_5_CN, &TNameList::TERM_6_CN,  &TNameList::TERM_7_CN,
        &TNameList::TERM_8_CN, &TNameList::TERM_9_CN, &TNameList::TERM_10_CN, &TNameList::TERM_0_EN,
        &TNameList::TERM_1_EN, &TNameList::TERM_2_EN, &TNameList::TERM_3_EN,  &TNameList::TERM_4_EN,
        &TNameList::TERM_5_EN, &TNameList::TERM_6_EN, &TNameList::TERM_7_EN,  &TNameList::TERM_8_EN,
        &TNameList::TERM_9_EN, &TNameList::TERM_10_EN};
    for (const auto f : fields)
        if (a.*f != b.*f)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qvfuzz::application<QCoreApplication>();
    // Every save syncs its file: in memory that costs little.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/qv-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/qv-fuzz-XXXXXX"));
    require(dir.isValid(), "a temporary folder");
    qvfuzz::Input in(data, size);
    const std::uint8_t selector = in.u8() % 16;
    const QByteArray file = in.rest();
    const QString input = dir.filePath(QStringLiteral("input.ini"));
    const QString copy = dir.filePath(QStringLiteral("copy.ini"));
    const QString first = dir.filePath(QStringLiteral("first.ini"));
    const QString second = dir.filePath(QStringLiteral("second.ini"));
    {
        QFile f(input);
        require(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "the input file");
        f.write(file);
    }
    for (const QString& p : {copy, first, second})
        QFile::remove(p);

    // Unchanged, the file saves to its own bytes.
    const qv::IniFile ini(input, qv::IniCodec::Gbk, qv::IniStyle::Profile);
    require(!ini.unreadable(), "the input reads");
    qv::IniFile same(copy, qv::IniCodec::Gbk, qv::IniStyle::Profile);
    same.parse(ini.toText());
    require(same.save(), "the unchanged copy saves");
    require(readAll(copy) == file, "an unchanged file keeps its bytes");

    static const QRegularExpression hex32(QStringLiteral("^[0-9A-F]{32}$"));
    require(hex32.match(TemplateSignature(input)).hasMatch(), "a signature of 32 upper-case digits");

    // What a template saves reads back and saves to the same bytes.
    TTemplate t;
    t.ReadSections(&ini, selector);
    require(t.SaveToFile(first, 0), "the template saves");
    TTemplate again;
    require(again.LoadFromFile(first, 0), "the saved template reads");
    require(again.SaveToFile(second, 0), "the template saves again");
    require(readAll(first) == readAll(second), "a saved template saves to itself");
    require(hex32.match(TemplateSignature(first)).hasMatch(), "a signature of the saved file");

    for (const ViewChoice& c : ViewChoices()) {
        for (bool sine : {true, false}) {
            const ChoiceDrawing d = ChoiceValues(c, t, sine);
            // A list of n characters holds at most n + 1 items.
            const std::size_t most = std::max<std::size_t>(1024, std::size_t(file.size()) + 1);
            require(d.upper.size() <= most && d.points.size() <= most, "a mask no larger than its list");
            const MaskChartPlan plan =
                d.routine == ChoiceRoutine::TwoMask
                    ? PlanTwoMaskChart(d.upper, c.yMargin, c.xMargin, Qt::blue, c.crossing, c.leftTitle,
                                       c.bottomTitle, QString(), c.xMax, c.xMin, d.points)
                    : PlanLowerMaskChart(d.points, MaskChartArgs{});
            require(plan.series.size() == 3, "three series");
        }
    }

    TNameList names;
    names.ReadFromIni(&ini);
    QFile::remove(first);
    require(names.SaveToFile(first), "the names save");
    TNameList namesAgain;
    require(namesAgain.LoadFromFile(first), "the saved names read");
    require(sameNames(names, namesAgain), "saved names read back the same");
    return 0;
}
