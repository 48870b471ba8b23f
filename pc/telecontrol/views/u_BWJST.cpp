/*
 * Receives telecontrol messages from a serial port and shows them as hex pairs while they arrive,
 * then saves them as a message-monitoring record. Start runs StartOrStopReceiving, which scans the
 * ports. Each port it opens gets a 150 ms timer that moves on to the next port, until MSCom_BWComm
 * or LookAgain hands bytes to ReceiveBytes. ReceiveBytes starts the capture and the 100 ms
 * TimerBuffer. TimerBuffer watches CaptureText against LastSeenText to retry quiet ports and to
 * end the capture once it stays quiet. CaptureText holds the raw hex, DisplayText the shown pairs
 * and EthernetRawText the hex the Ethernet payload is taken from. btnsaveClick writes CaptureText
 * to Master_Result and Detail_QV4750_Struct in one transaction.
 */
#include "u_BWJST.h"

#include "DataFunc.h"
#include "IPEdit.h"
#include "capture_console.h"
#include "clock.h"
#include "clock_timer.h"
#include "ini_file.h"
#include "link_globals.h"
#include "serial_port.h"
#include "serial_ports.h"
#include "sql_query.h"
#include "u_commfun.h"
#include "u_dm_comm.h"
#include "u_link_config.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Used only to warn when the port that delivered data cannot be written to the link configuration.
Q_LOGGING_CATEGORY(lcConsole, "qv.telecontrol.console")

constexpr unsigned kInfo = 0x40;
// Passed to ShowMessageBox when the user is asked whether to save. A result equal to kYes leads to
// btnsaveClick.
constexpr unsigned kQuestionYesNo = 0x24;
constexpr int kYes = 6;
// LookAgain polls every 1000 ms and stops after 6 looks, so waiting data is looked for for about
// six seconds.
constexpr int kLookAgainMs = 1000;
constexpr int kMaxLooks = 6;
// Index of the fifth interface item. The constructor adds that item only for machine types 21, 22
// and 37, so on other machines this index never occurs.
constexpr int kEthernetItem = 4;
// The function code of the records the console saves: message monitoring.
constexpr int kMonitoringFunction = 3;

QString hintCaption()
{
    return TBWJSTFrm::tr("Напришивается подсказка");
}

// The item order is the protocol code. ProtocolCode saves the item index, except that the last
// item, index 14, is saved as 15. ReceiveBytes matches the SC1801 and N4F texts.
QStringList serialProtocols()
{
    return {QStringLiteral("无规约"), QStringLiteral("IEC101"), QStringLiteral("CDT"), QStringLiteral("华东101"),
            QStringLiteral("DISA"),   QStringLiteral("XT9702"), QStringLiteral("IEC102"), QStringLiteral("SC1801"),
            QStringLiteral("N4F"),    QStringLiteral("CDT-D709"), QStringLiteral("国标101"), QStringLiteral("广东101"),
            QStringLiteral("IEC103"), QStringLiteral("DNP"),    QStringLiteral("南方103")};
}

// The combo box belongs to its parent and starts on its first item.
QComboBox* combo(const QStringList& items, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    c->setCurrentIndex(0);
    return c;
}

QLineEdit* readOnly(const QString& text, QWidget* parent)
{
    auto* e = new QLineEdit(text, parent);
    e->setReadOnly(true);
    return e;
}

// Takes the time from qv::clock, the same clock that start_ and the durations use, so the stop
// time and the durations agree.
QString nowText()
{
    return TDataFunc::DateTimeToText(qv::clock().now());
}

} // namespace

