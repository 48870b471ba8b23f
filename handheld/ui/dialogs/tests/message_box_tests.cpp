/*
 * Checks the message box behind DoMessageBox, the recorder that answers in its place, the timed
 * CMessageWnd window, and that every text a box can show fits its message area. runBox drives a
 * real box: its whenModal callback copies the button, icon and text placement into a Seen, then
 * presses a button, and the test reads the value DoMessageBox returns. placeText builds a box with
 * Create but never runs it, then checks its geometry and the pixels it renders. Help texts are
 * left out of the sweep.
 */
#include "CMessageWnd.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "help_viewers.h"
#include "key_driver.h"
#include "string_table.h"
#include "sys_colors.h"
#include "ui_test_util.h"

#include <QFile>
#include <QFontMetrics>
#include <QRegion>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

// The defaults fail the tests if the callback never runs: Cancel counts as visible, and an offset
// of 999 lies far outside the one-pixel tolerance.
struct Seen {
    bool visibleCancel = true;
    QString okCaption;
    QString cancelCaption;
    int okCentreOffset = 999;
    bool hasIcon = false;
    int textLeft = 0;
};

// Runs DoMessageBox, looks at the box and presses the button with pressId.
int runBox(int oneButton, int iconKind, int pressId, Seen& seen)
{
    whenModal<CQVMessageBox>([&seen, pressId](CQVMessageBox& box) {
        auto* ok = box.Item<CSkinButton>(IDOK);
        auto* cancel = box.Item<CSkinButton>(IDCANCEL);
        seen.visibleCancel = cancel->isVisible();
        seen.okCaption = ok->text();
        seen.cancelCaption = cancel->text();
        // This is the horizontal distance from the OK button's centre to the box's centre; the
        // check allows one pixel either way for rounding.
        seen.okCentreOffset = ok->geometry().center().x() - box.rect().center().x();
        seen.hasIcon = box.HasIcon();
        seen.textLeft = box.TextRect().left();
        QTest::mouseClick(box.Item<CSkinButton>(pressId), Qt::LeftButton);
    });
    return DoMessageBox(QStringLiteral("Ошибка"), QStringLiteral("Текст"), oneButton, iconKind);
}

} // namespace

TEST(MessageBox, OneButtonFormShowsACentredOk)
{
    Seen seen;
    EXPECT_EQ(runBox(1, 3, IDOK, seen), 1);
    EXPECT_FALSE(seen.visibleCancel);
    EXPECT_EQ(seen.okCaption, QStringLiteral("OK"));
    EXPECT_LE(std::abs(seen.okCentreOffset), 1);
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.textLeft, 4 + 55); // message area at x 4, text after the icon
}

TEST(MessageBox, TwoButtonFormAnswersYesAndNo)
{
    // Any oneButton value but 1 gives the two-button Yes/No form, which answers 1 for OK and 2 for
    // Cancel. Without an icon the text starts at 4 + 15, which is 40 pixels left of the 4 + 55 it
    // takes beside an icon.
    Seen seen;
    EXPECT_EQ(runBox(0, 1, IDOK, seen), 1);
    EXPECT_TRUE(seen.visibleCancel);
    EXPECT_EQ(seen.okCaption, QStringLiteral("Да"));
    EXPECT_EQ(seen.cancelCaption, QStringLiteral("Нет"));
    EXPECT_EQ(runBox(0, 1, IDCANCEL, seen), 2);
    EXPECT_EQ(runBox(5, 4, IDCANCEL, seen), 2); // any flag but 1 asks
    EXPECT_FALSE(seen.hasIcon);                 // kind 4: no icon
    EXPECT_EQ(seen.textLeft, 4 + 15);
}

TEST(MessageBox, EnterActsAsOkAndOtherKeysDoNothing)
{
    qv::KeyDriver driver;
    // Escape and Down leave the box open. Return then acts as OK, so the two-button question
    // returns 1.
    whenModal<CQVMessageBox>([](CQVMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        QTest::keyClick(&box, Qt::Key_Down);
        QTimer::singleShot(20, &box, [&box] {
            EXPECT_TRUE(box.isVisible());
            QTest::keyClick(&box, Qt::Key_Return);
        });
    });
    EXPECT_EQ(DoMessageBox(QStringLiteral("Вопрос"), QStringLiteral("Сохранить?"), 0, 1), 1);
}

TEST(MessageBox, RecorderAnswersWithoutAWindow)
{
    MessageBoxRecorder recorder;
    // The first call uses the queued answer 2. The second finds the queue empty and answers 1, and
    // both calls are recorded in order.
    recorder.answers.push_back(2);
    EXPECT_EQ(DoMessageBox(QStringLiteral("a"), QStringLiteral("b"), 0, 1), 2);
    EXPECT_EQ(DoMessageBox(QStringLiteral("c"), QStringLiteral("d"), 1, 3), 1);
    ASSERT_EQ(recorder.shown.size(), 2u);
    EXPECT_EQ(recorder.shown[1].caption, QStringLiteral("c"));
    EXPECT_EQ(recorder.shown[1].iconKind, 3);
}

