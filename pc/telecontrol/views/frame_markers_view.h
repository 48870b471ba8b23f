#pragma once
// Colouring a rendered capture's frame markers in the rich-text document that
// shows it. The engine counts bytes of the GBK text with CR LF as two; the
// document holds the decoded text with one separator per line break.
#include "capture_render.h"

#include <QColor>

#include <span>
#include <string_view>
#include <vector>

class QTextDocument;

// The document position of every byte offset of rendered (and of its end):
// a GBK character is one position, a line break (CR LF, CR or LF) one.
std::vector<int> DocumentPositions(std::string_view rendered);

QColor MarkerQColor(qv::tc::MarkerColour colour);

// Colours the spans over a document filled with fromGbk (rendered); one span
// at a time, in order, so a later span's colour wins where two overlap.
void ColourFrameMarkers(QTextDocument& document, std::string_view rendered,
                        std::span<const qv::tc::MarkerSpan> spans);

// Shows every verdict of the document in the program's language (the texts
// of ShownVerdicts); the colours of the text around them stay.
void ShowVerdicts(QTextDocument& document);

// The shared progress window as the rendering and the colouring drive it: a
// position ahead of the bar steps it there (StepProgress), one behind it (a
// wrap to 0) is set at once; close hides the window.
qv::tc::RenderProgress StatusWindowProgress();
