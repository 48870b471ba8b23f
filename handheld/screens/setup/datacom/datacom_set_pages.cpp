/*
 * Builds the three datacom setting pages and the factory that chooses among them. Each page
 * constructor lays out its widgets with the shared row helpers and gives EditorModelPage its
 * template, the ids of its buttons and its model. MakeDatacomSettingPages reads the engine's
 * transmission once and makes the pattern page plus either the asynchronous page or the
 * synchronous page. It then gives each page its pop-ups and makes its window. Last, it links the
 * pattern page to the asynchronous page so that pattern changes reach it.
 */
#include "datacom_set_pages.h"

#include "CColorLabel.h"
#include "CFrameEdit.h"
#include "page_controls.h"

#include <QLabel>

namespace {

// This is the port's transmission code 1; any other value, such as 0, yields the synchronous page.
constexpr std::uint8_t kDatacomAsynchronous = 1;

using S = StartSettingsEditor;

// Read-only fields show derived values without a button.
CFrameEdit* addReadOnly(HhDialog& page, int id, int x, int y, int w, int h)
{
    auto* edit = page.AddControl(id, new CFrameEdit, x, y, w, h);
    edit->setReadOnly(true);
    return edit;
}

// Every page: labels on the left, value controls on the right, rows 16 high.
constexpr int kDatacomLabelX = 2, kDatacomLabelW = 56, kDatacomValueX = 60, kDatacomValueW = 76,
              kDatacomRowH = 16;

void addRow(HhDialog& page, int labelId, const QString& label, int y)
{
    AddPlainLabel(page, labelId, label, kDatacomLabelX, y, kDatacomLabelW, kDatacomRowH);
}

// h defaults to one row height; the start-time row passes 24 to fit its two lines.
void addButtonRow(HhDialog& page, int labelId, const QString& label, int id, int y, int h = kDatacomRowH)
{
    addRow(page, labelId, label, y);
    page.AddButton(id, QString(), kDatacomValueX, y, kDatacomValueW, h);
}

// The label gets id 0, the id these pages give to labels they never address.
void addReadOnlyRow(HhDialog& page, const QString& label, int id, int y)
{
    addRow(page, 0, label, y);
    addReadOnly(page, id, kDatacomValueX, y, kDatacomValueW, kDatacomRowH);
}

// The start-settings rows at the foot of the two second pages, from y; the
// start time takes two lines.
void addStartRows(HhDialog& page, int y)
{
    // The rows sit 21 apart from y. With y 98 on the asynchronous page they fall at 98, 119 and
    // 140, and the 24-high start row ends at 164, inside the page's height of 179.
    addButtonRow(page, 0, QStringLiteral("Тип запуска"), S::kStartTypeId, y);
    addButtonRow(page, 1202, QStringLiteral("Время"), S::kTestLengthId, y + 21);
    addButtonRow(page, 1203, QStringLiteral("Запуск"), S::kStartTimeId, y + 42, 24);
}

} // namespace

// --- CDataSetExDlg ---

CDataSetExDlg::CDataSetExDlg(DatacomSettingsPort* engine, std::int32_t modeFlag, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {DataSetExModel::kPattern, DataSetExModel::kInversion, DataSetExModel::kErrorInsert,
                       DataSetExModel::kResolution},
                      parent),
      model_(*engine, modeFlag)
{
    using M = DataSetExModel;
    // The pattern label spans three lines, 24 high, so its button sits at y 7, beside the label's
    // middle, rather than at a row start.
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Тестовая\nпоследоват-\nельность"), kDatacomLabelX, 3,
                  kDatacomLabelW, 24);
    AddButton(M::kPattern, QString(), kDatacomValueX, 7, kDatacomValueW, kDatacomRowH);
    addButtonRow(*this, 0, QStringLiteral("Инверсия"), M::kInversion, 31);
    addReadOnlyRow(*this, QStringLiteral("Стандарт"), M::kStandard, 52);
    addButtonRow(*this, 0, QStringLiteral("Добавить\nошибку"), M::kErrorInsert, 73);
    addReadOnlyRow(*this, QStringLiteral("Тип ошибки"), M::kErrorType, 94);
    addButtonRow(*this, 0, QStringLiteral("Разрешение"), M::kResolution, 115);
}

CDataSetExDlg::~CDataSetExDlg() = default;

// Only forwards: the model, not the page, holds the link.
void CDataSetExDlg::SetAsyncPage(CDataSetEx2Dlg* page)
{
    model_.SetAsyncPage(page);
}

// --- CDataSetEx2Dlg ---

