// A rendered capture's markers coloured in a document, offscreen: the colours
// read back where the engine put them, after Chinese verdict lines too.
#include "capture_render.h"
#include "frame_markers_view.h"
#include "gbk.h"

#include <QTextCursor>
#include <QTextDocument>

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
    const std::string protocol = "\xBB\xAA\xB6\xAB"
                                 "101"; // 华东101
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
