/*
 * Builds the record browser dialog in code, fills its list from a statement on the program's
 * database connection, and routes tool buttons, pop-up menu items and keys to shared click
 * handlers. Showing the dialog loads the default list. The find window can swap in a search
 * statement, which RunSearch reruns while searchActive_ is 1. After each fill, selection change or
 * delete, UpdateCommands asks record_browser for the state of every command, and applyCommands
 * copies that state onto the matching button and menu item. Opening a record goes through
 * TRecordOpener, with BrowserOpenHost lending it the progress window, cursor, message box and
 * channel choice.
 */
#include "Query_Master_Result.h"

#include "DataFunc.h"
#include "Select_MS_Type.h"
#include "U_ShowStatus.h"
#include "e1_detail_widgets.h"
#include "event_chart_logic.h"
#include "link_globals.h"
#include "message_box.h"
#include "sql_query.h"
#include "u_data_list.h"
#include "u_dm_comm.h"
#include "u_query_find.h"
#include "u_record_label.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Registered under the dialog's translation context, so both tr() here and
// QCoreApplication::translate with that context in BrowserOpenHost find its translation.
const char* const kMasterHintCaption =
    QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Напришивается подсказка");
constexpr unsigned kInformation = 0;
constexpr unsigned kMasterOkCancelQuestion = 0x01 | 0x20;
constexpr unsigned kStopIcon = 0x10;
// CopySelectedToClipboard copies the caption and this many sub-items.
constexpr int kCopiedSubItems = 7;

