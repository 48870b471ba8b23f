/*
 * Implements a Qt dialog for editing instrument settings. It covers threshold pairs (a check box
 * plus lower and upper edits), modem settings, instrument ID and auto power-off, and a company
 * text. At construction the controls are filled from the parameter INI file in the home folder,
 * and they are written back when the dialog closes. Named option sets can be saved to and loaded
 * from a database through TOptionSetStore. Reads and writes to the instrument are started through
 * the Exchange member. A 100 ms timer keeps the instrument buttons in step with LinkState until a
 * link is seen, and LinkEnded hands control back to it.
 */
#include "u_OptionsFrm.h"

#include "DataFunc.h"
#include "IPEdit.h"
#include "app_home.h"
#include "clock.h"
#include "gbk.h"
#include "ini_file.h"
#include "link_globals.h"
#include "main_window_commands.h"
#include "message_box.h"
#include "option_store.h"
#include "radio_group.h"
#include "u_Calc.h"
#include "u_InputBoxFrm.h"
#include "u_ViewOptionFrm.h"
#include "u_WaitingFrm.h"
#include "u_adsl_option.h"
#include "u_dm_comm.h"
#include "users.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
constexpr int kIdleCheckMs = 100;
constexpr std::uint16_t kDefaultScrambleKey = 4679;
constexpr int kParmHeight = 572;
constexpr int kAreaHeight = 200;
const char* const kCompanySection = "COMPANY";
const char* const kCompanyKey = "Co.";

// Rate pairs are treated as integers and every other pair as a decimal value; this choice picks
// the key filter and the text format for its bounds.
bool isFloatPair(OptionPair p)
{
    return !IsRatePair(p);
}

QString companySection()
{
    return QLatin1String(kCompanySection);
}
QString companyKey()
{
    return QLatin1String(kCompanyKey);
}

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    // No context menu on the value edits.
    e->setContextMenuPolicy(Qt::NoContextMenu);
    return e;
}

QSpinBox* spin(QWidget* parent, const char* name, int lo, int hi, int value)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(lo, hi);
    s->setValue(value);
    s->setContextMenuPolicy(Qt::NoContextMenu);
    return s;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

TIPEdit* ipEdit(QWidget* parent, const char* name)
{
    auto* e = new TIPEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setIsFullFormat(false);
    return e;
}
} // namespace

// All loads and saves of settings and company text use this one file in the home folder.
QString Tfrm_Options::ParameterFilePath()
{
    return qv::homePath(QStringLiteral("Parameter.dll"));
}

// Reads OPTION/ScrambleKey from config.ini; a missing key, or any value outside 0..65535 such as
// -1 or 70000, falls back to the default key.
std::uint16_t Tfrm_Options::ScrambleKey()
{
    const qv::IniFile config(qv::homePath(QStringLiteral("config.ini")));
    const int key =
        config.readInteger(QStringLiteral("OPTION"), QStringLiteral("ScrambleKey"), kDefaultScrambleKey);
    return key >= 0 && key <= 0xFFFF ? static_cast<std::uint16_t>(key) : kDefaultScrambleKey;
}

// Exchange is bound to this dialog before the body runs.
Tfrm_Options::Tfrm_Options(QWidget* owner) : QDialog(owner), Exchange(*this)
{
    setObjectName(QStringLiteral("frm_Options"));
    setWindowTitle(tr("仪表设置"));
    BaseCaption = windowTitle();

    // The tabs must exist before wireRules, and wireRules must run before LoadSettingsFile, so
    // that loaded text passes through the clamping handlers.
    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    pgc1->setStyleSheet(QStringLiteral("QTabBar::tab { background: #87CEEB; color: black; height: 22px; }"));
    ts_Parm = buildParameterTab();
    ts_Area = buildAreaTab();
    pgc1->addTab(ts_Parm, tr("测试参数设置"));
    pgc1->addTab(ts_Area, tr("公司信息设置"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgc1);
    wireRules();

    // FormCreate
    edt_password->setEchoMode(QLineEdit::Password);
    // The port is only set while linked; aplctnvntsIdle later follows any change of ComPortNo.
    if (LinkState == 1)
        Exchange.mscm_RWparameter.setCommPort(ComPortNo);
    const bool linked = LinkState == 1;
    btn_Write->setEnabled(linked);
    btn_Read->setEnabled(linked);
    btnFontLib->setEnabled(linked);
    LoadSettingsFile();
    // Sets the loss maximum here because loading a ping count equal to the spin default emits no
    // valueChanged, so se_PingCountChange would not run.
    se_lossCount->setMaximum(qMax(0, se_PingCount->value() - 1));
    pgc1->setCurrentIndex(0);
    // The first tab became current before currentChanged was connected, and setCurrentIndex(0)
    // emits nothing, so the height is applied by hand.
    tabShown(0);

    // Polls rather than reacting to a signal; aplctnvntsIdle returns early while btn_connection is
    // disabled.
    idle_ = new QTimer(this);
    connect(idle_, &QTimer::timeout, this, &Tfrm_Options::aplctnvntsIdle);
    idle_->start(kIdleCheckMs);
}

Tfrm_Options::~Tfrm_Options()
{
    idle_->stop();
    // Drops every connection from Exchange to this dialog before the members are torn down.
    disconnect(&Exchange, nullptr, this, nullptr);
}

// ---- Layout ------------------------------------------------------------------

QWidget* Tfrm_Options::buildParameterTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ts_Parm"));
    auto* grid = new QGridLayout(page);
    grid->addWidget(buildLinePairs(), 0, 0, 2, 1);
    grid->addWidget(buildModem(), 0, 1);
    grid->addWidget(buildInstrument(), 1, 1);

    btn_Write = button(page, "btn_Write", tr("写入仪表"));
    btn_Read = button(page, "btn_Read", tr("读取仪表"));
    btn_Close = button(page, "btn_Close", tr("关闭(&X)"));
    btnreaddb = button(page, "btnreaddb", tr("载入设置"));
    btnwritedb = button(page, "btnwritedb", tr("保存设置"));
    btn_look = button(page, "btn_look", tr("查看设置"));
    btn_connection = button(page, "btn_connection", tr("连接仪表"));
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {btn_connection, btn_Read, btn_Write, btnreaddb, btnwritedb, btn_look, btn_Close})
        row->addWidget(b);
    grid->addLayout(row, 2, 0, 1, 2);
    connect(btn_Write, &QPushButton::clicked, this, &Tfrm_Options::btn_WriteClick);
    connect(btn_Read, &QPushButton::clicked, this, &Tfrm_Options::btn_ReadClick);
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnreaddb, &QPushButton::clicked, this, &Tfrm_Options::btnreaddbClick);
    connect(btnwritedb, &QPushButton::clicked, this, &Tfrm_Options::btnwritedbClick);
    connect(btn_look, &QPushButton::clicked, this, &Tfrm_Options::btn_lookClick);
    connect(btn_connection, &QPushButton::clicked, this, &Tfrm_Options::btn_connectionClick);
    return page;
}

