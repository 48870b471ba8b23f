/*
 * Maps each guide page's form controls onto TTemplate members and moves values both ways between
 * them. A static table holds one row per control for each page. Each row pairs the control name
 * with a small lambda that returns a pointer to the member inside whatever template it is given,
 * and carries a kind that picks the conversion. fillField and readField walk a page's rows.
 * ReadGuidePage then applies the values that follow from the fields just read, such as test-point
 * series and the transmit marker. BuildGuideTemplate runs it over every page, and FillGuidePreview
 * reads one page into a copy and passes only its masks and in-line flags to the viewer template.
 * GuideFieldKey finds a row's key-table entry by matching the member's address inside one shared
 * probe template.
 */
#include "guide_fields.h"

#include "guide_input.h"
#include "guide_wizard.h"
#include "pascal_format.h"
#include "template_values.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

using Kind = GuideFieldKind;

// The key as a member of TTemplate: the compiler checks that it exists, and
// GuideFieldKey finds its entry of the key table from its address.
#define QV_KEY(section, key) [](TTemplate& t) -> GuideKeyRef { return &t.section.key; }

// clang-format off
// X(PAIR, pair, wires, ...) for the interface pairs and wire counts in file order.
#define QV_EACH_PAIR6(X, ...) \
    X(AA, aa, 4, __VA_ARGS__) X(AA, aa, 2, __VA_ARGS__) X(AD, ad, 4, __VA_ARGS__) \
    X(AD, ad, 2, __VA_ARGS__) X(DA, da, 4, __VA_ARGS__) X(DA, da, 2, __VA_ARGS__)
// The six pairs plus DD at 4 and 2 wires; the group-delay pages expand only the six.
#define QV_EACH_PAIR8(X, ...) \
    QV_EACH_PAIR6(X, __VA_ARGS__) X(DD, dd, 4, __VA_ARGS__) X(DD, dd, 2, __VA_ARGS__)

