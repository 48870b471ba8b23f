/*
 * Builds the two handheld update dialogs on a shared base that owns the status label, the progress
 * bar, the update and close buttons and a THandheldTransfer, and acts as that transfer's host for
 * status, progress, cursor, messages and the end of a run. A subclass collects THandheldFile
 * entries in btnUpdateClick and hands them to StartTransfer, which picks TCP or serial from
 * ConnectType. The transfer later calls back TransferIdle or CloseWindow. busyState_ is shared by
 * SetIdle, the close button, Esc and closeEvent: it decides whether closing asks first, whether
 * Esc is ignored, and whether a failed transfer is reported on close.
 */
#include "u_update_windows.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "u_link_config.h"
#include "update_boxes.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

bool MatchesMask(const QString& upperName, const char* mask)
{
    const QString m = QString::fromLatin1(mask);
    if (upperName.size() != m.size())
        return false;
    for (int i = 0; i < m.size(); ++i)
        if (m[i] != QLatin1Char('?') && m[i] != upperName[i])
            return false;
    return true;
}

// Reads the global MachineType afresh on every call, so the name rules and the row layout follow
// its value at that moment.
int Model()
{
    return MachineType;
}

// True for models 17, 24 and 100, the same three for which IsValidExeName and IsValidDbName have
// rules; for these the library row is hidden.
bool HidesLibraryRow(int model)
{
    return model == 17 || model == 24 || model == 100;
}

// The name field of the link the window sends over.
int NameBytes()
{
    // Chosen per call from ConnectType, so a name checked under one connection type can be refused
    // under another. ConnectType 2 is the same value StartTransfer treats as TCP.
    return ConnectType == 2 ? kTcpNameBytes : kSerialNameBytes;
}

} // namespace

// ---- THandheldUpdateWindow -------------------------------------------------------

