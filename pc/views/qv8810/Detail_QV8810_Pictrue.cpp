/*
 * Dialog over the QV8810 picture table: it lists the stored names, shows one stretched in Image1,
 * saves the shown picture as a bitmap, adds a bitmap file and deletes a name. Each action opens a
 * PictureTable on the program database for that one call and turns any std::exception into a stop
 * message box. Adding and deleting end in RefreshPictures, which rebuilds the list, selects the
 * first row and shows its picture. shown_ holds the last picture decoded, and it is what Save
 * writes whatever row is selected. File choices go through a replaceable asker, and through the
 * file dialogs when the asker is empty.
 */
#include "Detail_QV8810_Pictrue.h"

#include "DataFunc.h"
#include "qv8810_pictures.h"
#include "res_strings.h"
#include "u_data_list.h"
#include "u_dm_comm.h"
#include "view_colours.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr unsigned kOkCancelQuestion = 33; // MB_OKCANCEL | MB_ICONQUESTION
constexpr unsigned kStop = 16;              // MB_ICONSTOP
constexpr int kHintCaption = 65153;         // "Напришивается подсказка"

// Function-local static, so it is built on first use; it starts empty, which makes askFile fall
// back to the dialogs.
TDetail_QV8810_PictureFrm::FileAsker& fileAsker()
{
    static TDetail_QV8810_PictureFrm::FileAsker asker;
    return asker;
}

// Both dialogs offer only *.bmp files; a cancelled dialog gives an empty string, which every
// caller treats as no file chosen.
QString askFile(QWidget* parent, bool save)
{
    if (const auto& asker = fileAsker())
        return asker(parent, save);
    const QString filter = QStringLiteral("*.bmp (*.bmp)");
    return save ? QFileDialog::getSaveFileName(parent, QString(), QString(), filter)
                : QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

// The fixed 89 × 27 size keeps the four buttons equal in their two-by-two grid.
QPushButton* makeButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(89, 27);
    return b;
}

// Throws a DbError when there is no data module or its connection is closed; each caller catches
// std::exception and shows its text.
qv::Database& database()
{
    if (!dm_comm || !dm_comm->cnnQuorvanePro.isOpen())
        throw qv::DbError(QCoreApplication::translate("TDetail_QV8810_PictureFrm", "База данных не открыта."));
    return dm_comm->cnnQuorvanePro;
}

} // namespace

void TDetail_QV8810_PictureFrm::SetFileAsker(FileAsker asker)
{
    fileAsker() = std::move(asker);
}

// Every widget is built before retranslateUi and FormCreate run, since those set texts and fill
// the list through the members.
TDetail_QV8810_PictureFrm::TDetail_QV8810_PictureFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Detail_QV8810_PictureFrm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    setPalette(pal);

    DataListView1 = new TDataListView(this);
    DataListView1->setObjectName(QStringLiteral("DataListView1"));
    DataListView1->setColumnCount(1);
    DataListView1->setColumnWidth(0, 180);
    DataListView1->setFixedWidth(184);
    connect(DataListView1, &QAbstractItemView::doubleClicked, this,
            &TDetail_QV8810_PictureFrm::DataListView1DblClick);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Panel);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Image1 = new QLabel(Bevel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Fixed size with scaled contents, so any stored picture is stretched to 713 × 449 whatever
    // its own size.
    Image1->setFixedSize(713, 449);
    Image1->setScaledContents(true); // stretched
    auto* bevelLayout = new QVBoxLayout(Bevel1);
    bevelLayout->setContentsMargins(2, 2, 2, 2);
    bevelLayout->addWidget(Image1);

    BtnLook = makeButton(this, "BtnLook");
    BtnSave = makeButton(this, "BtnSave");
    Button1 = makeButton(this, "Button1");
    BtnDelete = makeButton(this, "BtnDelete");
    connect(BtnLook, &QPushButton::clicked, this, &TDetail_QV8810_PictureFrm::BtnLookClick);
    connect(BtnSave, &QPushButton::clicked, this, &TDetail_QV8810_PictureFrm::BtnSaveClick);
    connect(Button1, &QPushButton::clicked, this, &TDetail_QV8810_PictureFrm::Button1Click);
    connect(BtnDelete, &QPushButton::clicked, this, &TDetail_QV8810_PictureFrm::BtnDeleteClick);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar2 = new QStatusBar(this);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    StatusBar2->setSizeGripEnabled(false);

    // The buttons sit under the list: beside the 713-pixel image there is no room.
    auto* buttons = new QGridLayout;
    buttons->setSpacing(6);
    buttons->addWidget(BtnLook, 0, 0);
    buttons->addWidget(BtnSave, 0, 1);
    buttons->addWidget(Button1, 1, 0);
    buttons->addWidget(BtnDelete, 1, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(DataListView1, 1);
    left->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->setSpacing(6);
    body->addLayout(left);
    body->addWidget(Bevel1, 0, Qt::AlignTop);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->setSpacing(2);
    outer->addLayout(body, 1);
    outer->addWidget(StatusBar1);
    outer->addWidget(StatusBar2);

    retranslateUi();
    // Runs last because refreshing needs DataListView1 and Image1 to exist.
    FormCreate();
}

void TDetail_QV8810_PictureFrm::retranslateUi()
{
    setWindowTitle(tr("图片查看"));
    DataListView1->setHeaderLabels({tr("图片名称")});
    BtnLook->setText(tr("查看图形"));
    BtnSave->setText(tr("保存图形"));
    Button1->setText(tr("添加图形"));
    BtnDelete->setText(tr("删除图形"));
}

// The base handles the event first; on a language change the captions are set again from tr().
void TDetail_QV8810_PictureFrm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
}

