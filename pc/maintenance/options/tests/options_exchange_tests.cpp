// The options window against a scripted ADSL tester on a pseudo-terminal pair,
// on the virtual clock.
#include "options_window_support.h"

#include "IPEdit.h"
#include "gbk.h"
#include "transfer_test_support.h"
#include "u_FontLib.h"
#include "u_WaitingFrm.h"

using linktest::spaced;
using transfertest::ClockDriver;
using transfertest::SerialReply;
using transfertest::Unwire;

namespace {

// The identify request and the read request as they appear on the wire, compared as spaced hex. A
// read sends identify first and the read request second.
constexpr const char* kIdentifyWire = "FD FF 00 00 00 00 00 00 00 01 00 02 00 02 FE";
constexpr const char* kReadWire = "FD FF 00 00 00 00 00 00 00 01 02 04 02 04 FE";

// The payload of the identify reply ends with the model byte. The tests pass 36 for reads and the
// company text, 20 for a block write, and 17 as a model the window refuses.
QByteArray identifyReply(std::uint8_t model)
{
    return SerialReply(QByteArray("\x02\x00", 2) + char(model));
}

class OptionsExchange : public OptionsWindowTest {
  protected:
    void SetUp() override
    {
        OptionsWindowTest::SetUp();
        // The pseudo-terminal must exist before the window is made, because the window's serial
        // port is pointed at its slave end.
        ASSERT_TRUE(pty.ok());
        w = std::make_unique<Tfrm_Options>();
        w->Exchange.mscm_RWparameter.setDevicePath(pty.slavePath());
    }
    void TearDown() override
    {
        w.reset();
        OptionsWindowTest::TearDown();
    }

    QByteArray NextFrame(int virtualMs = 5000)
    {
        // Returns the next frame the window sends, advancing the virtual clock by up to virtualMs.
        // It gives an empty result when nothing comes, and `pending` keeps any bytes past the
        // frame for the next call.
        return transfertest::NextWireFrame(driver, pty, pending, virtualMs);
    }
    void runUntilIdle()
    {
        ASSERT_TRUE(driver.RunUntil([&] { return !w->Exchange.Busy(); }));
    }
    bool idleWindow() const
    {
        // Idle means the buttons and the page control are enabled again, the port is closed and
        // the resend timer has stopped.
        return w->btn_Read->isEnabled() && w->btn_Write->isEnabled() && w->btn_Close->isEnabled() &&
               w->pgc1->isEnabled() && !w->Exchange.mscm_RWparameter.isOpen() &&
               !w->Exchange.tmr_resend_Info.isActive();
    }

