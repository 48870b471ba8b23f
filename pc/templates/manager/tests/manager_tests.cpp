/*
 * Tests of the template manager window and the slot functions, each run in a temporary program
 * folder seeded with the shipped basic.ini and the six template files. setSlot rewrites a slot's
 * [Owner_info] and saves the file signed. A TestManager then lists the slots, and its ShowGuide
 * records what each guide showed, then either walks the guide to its end with Next or closes it. A
 * virtual clock fixes the time stamped on finished templates, and a message recorder collects the
 * boxes shown. Tests can therefore check rows, file bytes and messages without any modal loop.
 */
#include "DataFunc.h"
#include "app_home.h"
#include "clock.h"
#include "link_globals.h"
#include "message_box.h"
#include "list_row_delegate.h"
#include "template_values.h"
#include "u_MTemplate.h"
#include "u_RWTemplate.h"
#include "u_TemplateGuide.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

// The source tree's data folder, copied afresh into each test's folder.
const QString kShipped = QStringLiteral(QV_SOURCE_DIR "/data/pc/home");
// kDefaultId is the ID slot 0 reads as shipped; kOwnId is what setSlot puts on a slot unless a
// test passes another.
const QString kDefaultId = QStringLiteral("AAAAAAAA-FEFE-FFFF-0000-0123456789AB");
const QString kOwnId = QStringLiteral("C3B67F52-18B9-458E-8735-0F32ECA1EA38");

// An empty array also stands for a file that cannot be opened, so byte comparisons only mean
// something while the file is there.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the manager set on a guide before showing it, and what the guide did.
struct GuideSeen {
    QString path;
    int mode = -1;
    QString name;
    bool defaultVisible = false;
    bool ituVisible = false;
    bool readOnly = false;
    int needHeight = 0;
    bool groupDelayShown = false;
    bool groupDelayChecked = false;
    bool gdDistortionShown = false;
    bool gdDistortionChecked = false;
    QStringList pagesWalked;
};

// The manager with a guide that the test finishes or closes in place of its
// modal loop.
class TestManager : public Tfrm_template_manage {
  public:
    using Tfrm_template_manage::Tfrm_template_manage;
    std::vector<GuideSeen> guides;
    bool finish = false;

  protected:
    int ShowGuide(Tfrm_guide& g) override
    {
        g.show(); // fills the pages, as the modal loop would
        GuideSeen seen;
        seen.path = g.TemplatePath;
        seen.mode = g.GuideMode;
        seen.name = g.edt_template_name->text();
        seen.defaultVisible = !g.btn_default->isHidden();
        seen.ituVisible = !g.btn_ITU->isHidden();
        seen.readOnly = g.edt_template_name->isReadOnly();
        // Compared between machine types: the models without group delay pages give a shorter box.
        seen.needHeight = g.grp_need->height();
        seen.groupDelayShown = !g.chk_Group_delay_use->isHidden();
        seen.groupDelayChecked = g.chk_Group_delay_use->isChecked();
        seen.gdDistortionShown = !g.chk_GD_distortion_use->isHidden();
        seen.gdDistortionChecked = g.chk_GD_distortion_use->isChecked();
        // At most 20 Next clicks, stopping once the finishing click hides the guide; the cap ends
        // the loop for a guide that never finishes. Each page name is taken after its click.
        if (finish) {
            for (int step = 0; step < 20 && g.isVisible(); ++step) {
                g.btn_Next->click();
                seen.pagesWalked << g.nb_Template->currentWidget()->objectName();
            }
        } else {
            g.btn_Close->click();
        }
        guides.push_back(seen);
        // Handed back as the modal loop's result would be, so the manager reacts to a finished or
        // a closed guide as it would in use.
        return g.result();
    }
};

