/*
 * Gives named access to fixed words of the DSP's data memory. It also sends the mailbox commands
 * that start or stop DSP measurements and error insertion. Every class binds the one CDspHostPort
 * singleton through CDspPortRef, so the word accessors and the commands share its exclusive
 * section. Word reads and writes go through ReadWordAt and WriteWordAt, each a single locked
 * address-plus-data access. Each command runs the sequence in Send: claim, kind, optional
 * parameter, strobe, release. Results of a started measurement are read later from the result
 * words; nothing here waits for them.
 */
#include "CDspData.h"

#include "hw_instances.h"

namespace {

constexpr std::uint16_t kFunctionWord = 0x3A00;
constexpr std::uint16_t kFlagWord = 0x3901;
constexpr std::uint16_t kPatternStatusWord = 0x3AF9;
constexpr std::uint16_t kErrorTypeWord = 0x3AFA;
constexpr std::uint16_t kErrorModeWord = 0x3AFB;
constexpr std::uint16_t kErrorRateWord = 0x3AFC;
constexpr std::uint16_t kParameterWord = 0x3AFF;
constexpr std::uint16_t kDelayLowWord = 0x3EF7;
constexpr std::uint16_t kDelayHighWord = 0x3EF8;
constexpr std::uint16_t kBlockCountWord = 0x3EF9;
constexpr std::uint16_t kErroredBlockWord = 0x3EFA;
constexpr std::uint16_t kApsResultWord = 0x3EFD;
constexpr std::uint16_t kClockSlipWord = 0x3EFE;
constexpr std::uint16_t kApsPreset = 5;

constexpr std::uint16_t kKindDelay = 4;
constexpr std::uint16_t kKindJitterStart = 6;
constexpr std::uint16_t kKindJitterStop = 7;
constexpr std::uint16_t kKindErrorsStart = 8;
constexpr std::uint16_t kKindErrorsStop = 9;
constexpr std::uint16_t kKindSingleError = 10;

// The claim holds the port's recursive section until Release, so the nested WriteWordAt calls lock
// it again on the same thread. Other threads' word accesses wait until the strobe has gone. A null
// parameter writes nothing at 0x3AFF, so whatever that word already held stays there.
void Send(CDspHostPort& port, std::uint16_t kind, const std::uint16_t* parameter)
{
    if (!WaitHostPortFree(port))
        return; // not sent; counted by the claim
    port.SetCommand(kind);
    if (parameter)
        port.WriteWordAt(kParameterWord, *parameter);
    SignalDsp();
    port.Release();
}

} // namespace

void SendDspCommand(CDspHostPort& port, std::uint16_t kind)
{
    Send(port, kind, nullptr);
}

void SendDspCommand(CDspHostPort& port, std::uint16_t kind, std::uint16_t parameter)
{
    // The parameter is a by-value copy, so its address stays valid for the whole Send call.
    Send(port, kind, &parameter);
}

CDspData& CDspData::GetInstance()
{
    // The factory lambda is written inside a member, so it may call the private constructor, which
    // std::make_unique could not.
    return HwInstance<CDspData>::get([] { return std::unique_ptr<CDspData>(new CDspData); });
}

void CDspData::SetFunction(std::uint16_t code)
{
    port_->WriteWordAt(kFunctionWord, code);
}
std::uint16_t CDspData::GetFlagWordBit3()
{
    return port_->ReadWordAt(kFlagWord) & 0x0008;
}
std::uint8_t CDspData::GetPatternStatus()
{
    return static_cast<std::uint8_t>(port_->ReadWordAt(kPatternStatusWord) & 0xFF);
}
void CDspData::SetErrorType(std::uint16_t value)
{
    port_->WriteWordAt(kErrorTypeWord, value);
}
void CDspData::SetErrorMode(std::uint16_t value)
{
    port_->WriteWordAt(kErrorModeWord, value);
}
void CDspData::SetErrorRate(std::uint16_t value)
{
    port_->WriteWordAt(kErrorRateWord, value);
}
std::uint32_t CDspData::ReadDelayCount32()
{
    // The lock keeps other host threads off the port between the two reads, and the recursive
    // section lets each ReadWordAt lock it again. Example: high 0x0001 and low 0x0002 give
    // 0x00010002, which is 65538.
    const auto section = port_->LockSection(); // both halves of one count
    const std::uint32_t high = port_->ReadWordAt(kDelayHighWord);
    return high << 16 | port_->ReadWordAt(kDelayLowWord);
}
std::uint16_t CDspData::GetBlockCount()
{
    return port_->ReadWordAt(kBlockCountWord);
}
std::uint16_t CDspData::GetErroredBlockCount()
{
    return port_->ReadWordAt(kErroredBlockWord);
}
std::uint16_t CDspData::GetApsResult()
{
    return port_->ReadWordAt(kApsResultWord);
}
void CDspData::PresetApsResult()
{
    // GetApsResult reads this same word, so it returns 5 until the DSP writes something else
    // there.
    port_->WriteWordAt(kApsResultWord, kApsPreset);
}
std::uint16_t CDspData::GetClockSlips()
{
    return port_->ReadWordAt(kClockSlipWord);
}

CDspDelayMeasure& CDspDelayMeasure::GetInstance()
{
    return HwInstance<CDspDelayMeasure>::get(
        [] { return std::unique_ptr<CDspDelayMeasure>(new CDspDelayMeasure); });
}
void CDspDelayMeasure::StartSwitchTime()
{
    // Same kind as StartDelay; the only difference is that nothing is written at 0x3AFF.
    SendDspCommand(*port_, kKindDelay);
}
void CDspDelayMeasure::StartDelay(std::uint16_t parameter)
{
    SendDspCommand(*port_, kKindDelay, parameter);
}
std::uint32_t CDspDelayMeasure::ReadDelayCount()
{
    // Reads 0x3EF8 and 0x3EF7 as one count through the same host port that the kind 4 command went
    // to.
    return CDspData::GetInstance().ReadDelayCount32();
}
std::uint16_t CDspDelayMeasure::ReadSwitchTime()
{
    // Reads the word at 0x3EFD, which PresetApsResult sets to 5.
    return CDspData::GetInstance().GetApsResult();
}

CDspJitterCmd& CDspJitterCmd::GetInstance()
{
    return HwInstance<CDspJitterCmd>::get([] { return std::unique_ptr<CDspJitterCmd>(new CDspJitterCmd); });
}
void CDspJitterCmd::Start()
{
    SendDspCommand(*port_, kKindJitterStart);
}
void CDspJitterCmd::Stop()
{
    SendDspCommand(*port_, kKindJitterStop);
}

CDspErrorInsertCmd& CDspErrorInsertCmd::GetInstance()
{
    return HwInstance<CDspErrorInsertCmd>::get(
        [] { return std::unique_ptr<CDspErrorInsertCmd>(new CDspErrorInsertCmd); });
}
void CDspErrorInsertCmd::Start()
{
    SendDspCommand(*port_, kKindErrorsStart);
}
void CDspErrorInsertCmd::Stop()
{
    SendDspCommand(*port_, kKindErrorsStop);
}

CDspSingleErrorCmd& CDspSingleErrorCmd::GetInstance()
{
    return HwInstance<CDspSingleErrorCmd>::get(
        [] { return std::unique_ptr<CDspSingleErrorCmd>(new CDspSingleErrorCmd); });
}
void CDspSingleErrorCmd::Insert()
{
    SendDspCommand(*port_, kKindSingleError);
}
