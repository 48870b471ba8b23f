/*
 * Maps help indexes to page files and string ids, installs the page files from resources, and
 * implements the two viewers. GetHelpPage and HelpTextId are lookups in the two tables.
 * InstallHelpPages copies each name from HelpPageNames. CViewHelpDlg reads its text in
 * OnInitDialog. CHTMLDlg only stores a path in SetPage, then builds its HelpBrowser in
 * OnInitDialog and loads that path, so Navigate does nothing before the dialog opens.
 */
#include "help_viewers.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "global_functions.h"
#include "string_table.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>

#include <array>
#include <utility>

namespace {

constexpr int kNotFoundString = 9160; // "страница не найдена"
constexpr const char* kIndexPage = "HELP_INDEX.HTM";
constexpr const char* kHelpResources = ":/handheld/Help/";

// Indexes 11, 12, 16 and 22 have no page, and neither do indexes above 23, so GetHelpPage gives
// kNoHelpPage for them.
constexpr std::array<std::pair<int, const char*>, 20> kHelpPages{{
    {0, "HELP_INDEX.HTM"},      {1, "HELP_TERMINAL.htm"},    {2, "HELP_HIZ_THROUGH.htm"},
    {3, "HELP_LOOPDELAY.htm"},  {4, "HELP_APSDELAY.htm"},    {5, "HELP_PCM.htm"},
    {6, "HELP_PULSE.htm"},      {7, "HELP_JITTER.htm"},      {8, "HELP_LEVEL.htm"},
    {9, "HELP_DATACOM.htm"},    {10, "HELP_G703CO.htm"},     {13, "HELP_TRACE.htm"},
    {14, "HELP_PING.htm"},      {15, "HELP_WANCONNECT.htm"}, {17, "RecordMgr.htm"},
    {18, "HELP_PCMSIM.htm"},    {19, "HELP_PCMSL.htm"},      {20, "HELP_EILIST.htm"},
    {21, "HELP_DELAYLIST.htm"}, {23, "HELP_NETWORK.htm"},
}};

// Help text ids by help index, for device variants 0, 1 and 2.
constexpr std::array<std::array<int, 3>, 24> kHelpTexts{{
    {220, 600, 578}, // 0 the analyser as a whole
    {221, 221, 221}, // 1 termination
    {222, 222, 222}, // 2 monitoring and through
    {223, 223, 223}, // 3 loop delay
    {224, 224, 224}, // 4 APS switching time
    {225, 225, 225}, // 5 VF channels
    {226, 226, 226}, // 6 pulse mask
    {227, 227, 227}, // 7 jitter
    {228, 228, 228}, // 8 level
    {229, 229, 229}, // 9 datacom
    {231, 231, 231}, // 10 G.703 co-directional
    {230, 596, 230}, // 11 mux and demux
    {232, 597, 232}, // 12 drop and insert
    {584, 582, 584}, // 13 trace route
    {584, 582, 584}, // 14 ping
    {598, 599, 598}, // 15 WAN ping
    {233, 233, 233}, // 16 system menu
    {234, 234, 234}, // 17 stored results
    {225, 225, 225}, // 18 VF-channel emulation
    {225, 225, 225}, // 19 listen and speak
    {601, 601, 601}, // 20 E1 menu
    {602, 602, 602}, // 21 delay menu
    {603, 603, 603}, // 22 converter menu
    {584, 582, 584}, // 23 IP test menu
}};

} // namespace

// The browser of the HTML viewer: a page file that is missing shows a short
// "not found" page instead of an empty window.
class HelpBrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        // Only an HTML load of a local file that does not exist is replaced, with the file's name
        // HTML-escaped. Images and existing files are handled by QTextBrowser as usual.
        if (type == QTextDocument::HtmlResource && name.isLocalFile() &&
            !QFileInfo(name.toLocalFile()).isFile())
            return QStringLiteral("<html><body><p>%1: %2</p></body></html>")
                .arg(LoadStringById(kNotFoundString),
                     QFileInfo(name.toLocalFile()).fileName().toHtmlEscaped());
        return QTextBrowser::loadResource(type, name);
    }
};

QString GetHelpPage(int helpIndex)
{
    // A linear search that returns the first match. Index 0 names the same file as kIndexPage.
    for (const auto& [index, name] : kHelpPages)
        if (index == helpIndex)
            return QString::fromLatin1(name);
    return QString::fromLatin1(kNoHelpPage);
}

QStringList HelpPageNames()
{
    QStringList names;
    // The names come in table order, which is ascending help index.
    for (const auto& page : kHelpPages)
        names << QString::fromLatin1(page.second);
    return names;
}

