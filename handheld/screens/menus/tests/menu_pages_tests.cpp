// The E1 and VF-channel menus as windows, offscreen: the highlight, the keys
// and taps, and the test codes they post to the main window.
#include "CSkinButton.h"
#include "e1_menu_pages.h"
#include "globals.h"
#include "key_driver.h"
#include "messages.h"
#include "shell_messages.h"
#include "sys_colors.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The colour a highlighted button must have. Every other button must keep the system button-face
// colour.
constexpr quint32 kHighlight = 0x996633;

// Stands in for the main window: keeps what is posted to it.
class PostSink final : public QObject {
  public:
    // Each entry holds the message and its lParam, which is the test code. wParams keeps the
    // matching wParam at the same index.
    std::vector<std::pair<unsigned, long long>> posted; // message, lParam
    std::vector<long long> wParams;

  protected:
    bool event(QEvent* e) override
    {
        // Only qv message events are recorded and accepted; any other event goes to QObject.
        if (qv::MessageEvent* m = qv::asMessage(e)) {
            posted.emplace_back(m->message, static_cast<long long>(m->lParam));
            wParams.push_back(static_cast<long long>(m->wParam));
            return true;
        }
        return QObject::event(e);
    }
};

class MenuPagesTest : public ::testing::Test {
  protected:
    // The sink is installed as the main window so PostSelectTest's posts land here. It is removed
    // in TearDown because the sink is destroyed with the fixture.
    void SetUp() override { SetMainWnd(&sink); }
    void TearDown() override { SetMainWnd(nullptr); }
    void key(CMenuPageDlg& page, int k)
    {
        // Every key sent in these tests must return -1, including keys that only move the
        // highlight and keys the menu ignores.
        EXPECT_EQ(qv::sendMessage(&page, WM_PAGE_KEY, k, 0), -1);
        // Posts are queued, so they are delivered before anything is checked.
        QCoreApplication::sendPostedEvents();
    }
    std::vector<long long> codesPosted() const
    {
        std::vector<long long> codes;
        // Every post must be WM_SUB_MENU; the collected values are the lParam codes in posting
        // order.
        for (const auto& [message, code] : sink.posted) {
            EXPECT_EQ(message, WM_SUB_MENU);
            codes.push_back(code);
        }
        return codes;
    }
    // The codes whose button has the highlight.
    static std::vector<int> highlighted(const CMenuPageDlg& page, std::initializer_list<int> codes)
    {
        // A button that is neither highlighted nor button-face fails the test. The result lists
        // the lit codes in the order they were given.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        std::vector<int> lit;
        for (int code : codes) {
            const COLORREF c = page.ButtonOfCode(code)->GetColor(CSkinButton::kColorBkOut);
            if (c == kHighlight)
                lit.push_back(code);
            else
                EXPECT_EQ(c, face) << "code " << code;
        }
        return lit;
    }
    static std::string saveRender(QWidget& page, const char* name)
    {
        // Saves a grab of the page beside the test binary so it can be inspected; a failed save
        // fails the test.
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
        EXPECT_TRUE(page.grab().save(path));
        return path.toStdString();
    }

    PostSink sink;
};

constexpr std::initializer_list<int> kE1Codes{9, 10, 11, 12, 13, 14, 15, 16};

} // namespace

TEST_F(MenuPagesTest, E1MenuOpensOnTerminationAndOkPostsIt)
{
    CE1ListDlg page;
    page.resize(240, 262);
    page.show();
    EXPECT_EQ(page.TemplateId(), 202);
    EXPECT_EQ(page.Selection(), 9);
    EXPECT_EQ(highlighted(page, kE1Codes), std::vector<int>{9});
    const QStringList captions = {"Терминация",          "Мониторинг",     "Прозрачный \nрежим",
                                  "Измерение \nзадержки", "Тестирование \nТЧ каналов", "Маска импульса",
                                  "Джиттер",             "Уровень"};
    int i = 0;
    for (int code : kE1Codes)
        EXPECT_EQ(page.ButtonOfCode(code)->text(), captions[i++]);
    // OK posts the current selection, 9, with wParam 0.
    key(page, qv::KeyOk);
    EXPECT_EQ(codesPosted(), std::vector<long long>{9});
    EXPECT_EQ(sink.wParams, std::vector<long long>{0});
    saveRender(page, "e1_menu.png");
}

TEST_F(MenuPagesTest, E1MenuKeysMoveTheHighlightAndPostNothing)
{
    CE1ListDlg page;
    page.show();
    // From 9, Left wraps to 16 and Right wraps back to 9. Up then goes 9 to 15 and 15 to 13, and
    // Down twice goes 13 to 15 to 9.
    key(page, qv::KeyLeft);
    EXPECT_EQ(page.Selection(), 16);
    key(page, qv::KeyRight);
    EXPECT_EQ(page.Selection(), 9);
    key(page, qv::KeyUp);
    EXPECT_EQ(page.Selection(), 15);
    EXPECT_EQ(highlighted(page, kE1Codes), std::vector<int>{15});
    key(page, qv::KeyUp);
    EXPECT_EQ(page.Selection(), 13);
    key(page, qv::KeyDown);
    key(page, qv::KeyDown);
    EXPECT_EQ(page.Selection(), 9);
    // 99 is not a movement key, so the highlight stays on 9.
    key(page, 99);
    EXPECT_EQ(page.Selection(), 9);
    // Moving the highlight never posts a code; only OK and taps do.
    EXPECT_TRUE(sink.posted.empty());
}

TEST_F(MenuPagesTest, ATapMovesTheHighlightAndPostsTheCode)
{
    CE1ListDlg page;
    page.show();
    QTest::mouseClick(page.ButtonOfCode(14), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(page.Selection(), 14);
    EXPECT_EQ(highlighted(page, kE1Codes), std::vector<int>{14});
    EXPECT_EQ(codesPosted(), std::vector<long long>{14});
    // Hidden under another page and shown again, it keeps the highlight.
    page.hide();
    page.show();
    EXPECT_EQ(highlighted(page, kE1Codes), std::vector<int>{14});
}

TEST_F(MenuPagesTest, VfChannelMenuTogglesWithUpAndDownOnly)
{
    CPCMListDlg page;
    page.show();
    EXPECT_EQ(page.TemplateId(), 325);
    EXPECT_EQ(page.ButtonOfCode(27)->text(), QStringLiteral("Эмуляция ТЧ канала"));
    EXPECT_EQ(page.ButtonOfCode(28)->text(), QStringLiteral("Говорить и слушать"));
    EXPECT_EQ(highlighted(page, {27, 28}), std::vector<int>{27});
    saveRender(page, "vf_channel_menu.png");
    // OK posts 27 without moving the highlight.
    key(page, qv::KeyOk);
    EXPECT_EQ(codesPosted(), std::vector<long long>{27});
    // Left and Right do nothing in this two-entry menu.
    for (int k : {qv::KeyLeft, qv::KeyRight}) {
        key(page, k);
        EXPECT_EQ(page.Selection(), 27);
    }
    key(page, qv::KeyUp);
    EXPECT_EQ(highlighted(page, {27, 28}), std::vector<int>{28});
    key(page, qv::KeyUp);
    EXPECT_EQ(page.Selection(), 27);
    key(page, qv::KeyDown);
    EXPECT_EQ(page.Selection(), 28);
    // A tap on 27 while 28 is highlighted posts 27 again, after the 27 from the earlier OK.
    QTest::mouseClick(page.ButtonOfCode(27), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(codesPosted(), (std::vector<long long>{27, 27}));
}
