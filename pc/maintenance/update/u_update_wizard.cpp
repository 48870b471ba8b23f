/*
 * Runs a three-page instrument update wizard over a serial port: identify the instrument, choose
 * an image file whose name carries model and version, then program it. Pages are found by object
 * name, and the Back, Next and page buttons move through them, while the TUpdateWizardVariant
 * decides the file filter, extension, duration line, lock policy and close rules. Identification
 * sends prepared commands through SendWire and resends them on timer_resend_connect. Received
 * bytes are framed by TMscomm_global and, while unit_.UpdateStep is 0, dispatched on the reply's
 * command byte; otherwise they go to ProtocolReply. During programming an application-wide
 * TMouseLock and wait cursor are held, and closeEvent releases them and resets LinkState and the
 * main window's update command as the step requires.
 */
#include "u_update_wizard.h"

#include "DataFunc.h"
#include "app_home.h"
#include "link_globals.h"
#include "machine_type_info.h"
#include "main_window_commands.h"
#include "sql_query.h"
#include "u_commfun.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QUrl>

namespace {
Q_LOGGING_CATEGORY(lcWizard, "qv.update")

constexpr int kIdentifyResendMs = 200;
// Identification gets five sends 200 ms apart. The click sends once with RetryCount 1, the
// time-outs at 200, 400, 600 and 800 ms resend and raise the count to 5, and the time-out at 1000
// ms gives up.
constexpr int kIdentifySends = 5;

// Translates a text at run time in the wizard's context, for strings held as plain char pointers
// such as the variant's duration line.
QString T(const char* text)
{
    return QCoreApplication::translate("TUpdateWizard", text);
}

QString WizardHint()
{
    return QCoreApplication::translate("TUpdateWizard", "Подсказка");
}

// The duration lines, for the translation tools.
[[maybe_unused]] constexpr const char* kDurationTexts[] = {
    QT_TRANSLATE_NOOP("TUpdateWizard", "   整个升级过程需要10分钟左右，请等待..."),
    QT_TRANSLATE_NOOP("TUpdateWizard", "   整个升级过程需要6分钟左右，请等待..."),
    QT_TRANSLATE_NOOP("TUpdateWizard", "   整个升级过程需要12分钟左右，请等待..."),
};

// Read-only text box showing the lines joined by newlines.
QTextEdit* HintText(QWidget* parent, const QStringList& lines)
{
    auto* t = new QTextEdit(parent);
    t->setReadOnly(true);
    t->setPlainText(lines.join(QLatin1Char('\n')));
    return t;
}

QLineEdit* Field(QWidget* parent, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(readOnly);
    return e;
}

// The mouse-type events the lock swallows: button presses and releases, double clicks, motion,
// wheel and context menu.
bool IsMouseEvent(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- Mouse lock ---------------------------------------------------------------------

TMouseLock::~TMouseLock()
{
    // Removing the filter here keeps the application from holding a filter on a destroyed object.
    Remove();
}

// Installs once; a repeat call or a missing application object changes nothing, so installed_
// tracks whether the filter is in place.
void TMouseLock::Install()
{
    if (installed_ || !qApp)
        return;
    qApp->installEventFilter(this);
    installed_ = true;
}

void TMouseLock::Remove()
{
    if (!installed_)
        return;
    if (qApp)
        qApp->removeEventFilter(this);
    installed_ = false;
}

// Returns true to drop mouse events aimed at any widget or window, which blocks clicks in every
// window of the application, not only the wizard. Keyboard and other events pass on.
bool TMouseLock::eventFilter(QObject* watched, QEvent* event)
{
    if (IsMouseEvent(event->type()) && (watched->isWidgetType() || watched->isWindowType()))
        return true;
    return QObject::eventFilter(watched, event);
}

// ---- Variants, names, help ------------------------------------------------------------

const TUpdateWizardVariant& WizardVariant(TWizardId id)
{
    // Looks the id up in kWizardVariants; an unknown id falls back to the first entry.
    for (const TUpdateWizardVariant& v : kWizardVariants)
        if (v.Id == id)
            return v;
    return kWizardVariants[0];
}

QString TImageName::VersionText() const
{
    // Version holds tenths: 23 gives "2.3", 105 gives "10.5".
    return QStringLiteral("%1.%2").arg(Version / 10).arg(Version % 10);
}

// Splits Model_Vdigits.ext at the first underscore and the first dot: "ABC_V23.hex" gives Model
// "ABC", Version 23, Extension "hex". No underscore, no dot, a dot before the V, or a character
// other than V after the underscore refuses the name. The extension is everything after the first
// dot, so "A_V1.b.hex" gives "b.hex".
std::optional<TImageName> ParseImageName(const QString& fileName)
{
    const int underscore = fileName.indexOf(QLatin1Char('_'));
    const int dot = fileName.indexOf(QLatin1Char('.'));
    if (underscore < 0 || dot < 0 || dot < underscore + 2 || fileName[underscore + 1] != QLatin1Char('V'))
        return std::nullopt;
    const QString digits = fileName.mid(underscore + 2, dot - underscore - 2);
    // Digits only: the sign and blanks a number conversion would let pass are refused too.
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const int version = digits.toInt(&ok);
    // Also catches an empty digit run, as in "A_V.hex", and numbers too large for int.
    if (!ok)
        return std::nullopt;
    return TImageName{fileName.left(underscore), version, fileName.mid(dot + 1)};
}

// The caption is the text before the first '|' and the pattern the rest: "Hex file|*.hex" becomes
// "Hex file (*.[hH][eE][xX])".
QString DialogFilter(const char* filter)
{
    // "text|*.hex": Qt takes the patterns from the brackets of the text, and
    // matches them case-sensitively; give every letter both cases.
    const QString f = QString::fromLatin1(filter);
    const QString pattern = f.section(QLatin1Char('|'), 1);
    QString anyCase;
    for (const QChar c : pattern)
        anyCase += c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
    return QStringLiteral("%1 (%2)").arg(f.section(QLatin1Char('|'), 0, 0), anyCase);
}

// Resolves the file under the application home. A missing file gets a message and no open attempt;
// a failed open names the native path in a second message.
void OpenUpdateHelp(const QString& relativeFile)
{
    // The desktop's viewer takes the file itself: a topic inside a compiled
    // help file cannot be named in its address.
    const QString file = qv::homePath(relativeFile);
    if (!QFileInfo(file).isFile()) {
        ShowMessageBox(QCoreApplication::translate("TUpdateWizard", "Ненайдена страница рукводства."),
                       WizardHint(), 0x2040);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        ShowMessageBox(
            QCoreApplication::translate(
                "TUpdateWizard", "Не удалось открыть файл справки %1: нет программы для его просмотра.")
                .arg(QDir::toNativeSeparators(file)),
            WizardHint(), 0x2040);
}

// ---- The window ------------------------------------------------------------------------

TUpdateWizard::TUpdateWizard(QWidget* owner, TWizardId variant, TUpdaterUnit& unit)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      variant_(WizardVariant(variant)), unit_(unit)
{
    setWindowTitle(tr("仪表嵌入式软件升级窗口"));
    setFixedSize(520, 400);
    // Pages are plain widgets in Ntb_updatesoft, told apart only by the object names
    // readmachine_page, readfile_page and writeflash_page, which ShowPage, CurrentPage and the
    // button handlers compare. Renaming one breaks navigation.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(variant == TWizardId::Updatesoft ? QStringLiteral("Panel1")
                                                           : QStringLiteral("pnlParent"));
    Panel1->setGeometry(0, 0, 520, 400);
    Ntb_updatesoft = new QStackedWidget(Panel1);
    Ntb_updatesoft->setGeometry(8, 8, 504, 340);

    // Identification page.
    auto* p1 = new QWidget;
    p1->setObjectName(QStringLiteral("readmachine_page"));
    hint_readmachine = HintText(p1, {tr("   在此步操作中，需要检验仪表串口通信状态，核对仪表类型。"),
                                     tr("   为了保证升级过程安全可靠，请用AC电源适配器为仪表供电。"),
                                     tr("   注意不要带电插拔串口，请关掉仪表后再插串口线。"),
                                     tr("   请按下<获取仪表信息>按钮，然后执行下一步。")});
    hint_readmachine->setGeometry(0, 0, 504, 120);
    auto* g1 = new QGroupBox(tr("仪表返回信息"), p1);
    g1->setGeometry(0, 130, 504, 200);
    (new QLabel(tr("仪表类型"), g1))->setGeometry(16, 30, 100, 22);
    Edt_machine_name = Field(g1, true);
    Edt_machine_name->setGeometry(120, 30, 250, 22);
    (new QLabel(tr("软件版本号"), g1))->setGeometry(16, 64, 100, 22);
    Edt_soft_version = Field(g1, true);
    Edt_soft_version->setGeometry(120, 64, 250, 22);
    Btn_obtain_info = new QPushButton(tr("获取仪表信息(&R)"), g1);
    Btn_obtain_info->setGeometry(120, 110, 160, 28);
    Ntb_updatesoft->addWidget(p1);

    // Image file page.
    auto* p2 = new QWidget;
    p2->setObjectName(QStringLiteral("readfile_page"));
    hint_readfile = HintText(p2, {QString(), tr("在此步操作中，需要选择高版本的升级文件。"),
                                  tr("请按<选取升级程序>按钮，然后执行下一步。")});
    hint_readfile->setGeometry(0, 0, 504, 90);
    auto* g2 = new QGroupBox(tr("仪表升级文件信息"), p2);
    g2->setGeometry(0, 100, 504, 230);
    (new QLabel(tr("文件名称"), g2))->setGeometry(16, 26, 100, 22);
    Edt_filename = Field(g2, false);
    Edt_filename->setGeometry(120, 26, 250, 22);
    (new QLabel(tr("文件版本号"), g2))->setGeometry(16, 56, 100, 22);
    Edt_file_version = Field(g2, true);
    Edt_file_version->setGeometry(120, 56, 250, 22);
    (new QLabel(tr("升级文件信息"), g2))->setGeometry(16, 86, 100, 22);
    mem_file_info = new QPlainTextEdit(g2);
    mem_file_info->setGeometry(120, 86, 370, 90);
    Btn_read_file = new QPushButton(tr("选取升级程序(&F)"), g2);
    Btn_read_file->setGeometry(120, 186, 160, 28);
    Ntb_updatesoft->addWidget(p2);

    // Programming page.
    auto* p3 = new QWidget;
    p3->setObjectName(QStringLiteral("writeflash_page"));
    // The last line comes from the variant at run time through T, which is why the duration texts
    // are registered for translation separately.
    hint_writeflash = HintText(
        p3, {QStringLiteral("   "), tr("   在此步操作中，需要把新的程序文件下载到仪表的程序区。"),
             tr("   按下<开始升级>按钮，开始升级操作。"),
             tr("   为了满足通信的实时性要求，升级过程中将会暂时锁定屏幕鼠标。"), T(variant_.DurationLine)});
    hint_writeflash->setGeometry(0, 0, 504, 120);
    auto* g3 = new QGroupBox(tr("仪表升级过程信息"), p3);
    g3->setGeometry(0, 130, 504, 200);
    (new QLabel(tr("当前操作状态"), g3))->setGeometry(16, 26, 100, 22);
    Redt_oper_state = new QTextEdit(g3);
    Redt_oper_state->setReadOnly(true);
    Redt_oper_state->setGeometry(120, 26, 370, 70);
    Redt_oper_state->setPlainText(tr("升级尚未开始......"));
    (new QLabel(tr("进度"), g3))->setGeometry(16, 110, 100, 22);
    progrs_update_state = new QProgressBar(g3);
    progrs_update_state->setObjectName(variant_.PercentLabel ? QStringLiteral("progrs_update_state")
                                                             : QStringLiteral("gu_process"));
    progrs_update_state->setRange(0, 100);
    progrs_update_state->setValue(0);
    progrs_update_state->setGeometry(120, 110, 300, 22);
    // With PercentLabel, the bar hides its own text and a separate label shows the percent that
    // SetProgress writes.
    if (variant_.PercentLabel) {
        progrs_update_state->setTextVisible(false);
        Label_process_bai = new QLabel(QStringLiteral("0%"), g3);
        Label_process_bai->setGeometry(430, 110, 60, 22);
    }
    Btn_start_update = new QPushButton(tr("开始升级(&S)"), g3);
    Btn_start_update->setGeometry(120, 150, 160, 28);
    Ntb_updatesoft->addWidget(p3);

    Btn_back = new QPushButton(tr("上一步(&P)"), Panel1);
    Btn_back->setGeometry(200, 360, 96, 28);
    Btn_next = new QPushButton(tr("下一步(&N)"), Panel1);
    Btn_next->setGeometry(304, 360, 96, 28);
    Btn_close = new QPushButton(tr("关闭(&C)"), Panel1);
    Btn_close->setGeometry(408, 360, 96, 28);

    connect(Btn_back, &QPushButton::clicked, this, [this] { Btn_backClick(); });
    connect(Btn_next, &QPushButton::clicked, this, [this] { Btn_nextClick(); });
    connect(Btn_close, &QPushButton::clicked, this, [this] { Btn_closeClick(); });
    connect(Btn_obtain_info, &QPushButton::clicked, this, [this] { Btn_obtain_infoClick(); });
    connect(Btn_read_file, &QPushButton::clicked, this, [this] { Btn_read_fileClick(); });
    connect(Btn_start_update, &QPushButton::clicked, this, [this] { Btn_start_updateClick(); });
    connect(&timer_resend_connect, &ClockTimer::timeout, this, [this] { timer_resend_connectTimer(); });
    connect(&MSCom_updatesoft, &qv::SerialPort::commEvent, this, [this](int e) { OnComm(e); });
    // wait_ serves as a one-shot for After. It stops itself and clears afterWait_ before calling
    // the callback, so the callback can schedule the next wait with After without having it wiped.
    connect(&wait_, &ClockTimer::timeout, this, [this] {
        wait_.stop();
        if (auto then = std::exchange(afterWait_, nullptr))
            then();
    });

    // FormCreate.
    ShowPage(LinkState == 2 ? QStringLiteral("readfile_page") : QStringLiteral("readmachine_page"));
    // The first page depends on LinkState: 2 skips identification and opens the file page, any
    // other value opens identification. Back and Next start disabled either way.
    Btn_back->setEnabled(false);
    Btn_next->setEnabled(false);
    // The port is configured here but opened only by the obtain-info and start clicks: 19200 baud,
    // no parity, 8 data bits, 1 stop bit, with a receive threshold of one byte.
    MSCom_updatesoft.setCommPort(ComPortNo);
    MSCom_updatesoft.setSettings(QStringLiteral("19200,N,8,1"));
    MSCom_updatesoft.setInBufferSize(4096);
    MSCom_updatesoft.setReceiveThreshold(1);
    MSCom_updatesoft.clearBuffers();
    timer_erase.setInterval(variant_.EraseTimerMs);
    // unit_ is the caller's object, so a starting step forced by the variant is visible outside
    // the window.
    if (variant_.StepAtCreation)
        unit_.UpdateStep = *variant_.StepAtCreation;
}

TUpdateWizard::~TUpdateWizard()
{
    // The lock never outlives the window, whatever way it went.
    SetBusy(false);
}

QString TUpdateWizard::CurrentPage() const
{
    return Ntb_updatesoft->currentWidget()->objectName();
}

// Selects the page with that object name; an unknown name leaves the current page as it was.
void TUpdateWizard::ShowPage(const QString& name)
{
    for (int i = 0; i < Ntb_updatesoft->count(); ++i)
        if (Ntb_updatesoft->widget(i)->objectName() == name)
            Ntb_updatesoft->setCurrentIndex(i);
}

// Back from the file page disables Back and enables Next. From the programming page both stay
// enabled. Other pages ignore the click.
void TUpdateWizard::Btn_backClick()
{
    const QString page = CurrentPage();
    if (page == QLatin1String("readfile_page")) {
        ShowPage(QStringLiteral("readmachine_page"));
        Btn_back->setEnabled(false);
        Btn_next->setEnabled(true);
    } else if (page == QLatin1String("writeflash_page")) {
        ShowPage(QStringLiteral("readfile_page"));
        Btn_back->setEnabled(true);
        Btn_next->setEnabled(true);
    }
}

// Moving to the file page enables Next only when a file name and version are already shown, that
// is, when a file was accepted earlier. From the file page it goes to programming, where Next
// stays off.
void TUpdateWizard::Btn_nextClick()
{
    const QString page = CurrentPage();
    if (page == QLatin1String("readmachine_page")) {
        ShowPage(QStringLiteral("readfile_page"));
        Btn_back->setEnabled(true);
        Btn_next->setEnabled(!Edt_filename->text().isEmpty() && !Edt_file_version->text().isEmpty());
    } else if (page == QLatin1String("readfile_page")) {
        ShowPage(QStringLiteral("writeflash_page"));
        Btn_back->setEnabled(true);
        Btn_next->setEnabled(false);
    }
}

void TUpdateWizard::Btn_closeClick()
{
    close();
}

// RetryCount stays 0 if the port fails to open, and is set to 1 only after the open succeeds,
// counting the first send. UpdateStep 0 routes replies to the identification switch in
// ReceiveFramed. The resend timer starts whether or not the command was prepared and sent.
void TUpdateWizard::Btn_obtain_infoClick()
{
    unit_.RetryCount = 0;
    ReleaseMainComPort();
    MSCom_updatesoft.close();
    TMscomm_global::ResetReceive();
    if (!TMscomm_global::OpenPort(MSCom_updatesoft))
        return;
    unit_.RetryCount = 1;
    unit_.UpdateStep = 0;
    if (TMscomm_global::PrepareCommand(2))
        SendWire();
    timer_resend_connect.setInterval(kIdentifyResendMs);
    timer_resend_connect.start();
}

// Non-native dialog starting in the hexdir folder under the application home, with the variant's
// filter made case-insensitive by DialogFilter.
void TUpdateWizard::Btn_read_fileClick()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), qv::homePath(QStringLiteral("hexdir")),
                                                      DialogFilter(variant_.FileFilter), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        ChooseFile(path);
}

