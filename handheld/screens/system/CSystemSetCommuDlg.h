#pragma once
// CSystemSetCommuDlg (template 271): "Подключение к ПК", the PC link of the
// page's choice while it is shown and the Ethernet adapter's address, over
// SystemCommuModel. Destroying the page ends its link.
#include "editor_model_page.h"
#include "system_commu_model.h"

class CSystemSetCommuDlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 271;

    explicit CSystemSetCommuDlg(QWidget* parent = nullptr);
    ~CSystemSetCommuDlg() override;

    const SystemCommuModel& Model() const { return model_; }

  protected:
    void OnCommand(int id) override;
    void InitModel() override { model_.LoadPage(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    SystemCommuModel model_;
};
