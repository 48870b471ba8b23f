/*
 * Renders and drives the custom widgets to check their sizes, colours and behaviour: dialog-unit
 * conversion, dialog fonts and placement, the system colour table, shadow pop-ups, labels, icons,
 * frame edits, skin buttons and text fitting. Most paint checks draw a widget over a known
 * background with renderOver, read pixels with rgbAt and compare them with sys() colours, so the
 * checks follow the colour table. The placement test registers a screen window with
 * SetScreenWindow and clears it again before its local widget is destroyed. The font tests need a
 * Tahoma file on disk.
 */
#include "CColorLabel.h"
#include "CFrameEdit.h"
#include "CShadowDlg.h"
#include "CSkinButton.h"
#include "dialog_units.h"
#include "hh_dialog.h"
#include "ui_fonts.h"
#include "ui_test_util.h"

#include <QCursor>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends a synthetic move with no buttons straight to the widget, so hover logic runs without a
// real pointer event. The global position comes from mapToGlobal, so the two coordinates agree.
void moveMouse(QWidget& w, QPoint at)
{
    QMouseEvent e(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(Look, DialogUnitsFillTheScreen)
{
    // With the default units, one unit is 2 pixels across and 2.25 down (100 units high give 225).
    // The expected sizes round partial pixels up: 213 × 2.25 = 479.25 gives 480, and 198 gives
    // 446.
    EXPECT_EQ(DluRect(0, 0, 136, 213), QRect(0, 0, 272, 480));
    EXPECT_EQ(DluRect(0, 0, 136, 198).size(), QSize(272, 446));
    // Adjacent controls share their edge.
    EXPECT_EQ(DluRect(4, 58, 40, 24).bottom() + 1, DluRect(4, 82, 40, 24).top());
    // Templates in Tahoma 10 have smaller units: 155 x 239 fill the screen.
    EXPECT_EQ(DialogUnitsOfPoints(10).charWidth, 7);
    // With Tahoma 10 units, one unit is 7/4 pixels across and 2 down. So 155 × 1.75 = 271.25 gives
    // 272, and 156 gives exactly 273.
    EXPECT_EQ(DluRect(0, 0, 155, 239, kTahoma10Units), QRect(0, 0, 272, 478));
    EXPECT_EQ(DluRect(0, 0, 156, 176, kTahoma10Units).size(), QSize(273, 352));
    EXPECT_EQ(DialogFontPixels(11), 15);
    EXPECT_EQ(DialogFontPixels(10), 13);
}

TEST(Look, ADialogTakesItsTemplatesFontAndUnits)
{
    // The two dialogs differ only in template font. The same 100 × 100 template comes out 200 ×
    // 225 or 175 × 200, and control 5 at (4, 8, 40, 16) lands at (8, 18, 80, 36) or (7, 16, 70,
    // 32).
    HhDialog eleven(1), ten(2);
    ten.SetTemplateFont(10);
    for (HhDialog* d : {&eleven, &ten}) {
        d->SetTemplateSize(100, 100);
        d->AddControl(5, new QWidget, 4, 8, 40, 16);
    }
    EXPECT_EQ(QFontInfo(eleven.font()).pixelSize(), 15);
    EXPECT_EQ(QFontInfo(ten.font()).pixelSize(), 13);
    EXPECT_EQ(eleven.size(), QSize(200, 225));
    EXPECT_EQ(ten.size(), QSize(175, 200));
    EXPECT_EQ(eleven.GetDlgItem(5)->geometry(), QRect(8, 18, 80, 36));
    EXPECT_EQ(ten.GetDlgItem(5)->geometry(), QRect(7, 16, 70, 32));
}

TEST(Look, APopUpOpensCentredOnTheProgramsWindowAndNoLargerThanIt)
{
    // A fixed-size widget at a known global position serves as the program's window, and the
    // pop-ups centre on it.
    QWidget screen;
    screen.setFixedSize(kScreenWidth, kScreenHeight);
    screen.move(200, 90);
    screen.show();
    SetScreenWindow(&screen);
    const QRect onScreen(screen.mapToGlobal(QPoint(0, 0)), screen.size());
    struct Case {
        int w, h;     // dialog units
        QSize shown;  // pixels
    };
    // 120 × 88 units is 240 × 198 pixels and must centre within one pixel. 137 units across would
    // be 274 pixels, wider than the window, so it is expected to be capped at 272 × 480.
    for (const Case& c : {Case{120, 88, QSize(240, 198)}, Case{137, 213, QSize(272, 480)}}) {
        HhDialog popUp(1);
        popUp.SetTemplateSize(c.w, c.h);
        popUp.show();
        const QRect at(popUp.mapToGlobal(QPoint(0, 0)), popUp.size());
        EXPECT_EQ(at.size(), c.shown);
        EXPECT_TRUE(onScreen.contains(at)) << at.x() << "," << at.y();
        EXPECT_LE((at.center() - onScreen.center()).manhattanLength(), 1);
    }
    // One that places itself stays where it went.
    HhDialog placed(1);
    placed.SetTemplateSize(120, 88);
    // A dialog moved explicitly before show keeps that offset from the window's top-left instead
    // of being centred.
    placed.MoveToScreen(0, 33);
    placed.show();
    EXPECT_EQ(placed.mapToGlobal(QPoint(0, 0)), onScreen.topLeft() + QPoint(0, 33));
    // Clears the registration before the local window goes out of scope.
    SetScreenWindow(nullptr);
}

TEST(Look, SystemColourTableTakesTheIndexFlag)
{
    // Each listed index ORed with SYS_COLOR_INDEX_FLAG must give the same colour as the plain
    // index.
    for (int i : {13, 14, 15, 16, 17, 18, 20})
        EXPECT_EQ(GetSysColor(i | SYS_COLOR_INDEX_FLAG), GetSysColor(i));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), MakeColorRef(192, 192, 192));
    EXPECT_EQ(ToQColor(kTitleBkColor), QColor(0x33, 0x66, 0x99));
}

