#pragma once
// TQuery_Master_Resultfrm: the record browser. A two-row tool bar and a
// pop-up menu over the list of stored records of the connected model; finds,
// copies, labels and deletes records. Its rules are in record_browser; this
// class holds the controls and runs them on the program's database.
#include "detail_windows.h"
#include "find_statement.h"
#include "record_browser.h"
#include "record_opening.h"

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;
class TDataListView;

class TQuery_Master_Resultfrm : public QDialog {
    Q_OBJECT

  public:
    explicit TQuery_Master_Resultfrm(QWidget* owner = nullptr);

    // Mode of FillList: "NO" for the default list (an empty result is silent),
    // anything else for a search.
    static constexpr const char* kModeDefault = "NO";
    static constexpr const char* kModeSearch = "Search";

    void FormShow();
    // Empties the list and fills it from the statement; counts shown and total.
    void FillList(const TFindResult& query, const QString& mode);
    void RunSearch();
    void UpdateCommands();
    QString CountAllRecords();
    QString SelectedBianhText() const;
    // The detail windows and summary loaders records open with (the
    // program's own unless a test puts others in).
    void SetDetailWindows(TDetailWindowRegistry windows) { detailWindows_ = std::move(windows); }
    void SetRecordLoaders(TRecordLoaders loaders) { recordLoaders_ = std::move(loaders); }

    QWidget* ControlBar1;
    QWidget* ToolBar1;
    QToolButton* tbnFind;
    QFrame* tbsfind;
    QToolButton* tbndetail;
    QToolButton* tbnEvent;
    QFrame* tbsDetail;
    QToolButton* btnRecordLabel;
    QToolButton* tbnDel;
    QFrame* tbsLabel;
    QToolButton* tbnExit;
    QToolButton* tbnprint;
    QToolButton* tbnhelp;
    TDataListView* ListMaster;
    QWidget* plstatus;
    QLabel* Label1;
    QLabel* lblCurrentRecordCount;
    QLabel* Label2;
    QLabel* lblTotalRecordCount;
    QMenu* PopupMenu1;
    QAction* NFind;
    QAction* NDetail;
    QAction* NEvent;
    QAction* NLabel;
    QAction* NDel;
    QAction* nselAll;
    QAction* NCopy;
    QAction* NExit;

  public slots:
    void tbnFindClick();
    // Loads the selected record and opens its detail window.
    virtual void tbndetailClick();
    // Loads the selected E1 record, sets the event rows and opens its event chart.
    virtual void tbnEventClick();
    void btnRecordLabelClick();
    void tbnDelClick();
    void tbnExitClick();
    void nselAllClick();
    void NCopyClick();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void retranslateUi();
    QToolButton* toolButton(const char* name, int icon);
    QFrame* separator(const char* name);
    // The first selected row in list order; -1 when none is.
    int selectedRow() const;
    void applyCommands();
    void showDbError(const QString& message);

    // 1 once the find window delivered a statement; the list then shows its result.
    int searchActive_ = 0;
    TFindResult search_;
    record_browser::TBrowserCommands commands_;
    TDetailWindowRegistry detailWindows_ = ProgramDetailWindows();
    TRecordLoaders recordLoaders_ = ProgramRecordLoaders();
};
