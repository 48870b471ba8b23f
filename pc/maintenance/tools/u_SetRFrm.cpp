/*
 * Dialog that shows the seven impedance items as radio buttons beside edits, and hands reading and
 * writing to a TSetRExchange that reports back through the TItemHost methods below. The checked
 * radio button puts its item code in Exchange.Selected. The link is serial when ConnectType is 0;
 * otherwise a TCP connection is opened while the dialog is being built.
 */
#include "u_SetRFrm.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "message_box.h"
#include "u_link_config.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TfrmSetR::TfrmSetR(QWidget* parent)
    : QDialog(parent), btnRead(new QPushButton(tr("读取"), this)),
      btnWrite(new QPushButton(tr("写入"), this)), Exchange(*this)
{
    setObjectName(QStringLiteral("frmSetR"));
    setWindowTitle(tr("设置阻抗"));
    static const char* const kCaptions[7] = {"OUT_R0", "OUT_R1", "OUT_R2", "OUT_R3",
                                             "IN_R0",  "IN_R1",  "IN_R2"};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 7; ++i) {
        RadioButtons[std::size_t(i)] = new QRadioButton(QString::fromLatin1(kCaptions[i]), this);
        RadioButtons[std::size_t(i)]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        Edits[std::size_t(i)] = new QLineEdit(this);
        Edits[std::size_t(i)]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        QLineEdit* edit = Edits[std::size_t(i)];
        // setText fires textChanged again; comparing first keeps a text that already fits from
        // being set once more.
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
            const QString cut = TextWithin(text);
            if (cut != text)
                edit->setText(cut);
        });
        grid->addWidget(RadioButtons[std::size_t(i)], i, 0);
        grid->addWidget(Edits[std::size_t(i)], i, 1);
        // Row i selects the i-th code, so the fifth button (IN_R0) selects 'A'.
        connect(RadioButtons[std::size_t(i)], &QRadioButton::clicked, this,
                [this, i] { Exchange.Selected = TSetRExchange::CodeOf(i); });
    }
    RadioButtons[0]->setChecked(true);
    btnRead->setObjectName(QStringLiteral("btnRead"));
    btnWrite->setObjectName(QStringLiteral("btnWrite"));
    grid->addWidget(btnRead, 7, 0);
    grid->addWidget(btnWrite, 7, 1);
    connect(btnRead, &QPushButton::clicked, this, &TfrmSetR::btnReadClick);
    connect(btnWrite, &QPushButton::clicked, this, &TfrmSetR::btnWriteClick);

    // FormCreate
    Exchange.Selected = '1';
    // The serial port is opened only when Read or Write starts, while TCP connects now so a
    // request can go out at once.
    Exchange.Serial = ConnectType == 0;
    if (!Exchange.Serial)
        Exchange.OpenTcp(InstrumentIP, ReadInstrumentPort());
}

TfrmSetR::~TfrmSetR() = default;

void TfrmSetR::btnReadClick()
{
    btnRead->setProperty("tag", 1);
    btnWrite->setProperty("tag", 0);
    Exchange.Read();
}

void TfrmSetR::btnWriteClick()
{
    btnRead->setProperty("tag", 0);
    btnWrite->setProperty("tag", 1);
    Exchange.Write();
}

QString TfrmSetR::EditText(int index) const
{
    // An out-of-range index reads as empty text, and a write to one is ignored.
    return index >= 0 && index < 7 ? Edits[std::size_t(index)]->text() : QString();
}

void TfrmSetR::SetEditText(int index, const QString& text)
{
    if (index >= 0 && index < 7)
        Edits[std::size_t(index)]->setText(text);
}

void TfrmSetR::ShowMessage(const QString& text, const QString& caption, unsigned flags)
{
    // TSetRExchange passes an empty caption, which gets a plain box titled with the window title.
    if (caption.isEmpty())
        qv::showMessage({text, windowTitle(), qv::MsgIcon::None});
    else
        ShowMessageBox(text, caption, flags);
}

void TfrmSetR::done(int result)
{
    // Stopping first sends the goodbye, closes the socket and the port, and stops the timer, so no
    // timeout message appears after the dialog is gone.
    Exchange.Stop();
    QDialog::done(result);
}
