#include "terminal_set_pages.h"

#include "CFrameEdit.h"
#include "page_controls.h"

// --- CTerminalSetEx1Dlg ---

CTerminalSetEx1Dlg::CTerminalSetEx1Dlg(TerminalSettingsPort* engine, QWidget* parent)
    : HhDialog(kTemplate, parent), model_(*engine), dialogs_(std::make_unique<DialogSetupPopups>(this)),
      popups_(dialogs_.get())
{
    using M = TerminalSetEx1Model;
    using S = StartSettingsEditor;
    SetTemplateSize(137, 160);
    AddPlainLabel(*this, 0, QStringLiteral("Тестовая\nпоследоват-\nельность"), 2, 3, 46, 16);
    AddButton(M::kPattern, QString(), 51, 3, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Инверсия"), 2, 24, 46, 16);
    AddButton(M::kInversion, QString(), 51, 24, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Стандарт"), 2, 45, 46, 16);
    auto* standard = AddControl(M::kStandard, new CFrameEdit, 51, 45, 80, 16);
    standard->setReadOnly(true);
    AddPlainLabel(*this, 0, QStringLiteral("Разрешение"), 2, 66, 46, 16);
    AddButton(M::kResolution, QString(), 51, 66, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип запуска"), 2, 87, 46, 16);
    AddButton(S::kStartTypeId, QString(), 51, 87, 80, 16);
    AddPlainLabel(*this, 1202, QStringLiteral("Время"), 2, 108, 48, 16);
    AddButton(S::kTestLengthId, QString(), 51, 108, 80, 16);
    AddPlainLabel(*this, 1203, QStringLiteral("Запуск"), 2, 129, 46, 16);
    AddButton(S::kStartTimeId, QString(), 51, 129, 80, 16);
}

CTerminalSetEx1Dlg::~CTerminalSetEx1Dlg() = default;

bool CTerminalSetEx1Dlg::OnInitDialog()
{
    using M = TerminalSetEx1Model;
    using S = StartSettingsEditor;
    HhDialog::OnInitDialog();
    StyleValueButtons(*this, {M::kPattern, M::kInversion, M::kResolution, S::kStartTypeId, S::kTestLengthId,
                              S::kStartTimeId});
    model_.UpdateControls();
    ShowEditorControls(*this, model_.Controls());
    return true;
}

void CTerminalSetEx1Dlg::OnCommand(int id)
{
    using M = TerminalSetEx1Model;
    using S = StartSettingsEditor;
    switch (id) {
    case M::kPattern:
    case M::kInversion:
    case M::kResolution:
    case S::kStartTypeId:
    case S::kTestLengthId:
    case S::kStartTimeId:
        model_.OnCommand(id, *popups_);
        ShowEditorControls(*this, model_.Controls());
        break;
    default:
        HhDialog::OnCommand(id);
        break;
    }
}

// --- CTerminalSetEx2Dlg ---

CTerminalSetEx2Dlg::CTerminalSetEx2Dlg(TerminalSettingsPort* engine, std::int32_t idleCodeShown,
                                       std::int32_t frameStructure, QWidget* parent)
    : HhDialog(kTemplate, parent), model_(*engine, idleCodeShown, frameStructure),
      dialogs_(std::make_unique<DialogSetupPopups>(this)), popups_(dialogs_.get())
{
    using M = TerminalSetEx2Model;
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Синхронизация\nпередатчика"), 0, 3, 54, 16);
    AddButton(M::kTxClock, QString(), 55, 3, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Добавить \nошибку"), 0, 24, 46, 16);
    AddButton(M::kErrorInsert, QString(), 55, 24, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип ошибки"), 0, 48, 46, 10);
    AddButton(M::kErrorType, QString(), 55, 45, 78, 16);
    AddPlainLabel(*this, M::kSlotModeLabel, QStringLiteral("Тайм слоты"), 0, 69, 46, 10);
    AddButton(M::kSlotMode, QString(), 55, 66, 78, 16);
    AddPlainLabel(*this, M::kTxSlotsLabel, QStringLiteral("ТС на \nпередатчике"), 0, 87, 46, 16);
    AddButton(M::kTxSlots, QString(), 55, 87, 78, 16);
    AddPlainLabel(*this, M::kRxSlotsLabel, QStringLiteral("ТС на \nприемнике"), 0, 108, 46, 16);
    AddButton(M::kRxSlots, QString(), 55, 108, 78, 16);
    AddPlainLabel(*this, M::kIdleCodeLabel, QStringLiteral("Код простоя"), 0, 131, 46, 10);
    AddButton(M::kIdleCode, QString(), 55, 129, 78, 16);
}

CTerminalSetEx2Dlg::~CTerminalSetEx2Dlg() = default;

bool CTerminalSetEx2Dlg::OnInitDialog()
{
    using M = TerminalSetEx2Model;
    HhDialog::OnInitDialog();
    StyleValueButtons(*this, {M::kTxClock, M::kErrorInsert, M::kErrorType, M::kSlotMode, M::kTxSlots,
                              M::kRxSlots, M::kIdleCode});
    model_.Init();
    ShowEditorControls(*this, model_.Controls());
    return true;
}

void CTerminalSetEx2Dlg::OnCommand(int id)
{
    using M = TerminalSetEx2Model;
    switch (id) {
    case M::kTxClock:
    case M::kErrorInsert:
    case M::kErrorType:
    case M::kSlotMode:
    case M::kTxSlots:
    case M::kRxSlots:
    case M::kIdleCode:
        model_.OnCommand(id, *popups_);
        ShowEditorControls(*this, model_.Controls());
        break;
    default:
        HhDialog::OnCommand(id);
        break;
    }
}
