/*
 * Shows the basic analysis as a pager of sub-pages, one error statistic each. The pager creates
 * one sub-page per slot that the BasePagerModel has, places each in the hidden placeholder's
 * rectangle, and keeps only one visible. The arrow buttons step the model, and ShowPage then swaps
 * which sub-page is visible and updates the caption. Sub-pages exist only after OnInitDialog, so
 * RefreshSubPages and GetSubPage find nothing before it runs. Every sub-page reads the frame type
 * through a pointer to the pager's own integer.
 */
#include "CTerminalResBaseDlg.h"

#include "CBaseAnalysis.h"
#include "CColorLabel.h"
#include "CSkinButton.h"
#include "globals.h"
#include "image_resources.h"
#include "list_ctrl.h"
#include "paged_result_dlg.h"
#include "sys_colors.h"

// --- CTerminalResBaseSubDlg ---

CTerminalResBaseSubDlg::CTerminalResBaseSubDlg(CBaseAnalysis* source, int index, const int* frameType,
                                               int live, QWidget* parent)
    : CResultListPage(kTemplateId, 10, 151, 85, 146, 80, parent), source_(source), index_(index),
      frameType_(frameType), live_(live), rows_(index, *frameType, live != 0)
{
}

// InitList copies the row labels from rows_, so rows_ is rebuilt here first. This makes the list's
// rows match the frame type read through the pointer at this moment.
bool CTerminalResBaseSubDlg::OnInitDialog()
{
    // The rows follow the frame structure as it is now.
    rows_ = BaseSubPageRows(index_, *frameType_, live_ != 0);
    // Two columns, the label and the value, with rows 25 high.
    InitList(25, {{150, LVCFMT_LEFT}, {180, LVCFMT_LEFT}}, rows_);
    return true;
}

void CTerminalResBaseSubDlg::Refresh()
{
    // live_ is fixed at construction, so a sub-page shows either running or stored values for its
    // whole life.
    if (live_)
        ShowLiveResult();
    else
        ShowStoredResult();
}

void CTerminalResBaseSubDlg::ShowLiveResult()
{
    if (!source_)
        return;
    {
        // The values of one second together.
        const auto lock = source_->LockForReading();
        // StatOf picks the statistic for index_; an index outside 1 to 4 falls back to bit errors.
        rows_.ShowLive(BaseSubPageRows::StatOf(*source_, index_), source_->GetBlockErrors(), *frameType_,
                       g_EfsDisplay);
    }
    // ShowTable runs after the lock's scope ends, so the lock is held only while the values are
    // copied into rows_.
    ShowTable(rows_);
}

void CTerminalResBaseSubDlg::ShowStoredResult()
{
    if (!source_)
        return;
    {
        const auto lock = source_->LockForReading();
        // This uses the same rows as the live path, but ShowStored writes the stored average and
        // starts the block rows one row earlier.
        rows_.ShowStored(BaseSubPageRows::StatOf(*source_, index_), source_->GetBlockErrors(), *frameType_,
                         g_EfsDisplay);
    }
    ShowTable(rows_);
}

// --- CTerminalResBaseDlg ---

CTerminalResBaseDlg::CTerminalResBaseDlg(CBaseAnalysis* source, int frameType, int live, QWidget* parent)
    : CTerminalResBaseDlg(source, frameType, live, BasePagerModel::Sets::Terminal, parent)
{
}

CTerminalResBaseDlg::CTerminalResBaseDlg(CBaseAnalysis* source, int frameType, int live,
                                         BasePagerModel::Sets sets, QWidget* parent)
    : CSagDlg(kTemplateId, parent), source_(source), frameType_(frameType), live_(live),
      pages_(frameType, sets)
{
    // A page of its creator's page area.
    setWindowFlags(Qt::Widget);
    // The layout is 130 x 100 units: the caption lies from x 28 to 104, between the previous
    // button at x 3 and the next button at x 104. The page area starts below them at y 18.
    SetTemplateSize(130, 100);
    prev_ = AddButton(kPrevId, QString(), 3, 4, 25, 13);
    next_ = AddButton(kNextId, QString(), 104, 4, 25, 13);
    caption_ = AddControl(kCaptionId, new CColorLabel, 28, 4, 76, 13);
    caption_->setAlignment(Qt::AlignHCenter);
    // The placeholder only lends its rectangle to the sub-pages; it is never shown itself.
    placeholder_ = AddControl(kPlaceholderId, new QWidget, 0, 18, 130, 75);
    placeholder_->hide();
}

