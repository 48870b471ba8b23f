// Tables read into a workbook: tab-separated text and, through LibreOffice,
// Excel workbooks as CSV.
#include "workbook_import.h"

#include "workbook_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace qv::wb {

namespace {

// The text of UTF-8 bytes without a leading byte-order mark; false for bytes
// that are not UTF-8 or more than a workbook file may hold.
bool utf8Text(const QByteArray& bytes, const QString& name, QString* text, QString* error)
{
    // The size is checked before any decoding, so input over kMaxFileBytes (32 MiB) is refused
    // without building its text; the limit is the same one a workbook file has.
    if (bytes.size() > kMaxFileBytes) {
        *error = QCoreApplication::translate("TCell", "%1: %2 байт, больше %3")
                     .arg(name)
                     .arg(bytes.size())
                     .arg(kMaxFileBytes);
        return false;
    }
    // One call decodes the whole buffer, so hasError afterwards reports any byte sequence in it
    // that is not valid UTF-8; on that failure *text holds a partial result that callers discard.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder.decode(bytes);
    if (decoder.hasError()) {
        *error = QCoreApplication::translate("TCell", "%1: не текст в кодировке UTF-8").arg(name);
        return false;
    }
    // Only one mark at the very start is dropped, e.g. bytes EF BB BF 41 give "A"; a mark anywhere
    // else stays in the text.
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return true;
}

// Rows of fields into a sheet; false past the limits.
class SheetBuilder {
  public:
    // The cell counter is shared by every builder of one book, so the per-book cell limit counts
    // across sheets; it and `error` must outlive the builder.
    SheetBuilder(const QString& name, QString* error, int* cellsSoFar)
        : name_(name), error_(error), cells_(cellsSoFar)
    {
    }

    bool addRow(const QStringList& fields)
    {
        // Checked before the row is stored, so with kMaxRows 10000 the 10001st row is the one
        // refused.
        if (static_cast<int>(rows_.size()) >= kMaxRows)
            return refuse(
                QCoreApplication::translate("TCell", "%1: больше %2 строк").arg(name_).arg(kMaxRows));
        // A row of exactly kMaxColumns (256) fields still fits; 257 is refused.
        if (fields.size() > kMaxColumns)
            return refuse(
                QCoreApplication::translate("TCell", "%1: больше %2 столбцов").arg(name_).arg(kMaxColumns));
        for (const QString& f : fields) {
            if (f.size() > kMaxText)
                return refuse(QCoreApplication::translate("TCell", "%1: текст ячейки длиннее %2 знаков")
                                  .arg(name_)
                                  .arg(kMaxText));
            // Only non-empty fields count toward the book's cells, matching take(), which stores
            // only non-empty ones; the counter has already moved when a row is refused, but a
            // refusal ends the whole parse.
            if (!f.isEmpty() && ++*cells_ > kMaxCellsPerBook)
                return refuse(QCoreApplication::translate("TCell", "%1: больше %2 ячеек")
                                  .arg(name_)
                                  .arg(kMaxCellsPerBook));
        }
        // The widest row so far decides the column count; shorter rows simply have no cells past
        // their last field.
        columns_ = std::max(columns_, static_cast<int>(fields.size()));
        rows_.push_back(fields);
        return true;
    }

    // Builds the sheet from the stored rows without changing them; the label is cut to kMaxLabel
    // (255) characters.
    Sheet take(const QString& label) const
    {
        Sheet s;
        s.label = label.left(kMaxLabel);
        // An empty table still gets one column width and one row height, e.g. no rows and no
        // fields give widths {default} and heights {default}.
        s.widths.assign(static_cast<std::size_t>(std::max(columns_, 1)), kDefaultColumnWidth);
        s.heights.assign(std::max<std::size_t>(rows_.size(), 1), kDefaultRowHeight);
        // Row index r and field index c become the cell key {r, c}; empty fields leave no entry in
        // cells.
        for (std::size_t r = 0; r < rows_.size(); ++r)
            for (int c = 0; c < rows_[r].size(); ++c)
                if (!rows_[r][c].isEmpty())
                    s.cells[{static_cast<int>(r), c}].text = rows_[r][c];
        return s;
    }

  private:
    // Stores the reason in the caller's error string and returns false, so a check can end addRow
    // with a single return.
    bool refuse(const QString& why)
    {
        *error_ = why;
        return false;
    }

