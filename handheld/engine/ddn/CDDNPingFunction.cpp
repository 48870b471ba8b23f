/*
 * Runs the DDN ping test: it sets up the board, keeps its settings as rows of one database table,
 * and pings from a run thread of its own. ApplyConfig reads a stored row and hands it to ApplyRow,
 * whose setters push each value to the port, line, clock and board singletons and to link_.
 * FillSettingsRecord builds a row back from cached atomics and from the values those objects
 * report. Start resets the results and hands RunPing to starter_; RunPing brings the link up, then
 * runs one of the two ping loops, which write the atomic counters the result page reads. Stop sets
 * stopRequest_, stops the link and wakes the clock so every wait of the run thread ends, then
 * joins the thread within a bound.
 */
#include "CDDNPingFunction.h"

#include "CAuxPortCtl.h"
#include "CBoardControl.h"
#include "CClockSynth.h"
#include "CDatacomLines.h"
#include "CDatacomPort.h"
#include "CDspHostPort.h"
#include "CE1Line.h"
#include "CFpgaLoader.h"
#include "CLineStatus.h"
#include "CTxClock.h"
#include "SettingsRows.h"
#include "clock.h"
#include "config_set_ops.h"
#include "e1_board_values.h"
#include "globals.h"

#include <algorithm>
#include <chrono>

namespace {

// Every config_set call below goes through this table: it binds the table name to the CDbAccess
// select, insert, delete and exists calls and to the row comparison.
constexpr SettingsTable<DDNPingSetParamRow> kPingSettings{"DDNPingSetParam",
                                                          &CDbAccess::SelectDDNPingSetParam,
                                                          &CDbAccess::InsertDDNPingSetParam,
                                                          &CDbAccess::DeleteDDNPingSetParam,
                                                          &CDbAccess::ExistsDDNPingSetParam,
                                                          &CompareDDNPingParam};

// Set-up: FPGA image 1 (the DDN FIFOs) and DSP program 0.
constexpr int kPingFpgaImage = 1;
constexpr int kPingDspProgram = 0;
// SetupHardware writes this value into the low three bits of register 0x800.
constexpr std::uint8_t kSetUp800 = 1;

// 0x900 low nibble: which path carries the line.
constexpr std::uint8_t kPingRoutingE1 = 0, kPingRoutingG703 = 1, kPingRoutingAsync = 2, kPingRoutingSync = 3;

// On this board variant the line is always on E1 timeslots.
constexpr std::uint16_t kE1OnlyVariant = 2;

} // namespace

// The base class gets line A's status; the hardware objects are singletons whose pointers are
// cached once here.
CDDNPingFunction::CDDNPingFunction()
    : CTestFunction(&CLineStatus::GetLineA()), lines_(&CDatacomLines::GetInstance()),
      port_(&CDatacomPort::GetInstance()), aux_(&CAuxPortCtl::GetInstance()), line_(&CE1Line::GetLineA()),
      txClock_(&CTxClock::GetInstance()), board_(&CBoardControl::GetInstance())
{
    SetFunctionType(kFunctionType);
    // The default starter always makes a real thread and always reports true; SetThreadStarter can
    // replace it.
    starter_ = [](std::function<void()> body, std::thread& thread) {
        thread = std::thread(std::move(body));
        return true;
    };
}

// Stop waits only up to kRunJoinBoundMs, so a run thread may still be alive here; the unbounded
// join under runMutex_ makes sure runThread_ is never destroyed while joinable, which std::thread
// turns into std::terminate.
CDDNPingFunction::~CDDNPingFunction()
{
    Stop();
    const std::lock_guard lock(runMutex_);
    if (runThread_.joinable())
        JoinRunThread(-1);
}

// --- The engine's operations ---