// A program folder with the shipped templates and basic.ini, the language, a
// virtual clock and the model; everything put back afterwards.
class Manager : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The home path, language and model are globals shared with the code under test, so they
        // are saved here and restored in TearDown.
        oldHome = qv::appHome();
        oldLanguage = LanguageName;
        oldMachineType = MachineType;
        qv::setAppHome(home.path());
        qv::setClock(&clock);
        LanguageName = QStringLiteral("CHINESE");
        // A model whose guide shows both group delay check boxes;
        // TheVfChannelTesterHasNoGroupDelayPages measures models 17 and 100 against it.
        MachineType = 24;
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Template")));
        ASSERT_TRUE(
            QFile::copy(kShipped + QStringLiteral("/basic.ini"), home.filePath(QStringLiteral("basic.ini"))));
        for (int slot = 1; slot <= 6; ++slot) {
            const QString name = QStringLiteral("/Template/Template%1.ini").arg(slot);
            ASSERT_TRUE(QFile::copy(kShipped + name, home.path() + name));
            // Owner read and write, so setSlot and the manager can save over the copies whatever
            // permissions the shipped files carry.
            QFile::setPermissions(home.path() + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        // CurrentTemplate is global and used by both manager and guide; clearing it keeps one
        // test's template out of the next.
        CurrentTemplate = TTemplate();
    }
    void TearDown() override
    {
        qv::setClock(nullptr);
        qv::setAppHome(oldHome);
        LanguageName = oldLanguage;
        MachineType = oldMachineType;
        CurrentTemplate = TTemplate();
    }

    // Slot i (0..5) in use or not, under a name, an ID and a change time,
    // signed like every saved template.
    void setSlot(int index, const QString& name, int inUse, const QString& id = kOwnId,
                 const QDateTime& modified = QDateTime(QDate(2026, 11, 5), QTime(8, 9, 10)))
    {
        TTemplate t;
        const QString file = TemplateSlotPath(index);
        ASSERT_TRUE(t.LoadFromFile(file, 0));
        t.Owner_info.template_name = name;
        t.Owner_info.is_use = inUse;
        t.Owner_info.ID = id;
        // An invalid time writes a date of 0, which reads back as the text for day 0 shown in
        // SlotsFindingAndTheFreeSlot.
        t.Owner_info.Last_Modify_dt = modified.isValid() ? DateTimeToDays(modified) : 0;
        ASSERT_TRUE(SaveSignedTemplate(t, file, 0));
    }
    // Slot 0 as shipped (ITU-T, built in); the others from `inUse`.
    void useSlots(std::initializer_list<int> inUse)
    {
        // Every slot 1..5 is first written free under the name T<i>, then the listed ones are
        // marked in use. Slot 0 is never touched, and a 0 in the list is ignored.
        for (int i = 1; i < kTemplateSlotCount; ++i)
            setSlot(i, QStringLiteral("T%1").arg(i), 0);
        for (int i : inUse)
            if (i > 0)
                setSlot(i, QStringLiteral("T%1").arg(i), 1);
    }

    static QStringList rows(const Tfrm_template_manage& w, int column = 0)
    {
        QStringList out;
        for (int i = 0; i < w.lv_Template->topLevelItemCount(); ++i)
            out << w.lv_Template->topLevelItem(i)->text(column);
        return out;
    }
    static void select(Tfrm_template_manage& w, int row)
    {
        w.lv_Template->setCurrentItem(w.lv_Template->topLevelItem(row));
    }

    QTemporaryDir home;
    QString oldHome;
    QString oldLanguage;
    std::uint8_t oldMachineType = 0;
    // The time every finished template is stamped with, as the expected modified texts show.
    qv::VirtualClock clock{QDateTime(QDate(2026, 12, 12), QTime(10, 30))};
    // Collects the boxes the manager shows instead of opening them, so tests can count and read
    // them.
    qv::MessageRecorder boxes;
};

