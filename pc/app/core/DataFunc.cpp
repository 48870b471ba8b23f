/*
 * Language-dependent helpers and database lookups of the desktop program. The global LanguageName
 * selects a description key, simple_chinese or english_desc. That key decides how message boxes
 * look, which code_def column is read and how durations are written. An unknown key makes these
 * give -1, empty text or the caller's previous value. Every TDataFunc query goes through db(),
 * which throws qv::DbError while dm_comm is unset, and binds its values as parameters. Dates are
 * written as yyyy-MM-dd hh:mm:ss and read back by fixed character positions; GetDataFunc hands out
 * one shared TDataFunc.
 */
#include "DataFunc.h"

#include "app_home.h"
#include "clock.h"
#include "link_globals.h"
#include "message_box.h"
#include "sql_query.h"
#include "u_dm_comm.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <stdexcept>

// Empty until it is set, and an empty name gives an empty description key.
QString LanguageName;

QString GetDescKey(const QString& languageName)
{
    // RUSSIAN shares the Chinese key, so it gets the system-style boxes and the Chinese_desc
    // column.
    if (languageName == QLatin1String("CHINESE") || languageName == QLatin1String("RUSSIAN"))
        return QStringLiteral("simple_chinese");
    if (languageName == QLatin1String("ENGLISH"))
        return QStringLiteral("english_desc");
    return {};
}

QString DescKey() { return GetDescKey(LanguageName); }

int GetLanguageLCID()
{
    const QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // Returns 1033 when a file named after the executable with the .ENU suffix exists in the home
    // folder, otherwise 2052.
    return QFileInfo::exists(qv::homePath(base + QStringLiteral(".ENU"))) ? 1033 : 2052;
}

// With the Chinese key the caller's caption is shown in system style. With the English key the
// caption is replaced by a standard title. Any other key shows nothing and returns -1.
int ShowMessageBox(const QString& text, const QString& caption, unsigned flags)
{
    const QString key = DescKey();
    qv::MessageRequest r;
    r.text = text;
    r.flags = flags;
    r.icon = qv::iconFromFlags(flags);
    r.buttons = qv::buttonsFromFlags(flags);
    if (key == QLatin1String("simple_chinese")) {
        r.caption = caption;
        r.systemStyle = true;
        // The system box shows no icon unless the flags ask for one.
        if ((flags & 0xF0) == 0)
            r.icon = qv::MsgIcon::None;
        return qv::showMessage(r);
    }
    if (key == QLatin1String("english_desc")) {
        // The framework dialog carries the standard title of its type.
        static const char* titles[] = {"", "Information", "Warning", "Error", "Confirm"};
        // The caller's caption is dropped here; the title is taken from the table at the icon's
        // numeric value.
        r.caption = QString::fromLatin1(titles[static_cast<int>(r.icon)]);
        return qv::showMessage(r);
    }
    return -1;
}

namespace {
// Three rows of six standard codes each; "0" fills a cell that names no standard.
const std::array<std::array<const char*, 6>, 3> kFsk = {{
    {"部颁", "CDT", "0", "0", "0", "0"},
    {"部颁", "CDT", "V.23", "u – 4f", "SCI", "ABB"},
    {"V.23", "SCI", "0", "0", "0", "0"},
}};

qv::Database& db()
{
    // Throwing here makes every lookup fail with a DbError while no connection object exists.
    if (!dm_comm)
        throw qv::DbError(QStringLiteral("The database is not open"));
    return dm_comm->cnnQuorvanePro;
}
} // namespace

QString FskStandardByRow(int row, int code)
{
    // Out-of-range input gives "0", like an empty cell: for example row 1, code 2 gives "V.23",
    // while row 3 gives "0".
    if (row < 0 || row > 2 || code < 0 || code > 5)
        return QStringLiteral("0");
    return QString::fromUtf8(kFsk[row][code]);
}

