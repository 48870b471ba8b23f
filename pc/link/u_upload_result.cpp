/*
 * Implements the upload dialog, which shows the link sessions' progress and the stored records.
 * The constructor builds the widgets, creates the serial and network sessions with the dialog as
 * their TUploadHost, and routes the tree's clicks, double clicks and current-item changes to one
 * lookup. The sessions drive the display only through the TUploadHost overrides: status, progress,
 * counts, cursor, button state, clearing and the final report. When a parse finishes, ShowReport
 * adds the record names under a single root node. Selecting a node reads its record back from the
 * database into the six read-only edits.
 */
#include "u_upload_result.h"

#include "DataFunc.h"
#include "app_home.h"
#include "link_globals.h"
#include "tr_text.h"
#include "u_repaint_pacer.h"
#include "u_upload_areas.h"
#include "u_upload_net.h"
#include "u_upload_serial.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace {

Q_LOGGING_CATEGORY(lcUploadForm, "qv.upload.form")

const qv::TrText kHint{"Tfrm_upload_result", QT_TRANSLATE_NOOP("Tfrm_upload_result", "Подсказка")};
const qv::TrText kRootText{"Tfrm_upload_result", QT_TRANSLATE_NOOP("Tfrm_upload_result", "Имя записи")};

// Every value edit on the form is display-only, so each one is made read-only here.
QLineEdit* readOnlyEdit(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

} // namespace

// Widgets come first, then the captions, then the sessions, because the sessions write to the
// widgets through the host interface. The serial port is configured here only on the serial link
// (ConnectType 0); a later upload configures it again.
Tfrm_upload_result::Tfrm_upload_result(QWidget* parent, quint16 port)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frm_upload_result"));
    setFixedSize(710, 491);
    QPalette sky = palette();
    sky.setColor(QPalette::Window, QColor(166, 202, 240));
    setPalette(sky);
    setAutoFillBackground(true);
    BuildForm();
    retranslateUi();

    Serial = new TSerialUpload(*this, this);
    Net = new TNetUpload(*this, this);
    Net->Port = port;
    // FormCreate: the serial port is set up on the serial link only.
    if (ConnectType == 0)
        Serial->Configure();

    connect(btn_Upload, &QPushButton::clicked, this, &Tfrm_upload_result::btn_UploadClick);
    connect(btn_close, &QPushButton::clicked, this, &Tfrm_upload_result::close);
    connect(TreeV_Show_name, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { ShowTreeRecord(node); });
    connect(TreeV_Show_name, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { ShowTreeRecord(node); });
    connect(TreeV_Show_name, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ShowTreeRecord(node); });
    // The filter lets Enter and Escape in the tree work on the tree instead of reaching the
    // dialog's own key handling.
    TreeV_Show_name->installEventFilter(this);
}

// Both sessions are stopped whichever link was used, so neither timer nor port outlives the
// dialog.
Tfrm_upload_result::~Tfrm_upload_result()
{
    Serial->Stop();
    Net->Stop();
}