bool TUpdateWizard::LoadChosenFile(const QString& path)
{
    Q_UNUSED(path);
    return true;
}

// Accepts a file only if its name parses, its uppercased extension equals the variant's
// RequiredExtension, and, when LinkState is 1, its model equals unit_.ModelId from identification.
// Every refusal clears both fields and imagePath_ and disables Next.
bool TUpdateWizard::ChooseFile(const QString& path)
{
    if (!LoadChosenFile(path))
        return false;
    const QString name = QFileInfo(path).fileName();
    const std::optional<TImageName> image = ParseImageName(name);
    const auto refuse = [this](const QString& text) {
        Edt_filename->clear();
        Edt_file_version->clear();
        Btn_next->setEnabled(false);
        imagePath_.clear();
        ShowMessageBox(text, WizardHint(), 0x2030);
        return false;
    };
    if (!image || image->Extension.toUpper() != QLatin1String(variant_.RequiredExtension))
        return refuse(QCoreApplication::translate("TUpdateWizard",
                                                  "Выбранный файл не подходит для подключенного прибора,") +
                      QStringLiteral("\n\r") +
                      QCoreApplication::translate("TUpdateWizard",
                                                  "Проверьте, или свяжитесь с технической поддержкой."));
    if (LinkState == 1) {
        QString model = image->Model;
        QString id = unit_.ModelId;
        // With ModelCheckIgnoresSlashCase, slashes in the id become blanks and both sides are
        // uppercased: id "AB/c" and file model "ab C" both become "AB C" and match.
        if (variant_.ModelCheckIgnoresSlashCase) {
            id.replace(QLatin1Char('/'), QLatin1Char(' '));
            id = id.toUpper();
            model = model.toUpper();
        }
        if (model != id)
            return refuse(QCoreApplication::translate(
                "TUpdateWizard", "Выбранный файл не подходит для подключенного прибора"));
    }
    // On acceptance a line is appended to the info box rather than replacing it, so earlier
    // choices stay listed.
    Edt_filename->setText(name);
    Edt_file_version->setText(image->VersionText());
    imagePath_ = path;
    mem_file_info->appendPlainText(
        QCoreApplication::translate("TUpdateWizard", "Выбранный файл") + unit_.MachineName +
        tr("升级软件！请检查要升级的仪表类型是否符合，如不符合请退出，以免造成不必要的损失！"));
    Btn_next->setEnabled(true);
    Btn_next->setFocus();
    return true;
}

