// The colouring of matches in a rich-text edit, on the offscreen platform:
// which characters turn red, where the selection ends, and the progress
// window's bar driven through StepProgress.
#include "U_ShowStatus.h"
#include "highlight_matches.h"

#include <QProgressBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The foreground colour of every character of the edit's text, as 'r' for
// red and '.' for anything else.
QString redMap(QTextEdit& edit)
{
    QString map;
    QTextCursor cursor(edit.document());
    const int count = edit.document()->characterCount() - 1;
    for (int pos = 1; pos <= count; ++pos) {
        cursor.setPosition(pos); // the format of the character before pos
        map += cursor.charFormat().foreground().color() == QColor(Qt::red) ? u'r' : u'.';
    }
    return map;
}

} // namespace

TEST(HighlightAllMatches, ColoursEveryOccurrenceAndLeavesTheSelectionAtTheStart)
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("6868"));
    QTextCursor end = edit.textCursor();
    end.movePosition(QTextCursor::End);
    edit.setTextCursor(end);
    std::vector<int> steps;
    HighlightAllMatches(QStringLiteral("68"), edit, 4, Qt::red, false, false, 4,
                        [&steps](int p) { steps.push_back(p); });
    EXPECT_EQ(redMap(edit), QStringLiteral("rrrr"));
    EXPECT_EQ(edit.textCursor().selectionStart(), 0);
    EXPECT_EQ(edit.textCursor().selectionEnd(), 0);
    EXPECT_EQ(steps, (std::vector<int>{60, 80}));
}

TEST(HighlightAllMatches, PositionsHoldPastChineseTextAndLineBreaks)
{
    // Rendered capture lines: the verdict line's characters count one each.
    QTextEdit edit;
    edit.setPlainText(QStringLiteral(" 68 04 \n 结果：报文正确\n 68 0E 16 86\n"));
    const int length = static_cast<int>(edit.toPlainText().size());
    HighlightAllMatches(QStringLiteral("68"), edit, length, Qt::red, false, false, length, {});
    const QString expected =
        QStringLiteral(".rr.....") + QString(9, u'.') + QStringLiteral(".rr") + QString(10, u'.');
    EXPECT_EQ(redMap(edit), expected);
    EXPECT_EQ(edit.textCursor().position(), 0);
}

TEST(HighlightAllMatches, WholeWordAndCaseFollowTheSearch)
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("ab AB ABC"));
    HighlightAllMatches(QStringLiteral("AB"), edit, 9, Qt::red, true, true, 9, {});
    EXPECT_EQ(redMap(edit), QStringLiteral("...rr...."));
}

TEST(HighlightAllMatches, DrivesTheProgressWindowThroughStepProgress)
{
    TShowStatusFrm window;
    ShowStatusFrm = &window;
    window.ProgressBar->setValue(0);
    QTextEdit edit;
    edit.setPlainText(QString(100, u'0') + QStringLiteral("68"));
    HighlightAllMatches(QStringLiteral("68"), edit, 102, Qt::red, false, false, 102,
                        [](int p) { StepProgress(p); });
    // The search ends at end position 2 without a match: 60 + 40 x 100 / 102.
    EXPECT_EQ(window.ProgressBar->value(), 99);
    ShowStatusFrm = nullptr;
}

TEST(ColourSpans, SpansOutsideTheDocumentAreLeftAlone)
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("6868"));
    const qv::tc::TextSpan spans[] = {{3, 2}, {-1, 2}, {0, 0}, {1, 2}, {40, 2}};
    ColourSpans(*edit.document(), spans, Qt::red);
    EXPECT_EQ(redMap(edit), QStringLiteral(".rr."));
}
