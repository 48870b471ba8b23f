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

int PCMNextCode(int current, int key)
{
    if ((key == qv::KeyUp || key == qv::KeyDown) && (current == 27 || current == 28))
        return current == 27 ? 28 : 27;
    return current;
}

} // namespace e1menu
