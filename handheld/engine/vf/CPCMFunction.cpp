/*
 * Runs the VF channel test on line A. The constructor binds the line, clock, error and alarm
 * insertion singletons and registers five analyses with the base class. SetupHardware loads the
 * FPGA image and DSP program and sets the board routing, and LoadCurrentConfig then applies the
 * stored preset. Settings move between the hardware objects and a PCMSetParamRow: GetSettings
 * reads every getter into a row, ApplyRow writes a row back through the setters, and the
 * config_set helpers store, compare and delete rows by name through kPcmSettings. UpdateStatus
 * copies the framer's alarm flags and error counters into the status reader.
 */
#include "CPCMFunction.h"

#include "CAlarmStat.h"
#include "CBaseAnalysis.h"
#include "CBoardControl.h"
#include "CDspData.h"
#include "CDspHostPort.h"
#include "CE1FrameWords.h"
#include "CE1Line.h"
#include "CErrorInsertion.h"
#include "CFpgaLoader.h"
#include "CFrameAnalysis.h"
#include "CLineStatus.h"
#include "CSignalAnalysis.h"
#include "CTxClock.h"
#include "CVfChannelAnalysis.h"
#include "SettingsRows.h"
#include "config_set_ops.h"

#include <cstring>

namespace {

// Binds the PCMSetParam table to its database select, insert, delete and exists calls and to
// ComparePCMParam; every config_set and ApplyPresetRow call in this file goes through it.
constexpr SettingsTable<PCMSetParamRow> kPcmSettings{"PCMSetParam",
                                                     &CDbAccess::SelectPCMSetParam,
                                                     &CDbAccess::InsertPCMSetParam,
                                                     &CDbAccess::DeletePCMSetParam,
                                                     &CDbAccess::ExistsPCMSetParam,
                                                     &ComparePCMParam};

// Image, program and function numbers handed to the FPGA loader, the DSP host port and the DSP in
// SetupHardware.
constexpr int kPcmFpgaImage = 3;
constexpr int kPcmDspProgram = 0;
constexpr std::uint16_t kPcmDspFunction = 4;

// Packs the eleven frame-word fields in the order GetSettings unpacks them, SyncWordMode at byte 0
// and OddSa8 at byte 10; the static_assert stops the build if the record size and the field count
// drift apart.
void frameWordBytes(const PCMSetParamRow& r, std::uint8_t out[CE1FrameWords::kRecordBytes])
{
    const std::uint8_t bytes[] = {r.SyncWordMode, r.Even,   r.Odd,    r.EvenSi, r.OddSi, r.OddA,
                                  r.OddSa4,       r.OddSa5, r.OddSa6, r.OddSa7, r.OddSa8};
    static_assert(sizeof bytes == CE1FrameWords::kRecordBytes);
    std::memcpy(out, bytes, sizeof bytes);
}

// Lays out the TS16 record as GetSettings reads it: mode, MFAS and NMFAS at bytes 0-2, CCS
// little-endian at bytes 3-6, then the slot table and the frame table. For example CCS 0x01020304
// gives bytes 04 03 02 01.
void ts16Record(const PCMSetParamRow& r, std::uint8_t out[CE1Ts16Settings::kRecordBytes])
{
    out[0] = r.Ts16Mode;
    out[1] = r.MFAS;
    out[2] = r.NMFAS;
    for (int i = 0; i < 4; ++i)
        out[3 + i] = static_cast<std::uint8_t>(r.CCS >> (8 * i));
    std::memcpy(out + 7, r.Ts16Slots, sizeof r.Ts16Slots);
    // The frame table starts right after the whole slot table, at 7 plus the slot table size.
    std::memcpy(out + 7 + sizeof r.Ts16Slots, r.Ts16Frames, sizeof r.Ts16Frames);
}

} // namespace