// Locks the buttons before opening the port. The mouse lock and wait cursor are taken unless the
// variant disables the panel instead, while IspUpdatesoft always takes them.
void TUpdateWizard::Btn_start_updateClick()
{
    unit_.UpdateStep = 0;
    Btn_start_update->setEnabled(false);
    Btn_back->setEnabled(false);
    Btn_close->setEnabled(false);
    if (!variant_.PanelDisabledDuringUpdate || variant_.Id == TWizardId::IspUpdatesoft)
        SetBusy(true);
    ReleaseMainComPort();
    MSCom_updatesoft.close();
    TMscomm_global::ResetReceive();
    if (!TMscomm_global::OpenPort(MSCom_updatesoft)) {
        // Nothing was sent: the window is as before the click.
        SetBusy(false);
        Btn_start_update->setEnabled(true);
        Btn_back->setEnabled(true);
        Btn_close->setEnabled(true);
        return;
    }
    StartUpdate();
}

// The override cursor is pushed only when the lock goes in and popped only when it comes out, so
// repeated SetBusy calls with the same value never unbalance Qt's cursor stack.
void TUpdateWizard::SetBusy(bool busy)
{
    if (busy) {
        if (!MouseLock.Installed())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        MouseLock.Install();
    } else {
        if (MouseLock.Installed())
            QApplication::restoreOverrideCursor();
        MouseLock.Remove();
    }
}