TEST_F(Manager, SlotsFindingAndTheFreeSlot)
{
    setSlot(1, QStringLiteral("Twin"), 1);
    setSlot(2, QStringLiteral("Free"), 0);
    setSlot(3, QStringLiteral("Twin"), 1);
    setSlot(4, QStringLiteral("twin"), 1);
    setSlot(5, QStringLiteral("Last"), 1, kOwnId, QDateTime(QDate(2026, 10, 1), QTime(0, 0)));
    TemplateSlots table;
    for (int i = 0; i < kTemplateSlotCount; ++i)
        table[size_t(i)] = ReadTemplateSlot(i);

    EXPECT_EQ(table[0].Name, QStringLiteral("ITU-T"));
    EXPECT_EQ(table[0].ID, kDefaultId);
    EXPECT_EQ(table[0].ModifiedText, QStringLiteral("1899-12-30")) << "a date of 0";
    EXPECT_EQ(table[1].ModifiedText, QStringLiteral("2026-11-05 08:09:10"));
    EXPECT_EQ(table[5].ModifiedText, QStringLiteral("2026-10-01")) << "no time at midnight";
    EXPECT_EQ(table[3].FileName, home.filePath(QStringLiteral("Template/Template4.ini")));
    EXPECT_EQ(table[3].Index, 3);

    // "Twin" sits in slots 1 and 3 and gives 1. "twin" gives 4 because case counts. "Free" gives
    // -1 because that slot is not in use, and a trailing blank or an empty name matches nothing.
    const struct {
        const char* name;
        int slot;
    } finds[] = {{"Twin", 1}, {"twin", 4}, {"ITU-T", 0}, {"Free", -1}, {"Twin ", -1}, {"", -1}};
    for (const auto& f : finds)
        EXPECT_EQ(FindSlotByName(table, QString::fromUtf8(f.name)), f.slot) << f.name;

    // Slot 2 is the only free slot.
    EXPECT_EQ(FirstFreeSlot(table), 2);
    // Slot 0 is never taken, and a slot without its file is passed over.
    table[0].InUse = 0;
    table[2].InUse = 1;
    // Slot 0 free and all of 1..5 in use still give -1.
    EXPECT_EQ(FirstFreeSlot(table), -1);
    table[3].InUse = 0;
    table[4].InUse = 0;
    ASSERT_TRUE(QFile::remove(table[3].FileName));
    // Slots 3 and 4 are free, but 3 has lost its file, so 4 is found.
    EXPECT_EQ(FirstFreeSlot(table), 4);
}

TEST_F(Manager, AMissingFileIsASlotNotInUseWhateverWasReadBefore)
{
    setSlot(1, QStringLiteral("Kept"), 1);
    setSlot(2, QStringLiteral("Gone"), 1);
    ASSERT_TRUE(QFile::remove(TemplateSlotPath(2)));
    // Stale values in the global template must not show through a read of a missing file.
    CurrentTemplate.Owner_info.is_use = 1;
    CurrentTemplate.Owner_info.template_name = QStringLiteral("Stale");
    const TemplateSlot gone = ReadTemplateSlot(2);
    EXPECT_EQ(gone.InUse, 0);
    EXPECT_TRUE(gone.Name.isEmpty());
    EXPECT_EQ(gone.FileName, TemplateSlotPath(2));

    TestManager w;
    EXPECT_EQ(rows(w), (QStringList{"ITU-T", "Kept"}));
    EXPECT_TRUE(boxes.shown.empty()) << "a missing file is no error";
}

// A folder under a template's name: there, and no file to read (whoever
// runs the test).
void replaceByFolder(const QString& file)
{
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
}