// The base class gets line A's status reader; every member points at a singleton, and the
// defaulted destructor deletes none of them.
CPCMFunction::CPCMFunction()
    : CTestFunction(&CLineStatus::GetLineA()), line_(&CE1Line::GetLineA()),
      errors_(&CErrorInsertion::GetInstance()), alarmInsertion_(&CAlarmInsertion::GetInstance()),
      txClock_(&CTxClock::GetInstance()), vf_(&CVfChannelAnalysis::GetInstance()),
      base_(&CBaseAnalysis::GetInstance1()), alarms_(&CAlarmStat::GetMainInstance()),
      signal_(&CSignalAnalysis::GetInstance1()), frames_(&CFrameAnalysis::GetInstance1())
{
    // The five analyses are handed to the base class in this order; the speaker engine registers
    // none.
    SetFunctionType(kFunctionType);
    AddAnalysis(vf_);
    AddAnalysis(base_);
    AddAnalysis(alarms_);
    AddAnalysis(signal_);
    AddAnalysis(frames_);
}

// --- Activation ---

void CPCMFunction::SetupHardware()
{
    // A newly configured FPGA needs the DSP program again.
    const int force = CFpgaLoader::GetInstance().Load(kPcmFpgaImage);
    CDspHostPort::GetInstance().LoadProgram(kPcmDspProgram, force);
    // These board settings are the same as the speaker engine's except that Set500Bits4And5 gets
    // (0, 0) here and (1, 0) there.
    CBoardControl& board = CBoardControl::GetInstance();
    board.Set900LowNibble(0);
    board.Set903Bits(0xE5);
    board.SetGpioG7(0);
    board.Set906Bit1(1);
    board.Set500Bits4And5(0, 0);
    board.Set800Low3Bits(0);
    CDspData::GetInstance().SetFunction(kPcmDspFunction);
    // The signal analysis is given the E1 nominal frequency as its reference for the
    // line-frequency reading.
    signal_->SetNominalFrequency(CSignalAnalysis::kE1Frequency);
}

void CPCMFunction::LoadCurrentConfig()
{
    // The preset is applied first and the speaker and register-2 settings after it; unlike the
    // speaker engine, no frame words, clock or error insertion are reset beforehand, since the row
    // sets them all.
    ApplyConfig(GetCurrentConfigName());
    frames_->SetSpeakerOn(0);
    line_->SetReg2Bit7(1);
}

// --- Status ---

void CPCMFunction::UpdateStatus()
{
    // The reader is cleared and every flag written again on each call, so a flag that stops
    // holding reads 0 next time. Clock loss comes from the transmit clock; every line_ query
    // follows ReadStatus.
    CLineStatus& s = *GetStatusReader();
    s.Clear();
    s.SetClockLoss(static_cast<std::uint32_t>(txClock_->IsClockLoss()));
    line_->ReadStatus();
    s.SetSignalLoss(static_cast<std::uint32_t>(line_->IsSignalLoss()));
    s.SetAis(static_cast<std::uint32_t>(line_->IsAis()));
    s.SetRemoteAlarm(static_cast<std::uint32_t>(line_->IsRemoteAlarm()));
    s.SetRemoteMfAlarm(static_cast<std::uint32_t>(line_->IsRemoteMfAlarm()));
    s.SetCasMfLoss(static_cast<std::uint32_t>(line_->IsCasMfLoss()));
    s.SetCrcMfLoss(static_cast<std::uint32_t>(line_->IsCrcMfLoss()));
    s.SetFrameLoss(static_cast<std::uint32_t>(line_->IsFrameLoss()));
    // The counter-error flag is folded to 0 or 1, while the four counters below are passed as
    // counts.
    s.SetErrors(line_->HasCounterErrors() ? 1 : 0);
    s.SetRxState(static_cast<std::uint8_t>(line_->GetRxState()));
    s.SetCodeErrors(line_->GetCodeErrors());
    s.SetFasErrors(line_->GetFasErrors());
    s.SetCrc4Errors(line_->GetCrc4Errors());
    s.SetEbitErrors(line_->GetEbitErrors());
    // Masking runs last, once every flag of this call is set.
    s.ApplyAlarmMasking();
}