// Notebook1 holds three pages in a fixed order: 0 for FSK, 1 for the other serial interfaces and 2
// for Ethernet. UpdateFskParameters, ResetConsole and CurrentProtocolName rely on these indices.
TBWJSTFrm::TBWJSTFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBWJSTFrm"));
    setWindowTitle(tr("报文在线接收台"));
    auto* top = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    btnplay = new QPushButton(tr("开始接收(&R)"), this);
    btnpause = new QPushButton(tr("暂停显示(&P)"), this);
    btnsave = new QPushButton(tr("保存"), this);
    btnExit = new QPushButton(tr("退出(&E)"), this);
    // Buttons in a QDialog are auto-default, so without this, Enter in the record-name field would
    // press one of them.
    for (auto* b : {btnplay, btnpause, btnsave, btnExit}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    top->addLayout(bar);

    auto* settings = new QGroupBox(tr("设置信息"), this);
    auto* form = new QFormLayout(settings);
    edtRecordName = new QLineEdit(settings);
    edtBianh = readOnly(QString(), settings);
    edts_interface_type = new QComboBox(settings);
    form->addRow(tr("记录名称："), edtRecordName);
    form->addRow(tr("记录编号："), edtBianh);
    form->addRow(tr("线路接口："), edts_interface_type);

    const QStringList normal{tr("正常"), tr("反转")};
    const QStringList dataLen{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};
    const QStringList stopBits{QStringLiteral("1"), QStringLiteral("2")};
    const QStringList parity{QStringLiteral("ODD"), QStringLiteral("EVEN"), QStringLiteral("0"), QStringLiteral("1"),
                             QStringLiteral("NONE")};

    // The page order here must stay 0 FSK, 1 serial, 2 Ethernet.
    Notebook1 = new QStackedWidget(settings);
    auto* fsk = new QWidget(Notebook1);
    fsk->setObjectName(QStringLiteral("Fsk"));
    auto* f = new QFormLayout(fsk);
    edts_msg_data_logic_t = combo(normal, fsk);
    edts_msg_data_logic = combo(normal, fsk);
    edts_msg_byte_logic = combo(normal, fsk);
    edts_msg_rule_type = combo(serialProtocols(), fsk);
    edts_baud = combo({QStringLiteral("300b/s"), QStringLiteral("600b/s"), QStringLiteral("1.2kb/s")}, fsk);
    edts_fsk_stand = combo({tr("部颁"), QStringLiteral("CDT")}, fsk);
    edtr_center_frq = readOnly(QString(), fsk);
    edtr_tiaozp_frq = readOnly(QString(), fsk);
    edts_Pkt_Data_len = combo(dataLen, fsk);
    edts_pkt_Start_bit = readOnly(QStringLiteral("1"), fsk);
    edts_pkt_stop_bit = combo(stopBits, fsk);
    edts_pkt_parity = combo(parity, fsk);
    f->addRow(tr("发送移频极性 ："), edts_msg_data_logic_t);
    f->addRow(tr("接收移频极性 ："), edts_msg_data_logic);
    f->addRow(tr("字节高低位："), edts_msg_byte_logic);
    f->addRow(tr("规约类型："), edts_msg_rule_type);
    f->addRow(tr("波 特 率："), edts_baud);
    f->addRow(tr("调制标准："), edts_fsk_stand);
    f->addRow(tr("中心频率："), edtr_center_frq);
    f->addRow(tr("调制频偏："), edtr_tiaozp_frq);
    f->addRow(tr("数据长度："), edts_Pkt_Data_len);
    f->addRow(tr("起 始 位："), edts_pkt_Start_bit);
    f->addRow(tr("停 止 位："), edts_pkt_stop_bit);
    f->addRow(tr("奇偶校验："), edts_pkt_parity);
    Notebook1->addWidget(fsk);

    auto* noneFsk = new QWidget(Notebook1);
    noneFsk->setObjectName(QStringLiteral("NoneFsk"));
    auto* n = new QFormLayout(noneFsk);
    txts_msg_byte_logic = combo(normal, noneFsk);
    txts_msg_rule_type = combo(serialProtocols(), noneFsk);
    txts_baud = combo({QStringLiteral("300b/s"), QStringLiteral("600b/s"), QStringLiteral("1.2kb/s"),
                       QStringLiteral("2.4kb/s"), QStringLiteral("4.8kb/s"), QStringLiteral("7.2kb/s"),
                       QStringLiteral("9.6kb/s"), QStringLiteral("19.2kb/s")},
                      noneFsk);
    txts_Pkt_Data_len = combo(dataLen, noneFsk);
    txts_pkt_Start_bit = readOnly(QStringLiteral("1"), noneFsk);
    txts_pkt_stop_bit = combo(stopBits, noneFsk);
    txts_pkt_parity = combo(parity, noneFsk);
    n->addRow(tr("字节高低位："), txts_msg_byte_logic);
    n->addRow(tr("规约类型："), txts_msg_rule_type);
    n->addRow(tr("波 特 率："), txts_baud);
    n->addRow(tr("数据长度："), txts_Pkt_Data_len);
    n->addRow(tr("起 始 位："), txts_pkt_Start_bit);
    n->addRow(tr("停 止 位："), txts_pkt_stop_bit);
    n->addRow(tr("奇偶校验："), txts_pkt_parity);
    Notebook1->addWidget(noneFsk);

    auto* ethernet = new QWidget(Notebook1);
    ethernet->setObjectName(QStringLiteral("Ethernet"));
    auto* e = new QFormLayout(ethernet);
    cbb_RuleType = combo({QStringLiteral("IEC104"), QStringLiteral("广东104")}, ethernet);
    ipdtower = new TIPEdit(ethernet);
    ipdtmask = new TIPEdit(ethernet);
    ipdtgateway = new TIPEdit(ethernet);
    ipdthome = new TIPEdit(ethernet);
    ipdtfollow = new TIPEdit(ethernet);
    e->addRow(tr("规约类型："), cbb_RuleType);
    e->addRow(tr("本 机 IP："), ipdtower);
    e->addRow(tr("子网掩码："), ipdtmask);
    e->addRow(tr("网 关 IP："), ipdtgateway);
    e->addRow(tr("主 站 IP："), ipdthome);
    e->addRow(tr("从 站 IP："), ipdtfollow);
    Notebook1->addWidget(ethernet);
    form->addRow(Notebook1);
    top->addWidget(settings);

    auto* shown = new QGroupBox(tr("报文显示"), this);
    auto* s = new QVBoxLayout(shown);
    edtbaoweng = new QTextEdit(shown);
    edtbaoweng->setReadOnly(true);
    edtbaoweng->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtbaoweng->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtbaoweng->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu offers only Select All and Copy, both working on the read-only pane.
    connect(edtbaoweng, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(edtbaoweng);
        menu.addAction(tr("全选(&A)"), this, &TBWJSTFrm::N2Click);
        menu.addAction(tr("复制(&C)"), this, &TBWJSTFrm::btncopyClick);
        menu.exec(edtbaoweng->mapToGlobal(at));
    });
    s->addWidget(edtbaoweng);
    top->addWidget(shown, 1);

    // Three timers drive the console: 150 ms to try the next port, 100 ms to watch the capture
    // buffer and 1000 ms to look again for data.
    timer_BW_connect = new ClockTimer(this);
    timer_BW_connect->setInterval(150);
    TimerBuffer = new ClockTimer(this);
    TimerBuffer->setInterval(100);
    lookAgain_ = new ClockTimer(this);
    lookAgain_->setInterval(kLookAgainMs);
    MSCom_BW = new qv::SerialPort(this);

    // FormCreate: the interfaces the model offers.
    const QStringList serial{QStringLiteral("FSK"), QStringLiteral("RS-232"), QStringLiteral("RS-422"),
                             QStringLiteral("RS-485")};
    edts_interface_type->addItems(serial);
    // The Ethernet item is appended last, so it is index kEthernetItem only on these machine
    // types.
    if (MachineType == 21 || MachineType == 22 || MachineType == 37)
        edts_interface_type->addItem(tr("以太网"));
    edts_interface_type->setCurrentIndex(0);

    connect(btnplay, &QPushButton::clicked, this, &TBWJSTFrm::btnplayClick);
    connect(btnpause, &QPushButton::clicked, this, &TBWJSTFrm::btnpauseClick);
    connect(btnsave, &QPushButton::clicked, this, &TBWJSTFrm::btnsaveClick);
    connect(btnExit, &QPushButton::clicked, this, &TBWJSTFrm::reject);
    // activated is emitted only when the user picks an item, so the setCurrentIndex calls in this
    // file do not re-enter these handlers.
    connect(edts_interface_type, &QComboBox::activated, this, &TBWJSTFrm::edts_interface_typeClick);
    connect(edts_baud, &QComboBox::activated, this, &TBWJSTFrm::edts_baudClick);
    connect(edts_fsk_stand, &QComboBox::activated, this, &TBWJSTFrm::edts_fsk_standClick);
    connect(MSCom_BW, &qv::SerialPort::commEvent, this, &TBWJSTFrm::MSCom_BWComm);
    connect(timer_BW_connect, &ClockTimer::timeout, this, &TBWJSTFrm::timer_BW_connectTimer);
    connect(TimerBuffer, &ClockTimer::timeout, this, &TBWJSTFrm::TimerBufferTimer);
    connect(lookAgain_, &ClockTimer::timeout, this, &TBWJSTFrm::LookAgain);
}

