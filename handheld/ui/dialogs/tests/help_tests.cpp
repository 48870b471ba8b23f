/*
 * Checks the help layer: which HTML page each help index names, the twenty pages held in Qt
 * resources under :/handheld/Help, copying them into a home's Help folder, which string-table text
 * each variant and index gives, and the two viewers. CViewHelpDlg shows a string-table text, while
 * CHTMLDlg loads pages from the Help folder of the current application home. The HtmlHelpTest
 * fixture points that home at a temporary directory for each test and restores it afterwards, so a
 * test sees pages only if it installs them there. Modal dialogs are worked by a callback handed to
 * whenModal before DoModal is called.
 */
#include "CSkinButton.h"
#include "app_home.h"
#include "global_functions.h"
#include "help_viewers.h"
#include "string_table.h"
#include "ui_test_util.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

TEST(HelpPages, EveryHelpIndexNamesItsPage)
{
    // Indexes 11, 12, 16 and 22 have no page and, like 24 and -1 past either end, map to
    // NoPage.htm rather than an empty name. Names keep their exact case, such as the upper-case
    // extension of HELP_INDEX.HTM, since the QString comparison is case sensitive.
    const std::pair<int, const char*> cases[] = {
        {0, "HELP_INDEX.HTM"},       {1, "HELP_TERMINAL.htm"}, {2, "HELP_HIZ_THROUGH.htm"},
        {3, "HELP_LOOPDELAY.htm"},   {4, "HELP_APSDELAY.htm"}, {5, "HELP_PCM.htm"},
        {6, "HELP_PULSE.htm"},       {7, "HELP_JITTER.htm"},   {8, "HELP_LEVEL.htm"},
        {9, "HELP_DATACOM.htm"},     {10, "HELP_G703CO.htm"},  {11, "NoPage.htm"},
        {12, "NoPage.htm"},          {13, "HELP_TRACE.htm"},   {14, "HELP_PING.htm"},
        {15, "HELP_WANCONNECT.htm"}, {16, "NoPage.htm"},       {17, "RecordMgr.htm"},
        {18, "HELP_PCMSIM.htm"},     {19, "HELP_PCMSL.htm"},   {20, "HELP_EILIST.htm"},
        {21, "HELP_DELAYLIST.htm"},  {22, "NoPage.htm"},       {23, "HELP_NETWORK.htm"},
        {24, "NoPage.htm"},          {-1, "NoPage.htm"},
    };
    for (const auto& [index, name] : cases)
        EXPECT_EQ(GetHelpPage(index), QString::fromLatin1(name)) << index;
}

// The program carries every page under its exact name, and nothing else.
TEST(HelpPages, ResourcesHoldTheTwentyPagesUnderTheirExactNames)
{
    const QStringList names = HelpPageNames();
    // The count is checked on its own because the sorted comparison below would still pass if both
    // lists lacked the same page.
    EXPECT_EQ(names.size(), 20);
    QStringList inResources = QDir(QStringLiteral(":/handheld/Help")).entryList(QDir::Files);
    // Both lists are sorted, so the order HelpPageNames returns does not matter, while a missing
    // page or an extra file in the resources still fails.
    inResources.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(inResources, expected);
    for (const QString& name : names) {
        QFile page(QStringLiteral(":/handheld/Help/") + name);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString html = QString::fromUtf8(page.readAll());
        // A plain substring check: the charset must be written exactly as charset="utf-8", in
        // lower case with double quotes.
        EXPECT_TRUE(html.contains(QStringLiteral("charset=\"utf-8\""))) << name.toStdString();
        // Every link leads to a page that is there.
        static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(names.contains(target)) << name.toStdString() << " -> " << target.toStdString();
        }
    }
}

