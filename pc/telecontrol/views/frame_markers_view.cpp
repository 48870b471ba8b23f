/*
 * Takes the engine's byte spans over the GBK rendering into the decoded document and colours them
 * there. Every byte offset is mapped to a document position first, then each span is coloured in
 * turn. ShowVerdicts runs afterwards because its replacements change the document's length and
 * would shift the positions. StatusWindowProgress adapts the shared status window to the
 * renderer's progress callbacks.
 */
#include "frame_markers_view.h"

#include "U_ShowStatus.h"
#include "capture_detail_texts.h"
#include "gbk.h"
#include "highlight_matches.h"

#include <QProgressBar>
#include <QTextCursor>
#include <QTextDocument>

std::vector<int> DocumentPositions(std::string_view rendered)
{
    // One entry more than the byte count, so a span that ends at the text's end still finds its
    // end position.
    std::vector<int> positions(rendered.size() + 1, 0);
    int position = 0;
    for (std::size_t at = 0; at < rendered.size();) {
        std::size_t length = 1;
        const auto byte = static_cast<unsigned char>(rendered[at]);
        // CR LF is two bytes but one position: "A\r\nB" maps to 0, 1, 1, 2 with end 3.
        if (rendered.substr(at, 2) == "\r\n") {
            length = 2;
        } else if (byte >= 0x81 && byte <= 0xFE && at + 1 < rendered.size()) {
            // A pair that decodes to one character is one position; a byte
            // that is no GBK lead comes back as a character of its own.
            const QByteArray pair(rendered.data() + at, 2);
            if (qv::fromGbk(pair).size() == 1)
                length = 2;
        }
        for (std::size_t k = 0; k < length; ++k)
            positions[at + k] = position;
        at += length;
        ++position;
    }
    positions[rendered.size()] = position;
    return positions;
}

QColor MarkerQColor(qv::tc::MarkerColour colour)
{
    switch (colour) {
    case qv::tc::MarkerColour::Red:
        return QColor(255, 0, 0);
    case qv::tc::MarkerColour::Blue:
        return QColor(0, 0, 255);
    case qv::tc::MarkerColour::Fuchsia:
        break;
    }
    return QColor(255, 0, 255);
}

void ColourFrameMarkers(QTextDocument& document, std::string_view rendered,
                        std::span<const qv::tc::MarkerSpan> spans)
{
    const std::vector<int> positions = DocumentPositions(rendered);
    const int size = static_cast<int>(rendered.size());
    for (const qv::tc::MarkerSpan& marker : spans) {
        const qv::tc::TextSpan bytes = marker.span;
        // Written as start > size - length so that start + length cannot overflow for a huge
        // length.
        if (bytes.start < 0 || bytes.length <= 0 || bytes.start > size - bytes.length)
            continue;
        const int start = positions[static_cast<std::size_t>(bytes.start)];
        const int end = positions[static_cast<std::size_t>(bytes.start + bytes.length)];
        const qv::tc::TextSpan span{start, end - start};
        ColourSpans(document, std::span(&span, 1), MarkerQColor(marker.colour));
    }
}

void ShowVerdicts(QTextDocument& document)
{
    for (const tcview::ShownVerdict& verdict : tcview::ShownVerdicts()) {
        QTextCursor at(&document);
        // insertText replaces the found selection and leaves the cursor after the inserted text,
        // so the search goes on beyond it and never matches inside a replacement.
        while (!(at = document.find(verdict.source, at)).isNull())
            at.insertText(verdict.shown);
    }
}

qv::tc::RenderProgress StatusWindowProgress()
{
    qv::tc::RenderProgress progress;
    progress.position = [](int position) {
        if (!ShowStatusFrm)
            return;
        // A position ahead of the bar steps there; a smaller one (a wrap back to 0) is set
        // directly.
        if (position > ShowStatusFrm->ProgressBar->value())
            StepProgress(position);
        else
            ShowStatusFrm->ProgressBar->setValue(position);
    };
    progress.close = [] {
        if (ShowStatusFrm)
            ShowStatusFrm->close();
    };
    return progress;
}
