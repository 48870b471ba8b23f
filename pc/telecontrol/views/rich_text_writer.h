#pragma once
// Qt reads no rich text format and writes none: this writes a document's text
// with its colours (a colour table and a colour run per change of colour) as
// RTF, every character beyond ASCII as a \u escape, so word processors open
// the saved message text as the box showed it.
#include <QByteArray>
#include <QString>

class QTextDocument;

QByteArray RichTextFromDocument(const QTextDocument& document);
// Writes the document to path whole or not at all; false with the reason.
bool SaveRichText(const QTextDocument& document, const QString& path, QString* error);
