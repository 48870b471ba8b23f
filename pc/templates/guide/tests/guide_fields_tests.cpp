/*
 * Checks the guide's field table and how values move between a TTemplate and the guide's controls,
 * using a map-backed TGuideControls with no window. expectedPages rebuilds, from naming rules
 * alone, the rows each of the 12 pages should list. The first test compares GuidePageFields and
 * GuideFieldKey against those rows, including the count key each list field writes. The other
 * tests put texts and check states into FakeControls, then run BuildGuideTemplate, ReadGuidePage,
 * FillGuidePage or FillGuidePreview and check the resulting template members or control values.
 * Each test makes its own FakeControls and TTemplate, so no state carries from one test to the
 * next.
 */
#include "guide_fields.h"
#include "guide_wizard.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// One expected row: field, section, key, kind.
struct Expected {
    QString field;
    QString section;
    QString key;
    // Decides how the field's text is read, and whether a count key is expected: the test expects
    // one only for Text rows after page 0.
    GuideFieldKind kind;
};

using K = GuideFieldKind;

// Both arrays list the same four pairs in the same order, so index p names one pair in both cases;
// each and the crosstalk loop rely on this.
const char* const kUpper[] = {"AA", "AD", "DA", "DD"};
const char* const kLower[] = {"aa", "ad", "da", "dd"};

