#pragma once
// Helpers of the UI kit's tests: offscreen renders and driving modal dialogs.
#include "sys_colors.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

// The widget painted over a background of the sentinel colour; pixels the
// widget leaves alone keep it.
inline QImage renderOver(QWidget& w, QColor sentinel = QColor(0x12, 0x34, 0x56))
{
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(sentinel);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// System colour `index` as an RGB value.
inline QRgb sys(int index)
{
    return ToQColor(GetSysColor(index)).rgb() & 0xFFFFFF;
}

inline QRgb rgbAt(const QImage& img, int x, int y)
{
    return img.pixel(x, y) & 0xFFFFFF;
}

// Runs step on the modal dialog in front once the loop runs (T is its class).
template <class T> void whenModal(std::function<void(T&)> step)
{
    QTimer::singleShot(0, [step] {
        if (auto* d = dynamic_cast<T*>(QApplication::activeModalWidget()))
            step(*d);
        else if (auto* w = QApplication::activeModalWidget())
            w->close();
    });
}
