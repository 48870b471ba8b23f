// Records of every telecontrol kind uploaded from the scripted QV4755, each
// opened from the record browser in its detail window and reported from its
// Report button, under the English module and under the built-in texts: the
// windows and reports show no Chinese text of the program's own (only the
// record's stored texts and coded settings, which the vocabulary keeps in
// Chinese), and every report shows each of its texts whole, on the sheet and
// in its PDF.
#include "DataFunc.h"
#include "Detail_QV4750_BW.h"
#include "Detail_QV4750_DataTD.h"
#include "Detail_QV4750_FSK.h"
#include "Detail_QV4750_FZ.h"
#include "Detail_QV4760_BW104.h"
#include "Detail_QV4760_FZ104.h"
#include "Detail_QV4760_PING.h"
#include "app_home.h"
#include "cell_model.h"
#include "record_browser.h"
#include "reinit.h"
#include "report_fit_checks.h"
#include "tc_upload_report_fixture.h"
#include "template_texts.h"
#include "u_display_records.h"
#include "u_report_4750.h"
#include "u_report_4760.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using iec104test::kCapture;
using iec104test::kIec104;
using iec104test::record;

// The translation the build puts beside the program.
const QString kBuiltModule = QStringLiteral(QV_BINARY_DIR "/bin/quorvanepro.ENU.qm");

using uploadtest::HexBytes;

// Instrument protocol codes.
constexpr std::uint8_t kIec101 = 1;
constexpr std::uint8_t kCdt = 2;
constexpr std::uint8_t kEastChina101 = 3;
// A fixed frame, a short acknowledgement and a variable frame.
const char* const kIec101Capture = "1049014A16E568040468010203040A16";
// A CDT frame: sync word, control word, one information word.
const char* const kCdtCapture = "EB90EB90EB907161010001A2F0112233445566";

bool hasHan(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// The record's stored texts and the coded settings the loader looked up in
// the (Chinese) vocabulary, longest first.
QStringList recordTexts()
{
    const dv::TSetInfo& s = TSetInfo;
    QStringList texts{TPublicInfo.record_name, TPublicInfo.model_name};
    for (const QString* t : {&s.function_type,
                             &s.test_time_type,
                             &s.Interface_type,
                             &s.sync_async_mode,
                             &s.pattern,
                             &s.polarity,
                             &s.PBRS_Stand,
                             &s.insert_error_mode,
                             &s.insert_error_rate,
                             &s.Fsk_Stand,
                             &s.Baud,
                             &s.pkt_parity,
                             &s.Level,
                             &s.pkt_stop_bit,
                             &s.pkt_data_len,
                             &s.msg_byte_logic,
                             &s.msg_rule_type,
                             &s.msg_data_logic,
                             &s.msg_data_logic_t,
                             &s.emulational_type,
                             &s.transmit_mode,
                             &s.transmit_command})
        texts << *t;
    texts.removeAll(QString());
    std::sort(texts.begin(), texts.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return texts;
}

// Every text a window shows in its controls and menus.
QStringList windowTexts(const QWidget& w)
{
    QStringList texts{w.windowTitle()};
    for (const QWidget* c : w.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(c))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(c))
            texts << button->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(c))
            texts << group->title();
        else if (const auto* edit = qobject_cast<const QTextEdit*>(c))
            texts << edit->toPlainText();
    }
    for (const QAction* a : w.findChildren<QAction*>())
        texts << a->text();
    return texts;
}

QStringList cellTexts(const qv::wb::TCell& cell)
{
    QStringList texts;
    for (int sheet = 0; sheet < cell.GetSheetCount(); ++sheet) {
        texts << cell.GetSheetLabel(sheet);
        for (const auto& [key, c] : cell.sheet(sheet)->cells)
            texts << c.text;
    }
    return texts;
}

class ReportLanguage : public tcreport::UploadedTelecontrol {
  protected:
    void TearDown() override
    {
        UnloadLocaleResourceModule();
        UploadedTelecontrol::TearDown();
    }

