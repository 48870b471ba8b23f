#pragma once
// TfrmDetailTemplate: the common base of the detail windows of the QV4710,
// QV4740, QV6620, QV5610 and QV8810 models. It fixes the frame (sky-blue
// panel, tool bar with Report and Back), the order in which a window fills
// itself when shown, the path from Report to the generic report window and
// the clean-up on close. A descendant puts its pages into Panel1's layout
// below the tool bar and overrides ShowData (and PrepareReport when its
// report needs pictures).
#include <QDialog>

class QFrame;
class QToolBar;
class QToolButton;
class QVBoxLayout;

class TfrmDetailTemplate : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmDetailTemplate(QWidget* owner = nullptr);

    // Client area as designed.
    static constexpr int kClientWidth = 688;
    static constexpr int kClientHeight = 496;

    // Model name, blank, "Детали записи [", record number, "]" of the current record.
    static QString DetailCaption();

    void FormShow();

  public slots:
    void btnreportClick();
    void btnExitClick();

  protected:
    // Called in this order by FormShow; ShowData fills every control from the
    // current-record view.
    virtual void SetDetailCaption();
    virtual void PrepareReport();
    virtual void ShowData() = 0;
    // Empties the shared report texts; a descendant that clears its own
    // controls calls this first.
    virtual void FormClose();
    // A failure inside ShowData, PrepareReport or the report, in a message box;
    // the window stays open.
    void ShowFailure(const QString& text);

    // Sets the client size (a descendant with another design size).
    void SetClientSize(int width, int height);
    // The layout of Panel1: the tool bar first, then the descendant's pages.
    QVBoxLayout* PanelLayout() const { return panelLayout_; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  public:
    // Every way of closing (Back, Esc, the close box) ends here.
    void done(int result) override;

    QFrame* Panel1 = nullptr;
    QFrame* ControlBar1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* btnreport = nullptr;
    QToolButton* btnPrint = nullptr; // hidden; runs nothing
    QToolButton* btnExit = nullptr;

  private:
    void retranslateUi();
    // Runs a step; a thrown error goes to ShowFailure. False when it failed.
    template <class Step> bool guarded(Step&& step);

    QVBoxLayout* panelLayout_ = nullptr;
    bool shown_ = false;
};
