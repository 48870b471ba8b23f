/*
 * Runs the template guide's page walk without any window. A fixed table names the twelve pages and
 * their controls, PageEnabled decides which pages Next and Back visit, and the pure virtual calls
 * let the deriving window show pages and set its buttons. SetGuideMode must run first, because it
 * loads CurrentTemplate and records the opened name that IsNameFree compares against in edit mode.
 * GoNextPage checks the name when leaving page 0 in new and edit modes. It then moves to the next
 * enabled page or, past the last one, asks FinishGuide to build the template, returning to the
 * shown page if that fails.
 */
#include "guide_wizard.h"

#include "DataFunc.h"
#include "clock.h"
#include "template_values.h"
#include "u_RWTemplate.h"
#include "u_namelist.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

// Translates in the Tfrm_guide context, which is the same context the QT_TRANSLATE_NOOP markers
// below use, so their strings are found.
QString text(const char* source)
{
    return QCoreApplication::translate("Tfrm_guide", source);
}

} // namespace

// Index i is page i; ShowGuidePage passes these same strings to ShowPageNamed.
const char* const GuidePageNames[kGuidePageCount] = {
    "Template_Inof", "Level",       "Freq_trait",      "Level_trait",   "Total_distortion", "Noise",
    "Crosstalk",     "Return_loss", "Conversion_loss", "Transfer_loss", "Group_delay",      "gd_distortion"};

const std::array<GuidePage, kGuidePageCount>& GuidePages()
{
    // Built once, on the first call. Row 0 is the only one without an item box. Rows 5, 6 and 10
    // have no points group, and only rows with preview set enable the preview button in
    // ShowGuidePage.
    static const std::array<GuidePage, kGuidePageCount> pages = {{
        {GuidePageNames[0], nullptr, "pnl_info_title", false, nullptr, nullptr},
        {GuidePageNames[1], "chk_level_use", "pnl_level_title", false, "grp_level", "grp_level_pts"},
        {GuidePageNames[2], "chk_freq_trait_use", "pnl_freq_tait_title", true, "grp_freq_trait",
         "grp_freq_trait_pts"},
        {GuidePageNames[3], "chk_Level_trait_use", "pnl_level_trait_title", true, "grp_level_trait",
         "grp_level_trait_pts"},
        {GuidePageNames[4], "chk_Total_distortion_use", "pnl_total_distortion_title", true,
         "grp_total_distortion", "grp_total_distortion_pts"},
        {GuidePageNames[5], "chk_Noise_use", "pnl_noise_title", false, "grp_noise", nullptr},
        {GuidePageNames[6], "chk_Crosstalk_use", "pnl_crosstalk_title", false, "grp_crosstalk", nullptr},
        {GuidePageNames[7], "chk_Return_loss_use", "pnl_return_loss_title", true, "grp_return_loss",
         "grp_return_loss_pts"},
        {GuidePageNames[8], "chk_Conver_loss_use", "pnl_conver_loss_title", true, "grp_conver_loss",
         "grp_conver_loss_pts"},
        {GuidePageNames[9], "chk_Transfer_loss_use", "pnl_trans_loss_title", true, "grp_trans_loss",
         "grp_trans_loss_pts"},
        {GuidePageNames[10], "chk_Group_delay_use", "pnl_grp_delay_title", false, "grp_group_delay", nullptr},
        {GuidePageNames[11], "chk_GD_distortion_use", "pnl_GD_distortion_title", true, "grp_gd_distortion",
         "grp_gd_distortion_pts"},
    }};
    return pages;
}

QString GuideItemName(const TNameList& n, int item, bool chinese)
{
    // Member pointers let one indexed lookup pick the field: item 3 with chinese true reads
    // n.TERM_3_CN.
    const QString TNameList::*const cn[] = {
        &TNameList::TERM_0_CN, &TNameList::TERM_1_CN, &TNameList::TERM_2_CN, &TNameList::TERM_3_CN,
        &TNameList::TERM_4_CN, &TNameList::TERM_5_CN, &TNameList::TERM_6_CN, &TNameList::TERM_7_CN,
        &TNameList::TERM_8_CN, &TNameList::TERM_9_CN, &TNameList::TERM_10_CN};
    const QString TNameList::*const en[] = {
        &TNameList::TERM_0_EN, &TNameList::TERM_1_EN, &TNameList::TERM_2_EN, &TNameList::TERM_3_EN,
        &TNameList::TERM_4_EN, &TNameList::TERM_5_EN, &TNameList::TERM_6_EN, &TNameList::TERM_7_EN,
        &TNameList::TERM_8_EN, &TNameList::TERM_9_EN, &TNameList::TERM_10_EN};
    // Only items 0 to 10 exist; any other value gives an empty string instead of indexing past the
    // arrays.
    if (item < 0 || item > 10)
        return {};
    return n.*(chinese ? cn : en)[item];
}

QString LimitSignFor(const QString& descKey)
{
    // The comparison is exact, so every other key gets the ASCII form.
    return descKey == QLatin1String("simple_chinese") ? QStringLiteral("≤") : QStringLiteral("<=");
}

TGuideWizard::TGuideWizard()
{
    // Every page starts walked; ItemBoxChanged never touches page 0, so its flag stays set.
    PageEnabled.fill(true);
}

QString TGuideWizard::NextCaption()
{
    return text(QT_TRANSLATE_NOOP("Tfrm_guide", "&Следующий"));
}

QString TGuideWizard::LastCaption()
{
    return text(QT_TRANSLATE_NOOP("Tfrm_guide", "Конец"));
}

