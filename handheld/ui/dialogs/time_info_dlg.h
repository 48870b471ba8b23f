#pragma once
// The time information of the stored record the record browser has opened
// (g_viewedRecordName): start, stop and duration in a read-only text box.
#include "text_box_dlg.h"

#include <cstdint>

struct RecordDateTime;
struct RecordSummary;

class CViewTimeInfoDlg : public TextBoxDlg {
  public:
    explicit CViewTimeInfoDlg(QWidget* parent = nullptr);

    // Reads the record and puts its three lines into the text box.
    void FillText();
    // The text as it was last put into the box ("\r\n" line ends).
    const QString& Text() const { return text_; }

  protected:
    bool OnInitDialog() override;

  private:
    QString text_;
};

// The summary of the record the browser has opened (g_viewedRecordName),
// the database opened and closed around the read. A record that cannot be
// read gives zero fields; a database that does not open is reported.
RecordSummary ReadViewedRecordSummary();
// "yyyy.mm.dd hh:mm:ss\r\n" (two digits at least for each field).
QString FormatRecordTime(const RecordDateTime& t);
// The three lines of a record's times: start, stop and duration.
QString FormatTimeInfo(const RecordSummary& record);
// "Время:   " and the duration as days D hours H minutes M seconds S, each
// at least two digits, then "\r\n". Days are not limited to 255.
QString FormatTestDuration(std::uint32_t seconds);
// The duration alone: "00D01H02M03S" for 3723 s, "256D00H00M00S" for 256 days.
QString FormatDurationText(std::uint32_t seconds);
