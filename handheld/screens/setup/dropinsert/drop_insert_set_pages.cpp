/*
 * Builds the five drop and insert setting pages and the list the settings wizard runs. Each page
 * class lays out its rows on a fixed grid with AddRow or AddFieldRow and hands its button ids to
 * EditorModelPage. A DropInsertSetModel for the page's template supplies the captions and handles
 * presses. The insert and drop pages move the octet row onto a datacom-only row after
 * initialisation, so the G.703 and datacom layouts share one place. DropInsertSettingPages creates
 * and owns one page per known template id, in the given order.
 */
#include "drop_insert_set_pages.h"

#include "CColorLabel.h"
#include "CFrameEdit.h"
#include "page_controls.h"

#include <QLabel>

namespace {

// The grid is in template units: labels on the left, value buttons on the right, one row every 20
// units.
constexpr int kLabelX = 2, kLabelW = 60, kValueX = 62, kValueW = 74, kRowH = 16, kStep = 20;

int rowY(int row)
{
    // Example: row 3 starts at 3 + 20 * 3 = 63.
    return 3 + kStep * row;
}

} // namespace

DropInsertSetPage::DropInsertSetPage(int templateId, std::initializer_list<int> buttons,
                                     DropInsertSettingsPort& engine, QWidget* parent)
    : EditorModelPage(templateId, buttons, parent), model_(engine, templateId)
{
    // Every page uses this size unless its constructor sets another.
    SetTemplateSize(140, 173);
}

DropInsertSetPage::~DropInsertSetPage() = default;

bool DropInsertSetPage::OnInitDialog()
{
    // Subclasses call this first and then adjust the layout.
    return EditorModelPage::OnInitDialog();
}

void DropInsertSetPage::AddRow(int labelId, const QString& label, int button, int y)
{
    // Word wrap lets two-line labels fit into one row.
    auto* l = AddControl(labelId, new CStaticText(label), kLabelX, y, kLabelW, kRowH);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    AddButton(button, QString(), kValueX, y, kValueW, kRowH);
}

void DropInsertSetPage::AddFieldRow(int labelId, const QString& label, int field, int y)
{
    AddPlainLabel(*this, labelId, label, kLabelX, y, kLabelW, kRowH);
    auto* edit = AddControl(field, new CFrameEdit, kValueX, y, kValueW, kRowH);
    edit->setReadOnly(true);
}

// fromLabel and fromButton are the datacom row that the octet row takes over. The two rows then
// overlap, and ShowEditorControls applies the model's visibility, so only one set shows.
void DropInsertSetPage::ApplyTributaryLayout(int fromLabel, int fromButton)
{
    const std::pair<int, int> moves[] = {{DropInsertSetModel::kOctetLabel, fromLabel},
                                         {DropInsertSetModel::kOctet, fromButton}};
    for (auto [moved, place] : moves) {
        QWidget* w = GetDlgItem(moved);
        QWidget* target = GetDlgItem(place);
        // A missing widget skips that move and leaves it where it was laid out.
        if (w && target) {
            // Both are children of the page: their geometry is in its client area.
            w->setGeometry(target->geometry());
            w->update();
        }
    }
    ShowEditorControls(*this, model_.Controls());
}

// --- The five pages ---

CInsertSetExDlg::CInsertSetExDlg(DropInsertSettingsPort* engine, QWidget* parent)
    : DropInsertSetPage(kTemplate,
                        {DropInsertSetModel::kLineInterface, DropInsertSetModel::kLineCode,
                         DropInsertSetModel::kE1TxClk, DropInsertSetModel::kFrameType,
                         DropInsertSetModel::kSlots, DropInsertSetModel::kDataRxClk,
                         DropInsertSetModel::kEdge, DropInsertSetModel::kOctet},
                        *engine, parent)
{
    // Rows 5 to 7 are the receive clock, edge and octet rows. OnInitDialog moves the octet row
    // onto row 5.
    AddRow(0, QStringLiteral("Интерфейс Е1"), DropInsertSetModel::kLineInterface, rowY(0));
    AddRow(0, QStringLiteral("Кодирование E1"), DropInsertSetModel::kLineCode, rowY(1));
    AddRow(0, QStringLiteral("Синхронизация \nпередатчика Е1"), DropInsertSetModel::kE1TxClk, rowY(2));
    AddRow(0, QStringLiteral("Структура \nцикла"), DropInsertSetModel::kFrameType, rowY(3));
    AddRow(0, QStringLiteral("Ввод ТС"), DropInsertSetModel::kSlots, rowY(4));
    AddRow(DropInsertSetModel::kDataRxClkLabel, QStringLiteral("От приема"), DropInsertSetModel::kDataRxClk,
           rowY(5));
    AddRow(DropInsertSetModel::kEdgeLabel, QStringLiteral("Фронт синхро-импульса"), DropInsertSetModel::kEdge,
           rowY(6));
    AddRow(DropInsertSetModel::kOctetLabel, QStringLiteral("Октет времени"), DropInsertSetModel::kOctet,
           rowY(7));
}

