/*
 * Stores option sets in the Option_Result table, one row per set, keyed by record name. fromRow
 * and bindAll map a row to an OptionParameterBlock and back, using the bound columns pair by pair
 * in OptionPair order; rate pairs are handled as integers and the other pairs as doubles. The
 * password column holds TOptionSecret's sealed text: bindAll seals it and fromRow opens it. Insert
 * and Replace build their column lists from allColumns, so every column they name has a bind in
 * bindAll.
 */
#include "option_store.h"

#include "date_formats.h"
#include "sql_query.h"

#include <QStringList>

// One shared set for the whole program; nothing in this file reads or writes it.
TStr_4720_Param_Result SelectedOptionSet;

namespace {

// Columns of the bounds, pair by pair, lower then upper.
constexpr const char* kBoundColumns[2 * kOptionPairCount] = {
    "o_up_bit_rates_down",  "o_up_bit_rates_up",  "o_down_bit_rates_down",  "o_down_bit_rates_up",
    "o_up_max_rates_down",  "o_up_max_rates_up",  "o_down_max_rates_down",  "o_down_max_rates_up",
    "o_up_SNR_down",        "o_up_SNR_up",        "o_down_SNR_down",        "o_down_SNR_up",
    "o_up_line_atten_down", "o_up_line_atten_up", "o_down_line_atten_down", "o_down_line_atten_up",
    "o_up_power_down",      "o_up_power_up",      "o_down_power_down",      "o_down_power_up"};
constexpr const char* kOtherColumns[] = {
    "o_RecordName",      "o_OptionID",   "o_PingCount", "o_LossCount", "o_IP1",      "o_IP2",   "o_IP3",
    "o_protocol_type",   "o_vpi",        "o_vci",       "o_UserName",  "o_Password", "o_LanIP", "o_Mask",
    "o_power_off_timer", "o_adsl_stand", "SaveTime",    "UserName"};

// Every other column comes before the bound columns; each name here must have a bind of the same
// name in bindAll.
QStringList allColumns()
{
    QStringList c;
    for (const char* n : kOtherColumns)
        c << QLatin1String(n);
    for (const char* n : kBoundColumns)
        c << QLatin1String(n);
    return c;
}

QString col(const char* name)
{
    return QLatin1String(name);
}

constexpr OptionPair pairAt(int i)
{
    return static_cast<OptionPair>(i);
}

} // namespace

TOptionSetStore::TOptionSetStore(qv::Database& db, TOptionSecret secret) : db_(db), secret_(std::move(secret))
{
}

TStr_4720_Param_Result TOptionSetStore::fromRow(const qv::SqlQuery& q) const
{
    TStr_4720_Param_Result s;
    s.Name = q.value(col("o_RecordName")).toString();
    OptionParameterBlock& b = s.Block;
    // Each value is read as an int and then cast to the field's width.
    const auto u8 = [&q](const char* c) { return static_cast<std::uint8_t>(q.toInt(col(c))); };
    const auto u32 = [&q](const char* c) { return static_cast<std::uint32_t>(q.toInt(col(c))); };
    b.OptionID = u8("o_OptionID");
    for (int p = 0; p < kOptionPairCount; ++p) {
        const OptionPair pair = pairAt(p);
        // Integer access for the rate pairs, float access for the others.
        if (IsRatePair(pair))
            b.setBounds(pair, double(q.toInt(col(kBoundColumns[2 * p]))),
                        double(q.toInt(col(kBoundColumns[2 * p + 1]))));
        else
            b.setBounds(pair, q.toDouble(col(kBoundColumns[2 * p])),
                        q.toDouble(col(kBoundColumns[2 * p + 1])));
    }
    b.PingCount = u8("o_PingCount");
    b.LossCount = u8("o_LossCount");
    b.PingIP = {u32("o_IP1"), u32("o_IP2"), u32("o_IP3")};
    b.Protocol = u8("o_protocol_type");
    b.Vpi = u8("o_vpi");
    b.Vci = static_cast<std::uint16_t>(q.toInt(col("o_vci")));
    b.UserName = TextField(q.value(col("o_UserName")).toString());
    // A password that cannot be opened (no key, another key, or text that was not sealed) loads as
    // an empty password instead of failing the row.
    b.Password = TextField(secret_.Open(q.value(col("o_Password")).toString()).value_or(QString()));
    b.LanIP = u32("o_LanIP");
    b.Mask = u32("o_Mask");
    b.PowerOff = u8("o_power_off_timer");
    b.AdslStand = u8("o_adsl_stand");
    s.SaveTime = StrToDateTime(q.value(col("SaveTime")).toString());
    s.UserName = q.value(col("UserName")).toString();
    return s;
}

