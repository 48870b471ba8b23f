/*
 * The PC connection page lays out the interface button, the DHCP and static radio buttons, a
 * read-only leased-address field and three address buttons. Values and captions belong to
 * SystemCommuModel. EditorModelPage is given four button ids and passes their taps to the model.
 * Only the two radio buttons are handled here.
 */
#include "CSystemSetCommuDlg.h"

#include "CFrameEdit.h"
#include "page_controls.h"
#include "string_table.h"
#include "tcpip_settings.h"

namespace {

constexpr int kStrInterface = 504;

} // namespace

CSystemSetCommuDlg::CSystemSetCommuDlg(QWidget* parent)
    : EditorModelPage(kTemplate,
                      {SystemCommuModel::kLinkMode, SystemCommuModel::kIpAddress,
                       SystemCommuModel::kSubnetMask, SystemCommuModel::kGateway},
                      parent)
{
    SetTemplateSize(137, 155);
    AddPlainLabel(*this, 0, LoadStringById(kStrInterface), 7, 2, 123, 9);
    AddButton(SystemCommuModel::kLinkMode, QStringLiteral("Button1"), 7, 11, 123, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Настройки сети"), 7, 29, 123, 9);
    AddRadioButton(*this, SystemCommuModel::kDhcp, QStringLiteral("DHCP"), 7, 38, 123, 10);
    auto* leased = AddControl(SystemCommuModel::kDhcpAddress, new CFrameEdit, 19, 48, 111, 11);
    // The leased address is only shown here, never typed.
    leased->setReadOnly(true);
    AddRadioButton(*this, SystemCommuModel::kStatic, QStringLiteral("Статический IP адрес"), 7, 60, 123, 10);
    // String ids of the three address labels, paired by index with kAddressButtons; the rows start
    // at y 71, 96 and 121.
    const int labels[] = {423, 422, 575};
    for (int row = 0; row < 3; ++row) {
        const int y = 71 + row * 25;
        AddPlainLabel(*this, 0, LoadStringById(labels[row]), 19, y, 111, 8);
        AddButton(kAddressButtons[static_cast<std::size_t>(row)].id, QStringLiteral("Button%1").arg(row + 2),
                  19, y + 8, 111, 16);
    }
}

CSystemSetCommuDlg::~CSystemSetCommuDlg() = default;

void CSystemSetCommuDlg::OnCommand(int id)
{
    // Every id other than the two radio buttons takes the EditorModelPage path.
    if (id != SystemCommuModel::kDhcp && id != SystemCommuModel::kStatic) {
        EditorModelPage::OnCommand(id);
        return;
    }
    // Radio taps skip the base class, so after the model acts every control is redrawn here from
    // the model's controls.
    model_.OnCommand(id, Popups());
    ShowEditorControls(*this, model_.Controls());
}