// The pages as the field list of the guide gives them, written from its naming
// rules ({P} pair, {p} lower-case pair, {n} wires 4 then 2).
std::vector<std::vector<Expected>> expectedPages()
{
    // Indexed 0 to 11 to match GuidePageFields; the test also expects page 12 and page -1 to give
    // no fields.
    std::vector<std::vector<Expected>> pages(12);
    // Calls f for the first pairs entries, with wire count "4" and then "2" for each, so each(4,
    // ...) gives AA4, AA2, AD4, AD2, DA4, DA2, DD4, DD2 in that order, and the rows must appear in
    // this order.
    const auto each = [](int pairs, const std::function<void(QString, QString, QString)>& f) {
        for (int p = 0; p < pairs; ++p)
            for (const char* n : {"4", "2"})
                f(QLatin1String(kUpper[p]), QLatin1String(kLower[p]), QLatin1String(n));
    };
    // Page 0 is the only page whose Text row is expected to have no count key.
    pages[0] = {{"edt_template_name", "Owner_info", "template_name", K::Text},
                {"edt_base_level", "Base", "base_level", K::Decimal},
                {"edt_base_frequency", "Base", "base_frequency", K::WholeNumber}};
    pages[1] = {{"edt_tx_level", "Level", "TX_level", K::Decimal},
                {"edt_tx_frequency", "Level", "TX_frequency", K::WholeNumber},
                {"chk_level", "Level", "is_point_in_line", K::Flag}};
    // Appended after the three fixed rows; for example, pair AD with wire 2 gives
    // lbledt_level_AD2l mapped to Level/AD2L_up_points.
    each(4, [&](QString P, QString, QString n) {
        pages[1].push_back({"lbledt_level_" + P + n + "l", "Level", P + n + "L_up_points", K::Decimal});
    });
    // Assigns rather than appends: it replaces the whole page with its four leading rows, so it
    // must run before the loops that push that page's masks.
    const auto points = [&](int page, QString section, QString box, QString prefix, QString inLine) {
        pages[size_t(page)] = {{box, section, "point_mode", K::Flag},
                               {prefix + "pts1", section, "point_1_str", K::Text},
                               {prefix + "pts2", section, "point_2_str", K::Text},
                               {inLine, section, "is_point_in_line", K::Flag}};
    };
    // Pages 2 and 3 share one layout: the point rows, then eight upper masks, then eight lower
    // masks, with box chk_<x>_pt and in-line box chk_<x>.
    for (const auto& [page, section, x] :
         {std::tuple{2, "Frequency_trait", "freq_trait"}, std::tuple{3, "Level_trait", "level_trait"}}) {
        const QString s = QLatin1String(section);
        const QString pre = "edt_" + QLatin1String(x) + "_";
        points(page, s, "chk_" + QLatin1String(x) + "_pt", pre, "chk_" + QLatin1String(x));
        // page is copied into the capture because a structured binding cannot be named in a lambda
        // capture before C++20.
        each(4, [&, page = page](QString P, QString, QString n) {
            pages[size_t(page)].push_back({pre + P + n + "lup", s, P + n + "L_up_points", K::Text});
        });
        each(4, [&, page = page](QString P, QString, QString n) {
            pages[size_t(page)].push_back({pre + P + n + "ldown", s, P + n + "L_down_points", K::Text});
        });
    }
    // Page 4 holds two sections: eight Total_distortion masks, then eight Total_distortion_zs
    // masks, whose control names use the shorter edt_total_dis_ prefix and a zs suffix.
    points(4, "Total_distortion", "chk_total_distortion_pt", "edt_total_distortion_", "chk_total_distortion");
    each(4, [&](QString P, QString, QString n) {
        pages[4].push_back(
            {"edt_total_distortion_" + P + n + "l", "Total_distortion", P + n + "L_down_points", K::Text});
    });
    each(4, [&](QString P, QString, QString n) {
        pages[4].push_back(
            {"edt_total_dis_" + P + n + "lzs", "Total_distortion_zs", P + n + "L_down_points", K::Text});
    });
    // Pages 5, 6 and 10 start with a JudgeFlag box keyed judge_type and use lower-case pairs in
    // control names while keys stay upper-case; for example, lbledt_noise_da2l maps to
    // Noise/DA2L_up_points.
    pages[5] = {{"chk_noise", "Noise", "judge_type", K::JudgeFlag}};
    each(4, [&](QString P, QString p, QString n) {
        pages[5].push_back({"lbledt_noise_" + p + n + "l", "Noise", P + n + "L_up_points", K::Decimal});
    });
    pages[6] = {{"chk_crosstalk", "Crosstalk", "judge_type", K::JudgeFlag}};
    // Crosstalk first lists one 4-wire row per pair and no 2-wire rows. It then lists the y set
    // and the j set, whose suffix turns upper-case in the key: lbledt_talk_ad2ly maps to
    // AD2LY_up_points, 20 rows in all.
    for (int p = 0; p < 4; ++p)
        pages[6].push_back({"lbledt_talkback_" + QLatin1String(kLower[p]) + "4l", "Crosstalk",
                            QLatin1String(kUpper[p]) + "4L_up_points", K::Decimal});
    for (const char* end : {"y", "j"})
        each(4, [&](QString P, QString p, QString n) {
            pages[6].push_back({"lbledt_talk_" + p + n + "l" + end, "Crosstalk",
                                P + n + "L" + QString::fromLatin1(end).toUpper() + "_up_points", K::Decimal});
        });
    // Pages 7 to 9 get the point rows and then AA masks only, for 4 and 2 wires; their control
    // names mix case (chk_ConverLoss_Pt, chk_converLoss) and are compared exactly.
    const std::tuple<int, const char*, const char*, const char*, const char*> losses[] = {
        {7, "Return_loss", "chk_return_loss_pt", "edt_return_loss_", "chk_return_loss"},
        {8, "Conversion_loss", "chk_ConverLoss_Pt", "edt_converloss_", "chk_converLoss"},
        {9, "Transfer_loss", "chk_tranLoss_pt", "edt_tranloss_", "chk_tranLoss"}};
    for (const auto& [page, section, box, prefix, inLine] : losses) {
        points(page, section, box, prefix, inLine);
        for (const char* n : {"4", "2"})
            pages[size_t(page)].push_back({QLatin1String(prefix) + "AA" + n + "l", section,
                                           "AA" + QLatin1String(n) + "L_down_points", K::Text});
    }
    // Group delay covers only the first three pairs (no DD), and its fields are whole numbers.
    pages[10] = {{"chk_group_delay", "Group_delay", "judge_type", K::JudgeFlag}};
    each(3, [&](QString P, QString p, QString n) {
        pages[10].push_back(
            {"lbledt_gd_" + p + n + "l", "Group_delay", P + n + "L_up_points", K::WholeNumber});
    });
    // Like the group delay page, this page covers three pairs, giving six masks after the point
    // rows.
    points(11, "Group_delay_distortion", "chk_gd_distortion_pt", "edt_gd_distortion_", "chk_gd_distortion");
    each(3, [&](QString P, QString, QString n) {
        pages[11].push_back(
            {"edt_gd_distortion_" + P + n + "l", "Group_delay_distortion", P + n + "L_down_points", K::Text});
    });
    return pages;
}

