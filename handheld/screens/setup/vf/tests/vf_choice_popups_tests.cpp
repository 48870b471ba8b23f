// The set-up page's one-value pop-ups as the dialogs answer them: each made
// with the page's values, opened on the preset, which OK keeps when no row
// is chosen (the frame pop-up opened on an unframed set among them).
#include "popup_choices.h"
#include "setting_popups.h"
#include "setup_popups.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

TEST(VfChoicePopups, DialogsGetThePagesValuesAndKeepThePresetOnOk)
{
    struct Case {
        ChoiceAsk ask;
        PopupChoices expected;
    };
    const Case cases[] = {
        {{SetupChoice::ErrorType, 2, 1, 2, 6}, popups::SetErrorType(1, 2, 6)},
        {{SetupChoice::ErrorType, 1, 0, 4, 0}, popups::SetErrorType(0, 4, 0)},
        {{SetupChoice::IntertAlarn, 6, 4}, popups::SetIntertAlarn(4)},
        {{SetupChoice::FrameType, 0, 1}, popups::SetFrameType(1)},
    };
    DialogSetupPopups dialogs(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ask.popup));
        QStringList rows;
        QTimer::singleShot(0, [&rows] {
            auto* d = dynamic_cast<CSettingPopupDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            rows = d->Choices().RowTexts();
            qv::sendMessage(d, WM_COMMAND, static_cast<qv::WPARAM>(IDOK), 0);
        });
        EXPECT_EQ(dialogs.Choose(c.ask), c.ask.preset);
        EXPECT_EQ(rows, c.expected.RowTexts());
        EXPECT_FALSE(rows.isEmpty());
    }
}
