/*
 * Puts the workbook of a TCell model on screen and paper. A canvas inside a scroll area paints the
 * current sheet through the shared painter, and a tab bar below mirrors the sheets. Every change
 * the model signals re-syncs the tabs and resizes the canvas. Typing or a double click opens one
 * editor at a time over a cell's merged block. commitEdit writes the editor's text back through
 * SetCellText, and closeEditor drops it. Printing and preview share one lazily made printer, and
 * the exports go through a replaceable file chooser.
 */
#include "cell_view.h"

#include "message_box.h"
#include "sheet_painter.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace qv::wb {

// The current sheet, drawn by the shared painter, with the selected cell framed.
class SheetCanvas : public QWidget {
  public:
    // Strong focus lets the canvas take keys after a click or Tab. The opaque flag holds because
    // paintEvent fills the whole rect first.
    explicit SheetCanvas(TCellView* view) : QWidget(view), view_(view)
    {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void updateSize()
    {
        // Hidden rows count as 0 pixels here. A missing sheet gives an invalid QSize, and an empty
        // sheet gives zero, so expandedTo keeps the fixed size at least 1 x 1.
        const QSize size = sheetPixels(view_->cell(), view_->cell().GetCurrentSheet());
        setFixedSize(size.expandedTo(QSize(1, 1)));
        update();
    }

    // Walks the widths until the next edge passes the point, e.g. widths 64,64 and x = 100 give
    // column 1. A hidden row has height 0, so the row loop always steps past it. A point beyond
    // the last column or row gives (-1, -1).
    QPoint cellAt(QPoint pos) const
    {
        const Sheet* s = view_->cell().sheet(view_->cell().GetCurrentSheet());
        if (!s)
            return {-1, -1};
        int col = 0, row = 0;
        for (int x = 0; col < s->columns() && x + s->widths[static_cast<std::size_t>(col)] <= pos.x(); ++col)
            x += s->widths[static_cast<std::size_t>(col)];
        for (int y = 0; row < s->rows() && y + s->shownHeight(row) <= pos.y(); ++row)
            y += s->shownHeight(row);
        if (col >= s->columns() || row >= s->rows())
            return {-1, -1};
        // A click on a merged block means its first cell.
        return view_->cell().blockAt(col, row, view_->cell().GetCurrentSheet()).topLeft();
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        const TCell& c = view_->cell();
        paintSheet(p, c, c.GetCurrentSheet());
        p.setPen(QPen(palette().highlight().color(), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(
            blockPixels(c, c.GetCurrentSheet(), c.selectedColumn(), c.selectedRow()).adjusted(1, 1, -1, -1));
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // A click outside the cells selects nothing.
        const QPoint at = cellAt(e->position().toPoint());
        if (at.x() >= 0)
            view_->cell().SelectCell(at.x(), at.y());
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        const QPoint at = cellAt(e->position().toPoint());
        if (at.x() >= 0)
            view_->editCell(at.x(), at.y());
    }

    // Left and Right pass col ± 1 unchecked to SelectCell. Up and Down skip hidden rows. Return,
    // Enter and F2 open the editor on the selection.
    void keyPressEvent(QKeyEvent* e) override
    {
        TCell& c = view_->cell();
        const int col = c.selectedColumn(), row = c.selectedRow();
        switch (e->key()) {
        case Qt::Key_Left:
            c.SelectCell(col - 1, row);
            return;
        case Qt::Key_Right:
            c.SelectCell(col + 1, row);
            return;
        case Qt::Key_Up:
            c.SelectCell(col, nextShownRow(row, -1));
            return;
        case Qt::Key_Down:
            c.SelectCell(col, nextShownRow(row, +1));
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            view_->editCell(col, row);
            return;
        default:
            break;
        }
        // Typing starts editing with the typed text.
        if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
            // For a read-only cell editCell returns nullptr, and for a drop-list cell it returns a
            // combo box. In both cases the cast fails, the typed character is dropped, and the key
            // is still consumed.
            if (auto* line = qobject_cast<QLineEdit*>(view_->editCell(col, row)))
                line->setText(e->text());
            return;
        }
        // Keys not handled here go on to the base class.
        QWidget::keyPressEvent(e);
    }

  private:
    // The next row up or down that shows; the row itself when none does.
    int nextShownRow(int row, int step) const
    {
        const TCell& c = view_->cell();
        const int sheet = c.GetCurrentSheet();
        // E.g. row 3 going up with rows 2 and 1 hidden returns 0. If row 0 is hidden too, the loop
        // reaches the top and row 3 is kept.
        for (int r = row + step; r >= 0 && r < c.GetRowCount(sheet); r += step)
            if (!c.IsRowHidden(r, sheet))
                return r;
        return row;
    }

    TCellView* view_;
};

namespace {

// The in-cell editor keeps Return to itself (it would reach the sheet and open
// the editor again) and gives up its text on Escape.
class CellLineEdit : public QLineEdit {
  public:
    // cancel runs on Escape instead of the base handling, so the text is never committed.
    CellLineEdit(const QString& text, QWidget* parent, std::function<void()> cancel)
        : QLineEdit(text, parent), cancel_(std::move(cancel))
    {
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) {
            cancel_();
            return;
        }
        QLineEdit::keyPressEvent(e);
        // The base class has already emitted returnPressed. Accepting the event keeps it from
        // reaching the canvas, where Return would call editCell again.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            e->accept();
    }

  private:
    std::function<void()> cancel_;
};

} // namespace

// The model is a child of the view, so the view owns it.
TCellView::TCellView(QWidget* parent)
    : QWidget(parent), model_(new TCell(this)), scroll_(new QScrollArea(this)),
      canvas_(new SheetCanvas(this)), tabs_(new QTabBar(this))
{
    scroll_->setWidget(canvas_);
    scroll_->setBackgroundRole(QPalette::Dark);
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll_, 1);
    layout->addWidget(tabs_);
    // Each model change re-syncs the tabs first, since syncTabs may close an editor on another
    // sheet, and then sizes the canvas.
    connect(model_, &TCell::changed, this, [this] {
        syncTabs();
        canvas_->updateSize();
    });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        // A pending edit is committed before the switch, so its text lands on the sheet it was
        // typed on.
        if (index >= 0 && index != model_->GetCurrentSheet()) {
            commitEdit();
            model_->SetCurrentSheet(index);
        }
    });
    // The default chooser is a save dialog; setFileChooser replaces it.
    chooser_ = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, QString(), filter);
    };
    // Brings the tabs and canvas in line with the model as constructed, before any change is
    // signalled.
    syncTabs();
    canvas_->updateSize();
}

