/*
 * Builds the text printout of the result window, names its file, writes it and opens it.
 * PrintoutLines gives the lines, PrintoutFileName the file name, WritePrintout stores them, and
 * OpenPrintout hands the path to the installed opener or, without one, to the desktop.
 */
#include "vf_result_printout.h"

#include "pascal_format.h"

#include <QDesktopServices>
#include <QSaveFile>
#include <QUrl>

namespace vf_result {

namespace {

PrintoutOpener& opener()
{
    // Empty until SetPrintoutOpener; one per process, shared by every call.
    static PrintoutOpener current;
    return current;
}

QString line(const QString& a, const QString& b, const QString& c)
{
    // Three columns, each left-aligned and padded to 15 characters.
    return PascalFormat(QStringLiteral("  %-15s %-15s %-15s"), {a, b, c});
}

} // namespace

QStringList PrintoutLines(const QString& caption, const std::vector<PrintItem>& items, const QString& descKey)
{
    const bool chinese = descKey == QLatin1String("simple_chinese");
    // A line holding only CR; with the LF that WritePrintout adds it ends as CR LF.
    const QString carriageReturn(QChar(u'\r'));
    QStringList lines{caption, QString()};
    for (const PrintItem& item : items) {
        lines << PascalFormat(QStringLiteral("=============== %-15s ================"), {item.name});
        lines << carriageReturn;
        lines << (chinese
                      ? line(QStringLiteral("发送"), QStringLiteral("接收"), QStringLiteral("结果"))
                      : line(QStringLiteral("Send"), QStringLiteral("Receive"), QStringLiteral("Result")));
        for (const auto& row : item.rows)
            lines << line(row[0], row[1], row[2]);
        lines << carriageReturn;
    }
    return lines;
}

QString PrintoutFileName(const QString& recordNumber)
{
    QString number;
    for (QChar c : recordNumber)
        if (c != u'/' && c != u'\\' && c != u':' && !c.isNull() && c.category() != QChar::Other_Control)
            number += c;
    // E.g. "../x" is "..x" after the character filter and "x" here, giving "Resultx.txt"; "a...b"
    // gives "a.b".
    while (number.contains(QStringLiteral("..")))
        number.remove(QStringLiteral(".."));
    return QStringLiteral("Result") + number + QStringLiteral(".txt");
}

bool WritePrintout(const QString& path, const QStringList& lines, QString* error)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed open,
    // short write or commit leaves any earlier file as it was.
    QSaveFile file(path);
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void SetPrintoutOpener(PrintoutOpener o)
{
    opener() = std::move(o);
}

bool OpenPrintout(const QString& path)
{
    if (opener())
        return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace vf_result
