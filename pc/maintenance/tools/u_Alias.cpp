/*
 * Shows the item aliases, eleven names in Chinese and eleven in English, lets the user edit them,
 * and saves them to the name list file. It also reads them from or writes them to the instrument.
 * The constructor fills the edits from the file through NameFields, OK copies them back in the
 * same order and saves, and closing goes through FormClose, which stops the exchange. Exchange is
 * built with the window itself. EditText, SetEditText, ShowMessage, SetProgress and
 * SetAliasButtons map indexes to edits and reach the message boxes, the shared status form and the
 * buttons. Start picks serial or TCP from ConnectType.
 */
#include "u_Alias.h"

#include "DataFunc.h"
#include "U_ShowStatus.h"
#include "link_globals.h"
#include "u_link_config.h"
#include "u_namelist.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpSocket>
#include <QVBoxLayout>

namespace {
// Eleven item names serve both the Chinese and the English column; QT_TRANSLATE_NOOP only marks
// them, and tr() translates them where the labels are built.
const char* const kItemLabels[11] = {
    QT_TRANSLATE_NOOP("TFrm_Alias", "电平"),
    QT_TRANSLATE_NOOP("TFrm_Alias", "频率特性"),
    QT_TRANSLATE_NOOP("TFrm_Alias", "电平特性"),
    QT_TRANSLATE_NOOP("TFrm_Alias", "量化失真"),
    QT_TRANSLATE_NOOP("TFrm_Alias", "空闲噪声"),
    QT_TRANSLATE_NOOP("TFrm_Alias", "路际串话"),
    QT_TRANSLATE_NOOP("TFrm_Alias", "回波损耗"),
    QT_TRANSLATE_NOOP("TFrm_Alias", "纵向转换损耗"),
    QT_TRANSLATE_NOOP("TFrm_Alias", "纵向转换转移损耗"),
    QT_TRANSLATE_NOOP("TFrm_Alias", "群时延"),
    QT_TRANSLATE_NOOP("TFrm_Alias", "群时延失真"),
};

// The name list's fields in the order of the edits.
std::array<QString*, kAliasCount> NameFields(TNameList& n)
{
    // The order must match the edits, index 0 to 10 Chinese and 11 to 21 English, because loading
    // and saving both walk this array by edit index.
    return {&n.TERM_0_CN, &n.TERM_1_CN, &n.TERM_2_CN, &n.TERM_3_CN, &n.TERM_4_CN,  &n.TERM_5_CN,
            &n.TERM_6_CN, &n.TERM_7_CN, &n.TERM_8_CN, &n.TERM_9_CN, &n.TERM_10_CN, &n.TERM_0_EN,
            &n.TERM_1_EN, &n.TERM_2_EN, &n.TERM_3_EN, &n.TERM_4_EN, &n.TERM_5_EN,  &n.TERM_6_EN,
            &n.TERM_7_EN, &n.TERM_8_EN, &n.TERM_9_EN, &n.TERM_10_EN};
}

// An edit takes no more than the instrument's 40 text bytes.
void LimitToItemText(QLineEdit* edit)
{
    // TextWithin keeps the whole characters that fit. setText fires textChanged again, but by then
    // the text is within the limit and nothing more happens.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QString cut = TextWithin(text);
        if (cut != text)
            edit->setText(cut);
    });
}
} // namespace

