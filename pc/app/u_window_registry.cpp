/*
 * Holds a fixed table of the main window's modal windows, one row per MainWindowId, giving each
 * window's class name, its owner rule and its factory. ProgramWindows copies each row that has a
 * factory into a TWindowRegistry. open then builds the window with the main window or no owner,
 * runs its modal loop and deletes it. A static_assert keeps the rows in enum order so that entry
 * can index the table by the id's value. UpdateWindowFor picks an update window from the model
 * number and the link state.
 */
#include "u_window_registry.h"

#include "Detail_QV8810_Pictrue.h"
#include "Query_Master_Result.h"
#include "u_Alias.h"
#include "u_SetRFrm.h"
#include "u_Udata.h"
#include "u_IspUpdatesoft.h"
#include "u_Synchronize.h"
#include "u_MTemplate.h"
#include "u_BWJST.h"
#include "u_OptionsFrm.h"
#include "u_ViewOptionFrm.h"
#include "u_link_config.h"
#include "u_update_windows.h"
#include "u_updatesoft.h"
#include "u_updatesoft8.h"
#include "u_set_adjust.h"
#include "u_slotdata.h"
#include "u_upload_ray_result.h"
#include "u_upload_result.h"

#include <QDialog>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

namespace {
Q_LOGGING_CATEGORY(lcWindows, "qv.windows")

struct WindowEntry {
    // Must equal the row's position in kMainWindows; rowsInIdOrder checks this at compile time.
    MainWindowId id;
    const char* className;
    // True: the main window is passed to create as owner; false: the window is created with no
    // parent.
    bool ownedByMainWindow;
    // Null until the library that provides the window exists.
    QDialog* (*create)(QWidget* owner);
};

// One row per window, in the order of MainWindowId. A library that provides
// one of these windows puts its factory here, e.g.
//   [](QWidget* owner) -> QDialog* { return new Tfrm_upload_result(owner); }
constexpr std::array<WindowEntry, kMainWindowCount> kMainWindows{{
    {MainWindowId::UploadResult, "Tfrm_upload_result", false,
     [](QWidget* owner) -> QDialog* { return new Tfrm_upload_result(owner, ReadInstrumentPort()); }},
    {MainWindowId::UploadRayResult, "Tfrm_upload_ray_result", false,
     [](QWidget* owner) -> QDialog* { return new Tfrm_upload_ray_result(owner); }},
    {MainWindowId::RecordBrowser, "TQuery_Master_Resultfrm", false,
     [](QWidget* owner) -> QDialog* { return new TQuery_Master_Resultfrm(owner); }},
    {MainWindowId::Update4710, "TFrm_Update4710", true,
     [](QWidget* owner) -> QDialog* { return new TFrm_Update4710(owner); }},
    {MainWindowId::WinceUpdate, "TFrm_WinceUpdate", true,
     [](QWidget* owner) -> QDialog* { return new TFrm_WinceUpdate(owner); }},
    {MainWindowId::IspUpdatesoft, "Tfrm_IspUpdatesoft", false,
     [](QWidget* owner) -> QDialog* { return new Tfrm_IspUpdatesoft(owner); }},
    {MainWindowId::Updatesoft8, "Tfrm_updatesoft8", false,
     [](QWidget* owner) -> QDialog* { return new Tfrm_updatesoft8(owner); }},
    {MainWindowId::Updatesoft, "Tfrm_updatesoft", false,
     [](QWidget* owner) -> QDialog* { return new Tfrm_updatesoft(owner); }},
    {MainWindowId::MessageConsole, "TBWJSTFrm", true,
     [](QWidget* owner) -> QDialog* { return new TBWJSTFrm(owner); }},
    {MainWindowId::Options, "Tfrm_Options", true,
     [](QWidget* owner) -> QDialog* { return new Tfrm_Options(owner); }},
    {MainWindowId::ViewOption, "Tfrm_ViewOption", true,
     [](QWidget* owner) -> QDialog* {
         // In this table's use the option-records window shows without its OK button.
         auto* w = new Tfrm_ViewOption(owner);
         w->btn_OK->hide();
         return w;
     }},
    {MainWindowId::Synchronize, "Tfrm_Synchronize", true,
     [](QWidget* owner) -> QDialog* { return new Tfrm_Synchronize(owner); }},
    {MainWindowId::Alias, "TFrm_Alias", true,
     [](QWidget* owner) -> QDialog* { return new TFrm_Alias(owner); }},
    {MainWindowId::TemplateManage, "Tfrm_template_manage", true,
     [](QWidget* owner) -> QDialog* { return new Tfrm_template_manage(owner); }},
    {MainWindowId::SetR, "TfrmSetR", true,
     [](QWidget* owner) -> QDialog* { return new TfrmSetR(owner); }},
    {MainWindowId::SlotData, "Tfrm_slotdata", true,
     [](QWidget* owner) -> QDialog* { return new Tfrm_slotdata(owner); }},
    {MainWindowId::Udata, "Tfrm_Udata", true,
     [](QWidget* owner) -> QDialog* { return new Tfrm_Udata(owner); }},
    {MainWindowId::SetAdjust, "Tfrm_set_adjust", true,
     [](QWidget* owner) -> QDialog* { return new Tfrm_set_adjust(owner); }},
    {MainWindowId::PictureViewer, "TDetail_QV8810_PictureFrm", true,
     [](QWidget* owner) -> QDialog* { return new TDetail_QV8810_PictureFrm(owner); }},
}};

// Compares each row's id with its index; the static_assert below runs it at compile time, so a
// misordered row stops the build.
constexpr bool rowsInIdOrder()
{
    for (int i = 0; i < kMainWindowCount; ++i)
        if (static_cast<int>(kMainWindows[i].id) != i)
            return false;
    return true;
}
static_assert(rowsInIdOrder(), "kMainWindows rows must follow MainWindowId");

// No range check: the id's value is the index, which holds because every MainWindowId is below
// kMainWindowCount.
const WindowEntry& entry(MainWindowId id)
{
    return kMainWindows[static_cast<std::size_t>(id)];
}
} // namespace

