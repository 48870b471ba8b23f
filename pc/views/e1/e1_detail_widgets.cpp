/*
 * Builds the Qt side of the detail windows' common frame: BuildFrame turns a QDialog into a
 * fixed-size sky-blue window with a two-button tool bar and returns those controls together with
 * the body layout the window fills. Caption/value label pairs are created from PairDef tables and
 * given only object names; FindLabel, SetPairCaptions and ClearValueLabels later find them again
 * by those names, so the names in the tables are what connects building to filling. MakeSlotGrid
 * creates one item per cell up front, and FillSlotGrid then only sets their texts. WaitCursor
 * pushes the override cursor when it is constructed and pops it when it is destroyed.
 */
#include "e1_detail_widgets.h"
#include "view_colours.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace e1_frame {

namespace {

constexpr int kSlotCell = 15;
// The one wider column: 31 columns of 15 pixels plus this 16-pixel one give a content width of 481
// pixels.
constexpr int kWideSlotColumn = 26;

// The parent must not be null, because its style supplies the icon; every tool-bar button gets the
// same fixed 81 x 39 size.
QToolButton* toolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(81, 39);
    return b;
}

} // namespace

FrameControls BuildFrame(QDialog* form, int clientWidth, int clientHeight)
{
    // CustomizeWindowHint with only the title, system-menu and close hints leaves the minimise and
    // maximise boxes off the border.
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    form->setFixedSize(clientWidth, clientHeight);
    form->setSizeGripEnabled(false);
    QPalette pal = form->palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    form->setPalette(pal);
    // Without auto-fill the Window colour set in the palette is not painted behind the children.
    form->setAutoFillBackground(true);
    // The small dialog font the family's layout was drawn for.
    QFont font = form->font();
    font.setPixelSize(11);
    form->setFont(font);

    // The outer layout is installed on the form: the tool bar goes on top and the body is added
    // with stretch 1, so the body takes all the remaining height.
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(4, 2, 4, 4);
    outer->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(0);
    FrameControls frame;
    frame.btnreport = toolButton(form, "btnreport", QStyle::SP_FileDialogDetailedView);
    frame.btnExit = toolButton(form, "btnExit", QStyle::SP_ArrowBack);
    bar->addWidget(frame.btnreport);
    bar->addWidget(frame.btnExit);
    bar->addStretch(1);
    outer->addLayout(bar);
    frame.body = new QVBoxLayout;
    outer->addLayout(frame.body, 1);
    // Setting the button texts here means the returned controls are ready to show without a
    // separate call.
    RetranslateFrame(frame);
    return frame;
}

// Both buttons must be non-null, as they are in a frame returned by BuildFrame; a
// default-constructed FrameControls holds null pointers.
void RetranslateFrame(const FrameControls& frame)
{
    frame.btnreport->setText(QCoreApplication::translate("E1DetailFrame", "Отчет"));
    frame.btnExit->setText(QCoreApplication::translate("E1DetailFrame", "Назад"));
}

void CentreOnScreen(QWidget* form)
{
    // frameGeometry includes the window border, so the whole window is centred; a widget with no
    // screen is left where it is.
    if (const QScreen* screen = form->screen()) {
        QRect r = form->frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        form->move(r.topLeft());
    }
}

// Each pair uses two grid columns, so col 2 puts its caption at column 4 and its value at column
// 5. The labels are created empty; a caption alone (null txt) takes only the first column.
void AddPairs(QWidget* parent, QGridLayout* grid, std::span<const PairDef> pairs)
{
    for (const PairDef& p : pairs) {
        auto* caption = new QLabel(parent);
        caption->setObjectName(QString::fromLatin1(p.lbl));
        grid->addWidget(caption, p.row, 2 * p.col);
        if (p.txt) {
            auto* value = new QLabel(parent);
            value->setObjectName(QString::fromLatin1(p.txt));
            value->setTextInteractionFlags(Qt::NoTextInteraction);
            grid->addWidget(value, p.row, 2 * p.col + 1);
        }
    }
}

