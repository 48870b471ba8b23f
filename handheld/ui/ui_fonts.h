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

// How a text is drawn in a box of the given width: in `font` when it fits,
// else in the same face a pixel smaller at a time, down to three quarters of
// its height (9 pixels at the least). A one-line text still too wide is cut
// in the middle, so that both its start and its end stay (the end is what
// tells "... (A)" from "... (B)"); a wrapped one keeps its words whole.
// `flags` are the drawText flags (Qt::TextWordWrap, Qt::TextSingleLine,
// Qt::TextShowMnemonic count).
struct FittedText {
    QFont font;
    QString text;
    bool cut = false;
};
FittedText FitText(const QFont& font, const QString& text, int width, int flags = 0);