TBWJSTFrm::~TBWJSTFrm() = default;

// FormShow runs on every show, so a window shown again starts from a reset console.
void TBWJSTFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TBWJSTFrm::FormShow()
{
    ResetConsole();
    edts_interface_typeClick();
}

// The Exit button and Escape both come here, and the dialog closes only when FormCloseQuery allows
// it.
void TBWJSTFrm::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}

// Refuses to close while receiving. Otherwise, when a record number is shown, it offers to save
// either an unsaved record or a capture that differs from the stored one. The port is closed and
// true returned in every other case.
bool TBWJSTFrm::FormCloseQuery()
{
    if (!edtBianh->text().trimmed().isEmpty()) {
        if (Receiving) {
            ShowMessageBox(tr("仍在接收上传的报文，请先停止接收！"), hintCaption(), kInfo);
            return false;
        }
        const QString bianh = edtBianh->text().trimmed();
        QString savedType;
        QString savedCapture;
        try {
            savedType = GetDataFunc().GetMachineTypeText(bianh).trimmed();
            savedCapture = GetDataFunc().GetMsgData(bianh);
        } catch (const std::exception&) {
            // No database: the record cannot have been saved.
        }
        // A record counts as saved when its stored machine type text is one of these codes. A
        // database error leaves savedType empty, so the window asks to save the whole record.
        static const QStringList saved{QStringLiteral("12"), QStringLiteral("21"), QStringLiteral("22"),
                                       QStringLiteral("37")};
        if (!saved.contains(savedType)) {
            if (ShowMessageBox(tr("当前记录未保存,需要保存吗？"), hintCaption(), kQuestionYesNo) == kYes)
                btnsaveClick();
        } else if (!CaptureText.trimmed().isEmpty() && savedCapture != CaptureText.trimmed()) {
            if (ShowMessageBox(tr("有部分报文信息尚未保存,需要保存吗？"), hintCaption(), kQuestionYesNo) == kYes)
                btnsaveClick();
        }
    }
    MSCom_BW->close();
    return true;
}