TEST_F(Manager, AnUnreadableFileIsReportedAndNotListed)
{
    setSlot(1, QStringLiteral("Unread"), 1);
    setSlot(2, QStringLiteral("Read"), 1);
    replaceByFolder(TemplateSlotPath(1));
    TestManager w;
    // The unreadable slot is dropped from the list and reported once, as an error.
    EXPECT_EQ(rows(w), (QStringList{"ITU-T", "Read"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable to read ") + TemplateSlotPath(1));
    EXPECT_EQ(boxes.shown[0].icon, qv::MsgIcon::Error);
}

TEST_F(Manager, NewTakesTheFirstFreeSlotAndTheListFollowsTheGuide)
{
    setSlot(1, QStringLiteral("Alpha"), 1);
    setSlot(3, QStringLiteral("Gamma"), 1, kOwnId, QDateTime(QDate(2026, 10, 1), QTime(0, 0)));
    TestManager w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("配置文件管理"));
    // Rows follow slot order, with slot 0's day-0 date text in the second column.
    EXPECT_EQ(rows(w), (QStringList{"ITU-T", "Alpha", "Gamma"}));
    EXPECT_EQ(rows(w, 1), (QStringList{"1899-12-30", "2026-11-05 08:09:10", "2026-10-01"}));
    EXPECT_TRUE(w.btn_new->isEnabled());

    // Closed without finishing: nothing written, the same rows.
    const QByteArray before = readFile(TemplateSlotPath(2));
    w.btn_new->click();
    ASSERT_EQ(w.guides.size(), 1u);
    // Slot index 2 is the first free one, so the guide opens Template3.ini and proposes the name
    // "file2" from that index.
    EXPECT_EQ(w.guides[0].path, home.filePath(QStringLiteral("Template/Template3.ini")));
    EXPECT_EQ(w.guides[0].mode, int(gmNew));
    EXPECT_EQ(w.guides[0].name, QStringLiteral("file2"));
    // In new mode the button for undoing changes is hidden while the ITU-value button stays.
    EXPECT_FALSE(w.guides[0].defaultVisible);
    EXPECT_TRUE(w.guides[0].ituVisible);
    EXPECT_FALSE(w.guides[0].readOnly);
    EXPECT_EQ(readFile(TemplateSlotPath(2)), before);
    EXPECT_EQ(rows(w), (QStringList{"ITU-T", "Alpha", "Gamma"}));

    // Finished: the new template is listed in its slot's place.
    w.finish = true;
    w.mniNew->trigger();
    ASSERT_EQ(w.guides.size(), 2u);
    EXPECT_EQ(w.guides[1].name, QStringLiteral("file2"));
    // The finished template takes its slot's place between Alpha and Gamma, stamped with the
    // clock's time.
    EXPECT_EQ(rows(w), (QStringList{"ITU-T", "Alpha", "file2", "Gamma"}));
    EXPECT_EQ(rows(w, 1)[2], QStringLiteral("2026-12-12 10:30:00"));
    EXPECT_EQ(w.Slots[2].ID, kOwnId);

    // Delete slot 1: the next New takes Template2.ini again.
    select(w, 1);
    w.btn_delete->click();
    EXPECT_EQ(rows(w), (QStringList{"ITU-T", "file2", "Gamma"}));
    w.finish = false;
    w.btn_new->click();
    ASSERT_EQ(w.guides.size(), 3u);
    // Deleting slot 1 frees index 1, which is now the lowest free slot, so the next guide opens
    // Template2.ini as "file1".
    EXPECT_EQ(w.guides[2].path, home.filePath(QStringLiteral("Template/Template2.ini")));
    EXPECT_EQ(w.guides[2].name, QStringLiteral("file1"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Manager, NewWithoutAFreeSlot)
{
    useSlots({1, 2, 3, 4, 5});
    {
        TestManager w;
        // All six slots are listed; New is off on both the button and the menu, yet the menu item
        // stays visible.
        EXPECT_EQ(w.lv_Template->topLevelItemCount(), 6);
        EXPECT_FALSE(w.btn_new->isEnabled());
        w.PopupMenu1Popup();
        EXPECT_FALSE(w.mniNew->isEnabled());
        EXPECT_TRUE(w.mniNew->isVisible());
    }
    // Slot 0 free, 1-5 in use: New is offered but finds no slot.
    setSlot(0, QStringLiteral("ITU-T"), 0, kDefaultId, QDateTime());
    TestManager w;
    EXPECT_EQ(w.lv_Template->topLevelItemCount(), 5);
    EXPECT_TRUE(w.btn_new->isEnabled());
    w.PopupMenu1Popup();
    EXPECT_TRUE(w.mniNew->isEnabled());
    w.btn_new->click();
    // FirstFreeSlot never offers slot 0, so the click finds no slot and shows no guide.
    EXPECT_TRUE(w.guides.empty());
}

TEST_F(Manager, TheBuiltInTemplateCannotBeEditedOrDeleted)
{
    useSlots({2});
    TestManager w;
    // Each call opens the popup state first, then reads View, Edit and Delete in button and menu
    // pairs.
    const auto enabled = [&] {
        w.PopupMenu1Popup();
        return std::vector<bool>{w.btn_showinfo->isEnabled(), w.mniView->isEnabled(),
                                 w.btn_edit->isEnabled(),     w.mniEdit->isEnabled(),
                                 w.btn_delete->isEnabled(),   w.mnidelete->isEnabled()};
    };
    const auto visible = [&] {
        w.PopupMenu1Popup();
        return std::vector<bool>{w.mniView->isVisible(), w.mniNew->isVisible(), w.mniEdit->isVisible(),
                                 w.mnidelete->isVisible()};
    };

    EXPECT_EQ(visible(), (std::vector<bool>{false, true, false, false})) << "no row selected: only New";
    select(w, 0); // ITU-T
    // The built-in template can be viewed, but Edit and Delete are off on both the button and the
    // menu.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, true}));
    select(w, 1);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, true, true}));
    select(w, 0);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false, false, false}));

    // Deselecting judges the row given: the built-in one leaves them off.
    w.lv_Template->clearSelection();
    EXPECT_EQ(visible(), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(w.btn_showinfo->isEnabled());
    EXPECT_FALSE(w.btn_edit->isEnabled());
    EXPECT_FALSE(w.btn_delete->isEnabled());

    // Nothing selected: View, Edit and Delete do nothing.
    const QByteArray before = readFile(TemplateSlotPath(2));
    // Select a deletable row and then clear the selection. The handlers must then act on nothing,
    // writing no file and opening no guide.
    select(w, 1);
    w.lv_Template->clearSelection();
    w.btn_showinfoClick();
    w.btn_editClick();
    w.btn_deleteClick();
    EXPECT_TRUE(w.guides.empty());
    EXPECT_EQ(readFile(TemplateSlotPath(2)), before);
    EXPECT_EQ(w.lv_Template->topLevelItemCount(), 2);
}

