#include "converter_set_pages.h"

#include "CDataConverterFunction.h"
#include "CFrameEdit.h"
#include "page_controls.h"

#include <QLabel>

namespace {

using M = ConverterLineModel;
using P = ConverterPatternModel;

constexpr int kLabelX = 2, kLabelW = 60, kValueX = 62, kValueW = 74, kRowH = 16, kStep = 20;

int rowY(int row)
{
    return 3 + kStep * row;
}

} // namespace

// --- The direction pages ---

ConverterLinePage::ConverterLinePage(int templateId, std::initializer_list<int> buttons, ConverterSettingsPort& engine,
                                     QWidget* parent)
    : EditorModelPage(templateId, buttons, parent), model_(engine, templateId)
{
    SetTemplateSize(140, 173);
}

ConverterLinePage::~ConverterLinePage() = default;

void ConverterLinePage::AddRow(const QString& label, int button, int row)
{
    auto* l = AddControl(0, new QLabel(label), kLabelX, rowY(row), kLabelW, kRowH);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    AddButton(button, QString(), kValueX, rowY(row), kValueW, kRowH);
}

void ConverterLinePage::AddFieldRow(const QString& label, int field, int row)
{
    AddPlainLabel(*this, 0, label, kLabelX, rowY(row), kLabelW, kRowH);
    auto* edit = AddControl(field, new CFrameEdit, kValueX, rowY(row), kValueW, kRowH);
    edit->setReadOnly(true);
}

CTransSetE1ToData1Dlg::CTransSetE1ToData1Dlg(ConverterSettingsPort* engine, QWidget* parent)
    : ConverterLinePage(kTemplate, {M::kLineInterface, M::kLineCode, M::kFrameType, M::kSlots, M::kClkEdge, M::kRxClk},
                        *engine, parent)
{
    AddRow(QStringLiteral("Интерфейс Е1"), M::kLineInterface, 0);
    AddRow(QStringLiteral("Кодирование E1"), M::kLineCode, 1);
    AddFieldRow(QStringLiteral("Синхронизация\nпередатчика Е1"), M::kE1TxClk, 2);
    AddRow(QStringLiteral("Структура\nцикла"), M::kFrameType, 3);
    AddRow(QStringLiteral("Тайм слоты"), M::kSlots, 4);
    AddRow(QStringLiteral("Синхронизация\nпередатчика"), M::kRxClk, 5);
    AddRow(QStringLiteral("Фронт синхро-импульса"), M::kClkEdge, 6);
}

CTransSetDataToE11Dlg::CTransSetDataToE11Dlg(ConverterSettingsPort* engine, QWidget* parent)
    : ConverterLinePage(kTemplate,
                        {M::kLineInterface, M::kLineCode, M::kFrameType, M::kSlots, M::kClkEdge, M::kSpeedN}, *engine,
                        parent)
{
    AddFieldRow(QStringLiteral("Синхронизация\nпередатчика"), M::kTxClk, 0);
    AddRow(QStringLiteral("Фронт синхро-импульса"), M::kClkEdge, 1);
    AddRow(QStringLiteral("Скорость пер-едачи данных"), M::kSpeedN, 2);
    AddFieldRow(QStringLiteral("Полоса"), M::kBandwidth, 3);
    AddRow(QStringLiteral("Интерфейс Е1"), M::kLineInterface, 4);
    AddRow(QStringLiteral("Кодирование E1"), M::kLineCode, 5);
    AddRow(QStringLiteral("Структура\nцикла"), M::kFrameType, 6);
    AddRow(QStringLiteral("Тайм слоты"), M::kSlots, 7);
}

CTransSetE1ToG703Dlg::CTransSetE1ToG703Dlg(ConverterSettingsPort* engine, QWidget* parent)
    : ConverterLinePage(kTemplate, {M::kLineInterface, M::kLineCode, M::kFrameType, M::kSlots, M::kOctet}, *engine,
                        parent)
{
    AddRow(QStringLiteral("Интерфейс Е1"), M::kLineInterface, 0);
    AddRow(QStringLiteral("Кодирование E1"), M::kLineCode, 1);
    AddFieldRow(QStringLiteral("Синхронизация\nпередатчика Е1"), M::kG703E1TxClk, 2);
    AddRow(QStringLiteral("Структура\nцикла"), M::kFrameType, 3);
    AddRow(QStringLiteral("Тайм слоты"), M::kSlots, 4);
    AddRow(QStringLiteral("Октет времени"), M::kOctet, 5);
    AddFieldRow(QStringLiteral("длина блока"), M::kG703BlockTx, 6);
}

CTransSetG703ToE1Dlg::CTransSetG703ToE1Dlg(ConverterSettingsPort* engine, QWidget* parent)
    : ConverterLinePage(kTemplate, {M::kLineInterface, M::kLineCode, M::kFrameType, M::kSlots, M::kOctet}, *engine,
                        parent)
{
    AddFieldRow(QStringLiteral("Скорость пер-едачи данных"), M::kG703Rate, 0);
    AddFieldRow(QStringLiteral("Синхронизация\nпередатчика"), M::kG703TxClk, 1);
    AddRow(QStringLiteral("Октет времени"), M::kOctet, 2);
    AddFieldRow(QStringLiteral("длина блока"), M::kG703BlockRx, 3);
    AddRow(QStringLiteral("Интерфейс Е1"), M::kLineInterface, 4);
    AddRow(QStringLiteral("Кодирование E1"), M::kLineCode, 5);
    AddRow(QStringLiteral("Структура\nцикла"), M::kFrameType, 6);
    AddRow(QStringLiteral("Тайм слоты"), M::kSlots, 7);
}