// The left column holds the button and the tree, and the right column holds the three group boxes
// and the buttons, at a 2:3 width ratio. Captions are left empty here and filled by retranslateUi.
void Tfrm_upload_result::BuildForm()
{
    auto* top = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    TreeV_Show_name = new QTreeWidget(this);
    TreeV_Show_name->setHeaderHidden(true);
    TreeV_Show_name->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeV_Show_name->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(SpeedButton1);
    left->addWidget(TreeV_Show_name);
    top->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    GroupBox1 = new QGroupBox(this);
    auto* g1 = new QGridLayout(GroupBox1);
    edt_number = readOnlyEdit(GroupBox1);
    edt_name = readOnlyEdit(GroupBox1);
    edt_type = readOnlyEdit(GroupBox1);
    edt_start_time = readOnlyEdit(GroupBox1);
    edt_stop_time = readOnlyEdit(GroupBox1);
    edt_test_time = readOnlyEdit(GroupBox1);
    // The captions are only marked for translation here; captionLabel keeps the raw text so that
    // retranslateUi can translate it again after a language change.
    const std::pair<const char*, QLineEdit*> rows[] = {
        {QT_TR_NOOP("Номер записи:"), edt_number},
        {QT_TR_NOOP("Имя записи:"), edt_name},
        {QT_TR_NOOP("Прибор:"), edt_type},
        {QT_TR_NOOP("Время начала:"), edt_start_time},
        {QT_TR_NOOP("Время окончания:"), edt_stop_time},
        {QT_TR_NOOP("Время загрузки:"), edt_test_time},
    };
    int row = 0;
    for (const auto& [label, edit] : rows) {
        g1->addWidget(captionLabel(label, GroupBox1), row, 0);
        g1->addWidget(edit, row++, 1);
    }
    right->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(this);
    auto* g2 = new QGridLayout(GroupBox2);
    edt_upload_sum = readOnlyEdit(GroupBox2);
    edt_recv_sum = readOnlyEdit(GroupBox2);
    mem_save_result = new QPlainTextEdit(GroupBox2);
    mem_save_result->setReadOnly(true);
    g2->addWidget(captionLabel(QT_TR_NOOP("Количество загруженных записей"), GroupBox2), 0, 0);
    g2->addWidget(edt_upload_sum, 0, 1);
    g2->addWidget(captionLabel(QT_TR_NOOP("Количество принятых записей"), GroupBox2), 1, 0);
    g2->addWidget(edt_recv_sum, 1, 1);
    g2->addWidget(captionLabel(QT_TR_NOOP("Сохраненная информация"), GroupBox2), 2, 0, 1, 2);
    g2->addWidget(mem_save_result, 3, 0, 1, 2);
    right->addWidget(GroupBox2, 1);

    GroupBox3 = new QGroupBox(this);
    auto* g3 = new QGridLayout(GroupBox3);
    panel_com_state = new QLabel(tr("Прием данных не может быть начат!"), GroupBox3);
    panel_com_state->setFrameShape(QFrame::Panel);
    panel_com_state->setFrameShadow(QFrame::Sunken);
    // The longer states do not fit the fixed window on one line.
    panel_com_state->setWordWrap(true);
    progrs_upload = new QProgressBar(GroupBox3);
    progrs_upload->setRange(0, 100);
    progrs_upload->setValue(0);
    g3->addWidget(captionLabel(QT_TR_NOOP("Статус СОМ-порта"), GroupBox3), 0, 0);
    g3->addWidget(panel_com_state, 0, 1);
    g3->addWidget(captionLabel(QT_TR_NOOP("Процесс"), GroupBox3), 1, 0);
    g3->addWidget(progrs_upload, 1, 1);
    right->addWidget(GroupBox3);

    auto* buttons = new QHBoxLayout;
    btn_Upload = new QPushButton(this);
    btn_close = new QPushButton(this);
    buttons->addStretch();
    buttons->addWidget(btn_Upload);
    buttons->addWidget(btn_close);
    right->addLayout(buttons);
    top->addLayout(right, 3);
    // Only the progress bar and the received-count edit are paced, because SetProgress and
    // SetRecvSum are the setters that run once per received piece.
    pacer_ = new TRepaintPacer({progrs_upload, edt_recv_sum}, this);
}

// Each label is recorded with its untranslated caption in labels_, and retranslateUi translates it
// from there.
QLabel* Tfrm_upload_result::captionLabel(const char* caption, QWidget* parent)
{
    auto* label = new QLabel(parent);
    labels_.push_back({label, caption});
    return label;
}

// Runs from the constructor and on every LanguageChange event. The root node is renamed only when
// the tree has one, because Root() creates it lazily.
void Tfrm_upload_result::retranslateUi()
{
    setWindowTitle(tr("Загрузка записей"));
    SpeedButton1->setText(tr("Выберите результаты теста "));
    GroupBox1->setTitle(tr("Информация о результатах"));
    GroupBox2->setTitle(tr("Информация о загрузке"));
    for (const auto& [label, caption] : labels_)
        label->setText(tr(caption));
    btn_Upload->setText(tr("Загрузка"));
    btn_close->setText(tr("Выход"));
    if (TreeV_Show_name->topLevelItemCount() > 0)
        TreeV_Show_name->topLevelItem(0)->setText(0, kRootText);
}

void Tfrm_upload_result::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// The dialog is centred on the primary screen's available area before it appears. Focus goes to
// the upload button after the base show, so Enter starts an upload.
void Tfrm_upload_result::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    btn_Upload->setFocus();
}

// ResetUpload supplies the first reply time-out for either link. ConnectType 2 selects the network
// session, and every other value uses the serial port, which is configured again before each
// start.
void Tfrm_upload_result::btn_UploadClick()
{
    const int firstTimeout = Serial->ResetUpload();
    if (ConnectType == 2) {
        Net->Start(firstTimeout);
        return;
    }
    Serial->Configure();
    Serial->Start(firstTimeout);
}

// While an upload is busy, closing needs the user's confirmation. Any answer other than 1 keeps
// the dialog open with the upload still running. Escape and the close button also end up here
// through close().
void Tfrm_upload_result::reject()
{
    // FormCloseQuery
    if (UploadBusy) {
        if (ShowMessageBox(tr("Вы уверены в остановке загрузки?"), kHint, 0x2021) != 1)
            return;
        UploadBusy = false;
    }
    // FormClose
    Serial->Stop();
    Net->Stop();
    SetCursor(Cursor::Default);
    QDialog::reject();
}

// Escape goes through the close button, so nothing happens while SetButtonsEnabled(false) has
// disabled it. F1 opens the help file.
void Tfrm_upload_result::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        btn_close->click();
        return;
    case Qt::Key_F1:
        ShowHelp();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// In the tree, Enter expands every node and shows the current record, and Escape collapses the
