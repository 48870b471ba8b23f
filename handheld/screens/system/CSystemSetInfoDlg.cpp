/*
 * The instrument information page shows a display-only, two-column list of label and value rows.
 * The values are the serial number read from a file in the home path, the software version string
 * and the fixed platform version. The serial-number readers are static, so they work without a
 * dialog.
 */
#include "CSystemSetInfoDlg.h"

#include "LinkServices.h"
#include "app_files.h"
#include "app_home.h"
#include "list_ctrl.h"
#include "string_table.h"

#include <QFile>

namespace {

constexpr int kStrSerialNumber = 495;
constexpr int kStrSoftwareVersion = 497;
constexpr int kStrPlatformVersion = 498;
constexpr int kStrSoftwareVersionText = 580;
constexpr const char* kPlatformVersion = "V1.0.0";

constexpr int kLabelWidth = 125;
constexpr int kValueWidth = 130;

} // namespace

CSystemSetInfoDlg::CSystemSetInfoDlg(QWidget* parent) : HhDialog(kTemplate, parent)
{
    // The template is laid out in the 10-point font's units: only so do its
    // 157 x 172 units fill the page area.
    SetTemplateFont(10);
    SetTemplateSize(157, 172);
    list_ = AddControl(kListId, new HhListCtrl, 4, 4, 149, 164);
}

QString CSystemSetInfoDlg::SerialNumberFromBytes(const QByteArray& bytes)
{
    // Longer input is cut to the serial length before FixedTextFromBytes turns it into text.
    return FixedTextFromBytes(bytes.left(kSerialNumberLength));
}

QString CSystemSetInfoDlg::ReadSerialNumber()
{
    QFile file(qv::homePath(QString::fromLatin1(kSerialIdFileName)));
    // A file that won't open or seek past the prefix gives an empty string, and the row then shows
    // an empty value.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kSerialNumberPrefixLength))
        return {};
    // read may return fewer bytes than asked for, and those are decoded as they are.
    return SerialNumberFromBytes(file.read(kSerialNumberLength));
}

bool CSystemSetInfoDlg::OnInitDialog()
{
    list_->SetDisplayOnly();
    list_->SetColumnHeaderVisible(false);
    list_->SetRowHeight(kRowHeight);
    // The header is hidden, so the "1" captions never show; the columns are 125 and 130 wide.
    list_->InsertColumn(0, QStringLiteral("1"), LVCFMT_LEFT, kLabelWidth);
    list_->InsertColumn(1, QStringLiteral("1"), LVCFMT_CENTER, kValueWidth);
    const QString rows[][2] = {
        {LoadStringById(kStrSerialNumber), ReadSerialNumber()},
        {LoadStringById(kStrSoftwareVersion), LoadStringById(kStrSoftwareVersionText)},
        {LoadStringById(kStrPlatformVersion), QString::fromLatin1(kPlatformVersion)},
    };
    for (const auto& [label, value] : rows) {
        // Each row is appended at the end, so rows follow the table's order.
        const int r = list_->InsertItem(list_->GetItemCount(), label);
        list_->SetItemText(r, 1, value);
    }
    return true;
}