// The guide's fields without a window.
class FakeControls : public TGuideControls {
  public:
    // A control never written reads as empty text or unchecked; the tests use count() to tell a
    // written control from an untouched one.
    std::map<QString, QString> texts;
    std::map<QString, bool> checks;
    QString FieldText(const char* c) const override
    {
        const auto t = texts.find(QLatin1String(c));
        return t == texts.end() ? QString() : t->second;
    }
    void SetFieldText(const char* c, const QString& text) override { texts[QLatin1String(c)] = text; }
    bool FieldChecked(const char* c) const override
    {
        const auto t = checks.find(QLatin1String(c));
        return t != checks.end() && t->second;
    }
    void SetFieldChecked(const char* c, bool on) override { checks[QLatin1String(c)] = on; }
};

} // namespace

TEST(GuideFields, EveryFieldStandsForItsKeyPageByPage)
{
    const auto pages = expectedPages();
    for (int page = 0; page < 12; ++page) {
        const auto fields = GuidePageFields(page);
        const auto& want = pages[size_t(page)];
        ASSERT_EQ(fields.size(), want.size()) << "page " << page;
        for (size_t i = 0; i < want.size(); ++i) {
            const GuideField& f = fields[i];
            const TemplateKey& key = GuideFieldKey(f);
            EXPECT_EQ(QLatin1String(f.control), want[i].field) << "page " << page << " row " << i;
            EXPECT_EQ(QLatin1String(key.section), want[i].section) << qPrintable(want[i].field);
            EXPECT_EQ(QLatin1String(key.key), want[i].key) << qPrintable(want[i].field);
            EXPECT_EQ(f.kind, want[i].kind) << qPrintable(want[i].field);
            // A list counts into the key just before it ("_point_num") or its "_sum".
            if (want[i].kind == K::Text && page > 0) {
                ASSERT_NE(f.count, nullptr) << qPrintable(want[i].field);
                // A fresh TTemplate is used to resolve the count. f.count returns a variant of
                // pointers into probe, visit reduces it to an address, and TemplateKeyOf maps that
                // address back to a section and key.
                TTemplate probe;
                const void* at =
                    std::visit([](auto* p) { return static_cast<const void*>(p); }, f.count(probe));
                const TemplateKey* count = TemplateKeyOf(probe, at);
                ASSERT_NE(count, nullptr);
                // The count key is derived from the list key: AA4L_down_points becomes
                // AA4L_down_point_num, and point_1_str becomes point_1_sum.
                QString countKey = want[i].key;
                countKey.replace(QStringLiteral("_points"), QStringLiteral("_point_num"))
                    .replace(QStringLiteral("_str"), QStringLiteral("_sum"));
                EXPECT_EQ(QLatin1String(count->key), countKey);
                EXPECT_EQ(QLatin1String(count->section), want[i].section);
                // Point strings are expected to be comma lists and masks semicolon lists.
                EXPECT_EQ(f.separator, want[i].key.endsWith(QLatin1String("_str")) ? ',' : ';');
            } else {
                EXPECT_EQ(f.count, nullptr) << qPrintable(want[i].field);
            }
        }
    }
    EXPECT_TRUE(GuidePageFields(12).empty());
    EXPECT_TRUE(GuidePageFields(-1).empty());
}

