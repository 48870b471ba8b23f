#pragma once
// Colouring every occurrence of a text in a rich-text edit (the detail windows
// colour the start byte "68" of each frame red). The search is the engine's
// (FindAllMatchesBackward); this side only colours the spans it returns.
#include "u_104Parse.h"

#include <QColor>
#include <QString>

#include <span>

class QTextDocument;
class QTextEdit;

// Sets the text colour of each span (0-based character positions of the
// document's plain text); spans outside the document are left alone. One
// undo step.
void ColourSpans(QTextDocument& document, std::span<const qv::tc::TextSpan> spans, const QColor& colour);

// Colours every occurrence of pattern that ends at or before `start`, the
// last first, reporting the search's progress (60 to 100) through `progress`
// (windows pass StepProgress). Afterwards the edit has the focus and its
// selection is empty at position 0. Callers pass the text's length as start
// and total.
void HighlightAllMatches(const QString& pattern, QTextEdit& edit, int start, const QColor& colour,
                         bool wholeWord, bool matchCase, int total, const qv::tc::SearchProgress& progress);
