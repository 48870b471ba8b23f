#pragma once
// Fonts of the handheld's look, described as the dialogs describe them: a
// height (negative: character height in pixels; positive: cell height), a
// weight (400 normal, 700 bold) and a face name (empty: the system face).
#include <QFont>
#include <QString>

struct LogFont {
    int height = 0;
    int width = 0;
    int weight = 0;
    QString faceName;
};

QFont FontFromLogFont(const LogFont& lf);
// The stock system font's description (its height is what callers change).
LogFont SystemLogFont();
// The font of every dialog template ("Tahoma" 11).
QFont DialogFont();

// The smallest font a text is fitted with.
inline constexpr int kSmallestTextPixels = 9;

// How a text is drawn in a box width x height pixels (height 0: as high as
// it takes): in `font` when it fits (a wrapping text on as many lines as the
// box holds, also broken after a backslash or "/" and before "("), else in the same
// face a pixel smaller at a time, down to `smallest` pixels (0: three
// quarters of its height, kSmallestTextPixels at the least). A one-line text
// still too wide is cut in the middle, so that both its start and its end
// stay (the end is what tells "... (A)" from "... (B)"); a wrapped one keeps
// its words whole. `flags` are the drawText flags (Qt::TextWordWrap,
// Qt::TextSingleLine, Qt::TextShowMnemonic count).
struct FittedText {
    QFont font;
    // What to draw: the text, cut in the middle, or with its extra breaks
    // (zero-width spaces).
    QString text;
    // Not shown whole: cut in the middle, or wrapped onto more lines than
    // the box holds.
    bool cut = false;
};
FittedText FitText(const QFont& font, const QString& text, int width, int flags = 0, int height = 0,
                   int smallest = 0);