// Builds one row per pair. Even indices are the upstream half and odd indices the downstream half
// of a measurement, so each label and unit covers two rows. For example, i=3 is a downstream row
// that uses kLabels[1] and kUnits[1]. Every check starts ticked, and the edits are stored by index
// for later lookups.
QWidget* Tfrm_Options::buildLinePairs()
{
    auto* box = new QGroupBox(tr("线路参数门限告警设置"));
    auto* grid = new QGridLayout(box);
    static const char* const kLabels[] = {QT_TR_NOOP("实际速率"), QT_TR_NOOP("最大速率"),
                                          QT_TR_NOOP("噪声容限"), QT_TR_NOOP("线路衰减"),
                                          QT_TR_NOOP("发送功率")};
    static const char* const kUnits[] = {"kbps", "kbps", "dB", "dB", "dBm"};
    for (int i = 0; i < kOptionPairCount; ++i) {
        const ThresholdPairInfo& info = kThresholdPairs[static_cast<std::size_t>(i)];
        const int row = i;
        // Only the first row of each two-row group shows the label text.
        if (i % 2 == 0)
            grid->addWidget(new QLabel(tr(kLabels[i / 2]), box), row, 0);
        auto* check = new QCheckBox(i % 2 == 0 ? tr("上行") : tr("下行"), box);
        check->setObjectName(QLatin1String(info.Check));
        check->setToolTip(tr("去掉钩表示不关心"));
        check->setChecked(true);
        Checks[static_cast<std::size_t>(i)] = check;
        LowerEdits[static_cast<std::size_t>(i)] = lineEdit(box, info.LowerEdit, info.MaxLength);
        UpperEdits[static_cast<std::size_t>(i)] = lineEdit(box, info.UpperEdit, info.MaxLength);
        grid->addWidget(check, row, 1);
        grid->addWidget(LowerEdits[static_cast<std::size_t>(i)], row, 2);
        grid->addWidget(new QLabel(QStringLiteral("-"), box), row, 3);
        grid->addWidget(UpperEdits[static_cast<std::size_t>(i)], row, 4);
        grid->addWidget(new QLabel(QLatin1String(kUnits[i / 2]), box), row, 5);
    }
    return box;
}

