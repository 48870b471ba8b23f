// The CRC-4 FAS/NFAS overview, the NFAS editor and the VF timeslot picker,
// run offscreen on line A's own frame words: what they show, the keypads they
// ask, what OK writes and applies, and that Cancel writes nothing.
#include "dialog_test_helpers.h"
#include "line_objects.h"
#include "vf_word_editors.h"

#include "CColorLabel.h"
#include "CQVMessageBox.h"
#include "CSkinButton.h"
#include "modal_runner.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test starts on line A's frame words reset to defaults, wrapped in a fresh logger, so every
// expected call list counts from an empty log.
class FrameWordEditorTest : public LineObjectsTest {};

// Reads the row buttons in NfasEditorModel::kRowIds order, so comparisons with kDefaultRows depend
// on that order as well as on the texts.
QStringList rowTexts(const CSetFasCrcOddDlg& d)
{
    QStringList out;
    for (int id : NfasEditorModel::kRowIds)
        out << button(d, id)->text();
    return out;
}

// The rows a fresh editor shows on default words; seeing them again after a cancelled session
// shows the cancel left the line's words untouched.
const QStringList kDefaultRows = {"01011111", "01011111", "11011111", "01011111",
                                  "11011111", "11011111", "11011111", "11011111"};

} // namespace

// Only a row's five low bits are asked for: MF05's keypad opens on 11111, and 00000 turns 11011111
// into 11000000, keeping the top three. The edit stays in the dialog until OK, which writes
// through SetSaFromNfasWords and then Apply(1). Each Sa byte takes one bit from this row, so all
// five go from 0xFF to 0xDF.
TEST_F(FrameWordEditorTest, NfasEditorShowsTheWordsTypesSaBitsAndOkAppliesAllEight)
{
    KeypadRecorder keypads;
    CSetFasCrcOddDlg d(words());
    d.show();
    EXPECT_EQ(d.TitleLabel()->text(), QStringLiteral("NFAS"));
    EXPECT_EQ(d.TitleLabel()->BkColor(), 0x996633u);
    EXPECT_EQ(rowTexts(d), kDefaultRows);

    keypads.answers = {QStringLiteral("00000")};
    tap(d, 1468); // MF05
    ASSERT_EQ(keypads.asked.size(), 1u);
    EXPECT_EQ(keypads.asked[0].prompt,
              QStringLiteral("MF05(можно выставлять значения только битов Sa4-Sa8)"));
    EXPECT_EQ(keypads.asked[0].inputKind, 26);
    EXPECT_EQ(keypads.asked[0].initialText, QStringLiteral("11111"));
    EXPECT_EQ(keypads.asked[0].keypad, Keypad::Bits);
    EXPECT_EQ(button(d, 1468)->text(), QStringLiteral("11000000"));
    EXPECT_TRUE(words().calls.empty());

    ok(d);
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_EQ(words().calls, (std::vector<std::string>{"SetSaFromNfasWords", "Apply(1)"}));
    const CE1FrameWords& w = words().w;
    for (std::uint8_t sa : {w.GetSa4Bits(), w.GetSa5Bits(), w.GetSa6Bits(), w.GetSa7Bits(), w.GetSa8Bits()})
        EXPECT_EQ(sa, 0xDF);
    EXPECT_EQ(w.GetSiBits(), 0x2F);
    EXPECT_EQ(w.GetMode(), 1);
}

// A four-bit answer is refused with a message box and the keypad is asked again; the nullopt then
// cancels it, leaving the row as it was. The inner block destroys the first dialog before the
// check, so neither Cancel nor destruction may write.
TEST_F(FrameWordEditorTest, NfasEditorOkWithoutEditsStillAppliesAndCancelWritesNothing)
{
    MessageBoxRecorder boxes;
    KeypadRecorder keypads;
    {
        CSetFasCrcOddDlg d(words());
        d.show();
        // A refused entry, then a cancelled keypad: the row stays.
        keypads.answers = {QStringLiteral("0000"), std::nullopt};
        tap(d, 1305);
        EXPECT_EQ(button(d, 1305)->text(), QStringLiteral("01011111"));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("введено не 5 битов"));
        keypads.answers = {QStringLiteral("00000")};
        tap(d, 1497);
        EXPECT_EQ(button(d, 1497)->text(), QStringLiteral("11000000"));
        qv::sendMessage(&d, WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(d.result(), IDCANCEL);
    }
    EXPECT_TRUE(words().calls.empty());

    // A second dialog on the same words still shows the defaults, and OK with no edit still writes
    // and applies, leaving Sa8 at 0xFF.
    CSetFasCrcOddDlg d(words());
    d.show();
    EXPECT_EQ(rowTexts(d), kDefaultRows);
    ok(d);
    EXPECT_EQ(words().calls, (std::vector<std::string>{"SetSaFromNfasWords", "Apply(1)"}));
    EXPECT_EQ(words().w.GetSa8Bits(), 0xFF);
}

