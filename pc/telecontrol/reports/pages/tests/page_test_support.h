#pragma once
// A home whose Bin holds the shipped page templates, a virtual clock, a
// recorded progress window and message boxes, and capture texts rendered as
// the detail windows render them for the report.
#include "DataFunc.h"
#include "app_home.h"
#include "capture_render.h"
#include "cell_model.h"
#include "clock.h"
#include "gbk.h"
#include "message_box.h"
#include "message_pages.h"
#include "report_progress.h"
#include "u_display_records.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class RecordedProgress final : public qv::reports::TReportProgress {
  public:
    void Show() override
    {
        shown = true;
        ++shows;
    }
    void SetPosition(int p) override { position = p; }
    void SetHourglass(bool) override {}
    void Close() override { shown = false; }

    bool shown = false;
    int shows = 0;
    int position = -1;
};

class PagesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        qv::setAppHome(dir.path());
        qv::setClock(&clock);
        qv::reports::SetReportProgress(&progress);
        savedLanguage_ = LanguageName;
        LanguageName = QStringLiteral("CHINESE");
        QString error;
        ASSERT_TRUE(qv::installMissingFiles(QStringLiteral(QV_SOURCE_DIR "/data/pc/home/Bin"),
                                            dir.filePath(QStringLiteral("Bin")), &error))
            << error.toStdString();
        dv::ClearRecord(TPublicInfo);
        dv::ClearRecord(TSetInfo);
        TPublicInfo.model_name = QStringLiteral("QV4750");
        TPublicInfo.Bianh = QStringLiteral("20240507001");
        TPublicInfo.record_name = QStringLiteral("站A");
        TSetInfo.function_type = QStringLiteral("报文监视");
    }
    void TearDown() override
    {
        LanguageName = savedLanguage_;
        qv::reports::SetReportProgress(nullptr);
        qv::setClock(nullptr);
    }
    void build(const QString& view, const QString& text, const QString& protocol)
    {
        qv::tc::BuildMessagePages(cell, group, view, text, protocol);
    }
    // Non-empty message cells of one column on a sheet, from row first to last.
    int filledRows(int col, int first, int last, int sheet) const
    {
        int n = 0;
        for (int row = first; row <= last; ++row)
            n += cell.cellText(col, row, sheet).isEmpty() ? 0 : 1;
        return n;
    }

    QTemporaryDir dir;
    qv::VirtualClock clock{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
    RecordedProgress progress;
    qv::MessageRecorder messages;
    TCell cell;
    qv::tc::TFrameGroup group;

  private:
    QString savedLanguage_;
};

// Hex of a variable-length IEC 101 frame with n user bytes and its sum.
inline std::string Iec101Variable(int n)
{
    static const char* digits = "0123456789ABCDEF";
    std::string body;
    unsigned sum = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned b = static_cast<unsigned>(i * 7 + 3) & 0xFF;
        sum += b;
        body += digits[b >> 4];
        body += digits[b & 15];
    }
    const auto hex = [](unsigned b) { return std::string{digits[(b >> 4) & 15], digits[b & 15]}; };
    return "68" + hex(n) + hex(n) + "68" + body + hex(sum & 0xFF) + "16";
}

inline const std::string kIec101Fixed = "1049014A16";

inline QString Render(const std::string& capture, const char* protocol, int width, const char* view)
{
    const std::string gbkProtocol = qv::toGbk(QString::fromUtf8(protocol)).value().toStdString();
    const std::string text = qv::tc::RenderCaptureText(capture, gbkProtocol, width, view, {}, 0);
    return qv::fromGbk(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

// A monitoring IEC101 report text (width 50) of exactly `lines` lines: one
// three-line frame when the count is odd, the rest two-line fixed frames.
inline QString Iec101Lines(int lines)
{
    std::string capture = lines % 2 ? Iec101Variable(30) : std::string();
    for (int i = 0; i < lines / 2 - (lines % 2 ? 1 : 0); ++i)
        capture += kIec101Fixed;
    return Render(capture, "IEC101", 50, "BW");
}
