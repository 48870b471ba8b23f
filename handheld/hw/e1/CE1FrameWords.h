#pragma once
// The overhead one E1 line transmits: CE1FrameWords holds the timeslot-0 words
// (FAS, NFAS and, in the CRC-4 framings, the per-multiframe bit patterns of the
// eight NFAS words), CE1Ts16Settings the timeslot-16 content (CAS multiframe
// with one ABCD nibble per channel, or sixteen plain bytes). Both are members
// of CE1Line and write that line's framer; setters only store, Apply writes.
//
// Fields are atomics: the UI thread sets them while the timer thread may read.
#include <array>
#include <atomic>
#include <cstdint>

class CE1FramerRegs;

class CE1FrameWords {
  public:
    explicit CE1FrameWords(int line);
    virtual ~CE1FrameWords() = default;
    CE1FrameWords(const CE1FrameWords&) = delete;
    CE1FrameWords& operator=(const CE1FrameWords&) = delete;

    static constexpr int kRecordBytes = 11;

    std::uint8_t GetMode() const { return mode_; }
    // Mode 0 loads the defaults first; then one batch for the line's framer.
    void Apply(std::uint8_t mode);
    void SetDefaults();

    void SetFasWord(std::uint8_t v) { fields_[Fas] = v; }
    std::uint8_t GetFasWord() const { return fields_[Fas]; }
    void SetNfasWord(std::uint8_t v) { fields_[Nfas] = v; }
    std::uint8_t GetNfasWord() const { return fields_[Nfas]; }
    void SetReg210Byte(std::uint8_t v) { fields_[Reg210] = v; }
    std::uint8_t GetReg210Byte() const { return fields_[Reg210]; }
    void SetSiBits(std::uint8_t v) { fields_[Si] = v; }
    std::uint8_t GetSiBits() const { return fields_[Si]; }
    void SetABits(std::uint8_t v) { fields_[A] = v; }
    std::uint8_t GetABits() const { return fields_[A]; }
    void SetSa4Bits(std::uint8_t v) { fields_[Sa4] = v; }
    std::uint8_t GetSa4Bits() const { return fields_[Sa4]; }
    void SetSa5Bits(std::uint8_t v) { fields_[Sa5] = v; }
    std::uint8_t GetSa5Bits() const { return fields_[Sa5]; }
    void SetSa6Bits(std::uint8_t v) { fields_[Sa6] = v; }
    std::uint8_t GetSa6Bits() const { return fields_[Sa6]; }
    void SetSa7Bits(std::uint8_t v) { fields_[Sa7] = v; }
    std::uint8_t GetSa7Bits() const { return fields_[Sa7]; }
    void SetSa8Bits(std::uint8_t v) { fields_[Sa8] = v; }
    std::uint8_t GetSa8Bits() const { return fields_[Sa8]; }

    // Stores the flag and applies with the current mode.
    void SetCrc4Flag(int flag);
    int GetCrc4Flag() const { return crc4_; }

    // The Sa4-Sa8 bytes from bits 4-0 of eight NFAS words (first word in bit 7); no write.
    void SetSaFromNfasWords(const std::uint8_t words[8]);
    // The eight NFAS words of a CRC-4 multiframe, from the Si, A and Sa bytes.
    void GetNfasWords(std::uint8_t words[8]) const;

    // Mode, FAS, NFAS, register-210 byte, Si, A, Sa4-Sa8; SetFromBytes writes nothing.
    void SetFromBytes(const std::uint8_t bytes[kRecordBytes]);
    void GetBytes(std::uint8_t bytes[kRecordBytes]) const;

  private:
    enum Field { Fas, Nfas, Reg210, Si, A, Sa4, Sa5, Sa6, Sa7, Sa8, kFields };
    std::atomic<std::uint8_t> mode_{0};
    std::array<std::atomic<std::uint8_t>, kFields> fields_{};
    std::atomic<int> crc4_{0};
    int device_;
    CE1FramerRegs* regs_;
};

class CE1Ts16Settings {
  public:
    explicit CE1Ts16Settings(int line);
    virtual ~CE1Ts16Settings() = default;
    CE1Ts16Settings(const CE1Ts16Settings&) = delete;
    CE1Ts16Settings& operator=(const CE1Ts16Settings&) = delete;

    static constexpr int kSignallingEntries = 32;
    static constexpr int kDataEntries = 17;
    // Mode, MFAS nibble, NMFAS nibble, registers 8-11 flag (32-bit, little-endian),
    // signalling table, data table.
    static constexpr int kRecordBytes = 3 + 4 + kSignallingEntries + kDataEntries;

    std::uint8_t GetMode() const { return mode_; }
    // Mode 0 loads the defaults first; then one batch for the line's framer.
    void Apply(std::uint8_t mode);
    void SetDefaults();

    void SetMfasNibble(std::uint8_t v) { mfas_ = v; }
    std::uint8_t GetMfasNibble() const { return mfas_; }
    void SetNmfasNibble(std::uint8_t v) { nmfas_ = v; }
    std::uint8_t GetNmfasNibble() const { return nmfas_; }
    void SetSignallingTable(const std::uint8_t table[kSignallingEntries]);
    void GetSignallingTable(std::uint8_t table[kSignallingEntries]) const;
    void SetDataTable(const std::uint8_t table[kDataEntries]);
    void GetDataTable(std::uint8_t table[kDataEntries]) const;
    // Timeslots 2-31 but 16 carry timeslot 1's entry / data entries 2-16 equal entry 1.
    int IsSignallingUniform() const;
    int IsDataUniform() const;

    // Each stores the flag and applies with the current mode.
    void SetCasFlag(int flag);
    int GetCasFlag() const { return cas_; }
    void SetRegs8To11Flag(int flag);
    int GetRegs8To11Flag() const { return regs8To11_; }

    // SetFromRecord applies once (through SetRegs8To11Flag, with the old
    // tables), then stores the nibbles and tables without applying.
    void SetFromRecord(const std::uint8_t record[kRecordBytes]);
    void GetRecord(std::uint8_t record[kRecordBytes]) const;

  private:
    std::atomic<std::uint8_t> mode_{0};
    std::atomic<std::uint8_t> mfas_{0};
    std::atomic<std::uint8_t> nmfas_{0};
    std::atomic<int> regs8To11_{0};
    std::array<std::atomic<std::uint8_t>, kSignallingEntries> signalling_{};
    std::array<std::atomic<std::uint8_t>, kDataEntries> data_{};
    std::atomic<int> cas_{0};
    int device_;
    CE1FramerRegs* regs_;
};
