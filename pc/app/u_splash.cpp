#include "u_splash.h"

#include "DataFunc.h"
#include "app_home.h"
#include "program_version.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>

namespace {

constexpr int kBorder = 2;
const QColor kSkyBlue(0x87, 0xCE, 0xEB);
const QColor kBorderGrey(0x80, 0x80, 0x80);
const QColor kTextGreen(0, 189, 39);

} // namespace

Tfrm_splash::Tfrm_splash(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::SplashScreen)
{
    // The caption is never shown; it carries the UI language name.
    setWindowTitle(tr("CHINESE"));
    resize(342 + 2 * kBorder, 186 + 2 * kBorder);
    // Colours by palette, the border drawn by paintEvent: a style sheet would
    // bring its parser and a style of its own before the window can show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    setPalette(pal);
    Image1 = new QLabel(this);
    lblwait = new QLabel(tr("Пожалуйста подождите- - - - -"), this);
    Version = new QLabel(tr("Версия:"), this);
    Labver = new QLabel(QStringLiteral("Labver"), this);
    Progrs_sart = new QProgressBar(this);
    Progrs_sart->setRange(0, 100);
    Progrs_sart->setGeometry(0, 150, 300, 16);
    lblwait->setGeometry(0, 110, 300, 16);
    Version->setGeometry(0, 128, 60, 16);
    // Sized here, so that showing them measures no text (see PlaceTexts).
    Image1->resize(0, 0);
    Labver->setGeometry(0, 128, 0, 16);
    FormCreate();
}

QString Tfrm_splash::VersionLabel(const QString& fileVersion)
{
    return VersionLabelText(fileVersion);
}

void Tfrm_splash::FormCreate()
{
    LanguageName = windowTitle().trimmed();
    for (QLabel* l : {lblwait, Version, Labver}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, kTextGreen);
        l->setPalette(pal);
    }
    QPixmap picture(qv::homePath(QStringLiteral("bin/splash.bmp")));
    if (!picture.isNull()) {
        Image1->setPixmap(picture);
        Image1->resize(picture.size());
        resize(picture.size());
    }
    const QString label = VersionLabel(ProgramFileVersion());
    if (!label.isEmpty())
        Labver->setText(label);
    Progrs_sart->move((width() - Progrs_sart->width()) / 2, Progrs_sart->y());
    lblwait->move(Progrs_sart->x(), lblwait->y());
    Version->move(Progrs_sart->x(), Version->y());
    textsPlaced_ = false;
}

// Version takes the width of its text and Labver follows it; measuring a text
// starts the font system, which the window need not wait for to show, so this
// waits for the first paint (which needs the fonts anyway).
void Tfrm_splash::PlaceTexts()
{
    textsPlaced_ = true;
    Version->adjustSize();
    Labver->move(Version->x() + Version->width() + 6, Version->y());
    Labver->adjustSize();
}

void Tfrm_splash::paintEvent(QPaintEvent* event)
{
    if (!textsPlaced_)
        PlaceTexts();
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBorderGrey);
    const QRect r = rect();
    painter.drawRect(0, 0, r.width(), kBorder);
    painter.drawRect(0, r.height() - kBorder, r.width(), kBorder);
    painter.drawRect(0, 0, kBorder, r.height());
    painter.drawRect(r.width() - kBorder, 0, kBorder, r.height());
}
