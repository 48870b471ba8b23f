#pragma once
// Helpers the report block tests share.
#include "cell_model.h"

#include <QString>

#include <vector>

inline QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The rows hidden on a sheet of the workbook, in order.
inline std::vector<int> hiddenRows(const qv::wb::TCell& c, int sheet = 0)
{
    const auto& h = c.sheet(sheet)->hiddenRows;
    return {h.begin(), h.end()};
}
