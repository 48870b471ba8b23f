/*
 * Lists every key of a template file as X-macros: each section macro takes the caller's F and
 * expands to one F(kind, key, default) per key in file order, and QV_TPL_SECTIONS takes S and
 * pairs each section name with a selector. Mask keys come in pairs from QV_TPL_MASK, whose ##
 * pastes the prefix onto _point_num and _points. A key name is unique only within its section:
 * AA4L_up_points is Dbl in Level, Int in Group_delay and Str in Frequency_trait, so a key's kind
 * is known only together with its section. Total_distortion and Total_distortion_zs both carry
 * selector 6.
 */
#pragma once
// The keys of a template file with their types and defaults: one list per
// section, in file order. TTemplate's fields and the table that reads and
// writes them are both made from these lists.
//
// F(kind, key, default): kind Int (32-bit integer), Dbl (double), Dt
// (date-time, days since 1899-12-30) or Str (text; point and test-point
// lists are texts).

// clang-format off

// A mask: the number of its points, then the points ("x,y;x,y").
#define QV_TPL_MASK(F, p) F(Int, p##_point_num, 0) F(Str, p##_points, "")

// All sixteen masks at two keys each, 32 keys: for each prefix AA, AD, DA and DD, the 4L up and
// down masks come before the 2L ones, and this is the order the keys take in the section.
#define QV_TPL_MASKS_UP_DOWN_ALL(F)                                                                          \
    QV_TPL_MASK(F, AA4L_up) QV_TPL_MASK(F, AA4L_down) QV_TPL_MASK(F, AA2L_up) QV_TPL_MASK(F, AA2L_down)       \
    QV_TPL_MASK(F, AD4L_up) QV_TPL_MASK(F, AD4L_down) QV_TPL_MASK(F, AD2L_up) QV_TPL_MASK(F, AD2L_down)       \
    QV_TPL_MASK(F, DA4L_up) QV_TPL_MASK(F, DA4L_down) QV_TPL_MASK(F, DA2L_up) QV_TPL_MASK(F, DA2L_down)       \
    QV_TPL_MASK(F, DD4L_up) QV_TPL_MASK(F, DD4L_down) QV_TPL_MASK(F, DD2L_up) QV_TPL_MASK(F, DD2L_down)
// Only the two AA down masks, four keys; Return_loss, Conversion_loss and Transfer_loss expand
// just these.
#define QV_TPL_MASKS_DOWN_AA(F) QV_TPL_MASK(F, AA4L_down) QV_TPL_MASK(F, AA2L_down)
// Built on the AA list, so the down masks keep the order AA4L, AA2L, AD4L, AD2L, DA4L, DA2L: six
// masks, twelve keys, used by Group_delay_distortion.
#define QV_TPL_MASKS_DOWN_AA_AD_DA(F)                                                                        \
    QV_TPL_MASKS_DOWN_AA(F) QV_TPL_MASK(F, AD4L_down) QV_TPL_MASK(F, AD2L_down) QV_TPL_MASK(F, DA4L_down)      \
    QV_TPL_MASK(F, DA2L_down)
// Adds the two DD masks after the other six, giving all eight down masks (16 keys) and no up mask;
// both distortion sections use it. A change to the order in any of the nested lists changes the
// key order of every section that expands them.
#define QV_TPL_MASKS_DOWN_ALL(F)                                                                             \
    QV_TPL_MASKS_DOWN_AA_AD_DA(F) QV_TPL_MASK(F, DD4L_down) QV_TPL_MASK(F, DD2L_down)

// The head shared by the point-mask sections.
#define QV_TPL_POINT_HEAD(F, seriesNum, sum, str, templateType)                                              \
    F(Int, point_mode, 1)                                                                                    \
    F(Int, point_series_num, seriesNum)                                                                      \
    F(Int, point_1_sum, sum)                                                                                 \
    F(Str, point_1_str, str)                                                                                 \
    F(Int, point_2_sum, sum)                                                                                 \
    F(Str, point_2_str, str)                                                                                 \
    F(Int, is_point_in_line, 1)                                                                              \
    F(Int, template_type, templateType)