// HELP_PING.htm is written first with its own bytes; afterwards the folder holds 20 files, so the
// other 19 were copied and the edited page was left alone.
TEST(HelpPages, InstallCopiesMissingPagesAndKeepsThoseThere)
{
    QTemporaryDir home;
    const QString help = home.filePath(QStringLiteral("Help"));
    ASSERT_TRUE(QDir().mkpath(help));
    QFile own(help + QStringLiteral("/HELP_PING.htm"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("edited on the instrument");
    own.close();

    QString error;
    EXPECT_TRUE(InstallHelpPages(home.path(), &error)) << error.toStdString();
    EXPECT_EQ(QDir(help).entryList(QDir::Files).size(), 20);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("edited on the instrument"));
    QFile copied(help + QStringLiteral("/HELP_INDEX.HTM"));
    // Files copied out of Qt resources can come out read-only, and this checks that an installed
    // page can still be written by its owner.
    EXPECT_TRUE(copied.permissions() & QFileDevice::WriteOwner);

    // A file where the folder should be: said plainly.
    QTemporaryDir blocked;
    // A regular file named Help stops the folder from being made. InstallHelpPages must return
    // false, and its error text must name the folder.
    QFile file(blocked.filePath(QStringLiteral("Help")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(InstallHelpPages(blocked.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Help"))) << error.toStdString();
}

TEST(TextHelp, HelpTextsByIndexAndDeviceVariant)
{
    struct Case {
        int dv, index, id;
    };
    // Texts can be shared: variant 0 with index 5, variant 0 with index 18 and variant 1 with
    // index 19 all give 225. Index 24 and -1 give 0, which helpTextIds in the message box tests
    // skips as no text.
    const Case cases[] = {
        {0, 0, 220},  {1, 0, 600},  {2, 0, 578},  {0, 5, 225},  {0, 18, 225}, {1, 19, 225},
        {0, 10, 231}, {0, 11, 230}, {1, 11, 596}, {1, 12, 597}, {2, 12, 232}, {0, 13, 584},
        {1, 14, 582}, {2, 23, 584}, {0, 15, 598}, {1, 15, 599}, {0, 16, 233}, {0, 17, 234},
        {0, 20, 601}, {2, 21, 602}, {0, 22, 603}, {0, 24, 0},   {1, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpTextId(c.dv, c.index), c.id) << c.dv << "/" << c.index;
    // Every text the viewer can show is in the string table.
    for (int dv = 0; dv <= 2; ++dv)
        for (int index = 0; index <= 23; ++index)
            EXPECT_FALSE(LoadStringById(HelpTextId(dv, index)).isEmpty()) << dv << "/" << index;
}

TEST(TextHelp, ConverterMenuOnDeviceVariantZeroShowsString603)
{
    QString shown;
    // Variant 0 with index 22 maps to id 603 in the table above. The callback reads the field and
    // presses OK, which makes DoModal return 1.
    CViewHelpDlg dlg(0, 22);
    whenModal<CViewHelpDlg>([&shown](CViewHelpDlg& d) {
        shown = d.Item<QPlainTextEdit>(CViewHelpDlg::kTextId)->toPlainText();
        QTest::mouseClick(d.Item<CSkinButton>(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(shown, LoadStringById(603));
    // Index 30 lies past the table. FillHelpText is called without showing the dialog and must
    // leave the text empty.
    CViewHelpDlg outside(0, 30);
    outside.FillHelpText();
    EXPECT_TRUE(outside.HelpText().isEmpty());
}

namespace {

class HtmlHelpTest : public ::testing::Test {
  protected:
    // TearDown restores the saved home before home_ is destroyed, so no later test is left
    // pointing at the removed directory.
    void SetUp() override
    {
        savedHome_ = qv::appHome();
        qv::setAppHome(home_.path());
    }
    void TearDown() override { qv::setAppHome(savedHome_); }

    static QString shownFile(CHTMLDlg& d)
    {
        return QFileInfo(d.Browser()->source().toLocalFile()).fileName();
    }
    static void press(CHTMLDlg& d, int id) { QTest::mouseClick(d.Item<CSkinButton>(id), Qt::LeftButton); }

    QTemporaryDir home_;
    QString savedHome_;
};

} // namespace

TEST_F(HtmlHelpTest, ShowsThePageGoesToTheIndexAndBack)
{
    ASSERT_TRUE(InstallHelpPages(home_.path()));
    CHTMLDlg dlg;
    dlg.SetPage(QStringLiteral("HELP_TERMINAL.htm"));
    EXPECT_EQ(dlg.PagePath(), home_.path() + QStringLiteral("/Help/HELP_TERMINAL.htm"));
    whenModal<CHTMLDlg>([](CHTMLDlg& d) {
        EXPECT_EQ(d.geometry().size(), QSize(272, 480));
        EXPECT_EQ(shownFile(d), QStringLiteral("HELP_TERMINAL.htm"));
        EXPECT_TRUE(d.Browser()->toPlainText().contains(QStringLiteral("Терминация")));
        press(d, CHTMLDlg::kIndexId);
        // GetAppDirectory() is joined to Help/ with no separator, so it is expected to end in a
        // slash. Back then returns to the terminal page, which shows the dialog keeps the page it
        // came from.
        EXPECT_EQ(d.Browser()->source().toLocalFile(),
                  GetAppDirectory() + QStringLiteral("Help/HELP_INDEX.HTM"));
        EXPECT_TRUE(d.Browser()->toPlainText().contains(QStringLiteral("Маска импульса")));
        press(d, CHTMLDlg::kBackId);
        EXPECT_EQ(shownFile(d), QStringLiteral("HELP_TERMINAL.htm"));
        press(d, CHTMLDlg::kExitId);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
}

TEST_F(HtmlHelpTest, MissingPageShowsNotFoundText)
{
    // No pages installed at all: neither the page nor the index is there.
    CHTMLDlg dlg;
    dlg.SetPage(QStringLiteral("HELP_LEVEL.htm"));
    QString page, index;
    whenModal<CHTMLDlg>([&](CHTMLDlg& d) {
        page = d.Browser()->toPlainText();
        press(d, CHTMLDlg::kIndexId);
        index = d.Browser()->toPlainText();
        press(d, CHTMLDlg::kExitId);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    // The not-found text also carries the requested file name, so it tells which page was missing.
    EXPECT_TRUE(page.contains(QStringLiteral("страница не найдена"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("HELP_LEVEL.htm")));
    EXPECT_TRUE(index.contains(QStringLiteral("страница не найдена")));
}
