/*
 * Builds and writes one E1 line's transmitted overhead into its framer: CE1FrameWords keeps ten
 * timeslot-0 bytes, and CE1Ts16Settings keeps the timeslot-16 nibbles and tables. Setters only
 * store. Apply, called directly or through the flag setters, gathers one object's writes into one
 * command batch for the device numbered by the line. Mode 0 makes Apply reload the defaults before
 * writing, so fields edited while the mode is 0 are replaced at the next Apply. The byte and
 * record methods copy the stored values in and out without writing the framer.
 */
#include "CE1FrameWords.h"

#include "CGpioRegs.h"
#include "CRegisterMaps.h"

namespace {

// 210-217 hold the CRC-4 multiframe bit patterns; 218 := 0xFF makes the
// framer send them, 54 OR 0x05 turns its CRC-4 on.
constexpr std::uint8_t kRegFirstPattern = 210; // 210-217: register-210 byte, Si, A, Sa4-Sa8
// OR-ed into register 54, so the other bits of that register keep their values.
constexpr std::uint8_t kRegCrc4Enable = 0x05;
// Timeslot 16: 80 the CAS multiframe word or data byte 1, 81-95 the rest.
constexpr std::uint8_t kRegTs16First = 80;
constexpr int kTs16Regs = 16;
// Under CAS these are written 0xFF; without CAS they are 0xFF or 0x00, following the registers
// 8-11 flag.
constexpr std::uint8_t kRegs8To11[] = {8, 9, 10, 11};

// Defaults: FAS x0011011 with Si 1, NFAS with A 0 and all Sa 1; in CRC-4 the
// Si bits send the multiframe alignment 001011 and two E bits of 1.
constexpr std::uint8_t kDefaultFas = 0x9B;
constexpr std::uint8_t kDefaultNfas = 0xDF;
constexpr std::uint8_t kDefaultSi = 0x2F;
constexpr std::uint8_t kDefaultNmfas = 11;
constexpr std::uint8_t kDefaultTs16Byte = 0xAA;

// CAS registers 81-95 carry two timeslots each, the later in the high nibble.
constexpr std::uint8_t kCasPairs[15][2] = {{1, 2},   {3, 4},   {5, 6},   {7, 8},   {9, 10},
                                           {11, 12}, {13, 14}, {15, 17}, {18, 19}, {20, 21},
                                           {22, 23}, {24, 25}, {26, 27}, {28, 29}, {30, 31}};

// Returns bit n as 0 or 1; n 0 is the least significant bit.
int bit(std::uint8_t byte, int n)
{
    return (byte >> n) & 1;
}

} // namespace

// The line number is also the framer device number that every batch of this object addresses.
CE1FrameWords::CE1FrameWords(int line) : device_(line), regs_(&CE1FramerRegs::GetInstance()) {}

// Loads the stored fields only: mode_ and crc4_ are kept and nothing is written.
void CE1FrameWords::SetDefaults()
{
    fields_[Fas] = kDefaultFas;
    fields_[Nfas] = kDefaultNfas;
    fields_[Reg210] = 0x00;
    fields_[Si] = kDefaultSi;
    fields_[A] = 0x00;
    for (int f = Sa4; f <= Sa8; ++f)
        fields_[f] = 0xFF;
}

void CE1FrameWords::Apply(std::uint8_t mode)
{
    mode_ = mode;
    if (mode == 0)
        SetDefaults();
    CCommandBatch batch(static_cast<std::uint8_t>(device_));
    // With CRC-4, the eight fields Reg210 through Sa8 go to registers 210-217 in enum order (Si,
    // field 3, to 211; Sa8 to 217). They are queued before register 54's CRC-4 bits and the send
    // enable in 218.
    if (crc4_) {
        for (int f = Reg210; f <= Sa8; ++f)
            batch.Add(static_cast<std::uint8_t>(kRegFirstPattern + f - Reg210), fields_[f], kWriteModeWrite);
        regs_->WriteReg54(batch, kRegCrc4Enable, kWriteModeOr);
        regs_->WriteReg208(batch, fields_[Fas], kWriteModeWrite);
        regs_->WriteReg209(batch, fields_[Nfas], kWriteModeWrite);
        regs_->WriteReg218(batch, 0xFF, kWriteModeWrite);
    } else {
        regs_->WriteReg208(batch, fields_[Fas], kWriteModeWrite);
        regs_->WriteReg209(batch, fields_[Nfas], kWriteModeWrite);
        regs_->WriteReg218(batch, 0x00, kWriteModeWrite);
    }
}

