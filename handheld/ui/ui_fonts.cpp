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

constexpr int kSmallestFittedPixels = 9;

int pixelSizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// The width the text takes when drawn with these flags in a box this wide
// (a word longer than the box sticks out of it).
int drawnWidth(const QFont& font, const QString& text, int width, int flags)
{
    const QFontMetrics fm(font);
    return fm.boundingRect(QRect(0, 0, std::max(width, 1), INT_MAX / 2), flags, text).width();
}

} // namespace

FittedText FitText(const QFont& font, const QString& text, int width, int flags)
{
    FittedText fitted{font, text, false};
    if (text.isEmpty() || drawnWidth(font, text, width, flags) <= width)
        return fitted;
    const int pixels = pixelSizeOf(font);
    const int smallest = std::max(kSmallestFittedPixels, static_cast<int>(std::lround(pixels * 0.75)));
    for (int size = pixels - 1; size >= smallest; --size) {
        fitted.font.setPixelSize(size);
        if (drawnWidth(fitted.font, text, width, flags) <= width)
            return fitted;
    }
    if (smallest >= pixels)
        fitted.font = font;
    const bool wraps = (flags & Qt::TextWordWrap) && !(flags & Qt::TextSingleLine);
    if (!wraps) {
        fitted.text = QFontMetrics(fitted.font).elidedText(text, Qt::ElideMiddle, std::max(width, 0), flags & Qt::TextShowMnemonic);
        fitted.cut = fitted.text != text;
    }
    return fitted;
}
