/*
 * A dialog that is also a TRayUploadHost. The host overrides give upload code a way to set this
 * window's status text, progress, button and indicator state and cursor, to show message boxes and
 * to close the window. The TRayUpload it works with is held by value as Upload, so it lives
 * exactly as long as the window.
 */
#pragma once
// "测试记录上传窗口": fetches the records of an optical power meter (models
// 42 and 45) one per request and stores each as it arrives.
#include "u_ray_upload.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class Tfrm_upload_ray_result : public QDialog, public TRayUploadHost {
    Q_OBJECT
  public:
    explicit Tfrm_upload_ray_result(QWidget* parent = nullptr);
    ~Tfrm_upload_ray_result() override;

    void btn_UploadClick();
    void btn_closeClick();

    // TRayUploadHost
    void SetStatus(const QString& text) override;
    void SetProgress(int percent) override;
    void SetButtonsEnabled(bool enabled) override;
    void SetIndicatorsEnabled(bool enabled) override;
    void SetCursor(Cursor cursor) override;
    int ShowMessage(const QString& text, const QString& caption, unsigned flags) override;
    void CloseWindow() override;

    QLabel* Label2;
    QLabel* Label1;
    QProgressBar* progrs_upload;
    QLabel* panel_com_state;
    QPushButton* btn_Upload;
    QPushButton* btn_close;
    TRayUpload Upload;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
};
