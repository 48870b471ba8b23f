/*
 * Lists the option sets that TOptionSetStore reads from the database in a four-column table, and
 * shows the selected set's values in a read-only panel of labels. TOptionSetListModel reads the
 * window's OptionSets vector by reference, so every change to that vector is wrapped in the
 * model's reset and the view never sees it half-changed. The list loads on the first show and
 * again on Refresh. A mouse press or a key release on the list calls ShowDetails, which does
 * nothing while ShownName still matches the selected set. Delete removes the set from the database
 * and from the vector; OK reads the chosen set again before it accepts the dialog.
 */
#include "u_ViewOptionFrm.h"

#include "DataFunc.h"
#include "date_formats.h"
#include "list_row_delegate.h"
#include "u_dm_comm.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

#include <stdexcept>

// The rows of the list, asked for on demand from the window's sets.
class TOptionSetListModel : public QAbstractTableModel {
  public:
    // Holds a reference to the window's vector, not a copy, so the model must not outlive the
    // window, and every change to the vector has to go through reset.
    explicit TOptionSetListModel(const std::vector<TStr_4720_Param_Result>& sets, QObject* parent)
        : QAbstractTableModel(parent), sets_(sets)
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The table is flat, so a child index has no rows. The row count follows the vector's size
        // at the moment the view asks.
        return parent.isValid() ? 0 : static_cast<int>(sets_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only display text is served. A row past the end of the vector gives an empty value
        // instead of an index out of range.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return {};
        const TStr_4720_Param_Result& s = sets_[static_cast<std::size_t>(index.row())];
        switch (index.column()) {
        case 0:
            return s.Name;
        case 1:
            return OptionIdText(s.Block.OptionID);
        case 2:
            return s.UserName;
        default:
            // Column 3 and any higher column show the save time; an invalid time shows as an empty
            // cell.
            return s.SaveTime.isValid() ? DateTimeToStr(s.SaveTime) : QString();
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        // Header text is aligned left; any role other than display gets nothing.
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (section) {
        case 0:
            return Tfrm_ViewOption::tr("配置名称");
        case 1:
            return Tfrm_ViewOption::tr("用户配置编号");
        case 2:
            return Tfrm_ViewOption::tr("用户名");
        default:
            return Tfrm_ViewOption::tr("保存时间");
        }
    }
    // Runs the caller's change between beginResetModel and endResetModel. The view therefore drops
    // its indexes and its selection, and rebuilds from the vector once the change is done.
    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

  private:
    const std::vector<TStr_4720_Param_Result>& sets_;
};

namespace {
// A selected row while the list has the focus.
const QColor kFocusedSelection(177, 185, 207);
const QColor kSkyBlue(166, 202, 240);
// These are the object names of the ten range labels, in pair order: an even index is upstream and
// an odd index downstream, two per row of the details panel.
constexpr const char* kRangeNames[kOptionPairCount] = {
    "txtupraterange",  "txtdownraterange", "txtupmaxraterange", "txtdownmaxraterange", "txtupsnrrange",
    "txtdownsnrrange", "txtupattenrange",  "txtdownattenrange", "txtuppowerrange",     "txtdownpowerrange"};

// Each value label shows "--" until setDetails writes to it.
QLabel* valueLabel(const char* name, QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("--"), parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(120);
    return l;
}

// Every store call comes through here, so a missing data module and a closed connection both raise
// the exception that the callers catch and show.
qv::Database& database()
{
    if (!dm_comm || !dm_comm->cnnQuorvanePro.isOpen())
        throw qv::DbError(QStringLiteral("The database is not open"));
    return dm_comm->cnnQuorvanePro;
}
} // namespace

Tfrm_ViewOption::Tfrm_ViewOption(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frm_ViewOption"));
    buildWindow();
}

Tfrm_ViewOption::~Tfrm_ViewOption() = default;

void Tfrm_ViewOption::buildWindow()
{
    setWindowTitle(tr("查看配置记录"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    setPalette(pal);
    setAutoFillBackground(true);

    // The model reads OptionSets by reference; it never takes a copy of the vector.
    model_ = new TOptionSetListModel(OptionSets, this);
    lvOptionList = new QTableView(this);
    lvOptionList->setObjectName(QStringLiteral("lvOptionList"));
    lvOptionList->setModel(model_);
    lvOptionList->setItemDelegate(new TListRowDelegate(kFocusedSelection, lvOptionList));
    lvOptionList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvOptionList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvOptionList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvOptionList->setShowGrid(false);
    lvOptionList->verticalHeader()->hide();
    lvOptionList->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* header = lvOptionList->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The fixed widths add up to 180+100+100+250 = 630 pixels, just under the 640 minimum; the
    // last column stretches to fill whatever space is left.
    header->resizeSection(0, 180);
    header->resizeSection(1, 100);
    header->resizeSection(2, 100);
    header->resizeSection(3, 250);
    header->setStretchLastSection(true);
    lvOptionList->setMinimumWidth(640);
    // Key releases on the list go to eventFilter, so moving with the arrow keys updates the
    // details just as a mouse press does.
    lvOptionList->installEventFilter(this);
    // A press on empty space leaves no row selected. Clearing ShownName then makes the next
    // ShowDetails redraw the panel, even when the same set is picked again.
    connect(lvOptionList, &QAbstractItemView::pressed, this, [this] {
        if (SelectedRow() < 0)
            ShownName.clear();
        ShowDetails();
    });
    connect(lvOptionList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateOkButton(); });

    btnRefresh = new QPushButton(tr("刷新"), this);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnDelete = new QPushButton(tr("删除"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btn_OK = new QPushButton(tr("选定记录"), this);
    btn_OK->setObjectName(QStringLiteral("btn_OK"));
    btn_OK->setDefault(true);
    btn_Close = new QPushButton(tr("关闭"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    // Only btn_OK may answer the Enter key; the other buttons give up auto-default.
    for (QPushButton* b : {btnRefresh, btnDelete, btn_Close})
        b->setAutoDefault(false);
    connect(btnRefresh, &QPushButton::clicked, this, &Tfrm_ViewOption::btnRefreshClick);
    connect(btnDelete, &QPushButton::clicked, this, &Tfrm_ViewOption::btnDeleteClick);
    connect(btn_OK, &QPushButton::clicked, this, &Tfrm_ViewOption::btn_OKClick);
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::reject);

    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    listButtons->addWidget(btnRefresh);
    listButtons->addWidget(btnDelete);
    auto* closeButtons = new QHBoxLayout;
    closeButtons->addStretch();
    closeButtons->addWidget(btn_OK);
    closeButtons->addWidget(btn_Close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvOptionList, 1);
    layout->addLayout(listButtons);
    layout->addWidget(buildDetails());
    layout->addLayout(closeButtons);
    updateOkButton();
}

QWidget* Tfrm_ViewOption::buildDetails()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);

    auto* instrument = new QGroupBox(tr("仪表参数设置"), panel);
    auto* ig = new QGridLayout(instrument);
    txtuseroptionid = valueLabel("txtuseroptionid", instrument);
    txtpowerofftime = valueLabel("txtpowerofftime", instrument);
    ig->addWidget(new QLabel(tr("用户配置编号"), instrument), 0, 0);
    ig->addWidget(txtuseroptionid, 0, 1);
    ig->addWidget(new QLabel(tr("自动关机时间"), instrument), 1, 0);
    ig->addWidget(txtpowerofftime, 1, 1);

    auto* line = new QGroupBox(tr("线路参数门限告警设置"), panel);
    auto* lg = new QGridLayout(line);
    lg->addWidget(new QLabel(tr("上行"), line), 0, 1);
    lg->addWidget(new QLabel(tr("下行"), line), 0, 2);
    const QString pairLabels[] = {tr("实际速率"), tr("最大速率"), tr("噪声容限"), tr("线路衰减"),
                                  tr("发送功率")};
    // There are five rows with two directions each, and p = 2*row + dir. For example, row 2 with
    // dir 1 gives p = 5, the label named txtdownsnrrange.
    for (int row = 0; row < 5; ++row) {
        lg->addWidget(new QLabel(pairLabels[row], line), row + 1, 0);
        for (int dir = 0; dir < 2; ++dir) {
            const int p = 2 * row + dir;
            txtRanges[p] = valueLabel(kRangeNames[p], line);
            lg->addWidget(txtRanges[p], row + 1, dir + 1);
        }
    }

    auto* modem = new QGroupBox(tr("MODEM参数设置"), panel);
    auto* mg = new QGridLayout(modem);
    struct Row {
        QString caption;
        QLabel** label;
        const char* name;
    };
    // Each row pairs a caption with the address of the member it fills, so the loop below creates
    // and places all nine labels in order.
    const Row rows[] = {
        {tr("线路标准"), &txtlinestand, "txtlinestand"},     {tr("局域网IP"), &txtlanip, "txtlanip"},
        {tr("子网掩码"), &txtlanmask, "txtlanmask"},         {QStringLiteral("VPI"), &txtvpi, "txtvpi"},
        {QStringLiteral("VCI"), &txtvci, "txtvci"},          {tr("协议"), &txtprotocol, "txtprotocol"},
        {tr("PING地址"), &txtpingip, "txtpingip"},           {tr("PING次数"), &txtpingcount, "txtpingcount"},
        {tr("允许丢失次数"), &txtlosscount, "txtlosscount"},
    };
    int r = 0;
    for (const Row& row : rows) {
        *row.label = valueLabel(row.name, modem);
        mg->addWidget(new QLabel(row.caption, modem), r, 0);
        mg->addWidget(*row.label, r, 1);
        ++r;
    }
    // Page 0 holds the user name and password and page 1 is empty; setDetails picks the page from
    // UserPage.
    nbuser_ip = new QStackedWidget(modem);
    nbuser_ip->setObjectName(QStringLiteral("nbuser_ip"));
    auto* userPage = new QWidget(nbuser_ip);
    userPage->setObjectName(QStringLiteral("User"));
    auto* ug = new QGridLayout(userPage);
    txtUserName = valueLabel("txtUserName", userPage);
    txtPassWord = valueLabel("txtPassWord", userPage);
    ug->addWidget(new QLabel(tr("用户名"), userPage), 0, 0);
    ug->addWidget(txtUserName, 0, 1);
    ug->addWidget(new QLabel(tr("密码"), userPage), 1, 0);
    ug->addWidget(txtPassWord, 1, 1);
    auto* nonePage = new QWidget(nbuser_ip);
    nonePage->setObjectName(QStringLiteral("NONE"));
    nbuser_ip->addWidget(userPage);
    nbuser_ip->addWidget(nonePage);
    mg->addWidget(nbuser_ip, r, 0, 1, 2);

    grid->addWidget(instrument, 0, 0);
    grid->addWidget(line, 1, 0);
    // The modem box spans both rows on the right-hand side.
    grid->addWidget(modem, 0, 1, 2, 1);
    return panel;
}

void Tfrm_ViewOption::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading happens on the first show only; later shows keep the list as it was.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    ClearDetails();
    LoadOptionSetList();
    // ShownName is cleared so that ShowDetails does not skip row 0 because of an older name. When
    // the list is empty, SelectRow clears the selection and the panel is cleared.
    ShownName.clear();
    SelectRow(0);
    ShowDetails();
    lvOptionList->setFocus();
}

bool Tfrm_ViewOption::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on after the update, so the list still handles the key itself.
    if (watched == lvOptionList && event->type() == QEvent::KeyRelease)
        ShowDetails();
    return QDialog::eventFilter(watched, event);
}

int Tfrm_ViewOption::SelectedRow() const
{
    const QModelIndexList rows = lvOptionList->selectionModel()->selectedRows();
    // The list allows a single selection, so there is at most one row; -1 means none.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Tfrm_ViewOption::SelectRow(int row)
{
    // A row out of range, including row 0 of an empty list, clears the selection instead of
    // selecting anything.
    if (row < 0 || row >= model_->rowCount()) {
        lvOptionList->clearSelection();
        return;
    }
    // Setting the current index first keeps the keyboard focus on the same row as the selection.
    lvOptionList->setCurrentIndex(model_->index(row, 0));
    lvOptionList->selectRow(row);
}

void Tfrm_ViewOption::updateOkButton()
{
    btn_OK->setEnabled(SelectedRow() >= 0);
}

void Tfrm_ViewOption::resetList()
{
    model_->reset([this] { OptionSets.clear(); });
}

void Tfrm_ViewOption::LoadOptionSetList()
{
    std::vector<TStr_4720_Param_Result> loaded;
    QString error;
    // The store fills a local vector. If it fails part way, the rows already read are kept, and
    // the shown vector is replaced only once.
    try {
        TOptionSetStore store(database());
        store.List(loaded);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Exactly the sets read, also when the reading stopped on an error.
    model_->reset([this, &loaded] { OptionSets = std::move(loaded); });
    // The model reset cleared the selection, so the OK button is checked again here.
    updateOkButton();
    if (!error.isEmpty())
        ShowMessageBox(tr("Не удалось прочитать записи конфигурации: %1").arg(error), tr("Подсказка"), 0x30);
}

void Tfrm_ViewOption::setDetails(const OptionSetDetails& d)
{
    txtuseroptionid->setText(d.OptionId);
    txtpowerofftime->setText(d.PowerOff);
    // Ranges has the same indexing as txtRanges, one text per pair.
    for (int p = 0; p < kOptionPairCount; ++p)
        txtRanges[p]->setText(d.Ranges[static_cast<std::size_t>(p)]);
    txtlinestand->setText(d.LineStandard);
    txtlanip->setText(d.LanIP);
    txtlanmask->setText(d.LanMask);
    txtvpi->setText(d.Vpi);
    txtvci->setText(d.Vci);
    txtprotocol->setText(d.Protocol);
    txtpingip->setText(d.PingIP);
    txtpingcount->setText(d.PingCount);
    txtlosscount->setText(d.LossCount);
    txtUserName->setText(d.UserName);
    txtPassWord->setText(d.Password);
    nbuser_ip->setCurrentIndex(d.UserPage ? 0 : 1);
}

void Tfrm_ViewOption::ClearDetails()
{
    setDetails(ClearedDetails());
}

void Tfrm_ViewOption::ShowDetails()
{
    const int row = SelectedRow();
    if (row < 0) {
        ClearDetails();
        return;
    }
    const TStr_4720_Param_Result& set = OptionSets[static_cast<std::size_t>(row)];
    // If the same set is already shown, nothing is redrawn, so key releases do not look up the
    // standard again.
    if (set.Name == ShownName)
        return;
    QString standard;
    try {
        // Looks up the description of the set's numeric AdslStand code under the current DescKey.
        standard =
            GetDataFunc().GetCodeDesc(QStringLiteral("Detail_QV4720_Struct"), QStringLiteral("s_adsl_stand"),
                                      DescKey(), QString::number(set.Block.AdslStand));
    } catch (const std::exception&) {
        // The panel still shows the rest; the standard stays blank.
    }
    // The protocol label's current text is passed in with the set. ShownName is set only after the
    // panel has been filled.
    setDetails(DetailsOf(set, standard, txtprotocol->text()));
    ShownName = set.Name;
}

bool Tfrm_ViewOption::PickOptionSet()
{
    const int row = SelectedRow();
    if (row < 0)
        return false;
    // The name comes from the list, but the set itself is fetched again, so the dialog hands back
    // what is stored now rather than the cached row.
    const QString name = OptionSets[static_cast<std::size_t>(row)].Name;
    std::optional<TStr_4720_Param_Result> found;
    try {
        TOptionSetStore store(database());
        found = store.Find(name);
    } catch (const std::exception& e) {
        ShowMessageBox(tr("Не удалось прочитать запись конфигурации: %1").arg(QString::fromUtf8(e.what())),
                       tr("Подсказка"), 0x30);
        return false;
    }
    if (!found) {
        // Deleted meanwhile: show what is there now instead of closing.
        ShowMessageBox(tr("Запись [%1] больше не существует").arg(name), tr("Подсказка"), 0x30);
        btnRefreshClick();
        return false;
    }
    SelectedOptionSet.Name = found->Name;
    SelectedOptionSet.Block = found->Block;
    return true;
}

void Tfrm_ViewOption::btn_OKClick()
{
    // The dialog closes with OK only when the pick succeeds. Otherwise it stays open, possibly
    // with a reloaded list.
    if (PickOptionSet())
        accept();
}

void Tfrm_ViewOption::btnDeleteClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString name = OptionSets[static_cast<std::size_t>(row)].Name;
    ShownName = name;
    // The set named "QVZT" is refused before any question is asked.
    if (name == QStringLiteral("QVZT")) {
        ShowMessageBox(tr("Не может быть удалено"), tr("Приглашение"), 0x40);
        return;
    }
    // The set is deleted only when the question box returns 6; any other answer leaves it in
    // place.
    if (ShowMessageBox(tr("Вы уверены в удалении[%1] эта запись?").arg(name), tr("Приглашение"), 36) != 6)
        return;
    try {
        TOptionSetStore store(database());
        store.Delete(name);
    } catch (const std::exception& e) {
        ShowMessageBox(tr("Не удалось удалить запись: %1").arg(QString::fromUtf8(e.what())),
                       tr("Приглашение"), 0x30);
        return;
    }
    // The same row is erased from the vector, but only after the database delete has succeeded,
    // instead of reloading the whole list.
    model_->reset([this, row] { OptionSets.erase(OptionSets.begin() + row); });
    updateOkButton();
}

void Tfrm_ViewOption::btnRefreshClick()
{
    // The list is emptied first, so a failing load shows only the sets it managed to read.
    resetList();
    LoadOptionSetList();
}
