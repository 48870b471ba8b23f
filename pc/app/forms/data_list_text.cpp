/*
 * Builds the text in one pass; the header's width follows the captions while every row line has
 * exactly n + 1 cells, so the two may differ.
 */
#include "data_list_text.h"

QString ListCopyText(const QStringList& captions, const std::vector<TListRow>& rows, int n)
{
    QStringList header;
    for (const QString& c : captions)
        header << c.trimmed();
    QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const TListRow& row : rows) {
        text += row.caption;
        for (int i = 0; i < n; ++i)
            text += QLatin1Char('\t') + row.subItems.value(i).trimmed();
        text += QLatin1Char('\n');
    }
    return text;
}
