// A rendered capture's markers coloured in a document, offscreen: the colours
// read back where the engine put them, after Chinese verdict lines too, and
// stay when the verdicts are shown in another language.
#include "capture_detail_texts.h"
#include "capture_render.h"
#include "frame_markers_view.h"
#include "gbk.h"
#include "tc_texts.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTranslator>

#include <gtest/gtest.h>

#include <string>

namespace {

// The colour of each character of the document: 'r' red, 'b' blue, 'f'
// fuchsia, '.' anything else; line breaks as '|'.
QString colourMap(QTextDocument& document)
{
    QString map;
    QTextCursor cursor(&document);
    const QString text = document.toPlainText();
    for (int pos = 1; pos <= text.size(); ++pos) {
        if (text[pos - 1] == u'\n') {
            map += u'|';
            continue;
        }
        cursor.setPosition(pos);
        const QColor c = cursor.charFormat().foreground().color();
        map += c == QColor(255, 0, 0)     ? u'r'
               : c == QColor(0, 0, 255)   ? u'b'
               : c == QColor(255, 0, 255) ? u'f'
                                          : u'.';
    }
    return map;
}

// A language whose verdicts of the QV4750 windows are short Latin words.
class VerdictTranslator : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (std::string_view(context) != "QV4750Detail")
            return {};
        const QString text = QString::fromUtf8(source);
        for (const auto& [chinese, shown] :
             {std::pair{"结果：报文正确", "OK"}, std::pair{"结果：报文错误", "ERR"},
              std::pair{"结果：报文无效", "BAD"}, std::pair{"连接短帧", "ACK"}})
            if (text == QString::fromUtf8(chinese))
                return QString::fromLatin1(shown);
        return {};
    }
};

const std::string kEastChina101 = "\xBB\xAA\xB6\xAB"
                                  "101"; // 华东101

} // namespace

TEST(FrameMarkersView, DocumentPositionsCountGbkCharactersAndLineBreaksOnce)
{
    // " 结\r\n E5": the blank, two bytes of one character, CR LF, blank, E, 5.
    const std::string text = " \xBD\xE1\r\n E5";
    EXPECT_EQ(DocumentPositions(text), (std::vector<int>{0, 1, 1, 2, 2, 3, 4, 5, 6}));
    // A byte that starts no GBK character stays one position.
    EXPECT_EQ(DocumentPositions("\xFF"
                                "A"),
              (std::vector<int>{0, 1, 2}));
}

TEST(FrameMarkersView, ColoursReadBackAfterChineseVerdictLines)
{
    const std::string& protocol = kEastChina101;
    const std::string rendered =
        qv::tc::RenderCaptureText("107B017C16E5680909680801640106010000148916", protocol, 44, "BW", {}, 0);
    QTextDocument document;
    document.setPlainText(qv::fromGbk(QByteArray(rendered.data(), static_cast<qsizetype>(rendered.size()))));
    ColourFrameMarkers(document, rendered, qv::tc::HighlightFrameMarkers(protocol, rendered));
    const QString expected = QStringLiteral(".rr..........bb..|") + QString(8, u'.') + u'|' +
                             QStringLiteral(".ff..|") + QString(5, u'.') + u'|' + QStringLiteral(".rr") +
                             QString(40, u'.') + QStringLiteral("bb..|") + QString(8, u'.') +
                             QStringLiteral("|.");
    EXPECT_EQ(colourMap(document).toStdString(), expected.toStdString());
}

TEST(FrameMarkersView, VerdictsShownInTheLanguageKeepTheMarkersColours)
{
    const std::string rendered = qv::tc::RenderCaptureText("107B017C16E5680909680801640106010000148916",
                                                           kEastChina101, 44, "BW", {}, 0);
    QTextDocument document;
    document.setPlainText(qv::fromGbk(QByteArray(rendered.data(), static_cast<qsizetype>(rendered.size()))));
    ColourFrameMarkers(document, rendered, qv::tc::HighlightFrameMarkers(kEastChina101, rendered));
    // The built-in language shows the engine's verdicts.
    ShowVerdicts(document);
    EXPECT_TRUE(document.toPlainText().contains(QString::fromUtf8("结果：报文")));

    VerdictTranslator language;
    QCoreApplication::installTranslator(&language);
    ShowVerdicts(document);
    const QString shown = document.toPlainText();
    const QString map = colourMap(document);
    QCoreApplication::removeTranslator(&language);
    EXPECT_EQ(shown.count(QStringLiteral("\n OK\n")) + shown.count(QStringLiteral("\n ERR\n")) +
                  shown.count(QStringLiteral("\n BAD\n")),
              2)
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\n ACK\n"))) << shown.toStdString();
    // Each verdict line is as long as its word; the markers keep their colours.
    QString expected = QStringLiteral(".rr..........bb..|") +
                       QString(shown.section(u'\n', 1, 1).size(), u'.') + QStringLiteral("|.ff..|....|.rr") +
                       QString(40, u'.') + QStringLiteral("bb..|") +
                       QString(shown.section(u'\n', 5, 5).size(), u'.') + QStringLiteral("|.");
    EXPECT_EQ(map.toStdString(), expected.toStdString());
}

TEST(FrameMarkersView, EveryEngineVerdictHasItsShownText)
{
    VerdictTranslator language;
    QCoreApplication::installTranslator(&language);
    const std::pair<int, const char*> verdicts[] = {{qv::tc::VerdictCorrect, "OK"},
                                                    {qv::tc::VerdictError, "ERR"},
                                                    {qv::tc::VerdictInvalid, "BAD"},
                                                    {qv::tc::VerdictShortAck, "ACK"}};
    for (const auto& [index, shown] : verdicts) {
        const std::string_view gbk = qv::tc::VerdictTexts[static_cast<std::size_t>(index)];
        const QString verdict = tcview::FromGbkText(gbk);
        // As a line shows it, and spaced a character at a time as some rules write it.
        EXPECT_EQ(tcview::WithShownVerdicts(QLatin1Char(' ') + verdict),
                  QLatin1Char(' ') + QString::fromLatin1(shown));
        EXPECT_EQ(tcview::WithShownVerdicts(tcview::FromGbkText(qv::tc::SpacePairs(gbk))),
                  QString::fromLatin1(shown) + QLatin1Char(' '))
            << index;
    }
    QCoreApplication::removeTranslator(&language);
    EXPECT_EQ(tcview::WithShownVerdicts(tcview::FromGbkText(qv::tc::VerdictTexts[0])),
              tcview::FromGbkText(qv::tc::VerdictTexts[0]));
}
