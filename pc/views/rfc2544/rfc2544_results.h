#pragma once
// The RFC 2544 window's result lists and charts as data: for each page the
// rows, the chart points and what shows. The window copies them into its
// lists and charts; a unit change computes them again.
#include "rfc2544_record.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace rfc2544 {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct ResultPage {
    bool filled = false;      // this fill wrote the page (list emptied first)
    bool shown = false;       // frame-loss size page: its tab shows
    bool chartVisible = true;
    QString pageCaption;      // frame-loss size tab caption when set
    QString chartTitle;       // frame-loss chart title when set
    QString rateColumn;       // caption of the second column when set
    std::vector<QStringList> rows;
    std::vector<Point> up, down, threshold;
    std::vector<Point> minimum, maximum, average; // latency series
};

struct Results {
    ResultPage throughput;
    std::array<ResultPage, kSizeCount> loss;
    ResultPage latency, backToBack;
    // The unit the throughput rows were written in, or -2 when no row was.
    int throughputUnit = -2;
};

// Throughput units of the unit box.
enum Unit { kFps = 0, kKbps = 1, kMbps = 2 };

// The value of `fps` frames per second of `size` bytes in the unit, as drawn.
double ThroughputValue(std::int64_t fps, std::int32_t size, int unit);
// The same as the list shows it ("148809 fps", "99999.6 kbps", "100.0 Mbps").
QString ThroughputText(std::int64_t fps, std::int32_t size, int unit);

// The threshold column of a line rate in bit/s: 0, 1, 2 for 10, 100 and
// 1000 Mbit/s, -1 for any other rate.
int RateColumn(double bitsPerSecond);

// The loads of the frame-loss steps in percent, from 100 down.
std::vector<int> LossLoads(std::uint8_t step);

Results ResultTables(const Record& r, int unit);

} // namespace rfc2544
