/*
 * Models the DSP's host port, its boot download and its mailbox for the simulated board. Byte
 * accesses pair into words. Each stored word either extends a run of the download or goes to the
 * running program's personality. Taking 0x906 bit 4 low and then high starts a boot that ends at
 * the entry word 0x7F. finishBoot identifies the program from its header and selects the matching
 * personality. Releasing the interrupt line after a low write carries out the command in the
 * mailbox against the register files, then records it and passes it to the listener and the
 * personality.
 */
#include "sim_dsp.h"

#include "sim_firmware.h"

namespace qv::sim {

namespace {
constexpr std::uint16_t kStatusMask = 3;
constexpr std::size_t kMaxRuns = 8;
} // namespace

// The surroundings point at this object's own members before each personality is bound to them.
Dsp::Dsp() : memory_(0x10000, 0)
{
    E1Lines::powerUp(registers_);
    PatternBank::powerUp(registers_);
    surroundings_.lines = &lines_;
    surroundings_.bank = &bank_;
    surroundings_.registers = &registers_;
    setPersonality(0, makeProgram0());
    setPersonality(1, makeProgram1());
    setPersonality(2, makeProgram2());
    setPersonality(3, makeProgram3());
}

// The bank advances after the lines it is given, and the running program advances last.
void Dsp::advanceTo(std::int64_t nowMs)
{
    nowMs_ = nowMs;
    lines_.advanceTo(nowMs_, registers_);
    bank_.advanceTo(nowMs_, registers_, lines_);
    if (running_)
        running_->advanceTo(memory_, nowMs_);
}

void Dsp::setPersonality(int program, std::unique_ptr<DspPersonality> personality)
{
    // Programs outside 0-3 are ignored. Replacing the running personality first drops running_, so
    // the old object is not used after it is destroyed.
    if (program < 0 || program >= static_cast<int>(personalities_.size()))
        return;
    if (running_ == personalities_[program].get())
        running_ = nullptr;
    personalities_[program] = std::move(personality);
    if (personalities_[program])
        personalities_[program]->bind(&surroundings_);
}

void Dsp::queueReads(int device, std::uint8_t reg, const std::vector<std::uint8_t>& values)
{
    if (device == 0)
        bank_.queueReads(reg, values);
    else
        lines_.queueReads(device, reg, values);
}

void Dsp::setStatusStuck(std::uint16_t status, std::int64_t untilMs)
{
    // Only the low two bits are kept; a status of 0 turns the stuck state off.
    stuckStatus_ = status & kStatusMask;
    stuckUntilMs_ = untilMs;
}

void Dsp::setRegister(int device, std::uint8_t reg, std::uint8_t value)
{
    // Devices outside 0-2 are ignored. Pinning tells the bank or the lines that the value stands
    // until the program writes it.
    if (device >= 0 && device < kDspDevices) {
        registers_[device][reg] = value;
        if (device == 0)
            bank_.pin(reg);
        else
            lines_.pin(device, reg);
    }
}

std::uint8_t Dsp::registerValue(int device, std::uint8_t reg) const
{
    return device >= 0 && device < kDspDevices ? registers_[device][reg] : 0;
}

std::uint16_t Dsp::statusNow() const
{
    const std::uint16_t word = memory_[kDspStatusWord];
    // A stuck status wins over busy and replaces only bits 0-1: word 0x0004 with stuck 3 reads
    // 0x0007.
    if (stuckStatus_ != 0 && (stuckUntilMs_ < 0 || nowMs_ < stuckUntilMs_))
        return static_cast<std::uint16_t>((word & ~kStatusMask) | stuckStatus_);
    if (nowMs_ < busyUntilMs_)
        return static_cast<std::uint16_t>((word & ~kStatusMask) | 1u);
    return word;
}

std::uint16_t Dsp::load(std::uint16_t address) const
{
    return address == kDspStatusWord ? statusNow() : memory_[address];
}

void Dsp::fault(DspFault what, std::uint32_t offset)
{
    wiring().record(DspProtocolError{what, offset, nowMs_});
}

std::uint32_t Dsp::read(BusBlock, std::uint32_t offset)
{
    // Only the four read offsets answer; every other offset reads 0.
    if (offset != kHostReadIncrement && offset != kHostReadIncrement + 1 && offset != kHostRead &&
        offset != kHostRead + 1)
        return 0;
    // The even offset loads the whole word and returns its high byte. The odd offset returns the
    // low byte of that same latched word.
    if (offset % 2 == 0) {
        readLatch_ = offset;
        readWord_ = load(address_);
        return readWord_ >> 8;
    }
    // A low byte without the matching high byte just before it is recorded as a fault and reads 0.
    if (readLatch_ != offset - 1) {
        fault(DspFault::LowByteAlone, offset);
        return 0;
    }
    readLatch_ = 0;
    // Auto-increment happens after the low byte, so the word just read came from the old address.
    if (offset == kHostReadIncrement + 1)
        ++address_;
    return readWord_ & 0xFF;
}

void Dsp::write(BusBlock, std::uint32_t offset, std::uint32_t value)
{
    const auto byte = static_cast<std::uint8_t>(value);
    // An even offset only latches its high byte; the odd offset that follows completes the word.
    if (offset % 2 == 0) {
        writeLatch_ = offset;
        writeHigh_ = byte;
        return;
    }
    if (writeLatch_ != offset - 1) {
        fault(DspFault::LowByteAlone, offset);
        return;
    }
    writeLatch_ = 0;
    // A high byte 0x12 then a low byte 0x34 store 0x1234.
    wordWritten(offset - 1, static_cast<std::uint16_t>(writeHigh_ << 8 | byte));
}

void Dsp::wordWritten(std::uint32_t offset, std::uint16_t value)
{
    switch (offset) {
    case kHostControl:
        control_ = value;
        break;
    case kHostDataIncrement:
        // Increments first, then stores.
        ++address_;
        store(address_, value);
        break;
    case kHostAddress:
        address_ = value;
        break;
    case kHostData:
        store(address_, value);
        break;
    default:
        break; // not a register the port has
    }
}

void Dsp::store(std::uint16_t address, std::uint16_t value)
{
    memory_[address] = value;
    // payloadNext_ advances only when words are stored in order from the payload start; runCommand
    // uses it to count the payload words.
    if (address == payloadNext_)
        ++payloadNext_;
    // Outside a download, stores go to the running personality.
    if (!booting_) {
        if (running_)
            running_->stored(address, memory_);
        return;
    }
    // The entry word ends the download and is not counted in any run.
    if (address == kDspEntryWord) {
        finishBoot(value);
        return;
    }
    // Contiguous stores extend the last run: 0x80, 0x81, 0x82 give {0x80, 3}. A gap opens a new
    // run, and runs beyond the eighth are dropped.
    if (!runs_.empty() && runs_.back().start + runs_.back().count == address)
        ++runs_.back().count;
    else if (runs_.size() < kMaxRuns)
        runs_.push_back({address, 1});
}

void Dsp::finishBoot(std::uint16_t entry)
{
    booting_ = false;
    DspDownload d;
    d.entry = entry;
    d.atMs = nowMs_;
    if (!runs_.empty()) {
        d.codeAddress = runs_[0].start;
        d.codeWords = runs_[0].count;
    }
    if (runs_.size() > 1) {
        d.tailAddress = runs_[1].start;
        d.tailWords = runs_[1].count;
    }
    using namespace qv::firmware;
    const std::uint16_t* h = &memory_[kDspCodeStart];
    // The download is known only as exactly two runs, with code and entry at 0x80, both magic
    // words, a program number below kDspPrograms, and header words 3-4 equal to the two run
    // lengths. Anything else gives program -1 and no personality.
    const bool known = runs_.size() == 2 && d.codeAddress == kDspCodeStart && entry == kDspCodeStart &&
                       h[0] == kDspMagic0 && h[1] == kDspMagic1 && h[2] < kDspPrograms &&
                       h[3] == d.codeWords && h[4] == d.tailWords;
    d.program = known ? h[2] : -1;
    program_ = d.program;
    runs_.clear();
    wiring().record(d);
    running_ = known ? personalities_[program_].get() : nullptr;
    surroundings_.random = &wiring().random();
    if (running_)
        running_->start(memory_, nowMs_);
}

void Dsp::pageWritten(std::uint32_t offset, std::uint8_t value)
{
    JitterGeneratorRegs& g = surroundings_.generator;
    switch (offset) {
    case 0x803:
        // Bytes past 1025 are dropped.
        if (g.table.size() < 1025)
            g.table.push_back(value);
        return;
    case 0x806:
        g.divider = value;
        return;
    case 0x807:
        g.on = (value & 0x02) != 0;
        if (value & 0x01)
            g.table.clear(); // bit 0 restarts the table
        return;
    default:
        break;
    }
    if (offset != kDspResetRegister)
        return;
    // Bit 4 low holds the DSP in reset. Bit 4 high begins a boot only if the DSP was in reset, so
    // repeated high writes start nothing.
    if (!(value & kDspResetBit)) {
        inReset_ = true;
        booting_ = false;
        program_ = -1;
        running_ = nullptr;
        // A DSP held in reset inserts no more errors.
        for (int line = 0; line < 2; ++line)
            for (int kind = 0; kind < kE1Counts; ++kind)
                lines_.setTransmitErrors(line, kind, 0);
    } else if (inReset_) {
        // Out of reset the DSP boots from the host: it takes words until the entry word.
        inReset_ = false;
        booting_ = true;
        runs_.clear();
    }
}

void Dsp::gpioWritten(int port, std::uint32_t levels)
{
    const Pin line = wiring().variant() == 0 ? kDspInterruptVariant0 : kDspInterruptOther;
    if (port != line.port)
        return;
    // A low level arms the line; the first high level after it runs one command.
    if (!((levels >> line.pin) & 1u)) {
        lineLow_ = true;
        return;
    }
    if (!lineLow_)
        return;
    lineLow_ = false;
    runCommand();
}

void Dsp::runCommand()
{
    // A strobe while a high byte waits for its low byte runs nothing.
    if (writeLatch_ != 0) {
        fault(DspFault::StrobeMidWord, writeLatch_);
        return;
    }
    DspCommand c;
    c.kind = memory_[kDspCommandWord];
    c.atMs = nowMs_;
    // Counts the payload words stored in order since the last command and restarts the count for
    // the next one.
    const std::uint16_t written = static_cast<std::uint16_t>(payloadNext_ - kDspPayload);
    payloadNext_ = kDspPayload;
    // Kinds 0-3 access registers. The header's high byte is the word count and its low byte the
    // device: header 0x0201 means device 1, two words, so written must be at least 3.
    if (c.kind <= 3) {
        const std::uint16_t header = memory_[kDspPayload];
        const int count = header >> 8;
        c.device = static_cast<std::uint8_t>(header & 0xFF);
        if (written < 1 + count) {
            fault(DspFault::StrobeMidPayload, written);
            return;
        }
        for (int i = 0; i < count; ++i) {
            const std::uint16_t w = memory_[kDspPayload + 1 + i];
            c.words.push_back(w);
            // Words for a device of 3 or more are recorded but touch no register.
            if (c.device >= kDspDevices)
                continue;
            std::uint8_t& reg = registers_[c.device][w & 0xFF];
            const std::uint8_t before = reg;
            const auto v = static_cast<std::uint8_t>(w >> 8);
            // Each word holds the register in its low byte and the value in its high byte. Kind 0
            // writes the value, 2 ORs it in, 3 ANDs it in, and 1 reads the register.
            if (c.kind == 0)
                reg = v;
            else if (c.kind == 2)
                reg |= v;
            else if (c.kind == 3)
                reg &= v;
            if (c.kind != 1) {
                if (c.device == 0)
                    bank_.written(static_cast<std::uint8_t>(w & 0xFF), before, registers_);
                else
                    lines_.written(c.device, w & 0xFF, v, c.kind, registers_);
            } else {
                const std::uint8_t result =
                    c.device == 0 ? bank_.read(static_cast<std::uint8_t>(w & 0xFF), registers_, lines_)
                                  : lines_.read(c.device, w & 0xFF, registers_);
                // The result of word i goes to 0x3C00 + i.
                memory_[kDspResults + i] = result;
                c.results.push_back(result);
            }
        }
        // What the writes changed on the lines shows in the alarm latches.
        if (c.kind != 1)
            lines_.latch(registers_);
    } else if (c.kind == 4) {
        c.words.push_back(memory_[kDspParameterWord]);
    }
    // Busy runs from this command's time, not the previous one's.
    if (busyMs_ > 0)
        busyUntilMs_ = nowMs_ + busyMs_;
    // The command is recorded first, then the listener hears it, then the running program.
    wiring().record(c);
    if (commandListener_)
        commandListener_(c);
    if (running_)
        running_->command(c, memory_, nowMs_);
}

} // namespace qv::sim
