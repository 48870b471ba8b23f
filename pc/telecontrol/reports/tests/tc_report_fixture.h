#pragma once
// A telecontrol report over the shipped templates in a temporary home, on a
// virtual clock at 2024-05-07 08:09:10, with an empty current-record view, a
// recording progress window and recorded message boxes, under the built-in
// language's description key.
#include "DataFunc.h"
#include "app_home.h"
#include "cell_model.h"
#include "clock.h"
#include "message_box.h"
#include "report_progress.h"
#include "u_display_records.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace tcreport {

inline QString S(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

struct ProgressRecorder : qv::reports::TReportProgress {
    void Show() override { events << QStringLiteral("show"); }
    void SetPosition(int p) override { positions.push_back(p); }
    void SetHourglass(bool on) override
    {
        events << (on ? QStringLiteral("hourglass") : QStringLiteral("arrow"));
    }
    void Close() override { events << QStringLiteral("close"); }
    QStringList events;
    std::vector<int> positions;
};

class TcReportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        savedLanguage_ = LanguageName;
        LanguageName = QStringLiteral("CHINESE");
        qv::setAppHome(dir.path());
        ASSERT_TRUE(qv::installMissingFiles(QStringLiteral(":/pc/home"), dir.path()));
        qv::setClock(&clock);
        qv::reports::SetReportProgress(&progress);
        dv::ClearRecord(TPublicInfo);
        dv::ClearRecord(TSetInfo);
        dv::ClearRecord(TBaoWeng);
        dv::ClearRecord(IEC104_Struct);
    }
    void TearDown() override
    {
        qv::reports::SetReportProgress(nullptr);
        qv::setClock(nullptr);
        LanguageName = savedLanguage_;
    }
    QString bin() const { return QDir(dir.path()).filePath(QStringLiteral("Bin")); }

    QTemporaryDir dir;
    qv::VirtualClock clock{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
    ProgressRecorder progress;
    qv::MessageRecorder boxes;

  private:
    QString savedLanguage_;
};

} // namespace tcreport
