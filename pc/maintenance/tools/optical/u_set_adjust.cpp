/*
 * Builds the threshold-and-calibration dialog and passes its buttons on to TOpticalAdjust. The
 * 10×9 grid and the three edits are checked by CheckThresholds and CheckCalibration, and only data
 * that passes goes to Exchange.Send, which owns the port, the timing and the resends. The dialog
 * is also Exchange's TOpticalHost, so the exchange's messages and cursor changes come back through
 * ShowMessage, ShowMessageBox and SetCursor. A TDeviceDetect watches for devices being removed and
 * closes the window only when the removed device is the configured port. Closing through done, or
 * destroying the dialog, stops the exchange.
 */
#include "u_set_adjust.h"

#include "DataFunc.h"
#include "device_monitor.h"
#include "link_globals.h"
#include "main_window_commands.h"
#include "message_box.h"
#include "u_USB.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace {
Q_LOGGING_CATEGORY(lcAdjust, "qv.tools.adjust")

constexpr unsigned kDeleteQuestion = 0x2021; // task-modal, question, OK and Cancel
constexpr unsigned kTopmostError = 0x40010;  // topmost, stop icon
} // namespace

// Exchange is the last member initialised here and receives the dialog as its host.
Tfrm_set_adjust::Tfrm_set_adjust(QWidget* parent, std::unique_ptr<qv::DeviceSource> devices)
    : QDialog(parent), GroupBox1(new QGroupBox(tr("阈值设置"), this)),
      StringGrid_adjust(new QTableWidget(kThresholdRows + 1, kThresholdColumns + 1, GroupBox1)),
      btn_threshold(new QPushButton(tr("阈值设置"), GroupBox1)),
      btn_delete(new QPushButton(tr("删除仪表所有记录"), GroupBox1)),
      GroupBox2(new QGroupBox(tr("校准"), this)), edt_1310(new QLineEdit(GroupBox2)),
      edt_1490(new QLineEdit(GroupBox2)), edt_1550(new QLineEdit(GroupBox2)),
      btn_1310(new QPushButton(tr("校准"), GroupBox2)), btn_1490(new QPushButton(tr("校准"), GroupBox2)),
      btn_1550(new QPushButton(tr("校准"), GroupBox2)), Exchange(*this)
{
    setObjectName(QStringLiteral("frm_set_adjust"));
    setWindowTitle(tr("阈值设置和校准"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    StringGrid_adjust->setObjectName(QStringLiteral("StringGrid_adjust"));
    btn_threshold->setObjectName(QStringLiteral("btn_threshold"));
    btn_delete->setObjectName(QStringLiteral("btn_delete"));
    for (auto [edit, button, name] :
         {std::tuple{edt_1310, btn_1310, "1310"}, std::tuple{edt_1490, btn_1490, "1490"},
          std::tuple{edt_1550, btn_1550, "1550"}}) {
        edit->setObjectName(QStringLiteral("edt_") + QLatin1String(name));
        button->setObjectName(QStringLiteral("btn_") + QLatin1String(name));
    }

    // The grid: row 0 and column 0 are its fixed headers.
    StringGrid_adjust->horizontalHeader()->hide();
    StringGrid_adjust->verticalHeader()->hide();
    // Fills 11×10 items. Row 0 gets ThresholdHeader for every column, including column 0. Column 0
    // numbers rows 1..10, and every other cell takes its column's default, so a default repeats
    // down all ten rows.
    for (int column = 0; column <= kThresholdColumns; ++column) {
        for (int row = 0; row <= kThresholdRows; ++row) {
            QString text;
            if (row == 0)
                text = ThresholdHeader(column);
            else if (column == 0)
                text = QString::number(row);
            else
                text = QString::number(ThresholdDefault(column));
            auto* item = new QTableWidgetItem(text);
            if (row == 0 || column == 0) {
                // Header cells are enabled only, which makes them neither editable nor selectable,
                // and they are shaded in the button colour.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            }
            StringGrid_adjust->setItem(row, column, item);
        }
    }
    // Columns are fitted to their contents first, so the sums below measure the widths actually
    // shown.
    StringGrid_adjust->resizeColumnsToContents();
    // Every column, the 1550 nm ones at the right included, and every row
    // without scrolling.
    int gridWidth = 2 * StringGrid_adjust->frameWidth();
    for (int column = 0; column < StringGrid_adjust->columnCount(); ++column)
        gridWidth += StringGrid_adjust->columnWidth(column);
    int gridHeight = 2 * StringGrid_adjust->frameWidth();
    for (int row = 0; row < StringGrid_adjust->rowCount(); ++row)
        gridHeight += StringGrid_adjust->rowHeight(row);
    StringGrid_adjust->setMinimumSize(gridWidth, gridHeight);

    auto* thresholds = new QVBoxLayout(GroupBox1);
    thresholds->addWidget(StringGrid_adjust);
    auto* thresholdButtons = new QHBoxLayout;
    thresholdButtons->addStretch();
    thresholdButtons->addWidget(btn_threshold);
    thresholdButtons->addWidget(btn_delete);
    thresholds->addLayout(thresholdButtons);

    auto* calibration = new QGridLayout(GroupBox2);
    const std::array<QString, 3> waves{tr("ONT： 1310 nm"), tr("OLT： 1490 nm"), tr("VIDEO： 1550 nm")};
    const std::array<QString, 3> prompts{tr("输入标准功率值[-40.00,10.00]"),
                                         tr("输入标准功率值[-40.00,10.00]"),
                                         tr("输入标准功率值[-40.00,25.00]")};
    const std::array<QLineEdit*, 3> edits{edt_1310, edt_1490, edt_1550};
    const std::array<QPushButton*, 3> buttons{btn_1310, btn_1490, btn_1550};
    // Row i holds the wave label, the prompt, the edit, "dB" and the button. The edit's row index
    // i is the wavelength the matching button passes to Calibrate.
    for (int i = 0; i < 3; ++i) {
        calibration->addWidget(new QLabel(waves[std::size_t(i)], GroupBox2), i, 0);
        calibration->addWidget(new QLabel(prompts[std::size_t(i)], GroupBox2), i, 1);
        calibration->addWidget(edits[std::size_t(i)], i, 2);
        calibration->addWidget(new QLabel(tr("dB"), GroupBox2), i, 3);
        calibration->addWidget(buttons[std::size_t(i)], i, 4);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);

    connect(btn_threshold, &QPushButton::clicked, this, &Tfrm_set_adjust::btn_thresholdClick);
    connect(btn_delete, &QPushButton::clicked, this, &Tfrm_set_adjust::btn_deleteClick);
    connect(btn_1310, &QPushButton::clicked, this, &Tfrm_set_adjust::btn_1310Click);
    connect(btn_1490, &QPushButton::clicked, this, &Tfrm_set_adjust::btn_1490Click);
    connect(btn_1550, &QPushButton::clicked, this, &Tfrm_set_adjust::btn_1550Click);

    // The detector has no Qt parent; the unique_ptr owns it and it goes with the dialog.
    DeviceDetect1 = std::make_unique<TDeviceDetect>(nullptr, std::move(devices));
    (void)DeviceDetect1->SetUsbGuid(QLatin1String(kPortsClassGuid));
    connect(DeviceDetect1.get(), &TDeviceDetect::OnUSBRemove, this, [this] { DeviceDetect1USBRemove(); });

    // FormCreate
    Exchange.Configure();
    // For model 45 the grid and both of its buttons are disabled; the calibration group stays
    // usable.
    if (MachineType == 45) {
        StringGrid_adjust->setEnabled(false);
        btn_threshold->setEnabled(false);
        btn_delete->setEnabled(false);
    }
}

Tfrm_set_adjust::~Tfrm_set_adjust()
{
    Exchange.Stop();
}

void Tfrm_set_adjust::btn_thresholdClick()
{
    QStringList cells;
    // The cells are gathered row by row, so cell (row, column) lands at index (row - 1) * 9 +
    // column - 1. For example, row 2, column 3 goes to index 11.
    for (int row = 1; row <= kThresholdRows; ++row)
        for (int column = 1; column <= kThresholdColumns; ++column)
            cells << StringGrid_adjust->item(row, column)->text();
    const TThresholdCheck check = CheckThresholds(cells);
    if (!check.Ok) {
        ShowMessage(check.Message);
        // Row and Column are 1-based, as are the grid's data cells, because row 0 and column 0 are
        // headers. A cell that held no number is set to a line feed.
        if (check.NotANumber)
            StringGrid_adjust->item(check.Row, check.Column)->setText(QString(QChar(10)));
        return;
    }
    // Data holds 90 bytes, the ten rows of nine thresholds in grid order.
    Exchange.Send(kSetThresholds, check.Data);
}

void Tfrm_set_adjust::Calibrate(QLineEdit* edit, int wavelength)
{
    const TCalibrationCheck check = CheckCalibration(edit->text(), wavelength);
    if (!check.Ok) {
        ShowMessage(check.Message);
        if (check.ClearEdit)
            edit->clear();
        return;
    }
    // Wavelengths 0..2 map onto commands 52..54. For example, 1550 nm (2) sends 54.
    Exchange.Send(kCalibrate1310 + wavelength, check.Data);
}

void Tfrm_set_adjust::btn_1310Click()
{
    Calibrate(edt_1310, 0);
}

void Tfrm_set_adjust::btn_1490Click()
{
    Calibrate(edt_1490, 1);
}

void Tfrm_set_adjust::btn_1550Click()
{
    Calibrate(edt_1550, 2);
}

void Tfrm_set_adjust::btn_deleteClick()
{
    // Only OK goes on; Cancel, or closing the box, sends nothing.
    if (ShowMessageBox(tr("是否要删除仪表中的所有记录？"), tr("Подсказка"), kDeleteQuestion) != qv::IdOk)
        return;
    Exchange.Send(kDeleteRecords);
}

bool Tfrm_set_adjust::OwnPortGone() const
{
    // The port need not be open: the one configured is this window's. A
    // removed adapter takes its device node with it.
    const QString path = Exchange.MSCom_adjust.devicePath();
    // An empty path, meaning no port is set, also counts as gone.
    return path.isEmpty() || !QFileInfo::exists(path);
}

void Tfrm_set_adjust::DeviceDetect1USBRemove()
{
    // Another device (a mouse, a disk, another port) changes nothing.
    if (!OwnPortGone())
        return;
    qCWarning(lcAdjust) << "the serial port in use is gone:" << Exchange.MSCom_adjust.devicePath();
    Exchange.Stop();
    qv::MessageRequest r;
    r.text = tr("USB порт не подключен!");
    r.caption = tr("错误");
    r.flags = kTopmostError;
    r.icon = qv::iconFromFlags(kTopmostError);
    r.buttons = qv::buttonsFromFlags(kTopmostError);
    r.systemStyle = true;
    qv::showMessage(r);
    // After the user is told, the three global commands are switched off before the dialog closes
    // itself.
    SetUploadEnabled(false);
    SetUpdateCommandEnabled(false);
    SetAdjustMenuVisible(false);
    close();
}

void Tfrm_set_adjust::ShowMessage(const QString& text)
{
    // The window title serves as the caption, with no icon.
    qv::showMessage({text, windowTitle(), qv::MsgIcon::None});
}

int Tfrm_set_adjust::ShowMessageBox(const QString& text, const QString& caption, unsigned flags)
{
    // The global-scope qualifier calls the free function, not this override, which would call
    // itself.
    return ::ShowMessageBox(text, caption, flags);
}

void Tfrm_set_adjust::SetCursor(Cursor cursor)
{
    // Any cursor other than Arrow removes the dialog's own cursor, so the parent's cursor shows.
    if (cursor == Cursor::Arrow)
        setCursor(Qt::ArrowCursor);
    else
        unsetCursor();
}

void Tfrm_set_adjust::done(int result)
{
    // done is reached by accept, reject and a close of a visible dialog, so the exchange stops
    // however the dialog ends. The destructor stops it again for a dialog that is deleted without
    // being closed.
    Exchange.Stop(); // FormClose
    QDialog::done(result);
}
