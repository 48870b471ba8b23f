/*
 * Tests the IPv4 text helpers, the TIPEdit four-field address box, and the TFrm_Sel_Com connection
 * window that holds one. The helper tests are tables of input and expected output, and each input
 * is streamed on failure so the broken row is named. The TIPEdit tests drive the widget through
 * its setters, key events and its fields' own signals, then read back through IPAddress, nIP and
 * the field texts. The window tests show the form, click radio items or send keys to whichever
 * widget has focus, and check geometry and what the address reads after OK.
 */
#include "IPEdit.h"
#include "ip_text.h"
#include "radio_group.h"
#include "u_SelectCom.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends only KeyPress events straight to the widget, each with key code 0 and the character as its
// text, so the widget needs neither to be shown nor to have focus.
void typeInto(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

TEST(IpText, FullFormatPadsEachOfFourParts)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"10.0.0.7", "010.000.000.007"},  {"192.168.1.10", "192.168.001.010"},
        {"1.2.3", "000.000.000.001"},     {"1.2.3.4.5", "000.000.000.001"},
        {"", "000.000.000.001"},          {"x.1.22.333", "000.001.022.333"}, // not a number counts as 0
        {"abc.1.2.3", "abc.001.002.003"}, // three characters stay as they are
    };
    for (const auto& c : cases)
        EXPECT_EQ(ipv4::FullFormat(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(IpText, ParseIsDottedDecimalOrAllOnes)
{
    const struct {
        const char* in;
        std::uint32_t out;
    } cases[] = {
        {"10.0.0.7", 0x0A000007u},
        {"010.000.000.007", 0x0A000007u}, // the padded form reads back as decimal
        {"192.168.1.10", 0xC0A8010Au},
        {"0.0.0.0", 0u},
        {"256.0.0.1", 0xFFFFFFFFu},
        {"1.2.3", 0xFFFFFFFFu},
        {"1.2.3.x", 0xFFFFFFFFu},
        {"1.2..3", 0xFFFFFFFFu},
        {"-1.2.3.4", 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ipv4::Parse(QString::fromLatin1(c.in)), c.out) << c.in;
    // IPToText is the unpadded inverse of Parse.
    EXPECT_EQ(TIPEdit::IPToText(0xC0A8010Au), QStringLiteral("192.168.1.10"));
}

// The field text shows the unpadded part ("10") even while IPAddress is padded. An unparsable
// address is kept as all ones and read back as 255.255.255.255.
TEST(IPEdit, AddressTextFollowsTheFormat)
{
    TIPEdit ip;
    EXPECT_TRUE(ip.IsFullFormat());
    ip.setIPAddress(QStringLiteral("10.0.0.7"));
    EXPECT_EQ(ip.nIP(), 0x0A000007u);
    EXPECT_EQ(ip.IPAddress(), QStringLiteral("010.000.000.007"));
    EXPECT_EQ(ip.field(0)->text(), QStringLiteral("10"));
    ip.setIsFullFormat(false);
    EXPECT_EQ(ip.IPAddress(), QStringLiteral("10.0.0.7"));
    ip.setIPAddress(QStringLiteral("not an address"));
    EXPECT_EQ(ip.IPAddress(), QStringLiteral("255.255.255.255"));
}

// Out-of-range indexes are dropped silently, so ActiveField keeps the last good index.
TEST(IPEdit, ActiveFieldOutsideZeroToThreeChangesNothing)
{
    TIPEdit ip;
    ip.setActiveField(2);
    EXPECT_EQ(ip.ActiveField(), 2);
    ip.setActiveField(4);
    ip.setActiveField(-1);
    EXPECT_EQ(ip.ActiveField(), 2);
}

// The height stays pinned at 21 whatever resize asks for, and the width is held at 120 or more.
TEST(IPEdit, KeepsItsHeightAndMinimumWidth)
{
    TIPEdit ip;
    EXPECT_EQ(ip.size(), QSize(140, 21));
    ip.resize(60, 40);
    EXPECT_EQ(ip.height(), 21);
    EXPECT_GE(ip.width(), 120);
}

// Both lambdas use &ip as their context object, so the connections end when the widget is
// destroyed.
TEST(IPEdit, TypingReportsTheAddressAndFieldsKeepTheirRange)
{
    TIPEdit ip;
    ip.setMinIPAddress(QStringLiteral("10.0.0.1"));
    ip.setMaxIPAddress(QStringLiteral("10.255.255.254"));
    EXPECT_EQ(ip.MinIPAddress(), QStringLiteral("10.0.0.1"));
    QStringList changes;
    QList<QPair<int, int>> fields;
    QObject::connect(&ip, &TIPEdit::OnIPChange, &ip, [&](TIPEdit* sender, const QString& text) {
        EXPECT_EQ(sender, &ip);
        changes << text;
    });
    QObject::connect(&ip, &TIPEdit::OnIPFieldChange, &ip,
                     [&](TIPEdit*, int field, int value) { fields << qMakePair(field, value); });

    // Clearing first makes "77" the whole text of field 3 rather than an addition to what was
    // there.
    ip.field(3)->clear();
    typeInto(ip.field(3), QStringLiteral("77"));
    EXPECT_EQ(ip.nIP(), 77u);
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last(), QStringLiteral("000.000.000.077"));

    // Leaving a field brings it into that field's range.
    ip.field(0)->setText(QStringLiteral("99"));
    emit ip.field(0)->editingFinished();
    EXPECT_EQ(ip.field(0)->text(), QStringLiteral("10"));
    ASSERT_FALSE(fields.isEmpty());
    EXPECT_EQ(fields.last(), qMakePair(0, 10));
    EXPECT_EQ(ip.ActiveField(), 0);
    EXPECT_EQ(ip.IPAddress(), QStringLiteral("010.000.000.077"));

    // Empty is checked here only with some fields set, and again with all four cleared.
    EXPECT_FALSE(ip.Empty());
    for (int i = 0; i < 4; ++i)
        ip.field(i)->clear();
    EXPECT_TRUE(ip.Empty());
}

// Switching to USB moves OK from y 127 to 91 and the window from height 164 to 128, the same 36
// pixels, and hides the label and the box. Switching back restores both.
TEST(SelectCom, UsbHidesTheAddressAndShrinksTheWindow)
{
    TFrm_Sel_Com w;
    w.show();
    ASSERT_EQ(w.rg_ConnectType->ItemIndex(), TFrm_Sel_Com::NetIndex);
    EXPECT_EQ(w.btnOK->y(), 127);
    EXPECT_EQ(w.height(), 164);
    EXPECT_EQ(w.width(), 258);
    EXPECT_TRUE(w.ipdt_testIP->isVisible());
    EXPECT_FALSE(w.ipdt_testIP->IsFullFormat());
    EXPECT_EQ(w.ipdt_testIP->ActiveField(), 3);

    w.rg_ConnectType->item(TFrm_Sel_Com::UsbIndex)->click();
    EXPECT_EQ(w.rg_ConnectType->ItemIndex(), TFrm_Sel_Com::UsbIndex);
    EXPECT_EQ(w.btnOK->y(), 91);
    EXPECT_EQ(w.height(), 128);
    EXPECT_FALSE(w.ipdt_testIP->isVisible());
    EXPECT_FALSE(w.lbl_IP->isVisible());

    w.rg_ConnectType->item(TFrm_Sel_Com::NetIndex)->click();
    EXPECT_EQ(w.btnOK->y(), 127);
    EXPECT_EQ(w.height(), 164);
    EXPECT_TRUE(w.lbl_IP->isVisible());
}

// The layout for the chosen connection type is applied when the window is shown, not only when a
// radio item is clicked.
TEST(SelectCom, UsbChosenBeforeShowingIsLaidOutOnShow)
{
    TFrm_Sel_Com w;
    w.rg_ConnectType->setItemIndex(TFrm_Sel_Com::UsbIndex);
    w.show();
    EXPECT_EQ(w.btnOK->y(), 91);
    EXPECT_EQ(w.height(), 128);
}

// The same dialog is shown twice. OK accepts with the preset address unchanged, and Escape sent to
// the window rejects it and hides it.
TEST(SelectCom, OkAcceptsAndEscapeCancels)
{
    TFrm_Sel_Com w;
    w.show();
    w.btnOK->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.ipdt_testIP->IPAddress(), QStringLiteral("192.168.1.100"));

    w.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
}

// Types key by key into whichever field has the focus, as a user does.
void typeKeys(QWidget& window, const char* keys)
{
    // The focus widget is looked up again before every key, because a field can pass focus on
    // after a third digit or a dot. The ASSERT only returns from this helper; the calling test
    // carries on.
    for (const char* k = keys; *k; ++k) {
        QWidget* target = window.focusWidget();
        ASSERT_NE(target, nullptr) << "at " << k;
        QTest::keyClick(target, *k);
    }
}

// The four fields as the box shows them.
QString shownAddress(const TIPEdit& ip)
{
    // Raw field texts, so leading zeros typed by the user stay, unlike in IPAddress.
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << ip.field(i)->text();
    return parts.join(QLatin1Char('.'));
}

// Each row gets a fresh window and waits until it is active, so QTest key clicks reach a truly
// focused field.
TEST(SelectCom, AnAddressTypedStraightThroughReadsBackAsTyped)
{
    // A field keeps the digits as typed; the address is their value (the
    // system reads "010" as octal, so that text never goes to a connect).
    const struct {
        const char* typed;
        const char* address;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"10.0.0.1", "10.0.0.1"},
        {"192.168.001.200", "192.168.1.200"},
    };
    for (const auto& c : cases) {
        TFrm_Sel_Com w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Into the first field, its digits of the preset 192.168.1.100 selected.
        w.ipdt_testIP->setActiveField(0);
        typeKeys(w, c.typed);
        EXPECT_EQ(shownAddress(*w.ipdt_testIP).toStdString(), c.typed);
        w.btnOK->click();
        EXPECT_EQ(w.ipdt_testIP->IPAddress().toStdString(), c.address);
    }
}