    QString name_;
    QString* error_;
    int* cells_;
    int columns_ = 0;
    std::vector<QStringList> rows_;
};

// Imported books start with a one-entry font table (Arial) and a two-entry colour table (black,
// white); the importers put only text into cells.
Book newBook()
{
    Book b;
    b.fonts = {QStringLiteral("Arial")};
    b.colors = {0x000000, 0xFFFFFF};
    return b;
}

// Labels count from 1: sheetLabel(1) is "Sheet1".
QString sheetLabel(int number)
{
    return QStringLiteral("Sheet%1").arg(number);
}

} // namespace

bool parseTextTable(const QByteArray& bytes, const QString& name, Book* out, QString* error)
{
    QString text;
    if (!utf8Text(bytes, name, &text, error))
        return false;
    // Split on line feeds only; "a\tb\n" gives ["a\tb", ""], and the trailing empty entry is
    // dropped below so a final line break does not start a new sheet.
    QStringList lines = text.split(QLatin1Char('\n'));
    // The last row's line break ends the file.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    Book book = newBook();
    int cells = 0;
    std::vector<SheetBuilder> sheets;
    // The first sheet exists before any line is read, so empty input yields a book with one empty
    // "Sheet1".
    sheets.emplace_back(name, error, &cells);
    for (QString& line : lines) {
        // The carriage return is removed before the empty-line test, so a blank "\r\n" line also
        // separates sheets.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Every empty line starts a new sheet: "a\n\n\nb" gives three sheets, the middle one
        // empty; the check keeps the total at most kMaxSheets (256).
        if (line.isEmpty()) {
            if (static_cast<int>(sheets.size()) >= kMaxSheets) {
                *error =
                    QCoreApplication::translate("TCell", "%1: больше %2 листов").arg(name).arg(kMaxSheets);
                return false;
            }
            sheets.emplace_back(name, error, &cells);
            continue;
        }
        // Tabs split fields one for one: "a\t\tb" gives three fields, and the empty middle one is
        // not stored as a cell.
        if (!sheets.back().addRow(line.split(QLatin1Char('\t'))))
            return false;
    }
    // Sheets are labelled by position; *out is assigned only here, so on any failure it keeps its
    // previous contents.
    for (std::size_t i = 0; i < sheets.size(); ++i)
        book.sheets.push_back(sheets[i].take(sheetLabel(static_cast<int>(i) + 1)));
    *out = std::move(book);
    return true;
}

bool parseCsvSheet(const QByteArray& bytes, const QString& name, Sheet* out, QString* error)
{
    QString text;
    if (!utf8Text(bytes, name, &text, error))
        return false;
    // The cell count starts at zero here and covers this one sheet's cells.
    int cells = 0;
    SheetBuilder sheet(name, error, &cells);
    QStringList row;
    QString field;
    // `quoted` is true inside a quoted stretch; `rowOpen` records that the current row has seen a
    // character since the last line break, so a last row without a line break is still added.
    bool quoted = false;
    bool rowOpen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Inside quotes a doubled quote yields one quote and a lone quote ends the stretch; text
        // after the closing quote stays in the same field, so a"b,c"d reads as one field ab,cd.
        if (quoted) {
            if (ch != QLatin1Char('"'))
                field += ch;
            else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"'))
                field += text.at(++i);
            else
                quoted = false;
            continue;
        }
        // Any character outside quotes opens the row, an opening quote too, so a final "" with no
        // line break gives a row of one empty field.
        rowOpen = true;
        if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (ch == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            // The line break of a CRLF line; a CR inside quotes stays.
        } else if (ch == QLatin1Char('\n')) {
            // A line feed outside quotes ends the field and the row; an empty line gives a row
            // with one empty field, which uses up a row but stores no cell.
            row << field;
            field.clear();
            if (!sheet.addRow(row))
                return false;
            row.clear();
            rowOpen = false;
        } else {
            field += ch;
        }
    }
    // An unclosed quote at the end refuses the whole sheet.
    if (quoted) {
        *error = QCoreApplication::translate("TCell", "%1: кавычка не закрыта").arg(name);
        return false;
    }
    // Adds the last row when the text does not end in a line break.
    if (rowOpen) {
        row << field;
        if (!sheet.addRow(row))
            return false;
    }
    *out = sheet.take(QString());
    return true;
}