// One list column: the header caption, the starting width, and the range a user resize is pulled
// back into. A maxWidth of 0 leaves the column unclamped.
struct ColumnDef {
    const char* caption;
    int width;
    int minWidth;
    int maxWidth;
};
// In the order of every list statement's columns.
constexpr std::array<ColumnDef, record_browser::kListColumnCount> kColumns{{
    {QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Номер записи"), 150, 88, 150},
    {QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Имя записи"), 150, 100, 150},
    {QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Прибор"), 150, 100, 250},
    {QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Функция"), 150, 92, 151},
    {QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Время начала"), 150, 130, 150},
    {QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Время окончания"), 200, 130, 200},
    {QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Рекорд лейбл"), 150, 0, 0},
    {QT_TRANSLATE_NOOP("TQuery_Master_Resultfrm", "Время загрузки"), 180, 0, 0},
}};

// Sky blue of the control bar behind the tool buttons.
const QColor kControlBarColour(0xA6, 0xCA, 0xF0);

// Copies a command's visibility and enabled state onto its tool button. The QAction overload below
// does the same for the matching menu item, so a button and its item always show one state.
void masterApply(QToolButton* button, const record_browser::TCommand& c)
{
    button->setVisible(c.visible);
    button->setEnabled(c.enabled);
}

void masterApply(QAction* action, const record_browser::TCommand& c)
{
    action->setVisible(c.visible);
    action->setEnabled(c.enabled);
}

// The browser's side of opening a record: the progress window made at
// start-up, the cursor, the message box and the detail windows.
class BrowserOpenHost final : public TRecordOpenHost {
  public:
    // Keeps only a reference to the registry, which must outlive the host; the browser passes its
    // own detailWindows_ member.
    BrowserOpenHost(QWidget* owner, const TDetailWindowRegistry& windows) : owner_(owner), windows_(windows)
    {
    }
    // Restores the cursor only if ShowProgress set it. An Open that returns early or throws
    // through the host's scope still leaves the arrow cursor.
    ~BrowserOpenHost() override { ArrowCursor(); }
    BrowserOpenHost(const BrowserOpenHost&) = delete;
    BrowserOpenHost& operator=(const BrowserOpenHost&) = delete;

    // ShowStatusFrm may be null, and then only the cursor changes. waiting_ pushes the override
    // cursor once per host however often progress is shown, so the single restore in ArrowCursor
    // balances it.
    void ShowProgress() override
    {
        if (ShowStatusFrm) {
            ShowStatusFrm->ProgressBar->setValue(0);
            ShowStatusFrm->show();
            ShowStatusFrm->repaint();
        }
        if (!waiting_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            waiting_ = true;
        }
    }
    void SetProgress(int position) override
    {
        if (ShowStatusFrm) {
            ShowStatusFrm->ProgressBar->setValue(position);
            ShowStatusFrm->ProgressBar->repaint();
        }
    }
    // Qualified so it calls the global StepProgress instead of recursing into this override.
    void StepProgress(int position) override { ::StepProgress(position); }
    void CloseProgress() override
    {
        if (ShowStatusFrm)
            ShowStatusFrm->close();
    }
    void ArrowCursor() override
    {
        if (waiting_) {
            QApplication::restoreOverrideCursor();
            waiting_ = false;
        }
    }
    void ShowMessage(const QString& text) override
    {
        ShowMessageBox(text, QCoreApplication::translate("TQuery_Master_Resultfrm", kMasterHintCaption),
                       kInformation);
    }
    bool HasWindow(const QString& className) const override { return windows_.has(className); }
    void OpenWindow(const QString& className) override { windows_.open(className, owner_); }
    // channel is both the starting choice and, on confirm, the result. A dialog left without Next
    // returns false and leaves channel as it was passed in.
    bool ChooseChannel(QString& channel) override
    {
        TSelect_MS_TypeFrm choice(owner_);
        choice.ChannelMode = channel;
        choice.exec();
        if (!choice.Confirmed)
            return false;
        channel = choice.ChannelMode;
        return true;
    }

  private:
    QWidget* owner_;
    const TDetailWindowRegistry& windows_;
    bool waiting_ = false;
};

} // namespace

// Lays out the fixed-size dialog from top to bottom: the coloured control bar with two rows of
// tool buttons, the list taking all spare height, and the status strip with the shown and total
// counts. It then builds the pop-up menu and connects each command's button and menu item to one
// shared slot.
TQuery_Master_Resultfrm::TQuery_Master_Resultfrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Query_Master_Resultfrm"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(921, 546);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ControlBar1 = new QWidget(this);
    ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
    ControlBar1->setAutoFillBackground(true);
    QPalette barPalette = ControlBar1->palette();
    barPalette.setColor(QPalette::Window, kControlBarColour);
    ControlBar1->setPalette(barPalette);
    ToolBar1 = new QWidget(ControlBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* barLayout = new QVBoxLayout(ControlBar1);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addWidget(ToolBar1);

    tbnFind = toolButton("tbnFind", QStyle::SP_FileDialogContentsView);
    tbsfind = separator("tbsfind");
    tbndetail = toolButton("tbndetail", QStyle::SP_FileDialogDetailedView);
    tbnEvent = toolButton("tbnEvent", QStyle::SP_FileDialogListView);
    tbsDetail = separator("tbsDetail");
    btnRecordLabel = toolButton("btnRecordLabel", QStyle::SP_FileLinkIcon);
    tbnDel = toolButton("tbnDel", QStyle::SP_TrashIcon);
    tbsLabel = separator("tbsLabel");
    tbnExit = toolButton("tbnExit", QStyle::SP_DialogCloseButton);
    tbnprint = toolButton("tbnprint", QStyle::SP_FileIcon);
    tbnhelp = toolButton("tbnhelp", QStyle::SP_DialogHelpButton);
    // applyCommands never touches print and help, so they stay hidden as set here.
    tbnprint->hide();
    tbnhelp->hide();
    tbnhelp->setEnabled(false);

    // Two rows: Find, Details, Event chart; then Label, Delete, Exit.
    auto* rows = new QVBoxLayout(ToolBar1);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(0);
    auto* row1 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{tbnFind, tbsfind, tbndetail, tbnEvent, tbsDetail})
        row1->addWidget(w);
    row1->addStretch(1);
    auto* row2 = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnRecordLabel, tbnDel, tbsLabel, tbnExit, tbnprint, tbnhelp})
        row2->addWidget(w);
    row2->addStretch(1);
    rows->addLayout(row1);
    rows->addLayout(row2);

    // Extended selection lets delete and copy cover several rows. Detail, event chart and label
    // act on the first selected row only.
    ListMaster = new TDataListView(this);
    ListMaster->setObjectName(QStringLiteral("ListMaster"));
    ListMaster->setColumnCount(record_browser::kListColumnCount);
    ListMaster->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListMaster->setMouseTracking(true);
    ListMaster->viewport()->setCursor(Qt::PointingHandCursor);
    ListMaster->setContextMenuPolicy(Qt::CustomContextMenu);
    ListMaster->header()->setStretchLastSection(false);
    // Starting widths come from kColumns in column order; the std::array type fixes its size at
    // kListColumnCount.
    for (int i = 0; i < record_browser::kListColumnCount; ++i)
        ListMaster->setColumnWidth(i, kColumns[static_cast<std::size_t>(i)].width);
    // The filter sits on the view itself, where key presses arrive; see eventFilter.
    ListMaster->installEventFilter(this);

    plstatus = new QWidget(this);
    plstatus->setObjectName(QStringLiteral("plstatus"));
    Label1 = new QLabel(plstatus);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblCurrentRecordCount = new QLabel(QStringLiteral("0"), plstatus);
    lblCurrentRecordCount->setObjectName(QStringLiteral("lblCurrentRecordCount"));
    Label2 = new QLabel(plstatus);
    Label2->setObjectName(QStringLiteral("Label2"));
    lblTotalRecordCount = new QLabel(QStringLiteral("0"), plstatus);
    lblTotalRecordCount->setObjectName(QStringLiteral("lblTotalRecordCount"));
    auto* status = new QHBoxLayout(plstatus);
    status->setContentsMargins(6, 2, 6, 2);
    status->addWidget(Label1);
    status->addWidget(lblCurrentRecordCount);
    status->addSpacing(40);
    status->addWidget(Label2);
    status->addWidget(lblTotalRecordCount);
    status->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ControlBar1);
    layout->addWidget(ListMaster, 1);
    layout->addWidget(plstatus);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds an untitled action to the pop-up menu and names it; retranslateUi supplies the captions
    // later.
    const auto item = [this](const char* name) {
        QAction* a = PopupMenu1->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    NFind = item("NFind");
    PopupMenu1->addSeparator();
    NDetail = item("NDetail");
    NEvent = item("NEvent");
    PopupMenu1->addSeparator();
    NLabel = item("NLabel");
    NDel = item("NDel");
    PopupMenu1->addSeparator();
    nselAll = item("nselAll");
    NCopy = item("NCopy");
    PopupMenu1->addSeparator();
    NExit = item("NExit");

    using F = TQuery_Master_Resultfrm;
    connect(tbnFind, &QToolButton::clicked, this, &F::tbnFindClick);
    connect(tbndetail, &QToolButton::clicked, this, &F::tbndetailClick);
    connect(tbnEvent, &QToolButton::clicked, this, &F::tbnEventClick);
    connect(btnRecordLabel, &QToolButton::clicked, this, &F::btnRecordLabelClick);
    connect(tbnDel, &QToolButton::clicked, this, &F::tbnDelClick);
    connect(tbnExit, &QToolButton::clicked, this, &F::tbnExitClick);
    connect(NFind, &QAction::triggered, this, &F::tbnFindClick);
    connect(NDetail, &QAction::triggered, this, &F::tbndetailClick);
    connect(NEvent, &QAction::triggered, this, &F::tbnEventClick);
    connect(NLabel, &QAction::triggered, this, &F::btnRecordLabelClick);
    connect(NDel, &QAction::triggered, this, &F::tbnDelClick);
    connect(nselAll, &QAction::triggered, this, &F::nselAllClick);
    connect(NCopy, &QAction::triggered, this, &F::NCopyClick);
    connect(NExit, &QAction::triggered, this, &F::tbnExitClick);
    // Mouse and keyboard selection changes both refresh the commands through this connection.
    connect(ListMaster->selectionModel(), &QItemSelectionModel::selectionChanged, this, &F::UpdateCommands);
    // A double click opens the record the same way as the details button and Enter.
    connect(ListMaster, &QAbstractItemView::doubleClicked, this, &F::tbndetailClick);
    // The request position is in viewport coordinates, so it is mapped from the viewport, not the
    // list, to place the menu under the pointer.
    connect(ListMaster, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListMaster->viewport()->mapToGlobal(at)); });
    // Pulls a user resize back into the column's range. For example, dragging column 2 to 300 sets
    // it to 250. That setColumnWidth fires this signal again with an in-range width, so it stops
    // after one pass. Columns whose maxWidth is 0 resize freely.
    connect(ListMaster->header(), &QHeaderView::sectionResized, this, [this](int i, int, int width) {
        const ColumnDef& c = kColumns[static_cast<std::size_t>(i)];
        if (c.maxWidth > 0 && (width < c.minWidth || width > c.maxWidth))
            ListMaster->setColumnWidth(i, std::clamp(width, c.minWidth, c.maxWidth));
    });

    // Captions are set last, once every widget they name exists.
    retranslateUi();
}

// Makes a tool button on ToolBar1. icon is a QStyle::StandardPixmap value passed as int and cast
// back.
QToolButton* TQuery_Master_Resultfrm::toolButton(const char* name, int icon)
{
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // 148 pixels wide in Arial; a wider stand-in font widens the button
    // rather than cutting its caption.
    b->setMinimumWidth(148);
    b->setFixedHeight(38);
    return b;
}

// A thin sunken vertical line between groups of tool buttons on ToolBar1.
QFrame* TQuery_Master_Resultfrm::separator(const char* name)
{
    auto* s = new QFrame(ToolBar1);
    s->setObjectName(QString::fromLatin1(name));
    s->setFrameShape(QFrame::VLine);
    s->setFrameShadow(QFrame::Sunken);
    s->setFixedWidth(8);
    return s;
}

// Sets every visible caption, including the column headers translated from kColumns. Runs from the
// constructor and again on each language change.
void TQuery_Master_Resultfrm::retranslateUi()
{
    setWindowTitle(tr("Протоколы испытаний управления"));
    tbnFind->setText(tr("Найти"));
    tbndetail->setText(tr("Просмотр"));
    tbnEvent->setText(tr("График событий"));
    btnRecordLabel->setText(tr("Настройка имени файла"));
    tbnDel->setText(tr("Удаление"));
    tbnExit->setText(tr("Выход"));
    tbnprint->setText(tr("Печать"));
    tbnhelp->setText(tr("帮助(&H)"));
    Label1->setText(tr("Число записей отображаемых:"));
    Label2->setText(tr("Общее количество записей:"));
    NFind->setText(tr("Найти"));
    NDetail->setText(tr("Обзор деталей"));
    NEvent->setText(tr("График событий"));
    NLabel->setText(tr("Настройка имени файла"));
    NDel->setText(tr("Удаление"));
    nselAll->setText(tr("Выделить все"));
    NCopy->setText(tr("Копирование"));
    NExit->setText(tr("Выход"));
    QStringList captions;
    for (const ColumnDef& c : kColumns)
        captions << tr(c.caption);
    ListMaster->setHeaderLabels(captions);
}

void TQuery_Master_Resultfrm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Only a show the program requests reloads the list. A spontaneous show from the window system,
// such as restoring a minimised window, keeps the current list and search.
void TQuery_Master_Resultfrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        e1_frame::CentreOnScreen(this);
        FormShow();
    }
}

