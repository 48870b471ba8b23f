/*
 * Builds the template manager dialog in code: a two-column list of the slots in use, a row of
 * buttons, and a right-click menu whose actions call the same handlers as the buttons. LoadSlots
 * fills Slots from the files, and the list is rebuilt from Slots after each new, edit or delete;
 * each row carries only its slot index. View, new and edit each create a guide held by a
 * unique_ptr, point it at the slot's file and run it through ShowGuide, but only after the guide's
 * mode setup succeeds. Selection changes set whether edit and delete are enabled, and the menu
 * copies the buttons' states each time it opens.
 */
#include "u_MTemplate.h"

#include "DataFunc.h"
#include "link_globals.h"
#include "list_row_delegate.h"
#include "u_RWTemplate.h"
#include "u_TemplateGuide.h"

#include <QCheckBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

constexpr unsigned kIconError = 0x10; // MB_ICONERROR
constexpr int kColumnWidth = 181;
// Rows keep their slot index under this role in column 0, and SlotOfRow reads it back.
constexpr int kSlotRole = Qt::UserRole;

// The list tells the window of a mouse press or double click after its own
// handling, so the selection is already the clicked row's.
class TemplateListView : public QTreeWidget {
  public:
    using QTreeWidget::QTreeWidget;
    // Set by buildList; if a hook is empty, only the base handling runs.
    std::function<void(Qt::MouseButton)> onMouseDown;
    std::function<void()> onDoubleClick;

  protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const Qt::MouseButton button = event->button();
        QTreeWidget::mousePressEvent(event);
        if (onMouseDown)
            onMouseDown(button);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QTreeWidget::mouseDoubleClickEvent(event);
        if (onDoubleClick)
            onDoubleClick();
    }
};

} // namespace

void AdjustGuideForModel(Tfrm_guide& guide, int machineType)
{
    if (machineType != 17 && machineType != 100)
        return;
    // The size hint is read before the boxes are hidden, so the group shrinks by a flat 20 pixels
    // from its full height.
    guide.grp_need->setFixedHeight(guide.grp_need->sizeHint().height() - 20);
    // Unchecking runs the boxes' click handler: their pages are left out.
    for (QCheckBox* box : {guide.chk_GD_distortion_use, guide.chk_Group_delay_use}) {
        box->hide();
        box->setChecked(false);
    }
}

Tfrm_template_manage::Tfrm_template_manage(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frm_template_manage"));
    setWindowTitle(tr("配置文件管理"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildList(), 1);
    layout->addLayout(buildButtons());
    buildPopup();

    // Key preview: Esc closes the window whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // FormCreate fills the list before the size is fixed. The filter above covers only the child
    // widgets that exist at this point, which includes the popup menu.
    FormCreate();
    setFixedSize(sizeHint());
}

QWidget* Tfrm_template_manage::buildList()
{
    auto* list = new TemplateListView(this);
    // The lambdas capture this; the list is a child of the window and is deleted with it.
    list->onMouseDown = [this](Qt::MouseButton button) { lv_TemplateMouseDown(button); };
    list->onDoubleClick = [this] { lv_TemplateDblClick(); };
    lv_Template = list;
    lv_Template->setObjectName(QStringLiteral("lv_Template"));
    lv_Template->setColumnCount(2);
    lv_Template->setHeaderLabels({tr("模板名字"), tr("最后修改日期")});
    lv_Template->setRootIsDecorated(false);
    lv_Template->setItemsExpandable(false);
    lv_Template->setIndentation(0);
    lv_Template->setUniformRowHeights(true);
    // No focus frame of the view's own over the row.
    lv_Template->setAllColumnsShowFocus(false);
    lv_Template->setSelectionMode(QAbstractItemView::SingleSelection);
    lv_Template->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_Template->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_Template->setContextMenuPolicy(Qt::PreventContextMenu);
    QFont font = lv_Template->font();
    font.setPixelSize(13);
    lv_Template->setFont(font);
    QHeaderView* header = lv_Template->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // Both columns stay exactly kColumnWidth wide: the resize mode is fixed, and the minimum and
    // maximum section sizes are equal, so no resize path can change them.
    for (int column = 0; column < 2; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, kColumnWidth);
    }
    header->setMinimumSectionSize(kColumnWidth);
    header->setMaximumSectionSize(kColumnWidth);
    // The delegate is given the colour of a selected row while the list has focus. It is parented
    // to the list, which deletes it.
    lv_Template->setItemDelegate(new TListRowDelegate(kTemplateFocusedSelection, lv_Template));
    // Room for both columns, the frame on each side and a vertical scroll bar, for example 2 × 181
    // = 362 plus the frame and bar widths. The columns therefore still fit once enough rows appear
    // to need the bar.
    lv_Template->setMinimumWidth(2 * kColumnWidth + 2 * lv_Template->frameWidth() +
                                 lv_Template->verticalScrollBar()->sizeHint().width());
    // A selection change reports one index per column, so only column 0 is passed on; otherwise
    // each row would be handled twice.
    connect(lv_Template->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                // A row losing the selection is judged before the one gaining it.
                for (const QModelIndex& i : deselected.indexes())
                    if (i.column() == 0)
                        lv_TemplateSelectItem(lv_Template->itemFromIndex(i), false);
                for (const QModelIndex& i : selected.indexes())
                    if (i.column() == 0)
                        lv_TemplateSelectItem(lv_Template->itemFromIndex(i), true);
            });
    return lv_Template;
}