// --- Settings table ---

void CPCMFunction::GetSettings(PCMSetParamRow& row) const
{
    // Each field is read back from the object that holds it, so the row is the live state. The
    // byte orders mirror frameWordBytes and ts16Record; a change to one layout must be made in the
    // other.
    std::uint8_t words[CE1FrameWords::kRecordBytes];
    line_->GetFrameWords().GetBytes(words);
    row.SyncWordMode = words[0];
    row.Even = words[1];
    row.Odd = words[2];
    row.EvenSi = words[3];
    row.OddSi = words[4];
    row.OddA = words[5];
    row.OddSa4 = words[6];
    row.OddSa5 = words[7];
    row.OddSa6 = words[8];
    row.OddSa7 = words[9];
    row.OddSa8 = words[10];
    std::uint8_t ts16[CE1Ts16Settings::kRecordBytes];
    line_->GetTs16Settings().GetRecord(ts16);
    row.Ts16Mode = ts16[0];
    row.MFAS = ts16[1];
    row.NMFAS = ts16[2];
    // CCS is rebuilt little-endian from bytes 3-6: bytes 04 03 02 01 give 0x01020304.
    row.CCS = static_cast<std::uint32_t>(ts16[3]) | static_cast<std::uint32_t>(ts16[4]) << 8 |
              static_cast<std::uint32_t>(ts16[5]) << 16 | static_cast<std::uint32_t>(ts16[6]) << 24;
    std::memcpy(row.Ts16Slots, ts16 + 7, sizeof row.Ts16Slots);
    std::memcpy(row.Ts16Frames, ts16 + 7 + sizeof row.Ts16Slots, sizeof row.Ts16Frames);
    row.LineInterface1 = GetLineInterface1();
    row.HDB3AIM = GetHDB3AIM();
    row.FrameType = GetFrameType();
    std::uint16_t masks[4];
    GetSlots(masks);
    row.Slots0 = masks[0];
    row.Slots1 = masks[1];
    row.Slots2 = masks[2];
    row.Slots3 = masks[3];
    row.TxIdleWord = GetTxIdleWord();
    row.TxClkType = GetTxClkType();
    row.TxClkDif = GetTxClkDif();
    row.TxExternClk = GetTxExternClk();
    row.ErrorType = GetErrorType();
    row.ErrorMode = GetErrorMode();
    row.ErrorRatio = GetErrorRatio();
    row.TxSignalFreq = GetTxSignalFreq();
    row.TxSignalLevel = GetTxSignalLevel();
    row.AlarmType = GetAlarmType();
}

int CPCMFunction::ConfigExists(const QString& name)
{
    return config_set::Exists(kPcmSettings, name);
}

// The row saved is the live state from GetSettings; isSet goes to config_set::Save unchanged.
int CPCMFunction::SaveConfig(const QString& name, int isSet)
{
    PCMSetParamRow row;
    GetSettings(row);
    return config_set::Save(kPcmSettings, row, name, isSet);
}

void CPCMFunction::ApplyConfig(const QString& name)
{
    // ApplyPresetRow looks up the named row in kPcmSettings and hands it to ApplyRow; the trailing
    // true goes to ApplyPresetRow as is.
    ApplyPresetRow(
        kPcmSettings, name, [&](const PCMSetParamRow& row) { ApplyRow(row); }, true);
}