void CE1FrameWords::SetCrc4Flag(int flag)
{
    // Re-applies at once, so with mode 0 the stored fields are also reset to their defaults.
    crc4_ = flag;
    Apply(mode_);
}

void CE1FrameWords::SetSaFromNfasWords(const std::uint8_t words[8])
{
    // Bit 4-s of word k lands in bit 7-k of Sa byte s, so words[0] = 0x10 sets only bit 7 of Sa4.
    // Bits 7-5 of the words are dropped, and the five bytes are rebuilt from zero, replacing their
    // old contents.
    std::uint8_t sa[5] = {};
    for (int k = 0; k < 8; ++k)
        for (int s = 0; s < 5; ++s) // Sa4 in bit 4 ... Sa8 in bit 0
            sa[s] = static_cast<std::uint8_t>(sa[s] | bit(words[k], 4 - s) << (7 - k));
    for (int s = 0; s < 5; ++s)
        fields_[Sa4 + s] = sa[s];
}

void CE1FrameWords::GetNfasWords(std::uint8_t words[8]) const
{
    for (int k = 0; k < 8; ++k) {
        // Word k takes bit 7-k of Si in bit 7, a fixed 1 in bit 6, bit 7-k of A in bit 5 and bit
        // 7-k of Sa4-Sa8 in bits 4-0. With the defaults (Si 0x2F, A 0, Sa 0xFF), word 0 is 0x5F
        // and word 2 is 0xDF.
        int w = bit(fields_[Si], 7 - k) << 7 | 1 << 6 | bit(fields_[A], 7 - k) << 5;
        for (int s = 0; s < 5; ++s)
            w |= bit(fields_[Sa4 + s], 7 - k) << (4 - s);
        words[k] = static_cast<std::uint8_t>(w);
    }
}

void CE1FrameWords::SetFromBytes(const std::uint8_t bytes[kRecordBytes])
{
    // bytes[1 + f] holds field f in enum order, so bytes[4] is Si.
    mode_ = bytes[0];
    for (int f = 0; f < kFields; ++f)
        fields_[f] = bytes[1 + f];
}

void CE1FrameWords::GetBytes(std::uint8_t bytes[kRecordBytes]) const
{
    bytes[0] = mode_;
    for (int f = 0; f < kFields; ++f)
        bytes[1 + f] = fields_[f];
}

CE1Ts16Settings::CE1Ts16Settings(int line) : device_(line), regs_(&CE1FramerRegs::GetInstance()) {}

void CE1Ts16Settings::SetDefaults()
{
    // cas_, regs8To11_ and mode_ are left as they are; signalling entries 0 and 16 also get 0xAA,
    // though Apply never sends them.
    mfas_ = 0;
    nmfas_ = kDefaultNmfas;
    for (auto& e : signalling_)
        e = kDefaultTs16Byte;
    for (auto& e : data_)
        e = kDefaultTs16Byte;
}

