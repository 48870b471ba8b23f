// The VF-channel set-up page: the alarm caption, the framed-only structure
// list with the resets after a framing or alarm choice, the one- or two-page
// settings dialog and Start.
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "modal_runner.h"
#include "pcm_set_base_dlg.h"
#include "pcm_set_pages.h"
#include "vf_fakes.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using M = PcmSetBaseModel;

// Reads a caption from the model's controls; no widget is involved.
QString caption(const M& m, int id)
{
    return m.Controls().At(id).text;
}

} // namespace

TEST_F(VfSetupTest, FrameStructureChoiceSetsBackWordsErrorsAndAlarm)
{
    // Each case holds the framing before, the error type in the engine, the framing chosen and the
    // expected engine calls in order.
    struct Case {
        const char* what;
        std::uint8_t frameBefore, errorType, chosen;
        QStringList calls;
    };
    // Every framing choice sends these after SetFrameType, even when the framing does not change.
    const QStringList resets = {"ApplyFrameWords(0)", "ApplyTs16Settings(0)", "SetErrorMode(2)", "SetAlarmType(0)"};
    // Framings 1 and 4 force error type 1 unless it is already 1. Framings 2 and 3 keep any type,
    // here 2 and 5.
    const Case cases[] = {
        {"PCM30 with CODE errors", 2, 2, 1, QStringList{"SetFrameType(1)", "SetErrorType(1)"} + resets},
        {"PCM31 with E-BIT errors", 2, 4, 4, QStringList{"SetFrameType(4)", "SetErrorType(1)"} + resets},
        {"PCM31 with FAS errors", 2, 1, 4, QStringList{"SetFrameType(4)"} + resets},
        {"PCM30CRC keeps CODE", 1, 2, 2, QStringList{"SetFrameType(2)"} + resets},
        {"PCM31CRC keeps none", 1, 5, 3, QStringList{"SetFrameType(3)"} + resets},
        {"the same framing again", 2, 3, 2, QStringList{"SetFrameType(2)"} + resets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeVfEngine e;
        e.frameType = c.frameBefore;
        e.errorType = c.errorType;
        // Alarm 6 and error mode 1 are set at the start, so the resets to alarm 0 and mode 2 show
        // up in the calls.
        e.alarmType = 6;
        e.errorMode = 1;
        // The fake serves as both the settings port and the engine.
        M m(e, e);
        m.UpdateControls();
        EXPECT_EQ(caption(m, M::kAlarm), QStringLiteral("Удал. Ошибки"));
        ScriptedPopups p;
        p.answers = {int(c.chosen)};
        ASSERT_TRUE(m.OnFrameType(p));
        ASSERT_EQ(p.choices.size(), 1u);
        EXPECT_EQ(p.choices[0].popup, SetupChoice::FrameType);
        // The preset is the framing held before the choice.
        EXPECT_EQ(p.choices[0].arg1, 1) << "framed structures only";
        EXPECT_EQ(p.choices[0].preset, c.frameBefore);
        EXPECT_EQ(e.calls, c.calls);
        // After the choice the alarm is off in the model, in the engine and in the caption.
        EXPECT_EQ(caption(m, M::kAlarm), QStringLiteral("Выключено"));
        EXPECT_EQ(m.AlarmType(), 0);
    }
}

TEST_F(VfSetupTest, AlarmChoiceSetsBackWordsAndErrorsThenTheAlarm)
{
    engine.frameType = 2;
    M m(engine, engine);
    m.UpdateControls();
    EXPECT_EQ(caption(m, M::kFrameType), QStringLiteral("PCM30CRC"));
    EXPECT_EQ(caption(m, M::kAlarm), QStringLiteral("Выключено"));

    // The first answer cancels; the second picks alarm 6.
    popups.answers = {std::monostate{}, 6};
    EXPECT_FALSE(m.OnAlarm(popups));
    // Cancel sends nothing and keeps the caption.
    EXPECT_TRUE(engine.calls.isEmpty());
    EXPECT_EQ(caption(m, M::kAlarm), QStringLiteral("Выключено"));

    ASSERT_TRUE(m.OnAlarm(popups));
    // Index 1, because the cancelled pop-up was recorded first; arg1 is the current framing, 2.
    EXPECT_EQ(popups.choices[1].popup, SetupChoice::IntertAlarn);
    EXPECT_EQ(popups.choices[1].arg1, 2);
    // The resets come before the alarm is written.
    EXPECT_EQ(engine.calls,
              QStringList({"ApplyFrameWords(0)", "ApplyTs16Settings(0)", "SetErrorMode(2)", "SetAlarmType(6)"}));
    EXPECT_EQ(caption(m, M::kAlarm), QStringLiteral("Удал. Ошибки"));

    // The engine's value read again; one outside the table keeps the caption.
    engine.alarmType = 7;
    // UpdateControls reads the alarm from the engine again.
    m.UpdateControls();
    EXPECT_EQ(caption(m, M::kAlarm), QStringLiteral("Удал. Ошибки MF"));
    engine.alarmType = 9;
    m.UpdateControls();
    EXPECT_EQ(caption(m, M::kAlarm), QStringLiteral("Удал. Ошибки MF"));
}

TEST_F(VfSetupTest, UnframedStoredSetIsShownAndItsZeroAppliedLikeAnyChoice)
{
    // Framing 0 is neither 1 nor 4, so no SetErrorType is sent; the resets still follow.
    engine.frameType = 0;
    M m(engine, engine);
    m.UpdateControls();
    EXPECT_EQ(caption(m, M::kFrameType), QStringLiteral("Неструктурированный"));
    popups.answers = {0};
    ASSERT_TRUE(m.OnFrameType(popups));
    EXPECT_EQ(engine.calls, QStringList({"SetFrameType(0)", "ApplyFrameWords(0)", "ApplyTs16Settings(0)",
                                         "SetErrorMode(2)", "SetAlarmType(0)"}));
}

// --- The page, offscreen ---

TEST_F(VfSetupTest, SettingsHaveOnePageUnderAlarmsOneToThreeAndTwoOtherwise)
{
    // Alarms 1 to 3 have no test-content page, so the wizard holds only template 236.
    for (int alarm = 0; alarm <= 7; ++alarm) {
        SCOPED_TRACE(alarm);
        engine.alarmType = static_cast<std::uint8_t>(alarm);
        CPCMSetBaseDlg page(&engine, &engine);
        ScriptedPopups p;
        page.SetPopups(&p);
        page.Create();
        QPointer<HhDialog> first;
        // Checked while the wizard runs: the pages are made without a parent.
        p.duringWizard = [&](const QList<HhDialog*>& pages) {
            first = pages[0];
            EXPECT_EQ(pages[0]->parentWidget(), nullptr);
        };
        QTest::mouseClick(page.Item<CSkinButton>(M::kMoreSettings), Qt::LeftButton);
        ASSERT_EQ(p.wizards.size(), 1u);
        EXPECT_EQ(p.wizards[0].first, QStringLiteral("Эмуляция ТЧ канала"));
        const std::vector<int> expected =
            alarm >= 1 && alarm <= 3 ? std::vector<int>{236} : std::vector<int>{221, 236};
        EXPECT_EQ(p.wizards[0].second, expected);
        // The QPointer becomes null once the set-up page has deleted the pages.
        EXPECT_TRUE(first.isNull()) << "the pages are gone after the dialog";
    }
}

TEST_F(VfSetupTest, PageButtonsRunTheirPopupsAndStartOpensTheResultWithTheFrame)
{
    // Framing 1 and alarm 3 in the engine give the first captions below.
    engine.frameType = 1;
    engine.alarmType = 3;
    CPCMSetBaseDlg page(&engine, &engine);
    page.SetPopups(&popups);
    std::vector<std::pair<ActiveEngine*, int>> opened;
    page.SetResultOpener([&](ActiveEngine* e, int frame, int) { opened.emplace_back(e, frame); });
    page.Create();
    EXPECT_EQ(page.TemplateId(), 235);
    const auto text = [&](int id) { return page.Item<CSkinButton>(id)->text(); };
    EXPECT_EQ(text(M::kConfig), QStringLiteral("Default"));
    EXPECT_EQ(text(M::kFrameType), QStringLiteral("PCM30"));
    EXPECT_EQ(text(M::kAlarm), QStringLiteral("Потеря кадров"));

    // Answers are used in order: the config set name, then alarm 4.
    popups.answers = {QStringLiteral("Set2"), 4};
    QTest::mouseClick(page.Item<CSkinButton>(M::kConfig), Qt::LeftButton);
    // The set-up page asks for the plain config sets it was built with.
    EXPECT_EQ(popups.configKinds, std::vector<int>{SetupPopups::kPlainConfigSets});
    EXPECT_EQ(text(M::kConfig), QStringLiteral("Set2"));
    QTest::mouseClick(page.Item<CSkinButton>(M::kAlarm), Qt::LeftButton);
    EXPECT_EQ(text(M::kAlarm), QStringLiteral("Потеря CRC MF"));
    // The config choice reaches the engine first, and the alarm choice's SetAlarmType comes last.
    EXPECT_EQ(engine.calls.first(), QStringLiteral("ApplyConfig(Set2)"));
    EXPECT_EQ(engine.calls.last(), QStringLiteral("SetAlarmType(4)"));

    MessageBoxRecorder boxes;
    // Start shows no message box and passes the engine and its framing, 1, to the opener.
    QTest::mouseClick(page.Item<CSkinButton>(M::kStart), Qt::LeftButton);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, static_cast<ActiveEngine*>(&engine));
    EXPECT_EQ(opened[0].second, 1);
}

