/*
 * Supplies the pieces every detail form is built from. Tool buttons are text-only and added to the
 * bar in call order. Esc anywhere in the window reaches the window's key handler as 27. Captioned
 * labels keep their translated caption as a dynamic property, so that AppendValue can rebuild the
 * text from that caption. NamedLabel finds a label by its object name.
 */
#include "detail_form_parts.h"

#include "capture_detail_window.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace tcview {

QToolButton* DetailToolButton(QToolBar* bar, const char* name, const QString& caption)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

void PreviewEscape(QWidget* window, std::function<void(int key)> formKeyPress)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    // WindowShortcut fires whichever child of the window has the focus.
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window,
                     [formKeyPress = std::move(formKeyPress)] { formKeyPress(kEscapeKey); });
}

namespace {
constexpr const char* kDesignCaption = "designCaption";
}

void AddCaptionedLabels(QWidget* group, std::initializer_list<std::span<const CaptionedLabel>> parts,
                        const char* context, int columns)
{
    auto* grid = new QGridLayout(group);
    // The index runs on across parts: with 2 columns and 3 labels in the first part, the next part
    // begins at row 1, column 1.
    int i = 0;
    for (std::span<const CaptionedLabel> labels : parts)
        for (const CaptionedLabel& row : labels) {
            QLabel* label = CaptureValueLabel(group, row.name);
            const QString caption = QCoreApplication::translate(context, row.caption);
            label->setProperty(kDesignCaption, caption);
            label->setText(caption);
            grid->addWidget(label, i / columns, i % columns);
            ++i;
        }
}

void AppendValue(QLabel* label, const QString& value)
{
    // Rebuilt from the stored caption, so showing a second record replaces the value instead of
    // appending to the first one.
    label->setText(label->property(kDesignCaption).toString() + value);
}

QLabel* NamedLabel(const QWidget* group, const char* name)
{
    // findChild yields nullptr when the group has no label of that name.
    return group->findChild<QLabel*>(QString::fromLatin1(name));
}

} // namespace tcview