void TBWJSTFrm::btnplayClick()
{
    // The Ethernet payload is extracted from the whole of EthernetRawText, so a new start must not
    // carry over the bytes of the last capture.
    EthernetRawText.clear();
    StartOrStopReceiving();
}

void TBWJSTFrm::btnpauseClick()
{
    // Pausing only stops updating the pane. ReceiveBytes still adds to CaptureText and
    // DisplayText, so the next chunk after resuming shows everything.
    DisplayPaused = !DisplayPaused;
    btnpause->setText(DisplayPaused ? tr("继续显示(&C)") : tr("暂停显示(&P)"));
}

void TBWJSTFrm::btncopyClick()
{
    // With the clipboard cleared first, copying with no selection leaves the clipboard empty
    // rather than holding older text.
    QApplication::clipboard()->clear();
    edtbaoweng->copy();
}

void TBWJSTFrm::N2Click()
{
    edtbaoweng->selectAll();
}

void TBWJSTFrm::edts_interface_typeClick()
{
    UpdateFskParameters();
}

void TBWJSTFrm::edts_baudClick()
{
    UpdateFskParameters();
    // Refills the standard list for the new baud item and selects its first entry.
    FillFskStandards(edts_baud->currentIndex());
}

void TBWJSTFrm::edts_fsk_standClick()
{
    UpdateFskParameters();
}

// Looks up the standard name and baud description, then the centre frequency and shift for them.
// Any database exception leaves both fields as they were. The page then follows the interface: the
// FSK text gives page 0, the Ethernet item page 2 and any other item page 1.
void TBWJSTFrm::UpdateFskParameters()
{
    try {
        const QString standard = FskStandardName(3, edts_interface_type->currentText(),
                                                 QString::number(edts_baud->currentIndex()),
                                                 QString::number(edts_fsk_stand->currentIndex()));
        const QString baud = GetDataFunc().GetCodeDesc(QStringLiteral("Detail_QV4750_Struct"),
                                                       QStringLiteral("S_Baud"),
                                                       QString::number(edts_baud->currentIndex()),
                                                       QStringLiteral("simple_chinese"));
        edtr_center_frq->setText(GetDataFunc().GetFskStandParm(baud, standard, QStringLiteral("r_center_frq")));
        edtr_tiaozp_frq->setText(GetDataFunc().GetFskStandParm(baud, standard, QStringLiteral("r_tiaozp_frq")));
    } catch (const std::exception&) {
        // Without the database the frequencies stay as they were.
    }
    const int item = edts_interface_type->currentIndex();
    Notebook1->setCurrentIndex(edts_interface_type->currentText() == QLatin1String("FSK") ? 0
                               : item == kEthernetItem                                   ? 2
                                                                                         : 1);
}

// Baud item 0 offers 2 standards, item 1 offers 6 and item 2 offers 2. Any other item leaves the
// list empty.
void TBWJSTFrm::FillFskStandards(int baudItem)
{
    edts_fsk_stand->clear();
    if (baudItem == 0)
        edts_fsk_stand->addItems({tr("部颁"), QStringLiteral("CDT")});
    else if (baudItem == 1)
        edts_fsk_stand->addItems({tr("部颁"), QStringLiteral("CDT"), QStringLiteral("V.23"), QStringLiteral("u-4f"),
                                  QStringLiteral("SCI"), QStringLiteral("ABB")});
    else if (baudItem == 2)
        edts_fsk_stand->addItems({QStringLiteral("V.23"), QStringLiteral("SCI")});
    edts_fsk_stand->setCurrentIndex(0);
}

// Decides by the page shown. The Ethernet page always returns IEC104, whichever rule type is
// chosen, so ReceiveBytes never filters Ethernet data.
QString TBWJSTFrm::CurrentProtocolName() const
{
    switch (Notebook1->currentIndex()) {
    case 0:
        return edts_msg_rule_type->currentText().trimmed();
    case 1:
        return txts_msg_rule_type->currentText().trimmed();
    default:
        return QStringLiteral("IEC104");
    }
}

// Ethernet saves 16 for the second rule type and 14 otherwise. Serial saves the item index of the
// protocol list for the interface: 华东101, item 3, saves 3, and 南方103, item 14, saves 15.
int TBWJSTFrm::ProtocolCode() const
{
    if (edts_interface_type->currentIndex() == kEthernetItem)
        return cbb_RuleType->currentIndex() == 1 ? 16 : 14;
    const QComboBox* list = edts_interface_type->currentIndex() == 0 ? edts_msg_rule_type : txts_msg_rule_type;
    const int item = list->currentIndex();
    return item == 14 ? 15 : item;
}