QString FskStandardName(int functionType, const QString& interfaceName, const QString& rowText,
                        const QString& codeText)
{
    // Row and code are trimmed and converted with toInt, so non-numeric text becomes 0 and selects
    // row 0 or code 0.
    if (functionType == 1 || ((functionType == 3 || functionType == 4) && interfaceName == QLatin1String("FSK")))
        return FskStandardByRow(rowText.trimmed().toInt(), codeText.trimmed().toInt());
    return QStringLiteral("NoMeansing");
}

// Builds the next record number for today: an eight-digit year-month-day prefix from qv::clock,
// followed by a sequence of at least three digits.
QString TDataFunc::NewBianh()
{
    const QDate today = qv::clock().now().date();
    const QString prefix = QStringLiteral("%1%2%3")
                               .arg(today.year())
                               .arg(today.month(), 2, 10, QLatin1Char('0'))
                               .arg(today.day(), 2, 10, QLatin1Char('0'));
    // The greatest sequence by value: text order alone would put ...999 after
    // ...1000, so the longest number comes first (an index serves this order).
    qv::SqlQuery q(db(), QStringLiteral("select Bianh from Master_Result where substr(Bianh, 1, 8) = :Prefix "
                                        "order by length(Bianh) desc, Bianh desc limit 1"));
    q.bind(QStringLiteral("Prefix"), prefix).open();
    if (q.eof())
        return prefix + QStringLiteral("001");
    bool ok = false;
    // The digits after the prefix: a stored prefix+"007" gives 7, and the new number is
    // prefix+"008".
    qint64 last = q.text(QStringLiteral("Bianh")).mid(prefix.size()).toLongLong(&ok);
    if (!ok) {
        // A number not written by this program: take the greatest by value.
        qv::SqlQuery all(db(), QStringLiteral("select max(cast(substr(Bianh, 9) as integer)) as Seq "
                                              "from Master_Result where substr(Bianh, 1, 8) = :Prefix"));
        all.bind(QStringLiteral("Prefix"), prefix).open();
        // A missing row or a NULL maximum counts as 0, so the next number is again 001.
        last = all.eof() || all.isNull(QStringLiteral("Seq")) ? 0 : all.toInt(QStringLiteral("Seq"));
    }
    const qint64 next = last + 1;
    // The width 3 is a minimum: after 999 comes 1000. The longer text then ranks first in the
    // length-first ordering above.
    return prefix + QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
}

QString TDataFunc::GetCodeDesc(const QString& tableName, const QString& fieldName, const QString& key,
                               const QString& fieldValue)
{
    QString column;
    // The key selects the description column. An unknown key returns empty text before any query
    // runs; no matching row also gives empty text.
    if (key == QLatin1String("simple_chinese"))
        column = QStringLiteral("Chinese_desc");
    else if (key == QLatin1String("english_desc"))
        column = QStringLiteral("english_desc");
    else
        return {};
    qv::SqlQuery q(db(), QStringLiteral("select * from code_def where ((Table_Name=:Table_Name) and "
                                        "(Field_Name=:Field_Name) and (Field_Value=:Field_Value))"));
    q.bind(QStringLiteral("Table_Name"), tableName)
        .bind(QStringLiteral("Field_Name"), fieldName)
        .bind(QStringLiteral("Field_Value"), fieldValue)
        .open();
    return q.eof() ? QString() : q.text(column);
}

QString TDataFunc::GetCodeByTypeNo(const QString& typeNo, const QString& tableName, const QString& selector)
{
    QString column;
    // "value" reads Chinese_desc. The row is also filtered by OemFactoryNo, compared as text.
    if (selector == QLatin1String("field_value"))
        column = QStringLiteral("Field_Value");
    else if (selector == QLatin1String("value"))
        column = QStringLiteral("Chinese_desc");
    else if (selector == QLatin1String("english_desc"))
        column = QStringLiteral("english_desc");
    else
        return {};
    qv::SqlQuery q(db(), QStringLiteral("select * from code_def where ((Table_Name=:Type_Name) and "
                                        "(Field_Name=:type_No) and (OEM_Factory=:Oem))"));
    q.bind(QStringLiteral("Type_Name"), tableName)
        .bind(QStringLiteral("type_No"), typeNo)
        .bind(QStringLiteral("Oem"), QString::number(OemFactoryNo))
        .open();
    return q.eof() ? QString() : q.text(column);
}