QLayout* Tfrm_template_manage::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    // Creates a button into the given member, names it and appends it to the row. With autoDefault
    // off, no button becomes the dialog's default when it gets the focus.
    const auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(btn_showinfo, "btn_showinfo", tr("查看"));
    button(btn_new, "btn_new", tr("新建"));
    button(btn_edit, "btn_edit", tr("修改"));
    button(btn_delete, "btn_delete", tr("删除"));
    button(BitBtn1, "BitBtn1", tr("关闭"));
    connect(btn_showinfo, &QPushButton::clicked, this, [this] { btn_showinfoClick(); });
    connect(btn_new, &QPushButton::clicked, this, [this] { btn_newClick(); });
    connect(btn_edit, &QPushButton::clicked, this, [this] { btn_editClick(); });
    connect(btn_delete, &QPushButton::clicked, this, [this] { btn_deleteClick(); });
    // Close rejects the dialog, the same result as Esc in eventFilter.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

void Tfrm_template_manage::buildPopup()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action stores a pointer to a handler and calls it when triggered, so a menu item and
    // its button run the same code.
    const auto item = [this](QAction*& a, const char* name, const QString& caption,
                             void (Tfrm_template_manage::*click)()) {
        a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, click] { (this->*click)(); });
    };
    item(mniView, "mniView", tr("查看模板(&V)"), &Tfrm_template_manage::btn_showinfoClick);
    item(mniNew, "mniNew", tr("新建模板(&N)"), &Tfrm_template_manage::btn_newClick);
    item(mniEdit, "mniEdit", tr("修改模板(&E)"), &Tfrm_template_manage::btn_editClick);
    item(mnidelete, "mnidelete", tr("删除模板(&D)"), &Tfrm_template_manage::btn_deleteClick);
    // The items' enabled and visible states are computed just before the menu shows.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
}

Tfrm_template_manage::~Tfrm_template_manage() = default;

void Tfrm_template_manage::FormCreate()
{
    RefreshList();
}