int HelpTextId(int deviceVariant, int helpIndex)
{
    // A negative index, or one of 24 or more, gives 0, which CViewHelpDlg shows as an empty text.
    if (helpIndex < 0 || helpIndex >= static_cast<int>(kHelpTexts.size()))
        return 0;
    // Every variant other than 1 or 2 uses column 0. For example, variant 1 with index 11 gives
    // 596, and variant 5 with index 11 gives 230.
    const std::size_t column = deviceVariant == 1 ? 1 : deviceVariant == 2 ? 2 : 0;
    return kHelpTexts[static_cast<std::size_t>(helpIndex)][column];
}

QString HelpFolder()
{
    return GetAppDirectory() + QStringLiteral("Help/");
}

bool InstallHelpPages(const QString& homeDir, QString* error)
{
    const QString folder = QDir(homeDir).filePath(QStringLiteral("Help"));
    // QDir::mkpath also succeeds when the folder already exists, so a second install only fills
    // gaps.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    QStringList problems;
    for (const QString& name : HelpPageNames()) {
        const QString target = QDir(folder).filePath(name);
        // An existing page is kept even if its content differs from the resource.
        if (QFileInfo::exists(target))
            continue;
        QFile page(QString::fromLatin1(kHelpResources) + name);
        // A failed copy is recorded and the loop goes on, so one bad page does not stop the
        // others.
        if (!page.copy(target)) {
            problems << QStringLiteral("cannot write %1: %2").arg(target, page.errorString());
            continue;
        }
        // A copy of a resource is read-only; the program's own files are not.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    // On success the error is set to an empty string, not left as it was.
    if (error)
        *error = problems.join(QStringLiteral("; "));
    return problems.isEmpty();
}

// Only the variant and the index are stored here. The text is looked up when the dialog opens.
CViewHelpDlg::CViewHelpDlg(int deviceVariant, int helpIndex, QWidget* parent)
    : TextBoxDlg(parent), deviceVariant_(deviceVariant), helpIndex_(helpIndex)
{
}

bool CViewHelpDlg::OnInitDialog()
{
    HideMouseCursor(this);
    InitLook(QStringLiteral("Помощь"), true);
    FillHelpText();
    return true;
}

void CViewHelpDlg::FillHelpText()
{
    const int id = HelpTextId(deviceVariant_, helpIndex_);
    // An id of 0 gives an empty box rather than a lookup of string 0.
    text_ = id ? LoadStringById(id) : QString();
    SetBoxText(text_);
}

CHTMLDlg::CHTMLDlg(QWidget* parent) : HhDialog(kTemplate, parent)
{
    SetTemplateSize(136, 212);
    AddButton(kBackId, QStringLiteral("Назад"), 2, 193, 42, 17);
    AddButton(kExitId, QStringLiteral("Выход"), 47, 193, 42, 17);
    AddButton(kIndexId, QStringLiteral("Индекс"), 92, 193, 42, 17);
    // A hidden placeholder. OnInitDialog uses its geometry for the browser and adds nothing else
    // to it.
    AddControl(kBrowserAreaId, new QWidget, 0, 17, 136, 172)->hide();
    auto* title = AddControl(kTitleId, new CColorLabel, 1, 1, 135, 15);
    title->setText(QStringLiteral("Помощь"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void CHTMLDlg::SetPage(const QString& fileName)
{
    pagePath_ = HelpFolder() + fileName;
}

QTextBrowser* CHTMLDlg::Browser() const
{
    return browser_;
}

void CHTMLDlg::Navigate(const QString& path)
{
    if (browser_)
        browser_->setSource(QUrl::fromLocalFile(path));
}

bool CHTMLDlg::OnInitDialog()
{
    // A wait cursor is shown while the browser is built and the first page loads, and it is
    // restored before the return.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setFixedSize(QRect(0, 0, 272, 480).size());
    MoveToScreen(0, 0);
    for (int id : {kBackId, kExitId, kIndexId}) {
        auto* b = Item<CSkinButton>(id);
        b->SetFlat(false);
        b->SetDrawBorder(true);
    }
    StyleTitleLabel(*Item<CColorLabel>(kTitleId));
    // The browser sits one pixel inside the placeholder on the left and the right.
    const QRect area = GetDlgItem(kBrowserAreaId)->geometry().adjusted(1, 0, -1, 0);
    browser_ = new HelpBrowser(this);
    browser_->setGeometry(area);
    browser_->setOpenExternalLinks(false);
    browser_->show();
    Navigate(pagePath_);
    QApplication::restoreOverrideCursor();
    return true;
}

void CHTMLDlg::OnCommand(int id)
{
    switch (id) {
    case kExitId:
        EndDialog(IDOK);
        break;
    case kBackId:
        // Steps back through the browser's own history of navigations and link clicks. browser_
        // exists once OnInitDialog has run.
        browser_->backward();
        break;
    case kIndexId:
        // The index page always comes from HelpFolder, whatever folder SetPage was given.
        Navigate(HelpFolder() + QString::fromLatin1(kIndexPage));
        break;
    default:
        HhDialog::OnCommand(id);
    }
}
