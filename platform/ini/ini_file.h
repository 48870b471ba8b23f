#pragma once
// INI files of both programs. Their bytes are Windows-1251 text, which Qt 6's
// QSettings cannot read, so this small reader/writer keeps sections and keys in
// file order and converts at the boundary. Section and key names match without
// regard to case, as the programs' INI files always did.
#include <QString>
#include <QStringList>

#include <vector>

namespace qv {

class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }
    // Loaded on construction; a missing file reads as empty.
    bool reload();
    // Writes the whole file at once (temporary file + rename). False on failure.
    bool save() const;
    QString lastError() const { return error_; }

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

    // Text form of the whole file (what save() writes, before encoding).
    QString toText() const;
    void parse(const QString& text);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    const Section* find(const QString& section) const;
    Section& findOrAdd(const QString& section);

    QString path_;
    std::vector<Section> sections_;
    mutable QString error_;
    bool autoSave_ = true;
    bool saveIfAuto() const { return !autoSave_ || save(); }
};

} // namespace qv