QString TBWJSTFrm::FormatHexPairs(const QString& text)
{
    return QString::fromStdString(qv::tc::FormatHexPairs(text.toStdString()));
}

bool TBWJSTFrm::CheckSerialPort(const QString& name)
{
    return TMscomm_global::IsSerialPort(name);
}

int TBWJSTFrm::ReadConfiguredPort()
{
    // A missing or non-positive configured port falls back to port 1.
    const int port = ReadCurrentUartNum();
    return port > 0 ? port : 1;
}

// Returns false and logs the failure. ReceiveBytes ignores the result, so receiving goes on either
// way.
bool TBWJSTFrm::WriteConfiguredPort(int port)
{
    QString error;
    if (WriteCurrentUartNum(port, &error))
        return true;
    qCWarning(lcConsole) << "cannot remember port" << port << "in" << LinkConfigPath() << ":" << error;
    return false;
}

// Every port is used at 19200 baud, 8 data bits, no parity and 1 stop bit, with an 8192-byte input
// buffer and a receive threshold of 1. Buffers are cleared only on an open port.
void TBWJSTFrm::ApplyPortSettings()
{
    MSCom_BW->setSettings(QStringLiteral("19200,N,8,1"));
    MSCom_BW->setInBufferSize(8192);
    MSCom_BW->setReceiveThreshold(1);
    if (MSCom_BW->isOpen())
        MSCom_BW->clearBuffers();
}

// Walks the listed ports from ComScanIndex upward and moves ComScanIndex to each port it checks.
// With ports 1, 3 and 5 and an index of 2, it tries 3 and then 5. If none passes, it returns 0 and
// sets the index past kMaxComNumber, so scans find nothing until ResetPort or ResetConsole set it
// back to 1.
int TBWJSTFrm::ScanPort()
{
    int found = 0;
    for (const qv::SerialPortEntry& entry : qv::listSerialPorts()) {
        if (entry.number < ComScanIndex)
            continue;
        ComScanIndex = static_cast<std::uint16_t>(entry.number);
        if (CheckSerialPort(entry.name)) {
            found = entry.number;
            break;
        }
    }
    if (found > 0) {
        MSCom_BW->setCommPort(found);
        ComPortNo = static_cast<std::int16_t>(found);
        ++PortsFound;
    } else {
        ComScanIndex = qv::kMaxComNumber + 1;
    }
    ApplyPortSettings();
    return found;
}

void TBWJSTFrm::ClearTexts()
{
    CaptureText.clear();
    DisplayText.clear();
    LastSeenText.clear();
}

// Acts as a toggle. While receiving, it stops, sets the stop time and the duration in seconds
// since start_, and resets the port. Otherwise it opens the next port that passes the check and
// starts the 150 ms timer.
void TBWJSTFrm::StartOrStopReceiving()
{
    if (MSCom_BW->isOpen())
        MSCom_BW->close();
    if (Receiving) {
        Receiving = false;
        TimerBuffer->stop();
        btnplay->setText(tr("开始接收(&R)"));
        StopTimeText = nowText();
        DurationText = QString::number(start_.secsTo(qv::clock().now()));
        ResetPort();
        return;
    }
    const int port = ScanPort();
    // With no port found, the console is reset and TimerBuffer takes over through its reopen and
    // retry rounds.
    if (port == 0) {
        MSCom_BW->close();
        ResetConsole();
        TimerBuffer->start();
    } else {
        CurrentPort = port;
        MSCom_BW->open();
        ApplyPortSettings();
        timer_BW_connect->start();
    }
    // Moves past the port just tried: after opening port 3, the next scan starts at 4.
    ComScanIndex = static_cast<std::uint16_t>(ComScanIndex + 1);
    edtbaoweng->clear();
    ClearTexts();
}

// Fires only while no data has arrived, because ReceiveBytes stops this timer. Receiving is still
// false here, so the call opens the next port in turn.
void TBWJSTFrm::timer_BW_connectTimer()
{
    timer_BW_connect->stop();
    StartOrStopReceiving();
}

// Every event resets the look counter. Only receive events are read.
void TBWJSTFrm::MSCom_BWComm(int event)
{
    looks_ = 0;
    lookAgain_->stop();
    if (event != qv::SerialReceive)
        return;
    const QByteArray bytes = MSCom_BW->readAll();
    if (!bytes.isEmpty())
        ReceiveBytes(bytes);
    // Reached without Receiving only when nothing was read, so polling starts only for the
    // configured port.
    if (ReadConfiguredPort() == CurrentPort && !Receiving)
        lookAgain_->start();
}

void TBWJSTFrm::LookAgain()
{
    // Data that waits on the configured port without an event of its own is
    // looked for once a second, a few times, without blocking the window.
    ++looks_;
    if (MSCom_BW->isOpen()) {
        const QByteArray bytes = MSCom_BW->readAll();
        if (!bytes.isEmpty())
            ReceiveBytes(bytes);
    }
    // Polling ends after kMaxLooks looks, once data has started a capture, or when the configured
    // port changes.
    if (looks_ >= kMaxLooks || Receiving || ReadConfiguredPort() != CurrentPort)
        lookAgain_->stop();
}

