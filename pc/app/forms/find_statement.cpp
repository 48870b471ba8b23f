/*
 * Turns a TFindRequest into SQL text plus named parameters. BuildFindQuery checks the field and
 * condition indexes and builds one condition on a fixed Master_Result column. It then calls
 * modelPart, which looks up model codes by name and appends its own parameters to the same
 * TFindResult. Only column, table and generated placeholder names are spliced into the text.
 * modelCodes reads code_def from name to code, the reverse of FindModelNames.
 */
#include "find_statement.h"

#include "sql_query.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

const char* const kModelTable = "Machine_Type_Info";
// Model codes the brand's model list is drawn from.
constexpr int kFirstModelCode = 1;
// FindModelNames offers only codes 1 to 100 inclusive, so a model whose code lies outside this
// range never appears in the box.
constexpr int kLastModelCode = 100;

// Codes of the named models, in any brand (the join picks the brand).
QStringList modelCodes(qv::Database& db, const QStringList& names)
{
    // One placeholder per name (:n0, :n1, ...); for two names the list reads ":n0,:n1" and the
    // names themselves are only bound.
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral(":n%1").arg(i);
    qv::SqlQuery q(db, QStringLiteral("select distinct Field_Name from code_def where (Table_Name='%1') "
                                      "and (Field_Value in (%2)) order by Field_Name desc")
                           .arg(QLatin1String(kModelTable), marks.join(QLatin1Char(','))));
    for (int i = 0; i < names.size(); ++i)
        q.bindRaw(QStringLiteral("n%1").arg(i), names[i]);
    QStringList codes;
    for (q.open(); !q.eof(); q.next())
        codes << q.text(QStringLiteral("Field_Name"));
    return codes;
}

// The model filter and the join with the brand's model rows.
QString modelPart(qv::Database& db, const TFindRequest& r, TFindResult& out)
{
    QString part;
    const QString models = r.models;
    if (!models.trimmed().isEmpty() &&
        models != QCoreApplication::translate("TPublicFindFrm", kAllInstruments)) {
        QStringList codes = modelCodes(db, SplitModelList(models));
        if (codes.isEmpty())
            codes << QString(); // a name the vocabulary does not know matches nothing
        QStringList marks;
        for (int i = 0; i < codes.size(); ++i) {
            // prmModel0, prmModel1, ... are appended after prmName and before prmOem, so the
            // parameter list follows the order of the placeholders in the text.
            const QString name = QStringLiteral("prmModel%1").arg(i);
            marks << QLatin1Char(':') + name;
            out.params.emplace_back(name, codes[i]);
        }
        part += QStringLiteral(" and (m.machine_type in (%1))").arg(marks.join(QLatin1Char(',')));
    }
    // Added even without a model filter, because the brand join below is always appended; the
    // brand number travels as decimal text.
    out.params.emplace_back(QStringLiteral("prmOem"), QString::number(r.oemFactoryNo));
    return part + QStringLiteral(" and (c.table_name='%1') and (m.machine_type=c.field_name)"
                                 " and (c.OEM_Factory=:prmOem)")
                      .arg(QLatin1String(kModelTable));
}

FindOp checkedOp(int op)
{
    // Rejects indexes outside the eight conditions before the cast; otherwise static_cast to the
    // enum class would yield a value with no enumerator.
    if (op < 0 || op >= static_cast<int>(kFindOpCaptions.size()))
        throw std::out_of_range("search condition out of range");
    return static_cast<FindOp>(op);
}

bool isLike(FindOp op)
{
    return op == FindOp::Contains || op == FindOp::StartsWith || op == FindOp::EndsWith;
}

const char* comparison(FindOp op)
{
    switch (op) {
    case FindOp::Equal:
        return "=";
    case FindOp::Greater:
        return ">";
    case FindOp::GreaterOrEqual:
        return ">=";
    case FindOp::Less:
        return "<";
    case FindOp::LessOrEqual:
        return "<=";
    default:
        return "like";
    }
}

QString likePattern(FindOp op, const QString& value)
{
    // Wildcards in the typed value are escaped first, so "a_b" with Contains becomes "%a\_b%" and
    // matches a literal underscore. The backslash is the same escape character that the like
    // clause in BuildFindQuery names.
    const QString v = EscapeLikeValue(value);
    switch (op) {
    case FindOp::StartsWith:
        return v + QLatin1Char('%');
    case FindOp::EndsWith:
        return QLatin1Char('%') + v;
    default:
        return QLatin1Char('%') + v + QLatin1Char('%');
    }
}

} // namespace

