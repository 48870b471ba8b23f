#pragma once
// The set-up page of the loop delay (kind 1) and APS (kind 0) tests
// (template 223) and its one settings page (template 233): the fixed test
// pattern and the transmit and receive timeslots.
#include "delay_engine_ports.h"
#include "editor_model_page.h"
#include "line_set_base_dlg.h"
#include "line_slot_map_model.h"

#include <functional>
#include <memory>

class ActiveEngine;

inline constexpr int kDelayKindLoop = 1;
inline constexpr int kDelayKindAps = 0;

// The settings page without a window: the pattern, its inversion and
// standard are fixed; the timeslot rows are the shared map's.
class DelaySetExModel {
  public:
    static constexpr int kPattern = 1057;
    static constexpr int kInversion = 1360;
    static constexpr int kStandard = 1237;

    DelaySetExModel(SlotMapPort& engine, std::int32_t frameStructure);

    void Init();
    void OnCommand(int id, SetupPopups& popups) { slots_.OnCommand(id, popups); }

    const EditorControls& Controls() const { return controls_; }
    const SlotMapModel& SlotMap() const { return slots_; }

  private:
    // Declared before the map, which writes into it.
    EditorControls controls_;
    SlotMapModel slots_;
};

class CDelaySetExDlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 233;
    CDelaySetExDlg(SlotMapPort* engine, int kind, std::int32_t frameStructure, QWidget* parent = nullptr);
    ~CDelaySetExDlg() override;

    int Kind() const { return kind_; }
    const DelaySetExModel& Model() const { return model_; }

  protected:
    void InitModel() override { model_.Init(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    int kind_;
    DelaySetExModel model_;
};

class CDelaySetBaseDlg final : public CLineSetBaseDlg {
  public:
    static constexpr int kTemplate = 223;
    // Opens the result window: engine, kind.
    using ResultOpener = std::function<void(ActiveEngine*, int)>;

    // test and settings are the one engine; the page keeps settings.
    CDelaySetBaseDlg(ActiveEngine* test, std::unique_ptr<DelaySettingsPort> settings, int kind,
                     QWidget* parent = nullptr);
    ~CDelaySetBaseDlg() override;

    int Kind() const { return kind_; }
    void SetResultOpener(ResultOpener open);
    // The wizard with the settings page, titled by the kind.
    void OnMoreSettings() override;

  private:
    DelaySettingsPort* slots_;
    int kind_;
};

// The page over the loop delay or APS engine by kind; nullptr for any other.
HhDialog* MakeDelaySetPage(ActiveEngine* engine, int kind);
