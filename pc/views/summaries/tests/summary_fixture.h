#pragma once
// A program database with one detail row of known values (every other column
// null), loaded by a summary loader into the emptied current-record view.
#include "browser_fixture.h"
#include "record_opening.h"
#include "sql_query.h"
#include "u_dataview.h"
#include "utf8_text.h"

#include <QStringList>

#include <functional>
#include <map>

namespace summary_fixture {

using Values = std::map<QString, QVariant>;
using Loader = std::function<void(const qv::SqlQuery&)>;

class SummaryDatabase : public browser_fixture::BrowserDatabase {
  protected:
    void SetUp() override
    {
        BrowserDatabase::SetUp();
        GetDataView().ClearCurrentRecord();
    }
    void TearDown() override
    {
        GetDataView().ClearCurrentRecord();
        BrowserDatabase::TearDown();
    }

    // Replaces the table's rows by one row of the record with these values.
    void putRow(const char* table, const Values& values)
    {
        exec((std::string("delete from ") + table).c_str());
        QStringList columns{S("Bianh")};
        QStringList params{S(":Bianh")};
        for (const auto& [column, value] : values) {
            columns << column;
            params << S(":") + column;
        }
        qv::SqlQuery q(db(),
                       S("insert into %1(%2) values (%3)")
                           .arg(S(table), columns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
        q.bindRaw(S("Bianh"), kBianh);
        for (const auto& [column, value] : values)
            q.bindRaw(column, value);
        q.exec();
    }

    // Runs the loader on the record's row as the browser would.
    void loadRow(const char* table, const Loader& loader)
    {
        qv::SqlQuery q(db(), S("select * from %1 where bianh=:bianh").arg(S(table)));
        q.bind(S("Bianh"), kBianh).open();
        ASSERT_FALSE(q.eof());
        loader(q);
    }

    // Empties the view, stores the row and loads it.
    void load(const char* table, const Values& values, const Loader& loader)
    {
        GetDataView().ClearCurrentRecord();
        putRow(table, values);
        loadRow(table, loader);
    }

    // The column that stopped the load; empty when it went through.
    QString failingColumn(const char* table, const Values& values, const Loader& loader)
    {
        try {
            load(table, values, loader);
        } catch (const TRecordFieldError& e) {
            return e.column();
        }
        return {};
    }

    // A Code_Def row: Russian "ru field=value", English "en field=value", in
    // place of the shipped row.
    void addCode(const char* table, const char* field, const char* value)
    {
        qv::SqlQuery(db(), S("delete from Code_Def where Table_Name=:T and Field_Name=:F and Field_Value=:V"))
            .bindRaw(S("T"), S(table))
            .bindRaw(S("F"), S(field))
            .bindRaw(S("V"), S(value))
            .exec();
        qv::SqlQuery q(db(), S("insert into Code_Def(Table_Name, Field_Name, Field_Value, Chinese_desc, "
                               "english_desc) values (:T, :F, :V, :R, :E)"));
        const QString key = S(field) + S("=") + S(value);
        q.bindRaw(S("T"), S(table))
            .bindRaw(S("F"), S(field))
            .bindRaw(S("V"), S(value))
            .bindRaw(S("R"), S("ru ") + key)
            .bindRaw(S("E"), S("en ") + key)
            .exec();
    }

    const QString kBianh = S("20240507001");
};

} // namespace summary_fixture
