/*
 * Tests the stored option set viewer against the fixture's fresh database. Each test inserts sets
 * through TOptionSetStore, opens Tfrm_ViewOption, and checks the list, the detail labels and the
 * stacked page for the selected set, along with deleting, picking and refreshing. Message boxes
 * are answered and recorded by the fixture, so confirmations and error texts can be checked in
 * order. The last test covers the text conversion functions on their own.
 */
#include "options_fixture.h"

#include "sql_query.h"
#include "u_ViewOptionFrm.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

class ViewOption : public OptionsTest {
  protected:
    // Inserts straight through the store, with no window involved.
    void store(const TStr_4720_Param_Result& set) { TOptionSetStore(dm.cnnQuorvanePro).Insert(set); }
    static QString text(const Tfrm_ViewOption& w, const char* name)
    {
        const auto* l = w.findChild<QLabel*>(QLatin1String(name));
        // A missing label yields a text naming it, so the check fails with that name instead of
        // dereferencing null.
        return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
    static QString cell(const Tfrm_ViewOption& w, int row, int column)
    {
        return w.lvOptionList->model()->index(row, column).data().toString();
    }
    // The current page of the stacked widget, by object name.
    static QString page(const Tfrm_ViewOption& w) { return w.nbuser_ip->currentWidget()->objectName(); }
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto& r : boxes.shown)
            out << r.text;
        return out;
    }
    int rows()
    {
        qv::SqlQuery q(dm.cnnQuorvanePro, QStringLiteral("SELECT COUNT(*) AS n FROM Option_Result"));
        q.open();
        return int(q.toInt(QStringLiteral("n")));
    }
};