bool CInsertSetExDlg::OnInitDialog()
{
    DropInsertSetPage::OnInitDialog();
    ApplyTributaryLayout(DropInsertSetModel::kDataRxClkLabel, DropInsertSetModel::kDataRxClk);
    return true;
}

CDropSetExDlg::CDropSetExDlg(DropInsertSettingsPort* engine, QWidget* parent)
    : DropInsertSetPage(kTemplate,
                        {DropInsertSetModel::kLineInterface, DropInsertSetModel::kLineCode,
                         DropInsertSetModel::kFrameType, DropInsertSetModel::kSlots,
                         DropInsertSetModel::kEdge, DropInsertSetModel::kOctet},
                        *engine, parent)
{
    AddRow(0, QStringLiteral("Интерфейс Е1"), DropInsertSetModel::kLineInterface, rowY(0));
    AddRow(0, QStringLiteral("Кодирование E1"), DropInsertSetModel::kLineCode, rowY(1));
    AddRow(0, QStringLiteral("Структура \nцикла"), DropInsertSetModel::kFrameType, rowY(2));
    AddRow(0, QStringLiteral("Вывод ТС"), DropInsertSetModel::kSlots, rowY(3));
    AddRow(DropInsertSetModel::kEdgeLabel, QStringLiteral("Фронт синхро-импульса"), DropInsertSetModel::kEdge,
           rowY(4));
    AddRow(DropInsertSetModel::kOctetLabel, QStringLiteral("Октет времени"), DropInsertSetModel::kOctet,
           rowY(5));
}

bool CDropSetExDlg::OnInitDialog()
{
    DropInsertSetPage::OnInitDialog();
    // On the drop page the octet row takes the edge row's place.
    ApplyTributaryLayout(DropInsertSetModel::kEdgeLabel, DropInsertSetModel::kEdge);
    return true;
}

CDropInsertSetEx2Dlg::CDropInsertSetEx2Dlg(DropInsertSettingsPort* engine, QWidget* parent)
    : DropInsertSetPage(kTemplate,
                        {DropInsertSetModel::kLineInterface, DropInsertSetModel::kLineCode,
                         DropInsertSetModel::kE1TxClk, DropInsertSetModel::kFrameType,
                         DropInsertSetModel::kSlots, DropInsertSetModel::kDropSlots,
                         DropInsertSetModel::kDataRxClk, DropInsertSetModel::kEdge},
                        *engine, parent)
{
    // Both timeslot rows are here. With no octet row, this page needs no layout change.
    AddRow(0, QStringLiteral("Интерфейс Е1"), DropInsertSetModel::kLineInterface, rowY(0));
    AddRow(0, QStringLiteral("Кодирование E1"), DropInsertSetModel::kLineCode, rowY(1));
    AddRow(0, QStringLiteral("Синхронизация \nпередатчика Е1"), DropInsertSetModel::kE1TxClk, rowY(2));
    AddRow(0, QStringLiteral("Структура \nцикла"), DropInsertSetModel::kFrameType, rowY(3));
    AddRow(0, QStringLiteral("Ввод ТС"), DropInsertSetModel::kSlots, rowY(4));
    AddRow(0, QStringLiteral("Вывод ТС"), DropInsertSetModel::kDropSlots, rowY(5));
    AddRow(DropInsertSetModel::kDataRxClkLabel, QStringLiteral("От приема"), DropInsertSetModel::kDataRxClk,
           rowY(6));
    AddRow(DropInsertSetModel::kEdgeLabel, QStringLiteral("Фронт синхро-импульса"), DropInsertSetModel::kEdge,
           rowY(7));
}