bool CTerminalResBaseDlg::OnInitDialog()
{
    caption_->SetTextColor(GetSysColor(COLOR_BTNTEXT), true);
    caption_->SetBkColor(GetSysColor(COLOR_BTNFACE), true);
    StyleArrowButton(*prev_, kPrevIcon);
    StyleArrowButton(*next_, kNextIcon);
    // CreateSubPages reads the placeholder's geometry, so the sub-pages are created here and not
    // in the constructor.
    CreateSubPages();
    // The pager starts on page 1. The caption is set only if that page exists, so a frame type
    // without pages leaves the caption as it was.
    pages_.SetCurrentPage(1);
    const QString caption = pages_.Caption(1);
    if (!caption.isEmpty())
        caption_->setText(caption);
    return true;
}

void CTerminalResBaseDlg::CreateSubPages()
{
    const QRect area = placeholder_->geometry();
    const int first = pages_.FirstSlot();
    // A sub-page is created for each slot that HasSlot accepts, including slots outside the
    // current page set; those stay hidden.
    for (int slot = 0; slot < BasePagerModel::kSlots; ++slot) {
        if (!pages_.HasSlot(slot))
            continue;
        auto* page =
            new CTerminalResBaseSubDlg(source_, BasePagerModel::IndexOfSlot(slot), &frameType_, live_, this);
        // Create runs before the size limits and geometry are set, so the placeholder's rectangle
        // replaces the size taken from the template.
        page->Create();
        // The placeholder's rectangle, whatever the sub-page's template says.
        page->setMinimumSize(0, 0);
        page->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        page->setGeometry(area);
        // Only the first page's slot is made visible. For the VF set without pages, FirstSlot
        // falls back to slot 1.
        page->setVisible(slot == first);
        // Slots that HasSlot rejects stay null, and the loops over slots_ skip them.
        slots_[static_cast<std::size_t>(slot)] = page;
    }
}

void CTerminalResBaseDlg::RefreshSubPages()
{
    for (CTerminalResBaseSubDlg* page : slots_)
        if (page)
            page->Refresh();
}

CTerminalResBaseSubDlg* CTerminalResBaseDlg::GetSubPage(int slot) const
{
    // A slot outside 0 to 4 gives null instead of indexing past the array.
    return slot >= 0 && slot < BasePagerModel::kSlots ? slots_[static_cast<std::size_t>(slot)] : nullptr;
}

void CTerminalResBaseDlg::OnCommand(int id)
{
    // Only the two arrow ids are handled here; every other id goes to CSagDlg.
    if (id == kPrevId)
        OnPrevPage();
    else if (id == kNextId)
        OnNextPage();
    else
        CSagDlg::OnCommand(id);
}

void CTerminalResBaseDlg::OnPrevPage()
{
    pages_.PreviousPage();
    // The model wraps from page 1 to the last page, and the page it lands on is then shown.
    ShowPage(pages_.CurrentPage());
}

void CTerminalResBaseDlg::OnNextPage()
{
    pages_.NextPage();
    // After the last page the model wraps to page 1, e.g. with three pages: 3, then 1.
    ShowPage(pages_.CurrentPage());
}

void CTerminalResBaseDlg::ShowPage(int page)
{
    // Outside the frame structures nothing shown changes.
    const int shown = pages_.SlotOfPage(page);
    // A frame type without a page set gives -1 for every page, so the visibility and the caption
    // stay as they were.
    if (shown < 0)
        return;
    for (int slot = 0; slot < BasePagerModel::kSlots; ++slot)
        if (CTerminalResBaseSubDlg* sub = slots_[static_cast<std::size_t>(slot)])
            sub->setVisible(slot == shown);
    caption_->setText(pages_.Caption(page));
}