TEST_F(Manager, DeleteMarksTheFileFreeAndSignsIt)
{
    useSlots({1, 4});
    const QString file = TemplateSlotPath(4);
    const QByteArray before = readFile(file);
    TestManager w;
    ASSERT_EQ(rows(w), (QStringList{"ITU-T", "T1", "T4"}));
    // The save writes [Base] too: from the file, never from what
    // CurrentTemplate held of another template.
    CurrentTemplate.Base.base_level = -12.5;
    CurrentTemplate.Base.base_frequency = 1020;
    CurrentTemplate.Owner_info.template_name = QStringLiteral("Other");
    select(w, 2);
    w.mnidelete->trigger();
    // Delete asks no question before marking the slot free.
    EXPECT_TRUE(boxes.shown.empty()) << "no question asked";
    EXPECT_EQ(rows(w), (QStringList{"ITU-T", "T1"}));
    EXPECT_TRUE(w.guides.empty());

    const QByteArray after = readFile(file);
    // Drops the two lines a delete is allowed to change, so every other key must match byte for
    // byte.
    const auto withoutKeys = [](QByteArray text) {
        QList<QByteArray> lines = text.split('\n');
        lines.removeIf([](const QByteArray& l) { return l.startsWith("is_use=") || l.startsWith("MD5="); });
        return lines;
    };
    EXPECT_EQ(withoutKeys(after), withoutKeys(before)) << "every other key as it was";
    // The rewritten key keeps the file's CR LF line ends.
    EXPECT_TRUE(after.contains("\r\nis_use=0\r\n"));
    EXPECT_TRUE(before.contains("\r\nis_use=1\r\n"));

    QProcess python;
    // An independent script checks the new signature. The test fails if python3 cannot finish
    // within 60 seconds.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(QV_SOURCE_DIR "/pc/templates/tests/check_template_signature.py"), file});
    ASSERT_TRUE(python.waitForFinished(60000)) << "python3 is needed for the independent check";
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardOutput().constData();

    // The slot is free for the next New.
    w.btn_new->click();
    ASSERT_EQ(w.guides.size(), 1u);
    // Slot 2 is still the lowest free slot, so New proposes "file2".
    EXPECT_EQ(w.guides[0].name, QStringLiteral("file2"));
}