// is_use defaults to 1, template_name to empty and both date-times to 0, which is day zero itself.
// The ID default is one fixed text, so all files lacking the key read the same ID.
#define QV_TPL_Owner_info(F)                                                                                 \
    F(Int, is_use, 1)                                                                                        \
    F(Str, template_name, "")                                                                                \
    F(Dt, Create_dt, 0)                                                                                      \
    F(Dt, Last_Modify_dt, 0)                                                                                 \
    F(Str, ID, "AAAAAAAA-FEFE-FFFF-0000-0123456789AB")

// base_level is a double and base_frequency an integer, though both default to 65535; only the
// level may hold a fraction.
#define QV_TPL_Base(F) F(Dbl, base_level, 65535) F(Int, base_frequency, 65535)

// Here each *_points key is a single double, not a point list: one up and one down limit per mask,
// and in every default the down value is the negative of the up value (AA4L 0.6 and -0.6).
// TX_level and TX_frequency repeat the kinds and defaults of the Base keys, and is_point_in_line
// and template_type appear without the rest of the point head.
#define QV_TPL_Level(F)                                                                                      \
    F(Dbl, TX_level, 65535)                                                                                  \
    F(Int, TX_frequency, 65535)                                                                              \
    F(Int, is_point_in_line, 1)                                                                              \
    F(Int, template_type, 1)                                                                                 \
    F(Dbl, AA4L_up_points, 0.6) F(Dbl, AA4L_down_points, -0.6)                                               \
    F(Dbl, AA2L_up_points, 0.8) F(Dbl, AA2L_down_points, -0.8)                                               \
    F(Dbl, AD4L_up_points, 0.3) F(Dbl, AD4L_down_points, -0.3)                                               \
    F(Dbl, AD2L_up_points, 0.4) F(Dbl, AD2L_down_points, -0.4)                                               \
    F(Dbl, DA4L_up_points, 0.3) F(Dbl, DA4L_down_points, -0.3)                                               \
    F(Dbl, DA2L_up_points, 0.4) F(Dbl, DA2L_down_points, -0.4)                                               \
    F(Dbl, DD4L_up_points, 0.3) F(Dbl, DD4L_down_points, -0.3)                                               \
    F(Dbl, DD2L_up_points, 0.4) F(Dbl, DD2L_down_points, -0.4)

// A point head with point_series_num 2 and both point sums 0, then all 32 mask keys: 40 keys in
// all.
#define QV_TPL_Frequency_trait(F) QV_TPL_POINT_HEAD(F, 2, 0, "", 1) QV_TPL_MASKS_UP_DOWN_ALL(F)
// The same 40 keys as Frequency_trait; only point_1_sum and point_2_sum differ, defaulting to 3
// instead of 0.
#define QV_TPL_Level_trait(F) QV_TPL_POINT_HEAD(F, 2, 3, "", 1) QV_TPL_MASKS_UP_DOWN_ALL(F)
// The sine method; [Total_distortion_zs] is the noise method.
#define QV_TPL_Total_distortion(F) QV_TPL_POINT_HEAD(F, 0, 0, "", 2) QV_TPL_MASKS_DOWN_ALL(F)
// No point head: only is_point_in_line and template_type, which defaults to 0 here against 2 in
// Total_distortion, then the 16 down-mask keys.
#define QV_TPL_Total_distortion_zs(F)                                                                        \
    F(Int, is_point_in_line, 1) F(Int, template_type, 0) QV_TPL_MASKS_DOWN_ALL(F)

// judge_type 2: the limit value itself counts as inside; 1: it does not.
// Upper idle-noise limits in dBm0p.
#define QV_TPL_Noise(F)                                                                                      \
    F(Int, judge_type, 2)                                                                                    \
    F(Dbl, AA4L_up_points, -65) F(Dbl, AA2L_up_points, -65)                                                  \
    F(Dbl, AD4L_up_points, -67) F(Dbl, AD2L_up_points, -67)                                                  \
    F(Dbl, DA4L_up_points, -70) F(Dbl, DA2L_up_points, -70)                                                  \
    F(Dbl, DD4L_up_points, -70) F(Dbl, DD2L_up_points, -70)

