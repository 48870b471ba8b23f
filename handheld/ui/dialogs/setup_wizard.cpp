/*
 * Runs a paged settings dialog over pages the caller owns. AddPage collects the pages before
 * DoModal. OnInitDialog reparents each page into the wizard, creates it, hides it and shows the
 * first. Back and Next, from buttons or keys, move current_ and place the new page over the hidden
 * placeholder's area. OnOK sends IDOK to each page and ends with IDOK. The destructor detaches the
 * pages so they outlive the wizard.
 */
#include "setup_wizard.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "dialog_units.h"
#include "key_driver.h"
#include "string_table.h"

namespace {

constexpr int kNextCaption = 173; // "Далее"

} // namespace

CSetupWizardDlg::CSetupWizardDlg(QWidget* parent) : HhDialog(kTemplate, parent)
{
    SetTemplateSize(138, 216);
    AddButton(kBackId, QStringLiteral("Назад"), 1, 190, 44, 22);
    AddButton(kNextId, QStringLiteral("Далее"), 46, 190, 44, 22);
    AddButton(kFinishId, QStringLiteral("Закончить"), 91, 190, 44, 22);
    auto* title = AddControl(kTitleId, new CColorLabel, 0, 0, 136, 15);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A hidden placeholder whose geometry is the page area; nothing is drawn in it.
    AddControl(kPageAreaId, new QWidget, 0, 18, 136, 169)->hide();
}

CSetupWizardDlg::~CSetupWizardDlg()
{
    // The pages belong to the caller, who deletes them after the wizard.
    for (const QPointer<HhDialog>& page : pages_)
        if (page && page->parent() == this) {
            page->hide();
            page->setParent(nullptr);
        }
}

int CSetupWizardDlg::AddPage(HhDialog* page)
{
    pages_.append(page);
    // For example, the third page added gets index 2.
    return PageCount() - 1;
}

QRect CSetupWizardDlg::PageArea() const
{
    return GetDlgItem(kPageAreaId)->geometry();
}

bool CSetupWizardDlg::OnInitDialog()
{
    setFixedSize(kScreenWidth, kScreenHeight);
    MoveToScreen(0, 0);
    auto* title = Item<CColorLabel>(kTitleId);
    StyleTitleLabel(*title);
    title->setText(title_);
    for (int id : {kBackId, kNextId, kFinishId}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    auto* next = Item<CSkinButton>(kNextId);
    next->setText(LoadStringById(kNextCaption));
    // Next is disabled with exactly one page. With no page it stays enabled, and onNext then goes
    // straight to OK.
    next->setEnabled(PageCount() != 1);
    Item<CSkinButton>(kBackId)->setEnabled(false);
    for (const QPointer<HhDialog>& page : pages_) {
        if (!page)
            continue;
        // Qt::Widget makes each page a child of the wizard instead of a window of its own.
        page->setParent(this, Qt::Widget);
        page->Create();
        page->hide();
    }
    // With no page, current_ stays -1.
    if (PageCount() > 0) {
        current_ = 0;
        showCurrent();
    }
    return true;
}

void CSetupWizardDlg::showCurrent()
{
    // QVector::value gives a null pointer for an index out of range or a page that was deleted, so
    // nothing is shown.
    if (HhDialog* page = pages_.value(current_)) {
        // The page takes the area's size, whatever its own template says.
        const QRect area = PageArea();
        page->setFixedSize(area.size());
        page->move(area.topLeft());
        page->show();
        page->raise();
    }
}

void CSetupWizardDlg::ShowPrevPage()
{
    if (HhDialog* page = pages_.value(current_))
        page->hide();
    // No bounds check here; onBack keeps current_ from going below 0.
    --current_;
    showCurrent();
}

void CSetupWizardDlg::ShowNextPage()
{
    if (HhDialog* page = pages_.value(current_))
        page->hide();
    ++current_;
    showCurrent();
}

void CSetupWizardDlg::onBack()
{
    if (current_ < 1)
        return;
    ShowPrevPage();
    if (current_ == 0)
        Item<CSkinButton>(kBackId)->setEnabled(false);
    auto* next = Item<CSkinButton>(kNextId);
    next->setText(LoadStringById(kNextCaption));
    next->setEnabled(true);
}

void CSetupWizardDlg::onNext()
{
    // With no page the count 0 equals current + 1 too: the OK path.
    if (PageCount() == current_ + 1) {
        OnOK();
        return;
    }
    Item<CSkinButton>(kBackId)->setEnabled(true);
    ShowNextPage();
    auto* next = Item<CSkinButton>(kNextId);
    next->setText(LoadStringById(kNextCaption));
    // Next is disabled on the last page, so the only way to go on from there is OK or a key.
    next->setEnabled(current_ != PageCount() - 1);
}

void CSetupWizardDlg::OnOK()
{
    for (const QPointer<HhDialog>& page : pages_)
        if (page)
            qv::sendMessage(page, WM_COMMAND, IDOK, 0);
    EndDialog(IDOK);
}

void CSetupWizardDlg::OnCommand(int id)
{
    switch (id) {
    case kBackId:
        onBack();
        break;
    case kNextId:
        onNext();
        break;
    case kFinishId:
        // Ends with IDCANCEL and sends the pages nothing.
        EndDialog(IDCANCEL);
        break;
    default:
        HhDialog::OnCommand(id);
    }
}

bool CSetupWizardDlg::OnWindowMessage(qv::MessageEvent& m)
{
    // Messages that are not key messages return false. Every key message returns true, so unlisted
    // keys also count as handled.
    if (m.message != qv::keyMessage())
        return false;
    switch (m.wParam) {
    case qv::KeyOk:
        OnOK();
        break;
    case qv::KeyUp:
    case qv::KeyLeft:
        onBack();
        break;
    case qv::KeyDown:
    case qv::KeyRight:
        onNext();
        break;
    default:
        break;
    }
    return true;
}
