/*
 * Colours spans of a document's plain text, and colours every match of a pattern in an edit. The
 * search itself is the engine's FindAllMatchesBackward, which receives UTF-16 views of the pattern
 * and the text. Its progress steps let events run, so the edit is guarded and the spans are
 * applied only to the text they were found in.
 */
#include "highlight_matches.h"

#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <string_view>

namespace {

std::u16string_view utf16Of(const QString& text)
{
    // The view borrows the QString's buffer and is valid only while that string lives, which holds
    // here for the length of the search call.
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

void ColourSpans(QTextDocument& document, std::span<const qv::tc::TextSpan> spans, const QColor& colour)
{
    // The last position is the document's closing paragraph separator.
    const int end = document.characterCount() - 1;
    QTextCharFormat format;
    format.setForeground(colour);
    QTextCursor cursor(&document);
    // One edit block makes all the colour changes a single undo step.
    cursor.beginEditBlock();
    for (const qv::tc::TextSpan& span : spans) {
        // With characterCount 11, end is 10, so a span at 8 of length 3 is skipped.
        if (span.start < 0 || span.length <= 0 || span.start > end - span.length)
            continue;
        cursor.setPosition(span.start);
        cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void HighlightAllMatches(const QString& pattern, QTextEdit& edit, int start, const QColor& colour,
                         bool wholeWord, bool matchCase, int total, const qv::tc::SearchProgress& progress)
{
    // The progress steps let events run: the window may close, or its text
    // change, before the spans are coloured.
    const QPointer<QTextEdit> guard(&edit);
    const QString text = edit.document()->toPlainText();
    const auto spans = qv::tc::FindAllMatchesBackward(utf16Of(pattern), utf16Of(text), start, wholeWord,
                                                      matchCase, total, progress);
    if (!guard)
        return;
    // The spans index the text as searched; if it changed meanwhile they are dropped, while the
    // cursor is still reset.
    if (edit.document()->toPlainText() == text)
        ColourSpans(*edit.document(), spans, colour);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(0);
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
    edit.setFocus();
}
