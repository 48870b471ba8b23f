#pragma once
// The handheld's string table: every UI text by its id. It is a folder of
// UTF-8 files (*.txt), one "id<TAB>text" per line, merged into one table; "#"
// starts a comment line. In a text, \n, \t and \\ stand for a line break, a
// tab and a backslash. An id defined twice, in one file or across files, is an
// error reported at load (the first definition is kept).
#include <QHash>
#include <QString>
#include <QStringList>

class StringTable {
  public:
    // Loads every *.txt of dir in name order; false when any error was found.
    bool LoadFolder(const QString& dir);
    // Adds the lines of one file; name is used in error messages.
    void AddFile(const QString& name, const QByteArray& content);

    // The text of id, or an empty string when the table has none.
    QString Text(int id) const { return texts_.value(id); }
    bool Contains(int id) const { return texts_.contains(id); }
    int Size() const { return static_cast<int>(texts_.size()); }
    // Every id that has a text, in ascending order.
    QList<int> Ids() const;
    // One plain sentence per problem found while loading.
    const QStringList& Errors() const { return errors_; }

  private:
    QHash<int, QString> texts_;
    QHash<int, QString> origin_; // "file line N" of each id
    QStringList errors_;
};

// Folder of the program's string table (Qt resources).
inline constexpr const char* kStringTableFolder = ":/handheld/strings";

// The program's table, loaded on first use; load errors are also written to
// the log once.
const StringTable& ProgramStrings();

// The text of a string-table id; an id without a string gives an empty string.
QString LoadStringById(int id);
