#pragma once
// A temporary program folder with a fresh database and settings file, and a
// way to act on a modal window once it is up.
#include "app_home.h"
#include "message_box.h"
#include "u_dm_comm.h"
#include "users.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qv::setAppHome(dir.path());
        dm.DataModuleCreate();
        dm_comm = &dm;
        ResetCurrentUser();
    }
    void TearDown() override
    {
        dm_comm = nullptr;
        ResetCurrentUser();
    }

    QTemporaryDir dir;
    Tdm_comm dm;
    qv::MessageRecorder boxes;
};

// Runs `act` on the first modal dialog of type T that comes up (checked every
// few ms, for at most 10 s); `seen` tells whether it came up. Deleting the
// returned timer gives up waiting.
template <class T> QPointer<QTimer> WhenModal(std::function<void(T*)> act, bool* seen = nullptr)
{
    auto* timer = new QTimer(qApp);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, act, seen] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && clock.elapsed() < 10000)
            return;
        if (seen)
            *seen = dialog != nullptr;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(dialog);
    });
    timer->start(5);
    return timer;
}