// Tracing "256": 2 and 5 are accepted, then 6 would make 256 and is refused, so focus stays in
// field 0.
TEST(SelectCom, DotsAndDigitsThatGoNowhere)
{
    TFrm_Sel_Com w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    TIPEdit& ip = *w.ipdt_testIP;
    ip.setActiveField(0);
    // 256 is over 255: the 6 is refused and the field keeps 25.
    typeKeys(w, "256");
    EXPECT_EQ(ip.field(0)->text(), QStringLiteral("25"));
    EXPECT_EQ(w.focusWidget(), ip.field(0));
    // A dot in an empty field stays there.
    ip.field(0)->clear();
    typeKeys(w, ".");
    EXPECT_EQ(w.focusWidget(), ip.field(0));
    // After a third digit has moved on, one dot stays, the next moves on.
    typeKeys(w, "172..");
    EXPECT_EQ(ip.field(0)->text(), QStringLiteral("172"));
    // Field 1 keeps the preset 168, because the dots typed there change no text.
    EXPECT_EQ(ip.field(1)->text(), QStringLiteral("168"));
    EXPECT_EQ(w.focusWidget(), ip.field(2));
}

// Deleting the window resets the global pointer, so code that tests it for null never holds a
// freed form.
TEST(SelectCom, TheStartUpGlobalIsClearedWhenTheWindowGoes)
{
    Frm_Sel_Com = new TFrm_Sel_Com;
    delete Frm_Sel_Com;
    EXPECT_EQ(Frm_Sel_Com, nullptr);
}

} // namespace