QWidget* Tfrm_Options::buildModem()
{
    auto* box = new QGroupBox(tr("MODEM参数设置"));
    auto* grid = new QGridLayout(box);
    ipdt_lanip = ipEdit(box, "ipdt_lanip");
    ipdt_mask = ipEdit(box, "ipdt_mask");
    cbb_adsl_stand = new QComboBox(box);
    cbb_adsl_stand->setObjectName(QStringLiteral("cbb_adsl_stand"));
    cbb_adsl_stand->addItems({QStringLiteral("AUTO"), QStringLiteral("ADSL2+"), QStringLiteral("ADSL2"),
                              QStringLiteral("T1.413"), QStringLiteral("G.DMT"), QStringLiteral("G.Lite"),
                              QStringLiteral("READSL"), QStringLiteral("ANNEX M")});
    // These max lengths only cap the typed length; ClampVpi and ClampVci set the value range.
    edt_VPI = lineEdit(box, "edt_VPI", 4);
    edt_VCI = lineEdit(box, "edt_VCI", 6);
    rg_protocol = new TRadioGroup(
        tr("协议类型"), {QStringLiteral("PPPoE"), QStringLiteral("PPPoA"), QStringLiteral("BRIDGE")}, 3, box);
    rg_protocol->setObjectName(QStringLiteral("rg_protocol"));
    rg_protocol->setItemIndex(0);
    ipdt1 = ipEdit(box, "ipdt1");
    ipdt2 = ipEdit(box, "ipdt2");
    ipdt3 = ipEdit(box, "ipdt3");
    // Ping count 1..20 (default 10); the loss range is narrowed to count-1 once the dialog is
    // built.
    se_PingCount = spin(box, "se_PingCount", 1, 20, 10);
    se_lossCount = spin(box, "se_lossCount", 0, 20, 3);
    edt_username = lineEdit(box, "edt_username", int(kOptionTextMax));
    edt_password = lineEdit(box, "edt_password", int(kOptionTextMax));
    int row = 0;
    // Places each label and widget on the next grid row. ipdt2 and ipdt3 get empty labels so all
    // three ping addresses sit under one caption.
    const auto add = [&](const QString& label, QWidget* w) {
        grid->addWidget(new QLabel(label, box), row, 0);
        grid->addWidget(w, row++, 1);
    };
    add(tr("局域网IP："), ipdt_lanip);
    add(tr("子网掩码："), ipdt_mask);
    add(tr("线路标准："), cbb_adsl_stand);
    add(tr("VPI："), edt_VPI);
    add(tr("VCI："), edt_VCI);
    grid->addWidget(rg_protocol, row++, 0, 1, 2);
    add(tr("PING地址："), ipdt1);
    add(QString(), ipdt2);
    add(QString(), ipdt3);
    add(tr("PING次数："), se_PingCount);
    add(tr("允许丢失次数："), se_lossCount);
    add(tr("用户名："), edt_username);
    add(tr("密码："), edt_password);
    return box;
}

QWidget* Tfrm_Options::buildInstrument()
{
    auto* box = new QGroupBox(tr("仪表参数设置"));
    auto* grid = new QGridLayout(box);
    se_id = spin(box, "se_id", 1, 255, 1);
    // The ID starts read-only; chk_change flips its enabled state on each click rather than
    // mirroring the check mark.
    se_id->setEnabled(false);
    chk_change = new QCheckBox(tr("修改"), box);
    chk_change->setObjectName(QStringLiteral("chk_change"));
    cbb_power_off = new QComboBox(box);
    cbb_power_off->setObjectName(QStringLiteral("cbb_power_off"));
    cbb_power_off->addItems({tr("5分钟"), tr("10分钟"), tr("30分钟"), tr("60分钟"), tr("无限制")});
    grid->addWidget(new QLabel(tr("用户配置编号："), box), 0, 0);
    grid->addWidget(se_id, 0, 1);
    grid->addWidget(chk_change, 0, 2);
    grid->addWidget(new QLabel(tr("空闲自动关机："), box), 1, 0);
    grid->addWidget(cbb_power_off, 1, 1);
    connect(chk_change, &QCheckBox::clicked, this, [this] { se_id->setEnabled(!se_id->isEnabled()); });
    return box;
}

QWidget* Tfrm_Options::buildAreaTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ts_Area"));
    auto* grid = new QGridLayout(page);
    // The edit caps characters at kCompanyTextBytes, while btnFontLibClick checks the encoded byte
    // count.
    edt_info = lineEdit(page, "edt_info", int(kCompanyTextBytes));
    btnFontLib = button(page, "btnFontLib", tr("写入仪表"));
    btnClose = button(page, "btnClose", tr("关闭(&X)"));
    grid->addWidget(new QLabel(tr("公司信息："), page), 0, 0);
    grid->addWidget(edt_info, 0, 1, 1, 2);
    grid->addWidget(btnFontLib, 1, 1);
    grid->addWidget(btnClose, 1, 2);
    connect(btnFontLib, &QPushButton::clicked, this, &Tfrm_Options::btnFontLibClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

// ---- Field rules ---------------------------------------------------------------

void Tfrm_Options::wireRules()
{
    for (int i = 0; i < kOptionPairCount; ++i) {
        const auto pair = static_cast<OptionPair>(i);
        QLineEdit* lower = LowerEdits[static_cast<std::size_t>(i)];
        QLineEdit* upper = UpperEdits[static_cast<std::size_t>(i)];
        connect(lower, &QLineEdit::textChanged, this, [this, pair] { lowerChanged(pair); });
        connect(upper, &QLineEdit::textChanged, this, [this, pair] { boundChanged(pair, false); });
        connect(upper, &QLineEdit::editingFinished, this, [this, pair] { upperExit(pair); });
        connect(Checks[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
                [this, pair] { checkClicked(pair); });
        lower->installEventFilter(this);
        upper->installEventFilter(this);
    }
    for (QWidget* w : {static_cast<QWidget*>(edt_VPI), static_cast<QWidget*>(edt_VCI)})
        w->installEventFilter(this);
    for (QSpinBox* s : {se_PingCount, se_lossCount, se_id})
        s->findChild<QLineEdit*>()->installEventFilter(this);
    edt_info->installEventFilter(this);
    // setText re-emits textChanged, so this handler runs again on the clamped text.
    connect(edt_VPI, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (const auto v = ClampVpi(t))
            edt_VPI->setText(*v);
    });
    connect(edt_VCI, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (const auto v = ClampVci(t))
            edt_VCI->setText(*v);
    });
    connect(se_PingCount, &QSpinBox::valueChanged, this, &Tfrm_Options::se_PingCountChange);
    connect(se_lossCount, &QSpinBox::valueChanged, this, &Tfrm_Options::se_lossCountChange);
    connect(rg_protocol, &TRadioGroup::Click, this, &Tfrm_Options::rg_protocolClick);
    for (TIPEdit* ip : {ipdt_lanip, ipdt_mask, ipdt1, ipdt2, ipdt3}) {
        connect(ip, &TIPEdit::OnIPFieldChange, this, &Tfrm_Options::ipFieldChange);
        connect(ip, &TIPEdit::OnIPChange, this,
                [this](TIPEdit* sender, const QString&) { ipChange(sender); });
    }
    connect(pgc1, &QTabWidget::currentChanged, this, &Tfrm_Options::tabShown);
}

