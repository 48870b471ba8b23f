// The Ethernet traffic detail windows, offscreen, their labels found by name.
#include "Detail_QV6620_Terminal.h"
#include "Detail_QV6620_Through.h"
#include "U_ShowStatus.h"
#include "browser_fixture.h"
#include "detail_windows.h"
#include "message_box.h"
#include "qv6620_fixture.h"
#include "u_data_list.h"
#include "u_dataview.h"
#include "utf8_text.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTranslator>

#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace qv6620_fixture;
using qv6620::PortField;

// Looks a label up by object name and returns its text. A missing label returns "<no label NAME>"
// instead of dereferencing null, so a misspelt name shows up as a plain mismatch that names the
// label.
QString text(const QWidget& w, const QByteArray& name)
{
    const QLabel* label = w.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : S("<no label ") + QString::fromLatin1(name) + u'>';
}

// Gathers every column text of row n. The row bound sits in the loop condition, so a row past the
// end gives an empty list rather than a read out of range.
QStringList row(const TDataListView* list, int n)
{
    QStringList out;
    for (int c = 0; n < list->rowCount() && c < list->columnCount(); ++c)
        out << list->text(n, c);
    return out;
}

// Window state passes through globals, not through the window constructors. SetUp fills the
// TPublicInfo header and points ShowStatusFrm at the fixture's progress form. TearDown clears each
// global again so the next test starts empty.
class TrafficWindow : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        // The global borrows progress_, which the fixture owns. TearDown nulls it before progress_
        // is destroyed with the fixture.
        ShowStatusFrm = progress_.get();
        TPublicInfo.model_name = S("QV6620");
        // The windows show this serial number in their title, as "[20240507001]", and the other
        // header fields in their labels.
        TPublicInfo.Bianh = S("20240507001");
        TPublicInfo.record_name = S("uplink");
        TPublicInfo.start_time = S("2024-05-07 08:00:00");
        TPublicInfo.stop_time = S("2024-05-07 09:00:00");
        TPublicInfo.test_duration = S("01:00:00");
    }
    void TearDown() override
    {
        // Globals are reset before the base TearDown, while the database the base class manages
        // still exists.
        ShowStatusFrm = nullptr;
        GetDataView().ClearCurrentRecord();
        dv::ClearRecord(TPublicInfo);
        TStr_6620_result = {};
        BrowserDatabase::TearDown();
    }
    // Registers a database record for the serial number with the given model number, 30 unless
    // stated. It then copies the image into the global result with the fixed function-type text,
    // and only after that builds and shows the window, so everything the window reads is already
    // in place.
    template <class Window> std::unique_ptr<Window> open(const Image& img, int machineType = 30)
    {
        addRecord(TPublicInfo.Bianh, machineType, S("Ethernet"));
        TStr_6620_result = img.stored;
        TStr_6620_result.function_type = S("以太网统计");
        auto w = std::make_unique<Window>();
        w->show();
        return w;
    }

    std::unique_ptr<TShowStatusFrm> progress_ = std::make_unique<TShowStatusFrm>();
    // Records message boxes instead of showing them. Tests assert either none or exactly one.
    qv::MessageRecorder messages;
};

