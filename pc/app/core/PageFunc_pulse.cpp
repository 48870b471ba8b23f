// The measured pulse shape of the current record, drawn over the pulse masks.
#include "DataFunc.h"
#include "PageFunc.h"
#include "u_display_records.h"

#include <stdexcept>

namespace {

constexpr int kShapePoints = 100;
constexpr int kDigitsPerPoint = 4;
// This model stores its shape at 3/5 of the others' scale.
constexpr int kScaledShapeModel = 38;

// The value of 4 hex digits (nothing else: no sign, blank or prefix), -1 otherwise.
int pointValue(QStringView digits)
{
    int v = 0;
    for (const QChar c : digits) {
        const int d = QStringView(u"0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

} // namespace

void TSpecialValue::PulseShapePoints(const QString& text, int n, double a, double b)
{
    if (n == 0)
        return;
    const QString shape = text.trimmed();
    if (shape.isEmpty()) {
        PulsePoints.clear();
        return;
    }
    if (shape.size() != kShapePoints * kDigitsPerPoint)
        throw std::invalid_argument(QStringLiteral("The pulse shape has %1 characters, 400 were expected")
                                        .arg(shape.size())
                                        .toStdString());
    const bool scaled = GetDataFunc().GetMachineType(TPublicInfo.Bianh) == kScaledShapeModel;
    const double scale = (a - b) / n / 2;
    std::vector<TPulsePoint> points(kShapePoints);
    for (int i = 0; i < kShapePoints; ++i) {
        const int v = pointValue(QStringView(shape).mid(i * kDigitsPerPoint, kDigitsPerPoint));
        if (v < 0)
            throw std::invalid_argument(
                QStringLiteral("Point %1 of the pulse shape is not a hexadecimal number")
                    .arg(i + 1)
                    .toStdString());
        double amplitude = ((v - 128) / 10.0 - 2) * scale - b;
        if (scaled)
            amplitude = amplitude * 5 / 3;
        points[i] = {(i + 1) / 10.0 * 50 - 250, amplitude};
    }
    // Each point takes the next one's amplitude; the last keeps its own.
    for (int i = 0; i + 1 < kShapePoints; ++i)
        points[i].amplitude = points[i + 1].amplitude;
    PulsePoints = std::move(points);
}
