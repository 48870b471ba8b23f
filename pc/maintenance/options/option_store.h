#pragma once
// Named option sets in the table Option_Result: one row per name, the name
// being the key by which a row is found, replaced and deleted. Names and every
// other value reach SQL as bound parameters. The PPP password is stored
// sealed (TOptionSecret); a row whose password cannot be opened loads with an
// empty one.
#include "option_block.h"
#include "option_secret.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace qv {
class Database;
class SqlQuery;
} // namespace qv

// One named option set as the program holds it.
struct TStr_4720_Param_Result {
    QString Name;
    OptionParameterBlock Block; // host order
    QDateTime SaveTime;
    QString UserName; // who saved it
};

// The set last picked in the viewer (its name also after a save).
extern TStr_4720_Param_Result SelectedOptionSet;

class TOptionSetStore {
  public:
    TOptionSetStore(qv::Database& db, TOptionSecret secret = TOptionSecret());

    // Appends every stored set to `out`, newest save first. Throws qv::DbError
    // on a database failure; `out` then holds the sets read before it.
    void List(std::vector<TStr_4720_Param_Result>& out);
    std::optional<TStr_4720_Param_Result> Find(const QString& name);
    // Throws qv::DbError, or std::runtime_error when the password cannot be
    // sealed; nothing is written then.
    void Insert(const TStr_4720_Param_Result& set);
    // Overwrites the row of that name; false when there is none.
    bool Replace(const TStr_4720_Param_Result& set);
    // The number of rows deleted (0 when there was none of that name).
    int Delete(const QString& name);

  private:
    TStr_4720_Param_Result fromRow(const qv::SqlQuery& q) const;
    void bindAll(qv::SqlQuery& q, const TStr_4720_Param_Result& set) const;

    qv::Database& db_;
    TOptionSecret secret_;
};
