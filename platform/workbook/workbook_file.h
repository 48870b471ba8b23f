#pragma once
// Workbook files (saved reports ".cll" and templates ".bpl"): a header line
// "QVCELL <version> <body length>" and a UTF-8 JSON body, pictures embedded as
// PNG in base64. Loading is bounded and all or nothing.
#include "cell_model.h"

namespace qv::wb {

inline constexpr int kFormatVersion = 1;
inline constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
inline constexpr qint64 kMaxPictureFileBytes = 16 * 1024 * 1024;
inline constexpr int kMaxSheets = 256;
inline constexpr int kMaxColumns = 256;
inline constexpr int kMaxRows = 10000;
inline constexpr int kMaxCellsPerBook = 1000000;
inline constexpr int kMaxImages = 256;
inline constexpr int kMaxImageSide = 4096;
inline constexpr int kMaxTableEntries = 1024;
inline constexpr int kMaxText = 32767;
inline constexpr int kMaxLabel = 255;
inline constexpr int kMaxExtent = 4096; // pixels of a row or column

// Parses a workbook from bytes (the name goes into the reason).
bool parseBook(const QByteArray& bytes, const QString& name, Book* out, QString* error);
QByteArray serializeBook(const Book& book);
bool loadBook(const QString& path, Book* out, QString* error);
// Written whole through a temporary file; false with a reason on failure.
bool saveBook(const Book& book, const QString& path, QString* error);
// The whole file, refused when it is longer than `max` bytes.
bool readBounded(const QString& path, qint64 max, QByteArray* out, QString* error);
// A picture file (BMP, PNG, JPEG) of bounded size and dimensions.
bool readPictureFile(const QString& path, QImage* out, QString* error);
bool decodePicture(const QByteArray& bytes, const QString& name, QImage* out, QString* error);

} // namespace qv::wb