TEST_F(VfSetupTest, SettingPagesShowTheirModelsAndTapsRunThePopups)
{
    // CCS is on, so framing 4 leaves the TS16 button enabled at first.
    engine.ccs = 1;
    CPCMSetEx1Dlg one(&engine, 0, 0, 4);
    CPCMSetEx2Dlg two(&engine);
    one.SetPopups(&popups);
    two.SetPopups(&popups);
    one.Create();
    two.Create();
    EXPECT_EQ(one.TemplateId(), 221);
    EXPECT_EQ(two.TemplateId(), 236);
    const auto text = [](HhDialog& page, int id) { return page.Item<CSkinButton>(id)->text(); };
    EXPECT_EQ(text(one, PcmSetEx1Model::kSlots), QStringLiteral("Посмотреть/настроить"));
    EXPECT_EQ(text(one, PcmSetEx1Model::kFrequency), QStringLiteral("1020Hz"));
    EXPECT_EQ(text(one, PcmSetEx1Model::kTs16), QStringLiteral("Настроить"));
    EXPECT_EQ(text(two, PcmSetEx2Model::kTxClock), QStringLiteral("Внутр.(0 PPM)"));
    EXPECT_EQ(text(two, StartSettingsEditor::kStartTypeId), QStringLiteral("Вручную"));

    // Timeslots without CCS: the TS16 button greys at once.
    popups.answers = {PcmSlotsValue{slotFlags({1}), 0}, TxClockValue{1, 0, 0}};
    // Timeslot 1 alone with CCS 0 gives words 0x0002 and 0x0000, copied to the receive words.
    // Framing 4 without CCS then greys TS16.
    QTest::mouseClick(one.Item<CSkinButton>(PcmSetEx1Model::kSlots), Qt::LeftButton);
    EXPECT_EQ(text(one, PcmSetEx1Model::kTs16), QStringLiteral("N/A"));
    EXPECT_FALSE(one.Item<CSkinButton>(PcmSetEx1Model::kTs16)->isEnabled());
    EXPECT_EQ(text(one, PcmSetEx1Model::kSlots), QStringLiteral("Посмотреть/настроить"));
    // Both pages share one answer list; source 1 sends only SetTxClkType.
    QTest::mouseClick(two.Item<CSkinButton>(PcmSetEx2Model::kTxClock), Qt::LeftButton);
    EXPECT_EQ(text(two, PcmSetEx2Model::kTxClock), QStringLiteral("От приемника"));
    EXPECT_EQ(engine.calls, QStringList({"SetSlots(0002,0000,0002,0000)", "SetCcs(0)", "SetTxClkType(1)"}));
}