// Stops the identification resends and sets the mouse lock to the opposite of enable, so disabling
// the panel also locks the mouse.
void TUpdateWizard::SetControlsEnabled(bool enable)
{
    timer_resend_connect.stop();
    Panel1->setEnabled(enable);
    Btn_start_update->setEnabled(enable);
    Btn_back->setEnabled(enable);
    Btn_next->setEnabled(enable);
    SetBusy(!enable);
}

// Sends WireText as bytes; a failed write is logged with the port's error and reported as false.
bool TUpdateWizard::SendWire()
{
    if (!MSCom_updatesoft.write(StrToVarByteArray(WireText))) {
        qCWarning(lcWizard) << "send failed:" << MSCom_updatesoft.lastError();
        return false;
    }
    return true;
}

// Only one wait is pending at a time: a new After replaces the earlier callback and restarts the
// timer, and CancelWait drops it.
void TUpdateWizard::After(int ms, std::function<void()> then)
{
    afterWait_ = std::move(then);
    wait_.setInterval(ms);
    wait_.start();
}

void TUpdateWizard::CancelWait()
{
    wait_.stop();
    afterWait_ = nullptr;
}

// The bar value is clamped to 0..100, so 130 shows as a full bar.
void TUpdateWizard::SetProgress(int percent)
{
    progrs_update_state->setValue(qBound(0, percent, 100));
    if (Label_process_bai)
        Label_process_bai->setText(QStringLiteral("%1%").arg(percent));
}

