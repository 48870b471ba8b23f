/*
 * Builds and runs the message box dialog. The constructor places the buttons, the title label and
 * a hidden area widget that only marks where the message goes. OnInitDialog sets the texts and the
 * icon, then FitMessage picks a font from 16 down to 12 pixels and grows the box when needed.
 * TextRect and paintEvent lay out the text with the same options that MessageTextSize measures
 * with. DoMessageBox runs the box modally unless a hook, such as MessageBoxRecorder, answers in
 * its place.
 */
#include "CQVMessageBox.h"

#include "CColorLabel.h"
#include "CSkinButton.h"
#include "image_resources.h"
#include "key_driver.h"
#include "string_table.h"
#include "ui_fonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTitleId = 1000;
constexpr int kMessageAreaId = 1402;
// The message font's height, and the smallest one a long text may take.
constexpr int kMessagePixels = 16;
constexpr int kSmallestMessagePixels = 12;

// Measuring and drawing both use this option, so their line breaks agree.
QTextOption messageOption()
{
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The left indent of the text within the area: 55 pixels leave room for the icon drawn 10 pixels
// in, otherwise 15.
int indentOf(bool icon)
{
    return icon ? 55 : 15;
}

MessageBoxHook& hook()
{
    static MessageBoxHook h;
    return h;
}

// Kinds 0 to 3 map to image ids; any other kind gives 0, which OnInitDialog treats as no icon.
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
    // The area stays hidden because only its geometry is used; paintEvent draws the message
    // itself.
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
    auto* ok = Item<CSkinButton>(IDOK);
    auto* cancel = Item<CSkinButton>(IDCANCEL);
    // With one button, Cancel is hidden and OK is centred across the box at its own height.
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
    if (const int id = iconIdOf(iconKind_))
        icon_ = LoadImageById(id);
    // This must follow the icon load, since the text width depends on the indent, and must come
    // before centring, since it may make the box taller.
    FitMessage();
    // Centred on the screen, as a pop-up of its own.
    const QRect screen = ScreenRect();
    move(screen.topLeft() + QPoint((screen.width() - width()) / 2, (screen.height() - height()) / 2));
    return true;
}

bool CQVMessageBox::OnWindowMessage(qv::MessageEvent& m)
{
    // Every key message is consumed, so keys other than OK do nothing while the box is open.
    if (m.message != qv::keyMessage())
        return false;
    if (m.wParam == qv::KeyOk)
        OnOK();
    return true;
}

QSize MessageTextSize(const QFont& font, int width, const QString& text)
{
    // Measured by the same painter call that draws it, so both break alike.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    p.setFont(font);
    // The rectangle is 1e6 pixels tall so that the height is never limited; only the width forces
    // breaks.
    const QRectF bounds = p.boundingRect(QRectF(0, 0, width, 1e6), text, messageOption());
    return QSize(static_cast<int>(std::ceil(bounds.width())), static_cast<int>(std::ceil(bounds.height())));
}

void CQVMessageBox::FitMessage()
{
    const QRect m = MessageArea();
    const int width = m.width() - indentOf(!icon_.isNull());
    LogFont lf = SystemLogFont();
    QSize text;
    // The first size whose text fits both dimensions wins. If none fits, the loop leaves
    // messageFont_ and text at 12 pixels.
    for (int pixels = kMessagePixels; pixels >= kSmallestMessagePixels; --pixels) {
        lf.height = -pixels;
        messageFont_ = FontFromLogFont(lf);
        text = MessageTextSize(messageFont_, width, text_);
        if (text.height() <= m.height() && text.width() <= width)
            return;
    }
    // Still too long: the box grows (the message area with it, the buttons
    // move down) as far as the screen allows; what is left over is cut off
    // at the area's edge.
    const int grow = std::min(text.height() - m.height(), ScreenRect().height() - height());
    if (grow <= 0)
        return;
    setFixedSize(this->width(), height() + grow);
    GetDlgItem(kMessageAreaId)->setGeometry(m.adjusted(0, 0, 0, grow));
    for (int id : {IDOK, IDCANCEL})
        GetDlgItem(id)->move(GetDlgItem(id)->pos() + QPoint(0, grow));
}

QRect CQVMessageBox::MessageArea() const
{
    return GetDlgItem(kMessageAreaId)->geometry();
}

QRect CQVMessageBox::TextRect() const
{
    const QRect m = MessageArea();
    QRect t = m;
    t.setLeft(t.left() + indentOf(!icon_.isNull()));
    // Centred in the area; a text taller than the area starts at its top.
    const int height = MessageTextSize(messageFont_, t.width(), text_).height();
    // An area 40 pixels tall with a text of 20 starts 10 pixels down; a text of 60 starts at the
    // top, since max(0, -10) is 0.
    t.setTop(m.top() + std::max(0, (m.height() - height) / 2));
    // The height is cut at the area's lower edge, m.bottom() + 1.
    t.setHeight(std::min(height, m.bottom() + 1 - t.top()));
    return t;
}

void CQVMessageBox::paintEvent(QPaintEvent* e)
{
    HhDialog::paintEvent(e);
    QPainter p(this);
    // The window's own one-pixel border.
    p.setPen(QPen(Qt::black, 0));
    // Pen width 0 draws one pixel; the rectangle is shrunk by one so its right and bottom edges
    // fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect m = MessageArea();
    const QRect t = TextRect();
    p.setFont(messageFont_);
    p.setPen(ToQColor(GetSysColor(COLOR_BTNTEXT)));
    p.setClipRect(m);
    // The width is the same as in TextRect, so the breaks match the measurement; the clip cuts off
    // any text below the area.
    p.drawText(QRectF(t.left(), t.top(), t.width(), m.bottom() + 1 - t.top()), text_, messageOption());
    if (!icon_.isNull())
        p.drawPixmap(m.left() + 10, t.top(), icon_);
}

int DoMessageBox(const QString& caption, const QString& text, int oneButton, int iconKind)
{
    // A set hook answers without creating any window.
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

bool CanAnswerMessageBox()
{
    if (hook())
        return true;
    const QString platform = QGuiApplication::platformName();
    // The offscreen and minimal platforms show no screen, so a modal box there could never be
    // answered.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

MessageBoxRecorder::MessageBoxRecorder(int defaultAnswer) : defaultAnswer(defaultAnswer)
{
    // Answers are taken in queue order, then defaultAnswer is given. The hook holds this, and the
    // destructor clears it.
    SetMessageBoxHook([this](const MessageBoxCall& call) {
        shown.push_back(call);
        if (answers.empty())
            return this->defaultAnswer;
        const int a = answers.front();
        answers.pop_front();
        return a;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    SetMessageBoxHook({});
}