    // The English module beside the program, in force, as start-up makes it.
    void speakEnglish()
    {
        const QString module =
            qv::homePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                         QStringLiteral(".ENU.qm"));
        ASSERT_TRUE(QFile::exists(kBuiltModule)) << qPrintable(kBuiltModule);
        ASSERT_TRUE(QFile::copy(kBuiltModule, module));
        SwitchUiLocale(1033);
        LanguageName = QStringLiteral("ENGLISH");
    }

    // Every kind of telecontrol record, uploaded from a QV4755; the FSK test's
    // pattern does not conform to ITU-T.
    void upload()
    {
        MachineType = 21;
        uploadtest::Handheld h;
        h.model = 21;
        parsetest::Package sim = record("Sim101", 4, 3).u8(11, kIec101).u8(16, 1).u8(72, 0).u8(68, 10);
        tcreport::PutSimulationCommand(sim);
        const uploadtest::Bytes iec101 = HexBytes(kIec101Capture);
        const uploadtest::Bytes cdt = HexBytes(kCdtCapture);
        const auto size = [](const uploadtest::Bytes& b) { return std::uint32_t(b.size()); };
        h.records = {record("Fsk", 1, 1).u8(17, iec104test::kAsynchronous).u8(18, 1).bytes(),
                     record("Data", 2, 2).bytes(),
                     sim.u32(212, size(iec101)).bytes(),
                     record("Mon101", 3, 4).u8(11, kEastChina101).u32(212, size(iec101)).bytes(),
                     record("MonCdt", 3, 5).u8(11, kCdt).u32(212, size(cdt)).bytes(),
                     record("Mon104", 3, 6).u8(11, kIec104).u32(212, size(kCapture)).bytes(),
                     record("Sim104", 4, 7).u8(11, kIec104).u32(212, size(kCapture)).bytes(),
                     record("Ping", 5, 8).u32(260, 10).u32(264, 9).bytes()};
        h.events = {{}, {}, iec101, iec101, cdt, kCapture, kCapture, {}};
        serial.data = h;
        ASSERT_TRUE(Upload());
        ASSERT_TRUE(boxes.shown.empty()) << Boxes().join('\n').toStdString();
        form.reset();
    }

    // The Han characters of the texts once the record's own texts are taken out.
    static void expectNoProgramChinese(const QStringList& texts, const std::string& where)
    {
        const QStringList data = recordTexts();
        for (const QString& text : texts) {
            QString rest = text;
            for (const QString& d : data)
                rest.remove(d);
            EXPECT_FALSE(hasHan(rest)) << where << ": " << text.toStdString();
        }
    }

    void expectWholeReport(qv::wb::TCell& cell, const std::string& where)
    {
        for (const std::string& cut : reportfit::CutTexts(cell))
            ADD_FAILURE() << where << " cut: " << cut;
        ASSERT_TRUE(reportfit::HavePdfToText()) << "pdftotext is not installed (scripts/setup installs it)";
        const QString pdf = reportfit::PdfText(cell, dir.filePath(QStringLiteral("report.pdf")));
        ASSERT_FALSE(pdf.isEmpty()) << where;
        for (const std::string& missing : reportfit::TextsMissingFrom(pdf, cell))
            ADD_FAILURE() << where << " not in the PDF: " << missing;
    }

    // Opens the record in its detail window W, runs `window` on it, presses
    // Report and runs `report` on the report window R; Esc closes both.
    template <class W, class R>
    void walk(const char* name, const std::function<void(W*)>& window, const std::function<void(R*)>& report)
    {
        SCOPED_TRACE(name);
        bool reported = false;
        const bool opened = openInBrowser<W>(QString::fromLatin1(name), [&](W* w) {
            window(w);
            qv_test::WhenModal<R>(
                [&](R* r) {
                    report(r);
                    QTest::keyClick(r, Qt::Key_Escape);
                },
                &reported);
            QToolButton* button = nullptr;
            for (QToolButton* b : w->template findChildren<QToolButton*>())
                for (const char* objectName : {"ToolButton4", "ToolButton7", "btnreport", "ToolButton1"})
                    if (b->objectName() == QLatin1String(objectName))
                        button = b;
            ASSERT_NE(button, nullptr);
            button->click();
        });
        EXPECT_TRUE(opened);
        EXPECT_TRUE(reported);
    }

    // Every record through its window and report: `english` adds the look
    // for Chinese program texts to the wholeness of the reports.
    void walkAll(bool english)
    {
        const auto checkWindow = [english](QWidget* w) {
            if (english)
                expectNoProgramChinese(windowTexts(*w), "window " + w->objectName().toStdString());
        };
        const auto checkReport = [this, english](qv::reports::TReportWindow* r) {
            const std::string where = "report of " + TPublicInfo.record_name.toStdString();
            if (english) {
                expectNoProgramChinese(windowTexts(*r), where);
                expectNoProgramChinese(cellTexts(r->Cell()), where);
                EXPECT_EQ(r->Cell().GetSheetLabel(0), QStringLiteral("sheet1")) << where;
            } else {
                EXPECT_EQ(r->Cell().GetSheetLabel(0), QString::fromUtf8("第1页")) << where;
            }
            expectWholeReport(r->Cell(), where);
        };
        // The message windows show verdicts in the program's language.
        const auto verdicts = [english, checkWindow](QTextEdit* box, QWidget* w) {
            checkWindow(w);
            const QString text = box->toPlainText();
            EXPECT_TRUE(
                text.contains(english ? QStringLiteral("Result: frame") : QString::fromUtf8("结果：报文")))
                << text.toStdString();
        };
        walk<TDetail_QV4750_FSKFrm, Tfrm_4750_report>("Fsk", checkWindow, [&](Tfrm_4750_report* r) {
            checkReport(r);
            // The PRBS standard of the record, whole.
            EXPECT_EQ(r->Cell().cellText(8, 6, 0),
                      english ? QStringLiteral("NON ITU-T") : QString::fromUtf8("не соответствует МСЭ-Т"));
        });
        walk<TDetail_QV4750_DataTDFrm, Tfrm_4750_report>("Data", checkWindow, checkReport);
        walk<TDetail_QV4750_FZFrm, Tfrm_4750_report>(
            "Sim101", [&](TDetail_QV4750_FZFrm* w) { verdicts(w->edtwwwfsk, w); }, checkReport);
        walk<TDetail_QV4750_BWFrm, Tfrm_4750_report>(
            "Mon101",
            [&](TDetail_QV4750_BWFrm* w) {
                verdicts(w->edtbaoweng, w);
                if (english) {
                    EXPECT_TRUE(w->edtbaoweng->toPlainText().contains(QStringLiteral("Short link frame")));
                }
            },
            checkReport);
        walk<TDetail_QV4750_BWFrm, Tfrm_4750_report>(
            "MonCdt", [&](TDetail_QV4750_BWFrm* w) { verdicts(w->edtbaoweng, w); }, checkReport);
        walk<TDetail_QV4760_BW104Frm, Tfrm_4760_report>("Mon104", checkWindow, checkReport);
        walk<TDetail_QV4760_FZ104Frm, Tfrm_4760_report>("Sim104", checkWindow, checkReport);
        walk<TDetail_QV4760_PINGFrm, Tfrm_4760_report>("Ping", checkWindow, checkReport);
    }
};

