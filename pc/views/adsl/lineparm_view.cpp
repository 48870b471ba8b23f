/*
 * Turns the current record's global structures and the per-tone chart's view state into the texts,
 * rows and view changes that the line-parameter window shows, with no widget code involved.
 * PageReset sets up the TToneView that a chart page starts from. The window keeps that view,
 * changes it through ToggleFullView and the stepping in TGraph_tone, and asks StepNeedsRedraw
 * whether to draw the chart again. ToneValue and ValueLabelText read the stored graph at the
 * view's cursor, and CursorLine gives the two points that the caller draws. TToneGraphHolder
 * creates its single TGraph_tone lazily through the binder and remembers the trace it was made for
 * until Free.
 */
#include "lineparm_view.h"

#include "adsl_layout.h"
#include "pascal_format.h"
#include "res_strings.h"

#include <cmath>

namespace lineparm {

namespace {

// Resource texts: "Все", "Лучшее", "Номер тона".
constexpr int kAllText = 64828;
constexpr int kBestText = 64829;
constexpr int kToneText = 64830;

// A fresh page shows the window from tone 0 to tone 100. prev_end starts at 110, not 100, so right
// after PageReset prev_end differs from window_end and StepNeedsRedraw returns true.
constexpr double kFirstWindowEnd = 100;
constexpr int kFirstPrevEnd = 110;
constexpr int kToneStep = 10;
constexpr float kFirstCursor = 10;
constexpr float kFirstTop = 100;
// These are value-axis heights used until a range function rewrites the view. The dB pages span 90
// and the bits page spans 22.5.
constexpr float kDbSpan = 90;
constexpr float kBitsSpan = 22.5f;
constexpr float kBitsIncrement = 5;

// Truncates toward zero, so 12.9 becomes 12 and -0.7 becomes -0.0. NaN and infinity give 0, so the
// index cast in ToneValue only ever sees a finite value.
double WholePart(double value)
{
    return std::isfinite(value) ? std::trunc(value) : 0;
}

} // namespace

// Pairs each value label's object name, read as Latin-1, with its text from the current record
// globals. Callers look entries up by name, so the list order carries no meaning. The aliases t, k
// and a only shorten the lines.
std::vector<adsl::LabelText> RecordTexts()
{
    const auto L = [](const char* name, const QString& text) {
        return adsl::LabelText{QString::fromLatin1(name), text};
    };
    const dv::TTrans_annlysis& t = TTrans_annlysis;
    const dv::TLink_analysis& k = TLink_analysis;
    const dv::TAlarm_analysis& a = TAlarm_analysis;
    return {
        L("txt_Record_Name", TPublicInfo.record_name),
        L("txts_function_type", TQv4730_setinnfo.function_type),
        L("txtTest_start_time", TPublicInfo.start_time),
        L("txtTest_stop_time", TPublicInfo.stop_time),
        L("txtr_test_seconds", TPublicInfo.test_duration),
        L("txts_adsl_stand", TQv4730_setinnfo.adsl_stand),
        L("txts_down_trans_speed_limit", TQv4730_setinnfo.down_trans_speed_limit),
        L("txts_down_noise_admit_limit", TQv4730_setinnfo.down_noise_admit_limit),
        L("txts_down_chunnel_admit_limit", TQv4730_setinnfo.down_chunnel_admit_limit),
        L("txtr_line_mode", TLine_basic_analysis.line_mode),
        L("txtr_lin_bit_rates_up", t.lin_bit_rates_up),
        L("txtr_lin_bit_rates_down", t.lin_bit_rates_down),
        L("txtr_lin_max_rates_up", t.lin_max_rates_up),
        L("txtr_lin_max_rates_down", t.lin_max_rates_down),
        L("txtr_line_capacity_up", t.line_capacity_up),
        L("txtr_line_capacity_down", t.line_capacity_down),
        L("txtr_line_atten_up", t.line_atten_up),
        L("txtr_line_atten_down", t.line_atten_down),
        L("txtr_line_SNR_up", t.line_SNR_up),
        L("txtr_line_SNR_down", t.line_SNR_down),
        L("txtr_line_tran_up", t.line_tran_up),
        L("txtr_line_tran_down", t.line_tran_down),
        L("txtr_line_LOS", k.line_LOS),
        L("txtr_line_LOF", k.line_LOF),
        L("txtr_line_ES_up", k.line_ES_up),
        L("txtr_line_ES_down", k.line_ES_down),
        L("txtr_line_SES_up", k.line_SES_up),
        L("txtr_line_SES_down", k.line_SES_down),
        L("txtr_line_UAS_up", k.line_UAS_up),
        L("txtr_line_UAS_down", k.line_UAS_down),
        L("txtr_line_SF_up", k.line_SF_up),
        L("txtr_line_SF_down", k.line_SF_down),
        L("txtr_line_SFErr_up", k.line_SFErr_up),
        L("txtr_line_SFErr_down", k.line_SFErr_down),
        L("txtr_line_RS_up", k.line_RS_up),
        L("txtr_line_RS_down", k.line_RS_down),
        L("txtr_line_RSCorr_up", k.line_RSCorr_up),
        L("txtr_line_RSCorr_down", k.line_RSCorr_down),
        L("txtr_line_RSUnCorr_up", k.line_RSUnCorr_up),
        L("txtr_line_RSUnCorr_down", k.line_RSUnCorr_down),
        L("txtr_line_bit_Errors_up", k.line_bit_Errors_up),
        L("txtr_line_bit_Errors_down", k.line_bit_Errors_down),
        L("txtr_line_CRC", k.line_CRC),
        L("txtr_line_HEC_up", k.line_HEC_up),
        L("txtr_line_HEC_down", k.line_HEC_down),
        L("txtr_line_OCD_up", k.line_OCD_up),
        L("txtr_line_OCD_down", k.line_OCD_down),
        L("txtr_line_NCD_up", k.line_NCD_up),
        L("txtr_line_NCD_down", k.line_NCD_down),
        L("txtr_line_totoals_cells_up", k.line_totoals_cells_up),
        L("txtr_line_totoals_cells_down", k.line_totoals_cells_down),
        L("txtr_line_data_cells_up", k.line_data_cells_up),
        L("txtr_line_data_cells_down", k.line_data_cells_down),
        L("txtr_line_drop_cells_down", k.line_drop_cells_down),
        L("txtr_down_trans_speed_count", a.down_trans_speed_count),
        L("txtr_down_noise_admit_count", a.down_noise_admit_count),
        L("txtr_down_chunnel_admit_count", a.down_chunnel_admit_count),
    };
}

LineRows BasicLineRows(std::int32_t adslStandCode, const dv::TLine_basic_analysis& line)
{
    LineRows rows;
    // UsesAdsl2Layout decides from both the stand code and the line mode. In that layout the
    // channel row takes the status text, and statusValue is still filled whatever the layout.
    rows.adsl2 = UsesAdsl2Layout(adslStandCode, line.line_mode);
    rows.channelValue = rows.adsl2 ? line.line_status : line.line_channel;
    rows.statusValue = line.line_status;
    return rows;
}

bool ShowsBitsPage(const QString& softwareVersion)
{
    // This is QString ordering, not numeric. "2.0" and "1.2.1" show the page, but "1.10" hides it,
    // because its third character '1' sorts before '2'.
    return !(softwareVersion < QLatin1String("1.2"));
}

bool Is512Tones(const QString& lineMode)
{
    // For example, " adsl2+ " becomes "ADSL2+", whose first five characters are "ADSL2", so the
    // result is true. Plain "ADSL" gives "ADSL" and the result is false.
    return lineMode.trimmed().toUpper().left(5) == QLatin1String("ADSL2");
}

TToneView PageReset(const TToneView& previous, Trace trace, const QString& lineMode)
{
    // Starting from the previous view is what lets saved_width and step_back carry over. Every
    // other field the page relies on is set below.
    TToneView v = previous;
    v.is_512 = Is512Tones(lineMode) ? 1 : 0;
    v.trace = trace;
    v.window_end = int(kFirstWindowEnd);
    v.prev_end = kFirstPrevEnd;
    v.x_step = kToneStep;
    v.window_width = int(kFirstWindowEnd);
    v.cursor = kFirstCursor;
    v.full_view = 0;
    v.y_top = kFirstTop;
    v.y_span = trace == kBits ? kBitsSpan : kDbSpan;
    // Each page its own increment: whole bits in fives, dB as the chart chooses.
    v.y_step = trace == kBits ? kBitsIncrement : 0;
    return v;
}

// The current window is moved into prev_end and saved_width before the branch, so leaving full
// view restores what entering saved. Example in 512 mode: end 150 and width 100 on entry become
// end 520 and width 520. On leaving, end 150 and width 100 come back, the cursor goes to
// 150-100+10=60, and prev_end becomes 520.
bool ToggleFullView(TToneView& view)
{
    const std::int32_t earlierEnd = view.prev_end;
    const std::int32_t earlierWidth = view.saved_width;
    view.prev_end = view.window_end;
    view.saved_width = view.window_width;
    if (view.full_view == 1) {
        view.full_view = 0;
        view.window_end = earlierEnd;
        view.window_width = earlierWidth;
        view.cursor = float(earlierEnd - earlierWidth + kToneStep);
        return false;
    }
    view.full_view = 1;
    view.window_end = ToneAxisLimit(view);
    view.window_width = ToneAxisLimit(view);
    return true;
}

QString FullViewCaption(const TToneView& view)
{
    // The caption follows the state after the toggle. The (&B) and (&Q) suffixes give the button
    // its keyboard mnemonic.
    return view.full_view == 1 ? qv::ResString(kBestText) + QStringLiteral("(&B)")
                               : qv::ResString(kAllText) + QStringLiteral("(&Q)");
}

bool StepNeedsRedraw(const TToneView& view)
{
    // Besides a real move, a window end at either tone-axis limit (520 or 260) forces a redraw. A
    // window pinned at the right end therefore redraws even though prev_end equals window_end.
    return view.prev_end != view.window_end || view.window_end == 520 || view.window_end == 260;
}

QString ToneLabelText(double tone)
{
    return qv::ResString(kToneText) + u'[' + adsl::GeneralFloat(tone) + QStringLiteral("]:");
}

float ToneValue(const dv::TGraph& graph, Trace trace, double cursor)
{
    const double tone = WholePart(cursor);
    // kToneCount bounds every stored array. Tones outside 0 to kToneCount-1 read as 0 instead of
    // indexing.
    if (tone < 0 || tone >= double(dv::kToneCount))
        return 0;
    const auto i = static_cast<std::size_t>(tone);
    // Only Hlog and Bits have their own arrays; any other trace value reads the SNR array. A
    // cursor of 10.6 reads index 10.
    switch (trace) {
    case kHlog:
        return graph.hlog_values[i];
    case kBits:
        return graph.bits_values[i];
    default:
        return graph.snr_values[i];
    }
}

QString ValueLabelText(const dv::TGraph& graph, Trace trace, double cursor, ValueEvent event)
{
    const float value = ToneValue(graph, trace, cursor);
    // SNR and Hlog use a field width of 7 with two decimals, so 3.5 becomes "   3.50".
    if (trace != kBits)
        return PascalFormat(QStringLiteral("%7.2f"), {double(value)});
    // For bits, a page show gives GeneralFloat plus "Bits". A step truncates the value, so 7.9
    // becomes "7Bits". Full view and mouse move give the plain number with no suffix.
    switch (event) {
    case ValueEvent::PageShow:
        return adsl::GeneralFloat(value) + QStringLiteral("Bits");
    case ValueEvent::Step:
        return QString::number(static_cast<long long>(WholePart(value))) + QStringLiteral("Bits");
    default:
        return adsl::GeneralFloat(value);
    }
}

std::vector<TTonePoint> CursorLine(const TToneView& view)
{
    const QColor blue(0, 0, 255);
    const double x = view.cursor;
    // Both points share the cursor's x. With y_top 100 and y_span 90, the line runs from 10 to
    // 100.
    return {{x, double(view.y_top) - double(view.y_span), blue}, {x, double(view.y_top), blue}};
}

TGraph_tone& TToneGraphHolder::GetToneGraph(const TToneView& view)
{
    // The binder runs once per instance, and bound_ is recorded only then. Later calls with
    // another trace return the same instance until Free.
    if (!graph_) {
        bound_ = Trace(view.trace);
        graph_ = binder_(bound_);
    }
    return *graph_;
}

} // namespace lineparm