THandheldUpdateWindow::THandheldUpdateWindow(QWidget* owner, THandheldTransferVariant variant)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Transfer(*this, std::move(variant))
{
    // Creates the shared widgets without geometry or captions; each subclass constructor places
    // and labels them. The progress bar stays hidden until SetProgressVisible is called.
    pnl_msg = new QLabel(this);
    GG_Process = new QProgressBar(this);
    GG_Process->setRange(0, 100);
    GG_Process->hide();
    btnUpdate = new QPushButton(this);
    btnClose = new QPushButton(this);
    connect(btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    ConfigureSerial(Transfer);
}

THandheldUpdateWindow::~THandheldUpdateWindow()
{
    // Stops the transfer so it does not run on after the window it reports to through the host
    // callbacks is gone.
    Transfer.Stop();
}

// Base part of the idle switch: only the update button and busyState_ change here, and going idle
// also stops the transfer. The subclass overrides call this first and then handle their own file
// controls.
void THandheldUpdateWindow::SetIdle(bool idle)
{
    btnUpdate->setEnabled(idle);
    busyState_ = idle ? 0 : 1;
    if (idle)
        Transfer.Stop();
}

// Marks the window busy before starting, so the update button is disabled and closing asks first.
// With ConnectType 2 the files go over TCP to InstrumentIP and the port ReadInstrumentPort
// returns; otherwise they go over the serial link.
void THandheldUpdateWindow::StartTransfer(std::vector<THandheldFile> files)
{
    SetIdle(false);
    if (ConnectType == 2)
        Transfer.StartTcp(std::move(files), InstrumentIP, ReadInstrumentPort());
    else
        Transfer.StartSerial(std::move(files));
}

void THandheldUpdateWindow::SetStatus(const QString& text)
{
    pnl_msg->setText(text);
}

void THandheldUpdateWindow::SetProgress(int percent)
{
    GG_Process->setValue(percent);
}

void THandheldUpdateWindow::SetProgressVisible(bool visible)
{
    GG_Process->setVisible(visible);
}

// Sets the wait cursor on the window and on each direct child widget, but keeps the arrow on the
// close button so it still looks usable during a transfer. Only direct children are visited.
void THandheldUpdateWindow::SetBusyCursor(bool busy)
{
    const Qt::CursorShape shape = busy ? Qt::WaitCursor : Qt::ArrowCursor;
    setCursor(shape);
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setCursor(w == btnClose ? Qt::ArrowCursor : shape);
}

void THandheldUpdateWindow::ShowMessage(const QString& text, const QString& caption, unsigned flags)
{
    ShowMessageBox(text, caption, flags);
}

// Host callback at the end of a run. The base only returns to idle; TFrm_WinceUpdate also clears
// its chosen files.
void THandheldUpdateWindow::TransferIdle()
{
    SetIdle(true);
}

// Clearing busyState_ first makes closeEvent treat this as a normal end rather than a user stop,
// so a failed transfer is still reported.
void THandheldUpdateWindow::CloseWindow()
{
    busyState_ = 0;
    close();
}

void THandheldUpdateWindow::btnCloseClick()
{
    // Any answer but Yes keeps the window open and the transfer running.
    if (MustAskBeforeClose()) {
        const int answer = ShowMessageBox(
            tr("Обновление в процессе, будьте осторожны, Вы уверены в остановке обновления этой программы?"),
            tr("Приглашение"), 0x2000 | 0x04 | 0x100 | 0x20);
        if (answer != 6) // Yes
            return;
    }
    // A confirmed stop is marked with 99 so closeEvent skips the failure message; an idle window
    // keeps 0.
    if (busyState_ != 0)
        busyState_ = 99;
    close();
}

void THandheldUpdateWindow::reject()
{
    // Esc is not a way out of a running update; when idle it closes as the button does.
    if (busyState_ == 0)
        close();
}

void THandheldUpdateWindow::closeEvent(QCloseEvent* e)
{
    // closing_ makes the stop and the failure report run once even if close events repeat. It also
    // tells TFrm_WinceUpdate::TransferIdle that the widgets are going away.
    if (!closing_) {
        closing_ = true;
        Transfer.Stop();
        if (Transfer.Failed() && busyState_ != 99)
            ShowMessageBox(UpdateFailedText(), tr("错误"), 0x2010);
    }
    // The close is never refused here; done(Rejected) ends an exec() loop with the rejected
    // result.
    e->accept();
    done(QDialog::Rejected);
}

// ---- TFrm_Update4710 ---------------------------------------------------------------

namespace {

// The shared update variant with its StatusBeforeFile text set; everything else is
// UpdateTransferVariant unchanged.
THandheldTransferVariant Update4710Variant()
{
    THandheldTransferVariant v = UpdateTransferVariant();
    v.StatusBeforeFile = QCoreApplication::translate("TFrm_Update4710", "Текущий файл:");
    return v;
}

} // namespace

TFrm_Update4710::TFrm_Update4710(QWidget* owner) : THandheldUpdateWindow(owner, Update4710Variant())
{
    setObjectName(QStringLiteral("Frm_Update4710"));
    setWindowTitle(tr("升级"));
    resize(420, 170);
    // row builds one check box, a read-only path field and a choose button at height y. The field
    // and button stay disabled until the box is ticked, and toggling the box enables or disables
    // both.
    auto row = [this](QCheckBox*& box, QLineEdit*& edit, QPushButton*& button, const QString& caption,
                      int y) {
        box = new QCheckBox(caption, this);
        box->setGeometry(10, y, 100, 20);
        edit = new QLineEdit(this);
        edit->setReadOnly(true);
        edit->setEnabled(false);
        edit->setGeometry(110, y, 240, 20);
        button = new QPushButton(tr("选择"), this);
        button->setEnabled(false);
        button->setGeometry(355, y, 55, 20);
        connect(box, &QCheckBox::toggled, this, [edit, button](bool on) {
            edit->setEnabled(on);
            button->setEnabled(on);
        });
    };
    // Rows sit 22 pixels apart (10, 32, 54), which is the amount the two buttons move up when the
    // library row is hidden.
    row(chk_exe, edt_exeFile, btnExeFile, tr("主程序"), 10);
    row(chk_db, edt_dbFile, btnDBFile, tr("数据库文件"), 32);
    row(chk_dsp, edt_dspFile, btnDSPFile, tr("DLL文件"), 54);
    btnUpdate->setText(tr("开始升级(&U)"));
    btnClose->setText(tr("关闭(&E)"));
    btnUpdate->setGeometry(120, 90, 90, 25);
    btnClose->setGeometry(220, 90, 90, 25);
    pnl_msg->setGeometry(0, 145, 250, 20);
    GG_Process->setGeometry(250, 145, 150, 20);
    if (HidesLibraryRow(Model())) {
        chk_dsp->hide();
        edt_dspFile->hide();
        btnDSPFile->hide();
        btnUpdate->move(btnUpdate->x(), btnUpdate->y() - 22);
        btnClose->move(btnClose->x(), btnClose->y() - 22);
    }
    // choose runs the open dialog with the row's filter and passes a non-empty path to the row's
    // Choose member, which checks the name and fills the field. A cancelled dialog changes
    // nothing.
    auto choose = [this](QLineEdit* edit, const QString& filter,
                         bool (TFrm_Update4710::*take)(const QString&)) {
        Q_UNUSED(edit);
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
        if (!path.isEmpty())
            (this->*take)(path);
    };
    connect(btnExeFile, &QPushButton::clicked, this, [this, choose] {
        choose(edt_exeFile, QStringLiteral("Exe File(*.exe)"), &TFrm_Update4710::ChooseExe);
    });
    connect(btnDBFile, &QPushButton::clicked, this, [this, choose] {
        choose(edt_dbFile, QStringLiteral("DB File(*.sdf)"), &TFrm_Update4710::ChooseDb);
    });
    connect(btnDSPFile, &QPushButton::clicked, this, [this, choose] {
        choose(edt_dspFile, QStringLiteral("DLL File(*.dll)"), &TFrm_Update4710::ChooseDsp);
    });
}

// Uppercases the name before the mask check, because MatchesMask compares case-sensitively. Models
// other than 17, 24 and 100 accept no program file.
bool TFrm_Update4710::IsValidExeName(const QString& fileName)
{
    const QString upper = fileName.toUpper();
    switch (Model()) {
    case 17:
    case 100:
        return MatchesMask(upper, "10_V??.EXE");
    case 24:
        return MatchesMask(upper, "65_V??.EXE");
    default:
        return false;
    }
}

// Compares the whole file name ignoring case; for other models no database file is accepted.
bool TFrm_Update4710::IsValidDbName(const QString& fileName)
{
    switch (Model()) {
    case 17:
    case 100:
        return fileName.compare(QLatin1String("qv4710.sdf"), Qt::CaseInsensitive) == 0;
    case 24:
        return fileName.compare(QLatin1String("QV4765.sdf"), Qt::CaseInsensitive) == 0;
    default:
        return false;
    }
}

bool TFrm_Update4710::IsValidDllName(const QString& fileName)
{
    return fileName.compare(QLatin1String("res.dll"), Qt::CaseInsensitive) == 0 ||
           fileName.compare(QLatin1String("dmm.dll"), Qt::CaseInsensitive) == 0;
}

// The name a file is sent under does not depend on the chosen file: every program goes out as
// QVUPDATE.EXE.
QString TFrm_Update4710::ExeTargetName()
{
    return QStringLiteral("QVUPDATE.EXE");
}

QString TFrm_Update4710::DbTargetName()
{
    return Model() == 24 ? QStringLiteral("QV4765.sdf") : QStringLiteral("QV4710.sdf");
}

// Shared by the three Choose members. A refused name leaves the field's previous text in place.
bool TFrm_Update4710::Choose(QLineEdit* edit, const QString& path, bool ok)
{
    if (!ok) {
        ShowMessageBox(tr("Ошибка в имени файла!"), QString(), 0);
        return false;
    }
    edit->setText(path);
    return true;
}

bool TFrm_Update4710::ChooseExe(const QString& path)
{
    return Choose(edt_exeFile, path, IsValidExeName(QFileInfo(path).fileName()));
}

bool TFrm_Update4710::ChooseDb(const QString& path)
{
    return Choose(edt_dbFile, path, IsValidDbName(QFileInfo(path).fileName()));
}

bool TFrm_Update4710::ChooseDsp(const QString& path)
{
    return Choose(edt_dspFile, path, IsValidDllName(QFileInfo(path).fileName()));
}

// Builds the list in send order: program, library, database. A row is skipped when it is unticked,
// empty or not naming an existing file, so the result can be empty even with ticked rows. Each
// entry carries the local path, the Latin-1 target name, a type code, a kind text and a pause, all
// as given here.
std::vector<THandheldFile> TFrm_Update4710::Files() const
{
    std::vector<THandheldFile> out;
    auto add = [&](const QCheckBox* box, const QLineEdit* edit, const QString& name, std::uint8_t type,
                   const QString& kind, int pause) {
        if (!box->isChecked() || edit->text().isEmpty() || !QFileInfo(edit->text()).isFile())
            return;
        out.push_back({edit->text(), name.toLatin1(), type, kind, pause});
    };
    add(chk_exe, edt_exeFile, ExeTargetName(), 1, tr("Основная программа"), 500);
    // The library row counts only when it is not hidden. A chosen C:/x/RES.DLL is sent as
    // "Res.dll" in that spelling, and any other accepted name as "dmm.dll".
    if (chk_dsp->isVisible() || !chk_dsp->isHidden()) {
        const bool res = QFileInfo(edt_dspFile->text())
                             .fileName()
                             .compare(QLatin1String("res.dll"), Qt::CaseInsensitive) == 0;
        add(chk_dsp, edt_dspFile, res ? QStringLiteral("Res.dll") : QStringLiteral("dmm.dll"), 6,
            tr("DLL文件"), 200);
    }
    add(chk_db, edt_dbFile, DbTargetName(), 4, tr("Файл базы данных"), 500);
    return out;
}

void TFrm_Update4710::btnUpdateClick()
{
    // With no row ticked the click does nothing. With ticked rows but no usable file, the user is
    // told and the window returns to idle.
    if (!chk_exe->isChecked() && !chk_db->isChecked() && !chk_dsp->isChecked())
        return;
    std::vector<THandheldFile> files = Files();
    if (files.empty()) {
        ShowMessageBox(tr("Нет документов, нуждающихся в обновлении."), tr("Приглашение"), kInfoFlags);
        SetIdle(true);
        return;
    }
    StartTransfer(std::move(files));
}

// Locks the row boxes while busy. On return to idle, each choose button is enabled again only if
// its row is ticked, matching the toggle rule.
void TFrm_Update4710::SetIdle(bool idle)
{
    THandheldUpdateWindow::SetIdle(idle);
    for (QCheckBox* box : {chk_exe, chk_db, chk_dsp})
        box->setEnabled(idle);
    btnExeFile->setEnabled(idle && chk_exe->isChecked());
    btnDBFile->setEnabled(idle && chk_db->isChecked());
    btnDSPFile->setEnabled(idle && chk_dsp->isChecked());
}

// ---- TFrm_WinceUpdate --------------------------------------------------------------

TFrm_WinceUpdate::TFrm_WinceUpdate(QWidget* owner) : THandheldUpdateWindow(owner, UpdateTransferVariant())
{
    setObjectName(QStringLiteral("Frm_WinceUpdate"));
    setWindowTitle(tr("Обновление данных"));
    resize(420, 120);
    // A single read-only field lists every chosen file; the one choose button below it accepts
    // several files at once.
    edt_File = new QLineEdit(this);
    edt_File->setReadOnly(true);
    edt_File->setGeometry(10, 10, 330, 20);
    btnExeFile = new QPushButton(tr("Выбор"), this);
    btnExeFile->setGeometry(345, 10, 65, 20);
    btnUpdate->setText(tr("обновление"));
    btnClose->setText(tr("Выход"));
    btnUpdate->setGeometry(120, 50, 90, 25);
    btnClose->setGeometry(220, 50, 90, 25);
    pnl_msg->setGeometry(0, 95, 250, 20);
    GG_Process->setGeometry(250, 95, 150, 20);
    connect(btnExeFile, &QPushButton::clicked, this, [this] {
        const QStringList paths = QFileDialog::getOpenFileNames(
            this, QString(), QString(),
            QStringLiteral(
                "All File(*.*);;Exe File(*.exe);;Dll File(*.dll);;DB File(*.db);;FPGA File(*.rbf)"));
        if (!paths.isEmpty())
            ChooseFiles(paths);
    });
}

// Checks every name with HandheldFileName for the current NameBytes before taking any, so one bad
// name refuses the whole choice and keeps the previous list. The field shows the paths joined by
// commas, quoting those with spaces: C:/a b/x.dll and C:/y.exe show as "C:/a b/x.dll",C:/y.exe.
bool TFrm_WinceUpdate::ChooseFiles(const QStringList& paths)
{
    QStringList shown;
    for (const QString& p : paths) {
        if (!HandheldFileName(QFileInfo(p).fileName(), NameBytes())) {
            ShowMessageBox(tr("Ошибка в имени файла!"), QString(), 0);
            return false;
        }
        shown << (p.contains(QLatin1Char(' ')) ? QLatin1Char('"') + p + QLatin1Char('"') : p);
    }
    fileList_ = paths;
    edt_File->setText(shown.join(QLatin1Char(',')));
    return true;
}

void TFrm_WinceUpdate::btnUpdateClick()
{
    // An empty list leaves the window idle, with the choose and update buttons enabled.
    if (fileList_.isEmpty()) {
        ShowMessageBox(tr("Не выбран файл для обновления, пожалуйста выберите хотя бы один файл!"),
                       tr("Подсказка"), kInfoFlags);
        btnExeFile->setEnabled(true);
        btnUpdate->setEnabled(true);
        return;
    }
    std::vector<THandheldFile> files;
    // NameBytes is read again here, so a name chosen under one connection type is rechecked for
    // the current one. Each file goes out under its own name with type 1 and a pause of 500, as
    // built below.
    for (const QString& p : fileList_) {
        const auto name = HandheldFileName(QFileInfo(p).fileName(), NameBytes());
        if (!name) {
            ShowMessageBox(tr("Ошибка в имени файла!"), QString(), 0);
            return;
        }
        files.push_back({p, *name, 1, QString(), 500});
    }
    StartTransfer(std::move(files));
}

// Only locks the choose button. Going idle leaves it to TransferIdle or btnUpdateClick to enable
// it again.
void TFrm_WinceUpdate::SetIdle(bool idle)
{
    THandheldUpdateWindow::SetIdle(idle);
    if (!idle)
        btnExeFile->setEnabled(false);
}

// During closing only the idle switch runs. Otherwise the sent choice is cleared, so the next run
// starts from an empty list.
void TFrm_WinceUpdate::TransferIdle()
{
    SetIdle(true);
    if (closing_)
        return;
    edt_File->clear();
    fileList_.clear();
    btnExeFile->setEnabled(true);
}

// Asks only while busy and while the transfer still has files left; once FilesLeft reaches 0, the
// close goes ahead without asking.
bool TFrm_WinceUpdate::MustAskBeforeClose() const
{
    return busyState_ != 0 && Transfer.FilesLeft() > 0;
}
