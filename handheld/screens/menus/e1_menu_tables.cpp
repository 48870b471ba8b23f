#include "e1_menu_tables.h"

#include "key_driver.h"

namespace e1menu {

int E1NextCode(int current, int key)
{
    if (current < 9 || current > 16)
        return current;
    const int i = current - 9; // reading order: row i / 2, column i % 2
    switch (key) {
    case qv::KeyUp: // one row up in the column, the top row wraps to the bottom
        return 9 + (i + 6) % 8;
    case qv::KeyDown:
        return 9 + (i + 2) % 8;
    case qv::KeyLeft: // one back in reading order, wrapping
        return 9 + (i + 7) % 8;
    case qv::KeyRight:
        return 9 + (i + 1) % 8;
    default:
        return current;
    }
}

namespace {

// Up and Down both move to the other entry of a two-entry menu.
int otherOfPair(int current, int key, int first, int second)
{
    if ((key == qv::KeyUp || key == qv::KeyDown) && (current == first || current == second))
        return current == first ? second : first;
    return current;
}

} // namespace

int PCMNextCode(int current, int key)
{
    return otherOfPair(current, key, 27, 28);
}

int DelayNextCode(int current, int key)
{
    return otherOfPair(current, key, 17, 18);
}

} // namespace e1menu
