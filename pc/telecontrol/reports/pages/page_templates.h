#pragma once
// The message page templates shipped in the program's Bin folder, made from
// the page geometry: header, settings and statistics zones of the first page,
// the message rows and the caption row of every role. Their labels are the
// built-in texts, marked for translation in the template context
// (template_texts.h).
#include "message_pages.h"

namespace qv::tc {

// The template of the set's role as the workbook of cell (cleared first).
void MakePageTemplate(qv::wb::TCell& cell, const PageSet& set, PageRole role);

} // namespace qv::tc
