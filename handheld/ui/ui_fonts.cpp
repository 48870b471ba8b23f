#include "ui_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

namespace {

// The faces of the look, and files that hold a face with the same metrics on a
// desktop whose font configuration does not list it (Debian's fonts-wine puts
// its Tahoma, with Cyrillic, outside the font folders). Another face would
// stand in with other widths, and texts measured for the device would no
// longer fit their places.
struct FaceFile {
    const char* face;
    const char* path;
};
constexpr FaceFile kFaceFiles[] = {
    {"Tahoma", "/usr/share/wine/fonts/tahoma.ttf"},
    {"Tahoma", "/usr/share/wine/fonts/tahomabd.ttf"},
};

void addMissingFaces()
{
    static std::once_flag once;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    std::call_once(once, [] {
        QStringList missing;
        for (const FaceFile& f : kFaceFiles)
            if (!QFontDatabase::hasFamily(QLatin1String(f.face)))
                missing << QLatin1String(f.face);
        for (const FaceFile& f : kFaceFiles)
            if (missing.contains(QLatin1String(f.face)))
                QFontDatabase::addApplicationFont(QLatin1String(f.path));
    });
}

// Tahoma is the device's face; on a desktop without it the nearest sans face stands in.
QStringList facesFor(const QString& face)
{
    QStringList faces;
    if (!face.isEmpty())
        faces << face;
    if (!faces.contains(QStringLiteral("Tahoma")))
        faces << QStringLiteral("Tahoma");
    faces << QStringLiteral("DejaVu Sans") << QStringLiteral("Sans Serif");
    return faces;
}

} // namespace

QFont FontFromLogFont(const LogFont& lf)
{
    addMissingFaces();
    QFont font;
    font.setFamilies(facesFor(lf.faceName));
    // A positive height is the cell height, about 1.2 character heights.
    const int pixels = lf.height < 0 ? -lf.height : static_cast<int>(std::lround(lf.height / 1.2));
    font.setPixelSize(pixels > 0 ? pixels : 15);
    font.setWeight(lf.weight >= 600 ? QFont::Bold : QFont::Normal);
    return font;
}

LogFont SystemLogFont()
{
    return LogFont{-15, 0, 400, QStringLiteral("Tahoma")};
}

QFont DialogFont()
{
    return FontFromLogFont(LogFont{-15, 0, 400, QStringLiteral("Tahoma")});
}

namespace {

int pixelSizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// The size the text takes when drawn with these flags in a box this wide (a
// word longer than the box sticks out of it).
QSize drawnSize(const QFont& font, const QString& text, int width, int flags)
{
    const QFontMetrics fm(font);
    return fm.boundingRect(QRect(0, 0, std::max(width, 1), INT_MAX / 2), flags, text).size();
}

bool fitsBox(const QFont& font, const QString& text, int width, int height, int flags)
{
    const QSize drawn = drawnSize(font, text, width, flags);
    return drawn.width() <= width && (height <= 0 || drawn.height() <= height);
}

// The text with a break allowed after a backslash or "/" and before "(" (as in
// "приемника\восходящий" or "Кодирование(A)"), where line breaking finds none.
QString withBreaks(const QString& text)
{
    constexpr QChar kBreak(0x200B);
    QString out;
    out.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('(') && i > 0 && !text[i - 1].isSpace())
            out += kBreak;
        out += c;
        if ((c == QLatin1Char('\\') || c == QLatin1Char('/')) && i + 1 < text.size() &&
            !text[i + 1].isSpace())
            out += kBreak;
    }
    return out;
}

} // namespace

FittedText FitText(const QFont& font, const QString& text, int width, int flags, int height, int smallest)
{
    const bool wraps = (flags & Qt::TextWordWrap) && !(flags & Qt::TextSingleLine);
    FittedText fitted{font, text, false};
    if (text.isEmpty() || fitsBox(font, text, width, height, flags))
        return fitted;
    const QString shown = wraps ? withBreaks(text) : text;
    fitted.text = shown;
    if (shown != text && fitsBox(font, shown, width, height, flags))
        return fitted;
    const int pixels = pixelSizeOf(font);
    if (smallest <= 0)
        smallest = std::max(kSmallestTextPixels, static_cast<int>(std::lround(pixels * 0.75)));
    for (int size = pixels - 1; size >= smallest; --size) {
        fitted.font.setPixelSize(size);
        if (fitsBox(fitted.font, shown, width, height, flags))
            return fitted;
    }
    if (smallest >= pixels)
        fitted.font = font;
    if (!wraps)
        fitted.text =
            QFontMetrics(fitted.font)
                .elidedText(text, Qt::ElideMiddle, std::max(width, 0), flags & Qt::TextShowMnemonic);
    fitted.cut = (!wraps && fitted.text != text) || !fitsBox(fitted.font, fitted.text, width, height, flags);
    return fitted;
}
