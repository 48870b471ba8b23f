#pragma once
// The frame the IEC 104 monitoring and simulation detail windows share: the
// tool bar (report, save, print, back, copy), the settings labels (each a
// design caption the record's value is appended to), the message box and the
// frame statistics. Each window names its controls as its form does.
#include "detail_form_parts.h"
#include "iec104_detail_texts.h"

#include <QDialog>

#include <span>

class QGroupBox;
class QLabel;
class QTextEdit;
class QToolButton;

namespace tcview {

// The record's times and name: the first settings labels of the three windows.
extern const CaptionedLabel kRecordLabels[4];
// Appends the current record's start, stop, duration and name to them.
void ShowRecordLabels(const QWidget* group);

struct Iec104FormNames {
    const char* report;
    const char* save;
    const char* saveCaption;
    const char* print;
    const char* exit;
    const char* copy;
    std::span<const CaptionedLabel> settings; // after kRecordLabels, "Iec104Detail" captions
    const char* box;
};

} // namespace tcview

class TIec104DetailWindow : public QDialog {
    Q_OBJECT
  public:
    ~TIec104DetailWindow() override;

    QToolButton* reportButton;
    QToolButton* saveButton;
    QToolButton* printButton;
    QToolButton* exitButton;
    QToolButton* copyButton;
    QGroupBox* settingsGroup;
    QGroupBox* resultGroup;
    QGroupBox* boxGroup;
    QTextEdit* box;
    QGroupBox* statsGroup;
    QLabel* txtr_total_r_msgs;
    QLabel* txtr_error_msgs;
    QLabel* txtr_msg_error_rate;

    // The settings label of that name.
    QLabel* settingLabel(const char* name) const;

    void FormShow();
    void FormKeyPress(int key);

  protected:
    TIec104DetailWindow(const tcview::Iec104FormNames& names, tcview::Iec104View view, QWidget* parent);
    void showEvent(QShowEvent* event) override;

    virtual void clearView() = 0;
    virtual void ShowRecord() = 0;

    void appendValue(const char* label, const QString& value);
    // Settings shared by both windows (start, stop, duration, name, IPs, protocol).
    void showCommonSettings();
    // Box, statistics, frame list, red "68"s, the last progress step and pause.
    void showListing(const tcview::Iec104Listing& listing);

    void saveBox();
    void printBox();
    void copyBox();
    void runReport();

    tcview::Iec104View view_;

  private:
    bool shown_ = false;
};