bool Tfrm_template_manage::eventFilter(QObject* watched, QEvent* event)
{
    // Esc is consumed only while the popup is closed; with the menu open, Esc reaches the menu and
    // closes only the menu.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        !PopupMenu1->isVisible()) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Every slot is overwritten with what ReadTemplateSlot returned, even when its read failed. The
// errors are gathered so that several unreadable files give one box with one line each.
void Tfrm_template_manage::LoadSlots()
{
    QStringList errors;
    for (int i = 0; i < kTemplateSlotCount; ++i) {
        QString error;
        Slots[size_t(i)] = ReadTemplateSlot(i, &error);
        if (!error.isEmpty())
            errors << error;
    }
    if (!errors.isEmpty())
        ShowMessageBox(errors.join(QLatin1Char('\n')), tr("错误"), kIconError);
}

void Tfrm_template_manage::RefreshList()
{
    LoadSlots();
    // Repaints are held off while the rows are added.
    lv_Template->setUpdatesEnabled(false);
    for (const TemplateSlot& slot : Slots) {
        // Only slots whose InUse is exactly 1 get a row.
        if (slot.InUse != 1)
            continue;
        auto* row = new QTreeWidgetItem(lv_Template, {slot.Name, slot.ModifiedText});
        // The slot index is stored rather than relying on the row position, because free slots
        // leave gaps.
        row->setData(0, kSlotRole, slot.Index);
    }
    lv_Template->setUpdatesEnabled(true);
    // New is disabled only when every slot has a row, which means no free slot is left.
    btn_new->setEnabled(lv_Template->topLevelItemCount() != kTemplateSlotCount);
}

int Tfrm_template_manage::FindSlotByName(const QString& name) const
{
    // Callers treat a negative result as no match.
    return ::FindSlotByName(Slots, name);
}

int Tfrm_template_manage::SlotOfRow(const QTreeWidgetItem* row)
{
    // A null row gives -1, which the callers' range checks reject. A row without this data gives
    // 0, as QVariant::toInt does for an invalid value.
    return row ? row->data(0, kSlotRole).toInt() : -1;
}

QTreeWidgetItem* Tfrm_template_manage::selectedRow() const
{
    const QList<QTreeWidgetItem*> rows = lv_Template->selectedItems();
    // In single-selection mode there is at most one row; with no selection the result is null.
    return rows.isEmpty() ? nullptr : rows.first();
}

Tfrm_guide* Tfrm_template_manage::createGuide()
{
    // Although the guide is parented to this window, callers hold it in a unique_ptr so it is
    // deleted when the handler ends.
    auto* guide = new Tfrm_guide(this);
    AdjustGuideForModel(*guide, MachineType);
    return guide;
}

int Tfrm_template_manage::lookUpSelected()
{
    // Requires a selected row, since selectedRow() is dereferenced directly; the handlers test for
    // one first. The lookup goes by the row's caption, not by its stored slot index.
    const int slot = FindSlotByName(selectedRow()->text(0).trimmed());
    if (slot < 0)
        ShowMessageBox(tr("索引错误"), tr("错误"), kIconError);
    return slot;
}

int Tfrm_template_manage::ShowGuide(Tfrm_guide& guide)
{
    return guide.exec();
}

void Tfrm_template_manage::clearAndRefresh()
{
    // RefreshList only adds rows, so the old rows must be removed first.
    lv_Template->clear();
    RefreshList();
}

void Tfrm_template_manage::btn_showinfoClick()
{
    if (!selectedRow())
        return;
    // Created before the lookup; on each early return below, the unique_ptr deletes it.
    const std::unique_ptr<Tfrm_guide> guide(createGuide());
    const int slot = lookUpSelected();
    if (slot < 0)
        return;
    guide->TemplatePath = Slots[size_t(slot)].FileName;
    // A file that cannot be read is reported by the guide; it is not shown
    // with what another template left in CurrentTemplate.
    if (!guide->SetGuideMode(gmView))
        return;
    // In view mode, editing is switched off and the default and ITU buttons are hidden.
    guide->MakeReadOnly();
    guide->btn_default->hide();
    guide->btn_ITU->hide();
    ShowGuide(*guide);
}

void Tfrm_template_manage::btn_newClick()
{
    // With every slot in use nothing happens, which matches btn_new being disabled in that state.
    const int slot = FirstFreeSlot(Slots);
    if (slot < 0)
        return;
    {
        // The inner scope deletes the guide before the list is rebuilt.
        const std::unique_ptr<Tfrm_guide> guide(createGuide());
        guide->TemplatePath = Slots[size_t(slot)].FileName;
        if (!guide->SetGuideMode(gmNew))
            return;
        guide->btn_default->hide();
        // The suggested name is "file" plus the slot index; for example, slot 3 gives file3.
        guide->edt_template_name->setText(QStringLiteral("file") + QString::number(slot));
        ShowGuide(*guide);
    }
    // Runs whatever the guide returned, because the guide writes the file itself.
    clearAndRefresh();
}

void Tfrm_template_manage::btn_editClick()
{
    if (!selectedRow())
        return;
    {
        const std::unique_ptr<Tfrm_guide> guide(createGuide());
        const int slot = lookUpSelected();
        if (slot < 0)
            return;
        guide->TemplatePath = Slots[size_t(slot)].FileName;
        // Saving what another template left in CurrentTemplate would
        // overwrite the file with it.
        if (!guide->SetGuideMode(gmEdit))
            return;
        ShowGuide(*guide);
    }
    clearAndRefresh();
}

void Tfrm_template_manage::btn_deleteClick()
{
    if (!selectedRow())
        return;
    // The result is ignored: the list is rebuilt from the files either way, so a failed delete
    // leaves its row in place.
    DeleteSelectedTemplate();
    clearAndRefresh();
}

bool Tfrm_template_manage::DeleteSelectedTemplate()
{
    // Uses the slot index stored in the row, unlike view and edit, which look up the caption.
    const int slot = SlotOfRow(selectedRow());
    // Rejects the -1 returned for no row, and any stored value outside the slot range, before
    // Slots is indexed.
    if (slot < 0 || slot >= kTemplateSlotCount)
        return false;
    QString error;
    // On failure, the error text that MarkTemplateUnused filled in is shown.
    if (MarkTemplateUnused(CurrentTemplate, Slots[size_t(slot)].FileName, &error))
        return true;
    ShowMessageBox(error, tr("错误"), kIconError);
    return false;
}

void Tfrm_template_manage::lv_TemplateDblClick()
{
    // The view has already updated the selection before this is called, so the double-clicked row
    // is the one shown.
    btn_showinfoClick();
}

void Tfrm_template_manage::lv_TemplateSelectItem(QTreeWidgetItem* item, bool /*selected*/)
{
    // The flag is unused. Deselection is handled before selection, so the state left behind is the
    // new row's. After a plain deselection, the buttons keep the state of the row that lost it.
    const int slot = SlotOfRow(item);
    if (slot < 0 || slot >= kTemplateSlotCount)
        return;
    // Rows holding the built-in template id cannot be edited or deleted.
    const bool editable = Slots[size_t(slot)].ID != QLatin1String(kBuiltInTemplateId);
    btn_edit->setEnabled(editable);
    btn_delete->setEnabled(editable);
}

void Tfrm_template_manage::lv_TemplateMouseDown(Qt::MouseButton button)
{
    // The menu opens at the cursor, and only for the right button; the list's own context menu is
    // suppressed by PreventContextMenu.
    if (button == Qt::RightButton)
        PopupMenu1->popup(QCursor::pos());
}

void Tfrm_template_manage::PopupMenu1Popup()
{
    // The enabled states mirror the buttons.
    mniNew->setEnabled(btn_new->isEnabled());
    mniView->setEnabled(btn_showinfo->isEnabled());
    mniEdit->setEnabled(btn_edit->isEnabled());
    mnidelete->setEnabled(btn_delete->isEnabled());
    // Without a selected row, only New is shown.
    const bool selected = selectedRow() != nullptr;
    mniView->setVisible(selected);
    mniEdit->setVisible(selected);
    mnidelete->setVisible(selected);
    mniNew->setVisible(true);
}