// tree. Both keys are consumed so that the dialog never closes from a key pressed in the tree.
bool Tfrm_upload_result::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeV_Show_name && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (TreeV_Show_name->topLevelItemCount() > 0)
                TreeV_Show_name->expandAll();
            ShowTreeRecord(TreeV_Show_name->currentItem());
            return true;
        }
        if (key == Qt::Key_Escape) {
            TreeV_Show_name->collapseAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrm_upload_result::ShowHelp()
{
    // The desktop's viewer takes the help file itself; a page inside a
    // compiled help file cannot be named in its address.
    const QString file = qv::homePath(QStringLiteral("help/help.chm"));
    if (!QFileInfo(file).isFile()) {
        ShowMessageBox(tr("Ненайдена страница рукводства.") + QLatin1Char('\n') +
                           QDir::toNativeSeparators(file),
                       kHint, 0x2040);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
        ShowMessageBox(tr("Не удалось открыть файл справки %1: нет программы для его просмотра.")
                           .arg(QDir::toNativeSeparators(file)),
                       kHint, 0x2040);
}

// Creates the single top-level node the first time it is needed; ClearUploadForm removes it again
// along with the names.
QTreeWidgetItem* Tfrm_upload_result::Root()
{
    if (TreeV_Show_name->topLevelItemCount() == 0)
        TreeV_Show_name->addTopLevelItem(new QTreeWidgetItem(QStringList{kRootText}));
    return TreeV_Show_name->topLevelItem(0);
}

// The root node and a null node carry no record. A database failure is logged and reported in a
// message box, and the edits keep their previous contents.
void Tfrm_upload_result::ShowTreeRecord(QTreeWidgetItem* node)
{
    if (!node || !node->parent())
        return;
    try {
        if (const std::optional<TUploadedRecord> r = LookupUploadedRecord(node->text(0).trimmed()))
            FillEdits(*r, true);
    } catch (const std::exception& e) {
        qCWarning(lcUploadForm) << "cannot show the record:" << e.what();
        ShowMessageBox(tr("Ошбка при попытке отобразить все отчеты!"), kHint, 0x2040);
    }
}

// When withTimes is false, the three time edits are left as they were rather than cleared.
void Tfrm_upload_result::FillEdits(const TUploadedRecord& r, bool withTimes)
{
    edt_number->setText(r.Bianh);
    edt_name->setText(r.RecordName);
    edt_type->setText(r.ModelName);
    if (!withTimes)
        return;
    edt_start_time->setText(r.StartTime);
    edt_stop_time->setText(r.StopTime);
    edt_test_time->setText(r.Duration);
}

void Tfrm_upload_result::SetStatus(const QString& text)
{
    panel_com_state->setText(text);
}

// Values outside 0 to 100 are clamped, so a session's overshoot shows as a full bar.
void Tfrm_upload_result::SetProgress(int percent)
{
    pacer_->Changing();
    progrs_upload->setValue(qBound(0, percent, 100));
}

void Tfrm_upload_result::SetUploadSum(const QString& text)
{
    edt_upload_sum->setText(text);
}

void Tfrm_upload_result::SetRecvSum(const QString& text)
{
    pacer_->Changing();
    edt_recv_sum->setText(text);
}

void Tfrm_upload_result::SetButtonsEnabled(bool enabled)
{
    btn_Upload->setEnabled(enabled);
    btn_close->setEnabled(enabled);
}

void Tfrm_upload_result::SetCursor(Cursor cursor)
{
    if (cursor == Cursor::Hourglass)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

// The tree is cleared completely, root included, and the next ShowReport creates the root again
// through Root().
void Tfrm_upload_result::ClearUploadForm()
{
    for (QLineEdit* e : {edt_number, edt_name, edt_type, edt_start_time, edt_stop_time, edt_test_time,
                         edt_upload_sum, edt_recv_sum})
        e->clear();
    mem_save_result->clear();
    TreeV_Show_name->clear();
}

// The tree's signals are blocked while names are added and the root is expanded, so none of the
// connected handlers runs a database lookup during the fill. The first record's values are shown
// explicitly afterwards.
void Tfrm_upload_result::ShowReport(const TUploadReport& report)
{
    QTreeWidgetItem* root = Root();
    {
        const QSignalBlocker quiet(TreeV_Show_name);
        for (const QString& name : report.Names)
            root->addChild(new QTreeWidgetItem(QStringList{name}));
        root->setExpanded(true);
    }
    if (report.First)
        FillEdits(*report.First, report.ShowTimes);
    for (const QString& line : report.MemoLines)
        mem_save_result->appendPlainText(line);
}

// UploadBusy is cleared first so that reject() asks nothing. The zero-delay timer runs reject()
// from the event loop, after the calling session's handler has returned.
void Tfrm_upload_result::CloseDialog()
{
    UploadBusy = false;
    QTimer::singleShot(0, this, [this] { reject(); });
}