TEST_F(Manager, ADeleteThatFailsIsReportedAndWritesNothing)
{
    useSlots({3, 4});
    TestManager w;
    ASSERT_EQ(rows(w), (QStringList{"ITU-T", "T3", "T4"}));
    // Gone since the list was made.
    ASSERT_TRUE(QFile::remove(TemplateSlotPath(4)));
    select(w, 2);
    w.btn_delete->click();
    // MarkTemplateUnused refuses a missing file instead of creating it, and reports that it cannot
    // write.
    EXPECT_FALSE(QFile::exists(TemplateSlotPath(4))) << "not made again";
    // No longer a file to read.
    replaceByFolder(TemplateSlotPath(3));
    select(w, 1);
    w.btn_delete->click();
    // Each failure, then the rebuilt list's unreadable slot.
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unable to write to ") + TemplateSlotPath(4));
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Unable to read ") + TemplateSlotPath(3));
    EXPECT_EQ(boxes.shown[1].icon, qv::MsgIcon::Error);
    EXPECT_EQ(boxes.shown[2].text, boxes.shown[1].text);
    // Slot 4 is left out because its file is missing and slot 3 because it cannot be read, so only
    // the built-in row remains.
    EXPECT_EQ(rows(w), QStringList{"ITU-T"});
    EXPECT_TRUE(QFileInfo(TemplateSlotPath(3)).isDir());
}