int TUpdateWizard::Progress() const
{
    return progrs_update_state->value();
}

// Replaces the whole state text with one line.
void TUpdateWizard::SetOperState(const QString& line)
{
    Redt_oper_state->clear();
    Redt_oper_state->append(line);
}

// Receive events feed all available bytes into framing. A CTS change closes the port, and a
// message is shown if it is still open afterwards.
void TUpdateWizard::OnComm(int event)
{
    if (event == qv::SerialReceive) {
        ReceiveFramed(MSCom_updatesoft.readAll());
        return;
    }
    if (event == qv::SerialCtsChange) {
        MSCom_updatesoft.close();
        if (MSCom_updatesoft.isOpen())
            ShowMessageBox(
                QCoreApplication::translate("TUpdateWizard", ", закройте окно и попробуйте снова!"),
                WizardHint(), 0x30);
    }
}

void TUpdateWizard::ReceiveFramed(const QByteArray& bytes)
{
    // Bytes that complete no frame leave the reply timer armed: a reply
    // that never completes counts as a time-out.
    if (!TMscomm_global::ReceiveBytes(bytes))
        return;
    timer_resend_connect.stop();
    TMscomm_global::ResetReceive();
    // After a complete frame, ProtocolType 8 and any value other than 32 are refused with a
    // message before the frame is checked.
    if (ProtocolType == 8) {
        ShowMessageBox(
            QCoreApplication::translate("TUpdateWizard", "ПО используется только для 32-хбитных приборов!") +
                QStringLiteral("\n\r") +
                QCoreApplication::translate("TUpdateWizard", "Свяжитесь с производителем!"),
            WizardHint(), 0x2040);
        return;
    }
    if (ProtocolType != 32) {
        ShowMessageBox(
            QCoreApplication::translate("TUpdateWizard",
                                        "Ошибки в записях о типах протоколов в файле конфигурации.") +
                QStringLiteral("\n\r") +
                QCoreApplication::translate(
                    "TUpdateWizard", "Проверьте и в случае повреждения файла конфигурации сообщите нам."),
            WizardHint(), 0x2030);
        return;
    }
    // A frame that fails CheckFrame is handled like a time-out: it is either resent or given up
    // after the five sends.
    if (!TMscomm_global::CheckFrame()) {
        BadReply();
        return;
    }
    // Once programming has set UpdateStep, replies go to ProtocolReply; only step 0 uses
    // RecvBuf[6] below to choose the identification action.
    if (unit_.UpdateStep != 0) {
        ProtocolReply();
        return;
    }
    switch (RecvBuf[6]) {
    // Reply 1 ends identification: the panel or lock is restored and the device error shown. Reply
    // 2 carries the model in RecvBuf[8]. Reply 4 passes RecvBuf[7] to the version info and enables
    // Next.
    case 1:
        if (variant_.PanelDisabledDuringUpdate)
            SetControlsEnabled(true);
        else
            SetBusy(false);
        TMscomm_global::ShowDeviceError();
        break;
    case 2:
        Identified(RecvBuf[8]);
        break;
    case 4:
        TMscomm_global::SetVersionInfo(RecvBuf[7]);
        Edt_soft_version->setText(Ttest_machine_inf.SoftwareVer);
        Btn_next->setEnabled(true);
        Btn_next->setFocus();
        break;
    default:
        ShowMessageBox(QCoreApplication::translate("TUpdateWizard", "Прием данных неудачен!"), QString(), 0);
        break;
    }
}