// Captioned exposes the protected SetDetailCaption and the windows are never shown, so these are
// the placeholder texts before any data. Spacing differs between windows and ports, for example
// port 2's "0.00%" beside "0.00 %", and port 1's "0.0" total beside "0".
TEST_F(TrafficWindow, ZeroTextsDifferByWindowAndPort)
{
    Captioned<TDetail_QV6620_TerminalFrm> terminal;
    terminal.SetDetailCaption();
    Captioned<TDetail_QV6620_ThroughFrm> through;
    through.SetDetailCaption();
    const struct {
        const char* stem;
        const char *terminal, *port1, *port2;
    } labels[] = {
        {"Rate", "0.00", "0.00", "0.00"},         {"Capacity", "0.00 %", "0.00 %", "0.00%"},
        {"Unicasts", "0.0 %", "0.0 %", "0.0 %"},  {"ErrorFrame", "0.0 %", "0.0 %", "0.0 %"},
        {"Less64", "0.0%", "0.0 %", "0.0 %"},     {"64", "0.0%", "0.0 %", "0.0 %"},
        {"65To127", "0.0 %", "0.0 %", "0.0 %"},   {"Over1518", "0.0 %", "0.0 %", "0.0 %"},
        {"TotalFrameCount", "0", "0.0", "0"},     {"FrameRate", "0.0 %", "0.0", "0.0"},
        {"TCPFrameCount", "0.0 %", "0.0", "0.0"}, {"MPLSFrameCount", "0.0 %", "0.0", "0.0"},
    };
    for (const auto& l : labels) {
        // The through window spells the shortest-frame labels "less64".
        const auto name = [&](const char* prefix) {
            // Only "lbl1_" and "lbl2_" count as through prefixes, so "Less64" becomes
            // "lbl1_less64" while the terminal keeps "lbl_Less64".
            const bool through = std::string_view(prefix) != "lbl_";
            return QByteArray(prefix) + (through && std::string_view(l.stem) == "Less64" ? "less64" : l.stem);
        };
        EXPECT_EQ(text(terminal, name("lbl_")), S(l.terminal)) << l.stem;
        EXPECT_EQ(text(through, name("lbl1_")), S(l.port1)) << l.stem;
        EXPECT_EQ(text(through, name("lbl2_")), S(l.port2)) << l.stem;
    }
    EXPECT_EQ(terminal.windowTitle(), S("QV6620 Детали записи [20240507001]"));
}

// Image(0) is all zeros, so each of the 8 filter rows has switch 0, shown as "否" and "无过滤" with
// empty value and count. The port's tab widget opens on the filter page.
TEST_F(TrafficWindow, AnEmptyImageShowsItsZeroTextsAndUnusedFilters)
{
    auto w = open<TDetail_QV6620_TerminalFrm>(Image(0));
    EXPECT_EQ(w->size(), QSize(786, 334));
    EXPECT_EQ(text(*w, "lbl_Record_Name"), S("uplink"));
    EXPECT_EQ(text(*w, "lbl_start_time"), S("2024-05-07 08:00:00"));
    EXPECT_EQ(text(*w, "lbl_stop_time"), S("2024-05-07 09:00:00"));
    EXPECT_EQ(text(*w, "lbl_function_type"), S("以太网统计"));
    EXPECT_EQ(text(*w, "lbl_test_seconds"), S("01:00:00"));
    EXPECT_EQ(text(*w, "lbl_NetLink"), S("0 Mbps"));
    EXPECT_EQ(text(*w, "lbl_Rate"), S("0.00 Kbps"));
    EXPECT_EQ(text(*w, "lbl_Capacity"), S("0.00 %"));
    EXPECT_EQ(text(*w, "lbl_Less64"), S("0.0%"));
    EXPECT_EQ(text(*w, "lbl_TotalFrameCount"), S("0"));
    EXPECT_EQ(text(*w, "lbl_FrameRate"), S("0.0 %"));
    const TDataListView* list = w->port().list();
    ASSERT_EQ(list->rowCount(), 8);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(row(list, n), QStringList({QString::number(n + 1), S("否"), S("无过滤"), {}, {}}));
    EXPECT_EQ(w->port().tabs()->currentIndex(), qv6620::kFilterPage);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TrafficWindow, ControlFramesOnlyFillTheTypeSharesAlone)
{
    Image img(0);
    img.times(kMorning, 3600).i64(kTerminalStats + kCtrlFrame, 10);
    // Offset 0 of the filter block is the on/off switch. FilterKindAt(2) belongs to the second
    // list row, numbered "2", and kind 3 names "VLAN ID" there.
    img.i32(kTerminalFilter, 1).i32(kTerminalFilter + FilterKindAt(2), 3);
    auto w = open<TDetail_QV6620_TerminalFrm>(img);
    for (const char* name : {"lbl_Unicasts", "lbl_Multicasts", "lbl_Broadcasts", "lbl_ErrorFrame"})
        EXPECT_EQ(text(*w, name), S("0.0 %")) << name;
    EXPECT_EQ(text(*w, "lbl_CtrlFrame"), S("100.0 %"));
    EXPECT_EQ(text(*w, "lbl_Less64"), S("0.0%"));
    EXPECT_EQ(text(*w, "lbl_64"), S("0.0%"));
    EXPECT_EQ(text(*w, "lbl_1024To1518"), S("0.0 %"));
    EXPECT_EQ(text(*w, "lbl_UDPFrameCount"), S("0.0 %"));
    EXPECT_EQ(text(*w, "lbl_FrameRate"), S("0.00 fps"));
    EXPECT_EQ(row(w->port().list(), 1), QStringList({S("2"), S("是"), S("VLAN ID"), S("0"), S("0")}));
}