// The frame words and TS16 block are stored first (the CCS flag applies the
// TS16 block once, with the tables still held); the framing goes twice, the
// second time after the preset's own masks, so that PCM30's dropped
// timeslot 16 comes from the preset and not from the old framing.
void CPCMFunction::ApplyRow(const PCMSetParamRow& row)
{
    std::uint8_t words[CE1FrameWords::kRecordBytes];
    frameWordBytes(row, words);
    line_->GetFrameWords().SetFromBytes(words);
    std::uint8_t ts16[CE1Ts16Settings::kRecordBytes];
    ts16Record(row, ts16);
    line_->GetTs16Settings().SetFromRecord(ts16);

    // SetFrameType can turn a CRC-4 or E-bit error type back to FAS, so the row's error type is
    // written after it and holds whenever the row's framing has CRC-4.
    SetLineInterface1(row.LineInterface1);
    SetHDB3AIM(row.HDB3AIM);
    SetFrameType(row.FrameType);
    const std::uint16_t masks[4] = {row.Slots0, row.Slots1, row.Slots2, row.Slots3};
    // SetSlots pauses the monitor for the masks; the second mask write below goes straight to the
    // line with no pause.
    SetSlots(masks);
    SetTxIdleWord(row.TxIdleWord);
    SetTxClkType(row.TxClkType);
    SetTxClkDif(row.TxClkDif);
    SetTxExternClk(row.TxExternClk);
    SetErrorType(row.ErrorType);
    SetErrorMode(row.ErrorMode);
    SetErrorRatio(row.ErrorRatio);
    SetTxSignalFreq(row.TxSignalFreq);
    SetTxSignalLevel(row.TxSignalLevel);

    line_->SetPcmTimeslots(row.Slots0, row.Slots1, row.Slots2, row.Slots3);
    // The second SetFrameType reruns the CRC-4 check too, so a row with framing kPcm31 and error
    // type kCrc4 ends with FAS insertion.
    SetFrameType(row.FrameType);

    SetAlarmType(row.AlarmType);
    // The stored frame words and TS16 record are applied with their modes last, after the framing
    // is final.
    ApplyFrameWords(row.SyncWordMode);
    ApplyTs16Settings(row.Ts16Mode);
}

void CPCMFunction::ListConfigNames(QStringList& names)
{
    config_set::ListNames(kPcmSettings, names);
}

int CPCMFunction::IsConfigChanged(const QString& name)
{
    // The live row is built inside a lambda that config_set::IsChanged calls to compare against
    // the stored row.
    return config_set::IsChanged(kPcmSettings, name, [&] {
        PCMSetParamRow current;
        GetSettings(current);
        return current;
    });
}

int CPCMFunction::OverwriteConfig(const QString& name, int isSet)
{
    // SaveConfig is the write callback, so whatever Overwrite stores is the live state from
    // GetSettings.
    return config_set::Overwrite(kPcmSettings, name, isSet, [&] { return SaveConfig(name, isSet); });
}

int CPCMFunction::DeleteConfig(const QString& name)
{
    return config_set::Delete(kPcmSettings, name);
}

// --- Setters ---

void CPCMFunction::SetLineInterface1(std::uint8_t code)
{
    line_->SetTermination(code, CE1Line::kUseTest);
}

void CPCMFunction::SetHDB3AIM(std::uint8_t code)
{
    line_->SetLineCode(code);
}

void CPCMFunction::SetFrameType(std::uint8_t code)
{
    StopMonitor();
    line_->SetFraming(code);
    // Timeslot 16 is free or not by the framing.
    line_->ReapplyPcmTimeslots();
    // The frame and base analyses get the same framing code as the line.
    frames_->SetFrameType(code);
    base_->SetFrameType(code);
    // Only kPcm30Crc and kPcm31Crc count as CRC-4 framings. With any other code an active CRC-4 or
    // E-bit insertion is reset to FAS; for example, moving from kPcm31Crc to kPcm31 while
    // inserting E-bit errors leaves FAS insertion.
    const bool crc4 = code == CE1Line::kPcm30Crc || code == CE1Line::kPcm31Crc;
    const std::uint8_t type = errors_->GetType();
    if (!crc4 && (type == CErrorInsertion::kCrc4 || type == CErrorInsertion::kEbit))
        errors_->Reset(CErrorInsertion::kFas);
    StartMonitor();
}

void CPCMFunction::SetSlots(const std::uint16_t masks[4])
{
    StopMonitor();
    line_->SetPcmTimeslots(masks[0], masks[1], masks[2], masks[3]);
    StartMonitor();
}

void CPCMFunction::SetTxIdleWord(std::uint8_t code)
{
    line_->SetTxIdleWordPcm(code);
}