TEST(MessageWnd, OneWindowAtATimeAndNoneWithoutPictureOrBothTexts)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("goodbye.bmp"));
    // ShowMessageWnd returns 0 and opens nothing while disabled, and also when enabled with both
    // texts empty and no picture file. With both texts and a missing picture, the window fills the
    // 272 by 480 screen in white. A second call while it is open returns 0 and leaves the first in
    // place, and the 100 ms window then closes itself within the 2 s wait.
    EnableMessageWnd(0);
    EXPECT_EQ(
        ShowMessageWnd(1000, missing, QStringLiteral("VYRK-7340"), QStringLiteral("V1.1.5"), 1, nullptr), 0);
    EnableMessageWnd(1);
    EXPECT_EQ(ShowMessageWnd(1000, missing, QString(), QString(), 1, nullptr), 0);
    EXPECT_EQ(OpenMessageWnd(), nullptr);

    ASSERT_EQ(
        ShowMessageWnd(100, missing, QStringLiteral("Анализатор#E1"), QStringLiteral("V1.1.5"), 0, nullptr),
        1);
    CMessageWnd* open = OpenMessageWnd();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->size(), QSize(272, 480)); // no picture: full screen, white
    EXPECT_EQ(open->BackgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(ShowMessageWnd(100, missing, QStringLiteral("x"), QStringLiteral("y"), 1, nullptr), 0);
    EXPECT_EQ(OpenMessageWnd(), open);
    QTRY_VERIFY_WITH_TIMEOUT(OpenMessageWnd() == nullptr, 2000); // closed by its timer
}

TEST(MessageWnd, PictureSetsTheBackgroundAndTheSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.bmp"));
    // The picture is filled with red 0x33, green 0x66 and blue 0x99, and BackgroundColor gives
    // 0x996633, so that colour is packed with blue in the high byte. rgbAt, by contrast, reports
    // the red pixel as 0xFF0000. The 60 s timeout means Close, not the timer, ends this window.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0x33, 0x66, 0x99));
    picture.setPixel(20, 20, qRgb(255, 0, 0));
    ASSERT_TRUE(picture.save(path, "BMP"));
    EnableMessageWnd(1);
    ASSERT_EQ(ShowMessageWnd(60000, path, QString(), QString(), 0, nullptr), 1);
    CMessageWnd* wnd = OpenMessageWnd();
    EXPECT_EQ(wnd->size(), QSize(40, 30));
    EXPECT_EQ(wnd->BackgroundColor(), 0x996633u);
    const QImage img = renderOver(*wnd);
    EXPECT_EQ(rgbAt(img, 20, 20), 0xFF0000u);
    wnd->Close();
    QTRY_VERIFY_WITH_TIMEOUT(OpenMessageWnd() == nullptr, 2000);
}

