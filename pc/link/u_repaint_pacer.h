#pragma once
// A progress bar and a count fed by every reply of a transfer change far more
// often than a screen shows. Their values are set at once (signals and tests
// see every step); their pixels are painted at most once a frame, so that the
// painting does not hold up the link between a reply and the next one.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <initializer_list>
#include <vector>

class QWidget;

class TRepaintPacer : public QObject {
  public:
    static constexpr int kFrameMs = 40;

    TRepaintPacer(std::initializer_list<QWidget*> widgets, QObject* parent = nullptr);

    // Call before changing a paced widget. The first change of a frame is
    // painted as usual; later ones show when the frame ends.
    void Changing();

  private:
    void frameEnded();

    std::vector<QPointer<QWidget>> widgets_;
    QTimer frame_;
    bool held_ = false;
};
