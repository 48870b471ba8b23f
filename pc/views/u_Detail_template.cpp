/*
 * Builds the common frame of the record detail dialogs: a sky-blue panel holding a tool bar with
 * Report, a hidden Print and Back buttons. On its first non-spontaneous show the dialog fills
 * itself through FormShow, which sets the caption from TPublicInfo and runs ShowData under a wait
 * cursor before driving the global progress window to 97 and then 101. The Report button resets
 * and shows that progress window and then runs PrepareReport and RunGenericReport. An exception
 * from ShowData or the report steps is shown as an error box captioned with the window title. Esc
 * closes the dialog, and every close goes through done, which clears the shared record data.
 */
#include "u_Detail_template.h"

#include "U_ShowStatus.h"
#include "detail_report_hook.h"
#include "e1_detail_widgets.h"
#include "message_box.h"
#include "res_strings.h"
#include "u_dataview.h"
#include "view_colours.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QProgressBar>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// Each button has a fixed 81×39 size with its caption under the icon. The action returned by
// addWidget is stored in the "toolAction" property, so callers such as the Print setup can reach
// it later.
QToolButton* toolButton(QToolBar* bar, const char* name, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(81, 39);
    // As on the E1 windows' bars: a button in a tool bar would take the bar's
    // larger icon size, and the picture would cover the caption.
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setCursor(Qt::PointingHandCursor);
    // A widget in a tool bar shows and hides through its action.
    button->setProperty("toolAction", QVariant::fromValue(bar->addWidget(button)));
    return button;
}

} // namespace

TfrmDetailTemplate::TfrmDetailTemplate(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDetailTemplate"));
    setWindowTitle(QStringLiteral("Detail"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetClientSize(kClientWidth, kClientHeight);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    pal.setColor(QPalette::WindowText, kNavy);
    Panel1->setPalette(pal);
    QFont panelFont(QStringLiteral("Arial"));
    panelFont.setPixelSize(12);
    Panel1->setFont(panelFont);
    outer->addWidget(Panel1);

    panelLayout_ = new QVBoxLayout(Panel1);
    panelLayout_->setContentsMargins(0, 0, 0, 0);
    panelLayout_->setSpacing(2);
    ControlBar1 = new QFrame(Panel1);
    ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
    ControlBar1->setFrameShape(QFrame::NoFrame);
    auto* barLayout = new QVBoxLayout(ControlBar1);
    barLayout->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(ControlBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    QFont barFont(QStringLiteral("MS Sans Serif"));
    barFont.setPixelSize(11);
    ToolBar1->setFont(barFont);
    barLayout->addWidget(ToolBar1);
    panelLayout_->addWidget(ControlBar1);

    btnreport = toolButton(ToolBar1, "btnreport", QStyle::SP_FileDialogDetailedView);
    btnPrint = toolButton(ToolBar1, "btnPrint", QStyle::SP_DialogSaveButton);
    btnPrint->property("toolAction").value<QAction*>()->setVisible(false);
    ToolBar1->addSeparator();
    btnExit = toolButton(ToolBar1, "btnExit", QStyle::SP_ArrowBack);
    for (QToolButton* b : {btnreport, btnPrint, btnExit}) {
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, kNavy);
        b->setPalette(p);
    }
    connect(btnreport, &QToolButton::clicked, this, &TfrmDetailTemplate::btnreportClick);
    connect(btnExit, &QToolButton::clicked, this, &TfrmDetailTemplate::btnExitClick);
    // The captions are set here and again on each LanguageChange.
    retranslateUi();
}

void TfrmDetailTemplate::SetClientSize(int width, int height)
{
    setFixedSize(width, height);
}

void TfrmDetailTemplate::retranslateUi()
{
    btnreport->setText(tr("报表(&R)"));
    btnPrint->setText(tr("输出保存(&S)"));
    btnExit->setText(tr("返回(&B)"));
}

void TfrmDetailTemplate::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The caption is first set in FormShow, so before the first show the title stays "Detail"
        // after a language change.
        if (shown_)
            SetDetailCaption();
    }
}

QString TfrmDetailTemplate::DetailCaption()
{
    // The caption is the model name, a space, resource string 65043, the record number and a
    // closing ']'.
    return TPublicInfo.model_name + u' ' + qv::ResString(65043) + TPublicInfo.Bianh + u']';
}

void TfrmDetailTemplate::SetDetailCaption()
{
    setWindowTitle(DetailCaption());
}

void TfrmDetailTemplate::PrepareReport() {}

// Runs the step and returns true. A std::exception becomes an error box with its what() text read
// as UTF-8, and the call returns false; exceptions of other types are not caught.
template <class Step> bool TfrmDetailTemplate::guarded(Step&& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        ShowFailure(QString::fromUtf8(e.what()));
    }
    return false;
}

void TfrmDetailTemplate::ShowFailure(const QString& text)
{
    qv::MessageRequest box;
    box.text = text;
    // The window title is used as the box caption, so once the dialog is shown the box names the
    // record.
    box.caption = windowTitle();
    box.icon = qv::MsgIcon::Error;
    qv::showMessage(box);
}

void TfrmDetailTemplate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window fills itself once, when first shown.
    if (!event->spontaneous() && !shown_) {
        shown_ = true;
        FormShow();
    }
}

void TfrmDetailTemplate::FormShow()
{
    // Report is enabled only when a generic report routine exists.
    btnreport->setEnabled(HasGenericReportRoutine());
    ToolBar1->setFixedWidth(width());
    {
        // The wait cursor lasts for this block only: the caption, ShowData and step 97. A ShowData
        // failure is shown in a box, and the steps still run.
        const e1_frame::WaitCursor hourglass;
        SetDetailCaption();
        guarded([this] { ShowData(); });
        StepProgress(97);
    }
    // The width is set again after ShowData, so the bar matches the window's width at that point.
    ToolBar1->setFixedWidth(width());
    StepProgress(101); // stops at 100
}

void TfrmDetailTemplate::btnreportClick()
{
    // Without a progress window, the report still runs and the progress steps are still taken.
    if (ShowStatusFrm) {
        ShowStatusFrm->ProgressBar->setValue(0);
        ShowStatusFrm->show();
        ShowStatusFrm->repaint();
    }
    StepProgress(3);
    const bool ok = guarded([this] {
        PrepareReport();
        StepProgress(10);
        RunGenericReport();
    });
    // Progress is hidden only on failure; after a successful report it is left as RunGenericReport
    // leaves it.
    if (!ok && ShowStatusFrm)
        ShowStatusFrm->hide();
}

void TfrmDetailTemplate::btnExitClick()
{
    close();
}

void TfrmDetailTemplate::keyPressEvent(QKeyEvent* event)
{
    // FormKeyPress: Esc closes like Back; every other key goes to the focused control.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmDetailTemplate::FormClose()
{
    ClearShareData();
}

// accept and reject both end here, so FormClose clears the shared record data before the dialog
// finishes.
void TfrmDetailTemplate::done(int result)
{
    FormClose();
    QDialog::done(result);
}