namespace {

// Help texts are shown by the help viewer, never in a message box.
QSet<int> helpTextIds()
{
    QSet<int> ids;
    for (int variant = 0; variant <= 2; ++variant)
        for (int index = 0; index < 24; ++index)
            if (const int id = HelpTextId(variant, index))
                ids.insert(id);
    return ids;
}

// Every text a message box may show: the string table's texts and those that
// come with a reason (a start error, the time-information failure).
QStringList messageTexts()
{
    // Every string-table id is taken except the help texts. The four composed texts each add a
    // long reason line after a newline, with paths and quoted values that have no spaces to wrap
    // at.
    QStringList texts;
    const QSet<int> help = helpTextIds();
    for (int id : ProgramStrings().Ids())
        if (!help.contains(id))
            texts << LoadStringById(id);
    texts << LoadStringById(1603) + QStringLiteral("\nCannot write /home/technician/VYRK-7340/DATABASE.DB")
          << LoadStringById(1602) +
                 QStringLiteral("\nBoard.ini: [Board] Type must be simulated or devmem, not \"fpga\"")
          << LoadStringById(1621) +
                 QStringLiteral("\nCannot write /media/usb-disk/VYRK-7340/Help/HELP_HIZ_THROUGH.htm")
          << LoadStringById(9161) + QStringLiteral("\nunable to open database file");
    return texts;
}

struct Placement {
    // problems joins every failed check with semicolons, and box and font keep the geometry and
    // message font chosen for the text.
    QString problems; // empty when the text lies inside its message area
    QRect box;
    QFont font;
};

// Builds the box for the text and checks where everything lies, also by
// looking at the pixels: outside the message area only the title, the
// buttons and the border may differ from the face colour.
Placement placeText(const QString& text, int oneButton, int iconKind)
{
    CQVMessageBox box;
    box.SetCaption(QStringLiteral("Ошибка"));
    box.SetText(text);
    box.SetOneButton(oneButton);
    box.SetIconKind(iconKind);
    box.Create();
    Placement out{QString(), box.geometry(), box.MessageFont()};
    QStringList problems;
    const QRect area = box.MessageArea();
    // Item 1000 is the title row; it and the visible buttons may differ from the face colour.
    const QRect title = box.GetDlgItem(1000)->geometry();
    QRegion allowed(area);
    allowed += title;
    for (int id : {IDOK, IDCANCEL}) {
        QWidget* button = box.GetDlgItem(id);
        // The hidden Cancel of the one-button form adds nothing to the allowed region and is not
        // checked for overlap.
        if (button->isHidden())
            continue;
        allowed += button->geometry();
        if (button->geometry().top() <= area.bottom())
            problems << QStringLiteral("button %1 overlaps the message area").arg(id);
    }
    if (area.top() <= title.bottom())
        problems << QStringLiteral("the message area reaches the title");
    if (!box.rect().contains(area))
        problems << QStringLiteral("the message area leaves the box");
    if (!ScreenRect().contains(box.geometry()))
        problems << QStringLiteral("the box leaves the screen");
    if (!area.contains(box.TextRect()))
        problems << QStringLiteral("the text rectangle leaves the message area");
    const int width = box.TextRect().width();
    // The text is wrapped at the text rectangle's width in the message font under a very tall
    // limit, which gives the height it needs. Texts of 1000 characters or more are exempt, since
    // such a text may be cut at the screen.
    const QRect measured =
        QFontMetrics(box.MessageFont()).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
    if (measured.height() > area.height() && text.size() < 1000)
        problems
            << QStringLiteral("%1 px of text for an area of %2").arg(measured.height()).arg(area.height());

    QImage img(box.size(), QImage::Format_RGB32);
    // The image is first filled with an arbitrary colour, so a pixel left unpainted outside the
    // allowed region counts as stray, just as a pixel drawn there does.
    img.fill(QColor(0x12, 0x34, 0x56));
    box.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // The mask drops the alpha byte so the face colour compares with the 24-bit values rgbAt
    // returns.
    const QRgb face = ToQColor(GetSysColor(COLOR_BTNFACE)).rgb() & 0xFFFFFF;
    int stray = 0;
    // The outer one-pixel ring is skipped because the border may take any colour.
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            if (!allowed.contains(QPoint(x, y)) && rgbAt(img, x, y) != face)
                ++stray;
    if (stray)
        problems << QStringLiteral("%1 pixels drawn outside the message area").arg(stray);
    out.problems = problems.join(QStringLiteral("; "));
    return out;
}

} // namespace

TEST(MessageBox, EveryMessageTextLiesInsideItsMessageArea)
{
    const QStringList texts = messageTexts();
    // Requiring more than 60 texts shows the string table was loaded, so an empty sweep cannot
    // pass.
    ASSERT_GT(texts.size(), 60);
    for (const QString& text : texts) {
        // With an icon (the narrowest text) and without, one and two buttons.
        for (const auto& [oneButton, icon] : {std::pair{1, 3}, std::pair{0, 4}}) {
            const Placement p = placeText(text, oneButton, icon);
            EXPECT_TRUE(p.problems.isEmpty())
                << qPrintable(text) << " (icon kind " << icon << "): " << qPrintable(p.problems);
        }
    }
}

TEST(MessageBox, ALongTextTakesASmallerFontThenAGrowingBoxAndIsCutOnlyAtTheScreen)
{
    // A short text uses the 16-pixel font in the 240 by 198 box. Text 543 twice needs a font
    // between 12 and 16. Sixty repetitions of the phrase push the font to its floor of 12 and then
    // grow the box past 198, up to the 480-pixel screen. The 3000 W's fill the full 480 and still
    // report no problem, because placeText exempts texts of 1000 characters or more from the
    // height check.
    const Placement shortText = placeText(QStringLiteral("Низкое напряжение"), 1, 2);
    EXPECT_EQ(shortText.font.pixelSize(), 16) << "the message font";
    EXPECT_EQ(shortText.box.size(), QSize(240, 198)) << "template 276";

    // Four lines more than the area holds at 16 pixels.
    const QString longer = LoadStringById(543) + QLatin1Char(' ') + LoadStringById(543);
    const Placement smaller = placeText(longer, 1, 3);
    EXPECT_TRUE(smaller.problems.isEmpty()) << qPrintable(smaller.problems);
    EXPECT_LT(smaller.font.pixelSize(), 16);
    EXPECT_GE(smaller.font.pixelSize(), 12);

    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("Допустимые значения");
    const Placement grown = placeText(words.join(QLatin1Char(' ')), 0, 3);
    EXPECT_TRUE(grown.problems.isEmpty()) << qPrintable(grown.problems);
    EXPECT_EQ(grown.font.pixelSize(), 12);
    EXPECT_GT(grown.box.height(), 198);
    EXPECT_LE(grown.box.height(), 480);

    // More than a screenful, and a word wider than the box: cut at the area.
    const Placement cut = placeText(QString(3000, QLatin1Char('W')), 1, 3);
    EXPECT_TRUE(cut.problems.isEmpty()) << qPrintable(cut.problems);
    EXPECT_EQ(cut.box.height(), 480);
}
