#pragma once
// TDetail_QV4830_LevelFrm: one uploaded E1 level test record, read-only: its
// settings and the five level values written onto the level diagram.
#include "e1_detail_widgets.h"
#include "e1_quality_rules.h"

#include <QDialog>
#include <QImage>

class QGroupBox;

class TDetail_QV4830_LevelFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV4830_LevelFrm(QWidget* owner = nullptr);

    void FormShow();
    void ClearValues();
    void ShowRecord();

    // Where each value is written on the picture, from its placeholder label.
    QPoint TextPosition(e1_quality::LevelText text) const;
    // The diagram with the values, as shown and as the report gets it.
    const QImage& Picture() const { return picture_; }
    // The diagram beside the program.
    static QString DiagramPath();

  public slots:
    void btnreportClick();
    void btnExitClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslateUi();
    QLabel* label(const char* name) const;
    void LoadDiagram();
    void DrawValues();
    bool SaveLevelPicture();

    e1_frame::FrameControls frame_;
    QGroupBox* grpSettings = nullptr;
    QGroupBox* grpResults = nullptr;
    QLabel* Image1 = nullptr;
    QImage picture_;
    bool filled_ = false;
};