// Worked numbers: link 99999999 truncates to "99 Mbps"; rate 1000001 goes over into "1.00 Mbps";
// and 9e9 frames over the 3600 s span give "2.5E+006 fps".
TEST_F(TrafficWindow, TheTerminalWindowShowsItsPort)
{
    Image img(21);
    img.times(kMorning, 3600).i32(kNetLink, 99999999);
    const std::size_t st = kTerminalStats, f = kTerminalFilter;
    img.i32(st + kRate, 1000001).f32(st + kCapacity, 0.125f);
    img.i64(st + kTotal, 9000000000).i64(st + kUnicasts, 4500000000).i64(st + kErrorFrame, 9000000000);
    img.i64(st + kLess64, 900000000).i64(st + kOver1518, 3);
    img.i64(st + kTcp, 4500000000).i64(st + kMpls, 9000000000);
    img.i32(f, 1).i32(f + FilterKindAt(1), 1).i64(f + FilterValueAt(1), 0x00112233AABB);
    img.i32(f + FilterKindAt(3), 12).i64(f + FilterValueAt(3), 4096);
    img.i64(st + FilterCountAt(1), 900000000);
    auto w = open<TDetail_QV6620_TerminalFrm>(img);

    EXPECT_EQ(text(*w, "lbl_NetLink"), S("99 Mbps"));
    EXPECT_EQ(text(*w, "lbl_Rate"), S("1.00 Mbps"));
    EXPECT_EQ(text(*w, "lbl_Capacity"), S("12.50 %"));
    // 4.5e9 unicasts read 25.0 % and 9e9 error frames 50.0 %, so these type shares are not taken
    // over the 9e9 total alone. TCP 4.5e9 does read 50.0 % of it.
    EXPECT_EQ(text(*w, "lbl_Unicasts"), S("25.0 %"));
    EXPECT_EQ(text(*w, "lbl_ErrorFrame"), S("50.0 %"));
    EXPECT_EQ(text(*w, "lbl_Less64"), S("10.0 %"));
    EXPECT_EQ(text(*w, "lbl_Over1518"), S("0.0 %"));
    // Large counts switch to a mantissa and a three-digit exponent.
    EXPECT_EQ(text(*w, "lbl_TotalFrameCount"), S("9.0E+009"));
    EXPECT_EQ(text(*w, "lbl_FrameRate"), S("2.5E+006 fps"));
    EXPECT_EQ(text(*w, "lbl_TCPFrameCount"), S("50.0 %"));
    EXPECT_EQ(text(*w, "lbl_MPLSFrameCount"), S("100.0 %"));
    const TDataListView* list = w->port().list();
    // The i64 value 0x00112233AABB prints as six hex bytes, most significant first. The count 9e8
    // of 9e9 gives "10.0 %".
    EXPECT_EQ(row(list, 0),
              QStringList({S("1"), S("是"), S("目的MAC地址"), S("00-11-22-33-AA-BB"), S("10.0 %")}));
    EXPECT_EQ(row(list, 1), QStringList({S("2"), S("否"), S("无过滤"), {}, {}}));
    // Kind 12 leaves the type column empty, yet the value and count are still shown.
    EXPECT_EQ(row(list, 2), QStringList({S("3"), S("是"), {}, S("4096"), S("0.0 %")}));
}

// Switch 2 is neither on (1) nor off (0), so each row keeps only its number, even though kind 1 is
// set.
TEST_F(TrafficWindow, ASwitchOtherThanOnOrOffLeavesTheRowNumbersOnly)
{
    Image img(0);
    img.i32(kTerminalFilter, 2).i32(kTerminalFilter + FilterKindAt(1), 1);
    auto w = open<TDetail_QV6620_TerminalFrm>(img);
    const TDataListView* list = w->port().list();
    ASSERT_EQ(list->rowCount(), 8);
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(row(list, n), QStringList({QString::number(n + 1), {}, {}, {}, {}}));
}

