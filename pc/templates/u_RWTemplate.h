#pragma once
// A test template of the VF-channel tester: the pass/fail limits of its eleven
// tests, kept in an INI file (GBK, CR LF) whose last section [CODING] holds a
// signature over the text before it. The signature is a checksum of the
// format with fixed affixes that existing files and the instruments use: a
// match shows the text is unchanged since it was signed, not who signed it.
#include "template_fields.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace qv {
class IniFile;
}

enum class TemplateFieldKind { Int, Dbl, Dt, Str };

template <TemplateFieldKind K> struct TemplateFieldType {
    using type = int;
};
template <> struct TemplateFieldType<TemplateFieldKind::Dbl> {
    using type = double;
};
template <> struct TemplateFieldType<TemplateFieldKind::Dt> {
    using type = double;
};
template <> struct TemplateFieldType<TemplateFieldKind::Str> {
    using type = QString;
};

// A new object holds 0 and empty texts; the defaults of the table are what a
// read finds for a missing key.
class TTemplate {
  public:
#define QV_TPL_MEMBER(kind, key, def) typename TemplateFieldType<TemplateFieldKind::kind>::type key{};
#define QV_TPL_SECTION_STRUCT(section, selector)                                                             \
    struct T##section {                                                                                      \
        QV_TPL_##section(QV_TPL_MEMBER)                                                                      \
    };                                                                                                       \
    T##section section;
    QV_TPL_SECTIONS(QV_TPL_SECTION_STRUCT)
#undef QV_TPL_SECTION_STRUCT
#undef QV_TPL_MEMBER

    // Selector: 0 all sections; 1 [Base]; 2 [Owner_info]; 3 [Level];
    // 4 [Frequency_trait]; 5 [Level_trait]; 6 [Total_distortion] and
    // [Total_distortion_zs]; 7 [Noise]; 8 [Crosstalk]; 9 [Return_loss];
    // 10 [Conversion_loss]; 11 [Transfer_loss]; 12 [Group_delay];
    // 13 [Group_delay_distortion]; 14 [CODING]; any other value none.
    // [Base] is read only with 0 and 1, and written with every selector.

    // Every key of the selected sections, with the table's defaults; the
    // other fields keep their values. A null file reads nothing.
    void ReadSections(const qv::IniFile* ini, std::uint8_t selector);
    // Every key of the selected sections in table order. A null file writes
    // nothing. False when the file (auto-saving) could not be written.
    bool WriteSections(qv::IniFile* ini, std::uint8_t selector) const;

    // A missing file is no error: the record keeps its values. False (with
    // the reason) when the file is there but could not be read.
    bool LoadFromFile(const QString& fileName, std::uint8_t selector, QString* error = nullptr);
    // Writes the selected sections into the file (created when missing) at
    // once: a new text beside the old file, renamed over it. On failure the
    // previous file stays whole and the error is "Unable to write to <file>".
    [[nodiscard]] bool SaveToFile(const QString& fileName, std::uint8_t selector,
                                  QString* error = nullptr) const;
};

// A field of a record by its section and key name, as the viewer's choice
// table names them: an integer or double as a double, a text as it is; 0 or
// empty for a name the key table does not hold.
double TemplateNumber(const TTemplate& tpl, const char* section, const char* key);
QString TemplateText(const TTemplate& tpl, const char* section, const char* key);

// The signature of a file: MD5 of "QV" + the text before the first "[CODING]"
// (every line ended with CR LF) + "qz", 32 upper-case hexadecimal digits.
// Empty, with the reason, when the file cannot be read.
QString TemplateSignature(const QString& fileName, QString* error = nullptr);

// Saves the selected sections, signs the saved text and saves [CODING]. The
// three steps run on a copy beside the file, which then replaces it in one
// step: the file is never left with new text under an old signature. On
// failure the file stays as it was and the error is "Unable to write to <file>".
[[nodiscard]] bool SaveSignedTemplate(TTemplate& tpl, const QString& fileName, std::uint8_t selector,
                                      QString* error = nullptr);
// Loads the name and the stored signature into tpl and compares the stored
// signature (in any letter case) with the file's.
bool TemplateSignatureMatches(TTemplate& tpl, const QString& fileName, QString* error = nullptr);

// "Template/Template<slot>.ini" beside the program, slots 1..6.
QString TemplateFileName(int slot);

// The template the guide, the manager and the synchronisation window work on,
// and the reference (ITU) values the guide loads from Template1.ini.
extern TTemplate CurrentTemplate;
extern TTemplate ReferenceTemplate;

// The key table, for the tools and tests that walk it.
struct TemplateKey {
    const char* section;
    std::uint8_t selector;
    const char* key;
    TemplateFieldKind kind;
    double number;    // default of a number or date-time
    const char* text; // default of a text
};
const std::vector<TemplateKey>& TemplateKeys();
// The entry of the field at `field` (an address inside tpl), or nullptr.
const TemplateKey* TemplateKeyOf(const TTemplate& tpl, const void* field);