// A database error is logged and handled like an unknown model. On success the name and ModelId
// are stored in unit_, where ChooseFile later checks the file's model against ModelId, and the
// next request is sent.
void TUpdateWizard::Identified(int model)
{
    std::optional<TMachineTypeRow> row;
    try {
        row = MachineTypeRow(model);
    } catch (const qv::DbError& e) {
        qCWarning(lcWizard) << "identify query failed:" << e.what();
    }
    if (!row) {
        ShowMessageBox(QCoreApplication::translate("TUpdateWizard",
                                                   "Сбой базы данных прибора, свяжитесь с производителем!"),
                       WizardHint(), 0x2040);
        return;
    }
    unit_.MachineName = row->Name;
    unit_.ModelId = row->FieldValue;
    Edt_machine_name->setText(unit_.MachineName);
    if (TMscomm_global::PrepareCommand(4))
        SendWire();
    // Restarts the resend timer without resetting RetryCount, so the identity and version requests
    // share the five sends.
    timer_resend_connect.start();
}

// The page decides which handler runs: identification time-outs on the first page, ProtocolTimeout
// on the others.
void TUpdateWizard::timer_resend_connectTimer()
{
    if (CurrentPage() == QLatin1String("readmachine_page"))
        IdentifyTimeout();
    else
        ProtocolTimeout();
}

