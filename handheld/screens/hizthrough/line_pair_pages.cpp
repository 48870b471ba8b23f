/*
 * Builds the result pages that show a shared LinePairSource one line at a time. The four list
 * pages copy each line's figures into their row model, in line-index order, and then redraw the
 * table. The menu pages are made with a list of buttons, and each click goes to the subclass's
 * Run. Run opens a modal view on the frame analysis or event log of the button's line, and does
 * nothing when that line has none. All the pages hold the same source through a shared_ptr, so the
 * source lives as long as any page that reads it.
 */
#include "line_pair_pages.h"

#include "CSkinButton.h"
#include "event_chart_pages.h"
#include "frame_word_views.h"
#include "list_ctrl.h"
#include "sys_colors.h"
#include "timeslot_map_dlg.h"

#include <algorithm>

namespace {

// Row height for the error, M.2100 and signal lists; the alarm list uses the shorter height below.
constexpr int kRowHeight = 25;
constexpr int kAlarmRowHeight = 22;

// Every line's figures, in line order.
template <class Figures, class Read>
std::vector<Figures> readLines(const LinePairSource& source, LineSet lines, Read read)
{
    std::vector<Figures> out;
    // One entry per line index from 0 to lines.Count() - 1, so entry i of the result is line i of
    // the source. Show relies on this order.
    for (int line = 0; line < lines.Count(); ++line)
        out.push_back(read(source.Line(line)));
    return out;
}

} // namespace

// --- List pages ---

LinePairErrorPage::LinePairErrorPage(LinePairSourcePtr source, LineSet lines, QWidget* parent)
    : CTerminalResAnalysisPage(parent), source_(std::move(source)), lines_(lines), rows_(lines, 0)
{
}

bool LinePairErrorPage::OnInitDialog()
{
    // The rows are rebuilt here because the constructor only had a frame-type placeholder of 0.
    // The source's real frame type is first read at initialisation, and InitList needs the final
    // rows.
    rows_ = LinePairErrorRows(lines_, source_->FrameType());
    InitList(kRowHeight, {{70, LVCFMT_LEFT}, {100, LVCFMT_CENTER}, {100, LVCFMT_CENTER}}, rows_);
    return true;
}

void LinePairErrorPage::Refresh(int ratioSource)
{
    // ratioSource goes unchanged to every line's read, so all lines in one refresh use the same
    // averages, live or stored.
    rows_.Show(readLines<LineErrors>(*source_, lines_, [ratioSource](const LineAnalyses& a) {
        return ReadLineErrors(a.base, ratioSource);
    }));
    ShowTable(rows_);
}

LinePairM2100Page::LinePairM2100Page(LinePairSourcePtr source, LineSet lines, QWidget* parent)
    : CTerminalResAnalysisPage(parent), source_(std::move(source)), lines_(lines), rows_(lines)
{
}

bool LinePairM2100Page::OnInitDialog()
{
    InitList(kRowHeight, {{112, LVCFMT_LEFT}, {73, LVCFMT_CENTER}, {73, LVCFMT_CENTER}}, rows_);
    return true;
}

void LinePairM2100Page::Refresh()
{
    rows_.Show(
        readLines<LineM2100>(*source_, lines_, [](const LineAnalyses& a) { return ReadLineM2100(a.m2100); }));
    ShowTable(rows_);
}

LinePairSignalPage::LinePairSignalPage(LinePairSourcePtr source, LineSet lines, QWidget* parent)
    : CTerminalResAnalysisPage(parent), source_(std::move(source)), lines_(lines), rows_(lines)
{
}

bool LinePairSignalPage::OnInitDialog()
{
    InitList(kRowHeight, {{160, LVCFMT_LEFT}, {190, LVCFMT_LEFT}}, rows_);
    return true;
}

void LinePairSignalPage::Refresh()
{
    rows_.Show(readLines<LineSignal>(*source_, lines_,
                                     [](const LineAnalyses& a) { return ReadLineSignal(a.signal); }));
    ShowTable(rows_);
}

LinePairAlarmPage::LinePairAlarmPage(LinePairSourcePtr source, LineSet lines, int frameType, QWidget* parent)
    : CTerminalResAnalysisPage(parent), source_(std::move(source)), lines_(lines), rows_(lines, frameType)
{
}

bool LinePairAlarmPage::OnInitDialog()
{
    InitList(kAlarmRowHeight, {{197, LVCFMT_LEFT}, {45, LVCFMT_LEFT}}, rows_);
    // The one list that scrolls: vertically, by touch.
    HhListCtrl* list = GetList();
    // Only this list scrolls, and only by touch; the other list pages keep their default
    // behaviour.
    list->SetScrollOnly();
    QPalette face = list->palette();
    const QColor buttonFace = ToQColor(GetSysColor(COLOR_BTNFACE));
    // The base colour is set for all three colour groups, so the background stays the button face
    // whether the list is active, inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        face.setColor(group, QPalette::Base, buttonFace);
    list->setPalette(face);
    return true;
}

