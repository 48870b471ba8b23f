/*
 * Implements HhDialog, a frameless QDialog whose size and control positions are given in dialog
 * units and mapped to pixels through units_. Its controls are kept by template id in items_.
 * OnInitDialog runs once, from whichever of Create, DoModal or the first show comes first. Window
 * messages reach event, where OnWindowMessage may take them and clicks go on to OnCommand. A
 * shared screen window gives the origin for ScreenRect, MoveToScreen and pop-up placing.
 */
#include "hh_dialog.h"

#include "CSkinButton.h"
#include "dialog_units.h"
#include "screen_colormap.h"
#include "ui_fonts.h"

#include <QGuiApplication>
#include <QPointer>

namespace {

QPointer<QWidget>& screenWindow()
{
    // A QPointer, so a destroyed screen window reads as null and ScreenRect falls back to the
    // desktop origin.
    static QPointer<QWidget> window;
    return window;
}

} // namespace

HhDialog::HhDialog(int templateId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), templateId_(templateId)
{
    setFont(DialogFont());
}

int HhDialog::DoModal()
{
    ensureInitialised();
    return exec();
}

void HhDialog::EndDialog(int result)
{
    done(result);
}

QString HhDialog::GetDlgItemText(int id) const
{
    const QWidget* w = GetDlgItem(id);
    if (!w)
        return {};
    // A missing id, or a control with no text property, gives an empty string.
    return w->property("text").toString();
}

void HhDialog::SetDlgItemText(int id, const QString& text)
{
    if (QWidget* w = GetDlgItem(id))
        w->setProperty("text", text);
}

void HhDialog::SetTemplateFont(int points)
{
    units_ = DialogUnitsOfPoints(points);
    // units_ is set first because SetTemplateSize and AddControl map through it; sizes placed
    // before this call keep the old units.
    setFont(FontFromLogFont(LogFont{-DialogFontPixels(points), 0, 400, QStringLiteral("Tahoma")}));
}

void HhDialog::SetTemplateSize(int w, int h)
{
    const QRect r = MapDialogRect(0, 0, w, h);
    setFixedSize(r.size());
}

CSkinButton* HhDialog::AddButton(int id, const QString& caption, int x, int y, int w, int h)
{
    auto* button = AddControl(id, new CSkinButton(this), x, y, w, h);
    button->setText(caption);
    // The id is captured, so each button's click reaches OnCommand with its own id.
    connect(button, &CSkinButton::clicked, this, [this, id] { OnCommand(id); });
    return button;
}

void HhDialog::MoveToScreen(int x, int y)
{
    move(ScreenRect().topLeft() + QPoint(x, y));
}

void HhDialog::OnCommand(int id)
{
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

bool HhDialog::OnWindowMessage(qv::MessageEvent&)
{
    return false;
}

bool HhDialog::event(QEvent* e)
{
    if (qv::MessageEvent* m = qv::asMessage(e)) {
        if (OnWindowMessage(*m))
            return true;
        // Other messages are returned as unhandled, without reaching QDialog::event.
        if (m->message != WM_COMMAND)
            return false;
        // Only a click (0 in the high 16 bits) runs a command: wParam 0x00000001 runs
        // OnCommand(1), while 0x00010001 does nothing. Any WM_COMMAND counts as handled.
        if ((m->wParam >> 16) == 0)
            OnCommand(static_cast<int>(m->wParam & 0xFFFF));
        return true;
    }
    return QDialog::event(e);
}

void HhDialog::showEvent(QShowEvent* e)
{
    ensureInitialised();
    // The screen window itself is neither cut to size nor centred.
    if (isWindow() && screenWindow() != this) {
        const QRect screen = ScreenRect();
        // A template a little larger than the screen is cut to it.
        if (width() > screen.width() || height() > screen.height())
            setFixedSize(size().boundedTo(screen.size()));
        // A pop-up that did not place itself opens centred on the program's
        // window, not on the desktop (larger than the instrument's screen on
        // a desktop computer).
        if (!testAttribute(Qt::WA_Moved))
            move(screen.topLeft() + QPoint((screen.width() - width()) / 2, (screen.height() - height()) / 2));
    }
    // Before the window is mapped: a pop-up over the main dialog must read
    // back from the screen as drawn.
    if (isWindow())
        UseScreenColormap(this);
    QDialog::showEvent(e);
}

void HhDialog::keyPressEvent(QKeyEvent* e)
{
    QWidget::keyPressEvent(e);
}

void HhDialog::placeControl(int id, QWidget* control, int x, int y, int w, int h)
{
    control->setParent(this);
    control->setGeometry(MapDialogRect(x, y, w, h));
    // A control with id 0 is placed but not registered, so GetDlgItem cannot find it; a repeated
    // id replaces the earlier entry.
    if (id != 0) {
        items_.insert(id, control);
        SetDlgCtrlID(control, id);
    }
}

void HhDialog::ensureInitialised()
{
    if (initialised_)
        return;
    // Set before OnInitDialog, so a show or Create from inside it does not run it a second time.
    initialised_ = true;
    OnInitDialog();
}

void SetDlgCtrlID(QWidget* control, int id)
{
    if (control)
        control->setProperty("dlgCtrlId", id);
}

int GetDlgCtrlID(const QWidget* control)
{
    return control ? control->property("dlgCtrlId").toInt() : 0;
}

void SetScreenWindow(QWidget* window)
{
    screenWindow() = window;
}

QRect ScreenRect()
{
    if (QWidget* w = screenWindow())
        return QRect(w->mapToGlobal(QPoint(0, 0)), QSize(kScreenWidth, kScreenHeight));
    return QRect(0, 0, kScreenWidth, kScreenHeight);
}

void HideMouseCursor(QWidget* window)
{
    if (QGuiApplication::platformName() == QLatin1String("linuxfb"))
        window->setCursor(Qt::BlankCursor);
}