void TUpdateWizard::IdentifyTimeout()
{
    timer_resend_connect.stop();
    if (unit_.RetryCount < kIdentifySends) {
        SendWire();
        ++unit_.RetryCount;
        timer_resend_connect.start();
        return;
    }
    // After the last send the window is unlocked, the identity fields are cleared and LinkState is
    // set to 0, so ChooseFile no longer checks models until a new identification.
    if (variant_.PanelDisabledDuringUpdate) {
        SetControlsEnabled(true);
    } else {
        SetBusy(false);
        Btn_start_update->setEnabled(true);
        Btn_close->setEnabled(true);
        Btn_back->setEnabled(false);
        Btn_next->setEnabled(false);
    }
    Edt_machine_name->clear();
    Edt_soft_version->clear();
    LinkState = 0;
    ShowMessageBox(
        QCoreApplication::translate(
            "TUpdateWizard", "Не удалось подключиься к прибору, закройте окно и попытайтесь еще разок!"),
        WizardHint(), 0x2010);
}

void TUpdateWizard::BadReply()
{
    IdentifyTimeout();
}

// With StepFourIsIdle, step 4 counts as not running, like step 0.
bool TUpdateWizard::UpdateRunning() const
{
    if (variant_.StepFourIsIdle)
        return unit_.UpdateStep != 0 && unit_.UpdateStep != 4;
    return unit_.UpdateStep != 0;
}

