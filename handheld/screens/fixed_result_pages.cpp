/*
 * Gives the caption and the wrap-around neighbours of pages 1 to PageCount over a borrowed span of
 * string ids; with three ids, Next(3) is 1 and Title(2) ends in "(2/3)".
 */
#include "fixed_result_pages.h"

#include "printf_text.h"
#include "string_table.h"

QString FixedResultPages::Title(int n) const
{
    if (n < 1 || n > PageCount())
        return {};
    return LoadStringById(titleIds_[static_cast<std::size_t>(n - 1)]) + PrintfText("(%d/%d)", n, PageCount());
}

int FixedResultPages::Previous(int n) const
{
    return n - 1 < 1 ? PageCount() : n - 1;
}

int FixedResultPages::Next(int n) const
{
    return n + 1 > PageCount() ? 1 : n + 1;
}
