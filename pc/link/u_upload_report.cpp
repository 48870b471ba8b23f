/*
 * Builds the text shown after an upload and reads back the first stored record from the database.
 * BuildUploadReport writes the count lines from the parse result, lists failures and warnings, and
 * collects the uploaded record names. When any record came in, it looks up the first one with
 * LookupUploadedRecord; a lookup error is logged and flagged rather than thrown.
 */
#include "u_upload_report.h"

#include "link_globals.h"
#include "u_dm_comm.h"
#include "u_upload_areas.h"
#include "u_upload_rules.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcUpload, "qv.upload")

std::optional<TUploadedRecord> LookupUploadedRecord(const QString& name)
{
    // Throwing here, instead of returning none, keeps a closed database apart from a record that
    // is not found.
    if (!dm_comm)
        throw qv::DbError(QStringLiteral("the database is not open"));
    // Matches the record by its trimmed name for the expected model, and joins the model's display
    // name from Code_Def for the OEM brand.
    qv::SqlQuery q(dm_comm->cnnQuorvanePro,
                   QStringLiteral("select a.Bianh, a.Record_name, a.Test_start_time, a.Test_stop_time,"
                                  " a.r_test_seconds, b.Field_Value from Master_Result a, Code_Def b"
                                  " where a.Machine_type = :Machine_type"
                                  " and b.Field_Name = cast(a.Machine_type as text)"
                                  " and b.Table_Name = 'Machine_Type_Info' and b.OEM_Factory = :Oem"
                                  " and trim(a.record_Name) = :Name"));
    q.bind(QStringLiteral("Machine_type"), int{MachineType})
        .bind(QStringLiteral("Oem"), QString::number(OemFactoryNo))
        .bind(QStringLiteral("Name"), name.trimmed());
    q.open();
    // No row: no record of that name was stored for the model.
    if (q.eof())
        return std::nullopt;
    TUploadedRecord r;
    r.Bianh = q.text(QStringLiteral("Bianh"));
    r.RecordName = q.text(QStringLiteral("Record_name"));
    r.ModelName = q.text(QStringLiteral("Field_Value"));
    r.StartTime = q.text(QStringLiteral("Test_start_time"));
    r.StopTime = q.text(QStringLiteral("Test_stop_time"));
    r.Duration = upload::DurationText(q.toInt(QStringLiteral("r_test_seconds")));
    return r;
}

TUploadReport BuildUploadReport(std::uint8_t model, std::size_t count, const TParseResult* parse)
{
    TUploadReport report;
    // Models 20 and 36 show no start and stop times.
    report.ShowTimes = model != 20 && model != 36;
    // Capping count to the slots keeps the RecordNames reads below within them.
    count = std::min(count, kUploadSlotCount);
    const std::size_t saved = parse ? parse->Saved : 0;
    report.MemoLines
        << QCoreApplication::translate("u_upload_report", "Количество загуженных записей:%1").arg(count);
    // No parse result means the model has no writer, so nothing was saved.
    if (!parse) {
        report.MemoLines << QCoreApplication::translate(
                                "u_upload_report",
                                "Записи не сохранены (%1): программа не умеет сохранять записи "
                                "приборов модели %2.")
                                .arg(count)
                                .arg(model);
        report.MemoLines << QCoreApplication::translate("u_upload_report",
                                                        "Количество сохраненных записей:0");
        return report;
    }
    // Records that failed are listed on their own, not among the ones stored before.
    const std::size_t failed = std::min(parse->Failures.size(), count - std::min(count, saved));
    report.MemoLines << QCoreApplication::translate("u_upload_report",
                                                    "Это %1 записи, которые были загружены!")
                            .arg(count - saved - failed);
    report.MemoLines
        << QCoreApplication::translate("u_upload_report", "Количество сохраненных записей:%1").arg(saved);
    for (const TParseFailure& f : parse->Failures)
        report.MemoLines << f.Text();
    for (const TParseFailure& w : parse->Warnings)
        report.MemoLines << w.WarningText();

    for (std::size_t k = 0; k < count; ++k)
        report.Names << RecordNames[k];
    // The lookup runs only when a record came in; its exception is caught so that the report is
    // still returned.
    if (count > 0) {
        try {
            report.First = LookupUploadedRecord(RecordNames[0]);
        } catch (const std::exception& e) {
            qCWarning(lcUpload) << "cannot read back the first uploaded record:" << e.what();
            report.LookupFailed = true;
        }
    }
    return report;
}
