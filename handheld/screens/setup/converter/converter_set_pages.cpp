/*
 * Builds the widgets of the converter wizard's pages and the set that owns them. Each page places
 * label and value rows on a fixed 140 by 173 grid. The value buttons start with no caption, and
 * the read-only fields start empty; the page's model fills both later, and only the model reads
 * and writes the engine. ConverterSettingPages picks the direction page from the direction code
 * and appends the pattern page and the start page. When pop-ups are given it points every page at
 * them. It keeps ownership of the pages, while InOrder lends raw pointers in display order.
 */
#include "converter_set_pages.h"

#include "CColorLabel.h"
#include "CDataConverterFunction.h"
#include "CFrameEdit.h"
#include "page_controls.h"

#include <QLabel>

namespace {

using P = ConverterPatternModel;

// There are two columns. Labels run from x 2 over 60 pixels, and values start at x 62, where the
// labels end, and run over 74 pixels to 136, inside the 140-wide page. Rows are 16 high on a
// 20-pixel pitch, which leaves a 4-pixel gap between them.
constexpr int kConverterLabelX = 2, kConverterLabelW = 60, kConverterValueX = 62, kConverterValueW = 74,
              kConverterRowH = 16, kConverterStep = 20;

int converterRowY(int row)
{
    // Row 0 starts at y 3. Row 7, the last on the eight-row pages, starts at 143 and ends at 159,
    // inside the 173-high page; a ninth row would span 163 to 179 and would not fit.
    return 3 + kConverterStep * row;
}

} // namespace

// --- The direction pages ---

ConverterLinePage::ConverterLinePage(int templateId, std::initializer_list<int> buttons, ConverterSettingsPort& engine,
                                     QWidget* parent)
    : EditorModelPage(templateId, buttons, parent), model_(engine, templateId)
{
    // Every direction page gets this size, and its rows come from converterRowY, so the grid
    // constants above must keep the last row inside it.
    SetTemplateSize(140, 173);
}

ConverterLinePage::~ConverterLinePage() = default;

// The label gets id 0, so it answers no command. The value button has no caption until the model's
// control states are copied onto it.
void ConverterLinePage::AddRow(const QString& label, int button, int row)
{
    auto* l = AddControl(0, new CStaticText(label), kConverterLabelX, converterRowY(row), kConverterLabelW,
                         kConverterRowH);
    l->setTextFormat(Qt::PlainText);
    // Word wrap lets a caption with an embedded newline, or a long one, break over lines within
    // the 60-pixel column.
    l->setWordWrap(true);
    AddButton(button, QString(), kConverterValueX, converterRowY(row), kConverterValueW, kConverterRowH);
}

// This uses the same layout as AddRow, but the value is a read-only edit under the field's id. The
// model can put text there, the user cannot change it, and the id is not among the page's buttons.
void ConverterLinePage::AddFieldRow(const QString& label, int field, int row)
{
    AddPlainLabel(*this, 0, label, kConverterLabelX, converterRowY(row), kConverterLabelW, kConverterRowH);
    auto* edit = AddControl(field, new CFrameEdit, kConverterValueX, converterRowY(row), kConverterValueW,
                            kConverterRowH);
    edit->setReadOnly(true);
}

// The id list handed to the base names the value buttons the page answers. Every button placed
// with AddRow is in it, and the read-only fields are not. The list order need not match the row
// order: here kRxClk sits above kClkEdge.
CTransSetE1ToData1Dlg::CTransSetE1ToData1Dlg(ConverterSettingsPort* engine, QWidget* parent)
    : ConverterLinePage(kTemplate,
                        {ConverterLineModel::kLineInterface, ConverterLineModel::kLineCode,
                         ConverterLineModel::kFrameType, ConverterLineModel::kSlots,
                         ConverterLineModel::kClkEdge, ConverterLineModel::kRxClk},
                        *engine, parent)
{
    AddRow(QStringLiteral("Интерфейс Е1"), ConverterLineModel::kLineInterface, 0);
    AddRow(QStringLiteral("Кодирование E1"), ConverterLineModel::kLineCode, 1);
    AddFieldRow(QStringLiteral("Синхронизация\nпередатчика Е1"), ConverterLineModel::kE1TxClk, 2);
    AddRow(QStringLiteral("Структура\nцикла"), ConverterLineModel::kFrameType, 3);
    AddRow(QStringLiteral("Тайм слоты"), ConverterLineModel::kSlots, 4);
    AddRow(QStringLiteral("Синхронизация\nпередатчика"), ConverterLineModel::kRxClk, 5);
    AddRow(QStringLiteral("Фронт синхро-импульса"), ConverterLineModel::kClkEdge, 6);
}