TEST_F(Manager, ViewAndEditOpenTheRowsSlot)
{
    useSlots({1, 5});
    setSlot(5, QStringLiteral("Five"), 1);
    TestManager w;
    select(w, 2);
    // A double click opens view mode: the fields are read-only and both page buttons are hidden.
    w.lv_TemplateDblClick();
    ASSERT_EQ(w.guides.size(), 1u);
    EXPECT_EQ(w.guides[0].path, TemplateSlotPath(5));
    EXPECT_EQ(w.guides[0].mode, int(gmView));
    EXPECT_EQ(w.guides[0].name, QStringLiteral("Five"));
    EXPECT_TRUE(w.guides[0].readOnly);
    EXPECT_FALSE(w.guides[0].defaultVisible);
    EXPECT_FALSE(w.guides[0].ituVisible);

    select(w, 1);
    w.mniEdit->trigger();
    ASSERT_EQ(w.guides.size(), 2u);
    EXPECT_EQ(w.guides[1].path, TemplateSlotPath(1));
    EXPECT_EQ(w.guides[1].mode, int(gmEdit));
    EXPECT_EQ(w.guides[1].name, QStringLiteral("T1"));
    EXPECT_FALSE(w.guides[1].readOnly);
    EXPECT_TRUE(w.guides[1].defaultVisible);
    EXPECT_TRUE(w.guides[1].ituVisible);

    // Edited and finished under a new name: the list is rebuilt.
    w.finish = true;
    select(w, 2);
    w.btn_edit->click();
    EXPECT_EQ(rows(w), (QStringList{"ITU-T", "T1", "Five"}));
    EXPECT_EQ(rows(w, 1)[2], QStringLiteral("2026-12-12 10:30:00"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Manager, ACaptionMatchingNoSlotStopsViewAndEdit)
{
    useSlots({2});
    TestManager w;
    const QByteArray before = readFile(TemplateSlotPath(2));
    // A caption with blanks around finds its slot once trimmed.
    w.lv_Template->topLevelItem(1)->setText(0, QStringLiteral("  T2 "));
    select(w, 1);
    w.btn_showinfo->click();
    ASSERT_EQ(w.guides.size(), 1u);
    EXPECT_EQ(w.guides[0].path, TemplateSlotPath(2));

    // No slot matches this caption, so View and Edit each show an error box instead of a guide.
    w.lv_Template->topLevelItem(1)->setText(0, QStringLiteral("T9"));
    w.btn_showinfo->click();
    w.btn_edit->click();
    EXPECT_EQ(w.guides.size(), 1u) << "no guide shown";
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const qv::MessageRequest& box : boxes.shown) {
        EXPECT_EQ(box.text, QStringLiteral("索引错误"));
        EXPECT_EQ(box.icon, qv::MsgIcon::Error);
    }
    EXPECT_EQ(readFile(TemplateSlotPath(2)), before);
    EXPECT_EQ(rows(w), (QStringList{"ITU-T", "T9"})) << "the list keeps its rows";
    // Even a guide that is never shown must not stay behind as a child of the window.
    EXPECT_TRUE(w.findChildren<Tfrm_guide*>().isEmpty()) << "the guide is freed";
}

TEST_F(Manager, TheVfChannelTesterHasNoGroupDelayPages)
{
    useSlots({1});
    int plainHeight = 0;
    {
        TestManager w;
        select(w, 1);
        w.btn_showinfo->click();
        ASSERT_EQ(w.guides.size(), 1u);
        // Model 24's height is the reference for the other models.
        plainHeight = w.guides[0].needHeight;
        EXPECT_TRUE(w.guides[0].groupDelayShown);
        EXPECT_TRUE(w.guides[0].gdDistortionShown);
    }
    // For each model, the three guides are view, edit and new in that order. useSlots resets the
    // slots inside the loop, so the previous model's finished new template is cleared.
    for (int model : {17, 100}) {
        SCOPED_TRACE(model);
        MachineType = std::uint8_t(model);
        useSlots({1});
        TestManager w;
        w.finish = true;
        select(w, 1);
        w.btn_showinfo->click(); // view
        select(w, 1);
        w.btn_edit->click();
        w.btn_new->click();
        ASSERT_EQ(w.guides.size(), 3u);
        for (const GuideSeen& g : w.guides) {
            SCOPED_TRACE(g.mode);
            // The need box loses 20 pixels, and both group delay check boxes are hidden and
            // unchecked. The walk skips their two pages but still reaches Transfer_loss.
            EXPECT_EQ(g.needHeight, plainHeight - 20);
            EXPECT_FALSE(g.groupDelayShown);
            EXPECT_FALSE(g.groupDelayChecked);
            EXPECT_FALSE(g.gdDistortionShown);
            EXPECT_FALSE(g.gdDistortionChecked);
            EXPECT_FALSE(g.pagesWalked.isEmpty());
            EXPECT_FALSE(g.pagesWalked.contains(QStringLiteral("Group_delay")));
            EXPECT_FALSE(g.pagesWalked.contains(QStringLiteral("gd_distortion")));
            EXPECT_TRUE(g.pagesWalked.contains(QStringLiteral("Transfer_loss")));
        }
        EXPECT_EQ(rows(w), (QStringList{"ITU-T", "T1", "file2"}));
    }
}

TEST_F(Manager, ASlotWithoutItsFileIsNeitherListedNorTaken)
{
    useSlots({1, 2, 3});
    ASSERT_TRUE(QFile::remove(TemplateSlotPath(3)));
    TestManager w;
    // Slot 3 has no file, so it is not listed even though its record was in use.
    EXPECT_EQ(rows(w), (QStringList{"ITU-T", "T1", "T2"}));
    w.btn_new->click();
    ASSERT_EQ(w.guides.size(), 1u);
    // It is not taken either: New skips it for slot 4, proposes "file4" and creates no file for
    // slot 3.
    EXPECT_EQ(w.guides[0].path, TemplateSlotPath(4));
    EXPECT_EQ(w.guides[0].name, QStringLiteral("file4"));
    EXPECT_FALSE(QFile::exists(TemplateSlotPath(3)));
}

TEST_F(Manager, RowsAreDrawnByPositionAndSelection)
{
    const struct {
        int row;
        bool selected;
        bool focused;
        QColor colour;
    } fills[] = {
        {0, false, false, QColor(255, 255, 255)}, {1, false, false, QColor(242, 242, 242)},
        {4, false, true, QColor(255, 255, 255)},  {3, true, false, QColor(229, 236, 248)},
        {2, true, true, QColor(215, 228, 242)},
    };
    for (const auto& f : fills)
        EXPECT_EQ(ListRowBackground(f.row, f.selected, f.focused, kTemplateFocusedSelection), f.colour) << f.row;

    useSlots({1, 2, 3});
    setSlot(3, QStringLiteral("A template name far too long for its column of 181 pixels"), 1);
    TestManager w;
    // Both columns are 181 pixels wide and the list font is 13 pixels.
    EXPECT_EQ(w.lv_Template->header()->sectionSize(0), 181);
    EXPECT_EQ(w.lv_Template->header()->sectionSize(1), 181);
    EXPECT_EQ(w.lv_Template->font().pixelSize(), 13);
    w.show();
    select(w, 2);
    w.btn_new->setFocus(); // the list is not focused
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.lv_Template->hasFocus());
    const QImage image = w.lv_Template->viewport()->grab().toImage();
    // Sampled near the right end of the second column, past any text.
    const auto fillOf = [&](int row) {
        const QRect r = w.lv_Template->visualItemRect(w.lv_Template->topLevelItem(row));
        // Two column widths less 4 from the row's left edge is near the right end of the second
        // column, past any date text.
        return image.pixelColor(r.left() + 2 * 181 - 4, r.center().y());
    };
    EXPECT_EQ(fillOf(0), QColor(Qt::white));
    EXPECT_EQ(fillOf(1), QColor(242, 242, 242));
    EXPECT_EQ(fillOf(2), QColor(229, 236, 248));
    EXPECT_EQ(fillOf(3), QColor(242, 242, 242));
    // The long name stays on one line inside its column: the last pixels
    // before the second column are background.
    const QRect r3 = w.lv_Template->visualItemRect(w.lv_Template->topLevelItem(3));
    // The pixels from just before the column boundary to just after it must be light. That shows
    // the long name was cut with an ellipsis instead of running into the second column.
    for (int x = 181 - 2; x < 181 + 4; ++x)
        EXPECT_EQ(image.pixelColor(x, r3.center().y()).red() >= 240, true) << x;
    // A picture of the window for a person to look at; nothing checks it.
    w.grab().save(QStringLiteral(QV_BINARY_DIR "/template_manager.png"));

    // With the focus in the list the selected row takes the focus colour.
    w.activateWindow();
    w.lv_Template->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.lv_Template->hasFocus());
    const QImage focused = w.lv_Template->viewport()->grab().toImage();
    const QRect r2 = w.lv_Template->visualItemRect(w.lv_Template->topLevelItem(2));
    EXPECT_EQ(focused.pixelColor(r2.left() + 2 * 181 - 4, r2.center().y()), QColor(215, 228, 242));
    // Inside the row and at its top edge the fill stays the selection colour, so no focus frame is
    // drawn.
    EXPECT_EQ(focused.pixelColor(r2.left() + 150, r2.center().y()), QColor(215, 228, 242))
        << "no focus frame";
    EXPECT_EQ(focused.pixelColor(r2.left() + 150, r2.top()), QColor(215, 228, 242));
    // Row 3, below the selection, keeps its grey while the list has focus.
    EXPECT_EQ(focused.pixelColor(r2.left() + 2 * 181 - 4, r3.center().y()), QColor(242, 242, 242));
}