TWindowRegistry::TWindowRegistry() = default;

// Replaces any factory already set for id; an empty function makes has false and makes open refuse
// the id.
void TWindowRegistry::set(MainWindowId id, WindowFactory factory)
{
    factories_[static_cast<std::size_t>(id)] = std::move(factory);
}

bool TWindowRegistry::has(MainWindowId id) const
{
    return static_cast<bool>(factories_[static_cast<std::size_t>(id)]);
}

const char* TWindowRegistry::className(MainWindowId id)
{
    return entry(id).className;
}

bool TWindowRegistry::ownedByMainWindow(MainWindowId id)
{
    return entry(id).ownedByMainWindow;
}

bool TWindowRegistry::open(MainWindowId id, QWidget* mainWindow) const
{
    // The factory slot is looked up by the id's value, like entry, so it follows the same order.
    const WindowFactory& factory = factories_[static_cast<std::size_t>(id)];
    if (!factory) {
        qCWarning(lcWindows) << className(id) << "is not part of this build";
        return false;
    }
    // Freed when its modal loop returns, unless it already freed itself.
    QPointer<QDialog> window = factory(ownedByMainWindow(id) ? mainWindow : nullptr);
    // A factory that returns null makes the call fail, just as a missing factory does.
    if (!window)
        return false;
    window->exec();
    // If the dialog deleted itself during exec, the QPointer is null by now, and deleting null
    // does nothing.
    delete window.data();
    return true;
}

TWindowRegistry ProgramWindows()
{
    TWindowRegistry registry;
    // Rows without create leave their slot empty, so has is false for them and the main window
    // disables those entries.
    for (const WindowEntry& e : kMainWindows)
        if (e.create)
            registry.set(e.id, e.create);
    return registry;
}

std::optional<MainWindowId> UpdateWindowFor(int machineType, int linkState)
{
    // Tells whether machineType is one of the listed model numbers.
    const auto in = [machineType](std::initializer_list<int> models) {
        return std::find(models.begin(), models.end(), machineType) != models.end();
    };
    // Link state 1 is checked first. For example, model 17 at state 1 gets Update4710, but at
    // state 2 it falls through to Updatesoft.
    if (linkState == 1 && in({17, 24, 28, 32, 100}))
        return MainWindowId::Update4710;
    if (linkState == 1 && in({23, 30, 33, 34, 35, 39, 40, 41, 43}))
        return MainWindowId::WinceUpdate;
    // Any state other than 1 or 2 means no update window; the caller reports that no instrument is
    // connected.
    if (linkState != 1 && linkState != 2)
        return std::nullopt;
    // In boot or update mode the handheld models get the generic window too.
    if (in({42, 45}))
        return MainWindowId::IspUpdatesoft;
    // At state 1 or 2, model 20 gets Updatesoft8. A model on no list, such as 50, gets Updatesoft.
    if (in({20, 36}))
        return MainWindowId::Updatesoft8;
    return MainWindowId::Updatesoft;
}
