/*
 * Builds the two VF setting pages as widgets. Each constructor gives the base page its template
 * and the ids of its buttons, then builds the model from the engine, then places labels and
 * buttons in template units. The engine pointer is dereferenced here, so it must point at a live
 * engine. Buttons are created with empty text; their captions come from the model's controls once
 * the model is initialised.
 */
#include "pcm_set_pages.h"

#include "page_controls.h"

// --- CPCMSetEx1Dlg ---

CPCMSetEx1Dlg::CPCMSetEx1Dlg(VfSettingsPort* engine, std::uint8_t lineCode, std::uint8_t alarmType,
                             std::uint8_t frameType, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {PcmSetEx1Model::kErrorInsert, PcmSetEx1Model::kErrorType, PcmSetEx1Model::kSlots,
                       PcmSetEx1Model::kFrequency, PcmSetEx1Model::kLevel, PcmSetEx1Model::kIdleCode,
                       PcmSetEx1Model::kFrameWords, PcmSetEx1Model::kTs16},
                      parent),
      model_(*engine, lineCode, alarmType, frameType)
{
    using M = PcmSetEx1Model;
    // Labels sit in a left column at x 2 and buttons at x 54, 80 wide, with rows about 21 units
    // apart.
    SetTemplateSize(138, 194);
    AddPlainLabel(*this, 0, QStringLiteral("Добавить \nошибку"), 2, 2, 46, 17);
    // The insertion caption is left to the model's error editor.
    AddButton(M::kErrorInsert, QString(), 54, 3, 80, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип ошибки"), 2, 27, 46, 10);
    AddButton(M::kErrorType, QString(), 54, 24, 80, 16);
    AddPlainLabel(*this, 1446, QStringLiteral("Тайм слоты"), 2, 48, 46, 10);
    // The only fixed caption, since the model never writes text for the timeslot button.
    AddButton(M::kSlots, QStringLiteral("Посмотреть/настроить"), 54, 45, 80, 16);
    AddPlainLabel(*this, 1443, QStringLiteral("Частота"), 2, 69, 46, 10);
    AddButton(M::kFrequency, QString(), 54, 66, 80, 16);
    AddPlainLabel(*this, 1444, QStringLiteral("Уровень"), 2, 90, 46, 10);
    AddButton(M::kLevel, QString(), 54, 87, 80, 16);
    AddPlainLabel(*this, 1445, QStringLiteral("Код простоя"), 2, 111, 46, 10);
    AddButton(M::kIdleCode, QString(), 54, 108, 80, 16);
    AddPlainLabel(*this, 1447, QStringLiteral("Передача FAS/NFAS"), 2, 129, 46, 16);
    AddButton(M::kFrameWords, QString(), 54, 129, 80, 16);
    // This label is two lines and 24 high, so the TS16 button sits lower than the row pitch alone
    // would give.
    AddPlainLabel(*this, 1448, QStringLiteral("Передача в 16м тайм \nслоте"), 2, 146, 47, 24);
    AddButton(M::kTs16, QString(), 54, 150, 80, 16);
}

CPCMSetEx1Dlg::~CPCMSetEx1Dlg() = default;

// --- CPCMSetEx2Dlg ---

CPCMSetEx2Dlg::CPCMSetEx2Dlg(VfSettingsPort* engine, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {PcmSetEx2Model::kTxClock, StartSettingsEditor::kStartTypeId,
                       StartSettingsEditor::kTestLengthId, StartSettingsEditor::kStartTimeId},
                      parent),
      model_(*engine)
{
    using M = PcmSetEx2Model;
    using S = StartSettingsEditor;
    // On the second page, labels sit at x 0 and buttons at x 56, 78 wide.
    SetTemplateSize(138, 158);
    AddPlainLabel(*this, 0, QStringLiteral("Синхронизация\nпередатчика"), 0, 3, 54, 16);
    AddButton(M::kTxClock, QString(), 56, 3, 78, 16);
    AddPlainLabel(*this, 0, QStringLiteral("Тип запуска"), 0, 27, 47, 10);
    AddButton(S::kStartTypeId, QString(), 56, 24, 78, 16);
    AddPlainLabel(*this, 1202, QStringLiteral("Время"), 0, 48, 49, 10);
    AddButton(S::kTestLengthId, QString(), 56, 45, 78, 16);
    AddPlainLabel(*this, 1203, QStringLiteral("Запуск"), 0, 69, 51, 10);
    AddButton(S::kStartTimeId, QString(), 56, 66, 78, 16);
}

CPCMSetEx2Dlg::~CPCMSetEx2Dlg() = default;
