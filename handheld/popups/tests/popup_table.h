#pragma once
// Every member of the pop-up family (and the variants its flags and setters
// give) with what it must show, written out from the member table: title,
// rows from the top and the value each row stands for.
#include "popup_choices.h"

#include <functional>
#include <memory>
#include <vector>

class CSettingPopupDlg;

struct PopupMember {
    const char* name;
    std::function<PopupChoices()> make;
    // The pop-up with the same arguments and setters (its value still to set).
    std::function<std::unique_ptr<CSettingPopupDlg>()> dialog;
    QString title;
    QStringList rows;
    std::vector<int> values;
    bool keys;
};

const std::vector<PopupMember>& PopupMembers();