TEST_F(FrameWordEditorTest, OverviewShowsFixedFasAndOpensTheNfasEditorOnTheSameWords)
{
    KeypadRecorder keypads;
    CSetFasCrc4Dlg d(words());
    d.show();
    EXPECT_EQ(d.TitleLabel()->text(), QStringLiteral("передача FAS/NFAS"));
    EXPECT_EQ(d.pos(), ScreenRect().topLeft());
    // The FAS word is fixed: its button is disabled, and tapping it opens no keypad.
    EXPECT_EQ(button(d, 1297)->text(), QStringLiteral("X0011011"));
    EXPECT_FALSE(button(d, 1297)->isEnabled());
    EXPECT_EQ(button(d, 1298)->text(), QStringLiteral("Нажмите чтобы сбросить"));
    EXPECT_EQ(d.GetDlgItemText(1301), QStringLiteral("MF00 02 04 06 08 10 12 14"));
    EXPECT_EQ(d.GetDlgItemText(1302), QStringLiteral("MF01 03 05 07 09 11 13 15"));
    tap(d, 1297);
    EXPECT_TRUE(keypads.asked.empty());

    // The editor opens modally; MF15 gets 00000 and its OK applies.
    QStringList shown;
    // The tap on 1298 sits in the editor's modal loop until the editor closes, so this is queued
    // first and the zero timer fires inside that loop. Any other modal window is closed so the tap
    // returns and the checks fail instead of hanging.
    QTimer::singleShot(0, [&] {
        auto* editor = dynamic_cast<CSetFasCrcOddDlg*>(QApplication::activeModalWidget());
        if (!editor) {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        shown = rowTexts(*editor);
        keypads.answers = {QStringLiteral("00000")};
        tap(*editor, 1497);
        ok(*editor);
    });
    tap(d, 1298);
    EXPECT_EQ(shown, kDefaultRows);
    EXPECT_EQ(words().calls, (std::vector<std::string>{"SetSaFromNfasWords", "Apply(1)"}));
    // MF15 is the last NFAS row and lands on the lowest bit, so Sa4 goes from 0xFF to 0xFE.
    EXPECT_EQ(words().w.GetSa4Bits(), 0xFE);
    // Cancel of the overview takes nothing back.
    qv::sendMessage(&d, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(words().w.GetSa4Bits(), 0xFE);
    EXPECT_EQ(words().calls.size(), 2u);
}

// --- The timeslot picker ---

namespace {

using Slots = std::array<std::uint8_t, 32>;

// Lists the timeslots whose entry is non-zero, in ascending order, so a 32-entry result compares
// as one short vector.
std::vector<int> selected(const Slots& s)
{
    std::vector<int> out;
    for (int t = 0; t < 32; ++t)
        if (s[static_cast<std::size_t>(t)])
            out.push_back(t);
    return out;
}

// From..to inclusive plus more, sorted: range(1, 15, range(17, 31)) is 1 to 31 without 16.
std::vector<int> range(int from, int to, std::vector<int> more = {})
{
    std::vector<int> out;
    for (int t = from; t <= to; ++t)
        out.push_back(t);
    out.insert(out.end(), more.begin(), more.end());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Codes 1 and 2 hide the CCS box and show TS16 as a disabled S, so taps on 1463 and 1241 change
// nothing and the flag comes back as given. Codes 3 and 4 show the box; while CCS is ticked, TS16
// is disabled and dropped. Unticking does not restore a TS16 set on entry, and it has to be tapped
// again. No case returns TS0.
TEST(PcmSlotPicker, TapsFrameCodeAndCcsDecideWhatComesBack)
{
    Slots all;
    all.fill(1);
    Slots ts16Only{};
    ts16Only[16] = 1;
    struct Case {
        const char* name;
        std::uint8_t code, ccs;
        Slots in;
        std::vector<int> taps;
        std::vector<int> out;
        std::uint8_t ccsOut;
        const char* ts16Text;
        bool ts16Enabled, boxShown;
    };
    const Case cases[] = {
        {"PCM30CRC, select all", 2, 0, {}, {1476}, range(1, 15, range(17, 31)), 0, "S", false, false},
        {"PCM31, no CCS, select all", 4, 0, {}, {1476}, range(1, 31), 0, "16", true, true},
        {"PCM31CRC with CCS", 3, 1, ts16Only, {}, {}, 1, "S", false, true},
        {"PCM31CRC, CCS unticked", 3, 1, ts16Only, {1463}, {}, 0, "16", true, true},
        {"PCM31CRC, CCS unticked, TS16 chosen", 3, 1, {}, {1463, 1241}, {16}, 0, "16", true, true},
        {"PCM31, CCS ticked clears TS16", 4, 0, ts16Only, {1463}, {}, 1, "S", false, true},
        {"PCM30 keeps the flag, drops TS0 and TS16",
         1,
         1,
         all,
         {},
         range(1, 15, range(17, 31)),
         1,
         "S",
         false,
         false},
        {"PCM30CRC keeps a zero flag", 2, 0, ts16Only, {1463, 1241}, {}, 0, "S", false, false},
        {"PCM31, clear", 4, 0, all, {1472}, {}, 0, "16", true, true},
    };
    // A new dialog per case keeps one case's taps out of the next; SCOPED_TRACE names the failing
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSetSlotsForPCMDlg d(c.code, c.ccs);
        d.SetSlots(c.in);
        d.show();
        for (int id : c.taps)
            tap(d, id);
        EXPECT_EQ(button(d, 1241)->text(), QString::fromLatin1(c.ts16Text));
        EXPECT_EQ(button(d, 1241)->isEnabled(), c.ts16Enabled);
        EXPECT_EQ(d.GetDlgItem(1463)->isVisible(), c.boxShown);
        EXPECT_EQ(button(d, 1225)->text(), QStringLiteral("F"));
        EXPECT_FALSE(button(d, 1225)->isEnabled());
        ok(d);
        EXPECT_EQ(d.result(), IDOK);
        Slots out{};
        d.GetSlots(out);
        EXPECT_EQ(selected(out), c.out);
        EXPECT_EQ(d.GetCcsFlag(), c.ccsOut);
    }
}

// Cancel after ticking CCS and selecting all leaves GetSlots returning what SetSlots gave, here
// only slot 3.
TEST(PcmSlotPicker, LooksAndCancel)
{
    Slots in{};
    in[3] = 1;
    CSetSlotsForPCMDlg d(3, 0);
    d.SetSlots(in);
    d.show();
    EXPECT_EQ(d.pos(), ScreenRect().topLeft());
    EXPECT_EQ(d.TitleLabel()->text(), QStringLiteral("Тайм слоты"));
    EXPECT_EQ(d.GetDlgItemText(1463), QStringLiteral("ТС16 испольуется для передачи CCS"));
    EXPECT_FALSE(d.Item<QCheckBox>(1463)->isChecked());
    EXPECT_EQ(button(d, 1476)->text(), QStringLiteral("Выбрать все"));
    EXPECT_EQ(button(d, 1472)->text(), QStringLiteral("Снять выбор"));
    for (int id : {1476, 1472, IDOK, IDCANCEL})
        EXPECT_FALSE(button(d, id)->IsFlat()) << id;
    EXPECT_EQ(button(d, 1218)->GetCheck(), 1);
    EXPECT_EQ(button(d, 1218)->GetColor(CSkinButton::kColorBkIn), 0xFFBF00u);
    EXPECT_TRUE(button(d, 1218)->IsCheckBoxMode());
    tap(d, 1463);
    EXPECT_TRUE(d.Item<QCheckBox>(1463)->isChecked());
    tap(d, 1476);
    qv::sendMessage(&d, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(d.result(), IDCANCEL);
    // What a caller would read is still its own.
    Slots out{};
    d.GetSlots(out);
    EXPECT_EQ(selected(out), std::vector<int>{3});
}
