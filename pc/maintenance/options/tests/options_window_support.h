/*
 * Extends the options fixture for tests that open the options window. SetUp marks a tester as
 * linked, starts from an empty Parameter.dll, and routes the main window's connect and status
 * callbacks into fields the tests can read. Helpers write that file, read it back or read one of
 * its keys. Modal windows are answered by polling on a timer for the active modal of a given type,
 * so a test can call a method that blocks in a modal loop.
 */
#pragma once
// The options window in a temporary program folder: Parameter.dll and the
// database there, the link state of a connected ADSL tester, and answers for
// the modal windows it opens (input box, viewer).
#include "options_fixture.h"

#include "ini_file.h"
#include "link_globals.h"
#include "main_window_commands.h"
#include "u_InputBoxFrm.h"
#include "u_OptionsFrm.h"
#include "u_ViewOptionFrm.h"
#include "users.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

class OptionsWindowTest : public OptionsTest {
  protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        ResetLinkState();
        LinkState = 1;
        ProtocolType = 32;
        MachineType = 36;
        // The settings file with every key at its default.
        writeParameterBytes("");
        MainWindowCommands().SetConnectEnabled = [this](bool on) { mainConnect = on; };
        MainWindowCommands().SetStatusText = [this](int panel, const QString& text) {
            // Only panel 1 is recorded; text sent to other panels is dropped.
            if (panel == 1)
                mainPanel1 = text;
        };
    }
    void TearDown() override
    {
        // The callbacks installed in SetUp capture this, so they are cleared before the fixture is
        // destroyed.
        MainWindowCommands() = {};
        ResetLinkState();
        ResetCurrentUser();
        OptionsTest::TearDown();
    }

    QString parameterPath() const { return dir.filePath(QStringLiteral("Parameter.dll")); }
    QByteArray parameterBytes() const
    {
        QFile f(parameterPath());
        // A missing or unreadable file reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeParameterBytes(const QByteArray& bytes) const
    {
        QFile f(parameterPath());
        // ASSERT_TRUE in a void helper only returns from the helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QString iniValue(const char* section, const char* key) const
    {
        return qv::IniFile(parameterPath()).readString(QLatin1String(section), QLatin1String(key));
    }

    // Each time a modal window of type T shows, the next action runs on it;
    // with none left, the window is rejected.
    template <typename T> void answerModals(std::deque<std::function<void(T&)>> actions)
    {
        // Shared so the queue outlives this call and every timer tick sees the same remaining
        // actions.
        auto pending = std::make_shared<std::deque<std::function<void(T&)>>>(std::move(actions));
        auto* timer = new QTimer(qApp);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, timer, [pending] {
            // Ticks every 5 ms; while no modal of type T is active a tick does nothing, so timers
            // for different window types can run side by side.
            auto* shown = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!shown)
                return;
            if (pending->empty()) {
                shown->reject();
                return;
            }
            // Popped before it runs, so a window still open on the next tick gets the next action
            // or a reject, not this one again.
            const auto act = pending->front();
            pending->pop_front();
            act(*shown);
        });
        timer->start();
        modalTimers.emplace_back(timer);
    }
    void answerInputs(const QStringList& names)
    {
        std::deque<std::function<void(TfrmInputBox&)>> acts;
        for (const QString& n : names)
            acts.push_back([n](TfrmInputBox& box) {
                box.edtinputBox->setText(n);
                box.btnOK->click();
            });
        answerModals<TfrmInputBox>(std::move(acts));
    }

    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto& r : boxes.shown)
            out << r.text;
        return out;
    }

    static QLineEdit* edit(Tfrm_Options& w, const char* name)
    {
        return w.findChild<QLineEdit*>(QLatin1String(name));
    }
    static QCheckBox* check(Tfrm_Options& w, const char* name)
    {
        return w.findChild<QCheckBox*>(QLatin1String(name));
    }

    bool mainConnect = false;
    QString mainPanel1 = QStringLiteral("untouched");
    std::vector<std::unique_ptr<QTimer>> modalTimers;
};