void LinePairAlarmPage::Refresh()
{
    rows_.Show(readLines<LineAlarms>(*source_, lines_,
                                     [](const LineAnalyses& a) { return ReadLineAlarms(a.alarms); }));
    ShowTable(rows_);
}

// --- Menu pages ---

LinePairMenuPage::LinePairMenuPage(int templateId, LinePairSourcePtr source, LineSet lines,
                                   std::vector<MenuButton> buttons, QWidget* parent)
    : HhDialog(templateId, parent), source_(std::move(source)), lines_(lines), buttons_(std::move(buttons))
{
    // A page of its creator's page area.
    setWindowFlags(Qt::Widget);
    SetTemplateSize(135, 97);
    // The buttons are made in the constructor from the list, so they exist before OnInitDialog
    // styles them and before any command arrives.
    for (const MenuButton& b : buttons_)
        AddButton(b.id, b.text, b.x, b.y, b.w, b.h);
}

bool LinePairMenuPage::OnInitDialog()
{
    for (const MenuButton& b : buttons_) {
        // Each button gets a raised look with a border; buttons not in buttons_ are left as they
        // are.
        Item<CSkinButton>(b.id)->SetFlat(false);
        Item<CSkinButton>(b.id)->SetDrawBorder(true);
    }
    return true;
}

void LinePairMenuPage::OnCommand(int id)
{
    // Only ids in buttons_ run a view; any other id goes to the base dialog's handler.
    const auto it =
        std::find_if(buttons_.begin(), buttons_.end(), [id](const MenuButton& b) { return b.id == id; });
    if (it == buttons_.end()) {
        HhDialog::OnCommand(id);
        return;
    }
    // A copy: the button list may be rebuilt while the window runs.
    const MenuButton button = *it;
    Run(button);
}

LinePairSlotMenu::LinePairSlotMenu(int templateId, LinePairSourcePtr source, LineSet lines, int live,
                                   QWidget* parent, SlotMeasurements* measurements)
    : LinePairMenuPage(templateId, std::move(source), lines, SlotMenuButtons(lines, 0), parent), live_(live),
      measurements_(measurements)
{
}

bool LinePairSlotMenu::OnInitDialog()
{
    // The base styles the buttons first. Then buttons_ is replaced by the list for the source's
    // frame type, but only the button texts are written, so the ids and positions stay those made
    // from the frame type 0 list in the constructor.
    LinePairMenuPage::OnInitDialog();
    // The PCM31 framings show timeslot 16 instead of the multiframe.
    buttons_ = SlotMenuButtons(lines_, source_->FrameType());
    for (const MenuButton& b : buttons_)
        SetDlgItemText(b.id, b.text);
    return true;
}

void LinePairSlotMenu::Run(const MenuButton& button)
{
    // A line without a frame analysis opens no view.
    SlotFrameAnalysis* frames = source_->Line(button.line).frames;
    if (!frames)
        return;
    switch (button.action) {
    case MenuAction::FasNfas: {
        // live_ tells each view whether it shows running or stored results. The view runs modally
        // on the stack, so it ends before Run returns.
        CTerminalResFrameDlg view(frames, live_, this);
        view.DoModal();
        break;
    }
    case MenuAction::Multiframe: {
        CTerminalResMFrameDlg view(frames, live_, this);
        view.DoModal();
        break;
    }
    case MenuAction::SlotMap: {
        // The map also gets the button's line and the measurements pointer given at construction;
        // nullptr there means the program's own measurements.
        C2MResStatusDlg map(frames, kMapVariant, live_, button.line, this, measurements_);
        map.DoModal();
        break;
    }
    // Event-chart actions and any others do nothing on the frame menu.
    default:
        break;
    }
}

LinePairEventMenu::LinePairEventMenu(int templateId, LinePairSourcePtr source, LineSet lines, QWidget* parent)
    : LinePairMenuPage(templateId, std::move(source), lines, EventMenuButtons(lines), parent)
{
}

void LinePairEventMenu::Run(const MenuButton& button)
{
    CEventLog* log = source_->Line(button.line).events;
    // A line without an event log opens no chart.
    if (!log)
        return;
    // The caption is worked out once from the line set and the button, and given to whichever
    // chart opens.
    const QString caption = EventChartCaption(lines_, button);
    if (button.action == MenuAction::AlarmChart) {
        CEventWarnChartDlg chart(*log, button.line, this);
        chart.SetCaption(caption);
        chart.DoModal();
    } else if (button.action == MenuAction::ErrorChart) {
        CEventErrorChartDlg chart(*log, button.line, this);
        chart.SetCaption(caption);
        chart.DoModal();
    }
}
