// The key tables of the E1 and VF-channel menus, without a window.
#include "e1_menu_tables.h"
#include "key_driver.h"

#include <gtest/gtest.h>

#include <array>

using namespace e1menu;

// Rows are codes 9 to 16 in reading order on the 2 x 4 grid, with columns for Up, Down, Left and
// Right. For example, code 9 Up wraps to 15 in the same column of the bottom row, and Left wraps
// to 16.
TEST(E1MenuKeys, EveryCodeMovesAsTheGridSays)
{
    // Per code 9..16: Up, Down, Left, Right.
    constexpr std::array<std::array<int, 4>, 8> kTable{{
        {15, 11, 16, 10},
        {16, 12, 9, 11},
        {9, 13, 10, 12},
        {10, 14, 11, 13},
        {11, 15, 12, 14},
        {12, 16, 13, 15},
        {13, 9, 14, 16},
        {14, 10, 15, 9},
    }};
    constexpr std::array<int, 4> kKeys{qv::KeyUp, qv::KeyDown, qv::KeyLeft, qv::KeyRight};
    for (int code = 9; code <= 16; ++code)
        for (std::size_t k = 0; k < kKeys.size(); ++k)
            EXPECT_EQ(E1NextCode(code, kKeys[k]), kTable[code - 9][k]) << "code " << code << " key " << kKeys[k];
}

TEST(E1MenuKeys, OkOtherKeysAndCodesOutsideTheMenuStay)
{
    // OK and other values not tested as movement keys leave 12 where it is.
    for (int key : {int(qv::KeyOk), 0, 15, 23, 99})
        EXPECT_EQ(E1NextCode(12, key), 12) << key;
    // Codes outside 9 to 16, including the VF menu's 27, stay put even for movement keys.
    for (int code : {-1, 8, 17, 27})
        for (int key : {qv::KeyUp, qv::KeyDown, qv::KeyLeft, qv::KeyRight})
            EXPECT_EQ(E1NextCode(code, key), code) << code;
}

TEST(PCMMenuKeys, UpAndDownToggleLeftAndRightDoNothing)
{
    for (int key : {qv::KeyUp, qv::KeyDown}) {
        EXPECT_EQ(PCMNextCode(27, key), 28);
        EXPECT_EQ(PCMNextCode(28, key), 27);
        // -1 belongs to neither entry of the pair, so it stays.
        EXPECT_EQ(PCMNextCode(-1, key), -1);
    }
    for (int key : {qv::KeyLeft, qv::KeyRight, qv::KeyOk})
        for (int code : {27, 28})
            EXPECT_EQ(PCMNextCode(code, key), code);
}
