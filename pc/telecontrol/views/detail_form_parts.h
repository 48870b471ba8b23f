#pragma once
// Pieces every telecontrol detail window builds its form from: text-only tool
// buttons, the key preview that closes the window on Esc, and labels that
// append the record's values to their design captions.
#include <functional>
#include <initializer_list>
#include <span>

class QLabel;
class QString;
class QToolBar;
class QToolButton;
class QWidget;

namespace tcview {

inline constexpr int kEscapeKey = 27;

QToolButton* DetailToolButton(QToolBar* bar, const char* name, const QString& caption);
// Esc, from any control of the window, calls formKeyPress(27).
void PreviewEscape(QWidget* window, std::function<void(int key)> formKeyPress);

// A label that shows its design caption, the record's value appended to it.
struct CaptionedLabel {
    const char* name;
    const char* caption; // translated in the context the labels are added with
};
// The labels of the parts, one after the other, in a grid of `columns` over
// the group in reading order.
void AddCaptionedLabels(QWidget* group, std::initializer_list<std::span<const CaptionedLabel>> parts,
                        const char* context, int columns);
// The label shows its design caption followed by the value.
void AppendValue(QLabel* label, const QString& value);
// The group's label of that name.
QLabel* NamedLabel(const QWidget* group, const char* name);

} // namespace tcview