TEST(Look, ShadowDialogPaintsPanelEdgesAndShadow)
{
    // On a 100 × 80 shadow pop-up the panel covers 0..93 by 0..73. It has a dark outer line,
    // highlight one and two pixels in at the top-left, shadow the same at the bottom-right, and
    // face inside. A grey band six pixels wide runs along the right and bottom. The sentinel at
    // (97, 2) and (2, 77) shows the band is offset and leaves those corners unpainted.
    CShadowDlg dlg(kSettingPopupTemplate);
    dlg.resize(100, 80);
    const QRgb sentinel = 0x123456;
    const QImage img = renderOver(dlg, QColor(sentinel));
    EXPECT_EQ(rgbAt(img, 0, 0), 0x404040u);
    EXPECT_EQ(rgbAt(img, 93, 73), 0x404040u);
    EXPECT_EQ(rgbAt(img, 1, 1), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(rgbAt(img, 2, 2), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(rgbAt(img, 92, 40), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(rgbAt(img, 91, 40), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(rgbAt(img, 50, 40), sys(COLOR_BTNFACE));
    EXPECT_EQ(rgbAt(img, 97, 40), sys(COLOR_GRAYTEXT));
    EXPECT_EQ(rgbAt(img, 50, 77), sys(COLOR_GRAYTEXT));
    EXPECT_EQ(rgbAt(img, 97, 2), sentinel);
    EXPECT_EQ(rgbAt(img, 2, 77), sentinel);
}

TEST(Look, ShadowDialogsShapeLeavesOutTheTwoCorners)
{
    CShadowDlg dlg(kSettingPopupTemplate);
    dlg.resize(100, 80);
    dlg.show();
    const QRegion shape = dlg.mask();
    // The mask matches the paint. The top-right block x 94..99, y 0..5 and the bottom-left block x
    // 0..5, y 74..79 are outside it, and the pixels just beside them are inside.
    for (QPoint out : {QPoint(94, 0), QPoint(99, 5), QPoint(0, 74), QPoint(5, 79)})
        EXPECT_FALSE(shape.contains(out)) << out.x() << "," << out.y();
    for (QPoint in :
         {QPoint(93, 0), QPoint(99, 6), QPoint(0, 73), QPoint(6, 79), QPoint(99, 79), QPoint(0, 0)})
        EXPECT_TRUE(shape.contains(in)) << in.x() << "," << in.y();
    dlg.resize(120, 90); // a pop-up that sizes itself again keeps the shape
    // After the resize to 120 × 90 the cut corners follow the edges: x from 114 up is cut at the
    // top, and the bottom-left corner is cut at y 89.
    EXPECT_FALSE(dlg.mask().contains(QPoint(119, 0)));
    EXPECT_TRUE(dlg.mask().contains(QPoint(113, 0)));
    EXPECT_FALSE(dlg.mask().contains(QPoint(0, 89)));
}

TEST(Look, TitleLabelIsWhiteBoldSixteenOnBlue)
{
    CColorLabel label;
    label.resize(200, 28);
    label.setAlignment(Qt::AlignCenter);
    // The corner pixels sample the blue fill. Counting white pixels confirms the text was drawn
    // without depending on glyph shapes.
    StyleTitleLabel(label);
    label.setText(QStringLiteral("ЖЖЖ"));
    EXPECT_EQ(label.LabelFont().pixelSize(), 16);
    EXPECT_TRUE(label.LabelFont().bold());
    const QImage img = renderOver(label);
    EXPECT_EQ(rgbAt(img, 1, 1), 0x336699u);
    EXPECT_EQ(rgbAt(img, 198, 26), 0x336699u);
    int white = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            white += rgbAt(img, x, y) == 0xFFFFFF;
    EXPECT_GT(white, 20);
}

TEST(Look, IconStaticShowsTextOnlyWithoutBitmap)
{
    CIconStatic icon;
    icon.resize(40, 40);
    icon.setText(QStringLiteral("ЖЖ"));
    icon.SetTextColor(0x0000FF);
    // Finds red ink by high red and low green. SetTextColor(0x0000FF) is expected to draw red, so
    // these colour values put red in the low byte.
    auto hasRed = [](const QImage& img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 60)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasRed(renderOver(icon)));
    icon.SetTransparentColor(0xFFFFFF);
    icon.SetBitmapId(280, false); // red disc with a white cross: the white is left out
    const QImage img = renderOver(icon);
    EXPECT_EQ(rgbAt(img, 16, 16), sys(COLOR_BTNFACE)); // the cross's centre is transparent
    EXPECT_EQ(rgbAt(img, 38, 38), sys(COLOR_BTNFACE));
    EXPECT_TRUE(hasRed(img));
}

TEST(Look, FrameEditDrawsFrameAndTakesNoFocus)
{
    CFrameEdit edit;
    edit.resize(80, 24);
    edit.setText(QStringLiteral("2048"));
    // Black at both opposite corners is the frame.
    EXPECT_EQ(edit.focusPolicy(), Qt::NoFocus);
    const QImage img = renderOver(edit);
    EXPECT_EQ(rgbAt(img, 0, 0), 0u);
    EXPECT_EQ(rgbAt(img, 79, 23), 0u);
    EXPECT_EQ(rgbAt(img, 4, 12), sys(COLOR_BTNFACE)); // right-aligned: the left stays empty
}

TEST(SkinButton, SettersRefuseOutOfRangeAndCheckNeedsCheckBoxMode)
{
    CSkinButton b;
    // Setters report a status instead of changing state. SetAlign(3) returns 4 and leaves
    // alignment at 0, and a valid value returns 0. SetColor refuses index 6 with 3 and accepts 5.
    // SetCheck is ignored until check-box mode is on, and then any non-zero value stores 1.
    EXPECT_EQ(b.SetAlign(3), 4);
    EXPECT_EQ(b.Align(), 0);
    EXPECT_EQ(b.SetAlign(2), 0);
    EXPECT_EQ(b.Align(), 2);
    EXPECT_EQ(b.SetColor(6, 0x123456), 3);
    EXPECT_EQ(b.SetColor(5, 0x123456), 0);
    EXPECT_EQ(b.GetColor(5), 0x123456u);
    EXPECT_EQ(b.SetCheck(1), 0);
    EXPECT_EQ(b.GetCheck(), 0);
    b.SetCheckBoxMode(true);
    EXPECT_EQ(b.SetCheck(5), 0);
    EXPECT_EQ(b.GetCheck(), 1);

    CSkinButton fromTemplate;
    fromTemplate.PreSubclassWindow(0x50010001); // visible child, default push button
    EXPECT_TRUE(fromTemplate.IsDefaultButton());
    EXPECT_FALSE(fromTemplate.IsCheckBoxMode());
    fromTemplate.PreSubclassWindow(0x50010003); // auto check box
    EXPECT_TRUE(fromTemplate.IsCheckBoxMode());
}

TEST(SkinButton, CheckBoxTogglesAndNoToggleSetButtonIgnoresTaps)
{
    CSkinButton toggle;
    toggle.resize(60, 30);
    toggle.SetCheckBoxMode(true);
    // In check-box mode each click flips the check.
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_EQ(toggle.GetCheck(), 1);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_EQ(toggle.GetCheck(), 0);

    CSkinButton page;
    page.resize(60, 30);
    // When unchecked, a no-toggle button emits clicked but leaves setting the check to the caller.
    // Once checked, clicks and double clicks emit nothing, so the count stays at 1.
    page.SetCheckBoxNoToggle(true);
    QSignalSpy clicks(&page, &CSkinButton::clicked);
    QTest::mouseClick(&page, Qt::LeftButton); // unchecked: a click, the check stays for the caller
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(page.GetCheck(), 0);
    page.SetCheck(1);
    QTest::mouseClick(&page, Qt::LeftButton);
    QTest::mouseDClick(&page, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(page.GetCheck(), 1);
}

TEST(SkinButton, DoubleTapIsTwoPresses)
{
    CSkinButton b;
    b.resize(60, 30);
    QSignalSpy clicks(&b, &CSkinButton::clicked);
    const QPoint at(10, 10);
    // The events are sent by hand in the order a double tap arrives: press, release, double-click,
    // release. The double-click must count as a second press, so clicked fires twice.
    QMouseEvent press(QEvent::MouseButtonPress, at, b.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, b.mapToGlobal(at), Qt::LeftButton, {}, {});
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, b.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&b, &press);
    QApplication::sendEvent(&b, &release);
    QApplication::sendEvent(&b, &dbl);
    QApplication::sendEvent(&b, &release);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(SkinButton, FlatButtonLosesHoverShortlyAfterThePointerLeaves)
{
    QWidget window;
    window.resize(200, 100);
    auto* flat = new CSkinButton(&window);
    flat->setGeometry(10, 10, 60, 30);
    auto* solid = new CSkinButton(&window);
    solid->setGeometry(100, 10, 60, 30);
    solid->SetFlat(false);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The real cursor is placed over the button as well, so the pointer poll does not clear the
    // hover that the move event sets.
    QCursor::setPos(flat->mapToGlobal(QPoint(5, 5)));
    moveMouse(*flat, QPoint(5, 5));
    EXPECT_TRUE(flat->IsHovered());
    moveMouse(*solid, QPoint(5, 5));
    EXPECT_FALSE(solid->IsHovered()); // a non-flat button never hovers

    // No leave event: the 50 ms poll finds the pointer gone.
    QCursor::setPos(window.mapToGlobal(QPoint(190, 90)));
    // Waits up to a second, long enough for the poll to run several times.
    QTRY_VERIFY_WITH_TIMEOUT(!flat->IsHovered(), 1000);
}

TEST(SkinButton, BorderIsRaisedSunkenOrAbsent)
{
    CSkinButton b;
    b.resize(40, 20);
    // A non-flat button draws a raised edge, and setDown swaps its highlight and shadow. A flat
    // button with the border turned off leaves the corner face-coloured.
    b.SetFlat(false);
    QImage img = renderOver(b);
    EXPECT_EQ(rgbAt(img, 0, 0), sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(rgbAt(img, 39, 19), sys(COLOR_BTNSHADOW));
    b.setDown(true);
    img = renderOver(b);
    EXPECT_EQ(rgbAt(img, 0, 0), sys(COLOR_BTNSHADOW));
    EXPECT_EQ(rgbAt(img, 39, 19), sys(COLOR_BTNHIGHLIGHT));
    b.setDown(false);
    b.SetFlat(true);
    b.SetDrawBorder(false);
    img = renderOver(b);
    EXPECT_EQ(rgbAt(img, 0, 0), sys(COLOR_BTNFACE));
}

TEST(SkinButton, DialogButtonIsWhiteWithPencilAndLeftCaption)
{
    CSkinButton b;
    b.resize(200, 44);
    StyleDialogButton(b);
    b.SetFlat(false);
    const QImage empty = renderOver(b);
    EXPECT_EQ(b.text(), QStringLiteral(" ")); // an empty caption keeps the layout
    EXPECT_EQ(rgbAt(empty, 100, 22), 0xFFFFFFu);
    bool pencilAtLeft = false;
    // Columns 3 to 34 of the middle row must hold a non-white pixel, which is the pencil drawn
    // left of the caption.
    for (int x = 3; x < 35; ++x)
        pencilAtLeft |= rgbAt(empty, x, 22) != 0xFFFFFFu;
    EXPECT_TRUE(pencilAtLeft);
    b.setText(QStringLiteral("1500"));
    const QImage withText = renderOver(b);
    int firstDark = -1;
    // Scans from column 36 for the first dark pixel in rows 5 to 39. The caption should start
    // between x 40 and 46, to the right of the pencil.
    for (int x = 36; x < 200 && firstDark < 0; ++x)
        for (int y = 5; y < 40; ++y)
            if (qGray(withText.pixel(x, y)) < 100) {
                firstDark = x;
                break;
            }
    EXPECT_GE(firstDark, 40);
    EXPECT_LE(firstDark, 46);
}

TEST(Look, TheDevicesFaceIsUsedWhereTheDesktopHasItsFile)
{
    // scripts/setup installs fonts-wine, whose Tahoma the font table names.
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")));
    for (int weight : {400, 700}) {
        // A 16-pixel request with no face name, at regular (400) and bold (700) weight, must
        // resolve to Tahoma with matching boldness.
        const QFont font = FontFromLogFont(LogFont{-16, 0, weight, QString()});
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Tahoma")) << weight;
        EXPECT_EQ(QFontInfo(font).bold(), weight == 700);
    }
    EXPECT_EQ(QFontInfo(DialogFont()).family(), QStringLiteral("Tahoma"));
    // Its Cyrillic is its own, not a stand-in's.
    EXPECT_TRUE(QFontMetrics(DialogFont()).inFont(QChar(0x0416)));
}

TEST(Look, ATooWideTextTakesASmallerFontBeforeItIsCutAndACutKeepsItsEnd)
{
    const QFont font = FontFromLogFont(LogFont{-13, 0, 400, QStringLiteral("Tahoma")});
    const QString text = QStringLiteral("Кодирование(A)");
    // Widths come from the font's own metrics, so the cases hold whatever the installed file
    // measures. full is the text's width, line is one line's height, and word is the longest word
    // plus two pixels.
    const int full = QFontMetrics(font).horizontalAdvance(text);
    const QString twoWords = QStringLiteral("Потеря последовательности");
    const QString threeWords = QStringLiteral("Потеря последовательности кадров");
    const int line = QFontMetrics(font).height();
    const int word = QFontMetrics(font).horizontalAdvance(QStringLiteral("последовательности")) + 2;
    struct Case {
        const char* what;
        QString text;
        int width;
        int height;
        int flags;
        bool smaller;
        bool cut;
    };
    // The cases step from fitting, to needing a smaller font, to needing a cut. Each one expects
    // the family kept and a size of at least 10 pixels.
    const Case cases[] = {
        {"fits", text, full + 2, 0, Qt::TextSingleLine, false, false},
        {"a little too wide", text, full - 6, 0, Qt::TextSingleLine, true, false},
        {"far too wide, one line", text, full / 2, 0, Qt::TextSingleLine, true, true},
        {"a word far too wide, wrapped", text, full / 2, 0, Qt::TextWordWrap, true, true},
        // Wrapping onto a second line comes before a smaller font.
        {"two words on two lines", twoWords, word, 2 * line, Qt::TextWordWrap, false, false},
        {"three words, one line high", threeWords, word, line, Qt::TextWordWrap, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FittedText fitted = FitText(font, c.text, c.width, c.flags, c.height);
        EXPECT_EQ(fitted.font.family(), font.family());
        EXPECT_EQ(fitted.font.pixelSize() < 13, c.smaller) << fitted.font.pixelSize();
        EXPECT_GE(fitted.font.pixelSize(), 10) << "three quarters of the height at the least";
        EXPECT_EQ(fitted.cut, c.cut);
        // A wrapped result may only gain zero-width spaces (U+200B) as break points, so removing
        // them must give back the input.
        if (c.flags & Qt::TextWordWrap) {
            // Only breaks are added (before "(").
            EXPECT_EQ(QString(fitted.text).remove(QChar(0x200B)), c.text)
                << "a wrapped text keeps its words whole";
            continue;
        }
        if (!c.cut) {
            EXPECT_EQ(fitted.text, c.text);
            continue;
        }
        // A cut line must fit the width and keep its first letter and its final "(A)", so text is
        // removed from inside rather than from the end.
        EXPECT_LE(QFontMetrics(fitted.font).horizontalAdvance(fitted.text), c.width);
        EXPECT_TRUE(fitted.text.startsWith(QStringLiteral("К")));
        EXPECT_TRUE(fitted.text.endsWith(QStringLiteral("(A)"))) << qPrintable(fitted.text);
    }
    // Empty text at zero width comes back empty.
    EXPECT_EQ(FitText(font, QString(), 0).text, QString());
}

TEST(Look, ButtonsAndLabelsDrawATooWideCaptionInASmallerFontNotCut)
{
    // "Сохранить" in a button and a label narrower than the word in the
    // template's font: every letter is still drawn, the last one included.
    const QString word = QStringLiteral("Сохранить");
    const QFont font = DialogFont();
    // Four pixels narrower than the word in the dialog font, which forces the smaller-font path.
    // The button gets six more pixels than the label.
    const int narrow = QFontMetrics(font).horizontalAdvance(word) - 4;
    CSkinButton button;
    button.setFont(font);
    button.setText(word);
    button.SetFlat(0, false);
    button.resize(narrow + 6, 30);
    CColorLabel label;
    label.setFont(font);
    label.setText(word);
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label.resize(narrow, 20);
    for (QWidget* w : {static_cast<QWidget*>(&button), static_cast<QWidget*>(&label)}) {
        const QImage shot = w->grab().toImage();
        // Ink in the rightmost quarter: the word's end is there, not cut off.
        bool ink = false;
        // The background is sampled near the top-right corner. Ink is any pixel that differs from
        // it and is darker than grey 100, searched in the right quarter.
        const QRgb back = shot.pixel(shot.width() - 4, 2);
        for (int x = shot.width() * 3 / 4; x < shot.width() - 3; ++x)
            for (int y = 3; y < shot.height() - 3; ++y)
                ink = ink || (shot.pixel(x, y) != back && qGray(shot.pixel(x, y)) < 100);
        EXPECT_TRUE(ink) << w->metaObject()->className();
    }
}
