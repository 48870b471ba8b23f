/*
 * Works out, without a window, the port label texts and visibility of a VF-channel record and the
 * report slot texts that follow from them. BuildPorts starts every label at its design caption
 * from kCaptions, visible, then fills values by the mode function % 4 (0 A-A, 1 A-D, 2 D-A, 3
 * D-D), moving some captions onto other labels. BuildReportSlots reads label texts back through
 * its caption callback, and its pair numbers match those moves: the signalling pairs are 8-11 in
 * A-D and D-A and 9-12 in D-D.
 */
#include "vf_result_ports.h"

#include "res_strings.h"

#include <QCoreApplication>

#include <array>
#include <vector>

namespace vf_result {

namespace {

// Translation context for every caption here; it is the same context the QT_TRANSLATE_NOOP marks
// below use, so tr finds the extracted texts.
constexpr const char* kContext = "TDetail_QV4710_ResultFrm";

// A label or tab object name with its untranslated design caption.
struct Caption {
    const char* name;
    const char* text;
};

// The form's captions of the port labels and tabs.
constexpr Caption kCaptions[] = {
    {"ts_AA_s", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Передатчик")},
    {"ts_AA_r", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Приемник")},
    {"ts_A_out_in", "A"},
    {"ts_D_out_in", "D"},
    {"lblAAs1", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Режим линии:")},
    {"lblAAs2", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Выходное сопротивление:")},
    {"lblAAs3", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Относительный уровень:")},
    {"lblAAs4", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Режим линии:")},
    {"lblAAs5", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Входное сопротивление:")},
    {"lblAAs6", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Относительный уровень:")},
    {"lblA1", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Режим линии:")},
    {"lblA3", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Сопротивление:")},
    {"lblA5", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Относительный уровень:")},
    {"lblds1", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Сопротивление:")},
    {"lblds2", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Тип кадра:")},
    {"lblds3", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Кодирование ИКМ:")},
    {"lblds4", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Линейное кодирование:")},
    {"lblds5", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Источник синхронизации:")},
    {"lblds6", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Тип сигнализации:")},
    {"lblds7", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Таймслоты передатчика:")},
    {"lblds8", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Таймслоты приемника:")},
    {"lblds9", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "ABCD свободно:")},
    {"lblds10", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "ABCD занято:")},
    {"lblds11", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "ABCD снятие трубки:")},
    {"lblds12", QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "ABCD вызов:")},
};

// Tab caption words put after "A" or "D" in the A-D and D-A modes to show which side transmits.
const char* const kTransmitter = QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Передатчик");
const char* const kReceiver = QT_TRANSLATE_NOOP("TDetail_QV4710_ResultFrm", "Приемник");
// The receive clock pair of the A-D mode.
constexpr int kReceiveClockCaption = 64933;

// Translates at call time, so the result follows whichever translator is installed when the view
// is built.
QString tr(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// Object name from prefix and number, e.g. ("lblds", 9) gives "lblds9".
QString name(const char* prefix, int n)
{
    return QString::fromLatin1(prefix) + QString::number(n);
}

// A label shows a doubled "&" of the line-mode texts as one.
QString singleAmpersand(const QString& text)
{
    // Replaces each non-overlapping "&&" from left to right, e.g. "A&&B" gives "A&B" and "&&&&"
    // gives "&&".
    QString s = text;
    return s.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

bool carriesSignalling(int frameCode)
{
    return frameCode == 0 || frameCode == 1; // frames with channel-associated signalling
}

// The six digital value labels shared by the A-D, D-A and D-D modes; their captions stay the
// design ones.
void fillDigitalPairs(PortView& v, const dv::TStr_4710_result& r)
{
    v.texts[QStringLiteral("lbldr1")] = r.d_out_r;
    v.texts[QStringLiteral("lbldr2")] = r.d_line_frame_type;
    v.texts[QStringLiteral("lbldr3")] = r.pcm_coding_type;
    v.texts[QStringLiteral("lbldr4")] = r.d_line_coding;
    v.texts[QStringLiteral("lbldr5")] = r.tx_clk_source;
    v.texts[QStringLiteral("lbldr6")] = r.signal_type;
}

// Makes a caption/value pair visible and sets only the value text, so a caller that moves a
// caption must set it separately.
void show(PortView& v, const QString& caption, const QString& value, const QString& text)
{
    v.visible[caption] = true;
    v.visible[value] = true;
    v.texts[value] = text;
}

} // namespace

// Caption and value names alternate, so slot 2k is a caption and 2k+1 its value.
const std::array<const char*, 14> kSettingSlotNames{
    "lbliStart",     "lblStart",     "lbliStop",     "lblStop",      "lbliDuration",
    "lblDuration",   "lbliDevice",   "lblDevice",    "lbliFunction", "lblFunction",
    "lbliBaseLevel", "lblBaseLevel", "lbliBaseFreq", "lblBaseFreq"};

// Linear search by object name; value labels and unknown names have no entry and give an empty
// text, which is how BuildPorts blanks the value labels.
QString PortDesignCaption(const QString& labelName)
{
    for (const Caption& c : kCaptions)
        if (labelName == QLatin1String(c.name))
            return tr(c.text);
    return {};
}

const std::vector<QString>& PortLabelNames()
{
    // Built once on first call; order is lblAAs/lblAAr pairs 1-6 interleaved, lblA1-6, then
    // lblds/lbldr pairs 1-12 interleaved, 42 names in all.
    static const std::vector<QString> names = [] {
        std::vector<QString> n;
        for (int i = 1; i <= 6; ++i) {
            n.push_back(name("lblAAs", i));
            n.push_back(name("lblAAr", i));
        }
        for (int i = 1; i <= 6; ++i)
            n.push_back(name("lblA", i));
        for (int i = 1; i <= 12; ++i) {
            n.push_back(name("lblds", i));
            n.push_back(name("lbldr", i));
        }
        return n;
    }();
    return names;
}

QString ReceiveImpedanceText(const QString& stored, const QString& descKey, const QString& previous)
{
    const QString highZChinese = QStringLiteral("高阻");
    const QString highZ = QStringLiteral("HI-Z");
    // Only the two high-impedance words are rewritten; e.g. "600" comes back unchanged under any
    // key.
    if (stored != highZChinese && stored != highZ)
        return stored;
    if (descKey == QLatin1String("simple_chinese"))
        return highZChinese;
    if (descKey == QLatin1String("english_desc"))
        return highZ;
    return previous;
}

PortView BuildPorts(const dv::TStr_4710_result& r, int function, const QString& descKey)
{
    PortView v;
    // Every label starts at its design caption and visible, so each mode sets only what differs
    // from the form.
    for (const QString& n : PortLabelNames()) {
        v.texts[n] = PortDesignCaption(n);
        v.visible[n] = true;
    }
    for (int i = 8; i <= 12; ++i) { // the form shows pairs 8-12 only when asked
        v.visible[name("lblds", i)] = false;
        v.visible[name("lbldr", i)] = false;
    }
    v.aTab = PortDesignCaption(QStringLiteral("ts_A_out_in"));
    v.dTab = PortDesignCaption(QStringLiteral("ts_D_out_in"));
    // Out-of-range codes keep the design state with page AA.
    if (function < 0 || function > 7)
        return v;
    // Codes 4-7 repeat the modes of 0-3, e.g. function 6 is D-A like 2.
    const int mode = function % 4;
    // The value labels are empty on the form.
    const QString rxImpedance = ReceiveImpedanceText(r.rx_a_in_r, descKey, QString());
    if (mode == 0) { // A-A
        v.page = PortPage::AA;
        v.texts[QStringLiteral("lblAAr1")] = singleAmpersand(r.tx_a_linemode);
        v.texts[QStringLiteral("lblAAr2")] = r.tx_a_out_r;
        v.texts[QStringLiteral("lblAAr3")] = r.tx_a_relative_elevel;
        v.texts[QStringLiteral("lblAAr4")] = singleAmpersand(r.rx_a_linemode);
        v.texts[QStringLiteral("lblAAr5")] = rxImpedance;
        v.texts[QStringLiteral("lblAAr6")] = r.rx_a_relative_elevel;
        return v;
    }

    v.page = PortPage::D;
    fillDigitalPairs(v, r);
    // Frame codes 0 and 1 add the four ABCD pairs; with other frames they stay hidden.
    const bool signalling = carriesSignalling(r.d_line_frame_type_code);
    // In the order of the ABCD caption labels lblds9-12 of the form.
    const std::array<const QString*, 4> words{&r.abcd_idle, &r.abcd_use, &r.abcd_off_hook, &r.abcd_ring};
    if (mode == 3) { // D-D
        // D-D has no analogue side, so the A tab is hidden, and pairs 8-12 keep their design
        // captions.
        v.dTab = QStringLiteral("D") + QStringLiteral("口");
        v.aTabVisible = false;
        v.texts[QStringLiteral("lbldr7")] = r.tx_slot;
        show(v, QStringLiteral("lblds8"), QStringLiteral("lbldr8"), r.rx_slot);
        if (signalling)
            for (int i = 0; i < 4; ++i)
                show(v, name("lblds", 9 + i), name("lbldr", 9 + i), *words[std::size_t(i)]);
        return v;
    }

    if (mode == 1) { // A-D: the analogue side transmits
        v.aTab = QStringLiteral("A") + tr(kTransmitter);
        v.dTab = QStringLiteral("D") + tr(kReceiver);
        // The generic lblA3 caption becomes the AA page's transmit-side impedance caption
        // (lblAAs2).
        v.texts[QStringLiteral("lblA3")] = PortDesignCaption(QStringLiteral("lblAAs2"));
        v.texts[QStringLiteral("lblA2")] = singleAmpersand(r.tx_a_linemode);
        v.texts[QStringLiteral("lblA4")] = r.tx_a_out_r;
        v.texts[QStringLiteral("lblA6")] = r.tx_a_relative_elevel;
        v.texts[QStringLiteral("lblds5")] = qv::ResString(kReceiveClockCaption);
        // Moves the receive-slot caption into pair 7, which holds rx_slot in this mode; it must
        // run before the signalling loop below overwrites lblds8.
        v.texts[QStringLiteral("lblds7")] = v.texts[QStringLiteral("lblds8")];
        v.texts[QStringLiteral("lbldr7")] = r.rx_slot;
    } else { // D-A: the analogue side receives
        v.aTab = QStringLiteral("A") + tr(kReceiver);
        v.dTab = QStringLiteral("D") + tr(kTransmitter);
        // ts_A_out_in is placed after ts_D_out_in in the D-A order.
        v.aTabSecond = true;
        // lblAAs5 is the AA page's receive-side impedance caption, matching rxImpedance in lblA4.
        v.texts[QStringLiteral("lblA3")] = PortDesignCaption(QStringLiteral("lblAAs5"));
        v.texts[QStringLiteral("lblA2")] = singleAmpersand(r.rx_a_linemode);
        v.texts[QStringLiteral("lblA4")] = rxImpedance;
        v.texts[QStringLiteral("lblA6")] = r.rx_a_relative_elevel;
        v.texts[QStringLiteral("lbldr7")] = r.tx_slot;
    }
    // Shifts the ABCD captions up one pair, 9-12 to 8-11, and shows pairs 8-11 with the four
    // words; pair 12 stays hidden. E.g. lblds8 gets lblds9's caption and lbldr8 gets abcd_idle.
    if (signalling)
        for (int i = 0; i < 4; ++i) {
            v.texts[name("lblds", 8 + i)] = v.texts[name("lblds", 9 + i)];
            show(v, name("lblds", 8 + i), name("lbldr", 8 + i), *words[std::size_t(i)]);
        }
    return v;
}

dv::TShareData BuildReportSlots(int function, int frameCode,
                                const std::function<QString(const QString& name)>& caption)
{
    dv::TShareData d;
    // Slots 0-13 take the settings pairs; 14-17 are not set here, and the count starts at 18, past
    // them.
    for (std::size_t i = 0; i < kSettingSlotNames.size(); ++i)
        d.texts[i] = caption(QString::fromLatin1(kSettingSlotNames[i]));
    d.count = 18;
    // Out-of-range codes give only the settings slots.
    if (function < 0 || function > 7)
        return d;

    std::size_t slot = 18;
    // Writes a caption and then a value at the next two slots; single folds "&&" in the value,
    // used for the line-mode values (AA pairs 1 and 4, lblA2).
    const auto pair = [&](const QString& label, const QString& value, bool single = false) {
        d.texts[slot++] = caption(label);
        d.texts[slot++] = single ? singleAmpersand(caption(value)) : caption(value);
    };
    // Tab caption with a colon after it, e.g. "D" becomes "D:".
    const auto tab = [&](const char* sheet) { return caption(QString::fromLatin1(sheet)) + u':'; };
    const bool signalling = carriesSignalling(frameCode);
    switch (function % 4) {
    case 0:
        // Six AA pairs fill slots 18-29.
        for (int i = 1; i <= 6; ++i)
            pair(name("lblAAs", i), name("lblAAr", i), i == 1 || i == 4);
        d.count = 30;
        d.texts[48] = tab("ts_AA_s");
        d.texts[49] = tab("ts_AA_r");
        break;
    case 1:
    case 2:
        // Three A pairs (lblA1/2, 3/4, 5/6) fill 18-23, seven digital pairs 24-37, and with
        // signalling pairs 8-11, where BuildPorts moved the ABCD rows, fill 38-45.
        for (int i = 1; i <= 5; i += 2)
            pair(name("lblA", i), name("lblA", i + 1), i == 1);
        for (int i = 1; i <= 7; ++i)
            pair(name("lblds", i), name("lbldr", i));
        if (signalling)
            for (int i = 8; i <= 11; ++i)
                pair(name("lblds", i), name("lbldr", i));
        d.count = signalling ? 48 : 42;
        d.texts[48] = tab("ts_A_out_in");
        d.texts[49] = tab("ts_D_out_in");
        break;
    default:
        // Eight digital pairs fill 18-33 and, with signalling, pairs 9-12 fill 34-41; both tab
        // slots get the D tab caption because the A tab is hidden in D-D.
        for (int i = 1; i <= 8; ++i)
            pair(name("lblds", i), name("lbldr", i));
        if (signalling)
            for (int i = 9; i <= 12; ++i)
                pair(name("lblds", i), name("lbldr", i));
        d.count = signalling ? 42 : 36;
        d.texts[48] = tab("ts_D_out_in");
        d.texts[49] = d.texts[48];
        break;
    }
    return d;
}

} // namespace vf_result