    ClockDriver driver;
    linktest::PtyPair pty;
    QByteArray pending;
    std::unique_ptr<Tfrm_Options> w;
};

TEST_F(OptionsExchange, ReadFillsTheWindow)
{
    w->OptionSetName = QStringLiteral("office");
    TStr_4720_Param_Result set = makeSet(QStringLiteral("x"));
    set.Block.setOff(OptionPair::DownAtten);
    const OptionBlockBytes block = EncodeParameterBlock(set.Block);
    w->btn_Read->click();
    // Close is disabled as soon as a read starts.
    EXPECT_FALSE(w->btn_Close->isEnabled());
    EXPECT_EQ(spaced(NextFrame()).toStdString(), kIdentifyWire);
    pty.write(identifyReply(36));
    EXPECT_EQ(spaced(NextFrame()).toStdString(), kReadWire);
    // The reply in two pieces, the second after more than a resend interval
    // since the request: the first piece re-armed the timer.
    const QByteArray reply =
        SerialReply(char(36) + QByteArray(reinterpret_cast<const char*>(block.data()), 181));
    // RunUntil with a predicate that never holds just advances the virtual clock by 150 ms.
    driver.RunUntil([] { return false; }, 150);
    pty.write(reply.left(100));
    driver.RunUntil([] { return false; }, 150);
    pty.write(reply.mid(100));
    runUntilIdle();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Считывание успешно!")});
    // A successful read clears OptionSetName, which was set to "office" above.
    EXPECT_TRUE(w->OptionSetName.isEmpty());
    EXPECT_EQ(edit(*w, "edt_down_bitrates_down")->text(), "8000");
    EXPECT_EQ(edit(*w, "edt_up_SNR_down")->text(), "0.5");
    // Float bounds read from the device show one decimal, as "20.0" does here.
    EXPECT_EQ(edit(*w, "edt_down_power_up")->text(), "20.0");
    EXPECT_FALSE(check(*w, "chk_down_atten")->isChecked());
    EXPECT_EQ(w->ipdt_lanip->IPAddress(), "192.168.0.1");
    EXPECT_EQ(w->ipdt3->IPAddress(), "192.168.1.1");
    EXPECT_EQ(w->edt_username->text(), "user");
    EXPECT_EQ(w->edt_password->text(), "abc");
    EXPECT_EQ(w->edt_VCI->text(), "35");
    EXPECT_EQ(w->se_id->value(), 7);
    EXPECT_EQ(w->cbb_power_off->currentIndex(), 2);
    EXPECT_EQ(w->cbb_adsl_stand->currentIndex(), 1);
    EXPECT_TRUE(idleWindow());
}

TEST_F(OptionsExchange, WriteSendsTheBlockAndEndsTheLink)
{
    w->btn_Write->click();
    EXPECT_EQ(spaced(NextFrame()).toStdString(), kIdentifyWire);
    pty.write(identifyReply(20));
    const qint64 identified = driver.Clock().monotonicMs();
    const QByteArray wire = NextFrame();
    // The block frame goes out at least kFramePauseMs after the identify reply arrives.
    EXPECT_GE(driver.Clock().monotonicMs() - identified, kFramePauseMs);
    ASSERT_EQ(wire.size(), 377);
    const QByteArray frame = Unwire(wire);
    ASSERT_EQ(frame.size(), 190);
    EXPECT_EQ(spaced(frame.mid(4, 3)), "00 BE 23");
    const OptionBlockBytes block = EncodeParameterBlock(w->ParameterBlock());
    EXPECT_EQ(frame.mid(7, 181), QByteArray(reinterpret_cast<const char*>(block.data()), 181));

    // The wait window runs its 35 s on the virtual clock.
    qint64 waitStart = -1, waitEnd = -1;
    QTimer pump;
    // Every real millisecond, while the wait dialog is modal, the pump advances the virtual clock
    // by 100 ms and fires the timers that are due. It records when the wait began and when it last
    // ran.
    QObject::connect(&pump, &QTimer::timeout, &pump, [&] {
        if (!qobject_cast<TWaitingFrm*>(QApplication::activeModalWidget()))
            return;
        if (waitStart < 0)
            waitStart = driver.Clock().monotonicMs();
        driver.Clock().advance(std::chrono::milliseconds(100));
        ClockTimer::FireDue();
        waitEnd = driver.Clock().monotonicMs();
    });
    pump.start(1);
    // The queued answer No is given to the question box that follows the write.
    boxes.answers = {qv::IdNo};
    // The window takes a one-byte payload of 35 as the end of the write.
    pty.write(SerialReply(QByteArray(1, char(35))));
    ASSERT_TRUE(driver.RunUntil([&] { return !boxes.shown.empty(); }));
    // The wait must last about 35 s of virtual time; the 600 ms margin covers the pump's 100 ms
    // steps.
    EXPECT_NEAR(double(waitEnd - waitStart), 35000.0, 600.0);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Запись прошла успешно. Зарезервировать?")});
    // After a write the link is ended: LinkState is 0, only the connect button stays enabled, and
    // the main window's connect flag is set and its panel text cleared.
    EXPECT_EQ(LinkState, 0);
    EXPECT_TRUE(w->btn_connection->isEnabled());
    EXPECT_FALSE(w->btn_Write->isEnabled());
    EXPECT_FALSE(w->btn_Read->isEnabled());
    EXPECT_FALSE(w->btnFontLib->isEnabled());
    EXPECT_TRUE(mainConnect);
    EXPECT_EQ(mainPanel1, "");
    EXPECT_FALSE(w->Exchange.mscm_RWparameter.isOpen());
}

TEST_F(OptionsExchange, SilenceWrongModelAndRefusalsEndIdle)
{
    struct Case {
        const char* name;
        const char* language;
        std::function<QByteArray(const QByteArray& request)> answer;
        int sends;
        const char* box;
    };
    // Each case answers every request in the same way, and `sends` is the number of requests made
    // before the window gives up. The failure text follows LanguageName: ENGLISH gives English and
    // RUSSIAN the Chinese text, while the model and order errors have their own texts.
    const Case cases[] = {
        {"silence, Chinese key", "RUSSIAN", [](const QByteArray&) { return QByteArray(); }, 3, "通信失败!"},
        {"silence, English key", "ENGLISH", [](const QByteArray&) { return QByteArray(); }, 3,
         "Connection fail!"},
        {"model 17", "RUSSIAN", [](const QByteArray&) { return identifyReply(17); }, 1,
         "Ошибка типа прибора!"},
        {"refusals", "RUSSIAN", [](const QByteArray&) { return SerialReply(QByteArray("\x01\x05", 2)); }, 3,
         "通信失败!"},
        {"bad checksums", "RUSSIAN",
         [](const QByteArray&) { return SerialReply(QByteArray("\x02\x00\x24", 3), false); }, 3, "通信失败!"},
        {"a frame that never ends", "RUSSIAN", [](const QByteArray&) { return linktest::hex("FD FF 00 00"); },
         3, "通信失败!"},
        {"an unexpected command", "RUSSIAN",
         [](const QByteArray& request) {
             // Identify is answered correctly, and the read that follows gets a one-byte reply of
             // 9, a command the window does not expect.
             return Unwire(request).at(6) == 2 ? identifyReply(36) : SerialReply(QByteArray(1, char(9)));
         },
         2, "Order Error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageName = QLatin1String(c.language);
        boxes.shown.clear();
        pending.clear();
        // Each case starts in the linked state with the box list and the input buffer cleared.
        LinkState = 1;
        w->btn_Read->click();
        std::vector<qint64> sentAt;
        for (int i = 0; i < 4; ++i) {
            // A 1 s wait with no frame ends the loop. Four tries is one more than any case sends.
            const QByteArray request = NextFrame(1000);
            if (request.isEmpty())
                break;
            sentAt.push_back(driver.Clock().monotonicMs());
            pty.write(c.answer(request));
        }
        runUntilIdle();
        ASSERT_EQ(int(sentAt.size()), c.sends);
        // Only the three-send cases check timing: each resend follows the one before by
        // kIdentifyResendMs, within 20 ms.
        for (std::size_t i = 1; i < sentAt.size() && c.sends == 3; ++i)
            EXPECT_NEAR(double(sentAt[i] - sentAt[i - 1]), double(kIdentifyResendMs), 20.0);
        EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(c.box)});
        EXPECT_TRUE(idleWindow());
    }
}

