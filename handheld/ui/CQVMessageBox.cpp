/*
 * Shows a small modal message dialog: the constructor lays out its controls, OnInitDialog fills
 * titles, buttons and icon from the values set beforehand and centres the window, and paintEvent
 * draws the border, the wrapped message and the icon inside the geometry of a hidden placeholder
 * control. The setters therefore have to be called before DoModal, since OnInitDialog reads them.
 * DoMessageBox builds and runs the box, unless a hook has been installed, in which case the hook
 * answers and no window appears. MessageBoxRecorder installs such a hook that records each call
 * and answers from a queue.
 */
#include "CQVMessageBox.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "image_resources.h"
#include "key_driver.h"
#include "string_table.h"

#include <QPainter>

namespace {

constexpr int kTitleId = 1000;
constexpr int kMessageAreaId = 1402;

// A function-local static, so the hook exists on first use from any caller.
MessageBoxHook& hook()
{
    static MessageBoxHook h;
    return h;
}

// Kinds 0 to 3 map to picture ids; any other kind gives 0, which OnInitDialog takes as no icon.
int iconIdOf(int kind)
{
    switch (kind) {
    case 0:
        return 277;
    case 1:
        return 278;
    case 2:
        return 279;
    case 3:
        return 280;
    default:
        return 0;
    }
}

} // namespace

CQVMessageBox::CQVMessageBox(QWidget* parent) : HhDialog(kMessageBoxTemplate, parent)
{
    SetTemplateSize(120, 88);
    AddButton(IDOK, QStringLiteral("OK"), 3, 68, 56, 19);
    AddButton(IDCANCEL, QStringLiteral("Отменить"), 61, 68, 56, 19);
    auto* title = AddControl(kTitleId, new CColorLabel, 0, 0, 120, 14);
    title->setText(QStringLiteral("Внимание"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Never shown: only its geometry serves as the layout box for the message text and the icon.
    auto* area = AddControl(kMessageAreaId, new QWidget, 2, 21, 114, 40);
    area->hide();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(GetSysColor(COLOR_BTNFACE)));
    setPalette(pal);
}

bool CQVMessageBox::OnInitDialog()
{
    HideMouseCursor(this);
    auto* title = Item<CColorLabel>(kTitleId);
    StyleTitleLabel(*title);
    title->setText(caption_);
    LogFont lf = SystemLogFont();
    lf.height = -16;
    messageFont_ = FontFromLogFont(lf);
    auto* ok = Item<CSkinButton>(IDOK);
    auto* cancel = Item<CSkinButton>(IDCANCEL);
    // With a single button, Cancel is hidden and OK is centred; with the dialog 120 wide and the
    // button 56, OK moves to x = 32.
    if (oneButton_ == 1) {
        cancel->hide();
        ok->move((width() - ok->width()) / 2, ok->y());
        ok->setText(LoadStringById(215));
    } else {
        ok->setText(LoadStringById(213));
        cancel->setText(LoadStringById(214));
    }
    for (CSkinButton* b : {ok, cancel}) {
        b->SetFlat(false, true);
        b->SetDrawBorder(true, true);
    }
    // Id 0 leaves icon_ null, so HasIcon is false and the text starts further left.
    if (const int id = iconIdOf(iconKind_))
        icon_ = LoadImageById(id);
    // Centred on the screen, as a pop-up of its own.
    const QRect screen = ScreenRect();
    move(screen.topLeft() + QPoint((screen.width() - width()) / 2, (screen.height() - height()) / 2));
    return true;
}

bool CQVMessageBox::OnWindowMessage(qv::MessageEvent& m)
{
    // Anything other than a key message goes back to the dialog. Every key message is consumed,
    // but only the OK key closes the box.
    if (m.message != qv::keyMessage())
        return false;
    if (m.wParam == qv::KeyOk)
        OnOK();
    return true;
}

QRect CQVMessageBox::TextRect() const
{
    QRect t = GetDlgItem(kMessageAreaId)->geometry();
    // The text starts 55 pixels in when an icon is shown, to leave room for it, and 15 otherwise.
    t.setLeft(t.left() + (icon_.isNull() ? 15 : 55));
    const QRect measured =
        QFontMetrics(messageFont_).boundingRect(t, Qt::TextWordWrap | Qt::TextExpandTabs, text_);
    // Centres the wrapped text vertically: in the 40-pixel area, a measured height of 20 moves it
    // down by 10, and taller text moves it up.
    t.translate(0, (t.height() - measured.height()) / 2);
    return t;
}

void CQVMessageBox::paintEvent(QPaintEvent* e)
{
    HhDialog::paintEvent(e);
    QPainter p(this);
    // The window's own one-pixel border.
    p.setPen(QPen(Qt::black, 0));
    // A zero-width pen paints one pixel beyond the right and bottom edges, so the rectangle is
    // shrunk by one to stay inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect m = GetDlgItem(kMessageAreaId)->geometry();
    const QRect t = TextRect();
    p.setFont(messageFont_);
    p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
    p.drawText(t, Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignLeft | Qt::AlignTop, text_);
    if (!icon_.isNull())
        p.drawPixmap(m.left() + 10, t.top(), icon_);
}

int DoMessageBox(const QString& caption, const QString& text, int oneButton, int iconKind)
{
    // With a hook installed, no window is built and the hook's return value is the answer.
    if (hook())
        return hook()({caption, text, oneButton, iconKind});
    CQVMessageBox box;
    box.SetCaption(caption);
    box.SetText(text);
    box.SetIconKind(iconKind);
    box.SetOneButton(oneButton);
    return box.DoModal();
}

void SetMessageBoxHook(MessageBoxHook h)
{
    hook() = std::move(h);
}

MessageBoxRecorder::MessageBoxRecorder(int defaultAnswer) : defaultAnswer(defaultAnswer)
{
    // Captures this, so the recorder must outlive every DoMessageBox call it answers; its
    // destructor removes the hook.
    SetMessageBoxHook([this](const MessageBoxCall& call) {
        shown.push_back(call);
        // Queued answers are used front first; once the queue is empty, every box gets
        // defaultAnswer.
        if (answers.empty())
            return this->defaultAnswer;
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    // An empty hook makes DoMessageBox show the real dialog again.
    SetMessageBoxHook({});
}
