/*
 * Runs a result window whose set of pages is fixed when it is built. AddPagedControls lays out the
 * title row, the page area and the elapsed-time row, and SetPages places the caller's page widgets
 * over that area. The arrows move current_ through the wrap-around paging of pages_ and redraw.
 * Titles and paging count the title ids, while showing counts pageWindows_, so callers pass both
 * in the same order and number. OpenRun creates the engine run and its control and defers opening
 * to the event loop.
 */
#include "fixed_pages_result_dlg.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "CTestFunction.h"

#include <QMetaObject>

FixedPagesResultDlg::FixedPagesResultDlg(int templateId, int live, std::span<const int> titleIds,
                                         QWidget* parent)
    : PagedResultDlg(templateId, live, parent), pages_(titleIds)
{
}

FixedPagesResultDlg::~FixedPagesResultDlg()
{
    // The run's timers go before the pages they refresh.
    control_.reset();
}

void FixedPagesResultDlg::AddPagedControls()
{
    // Qt::Widget makes the dialog an ordinary child widget instead of a separate top-level window.
    setWindowFlags(Qt::Widget);
    SetTemplateSize(137, 157);
    AddButton(kPrevId, QString(), 2, 2, 23, 17);
    title_ = AddControl(kTitleId, new CColorLabel, 26, 2, 84, 17);
    title_->setAlignment(Qt::AlignCenter);
    AddButton(kNextId, QString(), 111, 2, 23, 17);
    // Behind the title row, made last: lowered under the arrows and the title.
    AddButton(kTitleBarId, QString(), 1, 1, 135, 19)->lower();
    // Only the geometry of this hidden placeholder is used: the pages are laid over its rectangle.
    AddControl(kPageAreaId, new QWidget, 1, 23, 134, 95)->hide();
    AddButton(kElapsedId, QStringLiteral("Время начала            00D00H00M00S"), 1, 120, 134, 13);
}

void FixedPagesResultDlg::SetPages(std::vector<HhDialog*> pages)
{
    pageWindows_ = std::move(pages);
    for (HhDialog* page : pageWindows_)
        PlacePage(*page);
    // Resets the arrows' position so that it matches the page shown next.
    current_ = 1;
    ShowPage(1);
}

void FixedPagesResultDlg::OpenRun(CTestFunction& engine, TestRunParams params)
{
    // run_ must exist before control_, which holds a reference to it; run_ is declared first, so
    // control_ is also destroyed first.
    run_ = std::make_unique<TestFunctionRun>(engine);
    TestRunWindow& window = *this;
    control_ = std::make_unique<TestRunControl>(window, *run_, std::move(params));
    // Queued, so Open runs from the event loop after the opening handler returns; the int live
    // flag becomes a bool here.
    QMetaObject::invokeMethod(
        this, [this] { control_->Open(Live() != 0); }, Qt::QueuedConnection);
}

QWidget* FixedPagesResultDlg::GetPage(int n) const
{
    // Pages are numbered from 1, so page n is element n-1; 0 or any n past the count gives null.
    return n >= 1 && n <= static_cast<int>(pageWindows_.size())
               ? pageWindows_[static_cast<std::size_t>(n - 1)]
               : nullptr;
}

void FixedPagesResultDlg::ShowPage(int n)
{
    // Every page except n is hidden, so an n outside the range hides them all, and Title then
    // gives an empty caption.
    for (int i = 1; i <= static_cast<int>(pageWindows_.size()); ++i)
        GetPage(i)->setVisible(i == n);
    title_->setText(pages_.Title(n));
}

void FixedPagesResultDlg::OnPrevPage()
{
    // Wraps at the ends: with three titles, Previous(1) is 3 and Next(3) is 1.
    current_ = pages_.Previous(current_);
    ShowPage(current_);
}

void FixedPagesResultDlg::OnNextPage()
{
    current_ = pages_.Next(current_);
    ShowPage(current_);
}