CDataSetEx2Dlg::CDataSetEx2Dlg(DatacomSettingsPort* engine, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {DataSetEx2Model::kCharacterLength, DataSetEx2Model::kStopBits,
                       DataSetEx2Model::kParity, DataSetEx2Model::kRate, S::kStartTypeId, S::kTestLengthId,
                       S::kStartTimeId},
                      parent),
      model_(*engine)
{
    using M = DataSetEx2Model;
    SetTemplateSize(141, 179);
    addButtonRow(*this, 0, QStringLiteral("Биты"), M::kCharacterLength, 3);
    addReadOnlyRow(*this, QStringLiteral("Стартовый бит"), M::kStartBit, 22);
    addButtonRow(*this, 0, QStringLiteral("Стоповые биты"), M::kStopBits, 41);
    addButtonRow(*this, 0, QStringLiteral("Контроль\nчетности"), M::kParity, 60);
    addButtonRow(*this, 0, QStringLiteral("Скорость"), M::kRate, 79);
    addStartRows(*this, 98);
}

CDataSetEx2Dlg::~CDataSetEx2Dlg() = default;

void CDataSetEx2Dlg::RefreshRate()
{
    // After the model changes, its control states are copied onto the widgets; without this the
    // new caption would not appear.
    model_.RefreshRate();
    ShowEditorControls(*this, model_.Controls());
}

void CDataSetEx2Dlg::ApplyCharacterRule()
{
    // This follows the same order as RefreshRate: change the model first, then show it.
    model_.ApplyCharacterRule();
    ShowEditorControls(*this, model_.Controls());
}

// --- CDataSetEx4Dlg ---

CDataSetEx4Dlg::CDataSetEx4Dlg(DatacomSettingsPort* engine, std::uint8_t interfaceCode, std::uint8_t side,
                               std::uint8_t mode, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {DataSetEx4Model::kTxClock, DataSetEx4Model::kRxClock, DataSetEx4Model::kOutEdge,
                       DataSetEx4Model::kRate, S::kStartTypeId, S::kTestLengthId, S::kStartTimeId},
                      parent),
      model_(*engine, interfaceCode, side, mode)
{
    using M = DataSetEx4Model;
    SetTemplateSize(138, 160);
    addButtonRow(*this, 0, QStringLiteral("Синхронизация\nпередатчика"), M::kTxClock, 3);
    addButtonRow(*this, 0, QStringLiteral("От приема"), M::kRxClock, 22);
    // Too long for one line: it breaks after its hyphen.
    auto* edgeLabel = AddControl(0, new CStaticText(QStringLiteral("Фронт синхро-импульса")), kDatacomLabelX,
                                 41, kDatacomLabelW, kDatacomRowH);
    // Plain text keeps Qt from guessing rich text, and word wrap lets the long caption break
    // within the 56-wide label column.
    edgeLabel->setTextFormat(Qt::PlainText);
    edgeLabel->setWordWrap(true);
    AddButton(M::kOutEdge, QString(), kDatacomValueX, 41, kDatacomValueW, kDatacomRowH);
    // The rate label gets its own model id instead of 0, so it can be addressed, unlike the other
    // labels.
    addButtonRow(*this, M::kRateLabel, QStringLiteral("Скорость"), M::kRate, 60);
    addStartRows(*this, 79);
}

CDataSetEx4Dlg::~CDataSetEx4Dlg() = default;

// --- The wizard's pages ---

QList<HhDialog*> DatacomSettingPages::InOrder() const
{
    // The pattern page always comes first. When MakeDatacomSettingPages makes the set, exactly one
    // of async and sync is present, so the list holds two pages.
    QList<HhDialog*> pages{pattern.get()};
    if (async)
        pages << async.get();
    if (sync)
        pages << sync.get();
    return pages;
}

DatacomSettingPages MakeDatacomSettingPages(DatacomSettingsPort& engine, SetupPopups* popups)
{
    DatacomSettingPages pages;
    // This is read once: the pages match the transmission at this moment, and a later change of
    // transmission needs new pages.
    const std::uint8_t mode = engine.GetSyncAsyncMode();
    pages.pattern = std::make_unique<CDataSetExDlg>(&engine, mode);
    // Mode 1 gives the asynchronous page; 0 or any other value gives the synchronous page, which
    // also receives the interface and the side.
    if (mode == kDatacomAsynchronous)
        pages.async = std::make_unique<CDataSetEx2Dlg>(&engine);
    else
        pages.sync = std::make_unique<CDataSetEx4Dlg>(&engine, engine.GetLineInterface(),
                                                      engine.GetDTEDCEMode(), mode);
    for (HhDialog* page : pages.InOrder()) {
        // With null popups the pages keep their own pop-ups. The cast holds because each of the
        // three page types derives from EditorModelPage.
        if (popups)
            static_cast<EditorModelPage*>(page)->SetPopups(popups);
        page->Create();
    }
    // The link is made after every window has been made.
    if (pages.async)
        pages.pattern->SetAsyncPage(pages.async.get());
    // The pages are returned by value: the unique_ptrs move out, so the caller owns the pages and
    // deletes them.
    return pages;
}