void TDetail_QV8810_PictureFrm::FormCreate()
{
    RefreshPictures();
}

void TDetail_QV8810_PictureFrm::fail(const QString& text)
{
    ShowMessageBox(text, qv::ResString(kHintCaption), kStop);
}

// firstSelectedRow is negative when nothing is selected; the name is trimmed to match how the
// table compares names.
QString TDetail_QV8810_PictureFrm::selectedName() const
{
    const int row = DataListView1->firstSelectedRow();
    return row < 0 ? QString() : DataListView1->text(row, 0).trimmed();
}

// The list is cleared before the query, so when the query fails names stays empty and the window
// falls into the no-picture branch.
void TDetail_QV8810_PictureFrm::RefreshPictures()
{
    DataListView1->clear();
    QStringList names;
    try {
        names = qv8810::PictureTable(database()).Names();
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
    for (const QString& name : names)
        DataListView1->addRow({name});
    // Clearing shown_ makes a later Save report that there is nothing to save; the image label is
    // hidden rather than left blank.
    if (names.isEmpty()) {
        shown_ = QImage();
        Image1->clear();
        Image1->hide();
        return;
    }
    Image1->show();
    // The first row is made both current and selected because selectedName reads the selection, so
    // Look, Save and Delete act on it at once.
    DataListView1->setCurrentRow(0);
    DataListView1->setRowSelected(0, true);
    showPicture(names.front().trimmed());
}

// A name with no row returns silently; bytes that fail to decode are reported by name and leave
// shown_ as it was.
void TDetail_QV8810_PictureFrm::showPicture(const QString& name)
{
    try {
        const std::optional<QByteArray> data = qv8810::PictureTable(database()).Data(name);
        if (!data)
            return;
        const QImage picture = qv8810::DecodeBitmap(*data);
        if (picture.isNull()) {
            fail(tr("Рисунок «%1» не читается как файл BMP.").arg(name));
            return;
        }
        shown_ = picture;
        Image1->setPixmap(QPixmap::fromImage(shown_));
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
}

void TDetail_QV8810_PictureFrm::BtnLookClick()
{
    const QString name = selectedName();
    if (!name.isEmpty())
        showPicture(name);
}

void TDetail_QV8810_PictureFrm::DataListView1DblClick()
{
    BtnLookClick();
}

// A selection is required, yet the file written comes from shown_, which differs from the selected
// row until Look or a double-click shows that row.
void TDetail_QV8810_PictureFrm::BtnSaveClick()
{
    if (selectedName().isEmpty())
        return;
    const QString file = askFile(this, true);
    if (file.isEmpty())
        return;
    // The picture on show, which is the one last viewed.
    if (shown_.isNull() || !shown_.save(file, "BMP"))
        fail(tr("Рисунок не сохранён в файл %1.").arg(file));
}

void TDetail_QV8810_PictureFrm::BtnDeleteClick()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // A return of 2, the Cancel answer, leaves the table as it is.
    if (ShowMessageBox(tr("确实要删除？"), qv::ResString(kHintCaption), kOkCancelQuestion) == 2)
        return;
    try {
        // Remove deletes every row with this name, so a name added twice goes in one step; the
        // list is refreshed even when the delete throws.
        qv8810::PictureTable(database()).Remove(name);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
    RefreshPictures();
}

// The whole file is read and decoded before anything is stored, so a file Image1 could not show
// never reaches the table.
void TDetail_QV8810_PictureFrm::Button1Click()
{
    const QString path = askFile(this, false);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(tr("Файл %1 не читается: %2").arg(path, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    // Only a picture that can be shown again is stored.
    if (qv8810::DecodeBitmap(bytes).isNull()) {
        fail(tr("Файл %1 не является рисунком BMP; он не добавлен.").arg(path));
        return;
    }
    try {
        // Stored under the file name without its folder; a name already present gets a second row.
        qv8810::PictureTable(database()).Add(qv8810::StoredName(path), bytes);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
        // No refresh on failure: the table is unchanged, so the list still matches it.
        return;
    }
    // The refresh shows the first row's picture, not the one just added.
    RefreshPictures();
}
