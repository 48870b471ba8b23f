#include "reinit.h"

#include "app_home.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTranslator>
#include <QWidget>

namespace {
QString abbreviation(int lcid)
{
    switch (lcid) {
    case 1033: return QStringLiteral("ENU");
    case 2052: return QStringLiteral("CHS");
    case 1049: return QStringLiteral("RUS");
    default: return {};
    }
}

QTranslator* g_translator = nullptr;
} // namespace

QString LoadLocaleResourceModule(int lcid)
{
    const QString abbr = abbreviation(lcid);
    if (abbr.isEmpty())
        return {};
    const QString base = qv::homePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    for (const QString& ext : {abbr, abbr.left(2)}) {
        const QString file = base + QLatin1Char('.') + ext;
        if (!QFileInfo::exists(file))
            continue;
        auto* tr = new QTranslator(qApp);
        if (!tr->load(file)) {
            delete tr;
            continue;
        }
        if (g_translator) {
            QCoreApplication::removeTranslator(g_translator);
            delete g_translator;
        }
        g_translator = tr;
        QCoreApplication::installTranslator(tr);
        return file;
    }
    return {};
}

void ReloadFormLayouts()
{
    // Installing a translator already posts LanguageChange to every window;
    // this makes it immediate for the windows that exist now.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QEvent ev(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &ev);
    }
}

void SwitchUiLocale(int lcid)
{
    if (!LoadLocaleResourceModule(lcid).isEmpty())
        ReloadFormLayouts();
}