TEST(GuideFields, NumbersAsFieldTexts)
{
    // The expected text for 0.1 + 0.2 keeps all 17 significant digits rather than showing 0.3;
    // 0.00001 and 100000 have no exponent, and no value has trailing zeros.
    const std::pair<double, const char*> shown[] = {{0.6, "0.6"},
                                                    {65535, "65535"},
                                                    {-65, "-65"},
                                                    {-0.3, "-0.3"},
                                                    {1234567.25, "1234567.25"},
                                                    {0.00001, "0.00001"},
                                                    {0, "0"},
                                                    {0.1 + 0.2, "0.30000000000000004"},
                                                    {100000, "100000"},
                                                    {-12.5, "-12.5"}};
    for (const auto& [value, text] : shown)
        EXPECT_EQ(GuideNumberText(value), QLatin1String(text)) << text;

    // Each row gives text, fallback and expected value. Empty text, a lone sign, a lone point and
    // letters give the fallback, while "0." and ".5" are read as numbers.
    const std::tuple<const char*, double, double> read[] = {
        {"", 7, 7},   {"-", 7, 7},         {".", 7, 7},    {"abc", 7, 7},
        {"0.", 7, 0}, {"-12.5", 7, -12.5}, {".5", 7, 0.5}, {"65535", 0, 65535}};
    for (const auto& [text, fallback, value] : read)
        EXPECT_EQ(GuideTextNumber(QLatin1String(text), fallback), value) << text;
    // Leading zeros are accepted ("0600" gives 600), but a fraction, a lone sign or a value beyond
    // int range such as "99999999999" gives the fallback.
    const std::tuple<const char*, int, int> whole[] = {
        {"", 65535, 65535}, {"0600", 1, 600}, {"12.5", 3, 3}, {"-", 4, 4}, {"99999999999", 5, 5}};
    for (const auto& [text, fallback, value] : whole)
        EXPECT_EQ(GuideTextWholeNumber(QLatin1String(text), fallback), value) << text;
}

// The level page's defaults follow its keys; the noise, crosstalk and group
// delay fields fall back to 0.
TEST(GuideFields, TextsThatAreNoNumbersTakeTheirDefaults)
{
    FakeControls c;
    // Every numeric field on every page gets "-", which is not a number, so each one falls back to
    // its own default.
    for (int page = 0; page < 12; ++page)
        for (const GuideField& f : GuidePageFields(page))
            if (f.kind == K::Decimal || f.kind == K::WholeNumber)
                c.texts[QLatin1String(f.control)] = QStringLiteral("-");
    // Switches on chk_level_pt so the transmit level and frequency are read from their fields,
    // which also hold "-".
    c.checks[QStringLiteral("chk_level_pt")] = true;
    TTemplate t;
    // The third argument is expected in Owner_info.Last_Modify_dt; the build also sets is_use to 1
    // and a fixed ID.
    BuildGuideTemplate(c, t, 1.5);
    EXPECT_EQ(t.Base.base_level, 65535);
    EXPECT_EQ(t.Base.base_frequency, 65535);
    EXPECT_EQ(t.Level.TX_level, 65535);
    EXPECT_EQ(t.Level.TX_frequency, 65535);
    // Level defaults are 0.6 and 0.8 for AA on 4 and 2 wires, and 0.3 and 0.4 for each other pair.
    const std::pair<double TTemplate::TLevel::*, double> level[] = {
        {&TTemplate::TLevel::AA4L_up_points, 0.6}, {&TTemplate::TLevel::AA2L_up_points, 0.8},
        {&TTemplate::TLevel::AD4L_up_points, 0.3}, {&TTemplate::TLevel::AD2L_up_points, 0.4},
        {&TTemplate::TLevel::DA4L_up_points, 0.3}, {&TTemplate::TLevel::DA2L_up_points, 0.4},
        {&TTemplate::TLevel::DD4L_up_points, 0.3}, {&TTemplate::TLevel::DD2L_up_points, 0.4}};
    for (const auto& [member, value] : level)
        EXPECT_EQ(t.Level.*member, value);
    EXPECT_EQ(t.Noise.AA4L_up_points, 0);
    EXPECT_EQ(t.Noise.DD2L_up_points, 0);
    EXPECT_EQ(t.Crosstalk.DD4L_up_points, 0);
    EXPECT_EQ(t.Crosstalk.AD2LJ_up_points, 0);
    EXPECT_EQ(t.Group_delay.AA2L_up_points, 0);
    EXPECT_EQ(t.Group_delay.DA2L_up_points, 0);
    EXPECT_EQ(t.Owner_info.Last_Modify_dt, 1.5);
    EXPECT_EQ(t.Owner_info.is_use, 1);
    EXPECT_EQ(t.Owner_info.ID, QStringLiteral("C3B67F52-18B9-458E-8735-0F32ECA1EA38"));
}