void TOptionSetStore::bindAll(qv::SqlQuery& q, const TStr_4720_Param_Result& s) const
{
    const OptionParameterBlock& b = s.Block;
    // Sealed first: a password that cannot be sealed writes nothing.
    q.bindRaw(QStringLiteral(":o_Password"), secret_.Seal(FieldText(b.Password)));
    q.bindRaw(QStringLiteral(":o_RecordName"), s.Name);
    q.bind(QStringLiteral(":o_OptionID"), int(b.OptionID));
    for (int p = 0; p < kOptionPairCount; ++p) {
        const OptionPair pair = pairAt(p);
        // Rate bounds are bound as integers, so their fractional part is dropped; the other bounds
        // keep their double value.
        const auto v = [pair](double d) { return IsRatePair(pair) ? QVariant(qint64(d)) : QVariant(d); };
        q.bind(QLatin1Char(':') + col(kBoundColumns[2 * p]), v(b.lower(pair)));
        q.bind(QLatin1Char(':') + col(kBoundColumns[2 * p + 1]), v(b.upper(pair)));
    }
    q.bind(QStringLiteral(":o_PingCount"), int(b.PingCount));
    q.bind(QStringLiteral(":o_LossCount"), int(b.LossCount));
    // The addresses are bound as qint64, so a value of 2^31 or more stays positive.
    q.bind(QStringLiteral(":o_IP1"), qint64(b.PingIP[0]));
    q.bind(QStringLiteral(":o_IP2"), qint64(b.PingIP[1]));
    q.bind(QStringLiteral(":o_IP3"), qint64(b.PingIP[2]));
    q.bind(QStringLiteral(":o_protocol_type"), int(b.Protocol));
    q.bind(QStringLiteral(":o_vpi"), int(b.Vpi));
    q.bind(QStringLiteral(":o_vci"), int(b.Vci));
    q.bindRaw(QStringLiteral(":o_UserName"), FieldText(b.UserName));
    q.bind(QStringLiteral(":o_LanIP"), qint64(b.LanIP));
    q.bind(QStringLiteral(":o_Mask"), qint64(b.Mask));
    q.bind(QStringLiteral(":o_power_off_timer"), int(b.PowerOff));
    q.bind(QStringLiteral(":o_adsl_stand"), int(b.AdslStand));
    q.bind(QStringLiteral(":SaveTime"), DateTimeToStr(s.SaveTime));
    q.bindRaw(QStringLiteral(":UserName"), s.UserName);
}

void TOptionSetStore::List(std::vector<TStr_4720_Param_Result>& out)
{
    // Newest first by SaveTime; rows with the same time are ordered by the highest Id first.
    qv::SqlQuery q(db_, QStringLiteral("SELECT * FROM Option_Result ORDER BY SaveTime DESC, Id DESC"));
    // Rows are appended to out, which is not cleared first.
    for (q.open(); !q.eof(); q.next())
        out.push_back(fromRow(q));
}

std::optional<TStr_4720_Param_Result> TOptionSetStore::Find(const QString& name)
{
    // If several rows share a name, the one with the lowest Id is returned.
    qv::SqlQuery q(db_, QStringLiteral("SELECT * FROM Option_Result WHERE o_RecordName = :name ORDER BY Id"));
    q.bindRaw(QStringLiteral(":name"), name);
    q.open();
    if (q.eof())
        return std::nullopt;
    return fromRow(q);
}

void TOptionSetStore::Insert(const TStr_4720_Param_Result& set)
{
    const QStringList columns = allColumns();
    QStringList params;
    for (const QString& c : columns)
        params << QLatin1Char(':') + c;
    qv::SqlQuery q(db_, QStringLiteral("INSERT INTO Option_Result (%1) VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    bindAll(q, set);
    // Nothing here checks for an existing row with the same name; Find and Replace act on a name.
    q.exec();
}

bool TOptionSetStore::Replace(const TStr_4720_Param_Result& set)
{
    QStringList assignments;
    for (const QString& c : allColumns())
        assignments << c + QStringLiteral(" = :") + c;
    // The name serves both as the WHERE key and as one of the SET columns, through the single
    // :o_RecordName bind.
    qv::SqlQuery q(db_, QStringLiteral("UPDATE Option_Result SET %1 WHERE o_RecordName = :o_RecordName")
                            .arg(assignments.join(QStringLiteral(", "))));
    bindAll(q, set);
    // A result of 0 from exec means no row had that name, and the caller gets false.
    return q.exec() > 0;
}

int TOptionSetStore::Delete(const QString& name)
{
    qv::SqlQuery q(db_, QStringLiteral("DELETE FROM Option_Result WHERE o_RecordName = :name"));
    q.bindRaw(QStringLiteral(":name"), name);
    // The result of exec is returned unchanged; every row with the name is removed.
    return q.exec();
}