// Go-and-return crosstalk (four-wire), then intelligible crosstalk at the far
// end (Y) and the near end (J).
#define QV_TPL_Crosstalk(F)                                                                                  \
    F(Int, judge_type, 2)                                                                                    \
    F(Dbl, AA4L_up_points, -60) F(Dbl, AD4L_up_points, -66)                                                  \
    F(Dbl, DA4L_up_points, -66) F(Dbl, DD4L_up_points, -66)                                                  \
    F(Dbl, AA4LY_up_points, -65) F(Dbl, AA4LJ_up_points, -65)                                                \
    F(Dbl, AA2LY_up_points, -65) F(Dbl, AA2LJ_up_points, -65)                                                \
    F(Dbl, AD4LY_up_points, -70) F(Dbl, AD4LJ_up_points, -73)                                                \
    F(Dbl, AD2LY_up_points, -70) F(Dbl, AD2LJ_up_points, -73)                                                \
    F(Dbl, DA4LY_up_points, -73) F(Dbl, DA4LJ_up_points, -70)                                                \
    F(Dbl, DA2LY_up_points, -73) F(Dbl, DA2LJ_up_points, -70)                                                \
    F(Dbl, DD4LY_up_points, -70) F(Dbl, DD4LJ_up_points, -73)                                                \
    F(Dbl, DD2LY_up_points, -70) F(Dbl, DD2LJ_up_points, -73)

// A point head with point_series_num 0 and template_type 1, then the AA down masks: 12 keys.
#define QV_TPL_Return_loss(F) QV_TPL_POINT_HEAD(F, 0, 0, "", 1) QV_TPL_MASKS_DOWN_AA(F)
// The same keys as Return_loss; only template_type differs, defaulting to 0.
#define QV_TPL_Conversion_loss(F) QV_TPL_POINT_HEAD(F, 0, 0, "", 0) QV_TPL_MASKS_DOWN_AA(F)
// As Conversion_loss, except that point_1_str and point_2_str default to the text "0" instead of
// empty.
#define QV_TPL_Transfer_loss(F) QV_TPL_POINT_HEAD(F, 0, 0, "0", 0) QV_TPL_MASKS_DOWN_AA(F)

// Upper group-delay limits in microseconds.
#define QV_TPL_Group_delay(F)                                                                                \
    F(Int, judge_type, 2)                                                                                    \
    F(Int, AA4L_up_points, 600) F(Int, AA2L_up_points, 750)                                                  \
    F(Int, AD4L_up_points, 360) F(Int, AD2L_up_points, 360)                                                  \
    F(Int, DA4L_up_points, 240) F(Int, DA2L_up_points, 240)

// A point head with template_type 0, then the six AA, AD and DA down masks, 20 keys; as in
// Group_delay, there is no DD key.
#define QV_TPL_Group_delay_distortion(F) QV_TPL_POINT_HEAD(F, 0, 0, "", 0) QV_TPL_MASKS_DOWN_AA_AD_DA(F)

// The signature; a file without it reads 32 zeros.
#define QV_TPL_CODING(F) F(Str, MD5, "00000000000000000000000000000000")

// S(section, selector), in file order.
#define QV_TPL_SECTIONS(S)                                                                                   \
    S(Owner_info, 2)                                                                                         \
    S(Base, 1)                                                                                               \
    S(Level, 3)                                                                                              \
    S(Frequency_trait, 4)                                                                                    \
    S(Level_trait, 5)                                                                                        \
    S(Total_distortion, 6)                                                                                   \
    S(Total_distortion_zs, 6)                                                                                \
    S(Noise, 7)                                                                                              \
    S(Crosstalk, 8)                                                                                          \
    S(Return_loss, 9)                                                                                        \
    S(Conversion_loss, 10)                                                                                   \
    S(Transfer_loss, 11)                                                                                     \
    S(Group_delay, 12)                                                                                       \
    S(Group_delay_distortion, 13)                                                                            \
    S(CODING, 14)

// clang-format on
