// The TS16 editor, its table host and the four pages, run offscreen on line
// A's own TS16 settings: the common value written at once, the per-entry
// pages mapped to their entries, both pages collected on OK, Cancel writing
// nothing.
#include "dialog_test_helpers.h"
#include "line_objects.h"
#include "ts16_editors.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "modal_runner.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test starts on line A's TS16 settings at their defaults, with an empty call log.
class Ts16EditorTest : public LineObjectsTest {
  protected:
    // Runs fn on the table host the next tap opens, then presses OK there.
    static void onHost(const std::function<void(CSetTsDiffDlg&)>& fn)
    {
        // This must be set up before the tap that opens the host, since that tap sits in the
        // host's modal loop until the host closes. The zero timer fires inside that loop. Any
        // other modal window is closed so the tap returns and the test fails instead of hanging.
        QTimer::singleShot(0, [fn] {
            auto* host = dynamic_cast<CSetTsDiffDlg*>(QApplication::activeModalWidget());
            if (!host) {
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            fn(*host);
        });
    }
};

// Gives size copies of value with the listed indexes set to 0: filled(32, 8, {0, 16}) is 8
// everywhere except entries 0 and 16.
std::vector<int> filled(int size, int value, std::vector<int> zeros)
{
    std::vector<int> t(static_cast<std::size_t>(size), value);
    for (int i : zeros)
        t[static_cast<std::size_t>(i)] = 0;
    return t;
}

} // namespace

