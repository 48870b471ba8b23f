// The VF-channel editors as the set-up pages open them through the dialog
// pop-up runner: the editor each frame structure gets, on line A's objects,
// and the picker's selection and CCS flag handed back on OK only.
#include "setup_popups.h"

#include "CE1Line.h"
#include "fresh_hardware.h"
#include "hh_dialog.h"
#include "setting_editors.h"
#include "ts16_editors.h"
#include "vf_word_editors.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Keeps the template of the modal window the next call opens, taps the
// button `first` there (0 for none) and ends it with `result`.
void endNextModal(int& templateId, int result, int first = 0)
{
    QTimer::singleShot(0, [&templateId, result, first] {
        auto* d = dynamic_cast<HhDialog*>(QApplication::activeModalWidget());
        if (!d) {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        templateId = d->TemplateId();
        if (QWidget* b = d->GetDlgItem(first))
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        qv::sendMessage(d, WM_COMMAND, static_cast<qv::WPARAM>(result), 0);
    });
}

} // namespace

TEST(VfEditorPopups, EachFrameStructureOpensItsEditorOnTheLinesObjects)
{
    FreshHardware hw(0);
    CE1Line& a = CE1Line::GetLineA();
    DialogSetupPopups popups(nullptr);
    struct Case {
        std::uint8_t frame;
        int words, ts16;
    };
    const Case cases[] = {{1, CSetFASDlg::kTemplate, CSetTsDlg::kTemplate},
                          {2, CSetFasCrc4Dlg::kTemplate, CSetTsDlg::kTemplate},
                          {3, CSetFasCrc4Dlg::kTemplate, CSetTsDlg::kTemplate},
                          {4, CSetFASDlg::kTemplate, CSetTsDlg::kTemplate}};
    for (const Case& c : cases) {
        int opened = 0;
        endNextModal(opened, IDCANCEL);
        popups.FrameWords(a.GetFrameWords(), c.frame);
        EXPECT_EQ(opened, c.words) << int(c.frame);
        opened = 0;
        endNextModal(opened, IDCANCEL);
        popups.Ts16(a.GetTs16Settings(), c.frame);
        EXPECT_EQ(opened, c.ts16) << int(c.frame);
    }
}

TEST(VfEditorPopups, TimeslotPickerHandsBackSlotsAndCcsOnOkOnly)
{
    DialogSetupPopups popups(nullptr);
    PcmSlotsValue preset;
    preset.ccs = 1;
    int opened = 0;
    endNextModal(opened, IDCANCEL);
    EXPECT_EQ(popups.PcmSlots(3, preset), std::nullopt);
    EXPECT_EQ(opened, CSetSlotsForPCMDlg::kTemplate);

    // "Выбрать все" under PCM31CRC with CCS: every slot but TS0 and TS16.
    endNextModal(opened, IDOK, PcmSlotsModel::kSelectAll);
    const std::optional<PcmSlotsValue> v = popups.PcmSlots(3, preset);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->ccs, 1);
    for (int t = 0; t < 32; ++t)
        EXPECT_EQ(v->timeslots[static_cast<std::size_t>(t)], t == 0 || t == 16 ? 0 : 1) << t;
}