QWidget* MakePairSheet(QWidget* parent, const char* name, std::span<const PairDef> pairs)
{
    auto* sheet = new QWidget(parent);
    sheet->setObjectName(QString::fromLatin1(name));
    auto* outer = new QVBoxLayout(sheet);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    AddPairs(sheet, grid, pairs);
    outer->addLayout(grid);
    // The stretch below the grid keeps the pairs at the top of the sheet.
    outer->addStretch(1);
    return sheet;
}

QWidget* AddPairSheet(QTabWidget* tabs, const char* name, std::span<const PairDef> pairs)
{
    QWidget* sheet = MakePairSheet(tabs, name, pairs);
    tabs->addTab(sheet, QString());
    return sheet;
}

void SetPairCaptions(QWidget* form, const char* context, std::span<const PairDef> pairs)
{
    // Pairs with a null caption, and names with no matching label under the form, are skipped
    // without error.
    for (const PairDef& p : pairs)
        if (p.caption)
            if (QLabel* l = FindLabel(form, p.lbl))
                l->setText(QCoreApplication::translate(context, p.caption));
}

QLabel* FindLabel(const QWidget* form, const char* name)
{
    // findChild searches the form recursively, so labels on tab pages are found too; it returns
    // null when no label has the name.
    return form->findChild<QLabel*>(QString::fromLatin1(name));
}

void ClearValueLabels(QWidget* form)
{
    // Only the name prefix decides: every QLabel under the form whose name starts with "txt" is
    // cleared, while caption labels ("lbl...") keep their text.
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("txt")))
            l->clear();
}

void SetCell(QLabel* caption, QLabel* value, const Cell& cell)
{
    caption->setText(cell.caption);
    value->setText(cell.value);
}

void SetCellVisible(QLabel* caption, QLabel* value, bool visible)
{
    caption->setVisible(visible);
    value->setVisible(visible);
}

QTableWidget* MakeSlotGrid(QWidget* parent, const QString& toolTip, int rows)
{
    auto* grid = new QTableWidget(rows, kSlotColumns, parent);
    grid->setObjectName(QStringLiteral("slotGrid"));
    // Sections may be narrower than the style's default minimum: cells are 15 pixels.
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setShowGrid(true);
    grid->setToolTip(toolTip);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, kMoneyGreen);
    grid->setPalette(pal);
    QFont f = grid->font();
    // Two-digit timeslot numbers fit a 15-pixel cell only small and unelided.
    f.setPixelSize(8);
    grid->setFont(f);
    grid->setTextElideMode(Qt::ElideNone);
    int width = 0;
    for (int c = 0; c < kSlotColumns; ++c) {
        const int w = c == kWideSlotColumn ? kSlotCell + 1 : kSlotCell;
        grid->setColumnWidth(c, w);
        width += w;
    }
    for (int r = 0; r < rows; ++r)
        grid->setRowHeight(r, kSlotCell);
    // The frame width counts on both sides; with scroll bars off, the fixed size is then exactly
    // the cells plus the border, for example 481 + frame by 45 + frame for three rows.
    const int frame = 2 * grid->frameWidth();
    grid->setFixedSize(width + frame, rows * kSlotCell + frame);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kSlotColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            // Enabled only: the cells can be neither selected nor edited.
            item->setFlags(Qt::ItemIsEnabled);
            // Row 0 is the fixed header row.
            if (r == 0)
                item->setBackground(grid->palette().color(QPalette::Button));
            grid->setItem(r, c, item);
        }
    return grid;
}

void FillSlotGrid(QTableWidget* grid, const SlotGrid& cells)
{
    // A grid made with fewer than three rows takes only the first rows of the cells; each item
    // must already exist, as MakeSlotGrid ensures.
    const int rows = std::min(grid->rowCount(), kSlotRows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kSlotColumns; ++c)
            grid->item(r, c)->setText(cells[r][c]);
}

WaitCursor::WaitCursor()
{
    // Override cursors stack, so nested WaitCursor objects each pop only the cursor they pushed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace e1_frame