// The data side comes first in rows 0-3 (transmit clock, edge, N, bandwidth), then the E1 side in
// rows 4-7.
CTransSetDataToE11Dlg::CTransSetDataToE11Dlg(ConverterSettingsPort* engine, QWidget* parent)
    : ConverterLinePage(kTemplate,
                        {ConverterLineModel::kLineInterface, ConverterLineModel::kLineCode,
                         ConverterLineModel::kFrameType, ConverterLineModel::kSlots,
                         ConverterLineModel::kClkEdge, ConverterLineModel::kSpeedN},
                        *engine, parent)
{
    AddFieldRow(QStringLiteral("Синхронизация\nпередатчика"), ConverterLineModel::kTxClk, 0);
    AddRow(QStringLiteral("Фронт синхро-импульса"), ConverterLineModel::kClkEdge, 1);
    AddRow(QStringLiteral("Скорость пер-едачи данных"), ConverterLineModel::kSpeedN, 2);
    AddFieldRow(QStringLiteral("Полоса"), ConverterLineModel::kBandwidth, 3);
    AddRow(QStringLiteral("Интерфейс Е1"), ConverterLineModel::kLineInterface, 4);
    AddRow(QStringLiteral("Кодирование E1"), ConverterLineModel::kLineCode, 5);
    AddRow(QStringLiteral("Структура\nцикла"), ConverterLineModel::kFrameType, 6);
    AddRow(QStringLiteral("Тайм слоты"), ConverterLineModel::kSlots, 7);
}

// Unlike the data pages, this page has the octet button and no edge or rate button; row 6 is the
// read-only block length.
CTransSetE1ToG703Dlg::CTransSetE1ToG703Dlg(ConverterSettingsPort* engine, QWidget* parent)
    : ConverterLinePage(kTemplate,
                        {ConverterLineModel::kLineInterface, ConverterLineModel::kLineCode,
                         ConverterLineModel::kFrameType, ConverterLineModel::kSlots,
                         ConverterLineModel::kOctet},
                        *engine, parent)
{
    AddRow(QStringLiteral("Интерфейс Е1"), ConverterLineModel::kLineInterface, 0);
    AddRow(QStringLiteral("Кодирование E1"), ConverterLineModel::kLineCode, 1);
    AddFieldRow(QStringLiteral("Синхронизация\nпередатчика Е1"), ConverterLineModel::kG703E1TxClk, 2);
    AddRow(QStringLiteral("Структура\nцикла"), ConverterLineModel::kFrameType, 3);
    AddRow(QStringLiteral("Тайм слоты"), ConverterLineModel::kSlots, 4);
    AddRow(QStringLiteral("Октет времени"), ConverterLineModel::kOctet, 5);
    AddFieldRow(QStringLiteral("длина блока"), ConverterLineModel::kG703BlockTx, 6);
}

// The G.703 rows come first (rate, transmit clock, octet, block length) and the E1 rows follow,
// eight rows in all down to y 143.
CTransSetG703ToE1Dlg::CTransSetG703ToE1Dlg(ConverterSettingsPort* engine, QWidget* parent)
    : ConverterLinePage(kTemplate,
                        {ConverterLineModel::kLineInterface, ConverterLineModel::kLineCode,
                         ConverterLineModel::kFrameType, ConverterLineModel::kSlots,
                         ConverterLineModel::kOctet},
                        *engine, parent)
{
    AddFieldRow(QStringLiteral("Скорость пер-едачи данных"), ConverterLineModel::kG703Rate, 0);
    AddFieldRow(QStringLiteral("Синхронизация\nпередатчика"), ConverterLineModel::kG703TxClk, 1);
    AddRow(QStringLiteral("Октет времени"), ConverterLineModel::kOctet, 2);
    AddFieldRow(QStringLiteral("длина блока"), ConverterLineModel::kG703BlockRx, 3);
    AddRow(QStringLiteral("Интерфейс Е1"), ConverterLineModel::kLineInterface, 4);
    AddRow(QStringLiteral("Кодирование E1"), ConverterLineModel::kLineCode, 5);
    AddRow(QStringLiteral("Структура\nцикла"), ConverterLineModel::kFrameType, 6);
    AddRow(QStringLiteral("Тайм слоты"), ConverterLineModel::kSlots, 7);
}

// --- The pattern and error page ---

