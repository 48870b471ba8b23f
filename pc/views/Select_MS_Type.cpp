/*
 * A small modal dialog that asks which channel of a record to use. The two radio buttons set
 * ChannelMode to "11" or "10"; Next confirms, and Back or Escape cancels. Each show the program
 * requests resets Confirmed and ChannelMode, reads the current record's machine type, and relabels
 * the radio buttons from it before centring.
 */
#include "Select_MS_Type.h"

#include "DataFunc.h"
#include "e1_detail_widgets.h"
#include "e1_monitor_rules.h"
#include "message_box.h"
#include "u_display_records.h"
#include "view_colours.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The fixed client size; the dialog cannot be resized.
constexpr int kClientWidth = 349;
constexpr int kClientHeight = 123;

// A flat push button with a pointing-hand cursor, named by name.
QPushButton* flatButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// rbnMain starts checked, to match ChannelMode's starting "11".
TSelect_MS_TypeFrm::TSelect_MS_TypeFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Select_MS_TypeFrm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setSizeGripEnabled(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* radios = new QHBoxLayout(GroupBox1);
    rbnMain = new QRadioButton(GroupBox1);
    rbnMain->setObjectName(QStringLiteral("rbnMain"));
    rbnMain->setChecked(true);
    rbnSlave = new QRadioButton(GroupBox1);
    rbnSlave->setObjectName(QStringLiteral("rbnSlave"));
    radios->addWidget(rbnMain);
    radios->addWidget(rbnSlave);
    outer->addWidget(GroupBox1);
    auto* buttons = new QHBoxLayout;
    btnNext = flatButton(this, "btnNext");
    btnback = flatButton(this, "btnback");
    // Enter belongs to the radio buttons only; no button is the default.
    btnNext->setAutoDefault(false);
    btnback->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnback);
    outer->addLayout(buttons);

    connect(rbnMain, &QRadioButton::clicked, this, &TSelect_MS_TypeFrm::rbnMainClick);
    connect(rbnSlave, &QRadioButton::clicked, this, &TSelect_MS_TypeFrm::rbnSlaveClick);
    connect(btnNext, &QPushButton::clicked, this, &TSelect_MS_TypeFrm::btnNextClick);
    connect(btnback, &QPushButton::clicked, this, &TSelect_MS_TypeFrm::btnbackClick);
    rbnMain->installEventFilter(this); // rbnMainKeyPress, on both radio buttons
    rbnSlave->installEventFilter(this);
    retranslateUi();
}

// The channel captions depend on machineType_, so this runs again after FormShow reads it. Models
// that MsRelabelledModel accepts take their captions from e1_monitor; others get the fixed A and B
// texts.
void TSelect_MS_TypeFrm::retranslateUi()
{
    setWindowTitle(tr("Выберите тип канала"));
    btnNext->setText(tr("Следующий"));
    btnback->setText(tr("Назад"));
    if (e1_monitor::MsRelabelledModel(machineType_)) {
        rbnMain->setText(e1_monitor::ChannelCaption(65041));
        rbnSlave->setText(e1_monitor::ChannelCaption(65042));
    } else {
        rbnMain->setText(tr("канал А:"));
        rbnSlave->setText(tr("канал В:"));
    }
}

void TSelect_MS_TypeFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// If reading the machine type throws, a warning is shown and machineType_ stays 0. The captions
// then follow whatever MsRelabelledModel gives for 0.
void TSelect_MS_TypeFrm::FormShow()
{
    Confirmed = false;
    ChannelMode = QStringLiteral("11");
    machineType_ = 0;
    try {
        machineType_ = GetDataFunc().GetMachineType(TPublicInfo.Bianh);
    } catch (const std::exception& e) {
        qv::showMessage({tr("Тип прибора записи не прочитан: %1").arg(QString::fromUtf8(e.what())),
                         windowTitle(), qv::MsgIcon::Warning, qv::MsgButtons::Ok});
    }
    retranslateUi();
    e1_frame::CentreOnScreen(this);
}

// ChannelMode is set on click; the checked state itself is never read back.
void TSelect_MS_TypeFrm::rbnMainClick()
{
    ChannelMode = QStringLiteral("11");
}

void TSelect_MS_TypeFrm::rbnSlaveClick()
{
    ChannelMode = QStringLiteral("10");
}

// Confirmed is set before accept, so a caller reading it after exec sees true.
void TSelect_MS_TypeFrm::btnNextClick()
{
    Confirmed = true;
    accept();
}

void TSelect_MS_TypeFrm::btnbackClick()
{
    Confirmed = false;
    reject();
}

// Enter on either radio button confirms with the current ChannelMode and is consumed here.
bool TSelect_MS_TypeFrm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == rbnMain || watched == rbnSlave) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            btnNextClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape goes through btnbackClick, so Confirmed is explicitly false on the way out.
void TSelect_MS_TypeFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        btnbackClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Base handling runs first, then the captions are rebuilt for the stored machineType_.
void TSelect_MS_TypeFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}
