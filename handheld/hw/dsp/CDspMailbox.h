#pragma once
// Register traffic to the framers and the pattern bank through the DSP's
// mailbox. A CCommandBatch collects writes, AND masks and OR masks for one
// device and sends them when it ends: writes (kind 0), then ANDs (kind 3),
// then ORs (kind 2), each list as one command of at most 255 records (a longer
// list goes as several, in order). A CRegReadRequest collects registers with
// the bytes their values go to and, when it ends, reads them (kind 1) and
// stores the low byte of each result.
//
// Device ids: 0 pattern bank, 1 framer of line A, 2 framer of line B.
#include "CDspHostPort.h"
#include "CPointerList.h"

#include <cstdint>

class CCommandBatch {
  public:
    explicit CCommandBatch(std::uint8_t device);
    // Sends what was added (Commit).
    ~CCommandBatch();
    CCommandBatch(const CCommandBatch&) = delete;
    CCommandBatch& operator=(const CCommandBatch&) = delete;

    // Mode 0 write, 2 OR, 3 AND; any other mode adds nothing.
    void Add(std::uint8_t reg, std::uint8_t value, int mode);

  private:
    struct Record {
        std::uint8_t reg;
        std::uint8_t value;
    };
    void Commit();
    void SendList(CPointerList& list, std::uint16_t kind);
    static void FreeList(CPointerList& list);

    CDspPortRef port_;
    CPointerList writes_{10};
    CPointerList ands_{10};
    CPointerList ors_{10};
    std::uint8_t device_;
};

class CRegReadRequest {
  public:
    explicit CRegReadRequest(std::uint8_t device);
    // Reads what was added (Execute).
    ~CRegReadRequest();
    CRegReadRequest(const CRegReadRequest&) = delete;
    CRegReadRequest& operator=(const CRegReadRequest&) = delete;

    // destination must stay valid until the request ends.
    void Add(std::uint8_t reg, std::uint8_t* destination);
    // Reads what was added now: true when every register was read, false when
    // the DSP was unavailable outside a configuration section or a wait gave up.
    bool Finish();

  private:
    bool Execute();
    bool Send(int first, int count);
    bool ReadBack(int first, int count);
    void FreeRegisters();

    CDspPortRef port_;
    CPointerList registers_{10};
    CPointerList destinations_{10};
    std::uint8_t device_;
};

// Most records or registers one mailbox command carries (the header's count is a byte).
inline constexpr int kMaxMailboxRecords = 255;
