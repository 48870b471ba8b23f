#pragma once
// Base of the handheld's dialogs, in place of the platform's dialog class: a
// dialog made from a template (size and controls in dialog units), run with
// DoModal, ended with EndDialog; controls are found by their template id, and
// a click on a button reaches OnCommand with the button's id (1 OK, 2 Cancel).
#include "dialog_units.h"
#include "messages.h"

#include <QDialog>
#include <QHash>

class CSkinButton;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// A command from a control: wParam = the control id (notification code in the
// high 16 bits, 0 for a click), lParam = the control. A dialog that receives
// it runs OnCommand(id) for a click.
constexpr unsigned WM_COMMAND = 0x0111;

// The template id a control carries (0 for none). Controls placed by a dialog
// carry theirs; a control made apart gets one with SetDlgCtrlID.
void SetDlgCtrlID(QWidget* control, int id);
int GetDlgCtrlID(const QWidget* control);

class HhDialog : public QDialog {
  public:
    explicit HhDialog(int templateId, QWidget* parent = nullptr);

    int TemplateId() const { return templateId_; }
    // Initialises the dialog without showing it, as a window created from its
    // template (pages handed to another dialog are created this way first).
    void Create() { ensureInitialised(); }
    // Runs the dialog modally; the code given to EndDialog (1 OK, 2 Cancel).
    int DoModal();
    void EndDialog(int result);

    QWidget* GetDlgItem(int id) const { return items_.value(id); }
    template <class T> T* Item(int id) const { return dynamic_cast<T*>(items_.value(id)); }
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);

    // The template's font: "Tahoma" of this point size (11 unless set). It
    // sets the dialog's font and the size of its dialog units, so it comes
    // before the template's size and controls.
    void SetTemplateFont(int points);
    DialogFontUnits Units() const { return units_; }
    // Pixel rectangle of a template rectangle in this dialog's units.
    QRect MapDialogRect(int x, int y, int w, int h) const { return DluRect(x, y, w, h, units_); }
    // Sizes the dialog as a template of w x h dialog units.
    void SetTemplateSize(int w, int h);
    // Places control at a template position (dialog units) under its id.
    template <class T> T* AddControl(int id, T* control, int x, int y, int w, int h)
    {
        placeControl(id, control, x, y, w, h);
        return control;
    }
    // A push button whose click comes to OnCommand(id).
    CSkinButton* AddButton(int id, const QString& caption, int x, int y, int w, int h);
    // Moves the dialog to a point of the handheld's screen.
    void MoveToScreen(int x, int y);

  protected:
    // Runs once, before the dialog is first shown.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    // A click of the button with this id; 1 and 2 go to OnOK and OnCancel.
    virtual void OnCommand(int id);
    // A window message addressed to this dialog; true when it was handled.
    // A WM_COMMAND it leaves unhandled goes on to OnCommand.
    virtual bool OnWindowMessage(qv::MessageEvent& m);

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Enter and Escape are no shortcuts of a dialog here: the front-panel
    // keys arrive as key messages (key_driver.h).
    void keyPressEvent(QKeyEvent* e) override;
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

  private:
    void placeControl(int id, QWidget* control, int x, int y, int w, int h);
    void ensureInitialised();

    int templateId_;
    DialogFontUnits units_ = kTahoma11Units;
    bool initialised_ = false;
    QHash<int, QWidget*> items_;
};

// The window that stands for the handheld's screen (the main dialog's window
// on a desktop); screen coordinates count from its top left. Without one the
// screen starts at the desktop's origin.
void SetScreenWindow(QWidget* window);
QRect ScreenRect();

// Dialogs hide the mouse cursor on the instrument (touch screen); on a desktop
// the pointer stays, as it is the only way to touch the keys there.
void HideMouseCursor(QWidget* window);