CTranslateSetEx1Dlg::CTranslateSetEx1Dlg(ConverterSettingsPort* engine, QWidget* parent)
    : EditorModelPage(kTemplate, {P::kPattern, P::kInversion, P::kResolution, P::kErrorInsert}, parent),
      model_(*engine)
{
    // Rows sit on the shared grid with extra offsets for the multi-line labels. The three-line
    // pattern label is 26 high (3 to 29), so its button moves down 5 to y 8 and every later row
    // moves down 12. The two-line error label at y 75 is 24 high, so its button goes to 79 and the
    // rows after it move down 20; the last row ends up at 123 to 139.
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Тестовая\nпоследоват-\nельность"), kConverterLabelX,
                  converterRowY(0), kConverterLabelW, 26);
    AddButton(P::kPattern, QString(), kConverterValueX, converterRowY(0) + 5, kConverterValueW,
              kConverterRowH);
    AddPlainLabel(*this, 0, QStringLiteral("Инверсия"), kConverterLabelX, converterRowY(1) + 12,
                  kConverterLabelW, kConverterRowH);
    AddButton(P::kInversion, QString(), kConverterValueX, converterRowY(1) + 12, kConverterValueW,
              kConverterRowH);
    AddPlainLabel(*this, 0, QStringLiteral("Стандарт"), kConverterLabelX, converterRowY(2) + 12,
                  kConverterLabelW, kConverterRowH);
    // AddControl returns the new edit, so it can be made read-only in the same statement.
    AddControl(P::kStandard, new CFrameEdit, kConverterValueX, converterRowY(2) + 12, kConverterValueW,
               kConverterRowH)
        ->setReadOnly(true);
    AddPlainLabel(*this, 0, QStringLiteral("Добавить\nошибку"), kConverterLabelX, converterRowY(3) + 12,
                  kConverterLabelW, 24);
    AddButton(P::kErrorInsert, QString(), kConverterValueX, converterRowY(3) + 16, kConverterValueW,
              kConverterRowH);
    AddPlainLabel(*this, 0, QStringLiteral("Тип ошибки"), kConverterLabelX, converterRowY(4) + 20,
                  kConverterLabelW, kConverterRowH);
    AddControl(P::kErrorType, new CFrameEdit, kConverterValueX, converterRowY(4) + 20, kConverterValueW,
               kConverterRowH)
        ->setReadOnly(true);
    AddPlainLabel(*this, 0, QStringLiteral("Разрешение"), kConverterLabelX, converterRowY(5) + 20,
                  kConverterLabelW, kConverterRowH);
    AddButton(P::kResolution, QString(), kConverterValueX, converterRowY(5) + 20, kConverterValueW,
              kConverterRowH);
}

// --- The start page ---

CTranslateSetEx4Dlg::CTranslateSetEx4Dlg(ConverterSettingsPort* /*engine*/, QWidget* parent)
    : EditorModelPage(kTemplate,
                      {StartSettingsEditor::kStartTypeId, StartSettingsEditor::kTestLengthId,
                       StartSettingsEditor::kStartTimeId},
                      parent)
{
    // The engine argument goes unused, because the start model works on the converter start
    // settings through StartSettingsEditor.
    SetTemplateSize(140, 173);
    AddPlainLabel(*this, 0, QStringLiteral("Тип запуска"), kConverterLabelX, converterRowY(0),
                  kConverterLabelW, kConverterRowH);
    AddButton(StartSettingsEditor::kStartTypeId, QString(), kConverterValueX, converterRowY(0),
              kConverterValueW, kConverterRowH);
    AddPlainLabel(*this, 0, QStringLiteral("Время"), kConverterLabelX, converterRowY(1), kConverterLabelW,
                  kConverterRowH);
    AddButton(StartSettingsEditor::kTestLengthId, QString(), kConverterValueX, converterRowY(1),
              kConverterValueW, kConverterRowH);
    // The label moves down 6 to y 49 so that its middle, 57, meets the middle of the 28-high date
    // and time button, which spans 43 to 71.
    AddPlainLabel(*this, 0, QStringLiteral("Запуск"), kConverterLabelX, converterRowY(2) + 6,
                  kConverterLabelW, kConverterRowH);
    // Date and time on two lines.
    AddButton(StartSettingsEditor::kStartTimeId, QString(), kConverterValueX, converterRowY(2),
              kConverterValueW, 28);
}

// --- The wizard's pages ---

int ConverterSettingPages::DirectionTemplate(std::uint8_t direction)
{
    // This switch must list the same direction codes as the constructor's switch. A code known to
    // one and not the other would give a template with no page, or a page whose template is
    // reported as 0.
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
    // An unknown direction returns before anything is pushed, so pages_ stays empty and InOrder
    // yields an empty list.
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
    // With no pop-ups, SetPopups is never called and each page keeps its own default.
    if (popups) {
        for (auto& p : pages_)
            p->SetPopups(popups);
    }
}

// This deletes the pages, so any list InOrder returned holds dangling pointers afterwards.
ConverterSettingPages::~ConverterSettingPages() = default;

QList<HhDialog*> ConverterSettingPages::InOrder() const
{
    // The pointers are non-owning and come in the order pages_ was filled: the direction page,
    // then 265, then 266.
    QList<HhDialog*> list;
    for (const auto& p : pages_)
        list << p.get();
    return list;
}