// A mask field: prefix + PAIR + wires + "l" + suffix, over {PAIR}{n}L_{dir}_points.
#define QV_MASK(P, p, n, section, prefix, suffix, dir) \
    {prefix #P #n "l" suffix, Kind::Text, QV_KEY(section, P##n##L_##dir##_points), \
     QV_KEY(section, P##n##L_##dir##_point_num), ';'},
// A level tolerance: lbledt_level_{PAIR}{n}l.
#define QV_LEVEL(P, p, n, unused) \
    {"lbledt_level_" #P #n "l", Kind::Decimal, QV_KEY(Level, P##n##L_up_points)},
// A limit with the lower-case pair in its name: prefix + pair + wires + "l" + suffix.
#define QV_LIMIT(P, p, n, kind, section, prefix, suffix, key) \
    {prefix #p #n "l" suffix, kind, QV_KEY(section, P##n##key), nullptr, 0, GuideNoNumber::Zero},
// clang-format on

// The test-point box and lists, then "包含临界值".
#define QV_POINTS(section, box, prefix, inLine)                                                              \
    {box, Kind::Flag, QV_KEY(section, point_mode)},                                                          \
        {prefix "pts1", Kind::Text, QV_KEY(section, point_1_str), QV_KEY(section, point_1_sum), ','},        \
        {prefix "pts2", Kind::Text, QV_KEY(section, point_2_str), QV_KEY(section, point_2_sum), ','},        \
        {inLine, Kind::Flag, QV_KEY(section, is_point_in_line)},

// Built once on first use and indexed by page number. Row order is the order in which fields are
// filled and read. As an example, QV_MASK(AA, aa, 4, Return_loss, "edt_return_loss_", "", down)
// gives the control "edt_return_loss_AA4l", the key Return_loss.AA4L_down_points and the count
// AA4L_down_point_num with ';' as the separator. QV_LIMIT uses the lower-case pair and
// GuideNoNumber::Zero, so "lbledt_talkback_aa4l" reads an empty text as 0 instead of the key
// default.
const std::array<std::vector<GuideField>, kGuidePageCount>& pageFields()
{
    // clang-format off
    static const std::array<std::vector<GuideField>, kGuidePageCount> pages = {{
        {
            {"edt_template_name", Kind::Text, QV_KEY(Owner_info, template_name)},
            {"edt_base_level", Kind::Decimal, QV_KEY(Base, base_level)},
            {"edt_base_frequency", Kind::WholeNumber, QV_KEY(Base, base_frequency)},
        },
        {
            {"edt_tx_level", Kind::Decimal, QV_KEY(Level, TX_level)},
            {"edt_tx_frequency", Kind::WholeNumber, QV_KEY(Level, TX_frequency)},
            {"chk_level", Kind::Flag, QV_KEY(Level, is_point_in_line)},
            QV_EACH_PAIR8(QV_LEVEL, 0)
        },
        {
            QV_POINTS(Frequency_trait, "chk_freq_trait_pt", "edt_freq_trait_", "chk_freq_trait")
            QV_EACH_PAIR8(QV_MASK, Frequency_trait, "edt_freq_trait_", "up", up)
            QV_EACH_PAIR8(QV_MASK, Frequency_trait, "edt_freq_trait_", "down", down)
        },
        {
            QV_POINTS(Level_trait, "chk_level_trait_pt", "edt_level_trait_", "chk_level_trait")
            QV_EACH_PAIR8(QV_MASK, Level_trait, "edt_level_trait_", "up", up)
            QV_EACH_PAIR8(QV_MASK, Level_trait, "edt_level_trait_", "down", down)
        },
        {
            QV_POINTS(Total_distortion, "chk_total_distortion_pt", "edt_total_distortion_",
                      "chk_total_distortion")
            QV_EACH_PAIR8(QV_MASK, Total_distortion, "edt_total_distortion_", "", down)
            QV_EACH_PAIR8(QV_MASK, Total_distortion_zs, "edt_total_dis_", "zs", down)
        },
        {
            {"chk_noise", Kind::JudgeFlag, QV_KEY(Noise, judge_type)},
            QV_EACH_PAIR8(QV_LIMIT, Kind::Decimal, Noise, "lbledt_noise_", "", L_up_points)
        },
        {
            {"chk_crosstalk", Kind::JudgeFlag, QV_KEY(Crosstalk, judge_type)},
            QV_LIMIT(AA, aa, 4, Kind::Decimal, Crosstalk, "lbledt_talkback_", "", L_up_points)
            QV_LIMIT(AD, ad, 4, Kind::Decimal, Crosstalk, "lbledt_talkback_", "", L_up_points)
            QV_LIMIT(DA, da, 4, Kind::Decimal, Crosstalk, "lbledt_talkback_", "", L_up_points)
            QV_LIMIT(DD, dd, 4, Kind::Decimal, Crosstalk, "lbledt_talkback_", "", L_up_points)
            QV_EACH_PAIR8(QV_LIMIT, Kind::Decimal, Crosstalk, "lbledt_talk_", "y", LY_up_points)
            QV_EACH_PAIR8(QV_LIMIT, Kind::Decimal, Crosstalk, "lbledt_talk_", "j", LJ_up_points)
        },
        {
            QV_POINTS(Return_loss, "chk_return_loss_pt", "edt_return_loss_", "chk_return_loss")
            QV_MASK(AA, aa, 4, Return_loss, "edt_return_loss_", "", down)
            QV_MASK(AA, aa, 2, Return_loss, "edt_return_loss_", "", down)
        },
        {
            QV_POINTS(Conversion_loss, "chk_ConverLoss_Pt", "edt_converloss_", "chk_converLoss")
            QV_MASK(AA, aa, 4, Conversion_loss, "edt_converloss_", "", down)
            QV_MASK(AA, aa, 2, Conversion_loss, "edt_converloss_", "", down)
        },
        {
            QV_POINTS(Transfer_loss, "chk_tranLoss_pt", "edt_tranloss_", "chk_tranLoss")
            QV_MASK(AA, aa, 4, Transfer_loss, "edt_tranloss_", "", down)
            QV_MASK(AA, aa, 2, Transfer_loss, "edt_tranloss_", "", down)
        },
        {
            {"chk_group_delay", Kind::JudgeFlag, QV_KEY(Group_delay, judge_type)},
            QV_EACH_PAIR6(QV_LIMIT, Kind::WholeNumber, Group_delay, "lbledt_gd_", "", L_up_points)
        },
        {
            QV_POINTS(Group_delay_distortion, "chk_gd_distortion_pt", "edt_gd_distortion_",
                      "chk_gd_distortion")
            QV_EACH_PAIR6(QV_MASK, Group_delay_distortion, "edt_gd_distortion_", "", down)
        },
    }};
    // clang-format on
    return pages;
}

#undef QV_POINTS
#undef QV_LIMIT
#undef QV_LEVEL
#undef QV_MASK
#undef QV_EACH_PAIR8
#undef QV_EACH_PAIR6
#undef QV_KEY

// Turns whichever pointer alternative the variant holds into one untyped address, so int, double
// and QString members can all be looked up in the key table the same way.
const void* address(const GuideKeyRef& ref)
{
    return std::visit([](auto* p) { return static_cast<const void*>(p); }, ref);
}

// The value a number field's unreadable text gives: 0 for Zero rows, otherwise the default number
// of the key-table entry that GuideFieldKey finds.
double fallbackOf(const GuideField& f)
{
    return f.noNumber == GuideNoNumber::Zero ? 0 : GuideFieldKey(f).number;
}

// Each kind reads one variant alternative: Decimal reads double*, WholeNumber, Flag and JudgeFlag
// read int*, and Text reads QString*. std::get throws std::bad_variant_access if a row's member
// has another type, so the kind and the member type must agree.
void fillField(TGuideControls& c, const GuideField& f, TTemplate& from)
{
    const GuideKeyRef ref = f.key(from);
    switch (f.kind) {
    case Kind::Decimal:
        c.SetFieldText(f.control, GuideNumberText(*std::get<double*>(ref)));
        break;
    case Kind::WholeNumber:
        c.SetFieldText(f.control, QString::number(*std::get<int*>(ref)));
        break;
    case Kind::Text:
        c.SetFieldText(f.control, *std::get<QString*>(ref));
        break;
    case Kind::Flag:
        c.SetFieldChecked(f.control, *std::get<int*>(ref) != 0);
        break;
    case Kind::JudgeFlag:
        // judge_type 1 unchecks the box and any other value checks it. readField writes only 2 or
        // 1, so a 0 loaded from a file comes back as 2 after a fill and a read.
        c.SetFieldChecked(f.control, *std::get<int*>(ref) != 1);
        break;
    }
}

// Writes into the same member that fillField showed, using fallbackOf for number text that does
// not parse.
void readField(const TGuideControls& c, const GuideField& f, TTemplate& into)
{
    const GuideKeyRef ref = f.key(into);
    switch (f.kind) {
    case Kind::Decimal:
        *std::get<double*>(ref) = GuideTextNumber(c.FieldText(f.control), fallbackOf(f));
        break;
    case Kind::WholeNumber:
        *std::get<int*>(ref) = GuideTextWholeNumber(c.FieldText(f.control), int(fallbackOf(f)));
        break;
    case Kind::Text:
        *std::get<QString*>(ref) = c.FieldText(f.control);
        // Only mask rows (separator ';') and test-point list rows (',') carry a count. For
        // example, "300,0.5;2400,0.5" counted at ';' sets the count to 2, and "300,1020,3400"
        // counted at ',' sets the sum to 3.
        if (f.count)
            *std::get<int*>(f.count(into)) = CountListItems(c.FieldText(f.control), QLatin1Char(f.separator));
        break;
    case Kind::Flag:
        *std::get<int*>(ref) = c.FieldChecked(f.control) ? 1 : 0;
        break;
    case Kind::JudgeFlag:
        *std::get<int*>(ref) = c.FieldChecked(f.control) ? 2 : 1;
        break;
    }
}

// The test points of a section once its box, lists and sums are read: with
// the box checked the series count the lists that have text, and with none
// the section has no test points after all; unchecked, the lists go.
template <class Section> void settleTestPoints(Section& s)
{
    if (s.point_mode != 0) {
        // Counts the lists that hold text. For example, "300,1020" with an empty second list gives
        // 1.
        s.point_series_num = int(!s.point_1_str.isEmpty()) + int(!s.point_2_str.isEmpty());
        // A checked box whose lists are both empty is turned back into no test points.
        if (s.point_series_num == 0)
            s.point_mode = 0;
        return;
    }
    // An unchecked box clears the lists and sums even when the fields still hold text, so that
    // text never reaches the template.
    s.point_series_num = 0;
    s.point_1_str.clear();
    s.point_2_str.clear();
    s.point_1_sum = 0;
    s.point_2_sum = 0;
}

bool isMaskOrInLine(const GuideField& f)
{
    // Mask rows are recognised by their ';' separator. The in-line rows are recognised by the name
    // of their key-table entry, which covers every section whose member is is_point_in_line.
    return f.separator == ';' || std::strcmp(GuideFieldKey(f).key, "is_point_in_line") == 0;
}

} // namespace

std::span<const GuideField> GuidePageFields(int page)
{
    // An out-of-range page yields an empty span, so the callers' loops do nothing. ReadGuidePage
    // then falls through its switch to the default case.
    if (page < 0 || page >= kGuidePageCount)
        return {};
    return pageFields()[size_t(page)];
}

const TemplateKey& GuideFieldKey(const GuideField& field)
{
    // The probe is only a place for the lambdas to point into. The same row always yields the same
    // member address inside it, and that address is what TemplateKeyOf matches.
    static TTemplate probe;
    // Every row names a member of TTemplate, and every member has its entry.
    return *TemplateKeyOf(probe, address(field.key(probe)));
}

// Tries 15 and then 16 significant digits and returns the first text that TextToFloat reads back
// as exactly the value. The loop stops before 17, which is the fallback below. An unparsable text
// yields an empty optional, which never compares equal, so the loop moves on.
QString GuideNumberText(double value)
{
    // 15 digits give the shortest text of every value read from a file; a
    // value that needs more takes 16 or 17.
    for (int digits = 15; digits < 17; ++digits) {
        const QString text = PascalFormat(QStringLiteral("%.%1g").arg(digits), {value});
        if (TextToFloat(text) == value)
            return text;
    }
    return PascalFormat(QStringLiteral("%.17g"), {value});
}

double GuideTextNumber(const QString& text, double fallback)
{
    return TextToFloat(text).value_or(fallback);
}

int GuideTextWholeNumber(const QString& text, int fallback)
{
    // Trims surrounding whitespace and reads base 10, so " 42 " gives 42. "4.5", empty text and
    // out-of-range numbers fail and give the fallback.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : fallback;
}

// The template is taken by value because the key lambdas need a non-const TTemplate&. Filling from
// a copy leaves the caller's template untouched.
void FillGuidePage(TGuideControls& controls, TTemplate from, int page, bool withName)
{
    // Checked before the rows are filled, so the transmit fields filled afterwards can clear it
    // again.
    if (page == 1)
        controls.SetFieldChecked("chk_level_pt", true);
    for (const GuideField& f : GuidePageFields(page))
        if (withName || std::strcmp(f.control, "edt_template_name") != 0)
            fillField(controls, f, from);
}

// All rows are read first because the per-page steps below depend on the values just stored. Pages
// 0, 5, 6 and 10 need no further step.
void ReadGuidePage(const TGuideControls& controls, TTemplate& into, int page)
{
    for (const GuideField& f : GuidePageFields(page))
        readField(controls, f, into);
    switch (page) {
    case 1:
        // With the box unchecked, both transmit keys are overwritten with the 65535 marker,
        // replacing whatever the fields held.
        if (!controls.FieldChecked("chk_level_pt")) {
            into.Level.TX_level = 65535;
            into.Level.TX_frequency = 65535;
        }
        break;
    case 2:
        settleTestPoints(into.Frequency_trait);
        break;
    case 3:
        settleTestPoints(into.Level_trait);
        break;
    case 4:
        settleTestPoints(into.Total_distortion);
        // The zs section has no in-line box of its own, so it takes the value just read for total
        // distortion.
        into.Total_distortion_zs.is_point_in_line = into.Total_distortion.is_point_in_line;
        break;
    case 7:
        settleTestPoints(into.Return_loss);
        break;
    case 8:
        settleTestPoints(into.Conversion_loss);
        break;
    case 9:
        settleTestPoints(into.Transfer_loss);
        break;
    case 11:
        settleTestPoints(into.Group_delay_distortion);
        break;
    default:
        break;
    }
}

// Members that no page's rows name keep the values that `into` already had. The owner stamps are
// written after all pages so that no field can overwrite them.
void BuildGuideTemplate(const TGuideControls& controls, TTemplate& into, double now)
{
    for (int page = 0; page < kGuidePageCount; ++page)
        ReadGuidePage(controls, into, page);
    into.Owner_info.Last_Modify_dt = now;
    into.Owner_info.is_use = 1;
    into.Owner_info.ID = QLatin1String(kGuideTemplateId);
}

bool FillGuidePreview(const TGuideControls& controls, TTemplate current, int page, TTemplate& view)
{
    // The bounds check must come before GuidePages() is indexed.
    if (page < 0 || page >= kGuidePageCount || !GuidePages()[size_t(page)].preview)
        return false;
    // `current` is a by-value copy, so the page is converted exactly as when building without
    // changing the caller's template.
    ReadGuidePage(controls, current, page);
    // Only mask and in-line rows reach `view`, and its other members stay as they were.
    for (const GuideField& f : GuidePageFields(page)) {
        if (!isMaskOrInLine(f))
            continue;
        const GuideKeyRef from = f.key(current);
        const GuideKeyRef to = f.key(view);
        // Text rows here are masks, which have counts, so the count is copied along with the list.
        // The remaining rows are int flags.
        if (const auto* text = std::get_if<QString*>(&from)) {
            *std::get<QString*>(to) = **text;
            *std::get<int*>(f.count(view)) = *std::get<int*>(f.count(current));
        } else {
            *std::get<int*>(to) = *std::get<int*>(from);
        }
    }
    // This flag is not a table row, so it is copied explicitly after ReadGuidePage has set it from
    // total distortion.
    if (page == 4)
        view.Total_distortion_zs.is_point_in_line = current.Total_distortion_zs.is_point_in_line;
    return true;
}
