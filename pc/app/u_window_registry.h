#pragma once
// The windows of other subsystems that the main window opens. Each has a
// factory that the library providing the window fills in (main_windows.cpp);
// an entry without one is disabled in the main window, never a stand-in.
#include <array>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

enum class MainWindowId {
    UploadResult,    // Tfrm_upload_result, upload dialog
    UploadRayResult, // Tfrm_upload_ray_result, optical result upload (models 42, 45)
    RecordBrowser,   // TQuery_Master_Resultfrm
    Update4710,      // TFrm_Update4710
    WinceUpdate,     // TFrm_WinceUpdate
    IspUpdatesoft,   // Tfrm_IspUpdatesoft, LPC2000 in-system programming
    Updatesoft8,     // Tfrm_updatesoft8, 80C51 in-system programming
    Updatesoft,      // Tfrm_updatesoft, boot-loader update over the framed protocol
    MessageConsole,  // TBWJSTFrm, live message capture
    Options,         // Tfrm_Options, instrument options
    ViewOption,      // Tfrm_ViewOption, option records (its factory hides btn_OK)
    Synchronize,     // Tfrm_Synchronize, template synchronisation
    Alias,           // TFrm_Alias
    TemplateManage,  // Tfrm_template_manage
    SetR,            // TfrmSetR, impedance setting
    SlotData,        // Tfrm_slotdata
    Udata,           // Tfrm_Udata, USB-disk record import
    SetAdjust,       // Tfrm_set_adjust, optical thresholds and calibration
    PictureViewer,   // TDetail_QV8810_PictureFrm
};
inline constexpr int kMainWindowCount = static_cast<int>(MainWindowId::PictureViewer) + 1;

// Makes the window, ready to be shown modally; the caller frees it.
using WindowFactory = std::function<QDialog*(QWidget* owner)>;

class TWindowRegistry {
  public:
    TWindowRegistry();

    void set(MainWindowId id, WindowFactory factory);
    bool has(MainWindowId id) const;
    // The window's class name.
    static const char* className(MainWindowId id);
    // Owned by the main window, or by nobody (the application).
    static bool ownedByMainWindow(MainWindowId id);

    // Creates the window (owner: mainWindow or none, as the entry says), shows
    // it modally and frees it. False when the entry has no factory.
    bool open(MainWindowId id, QWidget* mainWindow) const;

  private:
    std::array<WindowFactory, kMainWindowCount> factories_;
};

// The program's table of windows.
TWindowRegistry ProgramWindows();

// The update window that "Обновление ПО" opens for a model and link state;
// none when no instrument is connected ("Прибор не подключен!").
std::optional<MainWindowId> UpdateWindowFor(int machineType, int linkState);