TEST(GuideFields, TestPointsModesAndSeries)
{
    // box is the point-mode check, and first and second are typed into pts1 and pts2; the
    // remaining members are what the section must hold afterwards.
    struct Case {
        bool box;
        const char* first;
        const char* second;
        int mode, series, sum1, sum2;
        const char* str1;
        const char* str2;
    };
    // Both lists empty gives mode 0 and series 0, and any non-empty list gives mode 1. Series is 2
    // only when both lists are non-empty. Sums count non-empty comma items, so "300,,1020" counts
    // 2. With the box off, both strings are cleared and every count is 0.
    const Case cases[] = {
        {true, "", "", 0, 0, 0, 0, "", ""},
        {true, "", "300,400", 1, 1, 0, 2, "", "300,400"},
        {true, "300", "", 1, 1, 1, 0, "300", ""},
        {true, "300,,1020", "400,500,600", 1, 2, 2, 3, "300,,1020", "400,500,600"},
        {false, "300", "400", 0, 0, 0, 0, "", ""},
    };
    // Every page with test points follows the same rule.
    const std::tuple<int, const char*, const char*> pages[] = {
        {2, "chk_freq_trait_pt", "edt_freq_trait_"},
        {4, "chk_total_distortion_pt", "edt_total_distortion_"},
        {9, "chk_tranLoss_pt", "edt_tranloss_"},
        {11, "chk_gd_distortion_pt", "edt_gd_distortion_"}};
    for (const auto& [page, box, prefix] : pages)
        for (const Case& k : cases) {
            FakeControls c;
            c.checks[QLatin1String(box)] = k.box;
            c.texts[QLatin1String(prefix) + QStringLiteral("pts1")] = QLatin1String(k.first);
            c.texts[QLatin1String(prefix) + QStringLiteral("pts2")] = QLatin1String(k.second);
            TTemplate t;
            // Preset to 9, so each case shows ReadGuidePage overwrites the series count, including
            // down to 0.
            t.Frequency_trait.point_series_num = t.Total_distortion.point_series_num = 9;
            t.Transfer_loss.point_series_num = t.Group_delay_distortion.point_series_num = 9;
            ReadGuidePage(c, t, page);
            const auto check = [&, page = page](const auto& s) {
                const std::string where = std::to_string(page) + " " + k.first + "|" + k.second;
                EXPECT_EQ(s.point_mode, k.mode) << where;
                EXPECT_EQ(s.point_series_num, k.series) << where;
                EXPECT_EQ(s.point_1_sum, k.sum1) << where;
                EXPECT_EQ(s.point_2_sum, k.sum2) << where;
                EXPECT_EQ(s.point_1_str, QLatin1String(k.str1)) << where;
                EXPECT_EQ(s.point_2_str, QLatin1String(k.str2)) << where;
            };
            // Only the section belonging to the page that was read is checked.
            if (page == 2)
                check(t.Frequency_trait);
            else if (page == 4)
                check(t.Total_distortion);
            else if (page == 9)
                check(t.Transfer_loss);
            else
                check(t.Group_delay_distortion);
        }
}

