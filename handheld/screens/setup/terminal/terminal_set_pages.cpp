/*
 * Builds the widgets of the two further termination pages at fixed template coordinates and hands
 * each model's button ids to EditorModelPage. The buttons start with empty text, and the models
 * fill every caption when the page calls InitModel. Labels with id 0 are never addressed again.
 * Labels given an id can be reached through the model's controls, as Init does with the idle-code
 * label.
 */
#include "terminal_set_pages.h"

#include "CFrameEdit.h"
#include "page_controls.h"

// --- CTerminalSetEx1Dlg ---

CTerminalSetEx1Dlg::CTerminalSetEx1Dlg(TerminalSettingsPort* engine, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {TerminalSetEx1Model::kPattern, TerminalSetEx1Model::kInversion,
                       TerminalSetEx1Model::kResolution, StartSettingsEditor::kStartTypeId,
                       StartSettingsEditor::kTestLengthId, StartSettingsEditor::kStartTimeId},
                      parent),
      model_(*engine)
{
    using M = TerminalSetEx1Model;
    using S = StartSettingsEditor;
    // Rows are 21 units apart, from y 3 to y 129, and each is 16 units high.
    SetTemplateSize(137, 160);
    AddPlainLabel(*this, 0, QStringLiteral("Тестовая\nпоследоват-\nельность"), 2, 3, 46, 16);
    AddButton(M::kPattern, QString(), 51, 3, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Инверсия"), 2, 24, 46, 16);
    AddButton(M::kInversion, QString(), 51, 24, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Стандарт"), 2, 45, 46, 16);
    // The only control that is not a button; it is read-only and is left out of the id list given
    // to EditorModelPage.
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

// --- CTerminalSetEx2Dlg ---

CTerminalSetEx2Dlg::CTerminalSetEx2Dlg(TerminalSettingsPort* engine, std::int32_t idleCodeShown,
                                       std::int32_t frameStructure, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {TerminalSetEx2Model::kTxClock, TerminalSetEx2Model::kErrorInsert,
                       TerminalSetEx2Model::kErrorType, TerminalSetEx2Model::kSlotMode,
                       TerminalSetEx2Model::kTxSlots, TerminalSetEx2Model::kRxSlots,
                       TerminalSetEx2Model::kIdleCode},
                      parent),
      model_(*engine, idleCodeShown, frameStructure)
{
    using M = TerminalSetEx2Model;
    // Buttons sit 21 units apart from y 3. The 10-high labels start 2 or 3 units below their
    // button, so they sit about centred on it.
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Синхронизация\nпередатчика"), 0, 3, 54, 16);
    AddButton(M::kTxClock, QString(), 55, 3, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Добавить \nошибку"), 0, 24, 46, 16);
    AddButton(M::kErrorInsert, QString(), 55, 24, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип ошибки"), 0, 48, 46, 10);
    AddButton(M::kErrorType, QString(), 55, 45, 78, 16);
    // Labelled with the model's ids, so the timeslot rows can be hidden label and all.
    AddPlainLabel(*this, M::kSlotModeLabel, QStringLiteral("Тайм слоты"), 0, 69, 46, 10);
    AddButton(M::kSlotMode, QString(), 55, 66, 78, 16);
    AddPlainLabel(*this, M::kTxSlotsLabel, QStringLiteral("ТС на \nпередатчике"), 0, 87, 46, 16);
    AddButton(M::kTxSlots, QString(), 55, 87, 78, 16);
    AddPlainLabel(*this, M::kRxSlotsLabel, QStringLiteral("ТС на \nприемнике"), 0, 108, 46, 16);
    AddButton(M::kRxSlots, QString(), 55, 108, 78, 16);
    // Init shows or hides this label together with the idle-code button.
    AddPlainLabel(*this, M::kIdleCodeLabel, QStringLiteral("Код простоя"), 0, 131, 46, 10);
    AddButton(M::kIdleCode, QString(), 55, 129, 78, 16);
}

CTerminalSetEx2Dlg::~CTerminalSetEx2Dlg() = default;
