#pragma once
// TDetail_QV8810_PictureFrm ("图片查看"): the pictures of the table
// Detail_QV8810_Picture, opened by the main window's picture command. It
// lists their names, shows one, saves the shown one as a bitmap file, adds a
// bitmap file and deletes a name. The table is qv8810_pictures'; this class
// holds the controls.
#include <QDialog>
#include <QImage>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class TDataListView;

class TDetail_QV8810_PictureFrm : public QDialog {
    Q_OBJECT

  public:
    explicit TDetail_QV8810_PictureFrm(QWidget* owner = nullptr);

    static constexpr int kClientWidth = 922;
    static constexpr int kClientHeight = 515;

    // Asks for a file to open (save false) or to save to; empty when cancelled.
    // Tests replace it; an empty asker restores the file dialogs.
    using FileAsker = std::function<QString(QWidget* parent, bool save)>;
    static void SetFileAsker(FileAsker asker);

    // The picture shown in Image1 (null when none).
    const QImage& ShownPicture() const { return shown_; }

    void RefreshPictures();

    TDataListView* DataListView1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* BtnLook = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BtnDelete = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QStatusBar* StatusBar2 = nullptr;

  public slots:
    void BtnLookClick();
    void BtnSaveClick();
    void BtnDeleteClick();
    void Button1Click();
    void DataListView1DblClick();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void FormCreate();
    void retranslateUi();
    // The selected item's name, trimmed; empty when none is selected.
    QString selectedName() const;
    // Shows the picture stored under the name; a message when it cannot be.
    void showPicture(const QString& name);
    void fail(const QString& text);

    QImage shown_;
};
