/*
 * Builds, once, the table of viewer choice rows from a compact family table plus a crosstalk
 * generator, and reads one row's values out of a template. makeChoices expands each Family into
 * one row per interface pair and wire count, and inserts the crosstalk rows just before the
 * return-loss family so the table follows page order. ViewChoices caches the table in a
 * function-local static and FindViewChoice searches it by button name. ChoiceValues picks the
 * section, works out the inside flag from the colour key and fills the value list or point lists
 * the row's routine needs, reading each point list together with its matching _point_num key.
 */
#include "view_template_choices.h"

#include "u_RWTemplate.h"

namespace {

const char* const kPairs[] = {"AA", "AD", "DA", "DD"};

QString pairCaption(const char* pair)
{
    // For example "AD" gives "A-D".
    return QString(QLatin1Char(pair[0])) + QLatin1Char('-') + QLatin1Char(pair[1]);
}

// A page whose buttons are <prefix><pair><4|2>l, reading <pair><n>L keys.
struct Family {
    const char* prefix;
    TDrawType page;
    int pairs; // AA only (1), AA AD DA (3) or all four
    ChoiceRoutine routine;
    const char* section;
    const char* upSuffix;   // "_up_points" or nullptr
    const char* downSuffix; // "_down_points" or nullptr
    double yMargin, xMargin, yMax, yMin, xMax, xMin;
    const char* leftTitle;
    const char* bottomTitle;
    int crossing;
    const char* colourKey;
};

// clang-format off
const Family kFamilies[] = {
    {"rb_level", dtLevel, 4, ChoiceRoutine::LimitLine, "Level", "_up_points", "_down_points",
     0.3, 0.3, 0, 0, 3800, 200, "dB", "Hz", 1, "is_point_in_line"},
    {"rb_freq_tait", dtFreqTrait, 4, ChoiceRoutine::TwoMask, "Frequency_trait", "_up_points", "_down_points",
     0.2, 0, 0, 0, 4000, 0, "dB", "Hz", 0, "is_point_in_line"},
    {"rb_Level_trait", dtLevelTrait, 4, ChoiceRoutine::TwoMask, "Level_trait", "_up_points", "_down_points",
     0.4, 0, 0, 0, 10, -60, "dB", "dBm0", 1, "is_point_in_line"},
    {"rb_total_dis", dtTotalDistortion, 4, ChoiceRoutine::LowerMask, "Total_distortion", nullptr, "_down_points",
     0, 0, 40, 0, 10, -60, "dB", "dBm0", 0, "is_point_in_line"},
    {"rb_noise", dtNoise, 4, ChoiceRoutine::LimitLine, "Noise", "_up_points", nullptr,
     0, 0, 0, 0, 1, 1, "dBm0p", "", 0, "judge_type"},
    {"rb_return_loss", dtReturnLoss, 1, ChoiceRoutine::LowerMask, "Return_loss", nullptr, "_down_points",
     0, 0, 40, 0, 3800, 0, "dB", "Hz", 0, "is_point_in_line"},
    {"rb_conver_loss", dtConverLoss, 1, ChoiceRoutine::LowerMask, "Conversion_loss", nullptr, "_down_points",
     0, 0, 70, 0, 3800, 0, "dB", "Hz", 0, "is_point_in_line"},
    {"rb_trans_loss", dtTransferLoss, 1, ChoiceRoutine::LowerMask, "Transfer_loss", nullptr, "_down_points",
     0, 0, 70, 0, 3800, 0, "dB", "Hz", 0, "is_point_in_line"},
    {"rb_grpdelay", dtGrpDelay, 3, ChoiceRoutine::LimitLine, "Group_delay", "_up_points", nullptr,
     0, 0, 0, 0, 3800, 200, "\u03bcs", "Hz", 0, "judge_type"},
    // The group-delay distortion limits are kept under "_down" and drawn as an upper mask.
    {"rb_gd_distortion", dtGDDistortion, 3, ChoiceRoutine::Mask, "Group_delay_distortion", "_down_points", nullptr,
     0, 0, 2, 0, 3000, 0, "ms", "Hz", 0, "is_point_in_line"},
};
// clang-format on

ViewChoice crosstalk(QString button, ChoiceGroup group, const char* pair, bool twoWire, QString key)
{
    // Value-initialisation leaves the margins and y defaults at zero and the down key empty, so a
    // crosstalk row draws a single limit line from upKey.
    ViewChoice c{};
    c.button = std::move(button);
    c.page = dtCrosstalk;
    c.group = group;
    c.pair = pairCaption(pair);
    c.twoWire = twoWire;
    c.routine = ChoiceRoutine::LimitLine;
    c.section = "Crosstalk";
    c.upKey = std::move(key);
    c.xMax = 1;
    c.xMin = 1;
    c.colourKey = "judge_type";
    return c;
}

std::vector<ViewChoice> makeChoices()
{
    std::vector<ViewChoice> out;
    // Only the first f.pairs entries of kPairs are used, so pairs = 1 gives AA and pairs = 3 gives
    // AA, AD and DA.
    auto addFamily = [&](const Family& f) {
        for (int p = 0; p < f.pairs; ++p) {
            for (int wires : {4, 2}) {
                // For the pair AD with two wires keyHead is "AD2L", the button "rb_levelAD2l" and
                // the upper key "AD2L_up_points".
                const QString keyHead = QStringLiteral("%1%2L").arg(QLatin1String(kPairs[p])).arg(wires);
                ViewChoice c{};
                c.button = QLatin1String(f.prefix) + QLatin1String(kPairs[p]) + QString::number(wires) + u'l';
                c.page = f.page;
                c.group = ChoiceGroup::Pair;
                c.pair = pairCaption(kPairs[p]);
                c.twoWire = wires == 2;
                c.routine = f.routine;
                c.section = f.section;
                if (f.upSuffix)
                    c.upKey = keyHead + QLatin1String(f.upSuffix);
                if (f.downSuffix)
                    c.downKey = keyHead + QLatin1String(f.downSuffix);
                c.yMargin = f.yMargin;
                c.xMargin = f.xMargin;
                c.yMaxDefault = f.yMax;
                c.yMinDefault = f.yMin;
                c.xMax = f.xMax;
                c.xMin = f.xMin;
                c.leftTitle = QString::fromUtf8(f.leftTitle);
                c.bottomTitle = QString::fromUtf8(f.bottomTitle);
                c.crossing = f.crossing;
                c.colourKey = f.colourKey;
                // Return loss allows less on a two-wire line.
                if (f.page == dtReturnLoss && wires == 2)
                    c.yMaxDefault = 20;
                out.push_back(std::move(c));
            }
        }
    };
    for (const Family& f : kFamilies) {
        // Crosstalk has no Family entry; its rows are pushed here so they land between noise and
        // return loss.
        if (f.page == dtReturnLoss) {
            // The crosstalk page comes before return loss.
            const char* const back[] = {"rb_backAA", "rb_backAD", "rb_BackDA", "rb_BackDD"};
            for (int p = 0; p < 4; ++p)
                out.push_back(crosstalk(QLatin1String(back[p]), ChoiceGroup::GoAndReturn, kPairs[p], false,
                                        QLatin1String(kPairs[p]) + QLatin1String("4L_up_points")));
            // Wires outer, then pair, then far end before near end. For example wires 2, pair DA
            // and 'j' give the button "rb_talk2ldaj", the key "DA2LJ_up_points", group Talk2 and
            // twoWire true.
            for (int wires : {4, 2})
                for (int p = 0; p < 4; ++p)
                    for (char end : {'y', 'j'}) {
                        const QString pair = QLatin1String(kPairs[p]);
                        out.push_back(crosstalk(QStringLiteral("rb_talk%1l%2%3")
                                                    .arg(wires)
                                                    .arg(pair.toLower())
                                                    .arg(QLatin1Char(end)),
                                                wires == 4 ? ChoiceGroup::Talk4 : ChoiceGroup::Talk2,
                                                kPairs[p], end == 'j',
                                                QStringLiteral("%1%2L%3_up_points")
                                                    .arg(pair)
                                                    .arg(wires)
                                                    .arg(QChar(end).toUpper())));
                    }
        }
        addFamily(f);
    }
    return out;
}

QString pointNumKey(const QString& pointsKey)
{
    QString k = pointsKey;
    // "AA4L_up_points" becomes "AA4L_up_point_num".
    k.replace(QLatin1String("_points"), QLatin1String("_point_num"));
    return k;
}

TArrPoint mask(const TTemplate& tpl, const char* section, const QString& key)
{
    // The Latin-1 copies are held in locals so their constData pointers stay valid during both
    // template reads.
    const QByteArray listKey = key.toLatin1();
    const QByteArray numKey = pointNumKey(key).toLatin1();
    return ReadMaskPoints(int(TemplateNumber(tpl, section, numKey.constData())),
                          TemplateText(tpl, section, listKey.constData()));
}

} // namespace