TEST_F(ViewOption, AnEmptyTableShowsNoRowsAndAnEmptyPanel)
{
    Tfrm_ViewOption w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("查看配置记录"));
    EXPECT_EQ(w.lvOptionList->model()->rowCount(), 0);
    EXPECT_EQ(w.btn_OK->text(), QStringLiteral("选定记录"));
    EXPECT_FALSE(w.btn_OK->isEnabled());
    // With no set selected, every detail label shows --, and the ping line shows one [--] per
    // address.
    for (const char* name : {"txtuseroptionid", "txtpowerofftime", "txtupraterange", "txtdownpowerrange",
                             "txtlinestand", "txtlanip", "txtprotocol", "txtUserName", "txtPassWord"})
        EXPECT_EQ(text(w, name), QStringLiteral("--")) << name;
    EXPECT_EQ(text(w, "txtpingip"), QStringLiteral("[--],[--],[--]"));
    // No set means the page named NONE, and no message box is shown.
    EXPECT_EQ(page(w), QStringLiteral("NONE"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ViewOption, ListsNewestFirstAndShowsTheFirstSet)
{
    const QDateTime t0(QDate(2026, 12, 1), QTime(10, 0, 0));
    store(makeSet(QStringLiteral("morning"), t0));
    // Saved a minute after morning, so it is listed first.
    TStr_4720_Param_Result later = makeSet(QStringLiteral("later"), t0.addSecs(60));
    // Pairs turned off show as OFF in place of a range.
    later.Block.setOff(OptionPair::UpRate);
    later.Block.setOff(OptionPair::DownSnr);
    later.Block.PowerOff = 255;
    later.Block.AdslStand = 4;
    store(later);

    Tfrm_ViewOption w;
    w.show();
    ASSERT_EQ(w.lvOptionList->model()->rowCount(), 2);
    EXPECT_EQ(cell(w, 0, 0), QStringLiteral("later"));
    EXPECT_EQ(cell(w, 1, 0), QStringLiteral("morning"));
    // OptionID 7 is padded to three digits.
    EXPECT_EQ(cell(w, 0, 1), QStringLiteral("007"));
    EXPECT_EQ(cell(w, 0, 2), QStringLiteral("ADMIN"));
    // The save time column uses year-month-day order with seconds.
    EXPECT_EQ(cell(w, 0, 3), QStringLiteral("2026-12-01 10:01:00"));
    EXPECT_TRUE(w.btn_OK->isEnabled());

    EXPECT_EQ(text(w, "txtuseroptionid"), QStringLiteral("007"));
    EXPECT_EQ(text(w, "txtupraterange"), QStringLiteral("OFF"));
    EXPECT_EQ(text(w, "txtdownraterange"), QStringLiteral("8000 - 30720 kbps"));
    EXPECT_EQ(text(w, "txtupsnrrange"), QStringLiteral("0.5 - 50.0 dB"));
    EXPECT_EQ(text(w, "txtdownsnrrange"), QStringLiteral("OFF"));
    EXPECT_EQ(text(w, "txtupattenrange"), QStringLiteral("0.0 - 63.5 dB"));
    EXPECT_EQ(text(w, "txtdownpowerrange"), QStringLiteral("1.5 - 20.0 dBm"));
    // PowerOff 255 has its own text instead of a minute count; makeSet's 30 below shows as a
    // count.
    EXPECT_EQ(text(w, "txtpowerofftime"), QStringLiteral("Неограничено"));
    // AdslStand 4 shows as G.DMT here, and makeSet's 1 shows as ADSL2+ below.
    EXPECT_EQ(text(w, "txtlinestand"), QStringLiteral("G.DMT"));
    EXPECT_EQ(text(w, "txtlanip"), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(text(w, "txtlanmask"), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(text(w, "txtvpi"), QStringLiteral("8"));
    EXPECT_EQ(text(w, "txtvci"), QStringLiteral("35"));
    EXPECT_EQ(text(w, "txtprotocol"), QStringLiteral("PPPoE"));
    // The three ping addresses from makeSet, each in brackets.
    EXPECT_EQ(text(w, "txtpingip"), QStringLiteral("[10.0.0.1],[10.0.0.2],[192.168.1.1]"));
    EXPECT_EQ(text(w, "txtpingcount"), QStringLiteral("10"));
    EXPECT_EQ(text(w, "txtlosscount"), QStringLiteral("2"));
    EXPECT_EQ(page(w), QStringLiteral("User"));
    EXPECT_EQ(text(w, "txtUserName"), QStringLiteral("user"));
    // The password shows one star per character of abc.
    EXPECT_EQ(text(w, "txtPassWord"), QStringLiteral("***"));

    // The second row by the keyboard: "0 - 3584 kbps", 30 minutes.
    QTest::keyClick(w.lvOptionList, Qt::Key_Down);
    // Moving the selection by keyboard refills the panel, as a click would.
    EXPECT_EQ(w.SelectedRow(), 1);
    EXPECT_EQ(w.ShownName, QStringLiteral("morning"));
    EXPECT_EQ(text(w, "txtupraterange"), QStringLiteral("0 - 3584 kbps"));
    EXPECT_EQ(text(w, "txtpowerofftime"), QStringLiteral("30Минута"));
    EXPECT_EQ(text(w, "txtlinestand"), QStringLiteral("ADSL2+"));
}

TEST_F(ViewOption, ABridgeSetHasNoUserPage)
{
    TStr_4720_Param_Result bridge = makeSet(QStringLiteral("bridge"));
    // Protocol 2 is shown as Bridge and has no user name page, so both labels read --.
    bridge.Block.Protocol = 2;
    store(bridge);
    Tfrm_ViewOption w;
    w.show();
    EXPECT_EQ(text(w, "txtprotocol"), QStringLiteral("Bridge"));
    EXPECT_EQ(page(w), QStringLiteral("NONE"));
    EXPECT_EQ(text(w, "txtUserName"), QStringLiteral("--"));
    EXPECT_EQ(text(w, "txtPassWord"), QStringLiteral("--"));
}

TEST_F(ViewOption, TheShownSetIsNotRebuilt)
{
    store(makeSet(QStringLiteral("a")));
    Tfrm_ViewOption w;
    w.show();
    // A marker in a label tells whether the panel is filled again.
    w.txtvpi->setText(QStringLiteral("marker"));
    const QRect first = w.lvOptionList->visualRect(w.lvOptionList->model()->index(0, 0));
    // Clicking the row that is already shown must leave the marker in place.
    QTest::mouseClick(w.lvOptionList->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(text(w, "txtvpi"), QStringLiteral("marker"));
}

TEST_F(ViewOption, QVZTCannotBeDeleted)
{
    // QVZT is refused with a message before any confirmation, and neither the list nor the table
    // loses the row.
    store(makeSet(QStringLiteral("QVZT")));
    Tfrm_ViewOption w;
    w.show();
    w.btnDelete->click();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Не может быть удалено")});
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("Приглашение"));
    EXPECT_EQ(w.lvOptionList->model()->rowCount(), 1);
    EXPECT_EQ(rows(), 1);
}

TEST_F(ViewOption, DeletingAsksAndRemovesOnlyThatSet)
{
    // The quote in O'Brien must not break the delete, and its later save time puts it first.
    store(makeSet(QStringLiteral("O'Brien"), QDateTime(QDate(2026, 12, 2), QTime(8, 0, 0))));
    store(makeSet(QStringLiteral("O")));
    Tfrm_ViewOption w;
    w.show();
    ASSERT_EQ(cell(w, 0, 0), QStringLiteral("O'Brien"));
    // No to the confirmation leaves both rows.
    boxes.answers = {qv::IdNo};
    w.btnDelete->click();
    EXPECT_EQ(rows(), 2);
    boxes.answers = {qv::IdYes};
    w.btnDelete->click();
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Вы уверены в удалении[O'Brien] эта запись?"));
    EXPECT_EQ(rows(), 1);
    ASSERT_EQ(w.lvOptionList->model()->rowCount(), 1);
    EXPECT_EQ(cell(w, 0, 0), QStringLiteral("O"));
    // The set named O is untouched, so the delete matched the whole name only.
    EXPECT_TRUE(TOptionSetStore(dm.cnnQuorvanePro).Find(QStringLiteral("O")));
}

TEST_F(ViewOption, AFailedDeleteIsShownAndKeepsTheRow)
{
    store(makeSet(QStringLiteral("kept")));
    // A trigger makes every delete on the table fail with a known message.
    qv::SqlQuery q(dm.cnnQuorvanePro,
                   QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON Option_Result "
                                  "BEGIN SELECT RAISE(ABORT, 'rows are locked'); END"));
    q.exec();
    Tfrm_ViewOption w;
    w.show();
    boxes.answers = {qv::IdYes};
    w.btnDelete->click();
    // The confirmation comes first and the error second, carrying the database's message.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("rows are locked")))
        << boxes.shown[1].text.toStdString();
    EXPECT_EQ(w.lvOptionList->model()->rowCount(), 1);
}

TEST_F(ViewOption, AFailedLoadIsShownAndListsWhatWasRead)
{
    const QDateTime t0(QDate(2026, 12, 1), QTime(10, 0, 0));
    store(makeSet(QStringLiteral("good"), t0.addSecs(60)));
    store(makeSet(QStringLiteral("bad"), t0));
    // A non-numeric VCI makes that row fail to read.
    qv::SqlQuery q(dm.cnnQuorvanePro,
                   QStringLiteral("UPDATE Option_Result SET o_vci = 'x' WHERE o_RecordName = 'bad'"));
    q.exec();
    Tfrm_ViewOption w;
    w.show();
    // One message reports the failure, and the row read before it stays listed; the bad one, saved
    // earlier, comes second in the order.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Не удалось прочитать записи конфигурации")));
    ASSERT_EQ(w.lvOptionList->model()->rowCount(), 1);
    EXPECT_EQ(int(w.OptionSets.size()), 1);
    EXPECT_EQ(cell(w, 0, 0), QStringLiteral("good"));
}

TEST_F(ViewOption, PickingCopiesTheSetButNotItsSaveTime)
{
    SelectedOptionSet = {};
    const QDateTime before(QDate(2020, 1, 1), QTime(0, 0, 0));
    // Values set beforehand show which fields the pick leaves alone.
    SelectedOptionSet.SaveTime = before;
    SelectedOptionSet.UserName = QStringLiteral("earlier");
    const TStr_4720_Param_Result set = makeSet(QStringLiteral("O'Brien"));
    store(set);
    Tfrm_ViewOption w;
    w.show();
    w.btn_OK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(SelectedOptionSet.Name, QStringLiteral("O'Brien"));
    EXPECT_EQ(SelectedOptionSet.Block, set.Block);
    EXPECT_EQ(FieldText(SelectedOptionSet.Block.Password), QStringLiteral("abc"));
    // The save time and user name keep their earlier values, while the name and block are copied.
    EXPECT_EQ(SelectedOptionSet.SaveTime, before);
    EXPECT_EQ(SelectedOptionSet.UserName, QStringLiteral("earlier"));
}

TEST_F(ViewOption, PickingASetDeletedMeanwhileReloadsInsteadOfClosing)
{
    SelectedOptionSet = {};
    store(makeSet(QStringLiteral("gone")));
    store(makeSet(QStringLiteral("stays"), QDateTime(QDate(2026, 11, 1), QTime(8, 0, 0))));
    Tfrm_ViewOption w;
    w.show();
    ASSERT_EQ(cell(w, 0, 0), QStringLiteral("gone"));
    // The shown set is deleted behind the window's back before OK.
    TOptionSetStore(dm.cnnQuorvanePro).Delete(QStringLiteral("gone"));
    w.btn_OK->click();
    // The window stays open, nothing is selected, one message is shown and the list is reloaded
    // from the table.
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(SelectedOptionSet.Name, QString());
    ASSERT_EQ(boxes.shown.size(), 1u);
    ASSERT_EQ(w.lvOptionList->model()->rowCount(), 1);
    EXPECT_EQ(cell(w, 0, 0), QStringLiteral("stays"));
}

TEST_F(ViewOption, RefreshShowsSetsSavedSinceOpening)
{
    Tfrm_ViewOption w;
    w.show();
    // Stored after the window loaded, so only Refresh can bring it in.
    store(makeSet(QStringLiteral("new")));
    w.btnRefresh->click();
    EXPECT_EQ(w.lvOptionList->model()->rowCount(), 1);
}

TEST(ViewOptionText, Conversions)
{
    EXPECT_EQ(ProtocolText(0, QStringLiteral("x")), QStringLiteral("PPPoE"));
    EXPECT_EQ(ProtocolText(1, QStringLiteral("x")), QStringLiteral("PPPoA"));
    EXPECT_EQ(ProtocolText(2, QStringLiteral("x")), QStringLiteral("Bridge"));
    // An unknown protocol code gives back the fallback text passed in.
    EXPECT_EQ(ProtocolText(3, QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(PowerOffText(255), QStringLiteral("Неограничено"));
    // A minute count is the number followed directly by the minute word, with no space.
    EXPECT_EQ(PowerOffText(5), QStringLiteral("5Минута"));
    EXPECT_EQ(RepeatChar(QLatin1Char('*'), 3), QStringLiteral("***"));
    EXPECT_EQ(RepeatChar(QLatin1Char('*'), 0), QString());
    // IDs are zero padded to three digits; 255 already has three.
    EXPECT_EQ(OptionIdText(7), QStringLiteral("007"));
    EXPECT_EQ(OptionIdText(255), QStringLiteral("255"));
}

} // namespace
