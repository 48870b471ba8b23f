/*
 * Dialog that lists the removable drives, lets the user pick one and runs a TUdataImport on its
 * root, with the dialog itself acting as the import's host. A poll timer compares the drives'
 * roots with the list on show and rebuilds the list when they differ, but only while no import
 * runs. Start disables the buttons and the list; ImportFinished shows the summary and enables them
 * again. Closing, by button, window or Escape, is refused while the import is busy.
 */
#include "u_Udata.h"

#include "DataFunc.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_Udata::Tfrm_Udata(QWidget* owner, std::unique_ptr<TRemovableDrives> drives)
    : QDialog(owner), Import(*this), drives_(drives ? std::move(drives) : SystemRemovableDrives())
{
    setObjectName(QStringLiteral("frm_Udata"));
    setWindowTitle(tr("U盘上传记录"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Label1 = new QLabel(tr("请选择U盘："), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(220);
    Button1 = new QPushButton(tr("上传"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(tr("关闭"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    GG_Process = new QProgressBar(Panel1);
    GG_Process->setRange(0, 100);
    GG_Process->hide();
    auto* gauge = new QHBoxLayout(Panel1);
    gauge->addWidget(GG_Process);

    auto* pick = new QHBoxLayout;
    pick->addWidget(Label1);
    pick->addWidget(ComboBox1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pick);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &Tfrm_Udata::ComboxBox1OnSelect);
    connect(Button1, &QPushButton::clicked, this, &Tfrm_Udata::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfrm_Udata::Button2Click);
    poll_.setInterval(PollMs);
    connect(&poll_, &ClockTimer::timeout, this, &Tfrm_Udata::PollDrives);

    // Upload stays off until the user picks a drive; the first fill leaves nothing chosen.
    Button1->setEnabled(false);
    FormCreate();
    // Polling starts only after FormCreate has set shownRoots_, so the first tick compares against
    // a real list.
    poll_.start();
}

Tfrm_Udata::~Tfrm_Udata() = default;

void Tfrm_Udata::FormCreate()
{
    GG_Process->setValue(0);
    GG_Process->show();
    FillRemovableDrives();
}

void Tfrm_Udata::FillRemovableDrives()
{
    // The comparison in PollDrives is list equality, so a change of order also counts as a change.
    shownRoots_ = drives_->Roots();
    // The adds and the reset to -1 do not reach ComboxBox1OnSelect, so Button1 keeps the state its
    // caller gave it.
    const QSignalBlocker quiet(ComboBox1);
    ComboBox1->addItems(shownRoots_);
    // A drive is chosen by the user, never by the list.
    ComboBox1->setCurrentIndex(-1);
}

void Tfrm_Udata::WMDeviceChange()
{
    {
        // The inner scope ends this blocker before FillRemovableDrives creates its own.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
    }
    Button1->setEnabled(false);
    FillRemovableDrives();
}

void Tfrm_Udata::PollDrives()
{
    // While an import runs, the list is not touched and the combo keeps the root being read. A
    // drive that came or went meanwhile shows up on the first tick after the import ends.
    if (Import.Busy())
        return;
    if (drives_->Roots() != shownRoots_)
        WMDeviceChange();
}

void Tfrm_Udata::ComboxBox1OnSelect()
{
    // The text is empty only when the index is -1, as after every refill.
    Button1->setEnabled(!ComboBox1->currentText().isEmpty());
}

void Tfrm_Udata::Button1Click()
{
    // Guards a second start from a click or from Enter while disabled controls are bypassed.
    if (Import.Busy() || ComboBox1->currentText().isEmpty())
        return;
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    ComboBox1->setEnabled(false);
    // Start can reach ImportFinished before it returns, for a drive with no files or only refused
    // ones, so the controls may already be enabled again here.
    Import.Start(ComboBox1->currentText());
}

void Tfrm_Udata::Button2Click()
{
    close();
}

void Tfrm_Udata::SetProgress(int percent)
{
    GG_Process->setVisible(true);
    GG_Process->setValue(percent);
}

void Tfrm_Udata::ImportFinished(const TUdataSummary& summary)
{
    ShowMessageBox(summary.Text(), tr("Подсказка"), summary.Flags());
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    ComboBox1->setEnabled(true);
    // The chosen drive stays selected, so Upload can be pressed again for it at once.
    GG_Process->setValue(0);
}

void Tfrm_Udata::keyPressEvent(QKeyEvent* e)
{
    // Enter on a button clicks it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Only a focused, enabled button is clicked.
        for (QPushButton* b : {Button1, Button2})
            if (b->hasFocus() && b->isEnabled()) {
                b->click();
                return;
            }
        // Enter anywhere else is swallowed, so QDialog's default-button handling never runs.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tfrm_Udata::closeEvent(QCloseEvent* e)
{
    // The import runs to its end: a file half read must still reach its writer.
    if (Import.Busy()) {
        // Covers the title bar and close() from Button2.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void Tfrm_Udata::reject()
{
    // Escape comes through reject(), not closeEvent, so it needs its own guard.
    if (!Import.Busy())
        QDialog::reject();
}