TEST_F(TrafficWindow, TheThroughWindowShowsBothPortsWithOneDuration)
{
    Image img(1);
    img.times(kMorning, 3600).i32(kNetLink, 1000000000);
    for (std::size_t st : {kThrough1Stats, kThrough2Stats}) {
        img.i64(st + kTotal, 9000000000).i64(st + kUdp, 3000000000).i32(st + kRate, 1000000);
        img.f32(st + kCapacity, 0.5f).i64(st + FilterCountAt(4), 3000000000);
    }
    for (std::size_t f : {kThrough1Filter, kThrough2Filter})
        img.i32(f, 1).i32(f + FilterKindAt(4), 7).i64(f + FilterValueAt(4), 0x0100007F);
    auto w = open<TDetail_QV6620_ThroughFrm>(img, 30);
    EXPECT_EQ(w->size(), QSize(791, 372));
    EXPECT_EQ(text(*w, "lbl_NetLink"), S("1000 Mbps"));
    EXPECT_EQ(text(*w, "lbl1_FrameRate"), S("2.5E+006 fps"));
    EXPECT_EQ(text(*w, "lbl2_FrameRate"), S("2.5E+006 fps"));
    EXPECT_EQ(text(*w, "lbl1_Rate"), S("1000.00 Kbps"));
    EXPECT_EQ(text(*w, "lbl2_Capacity"), S("50.00 %"));
    // The same 3e9 of 9e9 reads "33.33 %" on port 1 but "33.3 %" on port 2, and the filter counts
    // differ by a space.
    EXPECT_EQ(text(*w, "lbl1_UDPFrameCount"), S("33.33 %"));
    EXPECT_EQ(text(*w, "lbl2_UDPFrameCount"), S("33.3 %"));
    EXPECT_EQ(text(*w, "lbl1_TotalFrameCount"), S("9.0E+009"));
    EXPECT_EQ(row(w->port(1).list(), 3),
              QStringList({S("4"), S("是"), S("目的IP地址"), S("127.0.0.1"), S("33.3 %")}));
    EXPECT_EQ(row(w->port(2).list(), 3),
              QStringList({S("4"), S("是"), S("目的IP地址"), S("127.0.0.1"), S("33.3%")}));
    EXPECT_EQ(w->port(2).list()->objectName(), S("lv2"));

    EXPECT_TRUE(w->pgc2->isTabVisible(1));
    EXPECT_EQ(w->pgc2->tabText(0), S("Port 1"));
    EXPECT_EQ(w->pgc2->tabText(1), S("Port 2"));
    EXPECT_EQ(w->pgc2->currentIndex(), 0);
    EXPECT_EQ(w->port(1).tabs()->currentIndex(), qv6620::kFilterPage);
    EXPECT_EQ(w->port(2).tabs()->currentIndex(), qv6620::kFilterPage);
}

// With model 33 the port 2 tab is hidden and tab 0 loses its caption, but port 2's labels are
// still filled.
TEST_F(TrafficWindow, AModel33RecordHidesPort2)
{
    Image img(1);
    img.i64(kThrough2Stats + kTotal, 5);
    auto w = open<TDetail_QV6620_ThroughFrm>(img, 33);
    EXPECT_FALSE(w->pgc2->isTabVisible(1));
    EXPECT_TRUE(w->pgc2->isTabVisible(0));
    EXPECT_EQ(w->pgc2->tabText(0), QString());
    EXPECT_EQ(text(*w, "lbl2_TotalFrameCount"), S("5")); // filled all the same
    EXPECT_TRUE(messages.shown.empty());
}

// dm_comm is nulled and no record is added before the window is built. Exactly one message is
// shown, the model-30 tab layout stays, and "0.00 Kbps" instead of the caption-only "0.00" shows
// the zero image was still displayed.
TEST_F(TrafficWindow, WithoutTheDatabaseBothPortsStayAndTheFailureIsShown)
{
    TStr_6620_result = Image(1).stored;
    dm_comm = nullptr;
    TDetail_QV6620_ThroughFrm w;
    w.show();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(w.pgc2->isTabVisible(1));
    EXPECT_EQ(w.pgc2->tabText(0), S("Port 1"));
    EXPECT_EQ(text(w, "lbl2_Rate"), S("0.00 Kbps"));
}

