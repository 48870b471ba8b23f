#pragma once
// The QV4730 line-parameter window's rules, without a window: the texts of
// its value labels, the channel and status rows, the bits page by software
// version, and the per-tone chart pages' view (page reset, the full-view
// toggle, the tone and value labels, the cursor line) with the one
// TGraph_tone bound to the page last shown.
#include "adsl_param.h"
#include "graph_tone.h"
#include "u_display_records.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace lineparm {

// TToneView.trace of each chart page.
enum Trace : std::uint8_t { kSnr = 0, kHlog = 1, kBits = 2 };

// Every value label ("txt" + column) with the current record's text.
std::vector<adsl::LabelText> RecordTexts();

// The channel and status rows of the basic-analysis page.
struct LineRows {
    bool adsl2 = false;   // the channel row shows the status; the status row is hidden
    QString channelValue; // txtr_line_channel
    QString statusValue;  // txtr_line_status (shown only without adsl2)
};
LineRows BasicLineRows(std::int32_t adslStandCode, const dv::TLine_basic_analysis& line);

// The bits page is there from software version "1.2" on, compared as text
// (as the record writer decided whether the instrument sent bits).
bool ShowsBitsPage(const QString& softwareVersion);

// 512 tones when the trimmed, upper-cased line mode begins with "ADSL2".
bool Is512Tones(const QString& lineMode);

// The view a chart page starts with: tones 0 to 100, cursor 10, step 10;
// the value-axis increment of the page (bits 5, SNR and Hlog 0). The width
// the full-view toggle keeps and the last step direction carry over.
TToneView PageReset(const TToneView& previous, Trace trace, const QString& lineMode);

// The full-view button: all tones, or back to the window shown before with
// the cursor 10 tones into it. True when the view now shows all tones.
bool ToggleFullView(TToneView& view);
// The button's caption for the state: "Лучшее(&B)" in full view, else "Все(&Q)".
QString FullViewCaption(const TToneView& view);

// After a step: the axes and the trace are drawn again when the window moved
// (or stands at an end of the tone axis).
bool StepNeedsRedraw(const TToneView& view);

// "Номер тона[10]:".
QString ToneLabelText(double tone);

// What shows the value label.
enum class ValueEvent { PageShow, Step, FullView, MouseMove };
// The value of the trace at the cursor's tone; 0 off the stored tones.
float ToneValue(const dv::TGraph& graph, Trace trace, double cursor);
// "%7.2f" on the SNR and Hlog pages; on the bits page the value as a plain
// number, followed by "Bits" on a page show, or its whole part followed by
// "Bits" on a step.
QString ValueLabelText(const dv::TGraph& graph, Trace trace, double cursor, ValueEvent event);

// The two points of the cursor line, from the bottom of the value axis to its top.
std::vector<TTonePoint> CursorLine(const TToneView& view);

// The one TGraph_tone of the window: made on first use for the view's trace,
// bound to that page's chart and series by the binder; freed on every page
// show and when the window closes.
class TToneGraphHolder {
  public:
    using Binder = std::function<std::unique_ptr<TGraph_tone>(Trace trace)>;
    explicit TToneGraphHolder(Binder binder) : binder_(std::move(binder)) {}

    TGraph_tone& GetToneGraph(const TToneView& view);
    void Free() { graph_.reset(); }
    bool Exists() const { return graph_ != nullptr; }
    // The trace the instance was made for.
    Trace BoundTrace() const { return bound_; }

  private:
    Binder binder_;
    std::unique_ptr<TGraph_tone> graph_;
    Trace bound_ = kSnr;
};

} // namespace lineparm
