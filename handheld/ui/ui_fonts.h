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
