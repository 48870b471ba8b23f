#pragma once
// The fixed texts of the telecontrol report templates in Bin (labels,
// headings, fixed values) are written in the built-in language by the tools
// that make the templates, each marked for translation in the context
// kTemplateTextContext. A report shows them in the program's language: the
// sheet of a template just opened or appended has every such text replaced
// by its translation, before the report writes its values.
namespace qv::wb {
class TCell;
}

namespace qv::tc {

inline constexpr const char* kTemplateTextContext = "TelecontrolTemplates";

// Replaces each text of the sheet that has a translation in the template
// context by that translation; other texts stay.
void TranslateTemplateTexts(qv::wb::TCell& cell, int sheet);

} // namespace qv::tc