TCellView::~TCellView() = default;

void TCellView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void TCellView::retranslateUi()
{
    // Captions are set when the dialogs open; nothing stays on screen.
}

// The blocker stops removeTab, addTab and setCurrentIndex from emitting currentChanged, which
// would feed back into SetCurrentSheet. Surplus tabs are trimmed from the end, missing ones
// appended, and then every label is rewritten.
void TCellView::syncTabs()
{
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > model_->GetSheetCount())
        tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < model_->GetSheetCount())
        tabs_->addTab(QString());
    for (int i = 0; i < tabs_->count(); ++i)
        tabs_->setTabText(i, model_->GetSheetLabel(i));
    tabs_->setCurrentIndex(model_->GetCurrentSheet());
    // An editor left on a sheet that is no longer current is closed without writing its text.
    if (editor_ && editSheet_ != model_->GetCurrentSheet())
        closeEditor();
}

QWidget* TCellView::editCell(int col, int row)
{
    // Saves any open editor before a new one replaces it.
    commitEdit();
    const int sheet = model_->GetCurrentSheet();
    // Any cell of a merged block edits the block's first cell, e.g. a block over columns 2-4
    // clicked at column 3 edits column 2.
    const QPoint first = model_->blockAt(col, row, sheet).topLeft();
    col = first.x();
    row = first.y();
    const Cell& c = model_->cell(col, row, sheet);
    // Only style codes 0-4 take typed text. An address outside the sheet reads as a default cell,
    // which is read-only anyway.
    if (col < 0 || row < 0 || col >= model_->GetColumnCount(sheet) || row >= model_->GetRowCount(sheet) ||
        c.styleCode < 0 || c.styleCode >= StyleReadOnly)
        return nullptr;
    model_->SelectCell(col, row);
    editCol_ = col;
    editRow_ = row;
    editSheet_ = sheet;
    const QFont font = cellFont(*model_, c);
    if (!c.dropList.isEmpty()) {
        auto* combo = new QComboBox(canvas_);
        combo->addItems(dropListItems(c.dropList));
        // findText gives -1 when the text is not among the items, and max turns that into the
        // first item.
        combo->setCurrentIndex(std::max(0, static_cast<int>(combo->findText(c.text))));
        // Picking an item writes it at once.
        connect(combo, &QComboBox::activated, this, [this] { commitEdit(); });
        editor_ = combo;
    } else {
        auto* line = new CellLineEdit(c.text, canvas_, [this] {
            closeEditor();
            canvas_->setFocus();
        });
        line->setFrame(false);
        connect(line, &QLineEdit::returnPressed, this, [this] { commitEdit(); });
        editor_ = line;
    }
    editor_->setFont(font);
    // The editor covers the block's pixels in canvas coordinates.
    editor_->setGeometry(blockPixels(*model_, sheet, col, row));
    editor_->show();
    editor_->setFocus();
    return editor_;
}