TFrm_Alias::TFrm_Alias(QWidget* parent)
    : QDialog(parent), GroupBox1(new QGroupBox(tr("中文"), this)), GroupBox2(new QGroupBox(tr("英文"), this)),
      btnread(new QPushButton(tr("读取别名"), this)), btnsyn(new QPushButton(tr("同步别名"), this)),
      btnOK(new QPushButton(tr("确定"), this)), btnCancel(new QPushButton(tr("取消"), this)), Exchange(*this)
{
    setObjectName(QStringLiteral("Frm_Alias"));
    setWindowTitle(tr("配置指标别名"));
    auto* columns = new QHBoxLayout;
    // Edit index i = side × 11 + item, so side 1 item 3 is edit 14, named edt_TERM_3_EN.
    for (int side = 0; side < 2; ++side) {
        QGroupBox* box = side == 0 ? GroupBox1 : GroupBox2;
        auto* grid = new QGridLayout(box);
        for (int item = 0; item < 11; ++item) {
            const int i = side * 11 + item;
            Labels[std::size_t(i)] = new QLabel(tr(kItemLabels[item]), box);
            Edits[std::size_t(i)] = new QLineEdit(box);
            Edits[std::size_t(i)]->setObjectName(
                QStringLiteral("edt_TERM_%1_%2")
                    .arg(item)
                    .arg(side == 0 ? QStringLiteral("CN") : QStringLiteral("EN")));
            // The limit is connected before the loaded names are set, so a stored name over 40
            // bytes is cut as well.
            LimitToItemText(Edits[std::size_t(i)]);
            grid->addWidget(Labels[std::size_t(i)], item, 0);
            grid->addWidget(Edits[std::size_t(i)], item, 1);
        }
        columns->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnread, btnsyn, btnOK, btnCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    btnread->setObjectName(QStringLiteral("btnread"));
    btnsyn->setObjectName(QStringLiteral("btnsyn"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnread, &QPushButton::clicked, this, &TFrm_Alias::btnreadClick);
    connect(btnsyn, &QPushButton::clicked, this, &TFrm_Alias::btnsynClick);
    connect(btnOK, &QPushButton::clicked, this, &TFrm_Alias::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrm_Alias::btnCancelClick);

    // FormCreate
    QString error;
    // A load failure is reported, but the window still opens with whatever NameList holds.
    if (!NameList.LoadFromFile(NameListFileName(), &error))
        ShowMessageBox(error, tr("错误"), 0x10);
    const auto fields = NameFields(NameList);
    for (int i = 0; i < kAliasCount; ++i)
        Edits[std::size_t(i)]->setText(*fields[std::size_t(i)]);
    // Without a link only the file can be edited; OK and Cancel stay enabled.
    if (LinkState == 0) {
        btnread->setEnabled(false);
        btnsyn->setEnabled(false);
    }
    // The group-delay items are not on these models; their names are still exchanged.
    const bool hide = MachineType == 17 || MachineType == 100;
    // Indexes 9 and 10 are the group-delay rows in the Chinese column, and 20 and 21 are the same
    // rows in the English one.
    for (int i : {9, 10, 20, 21}) {
        Labels[std::size_t(i)]->setVisible(!hide);
        Edits[std::size_t(i)]->setVisible(!hide);
    }
}

TFrm_Alias::~TFrm_Alias() = default;

QString TFrm_Alias::EditText(int index) const
{
    // Out-of-range indexes read as empty, and SetEditText ignores them.
    return index >= 0 && index < kAliasCount ? Edits[std::size_t(index)]->text() : QString();
}

void TFrm_Alias::SetEditText(int index, const QString& text)
{
    if (index >= 0 && index < kAliasCount)
        Edits[std::size_t(index)]->setText(text);
}

void TFrm_Alias::ShowMessage(const QString& text, const QString& caption, unsigned flags)
{
    ShowMessageBox(text, caption, flags);
}

void TFrm_Alias::SetProgress(int percent)
{
    if (ShowStatusFrm)
        ShowStatusFrm->ProgressBar->setValue(qMin(percent, 100));
}

void TFrm_Alias::SetBusyCursor(bool busy)
{
    setCursor(busy ? Qt::WaitCursor : Qt::ArrowCursor);
}

void TFrm_Alias::SetAliasButtons(bool on)
{
    // All four buttons go off during an exchange; turning them back on also hides the status form
    // and restores the cursor.
    for (QPushButton* b : {btnread, btnsyn, btnOK, btnCancel})
        b->setEnabled(on);
    if (on) {
        if (ShowStatusFrm)
            ShowStatusFrm->hide();
        SetBusyCursor(false);
    }
}

void TFrm_Alias::Start(TAliasExchange::Mode mode)
{
    // The tag marks which button started the exchange: 1 on that button and 0 on the other.
    btnread->setProperty("tag", mode == TAliasExchange::Mode::Read ? 1 : 0);
    btnsyn->setProperty("tag", mode == TAliasExchange::Mode::Write ? 1 : 0);
    // ConnectType 0 is the serial link; any other value uses TCP to InstrumentIP at the configured
    // port.
    if (ConnectType == 0)
        Exchange.StartSerial(mode);
    else
        Exchange.StartTcp(mode, InstrumentIP, ReadInstrumentPort());
    // If the exchange did not start, no progress window or busy cursor is shown.
    if (!Exchange.Busy())
        return;
    if (ShowStatusFrm) {
        ShowStatusFrm->ProgressBar->setValue(0);
        ShowStatusFrm->show();
    }
    SetBusyCursor(true);
}

void TFrm_Alias::btnreadClick()
{
    Start(TAliasExchange::Mode::Read);
}

void TFrm_Alias::btnsynClick()
{
    Start(TAliasExchange::Mode::Write);
}

void TFrm_Alias::btnOKClick()
{
    const auto fields = NameFields(NameList);
    // All 22 edits are copied, the hidden group-delay ones included.
    for (int i = 0; i < kAliasCount; ++i)
        *fields[std::size_t(i)] = Edits[std::size_t(i)]->text();
    QString error;
    if (!NameList.SaveToFile(NameListFileName(), &error)) {
        // The names stay in the window so that nothing typed is lost.
        ShowMessageBox(error, tr("错误"), 0x10);
        return;
    }
    // The window closes only after a successful save.
    close();
}

void TFrm_Alias::btnCancelClick()
{
    close();
}

void TFrm_Alias::FormClose()
{
    // Both closeEvent and done call this, so the flag limits the body to one run per window.
    if (closed_)
        return;
    closed_ = true;
    // Stopping first ends any running exchange before the status form is hidden.
    Exchange.Stop();
    if (ShowStatusFrm)
        ShowStatusFrm->hide();
    // An exchange that failed during the window's life is reported once more on closing.
    if (Exchange.ErrorFlag())
        ShowMessageBox(tr("Прием данных неудачен!"), tr("错误"), 0x10);
}

void TFrm_Alias::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void TFrm_Alias::done(int result)
{
    FormClose();
    QDialog::done(result);
}
