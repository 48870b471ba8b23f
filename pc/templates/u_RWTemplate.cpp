/*
 * Reads, writes and signs template records kept in INI files. A table of rows, built once from the
 * section and key lists of QV_TPL_SECTIONS, ties each section and key to a field of TTemplate
 * through accessor functions, together with its kind, its default and its selector. Every read,
 * write and lookup walks this table in its order, and the selector decides which sections take
 * part. Signing stages the file in a temporary copy, writes the sections there, hashes the text
 * before [CODING], writes that hash into [CODING] and only then replaces the file.
 */
#include "u_RWTemplate.h"

#include "app_home.h"
#include "ini_file.h"
#include "md5.h"
#include "template_values.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cstring>
#include <variant>

// Records shared across the program; they hold zero and empty fields, not the table's defaults,
// until something loads them.
TTemplate CurrentTemplate;
TTemplate ReferenceTemplate;

namespace {

// Selectors of [Base], [CODING] and [Owner_info] in the selector numbering of TTemplate.
constexpr std::uint8_t kBaseSelector = 1;
constexpr std::uint8_t kCodingSelector = 14;
constexpr std::uint8_t kOwnerSelector = 2;

// The default of a key as the table gives it: a number or a text.
struct Default {
    double number;
    const char* text;
};
constexpr Default dflt(int v)
{
    return {static_cast<double>(v), ""};
}
constexpr Default dflt(double v)
{
    return {v, ""};
}
constexpr Default dflt(const char* v)
{
    return {0, v};
}

using FieldPtr = std::variant<int*, double*, QString*>;
using ConstFieldPtr = std::variant<const int*, const double*, const QString*>;

// ref and cref are captureless lambdas converted to function pointers; given any record they
// return the address of this row's field inside it.
struct Row {
    TemplateKey key;
    FieldPtr (*ref)(TTemplate&);
    ConstFieldPtr (*cref)(const TTemplate&);
};

// One Row per key of a section list: #name makes the INI key text equal to the member's name, and
// Sec supplies the section name, selector and member pointer.
#define QV_TPL_ROW(kind, name, def)                                                                          \
    Row{{Sec::name_, Sec::selector, #name, TemplateFieldKind::kind, dflt(def).number, dflt(def).text},       \
        [](TTemplate& t) -> FieldPtr { return &((t.*Sec::member).name); },                                   \
        [](const TTemplate& t) -> ConstFieldPtr { return &((t.*Sec::member).name); }},

// For each section, a tag struct Sec_<section> holds its name, selector and member pointer, and
// addRows_<section> appends that section's rows in the listed order.
#define QV_TPL_SECTION_ROWS(section, sel)                                                                    \
    struct Sec_##section {                                                                                   \
        static constexpr const char* name_ = #section;                                                       \
        static constexpr std::uint8_t selector = sel;                                                        \
        static constexpr auto member = &TTemplate::section;                                                  \
    };                                                                                                       \
    void addRows_##section(std::vector<Row>& out)                                                            \
    {                                                                                                        \
        using Sec = Sec_##section;                                                                           \
        const Row rows[] = {QV_TPL_##section(QV_TPL_ROW)};                                                   \
        out.insert(out.end(), std::begin(rows), std::end(rows));                                             \
    }
QV_TPL_SECTIONS(QV_TPL_SECTION_ROWS)
#undef QV_TPL_SECTION_ROWS
#undef QV_TPL_ROW

const std::vector<Row>& rows()
{
    // Built once on first use; function-local static initialisation is thread-safe in C++11. Row
    // order is section order, then key order within each section, and WriteSections writes in this
    // order.
    static const std::vector<Row> table = [] {
        std::vector<Row> out;
#define QV_TPL_ADD(section, sel) addRows_##section(out);
        QV_TPL_SECTIONS(QV_TPL_ADD)
#undef QV_TPL_ADD
        return out;
    }();
    return table;
}

// Selector 0 reads every section; selector 2 reads only rows whose section selector is 2, so
// [Base] is read only with 0 or 1.
bool readsSection(std::uint8_t section, std::uint8_t selector)
{
    return selector == 0 || section == selector;
}

// [Base] goes with every save.
bool writesSection(std::uint8_t section, std::uint8_t selector)
{
    // Selector 14, for example, writes [CODING] and [Base].
    return readsSection(section, selector) || section == kBaseSelector;
}

QString unableToWrite(const QString& fileName)
{
    return QCoreApplication::translate("TTemplate", "Unable to write to %1").arg(fileName);
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The lines of a text as a text-file reader sees them (ended by CR LF, a lone
// CR or a lone LF; a zero byte ends the text), each followed by CR LF.
QByteArray withCrLfLines(const QByteArray& bytes)
{
    // Everything from the first zero byte on is ignored.
    const qsizetype end = bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0');
    QByteArray out;
    out.reserve(end + end / 16);
    qsizetype start = 0;
    // Example: "a\rb\r\nc" gives "a\r\n", then "b\r\n" with the LF skipped, and the unterminated
    // "c" gets "\r\n" after the loop.
    for (qsizetype i = 0; i < end; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        out.append(bytes.constData() + start, i - start).append("\r\n");
        // CR LF counts as one line end, not two; two lone LFs give two lines, the second one
        // empty.
        if (bytes[i] == '\r' && i + 1 < end && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < end)
        out.append(bytes.constData() + start, end - start).append("\r\n");
    return out;
}

} // namespace

// The keys alone, copied once from the rows in table order.
const std::vector<TemplateKey>& TemplateKeys()
{
    static const std::vector<TemplateKey> keys = [] {
        std::vector<TemplateKey> out;
        for (const Row& r : rows())
            out.push_back(r.key);
        return out;
    }();
    return keys;
}

namespace {
// A linear search with exact, case-sensitive names; nullptr when no row has both.
const Row* findRow(const char* section, const char* key)
{
    for (const Row& r : rows())
        if (std::strcmp(r.key.section, section) == 0 && std::strcmp(r.key.key, key) == 0)
            return &r;
    return nullptr;
}
} // namespace

// Each row's field address, whatever its type, is turned into const void* and compared, so field
// must point into this same tpl for a match.
const TemplateKey* TemplateKeyOf(const TTemplate& tpl, const void* field)
{
    for (const Row& r : rows()) {
        const ConstFieldPtr f = r.cref(tpl);
        if (std::visit([](auto* p) { return static_cast<const void*>(p); }, f) == field)
            return &r.key;
    }
    return nullptr;
}

// An int is widened to double; a text field or an unknown name gives 0.
double TemplateNumber(const TTemplate& tpl, const char* section, const char* key)
{
    const Row* r = findRow(section, key);
    if (!r)
        return 0;
    const ConstFieldPtr f = r->cref(tpl);
    if (const auto* i = std::get_if<const int*>(&f))
        return **i;
    if (const auto* d = std::get_if<const double*>(&f))
        return **d;
    return 0;
}

// A number field or an unknown name gives an empty text.
QString TemplateText(const TTemplate& tpl, const char* section, const char* key)
{
    const Row* r = findRow(section, key);
    if (!r)
        return {};
    const ConstFieldPtr f = r->cref(tpl);
    if (const auto* t = std::get_if<const QString*>(&f))
        return **t;
    return {};
}

// A key missing from the file takes the row's default; an Int default is cut from the stored
// double.
void TTemplate::ReadSections(const qv::IniFile* ini, std::uint8_t selector)
{
    if (!ini)
        return;
    for (const Row& r : rows()) {
        if (!readsSection(r.key.selector, selector))
            continue;
        const QString section = QString::fromLatin1(r.key.section);
        const QString key = QString::fromLatin1(r.key.key);
        const FieldPtr field = r.ref(*this);
        // std::get cannot fail here, since each field's type comes from the same kind through
        // TemplateFieldType: Int as int, Dbl and Dt as double, Str as QString.
        switch (r.key.kind) {
        case TemplateFieldKind::Int:
            *std::get<int*>(field) = ReadIniInteger(*ini, section, key, static_cast<int>(r.key.number));
            break;
        case TemplateFieldKind::Dbl:
            *std::get<double*>(field) = ReadIniFloat(*ini, section, key, r.key.number);
            break;
        case TemplateFieldKind::Dt:
            *std::get<double*>(field) = ReadIniDateTime(*ini, section, key, r.key.number);
            break;
        case TemplateFieldKind::Str:
            *std::get<QString*>(field) = ReadIniString(*ini, section, key, QString::fromUtf8(r.key.text));
            break;
        }
    }
}

// Values are turned into text by kind, so reading them back with ReadSections gives the same
// fields.
bool TTemplate::WriteSections(qv::IniFile* ini, std::uint8_t selector) const
{
    if (!ini)
        return true;
    for (const Row& r : rows()) {
        if (!writesSection(r.key.selector, selector))
            continue;
        const ConstFieldPtr field = r.cref(*this);
        QString value;
        switch (r.key.kind) {
        case TemplateFieldKind::Int:
            value = QString::number(*std::get<const int*>(field));
            break;
        case TemplateFieldKind::Dbl:
            value = FloatToStr(*std::get<const double*>(field));
            break;
        case TemplateFieldKind::Dt:
            value = DateTimeToText(*std::get<const double*>(field));
            break;
        case TemplateFieldKind::Str:
            value = *std::get<const QString*>(field);
            break;
        }
        // A failed write ends the save: the keys after it are not written.
        if (!ini->writeString(QString::fromLatin1(r.key.section), QString::fromLatin1(r.key.key), value))
            return false;
    }
    return true;
}

// A missing file returns true and leaves every field as it was; an existing file is read as GBK in
// profile style.
bool TTemplate::LoadFromFile(const QString& fileName, std::uint8_t selector, QString* error)
{
    if (!QFileInfo::exists(fileName))
        return true;
    const qv::IniFile ini(fileName, qv::IniCodec::Gbk, qv::IniStyle::Profile);
    if (ini.unreadable()) {
        setError(error, QCoreApplication::translate("TTemplate", "Unable to read %1").arg(fileName));
        return false;
    }
    ReadSections(&ini, selector);
    return true;
}

bool TTemplate::SaveToFile(const QString& fileName, std::uint8_t selector, QString* error) const
{
    qv::IniFile ini(fileName, qv::IniCodec::Gbk, qv::IniStyle::Profile);
    // With auto-save off, the keys collect in memory and reach the disk in the one save() call; a
    // failed key write and a failed save give the same error.
    ini.setAutoSave(false);
    if (!WriteSections(&ini, selector) || !ini.save()) {
        setError(error, unableToWrite(fileName));
        return false;
    }
    return true;
}

// The file is hashed after its line ends are made CR LF, so a file with LF ends signs the same as
// its CR LF form; without a [CODING] section only the affixes are hashed.
QString TemplateSignature(const QString& fileName, QString* error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, QCoreApplication::translate("TTemplate", "Cannot open file \"%1\". %2")
                            .arg(fileName, f.errorString()));
        return {};
    }
    const QByteArray bytes = f.readAll();
    // A read error after a successful open gives the same message and an empty signature.
    if (f.error() != QFileDevice::NoError) {
        setError(error, QCoreApplication::translate("TTemplate", "Cannot open file \"%1\". %2")
                            .arg(fileName, f.errorString()));
        return {};
    }
    const QByteArray text = withCrLfLines(bytes);
    const qsizetype coding = text.indexOf("[CODING]");
    const QByteArray signedText = coding < 0 ? QByteArray() : text.left(coding);
    // Fixed affixes of the format, the same in every file and instrument.
    return MD5Hex("QV" + signedText + "qz").toUpper();
}

// tpl gets the new signature only when every step has worked; each failure gives the same "Unable
// to write to" error.
bool SaveSignedTemplate(TTemplate& tpl, const QString& fileName, std::uint8_t selector, QString* error)
{
    const auto fail = [&] {
        setError(error, unableToWrite(fileName));
        return false;
    };
    // The copy starts from the file's own text, so sections and keys keep
    // their order.
    QTemporaryFile stage(fileName + QStringLiteral(".XXXXXX"));
    if (!stage.open())
        return fail();
    QFile old(fileName);
    // A short copy fails the save before anything is written over the old file.
    if (old.exists() && (!old.open(QIODevice::ReadOnly) || stage.write(old.readAll()) != old.size()))
        return fail();
    // Closed so SaveToFile can open the stage again by its name.
    stage.close();
    // The sections are written from a copy, so on failure tpl keeps its old signature.
    TTemplate copy = tpl;
    if (!copy.SaveToFile(stage.fileName(), selector))
        return fail();
    // The hash covers the staged text before [CODING]; the second save below writes only [CODING]
    // and [Base].
    const QString signature = TemplateSignature(stage.fileName());
    if (signature.isEmpty())
        return fail();
    copy.CODING.MD5 = signature;
    QFile staged(stage.fileName());
    if (!copy.SaveToFile(stage.fileName(), kCodingSelector) || !staged.open(QIODevice::ReadOnly))
        return fail();
    const QByteArray bytes = staged.readAll();
    // Refuses a file that is not writable, as every save does.
    QSaveFile out(fileName);
    // QSaveFile writes to its own temporary file and renames it over the target on commit, so a
    // failed write leaves the old file as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail();
    tpl.CODING.MD5 = signature;
    return true;
}

// The name in [Owner_info] is loaded first and the stored hash last; [Base] is not read. A missing
// file loads nothing, then the signature step fails to open it, so the result is false with that
// reason.
bool TemplateSignatureMatches(TTemplate& tpl, const QString& fileName, QString* error)
{
    if (!tpl.LoadFromFile(fileName, kOwnerSelector, error))
        return false;
    const QString signature = TemplateSignature(fileName, error);
    if (signature.isEmpty() || !tpl.LoadFromFile(fileName, kCodingSelector, error))
        return false;
    // The computed signature is already upper-case, so only the stored one needs converting.
    return tpl.CODING.MD5.toUpper() == signature;
}

QString TemplateFileName(int slot)
{
    return qv::homePath(QStringLiteral("Template/Template%1.ini").arg(slot));
}
