#pragma once
// The template manager: lists the templates in use of the six slots and
// views, creates and edits them through the guide (Tfrm_guide), which works
// on CurrentTemplate and writes the file itself; deleting marks the slot's
// file free. The slot rules are template_slots.h's.
#include "template_slots.h"

#include <QColor>
#include <QDialog>

class QAction;
class QLayout;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Tfrm_guide;

// A selected row while the list has the focus: the system colour of inactive
// caption gradients in the desktop's default scheme.
inline const QColor kTemplateFocusedSelection(215, 228, 242);

class Tfrm_template_manage : public QDialog {
    Q_OBJECT
  public:
    explicit Tfrm_template_manage(QWidget* owner = nullptr);
    ~Tfrm_template_manage() override;

    // Fills the six slots from their files; a file that cannot be read is
    // reported.
    void LoadSlots();
    // LoadSlots, then one row per slot in use (adds rows only; callers other
    // than FormCreate clear the list first); btn_new off with six rows.
    void RefreshList();
    int FindSlotByName(const QString& name) const;
    // Marks the selected row's template not in use and signs the file; a
    // failure is reported and the file stays as it was.
    bool DeleteSelectedTemplate();

    // Handlers.
    void FormCreate();
    void btn_showinfoClick();
    void btn_newClick();
    void btn_editClick();
    void btn_deleteClick();
    void lv_TemplateDblClick();
    void lv_TemplateSelectItem(QTreeWidgetItem* item, bool selected);
    void lv_TemplateMouseDown(Qt::MouseButton button);
    void PopupMenu1Popup();

    // The slot a row refers to.
    static int SlotOfRow(const QTreeWidgetItem* row);

    TemplateSlots Slots;

    QTreeWidget* lv_Template = nullptr;
    QPushButton* btn_showinfo = nullptr;
    QPushButton* btn_new = nullptr;
    QPushButton* btn_edit = nullptr;
    QPushButton* btn_delete = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mniView = nullptr;
    QAction* mniNew = nullptr;
    QAction* mniEdit = nullptr;
    QAction* mnidelete = nullptr;

  protected:
    // Shows the guide modally; tests answer it here instead.
    virtual int ShowGuide(Tfrm_guide& guide);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildList();
    QLayout* buildButtons();
    void buildPopup();
    QTreeWidgetItem* selectedRow() const;
    // A guide owned by this window, with the model's adjustment applied.
    Tfrm_guide* createGuide();
    // The slot of the selected row's trimmed caption; reports "索引错误" when
    // no slot in use has that name.
    int lookUpSelected();
    void clearAndRefresh();
};

// For the VF-channel tester (MachineType 17 and 100): no group-delay items,
// so the guide never walks those pages; grp_need 20 pixels shorter.
void AdjustGuideForModel(Tfrm_guide& guide, int machineType);
