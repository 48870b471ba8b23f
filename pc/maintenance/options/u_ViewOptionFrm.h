#pragma once
// The option-set viewer: lists the sets stored in Option_Result newest first,
// shows the selected set, deletes sets and, opened for loading, hands the
// picked set back through SelectedOptionSet (modal result OK).
#include "option_store.h"
#include "option_view_text.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class TOptionSetListModel;

class Tfrm_ViewOption : public QDialog {
    Q_OBJECT
  public:
    explicit Tfrm_ViewOption(QWidget* owner = nullptr);
    ~Tfrm_ViewOption() override;

    // Fills OptionSets from the table, replacing what it held. A failure is
    // shown; the list then holds exactly the sets read before it.
    void LoadOptionSetList();
    // Copies the selected set into SelectedOptionSet (all but its save time and
    // saving user). False when nothing is selected, on a database failure
    // (shown), or when the set no longer exists (the list is reloaded).
    bool PickOptionSet();
    void ShowDetails();
    void ClearDetails();
    void btnDeleteClick();
    void btnRefreshClick();
    void btn_OKClick();

    int SelectedRow() const;
    void SelectRow(int row);

    std::vector<TStr_4720_Param_Result> OptionSets;
    QString ShownName;

    QTableView* lvOptionList = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Close = nullptr;
    QStackedWidget* nbuser_ip = nullptr;
    QLabel* txtuseroptionid = nullptr;
    QLabel* txtpowerofftime = nullptr;
    QLabel* txtRanges[kOptionPairCount] = {}; // txtupraterange .. txtdownpowerrange
    QLabel* txtlinestand = nullptr;
    QLabel* txtlanip = nullptr;
    QLabel* txtlanmask = nullptr;
    QLabel* txtvpi = nullptr;
    QLabel* txtvci = nullptr;
    QLabel* txtprotocol = nullptr;
    QLabel* txtpingip = nullptr;
    QLabel* txtpingcount = nullptr;
    QLabel* txtlosscount = nullptr;
    QLabel* txtUserName = nullptr;
    QLabel* txtPassWord = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildWindow();
    QWidget* buildDetails();
    void setDetails(const OptionSetDetails& d);
    void updateOkButton();
    void resetList();

    TOptionSetListModel* model_ = nullptr;
    bool shownOnce_ = false;
};
