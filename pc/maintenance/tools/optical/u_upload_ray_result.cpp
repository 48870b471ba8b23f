/*
 * Provides the window for the record upload. It lays out the progress bar, the status panel and
 * the two buttons, and implements TRayUploadHost so that TRayUpload drives those widgets. The
 * Upload button starts TRayUpload; closing or destroying the window stops it, and the port closes
 * with it. Escape and F1 are handled before the dialog's default key handling.
 */
#include "u_upload_ray_result.h"

#include "DataFunc.h"
#include "u_upload_result.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

// Upload is initialised last, with the window as its host.
Tfrm_upload_ray_result::Tfrm_upload_ray_result(QWidget* parent)
    : QDialog(parent), Label2(new QLabel(tr("数据上传进度"), this)), Label1(new QLabel(tr("通信状态"), this)),
      progrs_upload(new QProgressBar(this)), panel_com_state(new QLabel(tr("数据处理还未开始"), this)),
      btn_Upload(new QPushButton(tr("上传(&U)"), this)), btn_close(new QPushButton(tr("关闭(&C)"), this)),
      Upload(*this)
{
    setObjectName(QStringLiteral("frm_upload_ray_result"));
    setWindowTitle(tr("测试记录上传窗口"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1->setObjectName(QStringLiteral("Label1"));
    progrs_upload->setObjectName(QStringLiteral("progrs_upload"));
    // The 0..100 range matches the percentages that the upload passes to SetProgress.
    progrs_upload->setRange(0, 100);
    progrs_upload->setValue(0);
    panel_com_state->setObjectName(QStringLiteral("panel_com_state"));
    panel_com_state->setFrameShape(QFrame::Panel);
    panel_com_state->setFrameShadow(QFrame::Sunken);
    panel_com_state->setMinimumWidth(420);
    btn_Upload->setObjectName(QStringLiteral("btn_Upload"));
    btn_close->setObjectName(QStringLiteral("btn_close"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(progrs_upload, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(panel_com_state, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_Upload);
    buttons->addWidget(btn_close);
    // The button row spans both grid columns, with the stretch pushing the buttons to the right.
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(btn_Upload, &QPushButton::clicked, this, &Tfrm_upload_ray_result::btn_UploadClick);
    connect(btn_close, &QPushButton::clicked, this, &Tfrm_upload_ray_result::btn_closeClick);
    // Port settings are applied before the window is shown, and only for a serial connection.
    Upload.Configure(); // FormCreate
}

Tfrm_upload_ray_result::~Tfrm_upload_ray_result()
{
    Upload.Stop();
    // An upload cut short leaves the hourglass set; the cursor is reset here and in done.
    unsetCursor();
}

void Tfrm_upload_ray_result::btn_UploadClick()
{
    Upload.Start();
}

void Tfrm_upload_ray_result::btn_closeClick()
{
    close();
}

void Tfrm_upload_ray_result::SetStatus(const QString& text)
{
    panel_com_state->setText(text);
}

void Tfrm_upload_ray_result::SetProgress(int percent)
{
    progrs_upload->setValue(percent);
}

void Tfrm_upload_ray_result::SetButtonsEnabled(bool enabled)
{
    // Both buttons are disabled while an upload runs, so neither a second start nor the Close
    // button is possible. Escape still closes the window.
    btn_Upload->setEnabled(enabled);
    btn_close->setEnabled(enabled);
}

void Tfrm_upload_ray_result::SetIndicatorsEnabled(bool enabled)
{
    panel_com_state->setEnabled(enabled);
    progrs_upload->setEnabled(enabled);
}

void Tfrm_upload_ray_result::SetCursor(Cursor cursor)
{
    if (cursor == Cursor::Hourglass)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

int Tfrm_upload_ray_result::ShowMessage(const QString& text, const QString& caption, unsigned flags)
{
    return ShowMessageBox(text, caption, flags);
}

void Tfrm_upload_ray_result::CloseWindow()
{
    close();
}

void Tfrm_upload_ray_result::showEvent(QShowEvent* event)
{
    // The window is centred on the primary screen's usable area; with no screen, it stays where it
    // was.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // Focus is set after the base handler, so the Upload button has it as the window appears.
    btn_Upload->setFocus();
}

void Tfrm_upload_ray_result::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Closes even while the buttons are disabled, so a stuck upload can be left.
        btn_closeClick();
        return;
    case Qt::Key_F1:
        // F1 opens the help of the general upload window.
        Tfrm_upload_result::ShowHelp();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Tfrm_upload_ray_result::done(int result)
{
    // FormClose: the port goes with the window.
    Upload.Stop();
    unsetCursor();
    QDialog::done(result);
}
