#pragma once
// Reader of the BMP pictures the handheld shows (logo, farewell picture).
// Uncompressed pictures of 1, 4, 8, 24 or 32 bits per pixel, bottom-up or
// top-down. Every header field is checked against the file before any pixel is
// read: a picture that does not fit its file is refused with a plain reason.
#include <QByteArray>
#include <QImage>
#include <QString>

// The picture, or a null image with *error set.
QImage DecodeBmp(const QByteArray& file, QString* error = nullptr);
// Reads and decodes a file; a file larger than 64 MiB is refused unread.
QImage LoadBmpFile(const QString& path, QString* error = nullptr);