// The first bytes start a capture. They remember the port, start buffer watching, stop the port
// cycling, take a new record number and clear the pane. The protocol is read before BeginCapture
// refreshes the settings.
void TBWJSTFrm::ReceiveBytes(const QByteArray& bytes)
{
    const QString protocol = CurrentProtocolName();
    if (!Receiving) {
        Receiving = true;
        WriteConfiguredPort(CurrentPort);
        TimerBuffer->start();
        timer_BW_connect->stop();
        btnplay->setText(tr("停止接收(&S)"));
        BeginCapture();
        edtbaoweng->clear();
    }
    // Bytes 0x68 and 0x0e become "680E". That hex is stored unfiltered in both raw texts, and only
    // the display copy is filtered.
    const std::string hex = bytes.toHex().toUpper().toStdString();
    EthernetRawText += hex;
    CaptureText += QString::fromStdString(hex);
    std::string chunk = hex;
    if (protocol == QLatin1String("SC1801") || protocol == QLatin1String("N4F")) {
        // For SC1801 and N4F the filter works across chunks. Whatever it still holds back is shown
        // when TimerBuffer ends the capture, through CaptureCarry.
        chunk = filter_.FilterCaptureChunk(hex, qv::tc::CaptureSyncPattern, 12);
    } else {
        // Other protocols clear the filter so that no held-back bytes stay in it.
        filter_.Clear();
    }
    DisplayText += QString::fromStdString(qv::tc::FormatHexPairs(chunk));
    if (DisplayPaused)
        return;
    // On the Ethernet item, the pane shows the payload taken from EthernetRawText instead of
    // DisplayText.
    if (edts_interface_type->currentIndex() == kEthernetItem) {
        const std::string payload = qv::tc::ExtractEthernetPayload(EthernetRawText);
        showInPane(edtbaoweng->toPlainText() + QString::fromStdString(qv::tc::FormatHexPairs(payload)));
    } else {
        showInPane(DisplayText);
    }
}

// Replaces the whole pane text and scrolls to the last line, so the newest data stays in view.
void TBWJSTFrm::showInPane(const QString& text)
{
    edtbaoweng->setPlainText(text);
    QScrollBar* bar = edtbaoweng->verticalScrollBar();
    bar->setValue(bar->maximum());
}

// Without a database, the record number is the start date followed by 001: 30 April 2005 gives
// 20050430001. The record name starts equal to the number.
void TBWJSTFrm::BeginCapture()
{
    start_ = qv::clock().now();
    StartTimeText = TDataFunc::DateTimeToText(start_);
    StopTimeText.clear();
    QString bianh;
    try {
        bianh = GetDataFunc().NewBianh();
    } catch (const std::exception&) {
        bianh = start_.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001");
    }
    edtBianh->setText(bianh);
    edtRecordName->setText(bianh);
    UpdateFskParameters();
    filter_.Clear();
}

// Runs every 100 ms. Any change in CaptureText resets the counters. With at least 4 characters
// held and no change, it waits 71 ticks, about 7 s, before it ends the capture.
void TBWJSTFrm::TimerBufferTimer()
{
    if (CaptureText != LastSeenText) {
        IdleTicks = 0;
        EndHandled = false;
        QuietTicks = 0;
        LastSeenText = CaptureText;
        return;
    }
    const int held = CaptureText.trimmed().size();
    if (QuietTicks <= 70 && held >= 4) {
        ++QuietTicks;
        return;
    }
    // With fewer than 4 characters held, it first reopens the configured port on 25 ticks. After
    // that it scans again from port 1 and counts a retry round, until RetryRound reaches 3.
    if (held < 4 && RetryRound < 3) {
        if (IdleTicks > 24) {
            ComScanIndex = 1;
            RetryConnect();
            ++RetryRound;
        } else {
            ReopenConfiguredPort();
            ++IdleTicks;
        }
        return;
    }
    // On the Ethernet item of these machines, only the duration is updated, and the capture is not
    // ended here until RetryRound reaches 40.
    if ((MachineType == 21 || MachineType == 22 || MachineType == 37) &&
        edts_interface_type->currentIndex() == kEthernetItem) {
        DurationText = QString::number(start_.secsTo(qv::clock().now()));
        if (RetryRound < 40)
            return;
    }
    RetryRound = 1;
    btnplay->setText(tr("开始接收(&R)"));
    TimerBuffer->stop();
    MSCom_BW->close();
    // EndHandled lets the end steps run once per capture, even if the timer fires again before it
    // stops.
    if (!EndHandled) {
        EndHandled = true;
        StopTimeText = nowText();
        DurationText = QString::number(start_.secsTo(qv::clock().now()));
        // Appends the bytes the filter still holds, so the pane ends with the whole filtered
        // capture.
        showInPane(DisplayText + QString::fromStdString(qv::tc::FormatHexPairs(filter_.CaptureCarry())));
        Receiving = false;
        ResetPort();
        QuietTicks = 0;
        ShowMessageBox(tr("无法接收到上传的报文,其原因可能如下：\r\n\r\n1、仪表通讯线与PC机串口连接是否正确；\r\n\r\n"
                          "2、是否有上传PC的报文；\r\n\r\n3、通信延迟，需重试。"),
                       hintCaption(), kInfo);
        EndHandled = true;
    }
}

