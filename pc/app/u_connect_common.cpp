#include "u_connect_common.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "sql_query.h"
#include "u_dm_comm.h"
#include "u_link_config.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcConnect, "qv.connect")

const QString kHint = QStringLiteral("Подсказка");

qv::Database& database()
{
    if (!dm_comm || !dm_comm->cnnQuorvanePro.isOpen())
        throw qv::DbError(QStringLiteral("The database is not open"));
    return dm_comm->cnnQuorvanePro;
}

// The description column of the UI language (a fixed list, never the key itself).
std::optional<QString> descColumn()
{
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
    return QStringLiteral("Не удалось подключиться к прибору!");
}

QString ConnectFailureMessage()
{
    return QStringLiteral("Сбой соединения с прибором, проверьте правильность подключения прибора к ПК,") +
           QStringLiteral("\r\n") + QStringLiteral("или прибор в статусе соединения!");
}

QString UpdateModeText()
{
    return QStringLiteral("Идет обновление ПО прибора. Пожалуйста, доведите его до конца!");
}

void ShowConfigurationError()
{
    // Line feed before carriage return, as the program always wrote it.
    ShowMessageBox(QStringLiteral("Ошибки в записях о типах протоколов в файле конфигурации.") +
                       QStringLiteral("\n\r") +
                       QStringLiteral("Проверьте и в случае повреждения файла конфигурации сообщите нам."),
                   kHint, 0x2030);
}

void ShowProtocol8Message()
{
    ShowMessageBox(QStringLiteral("ПО используется только для 32-хбитных приборов!") +
                       QStringLiteral("\n\r") + QStringLiteral("Свяжитесь с производителем!"),
                   kHint, 0x2040);
}

void ShowConnectFailure()
{
    ShowMessageBox(ConnectFailureMessage(), kHint, 0x2040);
}

std::optional<QString> MachineTypeName(int model)
{
    const std::optional<QString> column = descColumn();
    if (!column)
        return std::nullopt;
    qv::SqlQuery q(database(), QStringLiteral("select %1 from Code_Def where Table_Name='Machine_Type_Info'"
                                              " and Field_Name=:Model and OEM_Factory=:Oem")
                                   .arg(*column));
    q.bind(QStringLiteral("Model"), QString::number(model))
        .bind(QStringLiteral("Oem"), QString::number(OemFactoryNo));
    return singleRow(q, *column);
}

std::optional<QString> OemBrandName()
{
    const std::optional<QString> column = descColumn();
    if (!column)
        return std::nullopt;
    qv::SqlQuery q(database(),
                   QStringLiteral("select %1 from Code_Def where Trim(Table_Name)='OEM_factory_info'"
                                  " and OEM_Factory=:Oem")
                       .arg(*column));
    q.bind(QStringLiteral("Oem"), QString::number(OemFactoryNo));
    return singleRow(q, *column);
}

bool IdentifyModel(int model, TConnectHost& host)
{
    const std::optional<QString> name = MachineTypeName(model);
    if (!name) {
        qCInfo(lcConnect) << "model" << model << "unknown for OEM number" << OemFactoryNo;
        return false;
    }
    host.SetStatusText(kModelPanel, QStringLiteral("Прибор:") + *name);
    host.SetStatusText(kProgressPanel, QStringLiteral("Соединение успешно установлено"));
    if (model != MachineType) {
        MachineType = static_cast<std::uint8_t>(model);
        QString error;
        if (!WriteMachineType(MachineType, &error)) {
            qCWarning(lcConnect) << "config.ini not written:" << error;
            ShowMessageBox(QStringLiteral("config.ini: %1").arg(error), QStringLiteral("Ошибка"), 0x2010);
        }
    }
    ShowMessageBox(QStringLiteral("Прибор успешно подключен к ПК!"), kHint, 0x2040);
    LinkState = 1;
    host.SetShownLinkState(-1);
    qCInfo(lcConnect) << "identified model" << model;
    return true;
}