TEST_F(OptionsExchange, CompanyTextGoesOutAsGbBytesWithItsGlyphs)
{
    // The settings file starts with a non-ASCII login line and an odd byte pair, so the test can
    // show that writing the company text leaves those lines byte for byte.
    writeParameterBytes("[User]\r\nLastLogin=\xC8\xE2\xE0\xED\r\n\r\n[X]\r\nodd=\x98\x41\r\n");
    const QByteArray before = parameterBytes();
    w->pgc1->setCurrentIndex(1);
    EXPECT_EQ(w->edt_info->text(), ""); // no [COMPANY] Co. yet

    // Fifteen Latin letters plus one Chinese character take 17 bytes in GBK, more than 16. The
    // length box appears and nothing is sent.
    w->edt_info->setText(QStringLiteral("ABCDEFGHIJKLMNO公"));
    w->btnFontLibClick();
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("Имя пользователя не болжно быть длинее 16 символов!")});
    EXPECT_TRUE(NextFrame(500).isEmpty());
    boxes.shown.clear();

    w->edt_info->setText(QStringLiteral("公司ABC"));
    w->btnFontLibClick();
    EXPECT_EQ(spaced(NextFrame()).toStdString(), kIdentifyWire);
    pty.write(identifyReply(36));
    const QByteArray wire = NextFrame();
    ASSERT_EQ(wire.size(), 559);
    const QByteArray frame = Unwire(wire);
    EXPECT_EQ(spaced(frame.mid(4, 3)), "01 19 25");
    // The text field holds the GBK bytes of the text, padded with zeros to 16.
    EXPECT_EQ(spaced(frame.mid(7, 16)), "B9 AB CB BE 41 42 43 00 00 00 00 00 00 00 00 00");
    TextBitmap glyphs{};
    ASSERT_TRUE(RenderTextBitmap(linktest::hex("B9 AB CB BE 41 42 43"), glyphs));
    EXPECT_EQ(frame.mid(23, 256), QByteArray(reinterpret_cast<const char*>(glyphs.data()), 256));
    // A one-byte reply of 37 ends the company-text write with success.
    pty.write(SerialReply(QByteArray(1, char(37))));
    runUntilIdle();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Обновление успешно завершено.")});
    const QByteArray after = parameterBytes();
    // The new Co. line holds the GBK bytes. Apart from blank lines and the COMPANY section, every
    // other line must be unchanged and in the same order.
    EXPECT_TRUE(after.contains("Co.=\xB9\xAB\xCB\xBE"
                               "ABC"));
    QList<QByteArray> kept = after.split('\n');
    kept.removeIf([](const QByteArray& line) {
        return line.startsWith("Co.=") || line.startsWith("[COMPANY]") || line.trimmed().isEmpty();
    });
    QList<QByteArray> original = before.split('\n');
    original.removeIf([](const QByteArray& line) { return line.trimmed().isEmpty(); });
    EXPECT_EQ(kept, original);
}

TEST_F(OptionsExchange, ClosingKeepsTheCompanyBytesTheSettingsCodePageLacks)
{
    // A GBK character whose second byte has no Windows-1251 character.
    QString odd;
    // Scans the unified ideograph range in order and stops at the first match.
    for (char16_t u = 0x4E00; u < 0x9FA5 && odd.isEmpty(); ++u)
        if (const auto b = qv::toGbk(QString(QChar(u))); b && b->at(1) == char(0x98))
            odd = QString(QChar(u));
    ASSERT_FALSE(odd.isEmpty());
    const QByteArray bytes = *qv::toGbk(odd);
    writeParameterBytes("[COMPANY]\r\nCo.=" + bytes + "\r\n");
    // Closing with reject must leave the Co. line's bytes exactly as they were written.
    w->reject();
    EXPECT_TRUE(parameterBytes().contains("Co.=" + bytes + "\r\n"));
}

} // namespace