// Asks ClampBound for a replacement using the pair's limits and whether its check is ticked; the
// text is only rewritten when a value comes back.
void Tfrm_Options::boundChanged(OptionPair pair, bool lower)
{
    const auto i = static_cast<std::size_t>(pair);
    QLineEdit* edit = lower ? LowerEdits[i] : UpperEdits[i];
    if (const auto clamped = ClampBound(edit->text(), PairInfo(pair), Checks[i]->isChecked()))
        edit->setText(*clamped);
}

// Clamps the lower bound first so RaiseUpper compares the corrected lower text against the upper.
void Tfrm_Options::lowerChanged(OptionPair pair)
{
    boundChanged(pair, true);
    const auto i = static_cast<std::size_t>(pair);
    if (const auto raised = RaiseUpper(LowerEdits[i]->text(), UpperEdits[i]->text()))
        UpperEdits[i]->setText(*raised);
}

void Tfrm_Options::upperExit(OptionPair pair)
{
    const auto i = static_cast<std::size_t>(pair);
    if (const auto raised = RaiseUpper(LowerEdits[i]->text(), UpperEdits[i]->text()))
        UpperEdits[i]->setText(*raised);
}

// Unticking a pair disables both of its edits; ControlValues then stores the off value instead of
// their text.
void Tfrm_Options::checkClicked(OptionPair pair)
{
    const auto i = static_cast<std::size_t>(pair);
    const bool on = Checks[i]->isChecked();
    LowerEdits[i]->setEnabled(on);
    UpperEdits[i]->setEnabled(on);
}

// Sets the check and then applies its enable effect, because setChecked does not emit clicked.
void Tfrm_Options::setCheck(OptionPair pair, bool on)
{
    Checks[static_cast<std::size_t>(pair)]->setChecked(on);
    checkClicked(pair);
}

// Filters key presses for the watched line edits. Keys without text, such as arrows, pass through.
// Backspace is turned into character 8 so the key rules can see it. edt_info passes freely when
// DescKey is simple_chinese and otherwise goes through CompanyKey. Decimal pairs use FloatKey with
// the current text, and every other watched edit uses IntegerKey. A returned Text replaces the
// whole content with the cursor at its end. Returning true swallows the key.
bool Tfrm_Options::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || key->text().isEmpty())
        return QDialog::eventFilter(watched, event); // navigation keys
    const QChar c = key->key() == Qt::Key_Backspace ? QChar(8) : key->text().at(0);
    KeyVerdict verdict;
    if (edit == edt_info) {
        if (DescKey() == QLatin1String("simple_chinese"))
            return QDialog::eventFilter(watched, event);
        verdict = CompanyKey(c);
    } else {
        bool isFloat = false;
        // Each edit belongs to at most one pair, so the loop settles on that pair's kind; edits
        // outside the pairs stay integer.
        for (int i = 0; i < kOptionPairCount; ++i)
            if (edit == LowerEdits[static_cast<std::size_t>(i)] ||
                edit == UpperEdits[static_cast<std::size_t>(i)])
                isFloat = isFloatPair(static_cast<OptionPair>(i));
        verdict = isFloat ? FloatKey(edit->text(), c) : IntegerKey(c);
    }
    if (verdict.Text) {
        edit->setText(*verdict.Text);
        edit->setCursorPosition(int(verdict.Text->size()));
    }
    return !verdict.Accept;
}

// The loss count may be at most one less than the ping count, so a count of 1 gives a maximum of
// 0; the current loss value is then refitted.
void Tfrm_Options::se_PingCountChange()
{
    const int count = se_PingCount->value();
    se_lossCount->setMaximum(qMax(0, count - 1));
    se_lossCount->setValue(FitLossCount(count, se_lossCount->value()));
}

