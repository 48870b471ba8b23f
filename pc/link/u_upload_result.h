#pragma once
// The upload dialog: fetches every record stored in the connected instrument
// over the link the main window connected (serial or network), hands them to
// the record parser and shows what was stored.
#include "u_upload_rules.h"
#include "u_upload_session.h"

#include <QDialog>

#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TNetUpload;
class TRepaintPacer;
class TSerialUpload;

class Tfrm_upload_result : public QDialog, public TUploadHost {
    Q_OBJECT
  public:
    // `port` is the instrument's TCP port on the network link.
    explicit Tfrm_upload_result(QWidget* parent = nullptr, quint16 port = upload::kInstrumentPort);
    ~Tfrm_upload_result() override;

    void btn_UploadClick();
    // F1: the help file beside the program in the desktop's viewer, or a
    // message naming the file when it is missing (the optical upload's F1 too).
    static void ShowHelp();
    // Shows the record of a non-root tree node in the six edits.
    void ShowTreeRecord(QTreeWidgetItem* node);
    // Sets the captions in the current UI language (again after a language change).
    void retranslateUi();

    // TUploadHost
    void SetStatus(const QString& text) override;
    void SetProgress(int percent) override;
    void SetUploadSum(const QString& text) override;
    void SetRecvSum(const QString& text) override;
    void SetButtonsEnabled(bool enabled) override;
    void SetCursor(Cursor cursor) override;
    void ClearUploadForm() override;
    void ShowReport(const TUploadReport& report) override;
    void CloseDialog() override;

    QToolButton* SpeedButton1;
    QTreeWidget* TreeV_Show_name;
    QGroupBox* GroupBox1;
    QLineEdit* edt_number;
    QLineEdit* edt_name;
    QLineEdit* edt_type;
    QLineEdit* edt_start_time;
    QLineEdit* edt_stop_time;
    QLineEdit* edt_test_time;
    QGroupBox* GroupBox2;
    QLineEdit* edt_upload_sum;
    QLineEdit* edt_recv_sum;
    QPlainTextEdit* mem_save_result;
    QGroupBox* GroupBox3;
    QLabel* panel_com_state;
    QProgressBar* progrs_upload;
    QPushButton* btn_Upload;
    QPushButton* btn_close;

    TSerialUpload* Serial;
    TNetUpload* Net;

  public slots:
    // FormCloseQuery, then FormClose.
    void reject() override;

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildForm();
    // A label of the form with its untranslated caption.
    QLabel* captionLabel(const char* caption, QWidget* parent);
    std::vector<std::pair<QLabel*, const char*>> labels_;
    QTreeWidgetItem* Root();
    // The progress bar and the received count, painted at most once a frame.
    TRepaintPacer* pacer_ = nullptr;
    void FillEdits(const TUploadedRecord& r, bool withTimes);
};
