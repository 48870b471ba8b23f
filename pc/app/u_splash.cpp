#include "u_splash.h"

#include "DataFunc.h"
#include "app_home.h"
#include "program_version.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

Tfrm_splash::Tfrm_splash(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::SplashScreen)
{
    // The caption is never shown; it carries the UI language name.
    setWindowTitle(tr("CHINESE"));
    resize(342 + 4, 186 + 4);
    setStyleSheet(QStringLiteral("Tfrm_splash { background: #87CEEB; border: 2px solid gray; }"));
    Image1 = new QLabel(this);
    lblwait = new QLabel(tr("Пожалуйста подождите- - - - -"), this);
    Version = new QLabel(tr("Версия:"), this);
    Labver = new QLabel(QStringLiteral("Labver"), this);
    Progrs_sart = new QProgressBar(this);
    Progrs_sart->setRange(0, 100);
    Progrs_sart->setGeometry(0, 150, 300, 16);
    lblwait->setGeometry(0, 110, 300, 16);
    Version->setGeometry(0, 128, 60, 16);
    FormCreate();
}

QString Tfrm_splash::VersionLabel(const QString& fileVersion)
{
    return VersionLabelText(fileVersion);
}

void Tfrm_splash::FormCreate()
{
    LanguageName = windowTitle().trimmed();
    for (QLabel* l : {lblwait, Version, Labver})
        l->setStyleSheet(QStringLiteral("color: rgb(0, 189, 39);"));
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
    Version->adjustSize();
    Labver->move(Version->x() + Version->width() + 6, Version->y());
    Labver->adjustSize();
}