TEST(ReportTemplates, EveryFixedTextOfTheShippedTemplatesHasItsEnglish)
{
    QTranslator english;
    ASSERT_TRUE(english.load(kBuiltModule)) << qPrintable(kBuiltModule);
    QCoreApplication::installTranslator(&english);
    const QDir bin(QStringLiteral(QV_SOURCE_DIR "/data/pc/home/Bin"));
    const QStringList names =
        bin.entryList({QStringLiteral("QV475*"), QStringLiteral("QV476*")}, QDir::Files);
    EXPECT_EQ(names.size(), 33);
    for (const QString& name : names) {
        TCell cell;
        ASSERT_EQ(cell.OpenFile(bin.filePath(name)), qv::wb::StatusDone) << qPrintable(name);
        for (int sheet = 0; sheet < cell.GetSheetCount(); ++sheet) {
            qv::tc::TranslateTemplateTexts(cell, sheet);
            for (const auto& [key, c] : cell.sheet(sheet)->cells)
                EXPECT_FALSE(hasHan(c.text)) << qPrintable(name) << ": " << c.text.toStdString();
        }
    }
    QCoreApplication::removeTranslator(&english);
}

TEST_F(ReportLanguage, EnglishWindowsAndReportsShowNoChineseProgramTextAndNoCutText)
{
    speakEnglish();
    upload();
    {
        // The browser lists each record under its English function text.
        TQuery_Master_Resultfrm browser;
        browser.show();
        ASSERT_EQ(browser.ListMaster->rowCount(), 8);
        for (int i = 0; i < browser.ListMaster->rowCount(); ++i) {
            const QString function = browser.ListMaster->text(i, record_browser::kFunctionColumn);
            EXPECT_FALSE(function.isEmpty() || hasHan(function)) << function.toStdString();
        }
    }
    walkAll(true);
}

TEST_F(ReportLanguage, BuiltInReportsShowEveryTextWhole)
{
    upload();
    walkAll(false);
}

} // namespace