void CPCMFunction::SetTxClkType(std::uint8_t code)
{
    txClock_->SetClockType(code);
}

void CPCMFunction::SetTxClkDif(std::int16_t ppm)
{
    txClock_->SetClockOffset(ppm);
}

void CPCMFunction::SetTxExternClk(std::uint8_t code)
{
    txClock_->SetExternClock(code);
}

void CPCMFunction::SetErrorType(std::uint8_t code)
{
    errors_->SetType(code);
}

void CPCMFunction::SetErrorMode(std::uint8_t code)
{
    errors_->SetMode(code);
}

void CPCMFunction::SetErrorRatio(std::uint8_t index)
{
    errors_->SetRate(index);
}

void CPCMFunction::SetTxSignalFreq(std::uint16_t hz)
{
    vf_->SetTxFreq(hz);
}

void CPCMFunction::SetTxSignalLevel(float dbm)
{
    vf_->SetTxLevel(dbm);
}

void CPCMFunction::SetAlarmType(std::uint8_t code)
{
    alarmInsertion_->SetAlarmType(code);
}

void CPCMFunction::ApplyFrameWords(std::uint8_t mode)
{
    line_->GetFrameWords().Apply(mode);
}

void CPCMFunction::ApplyTs16Settings(std::uint8_t mode)
{
    line_->GetTs16Settings().Apply(mode);
}

CE1FrameWords& CPCMFunction::GetFrameWords() const
{
    return line_->GetFrameWords();
}

CE1Ts16Settings& CPCMFunction::GetTs16Settings() const
{
    return line_->GetTs16Settings();
}

void CPCMFunction::InsertSingleError()
{
    errors_->InsertSingle();
}

void CPCMFunction::EnsureTimeslotSelected(std::uint8_t* txCount, std::uint8_t* rxCount)
{
    line_->EnsureTimeslotSelected(txCount, rxCount);
}

// --- Getters ---

std::uint8_t CPCMFunction::GetLineInterface1() const
{
    return line_->GetTermination();
}

std::uint8_t CPCMFunction::GetHDB3AIM() const
{
    return line_->GetLineCode();
}

std::uint8_t CPCMFunction::GetFrameType() const
{
    return line_->GetFraming();
}

void CPCMFunction::GetSlots(std::uint16_t masks[4]) const
{
    line_->GetTimeslotMasks(masks);
}

std::uint8_t CPCMFunction::GetTxIdleWord() const
{
    return line_->GetTxIdleWord();
}

std::uint8_t CPCMFunction::GetTxClkType() const
{
    return txClock_->GetClockType();
}

std::int16_t CPCMFunction::GetTxClkDif() const
{
    return txClock_->GetClockOffset();
}

std::uint8_t CPCMFunction::GetTxExternClk() const
{
    return txClock_->GetExternClock();
}

std::uint8_t CPCMFunction::GetErrorType() const
{
    return errors_->GetType();
}

std::uint8_t CPCMFunction::GetErrorMode() const
{
    return errors_->GetMode();
}

std::uint8_t CPCMFunction::GetErrorRatio() const
{
    return errors_->GetRate();
}

std::uint16_t CPCMFunction::GetTxSignalFreq() const
{
    // The frequency is narrowed to 16 bits, the same type SetTxSignalFreq takes.
    return static_cast<std::uint16_t>(vf_->GetTxFreq());
}

float CPCMFunction::GetTxSignalLevel() const
{
    return vf_->GetTxLevel();
}

std::uint8_t CPCMFunction::GetAlarmType() const
{
    // Narrowed to a byte for the AlarmType field of the row.
    return static_cast<std::uint8_t>(alarmInsertion_->GetAlarmType());
}

std::uint8_t CPCMFunction::GetFrameWordMode() const
{
    return line_->GetFrameWords().GetMode();
}

std::uint8_t CPCMFunction::GetTs16Mode() const
{
    return line_->GetTs16Settings().GetMode();
}
