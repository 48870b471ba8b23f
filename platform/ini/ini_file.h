#pragma once
// INI files of both programs. Their bytes are Windows-1251 (or GBK) text,
// which Qt 6's QSettings cannot read, so this small reader/writer keeps the
// file's lines in order and converts at the boundary. Section and key names
// match without regard to case, as the programs' INI files always did; when a
// key stands more than once, the last one is read and every one is written.
// Values are read with the blanks around them trimmed; a key that is present
// with nothing after "=" reads empty, a missing one the caller's default.
#include <QString>
#include <QStringList>

#include <vector>

namespace qv {

enum class IniCodec {
    Cp1251,
    Gbk, // a text GBK cannot carry makes the save fail
};

enum class IniStyle {
    // The programs' settings files: a new section is set off by blank lines.
    Spaced,
    // As the profile-string functions keep a file: a new key goes at the end of
    // its section, a new section at the end of the file, no blank line is
    // added, and a value is read up to 2047 bytes.
    Profile,
};

class IniFile {
  public:
    explicit IniFile(QString path, IniCodec codec = IniCodec::Cp1251, IniStyle style = IniStyle::Spaced);

    const QString& path() const { return path_; }
    // Loaded on construction; a missing file reads as empty. False (with
    // lastError) when the file exists but could not be read.
    bool reload();
    // Writes the whole file at once (temporary file + rename). False on
    // failure, and always for a file that exists but could not be read:
    // saving would replace what it holds with the few keys written.
    bool save() const;
    QString lastError() const { return error_; }
    // The file exists but could not be read; it will not be saved over.
    bool unreadable() const { return unreadable_; }

    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    int readInteger(const QString& section, const QString& key, int def = 0) const;
    bool readBool(const QString& section, const QString& key, bool def = false) const;
    bool valueExists(const QString& section, const QString& key) const;
    bool sectionExists(const QString& section) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // The write operations change the copy in memory and save at once
    // (as the programs expect of an INI write); false when saving failed.
    // With auto-save off they only change the copy; save() writes it.
    void setAutoSave(bool on) { autoSave_ = on; }
    bool autoSave() const { return autoSave_; }
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

    // A write whose section, key or value holds a line break is refused
    // (false, lastError): it would turn into lines of its own.

    // Text form of the whole file (what save() writes, before encoding).
    // Lines that are no key=value of a section (comments, blank lines, what
    // stands before the first section) are kept where they were; every line
    // keeps its own line end (CR LF, a lone CR or a lone LF), new lines end in
    // CR LF.
    QString toText() const;
    void parse(const QString& text);

  private:
    struct Line {
        QString text; // as read; empty once the entry is changed
        QString key;  // empty: not an entry
        QString value;
        QString eol = QStringLiteral("\r\n"); // empty: the file's last line had none
    };
    struct Section {
        QString name; // the preamble before the first section has none
        bool header = true;
        QString headerText;
        std::vector<Line> lines;
        QString headerEol = QStringLiteral("\r\n");
    };
    QByteArray encode(const QString& text, bool* ok) const;
    bool endsWithBlankLine() const;
    bool isSection(const Section& s, const QString& name) const;
    static bool isKey(const Line& l, const QString& key);
    Section& findOrAdd(const QString& section);

    QString path_;
    IniCodec codec_;
    IniStyle style_;
    std::vector<Section> sections_;
    mutable QString error_;
    bool unreadable_ = false;
    bool autoSave_ = true;
    bool saveIfAuto() const { return !autoSave_ || save(); }
};

} // namespace qv