// Leaves search mode, reloads the default list for the connected model (silent when empty), then
// recomputes the commands.
void TQuery_Master_Resultfrm::FormShow()
{
    searchActive_ = 0;
    FillList(record_browser::DefaultListQuery(DescKey(), MachineType, OemFactoryNo),
             QString::fromLatin1(kModeDefault));
    UpdateCommands();
}

void TQuery_Master_Resultfrm::showDbError(const QString& message)
{
    ShowMessageBox(message, tr(kMasterHintCaption), kStopIcon);
}

// Clears first, so a blank statement or a missing connection leaves an empty list. On a hit, the
// first row becomes current and the list gets focus. An empty result is reported only outside the
// default mode. A database error clears any partly loaded rows and shows the message.
void TQuery_Master_Resultfrm::FillList(const TFindResult& query, const QString& mode)
{
    ListMaster->clear();
    if (query.sql.trimmed().isEmpty() || !dm_comm)
        return;
    try {
        qv::SqlQuery q(dm_comm->cnnQuorvanePro, query.sql);
        query.bindTo(q);
        // The list runs the statement itself, once; the list was empty.
        ListMaster->LoadFromQuery(q);
        if (ListMaster->rowCount() == 0) {
            if (mode != QLatin1String(kModeDefault))
                ShowMessageBox(tr("Не найдено соотвествующих записей."), tr(kMasterHintCaption),
                               kInformation);
        } else {
            ListMaster->setCurrentRow(0);
            ListMaster->setFocus();
        }
    } catch (const qv::DbError& e) {
        ListMaster->clear();
        showDbError(e.message());
    }
    // The shown count is the number of rows in the list; the total comes from its own count query.
    lblCurrentRecordCount->setText(QString::number(ListMaster->rowCount()));
    lblTotalRecordCount->setText(CountAllRecords());
}