CDropInsertSetEx4Dlg::CDropInsertSetEx4Dlg(DropInsertSettingsPort* engine, QWidget* parent)
    : DropInsertSetPage(kTemplate, {DropInsertSetModel::kTxOutEdge}, *engine, parent)
{
    // The second combined page uses its own size.
    SetTemplateSize(135, 175);
    // A read-only field whose fixed caption the model writes; only the edge row below is a button.
    AddFieldRow(1370, QStringLiteral("Синхронизация\nпередатчика"), DropInsertSetModel::kDatacomTxClk,
                rowY(0));
    AddRow(1479, QStringLiteral("Фронт синхро-импульса"), DropInsertSetModel::kTxOutEdge, rowY(1));
}

CDropInsertSetEx3Dlg::CDropInsertSetEx3Dlg(DropInsertSettingsPort* engine, QWidget* parent)
    : DropInsertSetPage(kTemplate,
                        {DropInsertSetModel::kLineInterface, DropInsertSetModel::kLineCode,
                         DropInsertSetModel::kE1TxClk, DropInsertSetModel::kFrameType,
                         DropInsertSetModel::kSlots, DropInsertSetModel::kDropSlots,
                         DropInsertSetModel::kOctetG703},
                        *engine, parent)
{
    AddRow(0, QStringLiteral("Интерфейс Е1"), DropInsertSetModel::kLineInterface, rowY(0));
    AddRow(0, QStringLiteral("Кодирование E1"), DropInsertSetModel::kLineCode, rowY(1));
    AddRow(0, QStringLiteral("Синхронизация \nпередатчика Е1"), DropInsertSetModel::kE1TxClk, rowY(2));
    AddRow(0, QStringLiteral("Структура \nцикла"), DropInsertSetModel::kFrameType, rowY(3));
    AddRow(0, QStringLiteral("Ввод ТС"), DropInsertSetModel::kSlots, rowY(4));
    AddRow(0, QStringLiteral("Вывод ТС"), DropInsertSetModel::kDropSlots, rowY(5));
    // The G.703 combined page has its own octet button id, shown from the same octet_.
    AddRow(1371, QStringLiteral("Октет времени"), DropInsertSetModel::kOctetG703, rowY(6));
    AddFieldRow(1491, QStringLiteral("Синхронизация\nпередатчика"), DropInsertSetModel::kG703TxClk, rowY(7));
}

// --- The wizard's pages ---

DropInsertSettingPages::DropInsertSettingPages(DropInsertSettingsPort& engine, const std::vector<int>& templates,
                                               SetupPopups* popups)
{
    for (int t : templates) {
        std::unique_ptr<DropInsertSetPage> page;
        switch (t) {
        case DropInsertSetModel::kInsertPage:
            page = std::make_unique<CInsertSetExDlg>(&engine);
            break;
        case DropInsertSetModel::kDropPage:
            page = std::make_unique<CDropSetExDlg>(&engine);
            break;
        case DropInsertSetModel::kBothPage:
            page = std::make_unique<CDropInsertSetEx2Dlg>(&engine);
            break;
        case DropInsertSetModel::kBothSecondPage:
            page = std::make_unique<CDropInsertSetEx4Dlg>(&engine);
            break;
        case DropInsertSetModel::kBothG703Page:
            page = std::make_unique<CDropInsertSetEx3Dlg>(&engine);
            break;
        default:
            // Template ids without a page class add no page.
            continue;
        }
        // Without injected pop-ups each page keeps its own.
        if (popups)
            page->SetPopups(popups);
        pages_.push_back(std::move(page));
    }
}

// The wizard gets raw pointers, which stay valid only while this object lives.
QList<HhDialog*> DropInsertSettingPages::InOrder() const
{
    QList<HhDialog*> list;
    for (const auto& p : pages_)
        list << p.get();
    return list;
}