TEST_F(TrafficWindow, TheThroughWindowSpellsThreeCaptionsItsOwnWay)
{
    TDetail_QV6620_ThroughFrm through;
    TDetail_QV6620_TerminalFrm terminal;
    const struct {
        PortField field;
        const char *terminal, *port1, *port2;
    } captions[] = {
        {qv6620::kRate, "速率： ", "速率： ", "速率： "},
        {qv6620::kCtrlFrame, "控制帧： ", "控制帧：", "控制帧："},
        {qv6620::kOver1518, "> 1518 字节：", ">1518 字节：", ">1518 字节："},
        {qv6620::kLen256To511, "256~511 字节：", "256~511 字节：", "256~511 字节： "},
        {qv6620::kLen512To1023, "512~1023 字节：", "512~1023 字节：", "512~1023 字节： "},
        {qv6620::kLen1024To1518, "1024~1518 字节：", "1024~1518 字节：", "1024~1518 字节："},
        {qv6620::kMPLSFrameCount, "MPLS 协议：", "MPLS 协议：", "MPLS 协议："},
    };
    for (const auto& c : captions) {
        // c.field is streamed so a failure names the field whose caption differs.
        EXPECT_EQ(terminal.port().caption(c.field)->text(), S(c.terminal)) << c.field;
        EXPECT_EQ(through.port(1).caption(c.field)->text(), S(c.port1)) << c.field;
        EXPECT_EQ(through.port(2).caption(c.field)->text(), S(c.port2)) << c.field;
    }
    const TDataListView* list = terminal.port().list();
    EXPECT_EQ(list->headerText(1), S("是否过滤"));
    EXPECT_EQ(list->columnWidth(1), 68);
    EXPECT_EQ(list->columnWidth(4), 150);
    EXPECT_EQ(terminal.port().tabs()->tabText(0), S("以太网统计"));
    EXPECT_EQ(terminal.port().tabs()->tabText(3), S("高层协议统计"));
    EXPECT_EQ(through.port(2).tabs()->objectName(), S("pgc3"));
}

TEST_F(TrafficWindow, TheProgramOpensBothWindows)
{
    // Windows are found by their class names as strings.
    const TDetailWindowRegistry registry = ProgramDetailWindows();
    EXPECT_TRUE(registry.has(S("TDetail_QV6620_TerminalFrm")));
    EXPECT_TRUE(registry.has(S("TDetail_QV6620_ThroughFrm")));
}

// Marks every text of the windows' own contexts, as a language module would.
class TrafficMarkingTranslator : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    // Prefixes "EN:" only in the three window contexts. The null string returned elsewhere leaves
    // those texts as they are.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const std::string_view c(context);
        if (c == "Qv6620PortPages" || c == "Qv6620Traffic" || c == "TDetail_QV6620_ThroughFrm")
            return S("EN:") + S(source);
        return {};
    }
};

TEST_F(TrafficWindow, ALanguageChangeRetranslatesCaptionsAndFilterRows)
{
    Image img(1);
    img.i32(kThrough1Filter, 1).i32(kThrough1Filter + FilterKindAt(1), 2);
    auto w = open<TDetail_QV6620_ThroughFrm>(img, 33);
    TrafficMarkingTranslator english;
    QCoreApplication::installTranslator(&english);
    // installTranslator posts a LanguageChange event; sending posted events of that type delivers
    // it now, before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(w->port(1).caption(qv6620::kRate)->text(), S("EN:速率： "));
    EXPECT_EQ(w->port(2).caption(qv6620::kLen256To511)->text(), S("EN:256~511 字节： "));
    EXPECT_EQ(text(*w, "lbls_Record_Name"), S("EN:记录名称："));
    // Type and switch texts are retranslated, while the MAC value and the zero count stay
    // untouched.
    EXPECT_EQ(row(w->port(1).list(), 0),
              QStringList({S("1"), S("EN:是"), S("EN:源MAC地址"), S("00-00-00-00-00-00"), S("0")}));
    EXPECT_EQ(row(w->port(1).list(), 1), QStringList({S("2"), S("EN:否"), S("EN:无过滤"), {}, {}}));
    EXPECT_EQ(text(*w, "lbl1_TotalFrameCount"), S("0"));
    // Model 33 keeps its empty caption after retranslation, while the hidden port 2 tab still gets
    // its translated text.
    EXPECT_EQ(w->pgc2->tabText(0), QString()); // model 33 keeps its empty caption
    EXPECT_EQ(w->pgc2->tabText(1), S("EN:Port 2"));
    QCoreApplication::removeTranslator(&english);
    // Removing the translator needs the same event delivery to bring the source texts back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(row(w->port(1).list(), 0).value(2), S("源MAC地址"));
}

} // namespace
