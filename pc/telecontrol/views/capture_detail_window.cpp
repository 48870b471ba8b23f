/*
 * Builds the fixed-size frame that the QV4750 monitoring and simulation detail windows share, with
 * every widget placed at absolute positions derived from the client size in CaptureFormNames. The
 * frame has a tool bar of four text buttons, a settings grid built from the slot label names, and
 * a message panel holding the read-only capture box and the statistics group. It also builds the
 * box's context menu. A subclass fills the window in FormShow, which showEvent calls once. There
 * the subclass sets the slot texts, calls showRendered and then colourMarkers with the same
 * rendered text, and positions the message area with placeMessageArea. Save, print, copy and
 * report delegate to shared helpers that work on the box's document.
 */
#include "capture_detail_window.h"

#include "U_ShowStatus.h"
#include "capture_box_files.h"
#include "capture_detail_texts.h"
#include "detail_form_parts.h"
#include "frame_markers_view.h"
#include "link_globals.h"
#include "telecontrol_report_hook.h"
#include "u_display_records.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QShortcut>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// Pixel metrics: the tool bar's height, the margin on each side of the groups, and the height of
// one settings or statistics row.
constexpr int kToolBarHeight = 26;
constexpr int kMargin = 4;
constexpr int kRowHeight = 20;

} // namespace

// Plain-text format keeps a record value such as "<3>" from being read as rich text.
QLabel* CaptureValueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

TCaptureDetailWindow::TCaptureDetailWindow(const CaptureFormNames& names, QWidget* parent) : QDialog(parent)
{
    setFixedSize(names.client);
    auto* bar = new QToolBar(this);
    bar->setGeometry(0, 0, names.client.width(), kToolBarHeight);
    reportButton = tcview::DetailToolButton(bar, names.report, tr("报表(&R)"));
    bar->addSeparator();
    saveButton = tcview::DetailToolButton(bar, names.save,
                                          QCoreApplication::translate("QV4750Detail", names.saveCaption));
    bar->addSeparator();
    printButton = tcview::DetailToolButton(bar, names.print, tr("打印报文(&P)"));
    bar->addSeparator();
    exitButton = tcview::DetailToolButton(bar, names.exit, tr("返回(&B)"));
    // Filled in by the report library; without it the button does nothing.
    reportButton->setEnabled(HasTelecontrolReportRoutine(TelecontrolReport::QV4750));

    // Group width is the client width less a margin on each side; rows is the slot count over 3,
    // so 18 slots give 6 rows and a group 6*20+24 = 144 pixels high (24 slots: 8 rows, 184).
    const int width = names.client.width() - 2 * kMargin;
    const int rows = int(names.slotLabels.size()) / tcview::kGridColumns;
    settingsGroup = new QGroupBox(tr("设置信息"), this);
    settingsGroup->setObjectName(QString::fromLatin1(names.settingsGroup));
    settingsGroup->setGeometry(kMargin, kToolBarHeight + 2, width, rows * kRowHeight + 24);
    auto* grid = new QGridLayout(settingsGroup);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(0);
    // Slot i goes to row i/3, column i%3 (slot 7: row 2, column 1), and settingLabels keeps the
    // same order so setSettingTexts can match texts by index.
    for (std::size_t i = 0; i < names.slotLabels.size(); ++i) {
        QLabel* label = CaptureValueLabel(settingsGroup, names.slotLabels[i]);
        grid->addWidget(label, int(i) / tcview::kGridColumns, int(i) % tcview::kGridColumns);
        settingLabels.push_back(label);
    }

    messagePanel = new QWidget(this);
    messagePanel->setObjectName(QStringLiteral("pnlMessages"));
    // QRect::bottom is top+height-1, so +1 is the first row below the group; with the group at 28
    // and 144 high, the panel starts at 172.
    const int panelTop = settingsGroup->geometry().bottom() + 1;
    messagePanel->setGeometry(0, panelTop, names.client.width(), names.client.height() - panelTop);
    boxGroup = new QGroupBox(tr("报文显示"), messagePanel);
    boxGroup->setObjectName(QString::fromLatin1(names.boxGroup));
    box = new QTextEdit(boxGroup);
    box->setObjectName(QString::fromLatin1(names.box));
    box->setReadOnly(true);
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setContextMenuPolicy(Qt::CustomContextMenu);

    gbxbw = new QGroupBox(tr("报文统计"), messagePanel);
    gbxbw->setObjectName(QStringLiteral("gbxbw"));
    auto* stats = new QGridLayout(gbxbw);
    stats->setContentsMargins(8, 4, 8, 4);
    Label39 = CaptureValueLabel(gbxbw, "Label39");
    Label39->setText(tr("总 帧 数："));
    txtr_total_r_msgs = CaptureValueLabel(gbxbw, "txtr_total_r_msgs");
    Label45 = CaptureValueLabel(gbxbw, "Label45");
    Label45->setText(tr("错误帧数："));
    txtr_error_msgs = CaptureValueLabel(gbxbw, "txtr_error_msgs");
    Label47 = CaptureValueLabel(gbxbw, "Label47");
    Label47->setText(tr("误 帧 率："));
    txtr_msg_error_rate = CaptureValueLabel(gbxbw, "txtr_msg_error_rate");
    lblr_invalid_mags = CaptureValueLabel(gbxbw, "lblr_invalid_mags");
    stats->addWidget(Label39, 0, 0);
    stats->addWidget(txtr_total_r_msgs, 0, 1);
    stats->addWidget(Label45, 0, 2);
    stats->addWidget(txtr_error_msgs, 0, 3);
    stats->addWidget(Label47, 0, 4);
    stats->addWidget(txtr_msg_error_rate, 0, 5);
    // The invalid-count label takes the second row across the first two columns.
    stats->addWidget(lblr_invalid_mags, 1, 0, 1, 2);
    // Sits at the top of the message panel until placeMessageArea moves it; 3 rows of 20 plus 8.
    gbxbw->setGeometry(kMargin, 0, width, 3 * kRowHeight + 8);

    popup = new QMenu(this);
    popup->setObjectName(QString::fromLatin1(names.popup));
    menuSave = popup->addAction(tr("保存(&S)"));
    popup->addSeparator();
    menuSelectAll = popup->addAction(tr("全选(&A)"));
    menuCopy = popup->addAction(tr("复制(&C)"));
    menuCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    popup->addSeparator();
    menuPrint = popup->addAction(tr("打印(&P)"));
    // A scroll area reports the request in viewport coordinates, so the point is mapped from the
    // viewport, not from the edit.
    connect(box, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup->popup(box->viewport()->mapToGlobal(at)); });

    // Key preview: Esc closes the window from any control.
    tcview::PreviewEscape(this, [this](int key) { FormKeyPress(key); });
}

