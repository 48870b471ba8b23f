#include "ui_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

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