bool TGuideWizard::SetGuideMode(int mode, QString* error)
{
    // Stored before loading, so IsNameFree and ShowGuidePage see the mode even when the load
    // fails.
    GuideMode = mode;
    bool ok;
    if (mode == gmNew) {
        // The name the file ships under: on a case-sensitive file system
        // "template1.ini" would not find it and start every template from zeros.
        const QString first = QFileInfo(TemplatePath).dir().filePath(QStringLiteral("Template1.ini"));
        ok = CurrentTemplate.LoadFromFile(first, 0, error);
        // Only a new template gets a creation time, taken from qv::clock() so that tests can fix
        // it.
        CurrentTemplate.Owner_info.Create_dt = DateTimeToDays(qv::clock().now());
    } else {
        ok = CurrentTemplate.LoadFromFile(TemplatePath, 0, error);
    }
    // Recorded after either load, so that edit mode can later keep the name the template was
    // opened with.
    openedName_ = CurrentTemplate.Owner_info.template_name;
    return ok;
}

int TGuideWizard::NextEnabledPage(int p) const
{
    // std::max lets p be -1 or lower and still start at page 0. For example, with pages 1 to 11
    // disabled, NextEnabledPage(0) is -1.
    for (int i = std::max(p + 1, 0); i < kGuidePageCount; ++i)
        if (PageEnabled[size_t(i)])
            return i;
    return -1;
}

int TGuideWizard::PrevEnabledPage(int p) const
{
    // std::min caps the start at the last page, so PrevEnabledPage(kGuidePageCount) can return 11.
    for (int i = std::min(p - 1, kGuidePageCount - 1); i >= 0; --i)
        if (PageEnabled[size_t(i)])
            return i;
    return -1;
}

void TGuideWizard::ItemBoxChanged(int tag, bool checked)
{
    // Tags outside 1..11 are ignored. This keeps page 0 always enabled and keeps the index inside
    // PageEnabled.
    if (tag < 1 || tag >= kGuidePageCount)
        return;
    PageEnabled[size_t(tag)] = checked;
    // Unchecking every later page turns Next into the finishing caption at once, without moving to
    // another page.
    UpdateNextCaption();
}

void TGuideWizard::UpdateNextCaption()
{
    SetNextCaption(NextEnabledPage(CurrentPage) == -1 ? LastCaption() : NextCaption());
}

void TGuideWizard::GoNextPage()
{
    // The name check runs only when leaving page 0 in the modes that write a template; view mode
    // passes straight through.
    if (CurrentPage == 0 && (GuideMode == gmNew || GuideMode == gmEdit)) {
        const QString name = TemplateNameText();
        if (name.isEmpty()) {
            ShowMessageBox(text(QT_TRANSLATE_NOOP("Tfrm_guide", "Шаблон имени не может быть пустым!")),
                           text(QT_TRANSLATE_NOOP("Tfrm_guide", "错误")), kGuideErrorIcon);
            return;
        }
        if (!IsNameFree(name)) {
            FocusTemplateName();
            ShowMessageBox(
                text(QT_TRANSLATE_NOOP("Tfrm_guide",
                                       "Шаблон с таким именем уже существует. Придумайте другое название.!")),
                text(QT_TRANSLATE_NOOP("Tfrm_guide", "错误")), kGuideErrorIcon);
            return;
        }
    }
    // Kept because NextEnabledPage gives -1 past the last page. If FinishGuide fails, the guide
    // returns to the page it showed (for example 11), so the user can correct the input and press
    // Next again.
    const int shown = CurrentPage;
    CurrentPage = NextEnabledPage(CurrentPage);
    if (CurrentPage != -1)
        ShowGuidePage(+1);
    else if (!FinishGuide())
        CurrentPage = shown;
}

void TGuideWizard::GoPreviousPage()
{
    // Leaving the last enabled page backwards restores the ordinary Next caption before the page
    // changes.
    if (NextEnabledPage(CurrentPage) == -1)
        SetNextCaption(NextCaption());
    CurrentPage = PrevEnabledPage(CurrentPage);
    ShowGuidePage(-1);
}

void TGuideWizard::ShowGuidePage(int direction)
{
    // A page of -1, as after the final Next, shows nothing and leaves every button as it was.
    if (CurrentPage < 0 || CurrentPage >= kGuidePageCount)
        return;
    SetPreviewEnabled(GuidePages()[size_t(CurrentPage)].preview);
    SetBackEnabled(CurrentPage != 0);
    // Only view mode disables Next on the final page; the other modes keep it enabled so that it
    // can finish and write the template.
    if (GuideMode == gmView)
        SetNextEnabled(CurrentPage != kGuidePageCount - 1);
    ShowPageNamed(QLatin1String(GuidePageNames[CurrentPage]));
    // On the last enabled page, arriving forwards sets the finishing caption, while arriving
    // backwards keeps the ordinary one.
    if (NextEnabledPage(CurrentPage) == -1)
        SetNextCaption(direction < 0 ? NextCaption() : LastCaption());
}

bool TGuideWizard::IsNameFree(const QString& name) const
{
    // Editing a template under its own name is allowed, even though its slot holds that very name.
    if (GuideMode == gmEdit && name == openedName_)
        return true;
    // One record is reused across slots 1 to 6. A name is blocked only by a template marked in use
    // (is_use 1) that carries exactly that name.
    TTemplate owner;
    for (int slot = 1; slot <= 6; ++slot) {
        // A file that is missing or unreadable holds no template in use: the
        // object keeps what the previous file gave, which was already free.
        owner.LoadFromFile(TemplateFileName(slot), 2);
        if (owner.Owner_info.is_use == 1 && owner.Owner_info.template_name == name)
            return false;
    }
    return true;
}