void TFindResult::bindTo(qv::SqlQuery& query) const
{
    for (const auto& [name, value] : params)
        query.bindRaw(name, value);
}

QString RecordListSelect(const QString& descKey)
{
    QString sql = QStringLiteral("select m.bianh,m.record_name,");
    // Only these two keys add the model description and function columns; any other key gives six
    // columns instead of eight. Under the English key, nullif turns an empty English_function_Desc
    // into null, so coalesce falls back to the code_def text of the record's Detail_QV4750_Struct
    // function code.
    if (descKey == QLatin1String("simple_chinese"))
        sql += QStringLiteral("c.chinese_desc,m.s_function_type,");
    else if (descKey == QLatin1String("english_desc"))
        sql += QStringLiteral(
            "c.English_Desc,coalesce(nullif(m.English_function_Desc,''),"
            "(select f.english_desc from Detail_QV4750_Struct d,code_def f where d.bianh=m.bianh"
            " and f.table_name='Detail_QV4750_Struct' and f.field_name='S_Function_type'"
            " and f.field_value=d.s_function_type),m.English_function_Desc) as English_function_Desc,");
    return sql + QStringLiteral("m.Test_start_time,m.Test_stop_time,m.Record_Label,m.upload_time "
                                "from master_result m,code_def c");
}

TFindResult BuildFindQuery(qv::Database& db, const TFindRequest& r)
{
    // at() throws std::out_of_range for an index outside kFindFields; a negative one becomes a
    // huge size_t and is caught the same way.
    const TFindField& field = kFindFields.at(static_cast<std::size_t>(r.field));
    const FindOp op = checkedOp(r.op);
    const QString column = QStringLiteral("m.") + QLatin1String(field.column);
    const QString value = r.value.trimmed();

    TFindResult out;
    out.closed = false;
    QString condition;
    if (isLike(op)) {
        // Both sides folded: case is ignored in every script, not in ASCII alone.
        condition = QStringLiteral("casefold(%1) like casefold(:prmName) escape '\\'").arg(column);
        out.params.emplace_back(QStringLiteral("prmName"), likePattern(op, value));
    } else {
        condition = column + QLatin1Char(' ') + QLatin1String(comparison(op)) + QStringLiteral(" :prmName");
        out.params.emplace_back(QStringLiteral("prmName"), value);
    }
    // Must run after prmName is added so that the parameters keep placeholder order; it may query
    // the database and throw.
    const QString models = modelPart(db, r, out);
    out.sql = RecordListSelect(r.descKey) + QStringLiteral(" where ((") + condition + QLatin1Char(')') +
              models + QStringLiteral(") order by ") + column + QStringLiteral(" desc");
    return out;
}

bool FindAsksToListAll(const TFindRequest& r)
{
    const TFindField& field = kFindFields.at(static_cast<std::size_t>(r.field));
    // Time fields never ask. For a text field, Contains, StartsWith or EndsWith with a blank value
    // would become the pattern "%" or "%%" and match every row.
    return !field.isTime && isLike(checkedOp(r.op)) && r.value.trimmed().isEmpty();
}

QStringList FindModelNames(qv::Database& db, std::int32_t oemFactoryNo)
{
    QStringList codes;
    for (int code = kFirstModelCode; code <= kLastModelCode; ++code)
        codes << QStringLiteral("'%1'").arg(code);
    qv::SqlQuery q(db,
                   QStringLiteral("select distinct Field_Value from code_def where (Table_Name='%1') "
                                  "and (Field_Name in (%2)) and (OEM_Factory=:oem) order by Field_Value desc")
                       .arg(QLatin1String(kModelTable), codes.join(QLatin1Char(','))));
    q.bind(QStringLiteral("oem"), QString::number(oemFactoryNo));
    QStringList names;
    for (q.open(); !q.eof(); q.next())
        names << q.text(QStringLiteral("Field_Value"));
    return names;
}

QStringList SplitModelList(const QString& text)
{
    // An empty piece between commas stays as an empty name, so "A,,B" yields A, an empty name and
    // B.
    QStringList names = text.split(QLatin1Char(','));
    for (QString& name : names)
        name = name.trimmed();
    return names;
}

QString EscapeLikeValue(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}
