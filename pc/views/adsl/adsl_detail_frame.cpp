/*
 * Builds the window frame shared by the small ADSL detail dialogs and a few helpers they fill it
 * with. BuildFrame fixes the dialog's size and border and stacks a tool bar of three buttons above
 * an empty body layout. It wires Report and Back, then sets the captions through RetranslateFrame,
 * which a window can call again after a language change. PairGroup puts label pairs in a grid
 * inside a group box added to that body, ApplyTexts fills labels found by object name, and
 * VerdictPictures paints the three verdict icons in memory.
 */
#include "adsl_detail_frame.h"

#include "detail_report_hook.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace adsl_detail {

namespace {

// Each tool bar button is flat until hovered, shows a standard style icon above its text and has a
// fixed 81×39 size, so the bar never resizes with its captions.
QToolButton* toolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setFixedSize(81, 39);
    return b;
}

} // namespace

// The captions are stored untranslated; QT_TRANSLATE_NOOP only marks them for extraction under the
// "AdslDetailFrame" context, so they must be translated when the labels are set.
const std::array<e1_frame::PairDef, 5> kQv4730Settings{{
    {"lbl_Record_Name", "txt_Record_Name", QT_TRANSLATE_NOOP("AdslDetailFrame", "记录名称："), 0, 0},
    {"lbls_function_type", "txts_function_type", QT_TRANSLATE_NOOP("AdslDetailFrame", "功能类型："), 0, 1},
    {"lblTest_start_time", "txtTest_start_time", QT_TRANSLATE_NOOP("AdslDetailFrame", "开始时间："), 1, 0},
    {"lblTest_stop_time", "txtTest_stop_time", QT_TRANSLATE_NOOP("AdslDetailFrame", "结束时间："), 1, 1},
    {"lblr_test_seconds", "txtr_test_seconds", QT_TRANSLATE_NOOP("AdslDetailFrame", "时间总计："), 2, 0},
}};

FrameControls BuildFrame(QDialog* form, int clientWidth, int clientHeight)
{
    // With CustomizeWindowHint only the listed hints apply, so the dialog has a title, a system
    // menu and a close box but no minimize or maximize box; the fixed size also blocks resizing.
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    form->setFixedSize(clientWidth, clientHeight);
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(4, 2, 4, 4);
    outer->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    FrameControls frame;
    frame.btnreport = toolButton(form, "btnreport", QStyle::SP_FileDialogDetailedView);
    frame.btnExit = toolButton(form, "btnExit", QStyle::SP_ArrowBack);
    frame.btnprint = toolButton(form, "btnprint", QStyle::SP_DialogSaveButton);
    bar->addWidget(frame.btnreport);
    bar->addWidget(frame.btnExit);
    bar->addWidget(frame.btnprint);
    // The stretch after the three buttons keeps them packed at the left edge.
    bar->addStretch(1);
    outer->addLayout(bar);
    frame.body = new QVBoxLayout;
    // Stretch factor 1 gives the body all leftover height, while the bar keeps its buttons'
    // height.
    outer->addLayout(frame.body, 1);
    // btnprint gets no connection here, so only Report and Back act on a click.
    frame.btnreport->setEnabled(HasAdslReportRoutine());
    QObject::connect(frame.btnreport, &QToolButton::clicked, form, [] { RunAdslReport(); });
    QObject::connect(frame.btnExit, &QToolButton::clicked, form, &QDialog::close);
    // The captions are set after every button exists, since RetranslateFrame dereferences all
    // three pointers.
    RetranslateFrame(frame);
    return frame;
}

void RetranslateFrame(const FrameControls& frame)
{
    // The "(&R)", "(&B)" and "(&P)" endings mark the Alt shortcut letters.
    frame.btnreport->setText(QCoreApplication::translate("AdslDetailFrame", "报表(&R)"));
    frame.btnExit->setText(QCoreApplication::translate("AdslDetailFrame", "返回(&B)"));
    frame.btnprint->setText(QCoreApplication::translate("AdslDetailFrame", "打印(&P)"));
}

QGroupBox* PairGroup(QWidget* parent, QVBoxLayout* into, const char* name, std::span<const e1_frame::PairDef> pairs)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    e1_frame::AddPairs(box, grid, pairs);
    // The value columns take the room.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    into->addWidget(box);
    return box;
}

void ApplyTexts(QWidget* form, std::span<const adsl::LabelText> texts)
{
    // findChild searches all descendants, and a name with no matching QLabel is skipped, so one
    // text list may name labels a given window lacks.
    for (const adsl::LabelText& t : texts)
        if (auto* l = form->findChild<QLabel*>(t.name))
            l->setText(t.text);
}

std::array<QPixmap, 3> VerdictPictures()
{
    std::array<QPixmap, 3> out;
    // Index 0 is the tick, 1 the cross and any other index the grey bar, matching il_result's
    // order of within, outside and not checked.
    for (int i = 0; i < 3; ++i) {
        QPixmap pixmap(16, 16);
        // Each 16×16 pixmap starts transparent so only the stroke shows on the label's background.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        switch (i) {
        case 0:
            p.setPen(QPen(QColor(0, 150, 0), 2.5));
            p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
            break;
        case 1:
            p.setPen(QPen(Qt::red, 2.5));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
            break;
        default:
            p.setPen(QPen(Qt::gray, 2.5));
            p.drawLine(QPointF(3, 8), QPointF(13, 8));
        }
        out[std::size_t(i)] = pixmap;
    }
    return out;
}

} // namespace adsl_detail
