#include "ui_fonts.h"

#include <QStringList>

#include <cmath>

namespace {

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