void Tfrm_Options::se_lossCountChange()
{
    const int fitted = FitLossCount(se_PingCount->value(), se_lossCount->value());
    // Only writes when the value changes, which keeps this valueChanged handler from calling
    // itself again.
    if (fitted != se_lossCount->value())
        se_lossCount->setValue(fitted);
}

// Items 0 and 1 (PPPoE, PPPoA) need login fields; BRIDGE disables them.
void Tfrm_Options::rg_protocolClick(int index)
{
    const bool ppp = index == 0 || index == 1;
    edt_username->setEnabled(ppp);
    edt_password->setEnabled(ppp);
}

// Applies the per-field rule, which is told whether this is the LAN address, and then the
// whole-address rule from ipChange.
void Tfrm_Options::ipFieldChange(TIPEdit* sender, int field, int value)
{
    const std::uint32_t fixed = AfterIPField(sender->nIP(), field, value, sender == ipdt_lanip);
    if (fixed != sender->nIP())
        sender->setNIP(fixed);
    ipChange(sender);
}

void Tfrm_Options::ipChange(TIPEdit* sender)
{
    const std::uint32_t fixed = AfterIPChange(sender->nIP());
    if (fixed != sender->nIP())
        sender->setNIP(fixed);
}

// Tab 0 gets the taller parameter height. The company tab is shorter and rereads its text from the
// file each time it is shown, so any unsaved edit in edt_info is replaced.
void Tfrm_Options::tabShown(int index)
{
    if (index == 0) {
        resize(width(), kParmHeight);
    } else {
        resize(width(), kAreaHeight);
        ts_AreaShow();
    }
}

void Tfrm_Options::ts_AreaShow()
{
    // The company text is GB bytes, whatever the rest of the file holds.
    const qv::IniFile ini(ParameterFilePath(), qv::IniCodec::Gbk);
    edt_info->setText(ini.readString(companySection(), companyKey()));
}

// ---- Values --------------------------------------------------------------------

TIniOptionValues Tfrm_Options::ControlValues() const
{
    TIniOptionValues v;
    for (int i = 0; i < kOptionPairCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        PairValues pair{Checks[s]->isChecked(), kOffFloat, kOffFloat};
        if (pair.On) {
            // The edits' limits keep the values far inside 32 bits.
            pair.Lower = qBound(-1e9, EditValue(LowerEdits[s]->text()), 1e9);
            pair.Upper = qBound(-1e9, EditValue(UpperEdits[s]->text()), 1e9);
        }
        SetPair(v, static_cast<OptionPair>(i), pair);
    }
    v.LanIP = static_cast<std::int32_t>(ipdt_lanip->nIP());
    v.SubMask = static_cast<std::int32_t>(ipdt_mask->nIP());
    v.IpOne = static_cast<std::int32_t>(ipdt1->nIP());
    v.IpTwo = static_cast<std::int32_t>(ipdt2->nIP());
    v.IpThree = static_cast<std::int32_t>(ipdt3->nIP());
    v.UserName = edt_username->text();
    v.Password = edt_password->text();
    v.Protocol = qMax(0, rg_protocol->ItemIndex());
    v.PingCount = se_PingCount->value();
    v.LossCount = se_lossCount->value();
    v.PowerOff = ItemToPowerOff(cbb_power_off->currentIndex());
    v.Id = se_id->value();
    v.Vci = static_cast<std::int32_t>(EditValue(edt_VCI->text()));
    v.Vpi = static_cast<std::int32_t>(EditValue(edt_VPI->text()));
    v.AdslStand = qMax(0, cbb_adsl_stand->currentIndex());
    v.OptionName = OptionSetName;
    return v;
}

// The block is always built fresh from the controls, not from IniOptions.
OptionParameterBlock Tfrm_Options::ParameterBlock() const
{
    return BlockFromValues(ControlValues());
}

void Tfrm_Options::setBounds(const OptionParameterBlock& block, BoundStyle style)
{
    // Upper bounds first: a lower bound then raises an upper bound below it.
    for (int i = 0; i < kOptionPairCount; ++i) {
        const auto p = static_cast<OptionPair>(i);
        UpperEdits[static_cast<std::size_t>(i)]->setText(BoundText(block.upper(p), isFloatPair(p), style));
    }
    for (int i = 0; i < kOptionPairCount; ++i) {
        const auto p = static_cast<OptionPair>(i);
        LowerEdits[static_cast<std::size_t>(i)]->setText(BoundText(block.lower(p), isFloatPair(p), style));
    }
}

// Goes through setCheck so each pair's edits are enabled to match the block.
void Tfrm_Options::setChecksFrom(const OptionParameterBlock& block)
{
    for (int i = 0; i < kOptionPairCount; ++i)
        setCheck(static_cast<OptionPair>(i), PairIsOn(block, static_cast<OptionPair>(i)));
}