// Returns the total as text. It returns "0" when there is no connection, or when the count query
// fails, after showing the error.
QString TQuery_Master_Resultfrm::CountAllRecords()
{
    if (!dm_comm)
        return QStringLiteral("0");
    try {
        return record_browser::CountAllRecords(dm_comm->cnnQuorvanePro);
    } catch (const qv::DbError& e) {
        showDbError(e.message());
        return QStringLiteral("0");
    }
}

// The find window is owned here and freed on return. A closed result keeps the previous search and
// list; otherwise its statement becomes the search and runs at once.
void TQuery_Master_Resultfrm::tbnFindClick()
{
    const auto find = std::make_unique<TPublicFindFrm>(this);
    find->exec();
    if (find->Result().isClose())
        return;
    search_ = find->Result();
    searchActive_ = 1;
    RunSearch();
    UpdateCommands();
}

// With searchActive_ at 1 and a search that is not closed, it reruns the search. With 0 it reloads
// the default list. A 1 with a closed search does nothing.
void TQuery_Master_Resultfrm::RunSearch()
{
    if (searchActive_ == 1 && !search_.isClose())
        FillList(search_, QString::fromLatin1(kModeSearch));
    else if (searchActive_ == 0)
        FormShow();
}

int TQuery_Master_Resultfrm::selectedRow() const
{
    return ListMaster->firstSelectedRow();
}

