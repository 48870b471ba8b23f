#pragma once
// The text a list view puts on the clipboard: column captions, then the
// selected rows, tab-separated, each line ending in one line feed.
#include <QString>
#include <QStringList>

#include <vector>

struct TListRow {
    QString caption;
    QStringList subItems;
};

// Header line of the trimmed captions joined by TAB; then per row its caption
// and, for i from 0 to n - 1, TAB and sub-item i trimmed (empty when missing).
QString ListCopyText(const QStringList& captions, const std::vector<TListRow>& rows, int n);
