#pragma once
// What the two upload fuzz targets share: the upload dialog seen through
// TUploadHost (a host that shows nothing), a fresh program folder with its
// database on a virtual clock, the script of replies a fake instrument gives
// (taken from the input), and the loop that runs an upload until it ends.
#include "fuzz_peers.h"

#include "DataFunc.h"
#include "app_home.h"
#include "clock.h"
#include "clock_timer.h"
#include "link_globals.h"
#include "message_box.h"
#include "u_dm_comm.h"
#include "u_upload_areas.h"
#include "u_upload_session.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <deque>
#include <functional>

namespace uploadfuzz {

using qvfuzz::require;

class NullHost : public TUploadHost {
  public:
    void SetStatus(const QString&) override {}
    void SetProgress(int percent) override { require(percent >= 0 && percent <= 100, "progress 0..100"); }
    void SetUploadSum(const QString&) override {}
    void SetRecvSum(const QString&) override {}
    void SetButtonsEnabled(bool) override {}
    void SetCursor(Cursor) override {}
    void ClearUploadForm() override {}
    void ShowReport(const TUploadReport&) override {}
    void CloseDialog() override {}
};

// One reply of the fake instrument: nothing (it stays silent), or bytes.
struct Reply {
    bool Silent = false;
    QByteArray Bytes;
};

// The program folder, database and clock, made once; the link state is
// reset for every input.
class Desk {
  public:
    Desk()
    {
        qvfuzz::application<QApplication>();
        require(dir_.isValid(), "a temporary folder");
        qv::setAppHome(dir_.path());
        qv::setClock(&clock_);
        dm_.DataModuleCreate();
        dm_comm = &dm_;
        LanguageName = QStringLiteral("RUSSIAN");
    }

    void ResetLink(std::uint8_t model, int protocol, int connectType)
    {
        ResetLinkState();
        MachineType = model;
        ProtocolType = protocol;
        ConnectType = connectType;
        OemFactoryNo = 0;
        UploadBusy = false;
        boxes_.shown.clear();
    }

    qv::VirtualClock& Clock() { return clock_; }

  private:
    QTemporaryDir dir_;
    qv::VirtualClock clock_{QDateTime(QDate(2024, 5, 7), QTime(8, 9, 10))};
    Tdm_comm dm_;
    qv::MessageRecorder boxes_;
};

// The step of the clock when nothing else happens, and how long an upload may
// go on after the last reply the instrument gave: three time-outs of the
// slowest model, the pauses, and room to spare.
inline constexpr auto kStep = std::chrono::milliseconds(250);
inline constexpr qint64 kQuietBoundMs = 10 * 60 * 1000;

using qvfuzz::Pumped;

inline void RunUntilEnded(qv::VirtualClock& clock, const std::function<bool()>& ended,
                          const std::function<Pumped()>& pump, const std::function<bool()>& settled)
{
    qvfuzz::RunUntilEnded(clock, kStep, kQuietBoundMs, [] { ClockTimer::FireDue(); }, ended, pump, settled);
}

} // namespace uploadfuzz