// Builds the selected-record input from the first selected row: its function text, and the machine
// type looked up by the record number in column 0. A lookup error is shown, and the row is still
// passed with the machine type as TSelectedRecord starts it. With no selection, record_browser
// gets an empty optional.
void TQuery_Master_Resultfrm::UpdateCommands()
{
    std::optional<record_browser::TSelectedRecord> selected;
    if (const int r = selectedRow(); r >= 0) {
        record_browser::TSelectedRecord row;
        row.functionText = ListMaster->text(r, record_browser::kFunctionColumn).trimmed();
        try {
            row.machineType = GetDataFunc().GetMachineTypeText(ListMaster->text(r, 0).trimmed()).toInt();
        } catch (const qv::DbError& e) {
            showDbError(e.message());
        }
        selected = row;
    }
    record_browser::UpdateCommands(commands_, ListMaster->rowCount() > 0, selected);
    applyCommands();
}

void TQuery_Master_Resultfrm::applyCommands()
{
    const record_browser::TBrowserCommands& c = commands_;
    masterApply(tbnFind, c.tbnFind);
    masterApply(tbndetail, c.tbndetail);
    masterApply(tbnEvent, c.tbnEvent);
    masterApply(btnRecordLabel, c.btnRecordLabel);
    masterApply(tbnDel, c.tbnDel);
    masterApply(tbnExit, c.tbnExit);
    tbsDetail->setVisible(c.tbsDetail);
    tbsLabel->setVisible(c.tbsLabel);
    masterApply(NFind, c.NFind);
    masterApply(NDetail, c.NDetail);
    masterApply(NEvent, c.NEvent);
    masterApply(NLabel, c.NLabel);
    masterApply(NDel, c.NDel);
    masterApply(NExit, c.NExit);
    masterApply(nselAll, c.nselAll);
    masterApply(NCopy, c.NCopy);
}

// Enter opens the record's details and Delete asks to delete the selection. Both keys are
// consumed, so the list does not handle them too.
bool TQuery_Master_Resultfrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListMaster && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            tbndetailClick();
            return true;
        }
        // On the press only, so that one press asks once.
        if (key->key() == Qt::Key_Delete) {
            tbnDelClick();
            return true;
        }
    }
    // Releasing Up or Down recomputes the commands for the row the arrows moved to.
    if (watched == ListMaster && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            UpdateCommands();
    }
    return QDialog::eventFilter(watched, event);
}