// Values out of the control ranges are skipped: a protocol above 2 leaves the radio group alone,
// and an ADSL standard past the combo's item count leaves the combo alone.
void Tfrm_Options::setOtherFields(const OptionParameterBlock& b)
{
    edt_VPI->setText(QString::number(b.Vpi));
    edt_VCI->setText(QString::number(b.Vci));
    ipdt_lanip->setNIP(b.LanIP);
    ipdt_mask->setNIP(b.Mask);
    edt_username->setText(FieldText(b.UserName));
    edt_password->setText(FieldText(b.Password));
    se_PingCount->setValue(b.PingCount);
    se_lossCount->setValue(b.LossCount);
    ipdt1->setNIP(b.PingIP[0]);
    ipdt2->setNIP(b.PingIP[1]);
    ipdt3->setNIP(b.PingIP[2]);
    cbb_power_off->setCurrentIndex(PowerOffToItem(b.PowerOff));
    if (b.Protocol <= 2) {
        rg_protocol->setItemIndex(b.Protocol);
        rg_protocolClick(b.Protocol);
    }
    se_id->setValue(b.OptionID);
    if (b.AdslStand < cbb_adsl_stand->count())
        cbb_adsl_stand->setCurrentIndex(b.AdslStand);
}

// Fills the controls from the parameter file. A missing file silently keeps the defaults. A load
// failure shows a message and also keeps the defaults. Each pair's check is set before its text so
// that ClampBound sees the right state. The upper text is written after the lower one, so the
// stored upper wins even if the lower raised it. Unticked pairs show 0 up to the pair's largest
// text.
void Tfrm_Options::LoadSettingsFile()
{
    const QString path = ParameterFilePath();
    if (!QFileInfo::exists(path))
        return;
    if (!IniOptions.LoadFromFile(path)) {
        ShowMessage(tr("Не удалось прочитать %1: %2").arg(path, IniOptions.LastError()), tr("Подсказка"),
                    0x30);
        return;
    }
    const TIniOptionValues& v = IniOptions;
    for (int i = 0; i < kOptionPairCount; ++i) {
        const auto p = static_cast<OptionPair>(i);
        const auto s = static_cast<std::size_t>(i);
        const PairValues pair = GetPair(v, p);
        setCheck(p, pair.On);
        if (pair.On) {
            LowerEdits[s]->setText(BoundText(pair.Lower, isFloatPair(p), BoundStyle::Shortest));
            UpperEdits[s]->setText(BoundText(pair.Upper, isFloatPair(p), BoundStyle::Shortest));
        } else {
            LowerEdits[s]->setText(QStringLiteral("0"));
            UpperEdits[s]->setText(QLatin1String(PairInfo(p).LargestText));
        }
    }
    ipdt_lanip->setNIP(static_cast<std::uint32_t>(v.LanIP));
    ipdt_mask->setNIP(static_cast<std::uint32_t>(v.SubMask));
    edt_username->setText(v.UserName);
    try {
        edt_password->setText(UnscrambleFromHex(v.Password, ScrambleKey()));
    } catch (const std::exception&) {
        // No scrambled text (the file's default "NONE"): shown as it stands.
        edt_password->setText(v.Password);
    }
    // The ping count is set before the loss count so the loss value is fitted against the new
    // count.
    se_PingCount->setValue(v.PingCount);
    se_lossCount->setValue(v.LossCount);
    ipdt1->setNIP(static_cast<std::uint32_t>(v.IpOne));
    ipdt2->setNIP(static_cast<std::uint32_t>(v.IpTwo));
    ipdt3->setNIP(static_cast<std::uint32_t>(v.IpThree));
    if (v.Protocol >= 0 && v.Protocol <= 2) {
        rg_protocol->setItemIndex(v.Protocol);
        rg_protocolClick(v.Protocol);
    }
    if (v.AdslStand >= 0 && v.AdslStand < cbb_adsl_stand->count())
        cbb_adsl_stand->setCurrentIndex(v.AdslStand);
    se_id->setValue(v.Id);
    cbb_power_off->setCurrentIndex(PowerOffToItem(v.PowerOff));
    edt_VPI->setText(QString::number(v.Vpi));
    edt_VCI->setText(QString::number(v.Vci));
    OptionSetName = v.OptionName;
}

// Always copies the controls into IniOptions, with the password scrambled using the configured
// key. With write false nothing touches the disk and the result is true. Otherwise the file is
// saved, and false is returned after a message if either the save or the company restore fails.
bool Tfrm_Options::SaveSettingsFile(bool write)
{
    const TIniOptionValues values = ControlValues();
    static_cast<TIniOptionValues&>(IniOptions) = values;
    IniOptions.Password = ScrambleToHex(values.Password, ScrambleKey());
    if (!write)
        return true;
    const QString path = ParameterFilePath();
    // The settings are written in the file's code page, which cannot carry
    // every byte of the GB company text: it is put back as it was.
    const qv::IniFile before(path, qv::IniCodec::Gbk);
    const bool hasCompany = before.valueExists(companySection(), companyKey());
    const QString company = before.readString(companySection(), companyKey());
    if (!IniOptions.SaveToFile(path)) {
        ShowMessage(tr("Не удалось сохранить настройки в %1: %2").arg(path, IniOptions.LastError()),
                    tr("Подсказка"), 0x30);
        return false;
    }
    // The company entry is only put back if it existed before, and only rewritten when the save
    // changed it.
    if (hasCompany) {
        qv::IniFile after(path, qv::IniCodec::Gbk);
        if (after.readString(companySection(), companyKey()) != company &&
            !after.writeString(companySection(), companyKey(), company)) {
            ShowMessage(tr("Не удалось сохранить настройки в %1: %2").arg(path, after.lastError()),
                        tr("Подсказка"), 0x30);
            return false;
        }
    }
    return true;
}