bool bookFromCsvSheets(const std::vector<CsvSheetFile>& sheets, const QString& name, Book* out,
                       QString* error)
{
    // Zero sheets or more than kMaxSheets (256) are refused before anything is parsed.
    if (sheets.empty() || static_cast<int>(sheets.size()) > kMaxSheets) {
        *error = QCoreApplication::translate("TCell", "%1: не от 1 до %2 листов").arg(name).arg(kMaxSheets);
        return false;
    }
    Book book = newBook();
    qint64 total = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // The running sum of raw sizes bounds the whole book: two sheets of 20 MiB bring the total
        // to 40 MiB, over 32 MiB, so the second is refused before it is parsed.
        total += sheets[i].bytes.size();
        if (total > kMaxFileBytes) {
            *error = QCoreApplication::translate("TCell", "%1: %2 байт, больше %3")
                         .arg(name)
                         .arg(total)
                         .arg(kMaxFileBytes);
            return false;
        }
        Sheet s;
        // Errors carry the workbook's name, not the sheet's.
        if (!parseCsvSheet(sheets[i].bytes, name, &s, error))
            return false;
        // A file without a label gets its position's name, e.g. the third file becomes "Sheet3";
        // given labels are cut to kMaxLabel.
        s.label =
            sheets[i].label.isEmpty() ? sheetLabel(static_cast<int>(i) + 1) : sheets[i].label.left(kMaxLabel);
        book.sheets.push_back(std::move(s));
    }
    *out = std::move(book);
    return true;
}

namespace {

// The input's copy keeps a known extension: LibreOffice reads the content,
// the name only hints.
QString inputName(const QString& path)
{
    // Case-insensitive: "Data.XLSX" gives "book.xlsx", while an unknown suffix such as
    // "report.txt" becomes "book.xlsx". The fixed stem "book" is what convertExcelToCsv later
    // strips from the CSV names.
    const QString suffix = QFileInfo(path).suffix().toLower();
    static const QStringList known{QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("ods"),
                                   QStringLiteral("csv")};
    return QStringLiteral("book.") + (known.contains(suffix) ? suffix : QStringLiteral("xlsx"));
}

// The CSV files in the order LibreOffice reports writing them ("Writing sheet
// NAME -> PATH"); without such lines (one sheet), the folder's files.
std::vector<QString> writtenFiles(const QString& output, const QDir& outDir)
{
    std::vector<QString> files;
    // Canonical paths on both sides, so a reported path that differs only by links or relative
    // parts still matches the output folder.
    const QString canonicalDir = QFileInfo(outDir.path()).canonicalFilePath();
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QString prefix = QStringLiteral("Writing sheet ");
        // The last arrow is taken, so a sheet name that itself holds " -> " does not cut the path;
        // 4 below is the arrow's length.
        const qsizetype arrow = line.lastIndexOf(QStringLiteral(" -> "));
        if (!line.startsWith(prefix) || arrow < 0)
            continue;
        const QFileInfo file(line.mid(arrow + 4).trimmed());
        // Only files in our own output folder are read.
        if (file.exists() && QFileInfo(file.path()).canonicalFilePath() == canonicalDir &&
            std::find(files.begin(), files.end(), file.fileName()) == files.end())
            files.push_back(file.fileName());
    }
    // Without usable lines the folder's CSV files are taken in name order.
    if (files.empty())
        for (const QString& f : outDir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
            files.push_back(f);
    return files;
}

} // namespace

