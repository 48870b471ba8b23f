/*
 * Builds the 32-button timeslot map from the SlotButtonAt places, then shows the analysis's slot
 * states on the buttons through SlotButtonsModel. The model decides, slot by slot, which check,
 * enablement and caption to change. OnInitDialog applies the states with force. A live map then
 * reapplies them unforced on a refresh timer until the first refresh after g_testRunning clears.
 * Analysis reads and listen-slot commands are made inside a ResultsReadScope. Pressing a slot
 * shown active sets the listen slot, requests routing for variants 2 and 3, and runs the monitor
 * modally.
 */
#include "timeslot_map_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "dialog_timers.h"
#include "globals.h"
#include "results_read_scope.h"
#include "timeslot_monitor_dlg.h"

#include <QLabel>

// The model is seeded with the states read during construction; OnInitDialog later applies fresh
// states with force.
C2MResStatusDlg::C2MResStatusDlg(SlotFrameAnalysis* analysis, int variant, int live, int line,
                                 QWidget* parent, SlotMeasurements* measurements)
    : HhDialog(kTemplate, parent), analysis_(analysis), measurements_(measurements), variant_(variant),
      live_(live), line_(line), model_(readStates()),
      timers_(new DialogTimers(this, [this](int id) { onTimer(id); }))
{
    SetTemplateSize(136, 213);
    title_ = AddControl(kTitleId, new CColorLabel, 0, 0, 143, 15);
    title_->setText(QStringLiteral("Карта тайм слотов"));
    title_->setAlignment(Qt::AlignCenter);
    AddControl(0, new CStaticText(QStringLiteral("Просмотреть")), 6, 23, 123, 16);
    // One button per slot, placed and captioned by SlotButtonAt; buttons_ is indexed by slot
    // number.
    for (int t = 0; t < static_cast<int>(buttons_.size()); ++t) {
        const SlotButtonPlace place = SlotButtonAt(t);
        buttons_[t] = AddButton(place.controlId, place.text, place.x, place.y, kSlotButtonW, kSlotButtonH);
    }
    close_ = AddButton(IDOK, QStringLiteral("Закрыть"), 2, 180, 131, 29);
    // However the dialog ends, the refresh timer is killed, so a closed map stops reading the
    // analysis.
    connect(this, &QDialog::finished, this, [this] { timers_->KillTimer(kRefreshTimer); });
}

bool C2MResStatusDlg::OnInitDialog()
{
    StyleTitleLabel(*title_);
    close_->SetFlat(false);
    close_->SetDrawBorder(true);
    for (CSkinButton* button : buttons_)
        StyleSlotButton(*button);
    {
        ResultsReadScope scope;
        // Forced, so every button takes its check from the current states, replacing the check of
        // 1 that StyleSlotButton gave it.
        ApplySlotStates(readStates(), true);
    }
    // Only a live map refreshes; a stored-record map keeps its opening states.
    if (live_ != 0)
        timers_->SetTimer(kRefreshTimer, kRefreshMs);
    HideMouseCursor(this);
    MoveToScreen(0, 0);
    return true;
}

void C2MResStatusDlg::StyleSlotButton(CSkinButton& button)
{
    button.SetCheckBoxMode(true);
    button.SetCheck(1);
    button.SetAlign(0);
    button.SetFlat(false);
    button.SetColor(CSkinButton::kColorBkIn, kActiveColor);
}

SlotStates C2MResStatusDlg::readStates() const
{
    ResultsReadScope scope;
    return analysis_->GetSlotStates();
}

bool C2MResStatusDlg::readPcm31() const
{
    ResultsReadScope scope;
    return analysis_->IsPcm31Framing();
}

void C2MResStatusDlg::ApplySlotStates(const SlotStates& states, bool force)
{
    for (const SlotButtonUpdate& u : model_.ApplySlotStates(states, readPcm31(), force)) {
        CSkinButton* button = buttons_[u.slot];
        // Each field of an update is optional, and only the fields the model filled are applied.
        // An unforced pass therefore leaves unchanged slots alone.
        if (u.check)
            button->SetCheck(*u.check, true);
        if (u.enabled)
            button->setEnabled(*u.enabled);
        if (u.text)
            button->setText(*u.text);
    }
}

bool C2MResStatusDlg::Refreshing() const
{
    return timers_->IsRunning(kRefreshTimer);
}

void C2MResStatusDlg::onTimer(int id)
{
    if (id != kRefreshTimer)
        return;
    {
        ResultsReadScope scope;
        // Unforced: only slots whose state changed, plus the TS0 and TS16 captions, are touched.
        ApplySlotStates(readStates(), false);
    }
    // The last picture of a stopped test stays.
    if (g_testRunning.load() == 0)
        timers_->KillTimer(kRefreshTimer);
}

void C2MResStatusDlg::OnCommand(int id)
{
    const int slot = SlotOfControl(id);
    // Ids that are not slot buttons, IDOK among them, go to the base handler.
    if (slot < 0) {
        HhDialog::OnCommand(id);
        return;
    }
    // The button has toggled itself; the map shows the states, not the presses.
    CSkinButton* button = buttons_[slot];
    // GetCheck is the state after the toggle. 0 means the slot was active, so the monitor runs and
    // the check is set back to 1. A press on an idle slot just clears the check it gained.
    if (PressOpensMonitor(button->GetCheck())) {
        OnSlotClicked(slot);
        button->SetCheck(1, true);
    } else {
        button->SetCheck(0, true);
    }
}

void C2MResStatusDlg::OnSlotClicked(int slot)
{
    {
        // The next second sees the new slot and its routing together.
        ResultsReadScope scope;
        analysis_->SetListenSlot(slot);
        if (RoutesListenSlot(variant_))
            analysis_->RequestListenProgramming();
    }
    // The monitor shares this map's analysis, variant, line and measurements, and DoModal returns
    // only once it closes.
    C2MResSlotViewDlg monitor(analysis_, variant_, slot, line_, this, measurements_);
    monitor.DoModal();
}