// Shared single-parameter lookup: the column of the first returned row, or fallback when the query
// returns nothing.
QString TDataFunc::lookupOne(const QString& sql, const QString& param, const QString& value,
                             const QString& column, const QString& fallback)
{
    qv::SqlQuery q(db(), sql);
    q.bind(param, value).open();
    return q.eof() ? fallback : q.text(column);
}

QString TDataFunc::GetMachineTypeText(const QString& bianh)
{
    // "0" when no record has this number.
    return lookupOne(QStringLiteral("select Machine_type from Master_Result where (Bianh=:Bianh)"),
                     QStringLiteral("Bianh"), bianh, QStringLiteral("Machine_type"), QStringLiteral("0"));
}

int TDataFunc::GetMachineType(const QString& bianh)
{
    // A blank number returns 0 without a query. A missing record reads as "0" and also gives 0; a
    // stored text that is not an integer throws invalid_argument.
    if (bianh.trimmed().isEmpty())
        return 0;
    const QString text = lookupOne(QStringLiteral("select Machine_type from Master_Result where bianh=:bianh"),
                                   QStringLiteral("Bianh"), bianh, QStringLiteral("Machine_type"),
                                   QStringLiteral("0"));
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw std::invalid_argument("'" + text.toStdString() + "' is not a valid integer value");
    return v;
}

QString TDataFunc::GetHardwareVer(const QString& bianh)
{
    return lookupOne(QStringLiteral("select Hardware_ver from Master_Result where (Bianh=:Bianh)"),
                     QStringLiteral("Bianh"), bianh, QStringLiteral("Hardware_ver"), {});
}

QString TDataFunc::GetSoftwareVer(const QString& bianh)
{
    return lookupOne(QStringLiteral("select Software_ver from Master_Result where (Bianh=:Bianh)"),
                     QStringLiteral("Bianh"), bianh, QStringLiteral("Software_ver"), {});
}

QString TDataFunc::GetMsgData(const QString& bianh)
{
    return lookupOne(QStringLiteral("select r_MSG_DATA from Detail_QV4750_Struct where (Bianh=:Bianh)"),
                     QStringLiteral("Bianh"), bianh, QStringLiteral("r_MSG_DATA"), {});
}

// The column name is matched case-insensitively against the table's real columns before it is
// quoted into the SQL text. An unknown name throws DbError, and no matching row gives "0".
QString TDataFunc::GetFskStandParm(const QString& baud, const QString& fskStand, const QString& column)
{
    // The column name comes from the caller: only a real column of the table is used.
    const QString col = column.trimmed();
    bool known = false;
    for (const QString& c : db().columns(QStringLiteral("DianL_Stand_Parm")))
        if (c.compare(col, Qt::CaseInsensitive) == 0)
            known = true;
    if (!known)
        throw qv::DbError(QStringLiteral("DianL_Stand_Parm has no column %1").arg(col));
    qv::SqlQuery q(db(), QStringLiteral("select \"%1\" from DianL_Stand_Parm where ((S_Baud=:S_Baud) and "
                                        "(S_Fsk_Stand=:S_Fsk_Stand))")
                             .arg(col));
    q.bind(QStringLiteral("S_Baud"), baud).bind(QStringLiteral("S_Fsk_Stand"), fskStand).open();
    return q.eof() ? QStringLiteral("0") : q.text(col);
}