// Frames 1 and 2 edit the CAS signalling table with four bits of kind 15; frames 3 and 4 edit the
// CCS data table with eight bits of kind 16. The 0xAA defaults show as 1010 and 10101010. The
// typed value is written to every entry and applied before any OK: 1000 gives 8 in all signalling
// entries but 0 and 16, and 11111111 gives 0xFF in data entries 1 to 16. The other table keeps
// 0xAA.
TEST_F(Ts16EditorTest, CommonValueOpensOnDefaultsAndIsWrittenAtOnce)
{
    struct Case {
        std::uint8_t frame;
        const char *title, *shown, *typed, *prompt;
        int kind;
        std::vector<int> signalling, data;
        const char* write;
    };
    const Case cases[] = {
        {1, "CAS", "1010", "1000", "CAS", 15, filled(32, 8, {0, 16}), filled(17, 0xAA, {}),
         "SetSignallingTable"},
        {2, "CAS", "1010", "0000", "CAS", 15, filled(32, 0, {}), filled(17, 0xAA, {}), "SetSignallingTable"},
        {3, "CCS", "10101010", "11111111", "CCS", 16, filled(32, 0xAA, {}), filled(17, 0xFF, {0}),
         "SetDataTable"},
        {4, "CCS", "10101010", "00000001", "CCS", 16, filled(32, 0xAA, {}), filled(17, 1, {0}),
         "SetDataTable"},
    };
    // Settings and log are reset on each pass because the previous case has already written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        ts16().s.SetDefaults();
        ts16().calls.clear();
        KeypadRecorder keypads;
        CSetTsDlg d(ts16(), c.frame);
        d.show();
        EXPECT_EQ(d.pos(), ScreenRect().topLeft());
        EXPECT_EQ(d.TitleLabel()->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(d.TitleLabel()->BkColor(), 0x996633u);
        EXPECT_TRUE(radio(d, 1193)->isChecked());
        EXPECT_FALSE(radio(d, 1194)->isChecked());
        EXPECT_EQ(button(d, 1450)->text(), QString::fromLatin1(c.shown));
        EXPECT_TRUE(button(d, 1450)->isEnabled());
        EXPECT_FALSE(button(d, 1454)->isEnabled());
        EXPECT_EQ(button(d, 1454)->text(), QStringLiteral("Нажмите чтобы сбросить"));

        keypads.answers = {QString::fromLatin1(c.typed)};
        tap(d, 1450);
        ASSERT_EQ(keypads.asked.size(), 1u);
        EXPECT_EQ(keypads.asked[0].prompt, QString::fromLatin1(c.prompt));
        EXPECT_EQ(keypads.asked[0].inputKind, c.kind);
        EXPECT_EQ(keypads.asked[0].initialText, QString::fromLatin1(c.shown));
        EXPECT_EQ(button(d, 1450)->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(ts16().calls, (std::vector<std::string>{c.write, "Apply(1)"}));
        // Cancel takes nothing back.
        qv::sendMessage(&d, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(ts16().signalling(), c.signalling);
        EXPECT_EQ(ts16().data(), c.data);
        EXPECT_EQ(ts16().calls.size(), 2u);
    }
}

// Entries 0 and 16 are left out of the uniform test: with 0x0F and 0x0C there and 0x05 elsewhere,
// the editor still opens on 1193 showing 0101. One differing entry, 31, switches it to 1194, with
// the common button disabled but still showing 0101.
TEST_F(Ts16EditorTest, UniformTestDecidesTheRadioAndTheRadiosWriteNothing)
{
    KeypadRecorder keypads;
    std::uint8_t t[32];
    std::fill(std::begin(t), std::end(t), 0x05);
    t[0] = 0x0F;
    t[16] = 0x0C;
    ts16().s.SetSignallingTable(t);
    {
        CSetTsDlg d(ts16(), 2);
        d.show();
        EXPECT_TRUE(radio(d, 1193)->isChecked());
        EXPECT_EQ(button(d, 1450)->text(), QStringLiteral("0101"));
    }
    t[31] = 0x06;
    ts16().s.SetSignallingTable(t);
    CSetTsDlg d(ts16(), 1);
    d.show();
    EXPECT_TRUE(radio(d, 1194)->isChecked());
    EXPECT_FALSE(radio(d, 1193)->isChecked());
    EXPECT_FALSE(button(d, 1450)->isEnabled());
    EXPECT_EQ(button(d, 1450)->text(), QStringLiteral("0101"));
    EXPECT_TRUE(button(d, 1454)->isEnabled());
    // Switching radios only changes which button is enabled.
    tap(d, 1193);
    EXPECT_TRUE(button(d, 1450)->isEnabled());
    EXPECT_FALSE(button(d, 1454)->isEnabled());
    tap(d, 1194);
    tap(d, 1193);
    EXPECT_TRUE(ts16().calls.empty());
    // The same text confirmed gives every channel that value.
    keypads.answers = {QStringLiteral("0101")};
    tap(d, 1450);
    // Entry 31's 6 and the 0x0F and 0x0C in entries 0 and 16 are all replaced.
    EXPECT_EQ(ts16().signalling(), filled(32, 5, {0, 16}));
}

// For frame 0 or 5 the title is generic and both buttons stay disabled. Taps on them and on the
// radios ask no keypad, and even OK writes nothing.
TEST_F(Ts16EditorTest, AFrameStructureOutsideOneToFourWritesNothing)
{
    KeypadRecorder keypads;
    for (std::uint8_t frame : {0, 5}) {
        CSetTsDlg d(ts16(), frame);
        d.show();
        EXPECT_EQ(d.TitleLabel()->text(), QStringLiteral("ТС на передатчике"));
        EXPECT_FALSE(button(d, 1450)->isEnabled());
        EXPECT_FALSE(button(d, 1454)->isEnabled());
        for (int id : {1193, 1450, 1194, 1454})
            tap(d, id);
        EXPECT_FALSE(button(d, 1450)->isEnabled());
        ok(d);
    }
    EXPECT_TRUE(keypads.asked.empty());
    EXPECT_TRUE(ts16().calls.empty());
}

// On page 1, 1305 asks CH01 for entry 1, 1319 asks TS15 for entry 15, and 1174 asks TS17 for entry
// 17. On page 2, 1326 asks CH17 for entry 18, and 1188 asks CH30 for entry 31. Only the host's OK
// writes, once, and entry 5 keeps its 3.
TEST_F(Ts16EditorTest, CasPagesMapTheirButtonsToEntriesAndOkWritesBothPages)
{
    KeypadRecorder keypads;
    std::uint8_t t[32];
    std::fill(std::begin(t), std::end(t), 0xAA);
    t[5] = 0x03; // not uniform: the editor opens on 1194
    ts16().s.SetSignallingTable(t);
    CSetTsDlg d(ts16(), 1);
    d.show();
    QStringList prompts, page1Texts, switchTexts;
    bool secondShown = false;
    onHost([&](CSetTsDiffDlg& host) {
        EXPECT_EQ(host.TitleLabel()->text(), QStringLiteral("CAS"));
        EXPECT_TRUE(host.Page(1)->isVisible());
        for (int id : {1305, 1466, 1174})
            page1Texts << button(*host.Page(1), id)->text();
        keypads.answers = {QStringLiteral("1000"), QStringLiteral("0001"), QStringLiteral("0010")};
        for (int id : {1305, 1319, 1174})
            tap(*host.Page(1), id);
        // 1320 flips between pages 1 and 2, and its text reads previous page on page 2 and next
        // page on page 1.
        tap(host, 1320);
        secondShown = host.Page(2)->isVisible() && !host.Page(1)->isVisible();
        switchTexts << button(host, 1320)->text();
        keypads.answers = {QStringLiteral("0011"), QStringLiteral("0100")};
        for (int id : {1326, 1188})
            tap(*host.Page(2), id);
        tap(host, 1320);
        switchTexts << button(host, 1320)->text();
        EXPECT_TRUE(host.Page(1)->isVisible());
        for (const KeypadRequest& r : keypads.asked) {
            prompts << r.prompt;
            EXPECT_EQ(r.inputKind, 15);
        }
        ok(host);
    });
    // 1454 is enabled because the table is not uniform, and it opens the host that onHost is
    // waiting for.
    tap(d, 1454);
    EXPECT_EQ(page1Texts, (QStringList{"1010", "1010", "1010"}));
    EXPECT_EQ(prompts, (QStringList{"CH01", "TS15", "TS17", "CH17", "CH30"}));
    EXPECT_TRUE(secondShown);
    EXPECT_EQ(switchTexts, (QStringList{"предыдущая страница", "следующая страница"}));
    // A page carries bits 3-0 only: 0xAA comes back as 0x0A.
    std::vector<int> want = filled(32, 0x0A, {0, 16});
    want[1] = 8;
    want[5] = 3;
    want[15] = 1;
    want[17] = 2;
    want[18] = 3;
    want[31] = 4;
    EXPECT_EQ(ts16().signalling(), want);
    EXPECT_EQ(ts16().calls, (std::vector<std::string>{"SetSignallingTable", "Apply(1)"}));
    // The editor's own texts wait for its next opening.
    EXPECT_TRUE(radio(d, 1194)->isChecked());
}

// Only page 1 shows for CAS and only page 3 for CCS. OK with no edit still writes its kind's table
// as the pages hold it: signalling gets 0 in entries 0 and 16, data gets 0 in entry 0, and the
// other table is left alone.
TEST_F(Ts16EditorTest, HostOkWithoutEditsOrSwitchWritesBothPagesOfItsKind)
{
    struct Case {
        int kind;
        std::vector<int> signalling, data;
        const char* write;
    };
    const Case cases[] = {
        {kTs16Cas, filled(32, 0x0A, {0, 16}), filled(17, 0xAA, {}), "SetSignallingTable"},
        {kTs16Ccs, filled(32, 0xAA, {}), filled(17, 0xAA, {0}), "SetDataTable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ts16().s.SetDefaults();
        ts16().calls.clear();
        CSetTsDiffDlg host(c.kind, ts16());
        host.show();
        EXPECT_EQ(button(host, 1320)->text(), QStringLiteral("следующая страница"));
        EXPECT_FALSE(button(host, 1320)->IsFlat());
        for (int page = 1; page <= 4; ++page)
            EXPECT_EQ(host.Page(page)->isVisible(), page == (c.kind == kTs16Cas ? 1 : 3)) << page;
        ok(host);
        EXPECT_EQ(host.result(), IDOK);
        EXPECT_EQ(ts16().signalling(), c.signalling);
        EXPECT_EQ(ts16().data(), c.data);
        EXPECT_EQ(ts16().calls, (std::vector<std::string>{c.write, "Apply(1)"}));
    }
}

// Page 3's 1305 asks as F01 and page 4's 1046 as TS16, kind 16. Neither Cancel nor the host's
// destruction at the block's end writes. A reopened host shows the settings' values, not the
// cancelled edits.
TEST_F(Ts16EditorTest, CcsPagesAndCancel)
{
    KeypadRecorder keypads;
    {
        CSetTsDiffDlg host(kTs16Ccs, ts16());
        host.show();
        EXPECT_EQ(host.TitleLabel()->text(), QStringLiteral("CCS"));
        EXPECT_EQ(button(*host.Page(3), 1305)->text(), QStringLiteral("10101010"));
        keypads.answers = {QStringLiteral("00000000")};
        tap(*host.Page(3), 1305);
        tap(host, 1320);
        keypads.answers = {QStringLiteral("11111111")};
        tap(*host.Page(4), 1046);
        EXPECT_EQ(keypads.asked.back().prompt, QStringLiteral("TS16"));
        EXPECT_EQ(keypads.asked.back().inputKind, 16);
        EXPECT_EQ(keypads.asked.front().prompt, QStringLiteral("F01"));
        qv::sendMessage(&host, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(host.result(), IDCANCEL);
    }
    EXPECT_TRUE(ts16().calls.empty());

    // Reopened: the settings' values again; MFTS16-16 edited and collected.
    CSetTsDiffDlg host(kTs16Ccs, ts16());
    host.show();
    EXPECT_EQ(button(*host.Page(3), 1305)->text(), QStringLiteral("10101010"));
    tap(host, 1320);
    keypads.answers = {QStringLiteral("11111111")};
    tap(*host.Page(4), 1046);
    ok(host);
    std::vector<int> want = filled(17, 0xAA, {0});
    // Page 4's 1046 is data entry 16; entry 0 still comes back zero.
    want[16] = 0xFF;
    EXPECT_EQ(ts16().data(), want);

    // An unknown kind shows no page and writes nothing.
    ts16().calls.clear();
    // Kind 7 gets a generic title, shows none of the four pages, and its OK writes nothing.
    CSetTsDiffDlg other(7, ts16());
    other.show();
    EXPECT_EQ(other.TitleLabel()->text(), QStringLiteral("Тайм слот 16"));
    for (int page = 1; page <= 4; ++page)
        EXPECT_FALSE(other.Page(page)->isVisible());
    ok(other);
    EXPECT_TRUE(ts16().calls.empty());
}
