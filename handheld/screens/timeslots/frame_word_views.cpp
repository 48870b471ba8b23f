/*
 * Runs the dialogs that show frame words. The base class builds the window, fills the list from a
 * layout table chosen by a subclass, and drives an optional refresh timer; each subclass owns its
 * table and reads the analysis. OnInitDialog calls ChooseLayout before anything reads the table,
 * and ShowResult does nothing until then. Each read of the analysis happens inside a
 * ResultsReadScope, and cells are written only after that scope ends.
 */
#include "frame_word_views.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "dialog_timers.h"
#include "globals.h"
#include "list_ctrl.h"
#include "results_read_scope.h"

FrameWordsViewDlg::FrameWordsViewDlg(SlotFrameAnalysis* analysis, int live, QWidget* parent)
    : HhDialog(kTemplate, parent), analysis_(analysis), live_(live),
      timers_(new DialogTimers(this, [this](int id) { onTimer(id); }))
{
    SetTemplateSize(137, 213);
    title_ = AddControl(kTitleId, new CColorLabel, 0, 0, 136, 14);
    title_->setText(QStringLiteral("FAS/NFAS"));
    title_->setAlignment(Qt::AlignCenter);
    list_ = AddControl(kListId, new HhListCtrl, 3, 16, 130, 163);
    close_ = AddButton(IDOK, QStringLiteral("Закрыть"), 3, 182, 131, 29);
    // Kills the refresh timer whenever the dialog finishes, however it was closed.
    connect(this, &QDialog::finished, this, [this] { timers_->KillTimer(kRefreshTimer); });
}

bool FrameWordsViewDlg::OnInitDialog()
{
    StyleTitleLabel(*title_);
    close_->SetFlat(false);
    close_->SetDrawBorder(true);
    // The layout must exist before the list is built, because its columns and rows size the list.
    const FrameViewTable& table = ChooseLayout();
    title_->setText(table.Title());
    list_->SetColumnHeaderVisible(false);
    list_->SetDisplayOnly();
    list_->SetRowHeight(table.RowHeight());
    int col = 0;
    for (const FrameViewColumn& c : table.Columns())
        list_->InsertColumn(col++, QStringLiteral("1"), c.format, c.width);
    // Column 0 comes from each row's first cell here; ShowTable fills the remaining columns.
    for (int r = 0; r < table.RowCount(); ++r)
        list_->InsertItem(r, table.Cell(r, 0));
    ShowTable(table);
    // Replaces the placeholder cells with the words read now, so a stored record also shows its
    // values once.
    ShowResult();
    // Only a live view refreshes; with live 0 the opening values stay.
    if (live_ != 0)
        timers_->SetTimer(kRefreshTimer, kRefreshMs);
    HideMouseCursor(this);
    return true;
}

void FrameWordsViewDlg::ShowTable(const FrameViewTable& table)
{
    // Starts at column 1 because column 0 was set by InsertItem; the list's columns came from this
    // same table, so the counts match.
    for (int r = 0; r < table.RowCount(); ++r)
        for (int c = 1; c < list_->GetColumnCount(); ++c)
            list_->SetItemText(r, c, table.Cell(r, c));
}

bool FrameWordsViewDlg::Refreshing() const
{
    return timers_->IsRunning(kRefreshTimer);
}

void FrameWordsViewDlg::onTimer(int id)
{
    if (id != kRefreshTimer)
        return;
    ShowResult();
    // The last words of a stopped test stay.
    if (g_testRunning.load() == 0)
        timers_->KillTimer(kRefreshTimer);
}

// --- CTerminalResFrameDlg ---

const FrameViewTable& CTerminalResFrameDlg::ChooseLayout()
{
    bool crc4 = false;
    {
        // The framing is read under the scope, and the scope ends before the table is built.
        ResultsReadScope scope;
        crc4 = analysis_->IsCrc4Framing();
    }
    // emplace replaces any table left from an earlier call.
    table_.emplace(crc4);
    return *table_;
}

void CTerminalResFrameDlg::ShowResult()
{
    // Before ChooseLayout has run there is no table to fill.
    if (!table_)
        return;
    FrameWordsRead words;
    {
        ResultsReadScope scope;
        words = FrameWordsRead::Read(*analysis_);
    }
    table_->Show(words);
    ShowTable(*table_);
}

// --- CTerminalResMFrameDlg ---

const FrameViewTable& CTerminalResMFrameDlg::ChooseLayout()
{
    bool pcm31 = false;
    {
        ResultsReadScope scope;
        pcm31 = analysis_->IsPcm31Framing();
    }
    table_.emplace(pcm31);
    return *table_;
}

void CTerminalResMFrameDlg::ShowResult()
{
    if (!table_)
        return;
    MultiframeWordsRead words;
    {
        ResultsReadScope scope;
        words = MultiframeWordsRead::Read(*analysis_);
    }
    table_->Show(words);
    ShowTable(*table_);
}
