#include "reinit.h"

#include "app_home.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <memory>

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
QString g_loadedAbbreviation;
QTranslator* g_qtTranslator = nullptr;
QString g_qtLanguage;

// Qt's own texts (standard buttons, file dialogs) in the language of the
// program's texts: Russian while the built-in texts are in force.
QString qtLanguage()
{
    if (!g_translator || g_loadedAbbreviation == QLatin1String("RUS"))
        return QStringLiteral("ru");
    if (g_loadedAbbreviation == QLatin1String("CHS"))
        return QStringLiteral("zh_CN");
    return QStringLiteral("en");
}

void syncQtTranslation()
{
    const QString language = qtLanguage();
    if (g_qtTranslator && language == g_qtLanguage)
        return;
    if (g_qtTranslator) {
        QCoreApplication::removeTranslator(g_qtTranslator);
        delete g_qtTranslator;
        g_qtTranslator = nullptr;
    }
    g_qtLanguage = language;
    auto tr = std::make_unique<QTranslator>();
    // Without the file Qt keeps its English texts.
    if (!tr->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    g_qtTranslator = tr.release();
    QCoreApplication::installTranslator(g_qtTranslator);
}

// Where the module of a language abbreviation may be: the compiled translation
// (quorvanepro.ENU.qm) or the file named like the program with that extension,
// first in the program's home folder, then beside the binary, where the build
// puts it.
QStringList moduleCandidates(const QString& ext)
{
    const QString name =
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QLatin1Char('.') + ext;
    QStringList dirs{qv::appHome()};
    const QString binDir = QCoreApplication::applicationDirPath();
    if (!binDir.isEmpty() && QFileInfo(binDir) != QFileInfo(qv::appHome()))
        dirs << binDir;
    QStringList files;
    for (const QString& dir : dirs)
        files << dir + QLatin1Char('/') + name + QStringLiteral(".qm") << dir + QLatin1Char('/') + name;
    return files;
}
} // namespace

QString LoadLocaleResourceModule(int lcid)
{
    const QString abbr = abbreviation(lcid);
    if (abbr.isEmpty())
        return {};
    for (const QString& ext : {abbr, abbr.left(2)})
        for (const QString& file : moduleCandidates(ext)) {
            if (!QFileInfo(file).isFile())
                continue;
            auto tr = std::make_unique<QTranslator>();
            if (!tr->load(file))
                continue; // the .ENU switch itself is usually no translation
            if (g_translator) {
                QCoreApplication::removeTranslator(g_translator);
                delete g_translator;
            }
            g_translator = tr.release();
            g_loadedAbbreviation = abbr;
            QCoreApplication::installTranslator(g_translator);
            syncQtTranslation();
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

void UnloadLocaleResourceModule()
{
    if (!g_translator) {
        syncQtTranslation();
        return;
    }
    QCoreApplication::removeTranslator(g_translator);
    delete g_translator;
    g_translator = nullptr;
    g_loadedAbbreviation.clear();
    syncQtTranslation();
    ReloadFormLayouts();
}

void SwitchUiLocale(int lcid)
{
    if (!LoadLocaleResourceModule(lcid).isEmpty())
        ReloadFormLayouts();
    else
        syncQtTranslation();
}

QString QtTranslationLanguage()
{
    return g_qtTranslator ? g_qtLanguage : QString();
}
