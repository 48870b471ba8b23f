/*
 * Frameless connection-type dialog: a radio group offering NET or USB, and an address editor
 * pre-filled with the instrument's factory address. Changing the choice, and every show, runs
 * rg_ConnectTypeClick, which hides the address row for USB and shortens the window by 36 pixels.
 * The captions come from retranslateUi and are set again on a language change. The window paints
 * its own frame, and destroying the instance held in Frm_Sel_Com clears that global.
 */
#include "u_SelectCom.h"

#include "IPEdit.h"
#include "radio_group.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

TFrm_Sel_Com* Frm_Sel_Com = nullptr;

namespace {
// The handheld's own address when it leaves the factory.
const char* const kDefaultInstrumentIp = "192.168.1.100";
} // namespace

TFrm_Sel_Com::TFrm_Sel_Com(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    rg_ConnectType = new TRadioGroup(QString(), {QStringLiteral("NET"), QStringLiteral("USB")}, 2, this);
    rg_ConnectType->setGeometry(9, 8, 240, 70);
    rg_ConnectType->setItemIndex(NetIndex);
    lbl_IP = new QLabel(this);
    lbl_IP->setGeometry(16, 94, 70, 17);
    ipdt_testIP = new TIPEdit(this);
    ipdt_testIP->setIsFullFormat(false);
    ipdt_testIP->setMinIPAddress(QStringLiteral("0.0.0.0"));
    ipdt_testIP->setMaxIPAddress(QStringLiteral("255.255.255.255"));
    ipdt_testIP->setIPAddress(QString::fromLatin1(kDefaultInstrumentIp));
    ipdt_testIP->setGeometry(90, 92, 150, 21);
    btnOK = new QPushButton(this);
    btnOK->setGeometry(92, 127, 75, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(rg_ConnectType, &TRadioGroup::Click, this, &TFrm_Sel_Com::rg_ConnectTypeClick);
    setFixedSize(258, 164);
    retranslateUi();
}

void TFrm_Sel_Com::retranslateUi()
{
    setWindowTitle(tr("Тип связи"));
    rg_ConnectType->setTitle(tr("Тип связи"));
    lbl_IP->setText(tr("IP-адрес:"));
    btnOK->setText(tr("ОК"));
}

void TFrm_Sel_Com::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

TFrm_Sel_Com::~TFrm_Sel_Com()
{
    // The global is cleared only when it points at this object, so destroying another instance
    // leaves it alone.
    if (Frm_Sel_Com == this)
        Frm_Sel_Com = nullptr;
}

void TFrm_Sel_Com::showEvent(QShowEvent* event)
{
    // Re-applies the layout for the current choice before showing; for example, USB left selected
    // gives the 128-pixel-high window at once.
    rg_ConnectTypeClick();
    // Centres on the owner's top-level window, not on the owner widget itself.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
    ipdt_testIP->setActiveField(3);
}

void TFrm_Sel_Com::rg_ConnectTypeClick()
{
    // Any index other than UsbIndex counts as the network link.
    const bool net = rg_ConnectType->ItemIndex() != UsbIndex;
    lbl_IP->setVisible(net);
    ipdt_testIP->setVisible(net);
    // OK moves up by the height of the hidden address row: 127 - 91 = 36, the same as 164 - 128 in
    // the window height.
    btnOK->move(btnOK->x(), net ? 127 : 91);
    setFixedSize(258, net ? 164 : 128);
    update();
}

void TFrm_Sel_Com::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // A borderless window draws its own frame: two raised edges, then a sunken one.
    QPainter p(this);
    const QRect r = rect();
    qDrawShadeRect(&p, r, palette(), false, 1);
    qDrawShadeRect(&p, r.adjusted(1, 1, -1, -1), palette(), false, 1);
    // The sunken edge is inset 3 pixels, inside the two raised rings at insets 0 and 1.
    qDrawShadeRect(&p, r.adjusted(3, 3, -3, -3), palette(), true, 1);
}
