/*
 * Holds what the serial and network connections share: translated connection texts, their message
 * boxes, the OEM brand lookup and the identification of a reported model. Database access goes
 * through a helper that throws qv::DbError when the connection is missing or closed, so lookups
 * never run against a closed database. IdentifyModel turns a model number into status panel texts,
 * writes a changed MachineType to config.ini, sets LinkState to 1 and asks the host to refresh its
 * menus.
 */
#include "u_connect_common.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "sql_query.h"
#include "tr_text.h"
#include "u_dm_comm.h"
#include "u_link_config.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcConnect, "qv.connect")

const qv::TrText kHint{"u_connect_common", QT_TRANSLATE_NOOP("u_connect_common", "Подсказка")};

// Both a null dm_comm and a closed connection become a qv::DbError for the caller.
qv::Database& database()
{
    if (!dm_comm || !dm_comm->cnnQuorvanePro.isOpen())
        throw qv::DbError(QStringLiteral("The database is not open"));
    return dm_comm->cnnQuorvanePro;
}

// The description column of the UI language (a fixed list, never the key itself).
std::optional<QString> descColumn()
{
    // Only the two known language keys map to a column; any other key yields no column, so
    // OemBrandName returns none without querying.
    const QString key = DescKey();
    if (key == QLatin1String("simple_chinese"))
        return QStringLiteral("Chinese_Desc");
    if (key == QLatin1String("english_desc"))
        return QStringLiteral("English_Desc");
    return std::nullopt;
}

// The column of the one row that the query returns; none for no or several rows.
std::optional<QString> singleRow(qv::SqlQuery& q, const QString& column)
{
    // Reads at most two rows: an empty result and a second row both yield none, so two rows for
    // one OEM number give no name.
    q.open();
    if (q.eof())
        return std::nullopt;
    const QString value = q.text(column);
    q.next();
    if (!q.eof())
        return std::nullopt;
    return value;
}
} // namespace

QString ConnectFailedText()
{
    return QCoreApplication::translate("u_connect_common", "Не удалось подключиться к прибору!");
}

QString ConnectFailureMessage()
{
    return QCoreApplication::translate(
               "u_connect_common",
               "Сбой соединения с прибором, проверьте правильность подключения прибора к ПК,") +
           QStringLiteral("\r\n") +
           QCoreApplication::translate("u_connect_common", "или прибор в статусе соединения!");
}

QString UpdateModeText()
{
    return QCoreApplication::translate("u_connect_common",
                                       "Идет обновление ПО прибора. Пожалуйста, доведите его до конца!");
}

void ShowConfigurationError()
{
    // Line feed before carriage return, as the program always wrote it.
    ShowMessageBox(
        QCoreApplication::translate("u_connect_common",
                                    "Ошибки в записях о типах протоколов в файле конфигурации.") +
            QStringLiteral("\n\r") +
            QCoreApplication::translate("u_connect_common",
                                        "Проверьте и в случае повреждения файла конфигурации сообщите нам."),
        kHint, 0x2030);
}

void ShowProtocol8Message()
{
    ShowMessageBox(
        QCoreApplication::translate("u_connect_common", "ПО используется только для 32-хбитных приборов!") +
            QStringLiteral("\n\r") +
            QCoreApplication::translate("u_connect_common", "Свяжитесь с производителем!"),
        kHint, 0x2040);
}

void ShowConnectFailure()
{
    ShowMessageBox(ConnectFailureMessage(), kHint, 0x2040);
}

std::optional<QString> OemBrandName()
{
    const std::optional<QString> column = descColumn();
    if (!column)
        return std::nullopt;
    // A column name cannot be a bound parameter, so the column is formatted in, and it only ever
    // comes from descColumn's fixed list; the OEM number is bound as text.
    qv::SqlQuery q(database(),
                   QStringLiteral("select %1 from Code_Def where Trim(Table_Name)='OEM_factory_info'"
                                  " and OEM_Factory=:Oem")
                       .arg(*column));
    q.bind(QStringLiteral("Oem"), QString::number(OemFactoryNo));
    return singleRow(q, *column);
}

bool IdentifyModel(int model, TConnectHost& host)
{
    // An unknown model leaves the status bar, MachineType and LinkState untouched.
    const std::optional<QString> name = MachineTypeName(model);
    if (!name) {
        qCInfo(lcConnect) << "model" << model << "unknown for OEM number" << OemFactoryNo;
        return false;
    }
    host.SetStatusText(kModelPanel, QCoreApplication::translate("u_connect_common", "Прибор:") + *name);
    host.SetStatusText(kProgressPanel,
                       QCoreApplication::translate("u_connect_common", "Соединение успешно установлено"));
    // Only a changed model is written. A failed write is reported, but MachineType has already
    // changed in memory and identification still succeeds.
    if (model != MachineType) {
        MachineType = static_cast<std::uint8_t>(model);
        QString error;
        if (!WriteMachineType(MachineType, &error)) {
            qCWarning(lcConnect) << "config.ini not written:" << error;
            ShowMessageBox(QStringLiteral("config.ini: %1").arg(error),
                           QCoreApplication::translate("u_connect_common", "Ошибка"), 0x2010);
        }
    }
    ShowMessageBox(QCoreApplication::translate("u_connect_common", "Прибор успешно подключен к ПК!"), kHint,
                   0x2040);
    // The link is marked up, then -1 makes the next idle pass rebuild the menus for it.
    LinkState = 1;
    host.SetShownLinkState(-1);
    qCInfo(lcConnect) << "identified model" << model;
    return true;
}
