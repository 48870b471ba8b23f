#pragma once
// CTraceSetExDlg (template 326): the Ethernet address page that the settings
// button of the ping and trace-route set-up pages opens as the one page of
// the settings wizard, over EthernetAddressModel.
#include "editor_model_page.h"
#include "ethernet_address_model.h"

class CTraceSetExDlg final : public EditorModelPage {
  public:
    static constexpr int kTemplate = 326;

    explicit CTraceSetExDlg(QWidget* parent = nullptr);
    const EthernetAddressModel& Model() const { return model_; }

  protected:
    void InitModel() override { model_.LoadSettings(); }
    void ModelCommand(int id, SetupPopups& popups) override { model_.OnCommand(id, popups); }
    const EditorControls& ModelControls() const override { return model_.Controls(); }

  private:
    EthernetAddressModel model_;
};

// Which set-up page's button 1021 ("Настройки") opens the address page; the
// wizard's title follows it.
enum class NetTestSettings { Ping, Trace };
// Runs the settings wizard with the address page alone; every edit was
// written already, so its result is not looked at.
void ShowEthernetAddressSettings(NetTestSettings test, SetupPopups& popups);
