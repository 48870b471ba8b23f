#pragma once
// The display names of the eleven VF-channel test items, one Chinese and one
// English each, kept in [TERM] of "basic.ini" beside the program (GBK). The
// other sections of that file belong to other windows and are kept.
#include <QString>

namespace qv {
class IniFile;
}

// A new object holds empty names; a read gives the default name of a key
// missing from the file, and an empty name for a key present and empty.
class TNameList {
  public:
    QString TERM_0_CN, TERM_1_CN, TERM_2_CN, TERM_3_CN, TERM_4_CN, TERM_5_CN, TERM_6_CN, TERM_7_CN, TERM_8_CN,
        TERM_9_CN, TERM_10_CN;
    QString TERM_0_EN, TERM_1_EN, TERM_2_EN, TERM_3_EN, TERM_4_EN, TERM_5_EN, TERM_6_EN, TERM_7_EN, TERM_8_EN,
        TERM_9_EN, TERM_10_EN;

    // The 22 keys: Chinese 0..10, then English 0..10. A null file reads or
    // writes nothing.
    void ReadFromIni(const qv::IniFile* ini);
    bool WriteToIni(qv::IniFile* ini) const;
    // A missing file is no error and changes nothing. False (with the
    // reason) when the file is there but could not be read.
    bool LoadFromFile(const QString& fileName, QString* error = nullptr);
    // Written at once beside the old file and renamed over it; on failure the
    // old file stays whole and the error is "Unable to write to <file>".
    [[nodiscard]] bool SaveToFile(const QString& fileName, QString* error = nullptr) const;
};

// "basic.ini" beside the program.
QString NameListFileName();

extern TNameList NameList;