void TUpdateWizard::keyPressEvent(QKeyEvent* e)
{
    // F1 opens the variant's help file. Enter with focus on Next is consumed, moving on only when
    // Next is enabled, so it never falls through to the dialog's default button.
    if (e->key() == Qt::Key_F1) {
        OpenUpdateHelp(QString::fromLatin1(variant_.HelpFile));
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Btn_next->hasFocus()) {
        if (Btn_next->isEnabled())
            Btn_nextClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Esc goes through close, so closeEvent's confirmation and cleanup apply.
void TUpdateWizard::reject()
{
    close();
}

void TUpdateWizard::closeEvent(QCloseEvent* e)
{
    // closed_ lets a repeated close event be accepted without asking or cleaning up again.
    if (closed_) {
        e->accept();
        return;
    }
    // FormCloseQuery.
    if (!closeConfirmed_ && UpdateRunning() && (LinkState == 1 || LinkState == 2) &&
        CurrentPage() == QLatin1String("writeflash_page") && !Btn_start_update->isEnabled()) {
        // Reached only during a running update on the programming page, with LinkState 1 or 2 and
        // the start button locked. Answer 2 cancels the close; any other answer releases the lock
        // and goes on to the cleanup.
        const int answer = ShowMessageBox(
            QCoreApplication::translate(
                "TUpdateWizard",
                "Обновление в процессе, будьте осторожны, Вы уверены в остановке обновления этой программы?"),
            WizardHint(), 0x2021);
        if (answer == 2) {
            e->ignore();
            return;
        }
        SetBusy(false);
        ShowMessageBox(
            QCoreApplication::translate("TUpdateWizard", "Подключите прибор перед началом обнвления ПО!"),
            WizardHint(), 0x2030);
    }
    // FormClose.
    closed_ = true;
    if (variant_.PanelDisabledDuringUpdate)
        SetControlsEnabled(true);
    SetBusy(false);
    CancelWait();
    timer_resend_connect.stop();
    timer_erase.stop();
    MSCom_updatesoft.close();
    if (unit_.UpdateStep != 4 && unit_.UpdateStep != 0 && LinkState == 1) {
        unit_.UpdateStep = 0;
        LinkState = 0;
        SetUpdateCommandEnabled(false);
    }
    if (unit_.UpdateStep != 4 && LinkState == 2) {
        LinkState = 0;
        SetUpdateCommandEnabled(false);
    }
    e->accept();
    done(QDialog::Rejected);
}