TCaptureDetailWindow::~TCaptureDetailWindow() = default;

void TCaptureDetailWindow::FormKeyPress(int key)
{
    if (key == tcview::kEscapeKey)
        close();
}

void TCaptureDetailWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs only on the first show; hiding and showing the dialog again keeps what it
    // filled in.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

// The edit is a child of boxGroup, so editTop is measured inside the group, and it is two margins
// narrower than the group.
void TCaptureDetailWindow::placeMessageArea(int boxTop, int boxHeight, int editTop, int editHeight,
                                            int statsTop)
{
    const int width = messagePanel->width() - 2 * kMargin;
    boxGroup->setGeometry(kMargin, boxTop, width, boxHeight);
    box->setGeometry(kMargin, editTop, width - 2 * kMargin, editHeight);
    if (statsTop >= 0)
        gbxbw->move(kMargin, statsTop);
}

void TCaptureDetailWindow::ClearSettingTexts()
{
    for (QLabel* label : settingLabels)
        label->clear();
}

// Labels beyond the given texts are emptied and extra texts are ignored: 18 labels with 15 texts
// clear the last 3.
void TCaptureDetailWindow::setSettingTexts(const QStringList& texts)
{
    for (std::size_t i = 0; i < settingLabels.size(); ++i)
        settingLabels[i]->setText(int(i) < texts.size() ? texts[int(i)] : QString());
}

void TCaptureDetailWindow::showRendered(const std::string& rendered)
{
    box->setPlainText(tcview::FromGbkText(rendered));
}

// The spans are byte offsets into rendered, which ColourFrameMarkers maps onto the document, so
// the box must already hold exactly this text from showRendered.
void TCaptureDetailWindow::colourMarkers(const std::string& protocol, const std::string& rendered)
{
    const std::vector<qv::tc::MarkerSpan> spans =
        qv::tc::HighlightFrameMarkers(protocol, rendered, progress());
    ColourFrameMarkers(*box->document(), rendered, spans);
    // The spans count the engine's texts: the verdicts change after them.
    ShowVerdicts(*box->document());
}

// For a machine type without a model name the prefix is empty and the proposal is the cleaned
// record number alone.
void TCaptureDetailWindow::saveBox(std::string_view view)
{
    const QString name =
        tcview::ProposedFileName(tcview::SaveNamePrefix(MachineType, view), TPublicInfo.Bianh);
    tcview::SaveCaptureBox(this, *box->document(), name);
}

void TCaptureDetailWindow::printBox()
{
    tcview::PrintCaptureBox(*box->document());
}

void TCaptureDetailWindow::copyBox()
{
    tcview::CopyCaptureSelection(*box);
}

void TCaptureDetailWindow::selectAllBox()
{
    box->selectAll();
}

void TCaptureDetailWindow::runReport()
{
    RunTelecontrolReport(TelecontrolReport::QV4750, this);
}

// Does nothing while there is no status window.
void TCaptureDetailWindow::setBar(int position)
{
    if (ShowStatusFrm)
        ShowStatusFrm->ProgressBar->setValue(position);
}

qv::tc::RenderProgress TCaptureDetailWindow::progress()
{
    return StatusWindowProgress();
}