const std::vector<ViewChoice>& ViewChoices()
{
    // Built on the first call; C++ guarantees the static is initialised once even when threads
    // race.
    static const std::vector<ViewChoice> table = makeChoices();
    return table;
}

const ViewChoice* FindViewChoice(const QString& button)
{
    // Linear search; an unknown button gives nullptr.
    for (const ViewChoice& c : ViewChoices())
        if (c.button == button)
            return &c;
    return nullptr;
}

ChoiceDrawing ChoiceValues(const ViewChoice& c, const TTemplate& tpl, bool sineMethod)
{
    const char* section = c.section;
    // Only the total-distortion page changes section with the method; every other page ignores
    // sineMethod.
    if (c.page == dtTotalDistortion && !sineMethod)
        section = "Total_distortion_zs";
    ChoiceDrawing d{c.routine, {}, {}, {}, false};
    const int flag = int(TemplateNumber(tpl, section, c.colourKey));
    // Any flag value other than the key's inside value, including a missing key read as zero,
    // counts as outside.
    d.inside = QLatin1String(c.colourKey) == QLatin1String("judge_type") ? flag == 2 : flag == 1;
    switch (c.routine) {
    case ChoiceRoutine::LimitLine:
        // Upper key first, then lower; empty keys are skipped, so level rows give two values while
        // noise, group delay and crosstalk give one.
        for (const QString& key : {c.upKey, c.downKey})
            if (!key.isEmpty())
                d.values.push_back(TemplateNumber(tpl, section, key.toLatin1().constData()));
        break;
    case ChoiceRoutine::TwoMask:
        // The upper mask comes from upKey and the lower list goes into points, matching the field
        // comments of ChoiceDrawing.
        d.upper = mask(tpl, section, c.upKey);
        d.points = mask(tpl, section, c.downKey);
        break;
    case ChoiceRoutine::LowerMask:
        d.points = mask(tpl, section, c.downKey);
        break;
    case ChoiceRoutine::Mask:
        d.points = mask(tpl, section, c.upKey);
        break;
    }
    return d;
}