void CE1Ts16Settings::Apply(std::uint8_t mode)
{
    mode_ = mode;
    if (mode == 0)
        SetDefaults();
    CCommandBatch batch(static_cast<std::uint8_t>(device_));
    if (cas_) {
        // Only the low four bits of mfas_ and nmfas_ survive the byte cast, so the defaults give
        // 0x0B.
        batch.Add(kRegTs16First, static_cast<std::uint8_t>(mfas_ * 16 + (nmfas_ & 0x0F)), kWriteModeWrite);
        for (int i = 0; i < 15; ++i) {
            // Register 81+i takes the pair's later timeslot as its high nibble; i 7 is register
            // 88, with timeslot 17 high and 15 low.
            const std::uint8_t low = signalling_[kCasPairs[i][0]];
            const std::uint8_t high = signalling_[kCasPairs[i][1]];
            batch.Add(static_cast<std::uint8_t>(kRegTs16First + 1 + i),
                      static_cast<std::uint8_t>(high * 16 + (low & 0x0F)), kWriteModeWrite);
        }
        // CAS clears bits 1 and 2 of register 64 and bit 6 of register 51; the data branch sets
        // those same bits.
        regs_->WriteReg64(batch, 0xFD, kWriteModeAnd);
        regs_->WriteReg64(batch, 0xFB, kWriteModeAnd);
        regs_->WriteReg51(batch, 0xBF, kWriteModeAnd);
        for (std::uint8_t r : kRegs8To11)
            batch.Add(r, 0xFF, kWriteModeWrite);
    } else {
        // Data entries 1-16 go to registers 80-95; entry 0 is never written to the framer.
        for (int i = 0; i < kTs16Regs; ++i)
            batch.Add(static_cast<std::uint8_t>(kRegTs16First + i), data_[1 + i], kWriteModeWrite);
        regs_->WriteReg64(batch, 0x02, kWriteModeOr);
        regs_->WriteReg64(batch, 0x04, kWriteModeOr);
        regs_->WriteReg51(batch, 0x40, kWriteModeOr);
        for (std::uint8_t r : kRegs8To11)
            batch.Add(r, regs8To11_ ? 0xFF : 0x00, kWriteModeWrite);
    }
}

void CE1Ts16Settings::SetSignallingTable(const std::uint8_t table[kSignallingEntries])
{
    for (int i = 0; i < kSignallingEntries; ++i)
        signalling_[i] = table[i];
}

void CE1Ts16Settings::GetSignallingTable(std::uint8_t table[kSignallingEntries]) const
{
    for (int i = 0; i < kSignallingEntries; ++i)
        table[i] = signalling_[i];
}

void CE1Ts16Settings::SetDataTable(const std::uint8_t table[kDataEntries])
{
    for (int i = 0; i < kDataEntries; ++i)
        data_[i] = table[i];
}

void CE1Ts16Settings::GetDataTable(std::uint8_t table[kDataEntries]) const
{
    for (int i = 0; i < kDataEntries; ++i)
        table[i] = data_[i];
}

int CE1Ts16Settings::IsSignallingUniform() const
{
    // Entry 1 is the reference; entry 0 and timeslot 16 are not compared, the same entries Apply
    // never sends.
    for (int t = 2; t < kSignallingEntries; ++t)
        if (t != 16 && signalling_[t] != signalling_[1])
            return 0;
    return 1;
}

int CE1Ts16Settings::IsDataUniform() const
{
    // Entries 2-16 are compared with entry 1; entry 0 is ignored.
    for (int i = 2; i < kDataEntries; ++i)
        if (data_[i] != data_[1])
            return 0;
    return 1;
}

void CE1Ts16Settings::SetCasFlag(int flag)
{
    // Applied at once, like SetCrc4Flag; with mode 0 this also resets the nibbles and tables to
    // their defaults.
    cas_ = flag;
    Apply(mode_);
}

void CE1Ts16Settings::SetRegs8To11Flag(int flag)
{
    regs8To11_ = flag;
    Apply(mode_);
}

void CE1Ts16Settings::SetFromRecord(const std::uint8_t record[kRecordBytes])
{
    // mode_ is set first so that the Apply inside SetRegs8To11Flag uses the record's mode; in mode
    // 0 that Apply writes the defaults, which the lines below then overwrite in storage only.
    mode_ = record[0];
    // Bytes 3-6 are read little-endian: 01 00 00 00 gives 1.
    const int flag = record[3] | record[4] << 8 | record[5] << 16 | record[6] << 24;
    SetRegs8To11Flag(flag);
    mfas_ = record[1];
    nmfas_ = record[2];
    SetSignallingTable(record + 7);
    SetDataTable(record + 7 + kSignallingEntries);
}

void CE1Ts16Settings::GetRecord(std::uint8_t record[kRecordBytes]) const
{
    record[0] = mode_;
    record[1] = mfas_;
    record[2] = nmfas_;
    // The whole int is kept, so a flag of 1 becomes bytes 01 00 00 00, the layout SetFromRecord
    // reads.
    const auto flag = static_cast<std::uint32_t>(regs8To11_.load());
    for (int i = 0; i < 4; ++i)
        record[3 + i] = static_cast<std::uint8_t>(flag >> (8 * i));
    GetSignallingTable(record + 7);
    GetDataTable(record + 7 + kSignallingEntries);
}
