#pragma once
// What a technician would find cut on the instrument's screen, measured the
// way the controls draw: a shown button, label, edit box, group box, scroll
// bar or list that lies (partly) outside the frame it is shown in or outside
// one of its parents; a list row off its list that the list cannot scroll to;
// and a text not drawn whole in its box by its font's metrics. A label counts
// by its text, as its box is not seen.
#include "CColorLabel.h"
#include "CFrameEdit.h"
#include "CSkinButton.h"
#include "chart_picture.h"
#include "choice_list.h"
#include "event_chart_pages.h"
#include "hh_dialog.h"
#include "list_ctrl.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include <string>
#include <vector>

namespace screen_fit {

// "button 1017 "Стоп" at 70,280 133x60" and the like.
inline std::string Describe(const QWidget* w, const QWidget* root)
{
    QString kind = QStringLiteral("widget");
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        kind = QStringLiteral("button");
        text = b->text();
    } else if (const auto* l = qobject_cast<const QLabel*>(w)) {
        kind = QStringLiteral("label");
        text = l->text();
    } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        kind = QStringLiteral("edit box");
        text = e->text();
    } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        kind = QStringLiteral("group box");
        text = g->title();
    } else if (qobject_cast<const QScrollBar*>(w)) {
        kind = QStringLiteral("scroll bar");
    } else if (qobject_cast<const QAbstractScrollArea*>(w)) {
        kind = QStringLiteral("list or text box");
    }
    const QRect r(w->mapTo(root, QPoint(0, 0)), w->size());
    QString out = kind;
    if (const int id = GetDlgCtrlID(w))
        out += QStringLiteral(" %1").arg(id);
    if (!text.isEmpty())
        out += QStringLiteral(" \"%1\"").arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    out += QStringLiteral(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return out.toStdString();
}

// The part of w that shows: within frame (root's coordinates) and within
// every parent up to root.
inline QRect ShownPart(const QWidget* w, const QWidget* root, const QRect& frame)
{
    QRect shown = QRect(w->mapTo(root, QPoint(0, 0)), w->size()) & frame;
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        shown &= QRect(p->mapTo(root, QPoint(0, 0)), p->size());
    return shown;
}

// Inside a scrolled area (a list's rows and the controls over them), where
// what lies outside the area is reached by scrolling.
inline bool InScrolledArea(const QWidget* w, const QWidget* root)
{
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p)
            return true;
    return false;
}

inline bool PlainLabelWhole(const QLabel& l)
{
    if (l.text().isEmpty() || !l.pixmap().isNull())
        return true;
    const int flags = static_cast<int>(l.alignment()) |
                      (l.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine) |
                      (l.textFormat() == Qt::PlainText ? 0 : Qt::TextShowMnemonic);
    const QRect box = l.contentsRect();
    return box.contains(l.fontMetrics().boundingRect(box, flags, l.text()));
}

inline bool PushButtonWhole(const QPushButton& b)
{
    const int margin = b.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &b);
    const QSize text = b.fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, b.text()).size();
    return text.width() + 2 * margin <= b.width() && text.height() <= b.height();
}

inline bool RadioWhole(const QAbstractButton& b)
{
    const QStyle* s = b.style();
    const bool radio = qobject_cast<const QRadioButton*>(&b) != nullptr;
    const int indicator =
        s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &b);
    const int spacing = s->pixelMetric(
        radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
    const QSize text = b.fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, b.text()).size();
    return indicator + spacing + text.width() <= b.width() && text.height() <= b.height();
}

// The text of w is drawn whole in its box.
inline bool TextWhole(const QWidget& w)
{
    if (const auto* b = dynamic_cast<const CSkinButton*>(&w))
        return b->CaptionWhole();
    if (const auto* b = qobject_cast<const QPushButton*>(&w))
        return PushButtonWhole(*b);
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w))
        return RadioWhole(*b);
    if (const auto* icon = dynamic_cast<const CIconStatic*>(&w); icon && icon->HasBitmap())
        return true;
    if (const auto* c = dynamic_cast<const CStaticText*>(&w))
        return c->TextWhole();
    if (const auto* l = qobject_cast<const QLabel*>(&w))
        return PlainLabelWhole(*l);
    if (const auto* e = dynamic_cast<const CFrameEdit*>(&w))
        return e->TextWhole();
    if (const auto* g = qobject_cast<const QGroupBox*>(&w))
        return g->title().isEmpty() || g->fontMetrics().horizontalAdvance(g->title()) + 16 <= g->width();
    return true;
}

// The rows that do not show and cannot be scrolled to, and the cells not
// shown whole.
inline void CheckList(const HhListCtrl& list, const std::string& where, std::vector<std::string>& problems)
{
    const bool scrolls = list.isEnabled() && list.verticalScrollBar()->isVisible();
    const QRect area = list.viewport()->rect();
    for (int r = 0; r < list.GetItemCount(); ++r) {
        const QRect row = list.visualItemRect(list.topLevelItem(r));
        if (!scrolls && (row.top() < area.top() || row.bottom() > area.bottom()))
            problems.push_back(where + ": row " + std::to_string(r) + " \"" +
                               list.GetItemText(r, 0).toStdString() +
                               "\" off its list, which does not scroll");
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            const QString text = list.GetItemText(r, c);
            if (text.isEmpty() || (c > 0 && list.isFirstColumnSpanned(r, QModelIndex())))
                continue;
            if (!list.CellWhole(r, c))
                problems.push_back(where + ": cell " + std::to_string(r) + "," + std::to_string(c) + " \"" +
                                   text.toStdString() + "\" cut");
        }
    }
}

inline bool Checked(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const QScrollBar*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// What of w must show: a label's text (its box is not seen), else all of it.
inline QRect ShownArea(const QWidget* w, const QWidget* root)
{
    const QPoint at = w->mapTo(root, QPoint(0, 0));
    const auto* icon = dynamic_cast<const CIconStatic*>(w);
    if (const auto* label = dynamic_cast<const CStaticText*>(w); label && !(icon && icon->HasBitmap()))
        return label->TextRect().translated(at);
    return QRect(at, w->size());
}

// The chart's texts that are not drawn whole.
inline void CheckChart(const EventChartPage& page, std::vector<std::string>& problems)
{
    if (!page.HasChart())
        return;
    for (const ChartStep& s : page.GetChart().Picture().Steps())
        if (s.kind == ChartStep::Text && s.clipped && FitChartText(page.font(), s).cut)
            problems.push_back("chart text \"" + s.text.toStdString() + "\": text cut");
}

// Everything shown under root that is cut or lies outside frame (root's
// coordinates), each as "<what>: <why>".
inline std::vector<std::string> Check(const QWidget& root, const QRect& frame)
{
    std::vector<std::string> problems;
    if (const auto* chart = dynamic_cast<const EventChartPage*>(&root))
        CheckChart(*chart, problems);
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&root) || w->size().isEmpty() || !Checked(w))
            continue;
        // A scroll bar's own parts, and a text box's scroll bars, are the box's.
        if (qobject_cast<const QScrollBar*>(w) &&
            !dynamic_cast<const HhListCtrl*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            continue;
        const std::string what = Describe(w, &root);
        const QRect shown = ShownArea(w, &root);
        if (!shown.isEmpty() && !InScrolledArea(w, &root) && (ShownPart(w, &root, frame) & shown) != shown)
            problems.push_back(what + ": not all on the page");
        if (!TextWhole(*w))
            problems.push_back(what + ": text cut");
        if (const auto* list = dynamic_cast<const HhListCtrl*>(w))
            CheckList(*list, what, problems);
    }
    return problems;
}

} // namespace screen_fit
