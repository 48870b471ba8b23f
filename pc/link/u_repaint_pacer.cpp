#include "u_repaint_pacer.h"

#include <QWidget>

TRepaintPacer::TRepaintPacer(std::initializer_list<QWidget*> widgets, QObject* parent)
    : QObject(parent), widgets_(widgets.begin(), widgets.end())
{
    frame_.setSingleShot(true);
    frame_.setInterval(kFrameMs);
    connect(&frame_, &QTimer::timeout, this, &TRepaintPacer::frameEnded);
}

void TRepaintPacer::Changing()
{
    if (!frame_.isActive()) {
        frame_.start();
        return;
    }
    if (held_)
        return;
    held_ = true;
    // Without updates a change paints nothing; enabling them again repaints.
    for (QWidget* w : widgets_)
        if (w)
            w->setUpdatesEnabled(false);
}

void TRepaintPacer::frameEnded()
{
    if (!held_)
        return;
    held_ = false;
    for (QWidget* w : widgets_)
        if (w)
            w->setUpdatesEnabled(true);
    // That repaint is the next frame's.
    frame_.start();
}
