#pragma once
// An enhanced metafile holding one picture: the header record, one
// StretchDIBits record with the picture as a 24-bit bottom-up bitmap, and the
// end-of-file record. Other programs open it like any metafile.
#include <QByteArray>

class QImage;

namespace qv {

// The reference device the frame is measured on: 96 pixels per inch.
constexpr int kEmfDpi = 96;

QByteArray emfFromImage(const QImage& image);

} // namespace qv
