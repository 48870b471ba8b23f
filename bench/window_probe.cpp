// Loaded into a Qt Widgets program (LD_PRELOAD) by the start-up benchmark:
// says on standard output when each top-level window is first exposed
// (its class, title and size), and
// ends the program at once when the one whose description starts with
// QV_PROBE_UNTIL is. It changes nothing else in the program.
#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

class Probe : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed())
            return false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() != window)
                continue;
            const QByteArray name = w->metaObject()->className();
            if (seen_.contains(w))
                return false;
            seen_.insert(w);
            const QByteArray description = name + " (" + w->windowTitle().toUtf8() + ", " +
                                           QByteArray::number(w->width()) + "x" +
                                           QByteArray::number(w->height()) + ")";
            std::printf("qv-window-probe: exposed %s\n", description.constData());
            std::fflush(stdout);
            const QByteArray until = qgetenv("QV_PROBE_UNTIL");
            if (!until.isEmpty() && description.startsWith(until))
                ::_exit(0);
        }
        return false;
    }

  private:
    QSet<QWidget*> seen_;
};

void install()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(new Probe);
}

const bool installed = [] {
    qAddPreRoutine(install);
    return true;
}();

} // namespace