QString TDataFunc::DateTimeToText(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Fast path for four-digit years. put writes each number's digits right to left into a fixed
    // 19-character buffer: 4+2+2+2+2+2 digits plus 5 separators. Month 3 becomes "03". The last
    // call passes 0, so nothing follows the seconds.
    if (d.isValid() && t.isValid() && d.year() >= 1000 && d.year() <= 9999) {
        // The usual case, written in place: the record writers call this for
        // every stored record and event.
        QString text(19, Qt::Uninitialized);
        QChar* out = text.data();
        const auto put = [&out](int v, int digits, char16_t after) {
            for (int i = digits - 1; i >= 0; --i, v /= 10)
                out[i] = QChar(u'0' + v % 10);
            out += digits;
            if (after)
                *out++ = QChar(after);
        };
        put(d.year(), 4, u'-');
        put(d.month(), 2, u'-');
        put(d.day(), 2, u' ');
        put(t.hour(), 2, u':');
        put(t.minute(), 2, u':');
        put(t.second(), 2, 0);
        return text;
    }
    // Other years, or an invalid date or time, are formatted with arg. The year is not padded, so
    // year 999 is written "999-".
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(d.year())
        .arg(two(d.month()), two(d.day()), two(t.hour()), two(t.minute()), two(t.second()));
}

namespace {
struct DateParts {
    QString year, month, day, hour, minute, second;
};

// Cuts the text at fixed places; the separators are never examined.
DateParts splitDateTime(const QString& text)
{
    QString s = text.trimmed();
    DateParts p;
    const auto take = [&s](int n, int drop) {
        QString part = s.left(n);
        s = s.mid(drop);
        return part.size() < 2 ? part.rightJustified(2, QLatin1Char('0')) : part;
    };
    p.year = s.left(4);
    s = s.mid(5);
    p.month = take(2, 3);
    p.day = take(2, 3);
    s = s.trimmed();
    p.hour = take(2, 3);
    p.minute = take(2, 3);
    p.second = take(2, 2);
    return p;
}

// Any part that is not a whole number throws invalid_argument with that part in the message.
int toNumber(const QString& part)
{
    bool ok = false;
    const int v = part.toInt(&ok);
    if (!ok)
        throw std::invalid_argument("'" + part.toStdString() + "' is not a valid integer value");
    return v;
}
} // namespace

namespace {
std::pair<QDate, QTime> parseDateTime(const QString& text)
{
    const DateParts p = splitDateTime(text);
    const QDate d(toNumber(p.year), toNumber(p.month), toNumber(p.day));
    const QTime t(toNumber(p.hour), toNumber(p.minute), toNumber(p.second));
    // Numbers that parse but name no real moment, such as month 13 or hour 25, throw as well.
    if (!d.isValid() || !t.isValid())
        throw std::invalid_argument("'" + text.toStdString() + "' is not a valid date and time");
    return {d, t};
}
} // namespace

QDateTime TDataFunc::TextToDateTime(const QString& text)
{
    const auto [d, t] = parseDateTime(text);
    // Built in local time from the parsed calendar values.
    return QDateTime(d, t);
}

QString TDataFunc::NormalizeDateTimeText(const QString& text)
{
    // Calendar values only: a time inside a daylight-saving gap stays as written.
    const auto [d, t] = parseDateTime(text);
    // The text is written back in canonical form: an input without seconds, "...hh:mm", comes back
    // as "...hh:mm:00".
    return DateTimeToText(QDateTime(d, t, Qt::UTC));
}

QString TDataFunc::SecondsToText(qint64 seconds, const QString& key, const QString& previous)
{
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Hours are not wrapped at 24 and may take more than two digits. For example, 3725 seconds
    // gives hours 01, minutes 02 and seconds 05.
    const QString h = two(seconds / 3600), m = two(seconds % 3600 / 60), s = two(seconds % 60);
    if (key == QLatin1String("simple_chinese"))
        return h + QStringLiteral("小时") + m + QStringLiteral("分") + s + QStringLiteral("秒");
    if (key == QLatin1String("english_desc"))
        return h + QLatin1Char('H') + m + QLatin1Char('M') + s + QLatin1Char('S');
    // An unknown key leaves the caller's previous text unchanged.
    return previous;
}

TDataFunc& GetDataFunc()
{
    // A function-local static, built on first call and shared by every caller afterwards.
    static TDataFunc instance;
    return instance;
}