// Returns a bit set: 1 if any ticked pair has an empty bound, 2 if VPI is empty, 4 if VCI is
// empty. For example, empty VPI and VCI give 6.
int Tfrm_Options::CheckEmptyFields() const
{
    int bits = 0;
    for (int i = 0; i < kOptionPairCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (Checks[s]->isChecked() && (LowerEdits[s]->text().isEmpty() || UpperEdits[s]->text().isEmpty()))
            bits |= 1;
    }
    if (edt_VPI->text().isEmpty())
        bits |= 2;
    if (edt_VCI->text().isEmpty())
        bits |= 4;
    return bits;
}

// ---- Database ------------------------------------------------------------------

bool Tfrm_Options::StoreOptionSet(int mode, const QString& name)
{
    if (!dm_comm)
        throw std::runtime_error(tr("База данных не открыта").toStdString());
    TStr_4720_Param_Result set;
    set.Name = name;
    set.Block = ParameterBlock();
    set.SaveTime = qv::clock().now();
    set.UserName = CurrentUser.User;
    TOptionSetStore store(dm_comm->cnnQuorvanePro);
    if (mode == 2) {
        if (!store.Replace(set))
            return false;
    } else {
        store.Insert(set);
    }
    OptionSetName = name;
    setWindowTitle(BaseCaption + QStringLiteral("--") + name);
    return true;
}

// Refuses to save with empty fields or without a database, then prompts for a name until one is
// usable. A blank name asks again. When the name already exists, No asks again, Yes replaces the
// row, and any other answer aborts. Store errors are shown rather than passed on. Every path
// through the loop after the first usable name ends in return.
void Tfrm_Options::btnwritedbClick()
{
    if (CheckEmptyFields() != 0) {
        ShowMessage(tr("Поле не может быть пустым, введите значение!"), tr("предупреждение"), 0x30 | 0x40000);
        return;
    }
    if (!dm_comm) {
        ShowMessage(tr("База данных не открыта"), tr("错误"), 0x10);
        return;
    }
    QString name = SelectedOptionSet.Name;
    while (true) {
        if (!ShowInputBox(tr("Приглашение"), tr("Введите назание отчета:"), name))
            return;
        name = name.trimmed();
        if (name.isEmpty()) {
            ShowMessage(tr("Название отчета не может быть пустым!"), tr("Приглашение"), 0x20 | 0x40000);
            continue;
        }
        try {
            TOptionSetStore store(dm_comm->cnnQuorvanePro);
            int mode = 1;
            if (store.Find(name)) {
                const int answer = ShowMessage(tr("Время записи?"), tr("Приглашение"), 0x23 | 0x40000);
                if (answer == qv::IdNo)
                    continue;
                if (answer != qv::IdYes)
                    return;
                mode = 2;
            }
            // SelectedOptionSet follows only a successful store, so a failed replace leaves the
            // previous selection.
            if (StoreOptionSet(mode, name))
                SelectedOptionSet.Name = name;
        } catch (const std::exception& e) {
            ShowMessage(tr("Не удалось сохранить конфигурацию: %1").arg(QString::fromUtf8(e.what())),
                        tr("错误"), 0x10);
        }
        return;
    }
}

// Only an accepted viewer changes anything, and the values then come from SelectedOptionSet.
// Bounds are written before checks. Unticked pairs are then reset to 0 up to the largest text,
// overriding what setBounds wrote. The remaining fields come last.
void Tfrm_Options::btnreaddbClick()
{
    Tfrm_ViewOption viewer(this);
    viewer.btn_OK->show();
    if (viewer.exec() != QDialog::Accepted)
        return;
    const OptionParameterBlock& b = SelectedOptionSet.Block;
    OptionSetName = SelectedOptionSet.Name;
    setWindowTitle(BaseCaption + QStringLiteral("--") + OptionSetName);
    setBounds(b, BoundStyle::Stored);
    setChecksFrom(b);
    for (int i = 0; i < kOptionPairCount; ++i) {
        const auto p = static_cast<OptionPair>(i);
        if (PairIsOn(b, p))
            continue;
        LowerEdits[static_cast<std::size_t>(i)]->setText(QStringLiteral("0"));
        UpperEdits[static_cast<std::size_t>(i)]->setText(QLatin1String(PairInfo(p).LargestText));
    }
    setOtherFields(b);
}

void Tfrm_Options::SaveToDatabase()
{
    btnwritedbClick();
}