// --- The pattern and error page ---

CTranslateSetEx1Dlg::CTranslateSetEx1Dlg(ConverterSettingsPort* engine, QWidget* parent)
    : EditorModelPage(kTemplate, {P::kPattern, P::kInversion, P::kResolution, P::kErrorInsert}, parent),
      model_(*engine)
{
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Тестовая\nпоследоват-\nельность"), kLabelX, rowY(0), kLabelW, 26);
    AddButton(P::kPattern, QString(), kValueX, rowY(0) + 5, kValueW, kRowH);
    AddPlainLabel(*this, 0, QStringLiteral("Инверсия"), kLabelX, rowY(1) + 12, kLabelW, kRowH);
    AddButton(P::kInversion, QString(), kValueX, rowY(1) + 12, kValueW, kRowH);
    AddPlainLabel(*this, 0, QStringLiteral("Стандарт"), kLabelX, rowY(2) + 12, kLabelW, kRowH);
    AddControl(P::kStandard, new CFrameEdit, kValueX, rowY(2) + 12, kValueW, kRowH)->setReadOnly(true);
    AddPlainLabel(*this, 0, QStringLiteral("Добавить\nошибку"), kLabelX, rowY(3) + 12, kLabelW, 24);
    AddButton(P::kErrorInsert, QString(), kValueX, rowY(3) + 16, kValueW, kRowH);
    AddPlainLabel(*this, 0, QStringLiteral("Тип ошибки"), kLabelX, rowY(4) + 20, kLabelW, kRowH);
    AddControl(P::kErrorType, new CFrameEdit, kValueX, rowY(4) + 20, kValueW, kRowH)->setReadOnly(true);
    AddPlainLabel(*this, 0, QStringLiteral("Разрешение"), kLabelX, rowY(5) + 20, kLabelW, kRowH);
    AddButton(P::kResolution, QString(), kValueX, rowY(5) + 20, kValueW, kRowH);
}

// --- The start page ---

CTranslateSetEx4Dlg::CTranslateSetEx4Dlg(ConverterSettingsPort* /*engine*/, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {StartSettingsEditor::kStartTypeId, StartSettingsEditor::kTestLengthId,
                       StartSettingsEditor::kStartTimeId},
                      parent)
{
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Тип запуска"), kLabelX, rowY(0), kLabelW, kRowH);
    AddButton(StartSettingsEditor::kStartTypeId, QString(), kValueX, rowY(0), kValueW, kRowH);
    AddPlainLabel(*this, 0, QStringLiteral("Время"), kLabelX, rowY(1), kLabelW, kRowH);
    AddButton(StartSettingsEditor::kTestLengthId, QString(), kValueX, rowY(1), kValueW, kRowH);
    AddPlainLabel(*this, 0, QStringLiteral("Запуск"), kLabelX, rowY(2) + 6, kLabelW, kRowH);
    // Date and time on two lines.
    AddButton(StartSettingsEditor::kStartTimeId, QString(), kValueX, rowY(2), kValueW, 28);
}

// --- The wizard's pages ---

int ConverterSettingPages::DirectionTemplate(std::uint8_t direction)
{
    switch (direction) {
    case CDataConverterFunction::kE1ToData:
        return CTransSetE1ToData1Dlg::kTemplate;
    case CDataConverterFunction::kDataToE1:
        return CTransSetDataToE11Dlg::kTemplate;
    case CDataConverterFunction::kE1ToG703:
        return CTransSetE1ToG703Dlg::kTemplate;
    case CDataConverterFunction::kG703ToE1:
        return CTransSetG703ToE1Dlg::kTemplate;
    default:
        return 0;
    }
}

ConverterSettingPages::ConverterSettingPages(ConverterSettingsPort& engine, std::uint8_t direction,
                                             SetupPopups* popups)
{
    std::unique_ptr<EditorModelPage> first;
    switch (direction) {
    case CDataConverterFunction::kE1ToData:
        first = std::make_unique<CTransSetE1ToData1Dlg>(&engine);
        break;
    case CDataConverterFunction::kDataToE1:
        first = std::make_unique<CTransSetDataToE11Dlg>(&engine);
        break;
    case CDataConverterFunction::kE1ToG703:
        first = std::make_unique<CTransSetE1ToG703Dlg>(&engine);
        break;
    case CDataConverterFunction::kG703ToE1:
        first = std::make_unique<CTransSetG703ToE1Dlg>(&engine);
        break;
    default:
        return;
    }
    // Each page reads the engine as it is made: the pattern page and the
    // start page after the direction page, as the wizard shows them.
    pages_.push_back(std::move(first));
    pages_.push_back(std::make_unique<CTranslateSetEx1Dlg>(&engine));
    pages_.push_back(std::make_unique<CTranslateSetEx4Dlg>(&engine));
    if (popups) {
        for (auto& p : pages_)
            p->SetPopups(popups);
    }
}

ConverterSettingPages::~ConverterSettingPages() = default;

QList<HhDialog*> ConverterSettingPages::InOrder() const
{
    QList<HhDialog*> list;
    for (const auto& p : pages_)
        list << p.get();
    return list;
}