TEST(GuideFields, FlagsJudgeTypesAndMaskCounts)
{
    FakeControls c;
    // A checked judge box is expected to give judge_type 2 and an unchecked one 1.
    c.checks = {{"chk_noise", true},        {"chk_crosstalk", false},
                {"chk_group_delay", true},  {"chk_total_distortion", false},
                {"chk_level", false},       {"chk_level_pt", true},
                {"chk_gd_distortion", true}};
    // A mask count is the number of non-empty semicolon items: "300,0.5;2400,0.5;;" counts 2 and
    // "1,2;3,4;5,6" counts 3.
    c.texts = {{"edt_total_dis_DD2lzs", "300,0.5;2400,0.5;;"},
               {"edt_gd_distortion_AD4l", "1,2;3,4;5,6"},
               {"edt_tx_level", "-12.5"},
               {"edt_tx_frequency", "1020"}};
    TTemplate t;
    // Preset to 1 to show the build sets it back to 0 while chk_total_distortion is off.
    t.Total_distortion_zs.is_point_in_line = 1;
    // These keys have no guide field, and the build is expected to leave them as they were.
    t.Level.template_type = 7;
    t.Level.DD2L_down_points = -0.9;
    BuildGuideTemplate(c, t, 0);
    EXPECT_EQ(t.Noise.judge_type, 2);
    EXPECT_EQ(t.Crosstalk.judge_type, 1);
    EXPECT_EQ(t.Group_delay.judge_type, 2);
    EXPECT_EQ(t.Total_distortion.is_point_in_line, 0);
    EXPECT_EQ(t.Total_distortion_zs.is_point_in_line, 0);
    EXPECT_EQ(t.Level.is_point_in_line, 0);
    EXPECT_EQ(t.Group_delay_distortion.is_point_in_line, 1);
    EXPECT_EQ(t.Total_distortion_zs.DD2L_down_points, QStringLiteral("300,0.5;2400,0.5;;"));
    EXPECT_EQ(t.Total_distortion_zs.DD2L_down_point_num, 2);
    EXPECT_EQ(t.Group_delay_distortion.AD4L_down_point_num, 3);
    EXPECT_EQ(t.Level.TX_level, -12.5);
    EXPECT_EQ(t.Level.TX_frequency, 1020);
    // Left as they were.
    EXPECT_EQ(t.Level.template_type, 7);
    EXPECT_EQ(t.Level.DD2L_down_points, -0.9);

    // With chk_level_pt off, TX level and frequency become 65535 even though their fields still
    // hold -12.5 and 1020.
    c.checks[QStringLiteral("chk_level_pt")] = false;
    BuildGuideTemplate(c, t, 0);
    EXPECT_EQ(t.Level.TX_level, 65535);
    EXPECT_EQ(t.Level.TX_frequency, 65535);
}