// Same viewer with OK hidden, so the sets can be browsed but nothing is loaded.
void Tfrm_Options::btn_lookClick()
{
    Tfrm_ViewOption viewer(this);
    viewer.btn_OK->hide();
    viewer.exec();
}

void Tfrm_Options::btn_connectionClick()
{
    RunMainConnect();
}

// ---- Instrument ------------------------------------------------------------------

void Tfrm_Options::btn_ReadClick()
{
    // Exchange is taken out of idle before an operation starts; done puts it back to idle.
    Exchange.SetIdle(false);
    Exchange.StartExchange(int(OptionOperation::ReadSet));
}

void Tfrm_Options::btn_WriteClick()
{
    // An instrument write is refused while any field checked by CheckEmptyFields is empty.
    if (CheckEmptyFields() != 0) {
        ShowMessage(tr("Стерто, пожалуйста, введите снова."), tr("错误"), 0x10);
        return;
    }
    Exchange.SetIdle(false);
    Exchange.StartExchange(int(OptionOperation::WriteSet));
}

// Text that cannot be encoded yields an empty array.
QByteArray Tfrm_Options::CompanyBytes() const
{
    return qv::toGbk(edt_info->text()).value_or(QByteArray());
}

// Checks the company text before sending it. Text that cannot be encoded is refused. So is text
// whose encoded bytes exceed kCompanyTextBytes: a Chinese character takes at least two bytes, so a
// text within the edit's character limit can still be too long.
void Tfrm_Options::btnFontLibClick()
{
    const std::optional<QByteArray> bytes = qv::toGbk(edt_info->text());
    if (!bytes) {
        ShowMessage(tr("Текст содержит знаки, которых нет в наборе GB18030 прибора"), tr("错误"),
                    0x10 | 0x40000);
        return;
    }
    if (static_cast<std::size_t>(bytes->size()) > kCompanyTextBytes) {
        ShowMessage(tr("Имя пользователя не болжно быть длинее 16 символов!"), tr("错误"), 0x10 | 0x40000);
        return;
    }
    Exchange.SetIdle(false);
    Exchange.StartExchange(int(OptionOperation::CompanyText));
}

// Writes the edit's text into the company entry of the parameter file with the GBK codec; on
// failure error must be non-null, because it receives the INI error.
bool Tfrm_Options::KeepCompanyText(QString* error)
{
    qv::IniFile ini(ParameterFilePath(), qv::IniCodec::Gbk);
    if (ini.writeString(companySection(), companyKey(), edt_info->text()))
        return true;
    *error = ini.lastError();
    return false;
}

// Fills the controls from a block read from the instrument and clears the set name, since these
// values do not belong to a stored set.
void Tfrm_Options::ShowParameterBlock(const OptionParameterBlock& block)
{
    setBounds(block, BoundStyle::Instrument);
    setChecksFrom(block);
    setOtherFields(block);
    OptionSetName.clear();
}

// Disabling pgc1 disables both tabs with all their controls; btn_connection is left as it is.
void Tfrm_Options::SetControlsEnabled(bool enabled)
{
    for (QWidget* w :
         {static_cast<QWidget*>(btn_Write), static_cast<QWidget*>(btn_Read), static_cast<QWidget*>(btn_Close),
          static_cast<QWidget*>(btnreaddb), static_cast<QWidget*>(btnwritedb), static_cast<QWidget*>(pgc1)})
        w->setEnabled(enabled);
}

void Tfrm_Options::ShowWaitWindow()
{
    QPointer<TWaitingFrm> wait = new TWaitingFrm(this);
    wait->exec(); // frees itself when it closes
}

// Puts the buttons back in their unlinked state. Re-enabling btn_connection also lets
// aplctnvntsIdle resume polling.
void Tfrm_Options::LinkEnded()
{
    btn_connection->setEnabled(true);
    btn_Write->setEnabled(false);
    btn_Read->setEnabled(false);
    btnFontLib->setEnabled(false);
}

int Tfrm_Options::ShowMessage(const QString& text, const QString& caption, unsigned flags)
{
    return ShowMessageBox(text, caption, flags);
}

// Runs only while btn_connection is enabled, that is until a link is seen. Once linked, it
// disables btn_connection and with it its own work until LinkEnded re-enables the button.
void Tfrm_Options::aplctnvntsIdle()
{
    if (!btn_connection->isEnabled())
        return;
    const bool linked = LinkState == 1;
    // Only a new port number replaces the port (and a device path chosen for it).
    if (linked && Exchange.mscm_RWparameter.commPort() != ComPortNo)
        Exchange.mscm_RWparameter.setCommPort(ComPortNo);
    btn_Write->setEnabled(linked);
    btn_Read->setEnabled(linked);
    btnFontLib->setEnabled(linked);
    btn_connection->setEnabled(!linked);
}

// closed_ makes the close work run once even if done is called again: reset the user, save the
// settings to the file, and return Exchange to idle. A save failure does not stop the dialog from
// closing.
void Tfrm_Options::done(int result)
{
    if (!closed_) {
        closed_ = true;
        ResetCurrentUser();
        SaveSettingsFile(true);
        Exchange.SetIdle(true);
    }
    QDialog::done(result);
}
