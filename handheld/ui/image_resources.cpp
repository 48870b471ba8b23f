/*
 * Gives the handheld's pictures by numeric id as pixmaps. LoadImageById first looks for a resource
 * file named after the id, PNG before BMP, and returns whatever that file loads to. Only when
 * neither file exists does it search kDrawn and paint the matching entry, using its draw function,
 * into a transparent pixmap of the entry's width and height. Each draw function paints in that
 * pixmap's own pixel coordinates, so its shapes must stay inside the size listed beside it in
 * kDrawn.
 */
#include "image_resources.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

using DrawFn = void (*)(QPainter&);

// One painted fallback: the id it answers, the pixmap size its draw function expects, and the
// function itself.
struct DrawnPicture {
    int id;
    int width;
    int height;
    DrawFn draw;
};

void pencil(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the origin to the middle of the 32 by 32 pixmap and turns it, so the pencil is drawn
    // lying along the x axis and appears diagonal.
    p.translate(16, 16);
    p.rotate(-45);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xF2, 0xC1, 0x2E));
    p.drawRect(QRectF(-8, -3.5, 17, 7)); // shaft
    p.setBrush(QColor(0xE8, 0x8C, 0xA0));
    p.drawRect(QRectF(9, -3.5, 4, 7)); // eraser
    p.setBrush(QColor(0xF5, 0xDE, 0xB3));
    QPainterPath tip;
    tip.moveTo(-8, -3.5);
    tip.lineTo(-14, 0);
    tip.lineTo(-8, 3.5);
    tip.closeSubpath();
    p.drawPath(tip);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(-13, 0), 1, 1);
}

// Both carets fill the same 17 by 17 area; left puts the tip at x 3, otherwise the tip is at x 14.
void triangle(QPainter& p, bool left)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPolygonF shape =
        left ? QPolygonF{{3, 8.5}, {13, 2}, {13, 15}} : QPolygonF{{14, 8.5}, {4, 2}, {4, 15}};
    p.drawPolygon(shape);
}

void caretLeft(QPainter& p)
{
    triangle(p, true);
}
void caretRight(QPainter& p)
{
    triangle(p, false);
}

void backspaceArrow(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(2, 8, 14, 8);
    p.drawLine(2, 8, 6, 4);
    p.drawLine(2, 8, 6, 12);
}

void bubble(QPainter& p, QChar mark)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x40, 0x90), 1.5));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.addEllipse(QRectF(2, 2, 28, 22));
    QPainterPath tail;
    tail.moveTo(8, 20);
    tail.lineTo(5, 30);
    tail.lineTo(15, 23);
    // Uniting the ellipse with the tail gives one outline, so no stroke crosses the place where
    // the tail meets the bubble.
    p.drawPath(path.united(tail));
    QFont f;
    f.setPixelSize(16);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x40, 0xC0));
    p.drawText(QRectF(2, 2, 28, 22), Qt::AlignCenter, QString(mark));
}

void information(QPainter& p)
{
    bubble(p, QLatin1Char('i'));
}
void question(QPainter& p)
{
    bubble(p, QLatin1Char('?'));
}

void warning(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xFF, 0xD7, 0x00));
    p.drawPolygon(QPolygonF{{16, 2}, {30, 29}, {2, 29}});
    p.setBrush(Qt::black);
    p.drawRect(QRectF(15, 10, 2, 11));
    p.drawRect(QRectF(15, 24, 2, 2));
}

void error(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0, 0), 1));
    p.setBrush(QColor(0xE0, 0x10, 0x10));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

constexpr std::array<DrawnPicture, 8> kDrawn{{
    {175, 32, 32, pencil},
    {186, 17, 17, caretLeft},
    {187, 17, 17, caretRight},
    {277, 32, 32, information},
    {278, 32, 32, question},
    {279, 32, 32, warning},
    {280, 32, 32, error},
    {528, 16, 16, backspaceArrow},
}};

} // namespace

QPixmap LoadImageById(int id)
{
    for (const char* ext : {"png", "bmp"}) {
        const QString path = QStringLiteral(":/handheld/images/%1.%2").arg(id).arg(QLatin1String(ext));
        if (QFile::exists(path))
            return QPixmap(path);
    }
    for (const DrawnPicture& d : kDrawn) {
        if (d.id != id)
            continue;
        QPixmap pixmap(d.width, d.height);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        d.draw(p);
        return pixmap;
    }
    return {};
}
