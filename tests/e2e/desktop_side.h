#pragma once
// QuorvanePro in the test's own process: its program folder with a fresh
// database and a config.ini for the instrument, its main window, and the
// connect and upload actions a person takes, answered where a window asks.
#include "message_box.h"
#include "sql_query.h"
#include "u_dm_comm.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class Tfrm_main;

namespace e2e {

// Runs the event loop until the condition holds or the bound passes.
bool WaitFor(const std::function<bool()>& cond, int msecs);

class Desktop {
  public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool ok() const { return home_.isValid(); }
    QString Home() const { return home_.path(); }

    // config.ini: the model the desktop expects, protocol width 32, the
    // instrument's TCP port and COM3 on the given device.
    void Configure(int model, quint16 tcpPort, const QString& com3Device);

    // The connect action with "NET" to 127.0.0.1 or "USB"; true once the
    // instrument is identified (LinkState 1).
    bool Connect(bool network);

    struct Upload {
        bool finished = false; // the dialog stopped being busy within the bound
        QString status;        // panel_com_state
        QStringList memo;      // mem_save_result, line by line
        QStringList messages;  // message boxes shown meanwhile
    };
    // The upload action and its dialog: Upload, wait until it is over, close.
    // `midway`, when given, runs once the first record is in, before the
    // next request is sent.
    Upload RunUpload(const std::function<void()>& midway = {});

    // The main window's status panels and the message boxes so far, to say
    // why something did not happen.
    QString Why() const;

    qv::Database& Db() { return dm_.cnnQuorvanePro; }
    Tfrm_main& Main() { return *main_; }

  private:
    QTemporaryDir home_;
    Tdm_comm dm_;
    qv::MessageRecorder boxes_;
    std::unique_ptr<Tfrm_main> main_;
};

} // namespace e2e