TEST(GuideFields, FillingAPageSetsOnlyItsFields)
{
    TTemplate t;
    t.Owner_info.template_name = QStringLiteral("Line 4");
    t.Base.base_level = -0.5;
    t.Noise.judge_type = 1;
    t.Noise.AD2L_up_points = -67.25;
    t.Crosstalk.judge_type = 2;
    t.Group_delay.DA4L_up_points = 240;
    t.Return_loss.point_mode = 0;
    t.Return_loss.AA2L_down_points = QStringLiteral("300,10;3400,10");
    FakeControls c;
    // With false as the last argument, page 0 leaves edt_template_name unwritten but still fills
    // the numbers; the default call writes the name too.
    FillGuidePage(c, t, 0, false);
    EXPECT_EQ(c.texts.count(QStringLiteral("edt_template_name")), 0u);
    EXPECT_EQ(c.texts[QStringLiteral("edt_base_level")], QStringLiteral("-0.5"));
    FillGuidePage(c, t, 0);
    EXPECT_EQ(c.texts[QStringLiteral("edt_template_name")], QStringLiteral("Line 4"));
    // A fill writes only its page's controls: judge_type 1 leaves chk_noise unchecked, and
    // chk_crosstalk stays absent until page 6 is filled with judge_type 2.
    FillGuidePage(c, t, 5);
    EXPECT_FALSE(c.checks[QStringLiteral("chk_noise")]);
    EXPECT_EQ(c.texts[QStringLiteral("lbledt_noise_ad2l")], QStringLiteral("-67.25"));
    EXPECT_EQ(c.checks.count(QStringLiteral("chk_crosstalk")), 0u);
    FillGuidePage(c, t, 6);
    EXPECT_TRUE(c.checks[QStringLiteral("chk_crosstalk")]);
    FillGuidePage(c, t, 10);
    EXPECT_EQ(c.texts[QStringLiteral("lbledt_gd_da4l")], QStringLiteral("240"));
    // point_mode 0 leaves the point box unchecked, and the mask is copied across as its text.
    FillGuidePage(c, t, 7);
    EXPECT_FALSE(c.checks[QStringLiteral("chk_return_loss_pt")]);
    EXPECT_EQ(c.texts[QStringLiteral("edt_return_loss_AA2l")], QStringLiteral("300,10;3400,10"));
}

TEST(GuideFields, PreviewCarriesOnlyThePagesMasks)
{
    FakeControls c;
    // The preview reads the page's fields into view and leaves current unchanged.
    c.checks = {{"chk_total_distortion", true}, {"chk_total_distortion_pt", true}};
    c.texts = {{"edt_total_distortion_AA4l", "-40,20;0,30"},
               {"edt_total_dis_AA4lzs", "-45,22;-40,27;0,33"},
               {"edt_total_distortion_pts1", "-10,-5"},
               {"lbledt_noise_aa4l", "-50"}};
    TTemplate current;
    current.Total_distortion.DD2L_down_points = QStringLiteral("1,1");
    current.Noise.AA4L_up_points = -65;
    TTemplate view;
    // The counts 2 and 3 follow the number of semicolon items in each mask.
    ASSERT_TRUE(FillGuidePreview(c, current, 4, view));
    EXPECT_EQ(view.Total_distortion.AA4L_down_points, QStringLiteral("-40,20;0,30"));
    EXPECT_EQ(view.Total_distortion.AA4L_down_point_num, 2);
    EXPECT_EQ(view.Total_distortion_zs.AA4L_down_points, QStringLiteral("-45,22;-40,27;0,33"));
    EXPECT_EQ(view.Total_distortion_zs.AA4L_down_point_num, 3);
    EXPECT_EQ(view.Total_distortion.is_point_in_line, 1);
    EXPECT_EQ(view.Total_distortion_zs.is_point_in_line, 1);
    // The fields, not the template: an empty field is an empty mask.
    EXPECT_EQ(view.Total_distortion.DD2L_down_points, QString());
    // Point strings, mode and other pages' values are not carried over: the noise field's -50 does
    // not reach view.
    EXPECT_EQ(view.Total_distortion.point_1_str, QString());
    EXPECT_EQ(view.Total_distortion.point_mode, 0);
    EXPECT_EQ(view.Noise.AA4L_up_points, 0);
    EXPECT_EQ(current.Total_distortion.DD2L_down_points, QStringLiteral("1,1"));

    // Pages with no masks make the preview return false.
    for (int page : {0, 1, 5, 6, 10})
        EXPECT_FALSE(FillGuidePreview(c, current, page, view)) << page;
}
