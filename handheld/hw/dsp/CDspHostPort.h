#pragma once
// The DSP's host port in the FPGA/DSP page (offsets 0xC00-0xC0F): 16-bit word
// access to the DSP's data memory, the download of the DSP programs, and the
// claim and release of the mailbox.
//
// Every host-port sequence is one exclusive section: a mailbox command from
// claim to release, a download, and each address-plus-data word access. The
// free flag is claimed in one atomic step, only while the DSP reports idle.
// The waits are bounded: a claim gives up after 1 s (the command is not
// sent); a give-up is logged and counted in FaultCount.
#include <atomic>
#include <cstdint>
#include <mutex>

namespace qv {
class PageBus;
}

// DSP data memory words the handheld uses.
inline constexpr std::uint16_t kDspEntryWord = 0x007F;
inline constexpr std::uint16_t kDspCodeStart = 0x0080;
inline constexpr std::uint16_t kDspStatusWord = 0x3A01;
inline constexpr std::uint16_t kDspCommandWord = 0x3A02;
inline constexpr std::uint16_t kDspResultWord = 0x3C00;

class CDspHostPort {
  public:
    static CDspHostPort& GetInstance();
    virtual ~CDspHostPort() = default;
    CDspHostPort(const CDspHostPort&) = delete;
    CDspHostPort& operator=(const CDspHostPort&) = delete;

    // Physical address of the page: 0x08000000 on board variant 0, else 0x10000000.
    std::uint32_t PhysicalPage() const { return physicalPage_; }

    // Register-level access; a caller that strings several together holds
    // LockSection (or a claim) around them.
    void SetAddress(std::uint16_t address);
    void WriteData(std::uint16_t word); // auto-increment: increments, then stores
    std::uint16_t ReadData();           // auto-increment: reads, then increments
    void InitControl();
    // One word access each, an exclusive section of its own.
    void WriteWordAt(std::uint16_t address, std::uint16_t word);
    std::uint16_t ReadWordAt(std::uint16_t address);
    std::unique_lock<std::recursive_mutex> LockSection() { return std::unique_lock(section_); }

    // Downloads program 0-3 unless it is loaded and force is 0.
    void LoadProgram(int program, int force);
    int LoadedProgram() const { return loaded_.load(); }

    int IsIdle();
    int IsUnavailable();
    int IsStatusBit2Clear();
    // The free flag is set and the DSP is idle (the status is read only when the flag is set).
    int IsReady();

    // Claim clears the free flag and holds the section until Release sets it
    // again, on the same thread. TryClaim claims only a free port whose DSP is idle.
    void Claim();
    bool TryClaim();
    void Release();
    bool IsFree() const { return free_.load() == 1; }

    void SetCommand(std::uint16_t kind);
    void SetPayloadAddress();
    void SetResultAddress();
    std::uint16_t ReadResult();

    void BeginConfig() { config_.store(1); }
    void EndConfig() { config_.store(0); }
    int InConfig() const { return config_.load(); }

    // Waits that gave up (claims, result polls), since construction.
    int FaultCount() const { return faults_.load(); }
    void CountFault(const char* what);

  private:
    CDspHostPort();
    void WriteWord(std::uint32_t offset, std::uint16_t word);
    std::uint16_t ReadWord(std::uint32_t offset);

    qv::PageBus* page_;
    std::uint32_t physicalPage_;
    std::recursive_mutex section_;
    std::atomic<int> free_{1};
    std::atomic<int> config_{0};
    std::atomic<int> loaded_{5}; // matches no program: the first request downloads
    std::atomic<int> faults_{0};
};

// What every command object holds: the port, bound on construction.
class CDspPortRef {
  public:
    CDspPortRef() : port_(&CDspHostPort::GetInstance()) {}
    CDspHostPort* operator->() const { return port_; }
    CDspHostPort& operator*() const { return *port_; }

  private:
    CDspHostPort* port_;
};

// Claims the port: true once claimed; false after 1 s of a busy port or DSP
// (counted as a fault, nothing held).
bool WaitHostPortFree(CDspHostPort& port);
// Strobes the DSP's interrupt line (1 ms low).
void SignalDsp();
void BeginHwConfig();
void EndHwConfig();

// Opens a configuration section unless one is open already (a setter called
// from another setter stays inside the caller's section); closes what it opened.
class HwConfigSection {
  public:
    HwConfigSection() : opened_(!CDspHostPort::GetInstance().InConfig())
    {
        if (opened_)
            BeginHwConfig();
    }
    ~HwConfigSection()
    {
        if (opened_)
            EndHwConfig();
    }
    HwConfigSection(const HwConfigSection&) = delete;
    HwConfigSection& operator=(const HwConfigSection&) = delete;

  private:
    bool opened_;
};