// Reopens the configured port only if it passes the check. Otherwise the port stays closed until
// the next tick. Settings are applied both before and after opening.
void TBWJSTFrm::ReopenConfiguredPort()
{
    CurrentPort = ReadConfiguredPort();
    MSCom_BW->close();
    DisplayPaused = false;
    EndHandled = false;
    if (CheckSerialPort(QStringLiteral("COM%1").arg(CurrentPort))) {
        MSCom_BW->setCommPort(CurrentPort);
        ComPortNo = static_cast<std::int16_t>(CurrentPort);
        ApplyPortSettings();
        MSCom_BW->open();
        ApplyPortSettings();
        showInPane(tr("正在等待数据，请稍候......"));
        ClearTexts();
    }
}

// Closes the port and rescans from port 1, because ResetPort sets ComScanIndex to 1. A port that
// is found gets the 150 ms cycling timer again.
void TBWJSTFrm::RetryConnect()
{
    MSCom_BW->close();
    ResetPort();
    const int port = ScanPort();
    if (port == 0) {
        ComScanIndex = 1;
    } else {
        CurrentPort = port;
        MSCom_BW->open();
        ApplyPortSettings();
        timer_BW_connect->start();
    }
    ComScanIndex = static_cast<std::uint16_t>(ComScanIndex + 1);
    showInPane(tr("正在重试通讯连接，请稍候......"));
    ClearTexts();
}

// Stops receiving and buffer watching and restarts the scan at port 1, but keeps the texts and
// retry counters.
void TBWJSTFrm::ResetPort()
{
    ComScanIndex = 1;
    Receiving = false;
    TimerBuffer->stop();
    DisplayPaused = false;
    EndHandled = false;
    MSCom_BW->close();
    ApplyPortSettings();
}

// Resets everything the capture state machine uses, including the retry counters, texts, times and
// pane. The page follows the interface index: 0 gives FSK, kEthernetItem gives Ethernet and any
// other item the serial page.
void TBWJSTFrm::ResetConsole()
{
    RetryRound = 1;
    IdleTicks = 0;
    ComScanIndex = 1;
    Receiving = false;
    TimerBuffer->stop();
    ClearTexts();
    DisplayPaused = false;
    EndHandled = false;
    QuietTicks = 0;
    StartTimeText.clear();
    StopTimeText.clear();
    DurationText = QStringLiteral("0");
    const int item = edts_interface_type->currentIndex();
    Notebook1->setCurrentIndex(item == 0 ? 0 : item == kEthernetItem ? 2 : 1);
    edtbaoweng->clear();
    MSCom_BW->close();
}

