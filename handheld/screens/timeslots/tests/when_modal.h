#pragma once
// Runs a step on the modal dialog in front once the event loop runs.
#include <QApplication>
#include <QTimer>

#include <functional>

// T is the class expected in front; any other modal window is closed.
template <class T> void whenModal(std::function<void(T&)> step)
{
    QTimer::singleShot(0, [step] {
        if (auto* d = dynamic_cast<T*>(QApplication::activeModalWidget()))
            step(*d);
        else if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
}