TEST_F(Manager, EscAndCloseEndTheWindow)
{
    useSlots({});
    for (int way = 0; way < 2; ++way) {
        TestManager w;
        // Posted with a zero delay, so it runs once exec's loop has started. Way 0 sends Escape to
        // the list and way 1 clicks the close button.
        QTimer::singleShot(0, &w, [&w, way] {
            if (way == 0) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(w.lv_Template, &esc);
            } else {
                w.BitBtn1->click();
            }
        });
        QTimer guard;
        guard.setSingleShot(true);
        // After 10 seconds the guard ends the loop with 99, so a hang fails the check instead of
        // blocking the run.
        QObject::connect(&guard, &QTimer::timeout, &w, [&w] { w.done(99); });
        guard.start(10000);
        EXPECT_EQ(w.exec(), int(QDialog::Rejected)) << way;
    }
}

TEST_F(Manager, ARightPressOpensThePopUp)
{
    useSlots({1});
    TestManager w;
    w.show();
    QCoreApplication::processEvents();
    const QPoint at = w.lv_Template->visualItemRect(w.lv_Template->topLevelItem(1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w.lv_Template->viewport()->mapToGlobal(at),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    // A right press on row 1 selects that row and opens the popup with Edit on.
    QCoreApplication::sendEvent(w.lv_Template->viewport(), &press);
    EXPECT_TRUE(w.PopupMenu1->isVisible());
    EXPECT_EQ(w.lv_Template->currentItem(), w.lv_Template->topLevelItem(1)) << "the pressed row is selected";
    EXPECT_TRUE(w.mniEdit->isVisible());
    EXPECT_TRUE(w.mniEdit->isEnabled());
    w.PopupMenu1->close();
    QMouseEvent left(QEvent::MouseButtonPress, at, w.lv_Template->viewport()->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.lv_Template->viewport(), &left);
    // With the popup closed, a left press on the same row does not open it again.
    EXPECT_FALSE(w.PopupMenu1->isVisible());
}

} // namespace
