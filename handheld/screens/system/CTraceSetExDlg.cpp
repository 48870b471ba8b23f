/*
 * The Ethernet address page: four label and button rows, whose ids go to EditorModelPage over
 * EthernetAddressModel. ShowEthernetAddressSettings creates the page, hands it the caller's popups
 * and runs it as the only page of a wizard titled for ping or trace-route.
 */
#include "CTraceSetExDlg.h"

#include "page_controls.h"
#include "string_table.h"

#include <memory>

namespace {

constexpr int kStrPingTitle = 289;
constexpr int kStrTraceTitle = 288;

} // namespace

CTraceSetExDlg::CTraceSetExDlg(QWidget* parent)
    : EditorModelPage(kTemplate,
                      {EthernetAddressModel::kIpAddress, EthernetAddressModel::kSubnetMask,
                       EthernetAddressModel::kGateway, EthernetAddressModel::kDns},
                      parent)
{
    SetTemplateSize(141, 179);
    struct Row {
        int id;
        const char* label;
    };
    const Row rows[] = {{EthernetAddressModel::kIpAddress, "IP адрес"},
                        {EthernetAddressModel::kSubnetMask, "Маска \nподсети"},
                        {EthernetAddressModel::kGateway, "Шлюз"},
                        {EthernetAddressModel::kDns, "DNS"}};
    // Rows sit at y 12, 46, 80 and 114, 34 units apart.
    int y = 12;
    for (const Row& r : rows) {
        AddPlainLabel(*this, 0, QString::fromUtf8(r.label), 5, y, 40, 20);
        AddButton(r.id, QStringLiteral("Button"), 47, y, 88, 20);
        y += 34;
    }
}

void ShowEthernetAddressSettings(NetTestSettings test, SetupPopups& popups)
{
    // Made without a parent: the wizard borrows it and hands it back.
    auto page = std::make_unique<CTraceSetExDlg>();
    // The page's buttons use the same popups that run the wizard.
    page->SetPopups(&popups);
    page->Create();
    // The unique_ptr keeps ownership, so the page is destroyed when this function returns after
    // the wizard ends.
    popups.RunWizard(LoadStringById(test == NetTestSettings::Ping ? kStrPingTitle : kStrTraceTitle),
                     {page.get()});
}