void CDDNPingFunction::SetupHardware()
{
    const int loaded = CFpgaLoader::GetInstance().Load(kPingFpgaImage);
    // The DSP load is given whatever the FPGA load returned.
    CDspHostPort::GetInstance().LoadProgram(kPingDspProgram, loaded);
    board_->Set903Bits(kSetUp903);
    board_->SetGpioG7(0);
    board_->Set906Bit1(1);
    board_->Set500Bits4And5(0, 1);
    board_->Set903Bit5(0);
    port_->SetG703TributaryFlag(0);
    port_->SetDropInsertFlag(0);
    lines_->SetFunctionType(CDatacomLines::kDatacom);
    board_->Set800Low3Bits(kSetUp800);
    CClockSynth::GetInstance().SetFrequency(0, kSynthHz);
    line_->ApplyDefaultFrameSettings();
    line_->SetReg2Bit7(0);
    // The control lines are reset only after all the settings above are in place.
    lines_->Reset();
}

void CDDNPingFunction::LoadCurrentConfig()
{
    // A current name without a stored preset leaves the present settings as they are.
    ApplyConfig(GetCurrentConfigName());
}

void CDDNPingFunction::UpdateStatus()
{
    lines_->Refresh();
    // The status reader is cleared on each update, so no alarm stays shown during this test.
    GetStatusReader()->Clear();
}

int CDDNPingFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kPingSettings, name);
}

int CDDNPingFunction::SaveConfig(const QString& name, int isSet)
{
    // The row saved is a snapshot built at the moment of the call.
    return config_set::Save(kPingSettings, FillSettingsRecord(), name, isSet);
}

void CDDNPingFunction::ApplyConfig(const QString& name)
{
    // A name without a preset keeps the present settings.
    ApplyPresetRow(
        kPingSettings, name, [&](const DDNPingSetParamRow& row) { ApplyRow(row); }, false);
}

void CDDNPingFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kPingSettings, names);
}

int CDDNPingFunction::IsConfigChanged(const QString& name)
{
    // The stored row is compared with one built fresh from the present settings, and only when the
    // comparison asks for it.
    return config_set::IsChanged(kPingSettings, name, [&] { return FillSettingsRecord(); });
}

int CDDNPingFunction::OverwriteConfig(const QString& name, int isSet)
{
    // Overwrite gets SaveConfig as a callback, so it saves the same snapshot that SaveConfig
    // would.
    return config_set::Overwrite(kPingSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CDDNPingFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kPingSettings, name);
}

// This test has no result settings to load.
void CDDNPingFunction::LoadResultSettings(const QString&) {}

// --- Settings ---

DDNPingSetParamRow CDDNPingFunction::FillSettingsRecord() const
{
    // Protocol, addresses, ping length, fast mode, count and interface come from the engine's
    // atomics; every other field is read back from the hardware objects.
    DDNPingSetParamRow row;
    row.ProtocolType = GetProtocolType();
    row.LocalIP = GetLocalIP();
    row.TargetIP = GetTargetIP();
    row.PingDataLen = GetPingDataLen();
    row.bFastPing = IsFastPing();
    // The column is signed 32-bit: a run's all-ones count is stored as -1.
    row.PingNum = static_cast<std::int32_t>(GetPingNum());
    row.InterfaceType = GetInterfaceType();
    row.DTEDCEMode = GetDTEDCEMode();
    row.SyncAsyncMode = GetSyncAsyncMode();
    row.DataLen = GetDataLen();
    row.StopBit = GetStopBit();
    row.Parity = GetParity();
    row.TxRate = GetTxRate();
    row.TxClkMode = GetTxClkMode();
    row.TxClkEdge = GetTxClkEdge();
    row.TxClkOutEdge = GetTxClkOutEdge();
    row.RxClkMode = GetRxClkMode();
    row.RxClkEdge = GetRxClkEdge();
    row.SyncTxRate = GetSyncTxRate();
    row.SpeedN = GetSpeedN();
    row.LineInterface = GetLineInterface();
    row.HDB3AIM = GetHDB3AIM();
    row.FrameType = GetFrameType();
    std::uint16_t masks[4];
    GetSlots(masks);
    row.Slots0 = masks[0];
    row.Slots1 = masks[1];
    row.Slots2 = masks[2];
    row.Slots3 = masks[3];
    row.TxClkType = GetTxClkType();
    row.TxClkDif = GetTxClkDif();
    row.TxExternClk = GetTxExternClk();
    row.Octet = GetOctet();
    row.TxClock = GetTxClock();
    return row;
}

