#pragma once
// What the guide's window tests share: the shipped program folder and the
// item check boxes of page 0 in item order.
#include <QString>
#include <QtGlobal>

// The shipped program folder; a test that runs again as another user gives
// that process a copy it can read (QV_SHIPPED_HOME): the checkout may be closed to it.
inline const QString kShipped = qEnvironmentVariableIsSet("QV_SHIPPED_HOME")
                                    ? qEnvironmentVariable("QV_SHIPPED_HOME")
                                    : QStringLiteral(QV_SOURCE_DIR "/data/pc/home");

inline const char* const kItemBoxes[] = {
    "chk_level_use",         "chk_freq_trait_use",  "chk_Level_trait_use",  "chk_Total_distortion_use",
    "chk_Noise_use",         "chk_Crosstalk_use",   "chk_Return_loss_use",  "chk_Conver_loss_use",
    "chk_Transfer_loss_use", "chk_Group_delay_use", "chk_GD_distortion_use"};