bool TBWJSTFrm::btnsaveClick()
{
    const QString bianh = edtBianh->text().trimmed();
    // Saving needs both a record number and text in the pane. The message is shown and false
    // returned otherwise.
    if (bianh.isEmpty() || edtbaoweng->toPlainText().trimmed().isEmpty()) {
        ShowMessageBox(tr("没有要保存的信息"), hintCaption(), kInfo);
        return false;
    }
    UploadTimeText = nowText();
    // A capture that was never stopped takes the upload time as its stop time.
    if (StopTimeText.isEmpty())
        StopTimeText = UploadTimeText;
    // The raw, unfiltered hex is saved, not the filtered DisplayText.
    const QString capture = CaptureText.trimmed();
    const int item = edts_interface_type->currentIndex();
    try {
        if (!dm_comm)
            throw qv::DbError(QStringLiteral("The database is not open"));
        qv::Database& db = dm_comm->cnnQuorvanePro;
        // An earlier record under this number is replaced only when the new one is stored whole.
        qv::Transaction transaction(db);
        qv::SqlQuery(db, QStringLiteral("delete from Master_Result where (bianh in (:Bianh))"))
            .bind(QStringLiteral("Bianh"), bianh)
            .exec();
        qv::SqlQuery(db, QStringLiteral("delete from Detail_QV4750_Struct where (bianh in (:Bianh))"))
            .bind(QStringLiteral("Bianh"), bianh)
            .exec();
        qv::SqlQuery master(db, QStringLiteral(
                                    "insert into Master_Result(Bianh,record_Name,Machine_type,"
                                    "Test_start_time,Test_stop_time,Upload_time,"
                                    "r_test_seconds,Record_Label,s_function_type,Hardware_ver) values(:Bianh,"
                                    ":Name,:Machine,:Start,:Stop,:Upload,:Seconds,'上传PC','报文监测','$BWJST')"));
        master.bind(QStringLiteral("Bianh"), bianh)
            .bindRaw(QStringLiteral("Name"), edtRecordName->text())
            .bind(QStringLiteral("Machine"), static_cast<int>(MachineType))
            .bind(QStringLiteral("Start"), StartTimeText)
            .bind(QStringLiteral("Stop"), StopTimeText)
            .bind(QStringLiteral("Upload"), UploadTimeText)
            .bind(QStringLiteral("Seconds"), DurationText.toLongLong())
            .exec();
        qv::SqlQuery detail(db);
        // Combo box indices are stored, not their texts. The start bit is fixed at 1 and is not
        // stored.
        if (item == 0) {
            detail.setSql(QStringLiteral(
                "Insert into Detail_QV4750_Struct(Bianh,s_function_type,s_interface_type,"
                "s_msg_data_logic_t,s_msg_data_logic,s_msg_byte_logic,s_msg_rule_type,"
                "s_baud,s_fsk_stand,s_Pkt_Data_len,s_pkt_stop_bit,s_pkt_parity,r_Msg_Data) "
                "values(:Bianh,:Function,:Interface,:LogicT,:Logic,:ByteLogic,:Rule,:Baud,:Stand,:DataLen,"
                ":Stop,:Parity,:Data)"));
            detail.bind(QStringLiteral("LogicT"), edts_msg_data_logic_t->currentIndex())
                .bind(QStringLiteral("Logic"), edts_msg_data_logic->currentIndex())
                .bind(QStringLiteral("ByteLogic"), edts_msg_byte_logic->currentIndex())
                .bind(QStringLiteral("Baud"), edts_baud->currentIndex())
                .bind(QStringLiteral("Stand"), edts_fsk_stand->currentIndex())
                .bind(QStringLiteral("DataLen"), edts_Pkt_Data_len->currentIndex())
                .bind(QStringLiteral("Stop"), edts_pkt_stop_bit->currentIndex())
                .bind(QStringLiteral("Parity"), edts_pkt_parity->currentIndex());
        } else if (item == kEthernetItem) {
            detail.setSql(QStringLiteral(
                "Insert into Detail_QV4750_Struct(Bianh,s_function_type,s_interface_type,s_msg_rule_type,"
                "s_OwerIP,s_GatewayIP,s_MaskIP,s_HomesiteIP,s_FollowsiteIP,r_msg_data) "
                "values(:Bianh,:Function,:Interface,:Rule,:Own,:Gateway,:Mask,:Home,:Follow,:Data)"));
            // The IP addresses are stored as integers from nIP, widened to qint64.
            detail.bind(QStringLiteral("Own"), static_cast<qint64>(ipdtower->nIP()))
                .bind(QStringLiteral("Gateway"), static_cast<qint64>(ipdtgateway->nIP()))
                .bind(QStringLiteral("Mask"), static_cast<qint64>(ipdtmask->nIP()))
                .bind(QStringLiteral("Home"), static_cast<qint64>(ipdthome->nIP()))
                .bind(QStringLiteral("Follow"), static_cast<qint64>(ipdtfollow->nIP()));
        } else {
            detail.setSql(QStringLiteral(
                "Insert into Detail_QV4750_Struct(Bianh,s_function_type,s_interface_type,"
                "s_msg_byte_logic,s_msg_rule_type,s_baud,s_Pkt_Data_len,s_pkt_stop_bit,s_pkt_parity,r_Msg_Data) "
                "values(:Bianh,:Function,:Interface,:ByteLogic,:Rule,:Baud,:DataLen,:Stop,:Parity,:Data)"));
            detail.bind(QStringLiteral("ByteLogic"), txts_msg_byte_logic->currentIndex())
                .bind(QStringLiteral("Baud"), txts_baud->currentIndex())
                .bind(QStringLiteral("DataLen"), txts_Pkt_Data_len->currentIndex())
                .bind(QStringLiteral("Stop"), txts_pkt_stop_bit->currentIndex())
                .bind(QStringLiteral("Parity"), txts_pkt_parity->currentIndex());
        }
        // These values are bound after setSql for every interface: function code 3, the interface
        // item, the protocol code from ProtocolCode and the capture.
        detail.bind(QStringLiteral("Bianh"), bianh)
            .bind(QStringLiteral("Function"), kMonitoringFunction)
            .bind(QStringLiteral("Interface"), item)
            .bind(QStringLiteral("Rule"), ProtocolCode())
            .bind(QStringLiteral("Data"), capture)
            .exec();
        transaction.commit();
    } catch (const std::exception& error) {
        // Any exception shows its text and then a failure message, and returns false without the
        // commit.
        ShowMessageBox(QString::fromUtf8(error.what()), hintCaption(), kInfo);
        ShowMessageBox(tr("Сохранение неудачно"), hintCaption(), kInfo);
        return false;
    }
    return true;
}