void CDDNPingFunction::ApplyRow(const DDNPingSetParamRow& row)
{
    SetProtocolType(row.ProtocolType);
    SetLocalIP(row.LocalIP);
    SetTargetIP(row.TargetIP);
    SetPingDataLen(row.PingDataLen);
    // A stored bool becomes 0 or 1.
    SetFastPing(static_cast<std::uint32_t>(row.bFastPing));
    // This bypasses the setters: a stored -1 comes back as 0xFFFFFFFF, which is kPingForever.
    pingNum_ = static_cast<std::uint32_t>(row.PingNum);
    SetDTEDCEMode(row.DTEDCEMode);
    SetDataLen(row.DataLen);
    SetStopBit(row.StopBit);
    SetParity(row.Parity);
    SetTxRate(row.TxRate);
    SetTxClkMode(row.TxClkMode);
    SetTxClkEdge(row.TxClkEdge);
    SetTxClkOutEdge(row.TxClkOutEdge);
    SetRxClkMode(row.RxClkMode);
    SetRxClkEdge(row.RxClkEdge);
    SetSyncTxRate(row.SyncTxRate, row.SpeedN);
    // This call is gated by interfaceType_ as it stands before this row, because SetInterfaceType
    // comes last. For a datacom code, SetInterfaceType then reads the port's mode and applies it
    // again.
    SetSyncAsyncMode(row.SyncAsyncMode);
    SetLineInterface(row.LineInterface);
    SetHDB3AIM(row.HDB3AIM);
    SetTxClkType(row.TxClkType);
    SetTxClkDif(row.TxClkDif);
    SetTxExternClk(row.TxExternClk);
    SetFrameType(row.FrameType);
    // SetFrameType has just reapplied the old masks; the row's masks replace them here.
    line_->SetTestTimeslots(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
    SetOctet(row.Octet);
    SetTxClock(row.TxClock);
    // Last: it decides which of the settings above the line uses.
    SetInterfaceType(row.InterfaceType);
}

// The engine's flag and the link's copy are always written together.
void CDDNPingFunction::SetAsyncFlag(std::uint8_t async)
{
    async_ = async;
    link_.SetAsync(async);
}

// Each of these setters caches its value in an atomic that the getter returns, and passes the same
// value to link_.
void CDDNPingFunction::SetProtocolType(std::uint8_t protocol)
{
    protocol_ = protocol;
    link_.SetProtocol(protocol);
}

void CDDNPingFunction::SetLocalIP(std::uint32_t ip)
{
    localIp_ = ip;
    link_.SetLocalIp(ip);
}

void CDDNPingFunction::SetTargetIP(std::uint32_t ip)
{
    targetIp_ = ip;
    link_.SetTargetIp(ip);
}

void CDDNPingFunction::SetPingDataLen(std::uint16_t length)
{
    pingDataLen_ = length;
    link_.SetFrameLength(length);
}

void CDDNPingFunction::SetFastPing(std::uint32_t fast)
{
    // Any nonzero value is stored as 1; for example, 5 becomes 1.
    fastPing_ = fast != 0 ? 1 : 0;
    link_.SetFastMode(fastPing_);
}

void CDDNPingFunction::SetInterfaceType(std::uint8_t code)
{
    // On this variant any code is forced to E1; for example, a datacom code of 3 is stored as 8.
    if (g_boardVariant == kE1OnlyVariant)
        code = kInterfaceE1;
    // The code is stored before branching, so that SetSyncAsyncMode, which the datacom path calls,
    // sees a datacom code and does not return early.
    interfaceType_ = code;
    if (code == kInterfaceE1) {
        line_->SetReg120Bit0(1);
        board_->Set900LowNibble(kPingRoutingE1);
        SetAsyncFlag(0);
        return;
    }
    // For G.703, routing 1 is selected, bit 5 of 0x903 and bit 1 of 0x906 are set, and aux preset
    // A is loaded.
    if (code == kInterfaceG703) {
        line_->SetReg120Bit0(0);
        board_->Set900LowNibble(kPingRoutingG703);
        board_->Set903Bit5(1);
        board_->Set906Bit1(1);
        aux_->LoadPresetA();
        SetAsyncFlag(0);
        return;
    }
    // Datacom codes 0-7: bit 5 of 0x903 is cleared and the synthesizer frequency is set again, in
    // case the G.703 path set or changed them earlier.
    line_->SetReg120Bit0(0);
    board_->Set903Bit5(0);
    CClockSynth::GetInstance().SetFrequency(0, kSynthHz);
    // The port's own sync/async mode picks the routing nibble: nonzero selects 2 (async), zero
    // selects 3 (sync).
    const std::uint8_t mode = port_->GetSyncAsyncMode();
    SetSyncAsyncMode(mode);
    SetAsyncFlag(mode != 0 ? 1 : 0);
    // The same code goes to the port and to both control line sets.
    port_->SetLineInterface(code);
    lines_->SetInterfaceA(code);
    lines_->SetInterfaceB(code);
}

// The DTE/DCE side is pushed to the port, the control lines, the engine cache and the link.
void CDDNPingFunction::SetDTEDCEMode(std::uint8_t side)
{
    port_->SetDTEDCEMode(side);
    lines_->SetDteDce(side);
    dteDce_ = side;
    link_.SetDteDce(side);
}

void CDDNPingFunction::SetSyncAsyncMode(std::uint8_t mode)
{
    // On E1 or G.703, SetInterfaceType owns the routing nibble and the async flag, so nothing is
    // changed.
    if (interfaceType_ == kInterfaceE1 || interfaceType_ == kInterfaceG703)
        return;
    board_->Set900LowNibble(mode != 0 ? kPingRoutingAsync : kPingRoutingSync);
    SetAsyncFlag(mode != 0 ? 1 : 0);
    port_->SetSyncAsyncMode(mode);
    lines_->SetAsyncMode(mode);
}

void CDDNPingFunction::SetDataLen(std::uint8_t code)
{
    port_->SetDataLen(code);
}
void CDDNPingFunction::SetStopBit(std::uint8_t code)
{
    port_->SetStopBit(code);
}
void CDDNPingFunction::SetParity(std::uint8_t code)
{
    port_->SetParity(code);
}
void CDDNPingFunction::SetTxRate(std::uint8_t code)
{
    port_->SetTxRate(code);
}
void CDDNPingFunction::SetTxClkMode(std::uint8_t mode)
{
    port_->SetTxClkMode(mode);
    // The transmit clock mode also goes to the control lines, unlike the other port settings.
    lines_->SetClockMode(mode);
}
void CDDNPingFunction::SetTxClkEdge(std::uint8_t edge)
{
    port_->SetTxClkEdge(edge);
}
void CDDNPingFunction::SetTxClkOutEdge(std::uint8_t edge)
{
    port_->SetTxClkOutEdge(edge);
}
void CDDNPingFunction::SetRxClkMode(std::uint8_t mode)
{
    port_->SetRxClkMode(mode);
}
void CDDNPingFunction::SetRxClkEdge(std::uint8_t edge)
{
    port_->SetRxClkEdge(edge);
}
void CDDNPingFunction::SetSyncTxRate(std::uint8_t code, std::uint8_t speedN)
{
    port_->SetSyncTxRate(code, speedN);
}
void CDDNPingFunction::SetLineInterface(std::uint8_t code)
{
    // The termination is always applied through CE1Line::kUseTest.
    line_->SetTermination(code, CE1Line::kUseTest);
}
void CDDNPingFunction::SetHDB3AIM(std::uint8_t code)
{
    line_->SetLineCode(code);
}
void CDDNPingFunction::SetFrameType(std::uint8_t code)
{
    line_->SetFraming(code);
    // Timeslot 16 is free or not by the framing.
    line_->ReapplyTestTimeslots();
}
void CDDNPingFunction::SetSlots(const std::uint16_t masks[4])
{
    line_->SetTestTimeslots(masks[0], masks[1], masks[2], masks[3]);
}
void CDDNPingFunction::SetTxClkType(std::uint8_t code)
{
    txClock_->SetClockType(code);
}
void CDDNPingFunction::SetTxClkDif(std::int16_t ppm)
{
    txClock_->SetClockOffset(ppm);
}
void CDDNPingFunction::SetTxExternClk(std::uint8_t code)
{
    txClock_->SetExternClock(code);
}
void CDDNPingFunction::SetOctet(std::uint8_t flag)
{
    aux_->SetEnableA(flag);
}
void CDDNPingFunction::SetTxClock(std::uint8_t flag)
{
    aux_->SetEnableB(flag);
}

// These getters have no cache: they read back from the port, line, clock and aux objects, so a
// saved row reflects what those objects hold.
std::uint8_t CDDNPingFunction::GetDTEDCEMode() const
{
    return port_->GetDTEDCEMode();
}
std::uint8_t CDDNPingFunction::GetSyncAsyncMode() const
{
    return port_->GetSyncAsyncMode();
}
std::uint8_t CDDNPingFunction::GetDataLen() const
{
    return port_->GetDataLen();
}
std::uint8_t CDDNPingFunction::GetStopBit() const
{
    return port_->GetStopBit();
}
std::uint8_t CDDNPingFunction::GetParity() const
{
    return port_->GetParity();
}
std::uint8_t CDDNPingFunction::GetTxRate() const
{
    return port_->GetTxRate();
}
std::uint8_t CDDNPingFunction::GetTxClkMode() const
{
    return port_->GetTxClkMode();
}
std::uint8_t CDDNPingFunction::GetTxClkEdge() const
{
    return port_->GetTxClkEdge();
}
std::uint8_t CDDNPingFunction::GetTxClkOutEdge() const
{
    return port_->GetTxClkOutEdge();
}
std::uint8_t CDDNPingFunction::GetRxClkMode() const
{
    return port_->GetRxClkMode();
}
std::uint8_t CDDNPingFunction::GetRxClkEdge() const
{
    return port_->GetRxClkEdge();
}
std::uint8_t CDDNPingFunction::GetSyncTxRate() const
{
    return port_->GetSyncTxRate();
}
std::uint8_t CDDNPingFunction::GetSpeedN() const
{
    return port_->GetSpeedN();
}
std::uint8_t CDDNPingFunction::GetLineInterface() const
{
    return line_->GetTermination();
}
std::uint8_t CDDNPingFunction::GetHDB3AIM() const
{
    return line_->GetLineCode();
}
std::uint8_t CDDNPingFunction::GetFrameType() const
{
    return line_->GetFraming();
}
void CDDNPingFunction::GetSlots(std::uint16_t masks[4]) const
{
    line_->GetTimeslotMasks(masks);
}
std::uint8_t CDDNPingFunction::GetTxClkType() const
{
    return txClock_->GetClockType();
}
std::int16_t CDDNPingFunction::GetTxClkDif() const
{
    return txClock_->GetClockOffset();
}
std::uint8_t CDDNPingFunction::GetTxExternClk() const
{
    return txClock_->GetExternClock();
}
std::uint8_t CDDNPingFunction::GetOctet() const
{
    return aux_->GetEnableA();
}
std::uint8_t CDDNPingFunction::GetTxClock() const
{
    return aux_->GetEnableB();
}

// --- Results ---

std::uint32_t CDDNPingFunction::GetMinTime() const
{
    const std::uint32_t minimum = min_;
    // min_ is read once; the sentinel reads as 0. For example, no replies gives 0, and replies of
    // 12 and 7 ms give 7.
    return minimum == kNoMinimum ? 0 : minimum;
}

void CDDNPingFunction::ResetResults()
{
    sent_ = 0;
    received_ = 0;
    last_ = 0;
    max_ = 0;
    // The sentinel is above any first reply that the comparison sees, so the first reply always
    // becomes the minimum.
    min_ = kNoMinimum;
    average_ = 0;
    // Each run starts with the count set to forever, whatever PingNum was loaded.
    pingNum_ = kPingForever;
}

// --- The run thread ---

void CDDNPingFunction::SetThreadStarter(ThreadStarter starter)
{
    // The lock keeps the starter from being swapped while Start uses it.
    const std::lock_guard lock(runMutex_);
    starter_ = std::move(starter);
}

// Every caller shown holds runMutex_. A bounded wait that times out returns false and leaves the
// thread unjoined, so a later Start or the destructor joins it.
bool CDDNPingFunction::JoinRunThread(int boundMs)
{
    {
        // The thread body decrements under liveMutex_, so the predicate check here cannot miss the
        // decrement and the notify that follows it.
        std::unique_lock lock(liveMutex_);
        const auto gone = [this] { return runLive_.load() == 0; };
        if (boundMs < 0)
            liveChanged_.wait(lock, gone);
        else if (!liveChanged_.wait_for(lock, std::chrono::milliseconds(boundMs), gone))
            return false;
    }
    // A starter may run the body inline and leave the thread empty, so there may be nothing to
    // join.
    if (runThread_.joinable())
        runThread_.join();
    return true;
}

void CDDNPingFunction::Start()
{
    const std::lock_guard lock(runMutex_);
    // An old run (still ending, or asked to end now) goes first: one run
    // thread at a time.
    if (runThread_.joinable()) {
        // This is the same signalling as Stop, but the join has no bound.
        stopRequest_ = true;
        link_.Stop();
        qv::clock().wake();
        JoinRunThread(-1);
    }
    ResetResults();
    stopRequest_ = false;
    runState_ = kConnecting;
    // The count goes up before the starter runs, so a body that ends at once, or runs inline,
    // brings it from 1 to 0 and never below.
    runLive_.fetch_add(1);
    const bool started = starter_(
        [this] {
            RunPing();
            {
                const std::lock_guard liveLock(liveMutex_);
                runLive_.fetch_sub(1);
            }
            liveChanged_.notify_all();
        },
        runThread_);
    // A thread that could not be made leaves the run state at 0.
    if (!started)
        runLive_.fetch_sub(1);
}

void CDDNPingFunction::Stop()
{
    // The state goes back to connecting before the run thread is signalled; RunPing can still set
    // it to finished after its loop returns.
    runState_ = kConnecting;
    stopRequest_ = true;
    link_.Stop();
    // Waking the clock makes any WaitUntil in the run thread see the stop flag and return false at
    // once.
    qv::clock().wake();
    const std::lock_guard lock(runMutex_);
    if (runThread_.joinable())
        JoinRunThread(kRunJoinBoundMs);
    // The run thread may have started the link again before it saw the request.
    link_.Stop();
}

bool CDDNPingFunction::WaitUntil(std::int64_t deadlineMs)
{
    qv::Clock& clock = qv::clock();
    for (;;) {
        // The ticket is taken before the stop and deadline checks and is passed to the wait. The
        // loop repeats whenever the wait returns early, and a stop request wins over a deadline
        // that has passed.
        const qv::Clock::WaitTicket ticket = clock.waitTicket();
        if (StopRequested())
            return false;
        if (clock.monotonicMs() >= deadlineMs)
            return true;
        clock.waitUntil(deadlineMs, ticket);
    }
}

bool CDDNPingFunction::Sleep(std::int64_t ms)
{
    return WaitUntil(qv::clock().monotonicMs() + ms);
}

void CDDNPingFunction::RunPing()
{
    // The line reset window is measured from the start of the run, so the 100 ms settle counts
    // toward the 5000 ms.
    const std::int64_t t0 = qv::clock().monotonicMs();
    const std::uint8_t protocol = protocol_;
    if (protocol == CPppLink::kPpp || protocol == CPppLink::kFrameRelay) {
        // A PPP peer hears a Terminate-Request and drops a link left over
        // from an earlier test; the toggled leads reset the line equipment.
        link_.Start();
        Sleep(kLinkSettleMs);
        link_.Stop();
        lines_->ToggleOutputs();
        // The outputs are toggled again even when Stop ends the wait, so both toggles always
        // happen.
        const bool waited = WaitUntil(t0 + kLineResetMs);
        lines_->ToggleOutputs();
        if (!waited)
            return;
    }
    // The settle sleep's result is ignored above; the stop flag is checked here instead.
    if (StopRequested())
        return;
    link_.Start();
    if (!Sleep(kLinkSettleMs))
        return;
    link_.SendLoopProbe();
    // The link is polled every 50 ms from the moment the probe is sent; more than 30000 ms without
    // it coming up stops the link and sets state 2.
    const std::int64_t t1 = qv::clock().monotonicMs();
    while (!link_.IsLinkUp()) {
        if (!Sleep(kLinkPollMs))
            return;
        if (qv::clock().monotonicMs() - t1 > kLinkWaitMs) {
            link_.Stop();
            runState_ = kLinkFailure;
            return;
        }
    }
    if (!Sleep(kEchoStartMs))
        return;
    runState_ = kRunning;
    // The fast flag is read once, at the start of the echoes.
    const bool linkLost = fastPing_ ? FastPingLoop() : NormalPingLoop();
    // The link is stopped whichever way the loop ended; early returns above leave the run state as
    // it was.
    link_.Stop();
    // A link lost during the echoes stays reported as such.
    if (!linkLost)
        runState_ = kFinished;
}

bool CDDNPingFunction::NormalPingLoop()
{
    // With the count at 0xFFFFFFFF, the loop in practice runs until Stop or a lost link.
    pingNum_ = kPingForever;
    std::uint32_t n = 0;
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i < pingNum_; ++i) {
        const std::int64_t t = qv::clock().monotonicMs();
        if (!link_.IsLinkUp()) {
            runState_ = kLinkFailure;
            return true;
        }
        // No new request is sent while the transmit queue holds two or more; it is polled at 1 ms.
        while (link_.GetTxQueueCount() >= 2)
            if (!Sleep(1))
                return false;
        link_.SendEchoRequest();
        if (link_.WaitReply(kReplyWaitMs)) {
            // A reply that arrives after Stop is not counted.
            if (StopRequested())
                return false;
            ++received_;
            ++sent_;
            // The response time is at least 1; a reported 0 counts as 1 ms.
            const std::uint32_t r = std::max<std::uint32_t>(link_.GetLastResponseTime(), 1);
            ++n;
            last_ = r;
            sum += r;
            // Integer average over replies: 12 and 7 ms give 19 / 2 = 9.
            average_ = sum / n;
            if (r > max_)
                max_ = r;
            if (r < min_)
                min_ = r;
        } else {
            ++sent_;
            last_ = 0;
        }
        // Pacing runs from the start of the iteration: a reply after 300 ms leaves a 700 ms wait,
        // and a 4000 ms timeout is past the deadline, so the next request goes at once.
        if (!WaitUntil(t + kPacingMs))
            return false;
    }
    return false;
}

bool CDDNPingFunction::FastPingLoop()
{
    // Each second sends up to 210 requests, paced from the start of the burst; received_ is copied
    // from the link's reply count rather than counted here.
    pingNum_ = kPingForever;
    bool linkLost = false;
    while (pingNum_ != 0 && !linkLost && !StopRequested()) {
        const std::int64_t t = qv::clock().monotonicMs();
        for (int k = 0; k < kFastBurst; ++k) {
            if (StopRequested())
                break;
            if (!link_.IsLinkUp()) {
                runState_ = kLinkFailure;
                linkLost = true;
                break;
            }
            // The queue limit here is more than two, where the normal loop uses two or more.
            while (link_.GetTxQueueCount() > 2 && Sleep(1)) {
            }
            link_.SendFastEchoRequest();
            received_ = link_.GetReplyCount();
            ++sent_;
        }
        received_ = link_.GetReplyCount();
        // A lost link or a Stop during the pacing wait ends the loop.
        if (linkLost || !WaitUntil(t + kPacingMs))
            break;
        received_ = link_.GetReplyCount();
    }
    // The final reply count is taken after the last burst, so replies that came in during the wait
    // are included.
    received_ = link_.GetReplyCount();
    return linkLost;
}
