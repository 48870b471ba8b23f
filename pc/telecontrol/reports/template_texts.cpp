/*
 * Replaces the texts of one sheet with their translations in the template context. Changed texts
 * are collected first and written after the walk. A text whose translation equals itself is left
 * as it is.
 */
#include "template_texts.h"

#include "cell_model.h"

#include <QCoreApplication>

#include <tuple>
#include <vector>

namespace qv::tc {

void TranslateTemplateTexts(qv::wb::TCell& cell, int sheet)
{
    const qv::wb::Sheet* s = cell.sheet(sheet);
    if (!s)
        return;
    // Collected first: writing a text may change the cell map being walked.
    std::vector<std::tuple<int, int, QString>> shown;
    for (const auto& [key, c] : s->cells) {
        if (c.text.isEmpty())
            continue;
        const QByteArray source = c.text.toUtf8();
        const QString text = QCoreApplication::translate(kTemplateTextContext, source.constData());
        if (text != c.text)
            shown.emplace_back(key.second, key.first, text);
    }
    for (const auto& [col, row, text] : shown)
        cell.SetCellText(col, row, sheet, text);
}

} // namespace qv::tc
