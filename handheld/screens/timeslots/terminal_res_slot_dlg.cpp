/*
 * Builds the frame and timeslot page. The constructor lays out three buttons, OnInitDialog styles
 * them and names the middle one by the framing read from the analysis, and OnCommand sends each
 * button to a modal view that receives the page's analysis and live flag.
 */
#include "terminal_res_slot_dlg.h"

#include "CSkinButton.h"
#include "frame_view_model.h"
#include "frame_word_views.h"
#include "results_read_scope.h"
#include "string_table.h"
#include "timeslot_map_dlg.h"

CTerminalResSlotDlg::CTerminalResSlotDlg(SlotFrameAnalysis* analysis, int variant, int live, QWidget* parent,
                                         SlotMeasurements* measurements)
    : HhDialog(kTemplate, parent), analysis_(analysis), measurements_(measurements), variant_(variant),
      live_(live)
{
    // A page of its creator's page area.
    setWindowFlags(Qt::Widget);
    SetTemplateSize(135, 94);
    AddButton(kFasNfasId, QStringLiteral("FAS/NFAS"), 7, 5, 119, 19);
    AddButton(kMfasId, QStringLiteral("MFAS/NMFAS"), 7, 27, 119, 19);
    AddButton(kSlotMapId, QStringLiteral("Карта тайм слотов"), 7, 49, 119, 19);
}

bool CTerminalResSlotDlg::OnInitDialog()
{
    // All three buttons get a raised look with a border.
    for (int id : {kFasNfasId, kMfasId, kSlotMapId}) {
        Item<CSkinButton>(id)->SetFlat(false);
        Item<CSkinButton>(id)->SetDrawBorder(true);
    }
    // The framing is read inside the results read scope, as every analysis getter needs. PCM-31
    // framing carries no CAS multiframe, so the button is then labelled for timeslot 16.
    bool pcm31 = false;
    {
        ResultsReadScope scope;
        pcm31 = analysis_->IsPcm31Framing();
    }
    SetDlgItemText(kMfasId, LoadStringById(pcm31 ? kStrTimeslot16 : kStrMfasNmfas));
    return true;
}

void CTerminalResSlotDlg::OnCommand(int id)
{
    switch (id) {
    case kFasNfasId:
        OnFasNfas();
        break;
    case kMfasId:
        OnMfas();
        break;
    case kSlotMapId:
        OnSlotMap();
        break;
    default:
        // Any other id goes to the base dialog.
        HhDialog::OnCommand(id);
    }
}

void CTerminalResSlotDlg::OnFasNfas()
{
    // The view lives on the stack and DoModal returns only after it closes, so the analysis
    // pointer is needed only for that span.
    CTerminalResFrameDlg view(analysis_, live_, this);
    view.DoModal();
}

void CTerminalResSlotDlg::OnMfas()
{
    CTerminalResMFrameDlg view(analysis_, live_, this);
    view.DoModal();
}

void CTerminalResSlotDlg::OnSlotMap()
{
    C2MResStatusDlg map(analysis_, variant_, live_, 0, this, measurements_);
    map.DoModal();
}
