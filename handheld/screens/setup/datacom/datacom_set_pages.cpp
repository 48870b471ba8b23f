#include "datacom_set_pages.h"

#include "CFrameEdit.h"
#include "page_controls.h"

namespace {

constexpr std::uint8_t kAsynchronous = 1;

using S = StartSettingsEditor;

CFrameEdit* addReadOnly(HhDialog& page, int id, int x, int y, int w, int h)
{
    auto* edit = page.AddControl(id, new CFrameEdit, x, y, w, h);
    edit->setReadOnly(true);
    return edit;
}

// The start-settings rows at the foot of the two second pages, from y.
void addStartRows(HhDialog& page, int y)
{
    AddPlainLabel(page, 0, QStringLiteral("Тип запуска"), 2, y, 46, 16);
    page.AddButton(S::kStartTypeId, QString(), 51, y, 80, 16);
    AddPlainLabel(page, 1202, QStringLiteral("Время"), 2, y + 21, 46, 16);
    page.AddButton(S::kTestLengthId, QString(), 51, y + 21, 80, 16);
    AddPlainLabel(page, 1203, QStringLiteral("Запуск"), 2, y + 42, 46, 16);
    page.AddButton(S::kStartTimeId, QString(), 51, y + 42, 80, 24);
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
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Тестовая\nпоследоват-\nельность"), 2, 3, 50, 24);
    AddButton(M::kPattern, QString(), 55, 7, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Инверсия"), 2, 31, 50, 16);
    AddButton(M::kInversion, QString(), 55, 31, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Стандарт"), 2, 52, 50, 16);
    addReadOnly(*this, M::kStandard, 55, 52, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Добавить\nошибку"), 2, 73, 50, 16);
    AddButton(M::kErrorInsert, QString(), 55, 73, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип ошибки"), 2, 94, 50, 16);
    addReadOnly(*this, M::kErrorType, 55, 94, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Разрешение"), 2, 115, 50, 16);
    AddButton(M::kResolution, QString(), 55, 115, 80, 16);
}

CDataSetExDlg::~CDataSetExDlg() = default;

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
    AddPlainLabel(*this, 0, QStringLiteral("Биты"), 2, 3, 46, 16);
    AddButton(M::kCharacterLength, QString(), 51, 3, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Стартовый бит"), 2, 22, 46, 16);
    addReadOnly(*this, M::kStartBit, 51, 22, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Стоповые биты"), 2, 41, 46, 16);
    AddButton(M::kStopBits, QString(), 51, 41, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Контроль\nчетности"), 2, 60, 46, 16);
    AddButton(M::kParity, QString(), 51, 60, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Скорость"), 2, 79, 46, 16);
    AddButton(M::kRate, QString(), 51, 79, 80, 16);
    addStartRows(*this, 98);
}

CDataSetEx2Dlg::~CDataSetEx2Dlg() = default;

void CDataSetEx2Dlg::RefreshRate()
{
    model_.RefreshRate();
    ShowEditorControls(*this, model_.Controls());
}

void CDataSetEx2Dlg::ApplyCharacterRule()
{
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
    AddPlainLabel(*this, 0, QStringLiteral("Синхронизация\nпередатчика"), 0, 3, 54, 16);
    AddButton(M::kTxClock, QString(), 55, 3, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("От приема"), 0, 22, 54, 16);
    AddButton(M::kRxClock, QString(), 55, 22, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Фронт синхро-импульса"), 0, 41, 54, 16);
    AddButton(M::kOutEdge, QString(), 55, 41, 80, 16);
    AddPlainLabel(*this, M::kRateLabel, QStringLiteral("Скорость"), 0, 60, 54, 16);
    AddButton(M::kRate, QString(), 55, 60, 80, 16);
    addStartRows(*this, 79);
}

CDataSetEx4Dlg::~CDataSetEx4Dlg() = default;

// --- The wizard's pages ---

QList<HhDialog*> DatacomSettingPages::InOrder() const
{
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
    const std::uint8_t mode = engine.GetSyncAsyncMode();
    pages.pattern = std::make_unique<CDataSetExDlg>(&engine, mode);
    if (mode == kAsynchronous)
        pages.async = std::make_unique<CDataSetEx2Dlg>(&engine);
    else
        pages.sync = std::make_unique<CDataSetEx4Dlg>(&engine, engine.GetLineInterface(),
                                                      engine.GetDTEDCEMode(), mode);
    for (HhDialog* page : pages.InOrder()) {
        if (popups)
            static_cast<EditorModelPage*>(page)->SetPopups(popups);
        page->Create();
    }
    if (pages.async)
        pages.pattern->SetAsyncPage(pages.async.get());
    return pages;
}