// The coordinates are copied and the editor is closed before the model changes. Any handler of
// that change then finds no editor open.
void TCellView::commitEdit()
{
    if (!editor_)
        return;
    QString text;
    if (auto* line = qobject_cast<QLineEdit*>(editor_))
        text = line->text();
    else if (auto* combo = qobject_cast<QComboBox*>(editor_))
        text = combo->currentText();
    const int col = editCol_, row = editRow_, sheet = editSheet_;
    closeEditor();
    model_->SetCellText(col, row, sheet, text);
    canvas_->setFocus();
}

// The pointer is cleared first, and the widget is deleted later. This path can be reached from the
// editor's own key handler or signals, where deleting it at once would destroy the running object.
void TCellView::closeEditor()
{
    if (!editor_)
        return;
    QWidget* gone = editor_;
    editor_ = nullptr;
    gone->hide();
    gone->deleteLater();
}

// Made on first use as A4 portrait with 10 mm margins. Kept afterwards, so choices from the page
// set-up and print dialogs carry over.
QPrinter& TCellView::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    }
    return *printer_;
}

// A sheet index with no sheet prints nothing and shows no message.
void TCellView::PrintSheet(int withDialog, int sheet)
{
    commitEdit();
    if (!model_->sheet(sheet))
        return;
    if (withDialog == 1) {
        QPrintDialog dialog(&printer(), this);
        dialog.setWindowTitle(tr("Печать"));
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    if (!paintPages(printer(), *model_, {sheet}))
        showMessage({tr("Не удалось напечатать лист."), tr("Печать"), MsgIcon::Error});
}

void TCellView::PreviewSheet(int, int sheet)
{
    commitEdit();
    if (!model_->sheet(sheet))
        return;
    QPrintPreviewDialog dialog(&printer(), this);
    dialog.setWindowTitle(tr("Предварительный просмотр"));
    // The preview calls this each time it repaints, drawing the one sheet.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this, sheet](QPrinter* p) { paintPages(*p, *model_, {sheet}); });
    dialog.exec();
}

void TCellView::PageSetupDialog()
{
    QPageSetupDialog dialog(&printer(), this);
    dialog.setWindowTitle(tr("Параметры страницы"));
    dialog.exec();
}

// exporter is a TCell member such as ExportText, called on the model. An empty path, from a
// cancelled dialog or no chooser, writes nothing.
void TCellView::exportWith(const QString& caption, const QString& filter,
                           int (TCell::*exporter)(const QString&))
{
    commitEdit();
    const QString path = chooser_ ? chooser_(caption, filter) : QString();
    if (path.isEmpty())
        return;
    if ((model_->*exporter)(path) != StatusDone)
        showMessage(
            {tr("Не удалось записать файл %1.\n%2").arg(path, model_->lastError()), caption, MsgIcon::Error});
}

void TCellView::ExportTextDialog()
{
    exportWith(tr("Экспорт в текстовый файл"), tr("Текстовые файлы (*.txt)"), &TCell::ExportText);
}

void TCellView::ExportExcelDialog()
{
    exportWith(tr("Экспорт в Excel"), tr("Файлы Excel (*.xlsx)"), &TCell::ExportExcel);
}

} // namespace qv::wb