bool convertExcelToCsv(const QString& path, std::vector<CsvSheetFile>* sheets, QString* error, int timeoutMs)
{
    const QFileInfo input(path);
    if (!input.isFile() || !input.isReadable()) {
        *error = QCoreApplication::translate("TCell", "Не удалось открыть %1: %2")
                     .arg(path, QCoreApplication::translate("TCell", "файл не найден или недоступен"));
        return false;
    }
    // Checked before starting the converter, with the same limit as a workbook file.
    if (input.size() > kMaxFileBytes) {
        *error = QCoreApplication::translate("TCell", "%1: %2 байт, больше %3")
                     .arg(path)
                     .arg(input.size())
                     .arg(kMaxFileBytes);
        return false;
    }
    // Looked up on the executable search path, "soffice" first, then "libreoffice".
    QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty()) {
        *error = QCoreApplication::translate(
                     "TCell", "%1: для чтения файлов Excel нужен LibreOffice, он не установлен")
                     .arg(path);
        return false;
    }
    // QTemporaryDir removes its folder when it goes out of scope, so every return below, failed or
    // not, cleans up the copy, profile and output.
    QTemporaryDir work;
    if (!work.isValid()) {
        *error = QCoreApplication::translate("TCell", "Не удалось создать временную папку: %1")
                     .arg(work.errorString());
        return false;
    }
    QDir dir(work.path());
    // HOME and the user profile both point inside the work folder, so the conversion neither reads
    // nor writes the user's own LibreOffice settings.
    dir.mkpath(QStringLiteral("home"));
    dir.mkpath(QStringLiteral("out"));
    // The copy is named "book.<ext>", so LibreOffice writes files named "book-<sheet>.csv" into
    // out.
    const QString copy = dir.filePath(inputName(path));
    if (!QFile::copy(path, copy)) {
        *error = QCoreApplication::translate("TCell", "Не удалось прочитать %1: %2")
                     .arg(path, QCoreApplication::translate("TCell", "копия не создана"));
        return false;
    }
    // Started from a program path and an argument list; no shell parses the arguments.
    QProcess office_;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    office_.setProcessEnvironment(env);
    office_.setWorkingDirectory(work.path());
    // Both streams merged, so the "Writing sheet" lines are found in one readAll whichever stream
    // carries them.
    office_.setProcessChannelMode(QProcess::MergedChannels);
    // UTF-8 (76), every sheet into its own file (-1).
    office_.start(office, {QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("--convert-to"),
                           QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,"
                                          "false,false,-1"),
                           QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), copy});
    // Ten seconds to start; a failure reports QProcess's own reason.
    if (!office_.waitForStarted(10000)) {
        *error = QCoreApplication::translate("TCell", "%1: LibreOffice не запустился: %2")
                     .arg(path, office_.errorString());
        return false;
    }
    // On timeout the process is killed and given up to 5 s to end before the temporary folder is
    // removed.
    if (!office_.waitForFinished(timeoutMs)) {
        office_.kill();
        office_.waitForFinished(5000);
        *error = QCoreApplication::translate("TCell", "%1: LibreOffice не закончил за %2 с")
                     .arg(path)
                     .arg(timeoutMs / 1000);
        return false;
    }
    const QString output = QString::fromUtf8(office_.readAll());
    const QDir outDir(dir.filePath(QStringLiteral("out")));
    const std::vector<QString> files = writtenFiles(output, outDir);
    // A crash, a non-zero exit code or no CSV file at all refuses the import.
    if (office_.exitStatus() != QProcess::NormalExit || office_.exitCode() != 0 || files.empty()) {
        *error = QCoreApplication::translate("TCell", "%1: LibreOffice не прочитал файл").arg(path);
        return false;
    }
    std::vector<CsvSheetFile> result;
    // "book-" is stripped from each file's base name: "book-Sales.csv" gives the label "Sales";
    // any other name gets an empty label and later a positional one.
    const QString base = QFileInfo(copy).completeBaseName() + QLatin1Char('-');
    for (const QString& f : files) {
        CsvSheetFile sheet;
        const QString stem = QFileInfo(f).completeBaseName();
        sheet.label = stem.startsWith(base) ? stem.mid(base.size()) : QString();
        // Each file is read with the same bound; the first failure refuses all, leaving *sheets
        // unchanged.
        if (!readBounded(outDir.filePath(f), kMaxFileBytes, &sheet.bytes, error))
            return false;
        result.push_back(std::move(sheet));
    }
    *sheets = std::move(result);
    return true;
}

int TCell::ImportText(const QString& path)
{
    QByteArray bytes;
    Book loaded;
    // book_ is replaced only after both reading and parsing succeed; on failure the current book
    // stays and error_ holds the reason.
    if (!readBounded(path, kMaxFileBytes, &bytes, &error_) || !parseTextTable(bytes, path, &loaded, &error_))
        return StatusFailed;
    book_ = std::move(loaded);
    touch();
    return StatusDone;
}

int TCell::ImportExcel(const QString& path)
{
    std::vector<CsvSheetFile> sheets;
    Book loaded;
    // Uses the default conversion timeout; as with text, the current book is kept unless both
    // steps succeed.
    if (!convertExcelToCsv(path, &sheets, &error_) || !bookFromCsvSheets(sheets, path, &loaded, &error_))
        return StatusFailed;
    book_ = std::move(loaded);
    touch();
    return StatusDone;
}

} // namespace qv::wb
