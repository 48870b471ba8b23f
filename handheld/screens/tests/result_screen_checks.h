#pragma once
// What the result screens' tests read off a screen: a list's column, the
// settings list that a Settings button opens, and a bounded wait for the
// window timers (which look at the virtual clock in real time).
#include "CSkinButton.h"
#include "list_ctrl.h"
#include "result_list_page.h"
#include "ui_test_util.h"
#include "view_set_dlg.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QTest>

#include <functional>

inline bool WaitUntil(const std::function<bool()>& cond)
{
    QDeadlineTimer deadline(10000);
    while (!cond() && !deadline.hasExpired())
        QTest::qWait(5);
    return cond();
}

inline QStringList ListColumn(const CResultListPage* page, int col)
{
    QStringList out;
    for (int r = 0; r < page->GetList()->GetItemCount(); ++r)
        out << page->GetList()->GetItemText(r, col);
    return out;
}

// Every text of the settings list that the button settingsId opens.
inline QStringList SettingsListTexts(HhDialog& screen, int settingsId)
{
    QStringList cells;
    whenModal<CViewSetDlg>([&](CViewSetDlg& d) {
        const auto* list = d.Item<HhListCtrl>(CViewSetDlg::kListId);
        for (int r = 0; r < list->GetItemCount(); ++r)
            for (int c = 0; c < list->GetColumnCount(); ++c)
                cells << list->GetItemText(r, c);
        d.EndDialog(IDOK);
    });
    screen.Item<CSkinButton>(settingsId)->click();
    return cells;
}