// Acts on the first selected row only. The host is declared before the opener, so it outlives the
// opener that refers to it. Its destructor restores the cursor after the open finishes.
void TQuery_Master_Resultfrm::tbndetailClick()
{
    const int r = selectedRow();
    if (ListMaster->rowCount() == 0 || r < 0 || !dm_comm)
        return;
    BrowserOpenHost host(this, detailWindows_);
    TRecordOpener opener(dm_comm->cnnQuorvanePro, recordLoaders_, host);
    const TOpenOutcome outcome =
        opener.Open(ListMaster->text(r, 0), ListMaster->text(r, record_browser::kFunctionColumn));
    if (outcome.refocusList)
        ListMaster->setFocus();
}

// Same checks and host as tbndetailClick, but opens the event chart through AncestorEventFrm.
void TQuery_Master_Resultfrm::tbnEventClick()
{
    const int r = selectedRow();
    if (ListMaster->rowCount() == 0 || r < 0 || !dm_comm)
        return;
    BrowserOpenHost host(this, detailWindows_);
    TRecordOpener opener(dm_comm->cnnQuorvanePro, recordLoaders_, host);
    const TOpenOutcome outcome = opener.OpenEventChart(
        ListMaster->text(r, 0), ListMaster->text(r, record_browser::kFunctionColumn), AncestorEventFrm);
    if (outcome.refocusList)
        ListMaster->setFocus();
}

// The column 0 texts of all selected rows, untrimmed, formatted by record_browser for the delete
// question.
QString TQuery_Master_Resultfrm::SelectedBianhText() const
{
    QStringList bianhs;
    for (const int r : ListMaster->selectedRows())
        bianhs << ListMaster->text(r, 0);
    return record_browser::SelectedBianhText(bianhs);
}

// Nothing leaves the list unless the database delete succeeds. On a database error, the message is
// shown and the list, counts and commands stay as they were.
void TQuery_Master_Resultfrm::tbnDelClick()
{
    if (ListMaster->rowCount() == 0 || selectedRow() < 0 || !dm_comm)
        return;
    // The record list goes in with replace rather than arg, because the question carries a %s
    // marker.
    QString question = tr("Вы уверены в удалении следующих записей? %s");
    question.replace(QLatin1String("%s"), SelectedBianhText());
    // Only an OK deletes: a box that could not be shown confirms nothing.
    if (ShowMessageBox(question, tr(kMasterHintCaption), kMasterOkCancelQuestion) != qv::IdOk)
        return;

    // Rows are read once, so the same rows are deleted in the database and then removed from the
    // list. Record numbers are trimmed here, unlike in the question.
    const QList<int> doomed = ListMaster->selectedRows();
    QStringList bianhs;
    for (const int r : doomed)
        bianhs << ListMaster->text(r, 0).trimmed();
    try {
        record_browser::DeleteRecords(dm_comm->cnnQuorvanePro, bianhs);
    } catch (const qv::DbError& e) {
        showDbError(e.message());
        return;
    }
    // After removal, the first remaining row becomes current, then both counts and the commands
    // are refreshed.
    ListMaster->removeRowsAt(doomed);
    if (ListMaster->rowCount() > 0)
        ListMaster->setCurrentRow(0);
    ListMaster->setFocus();
    lblCurrentRecordCount->setText(QString::number(ListMaster->rowCount()));
    lblTotalRecordCount->setText(CountAllRecords());
    UpdateCommands();
}

// Opens the label window for the first selected row's record number. When the window reports
// Cancel as 0, its saved label is written into that row's label column without reloading the list.
// The row is then made current again.
void TQuery_Master_Resultfrm::btnRecordLabelClick()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    const auto label = std::make_unique<TRecordLabelfrm>(this);
    label->cmbBianh_N->setText(ListMaster->text(r, 0).trimmed());
    label->exec();
    if (label->Cancel == 0)
        ListMaster->setText(r, record_browser::kLabelColumn, label->SavedLabel);
    ListMaster->setCurrentRow(r);
}

void TQuery_Master_Resultfrm::tbnExitClick()
{
    close();
}

// selectAll changes the selection, so the commands refresh through the selectionChanged
// connection.
void TQuery_Master_Resultfrm::nselAllClick()
{
    ListMaster->selectAll();
}

void TQuery_Master_Resultfrm::NCopyClick()
{
    ListMaster->CopySelectedToClipboard(kCopiedSubItems);
}
