#pragma once
// Telecontrol records uploaded from the scripted instrument and opened from
// the record browser, with the shipped report templates in Bin and the report
// windows behind the detail windows' Report buttons.
#include "app_home.h"
#include "iec104_upload_fixture.h"
#include "telecontrol_report_hook.h"
#include "telecontrol_reports.h"

namespace tcreport {

// A simulation record's command to send, an IEC 101 frame, put in its place.
inline void PutSimulationCommand(parsetest::Package& record)
{
    const uploadtest::Bytes command = uploadtest::HexBytes("680C0C68530140010203");
    for (std::size_t i = 0; i < command.size(); ++i)
        record.u8(27 + i, command[i]);
}

class UploadedTelecontrol : public iec104test::UploadToDetail {
  protected:
    void SetUp() override
    {
        UploadToDetail::SetUp();
        QString error;
        ASSERT_TRUE(qv::installMissingFiles(QStringLiteral(QV_SOURCE_DIR "/data/pc/home/Bin"),
                                            qv::homePath(QStringLiteral("Bin")), &error))
            << error.toStdString();
        qv::reports::InstallTelecontrolReportRoutines();
    }
    void TearDown() override
    {
        SetTelecontrolReportRoutine(TelecontrolReport::QV4750, {});
        SetTelecontrolReportRoutine(TelecontrolReport::QV4760, {});
        UploadToDetail::TearDown();
    }
};

} // namespace tcreport
