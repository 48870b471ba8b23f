/*
 * Packs register writes, masks and reads for one device into DSP mailbox commands. Each command
 * claims the host port with WaitHostPortFree and writes its kind at the command word. It then
 * writes a header word of count and device, and one word per record, into the payload that
 * follows. Finally it strobes the DSP and releases. Records are heap objects behind untyped
 * CPointerList entries, copied into vectors for indexed access, and the owning object deletes them
 * whether or not anything was sent. Reads keep the port claimed from sending until the results are
 * read back.
 */
#include "CDspMailbox.h"

#include "clock.h"

#include <chrono>
#include <vector>

namespace {

constexpr std::uint16_t kKindWrite = 0;
constexpr std::uint16_t kKindRead = 1;
constexpr std::uint16_t kKindOr = 2;
constexpr std::uint16_t kKindAnd = 3;
constexpr std::int64_t kResultLimitMs = 1000;

std::uint16_t header(int count, std::uint8_t device)
{
    // Example: 3 records for device 1 give 0x0301.
    return static_cast<std::uint16_t>(count << 8 | device);
}

template <class T> std::vector<T*> itemsOf(const CPointerList& list)
{
    // CPointerList offers only forward iteration, so the pointers are copied out for indexed
    // access by chunk.
    std::vector<T*> items;
    items.reserve(static_cast<std::size_t>(list.GetCount()));
    CPointerListIterator it(&list);
    for (it.First(); !it.IsDone(); it.Next())
        items.push_back(static_cast<T*>(it.CurrentItem()));
    return items;
}

} // namespace

CCommandBatch::CCommandBatch(std::uint8_t device) : device_(device) {}

CCommandBatch::~CCommandBatch()
{
    Commit();
}

void CCommandBatch::Add(std::uint8_t reg, std::uint8_t value, int mode)
{
    // Mode 1, the read kind, and any other value map to no list, so no record is allocated.
    CPointerList* list = mode == 0 ? &writes_ : mode == 2 ? &ors_ : mode == 3 ? &ands_ : nullptr;
    if (list)
        list->AddTail(new Record{reg, value});
}

void CCommandBatch::Commit()
{
    const bool anything = writes_.GetCount() + ands_.GetCount() + ors_.GetCount() > 0;
    // A DSP that reports itself unavailable gets nothing of the batch.
    if (anything && !port_->IsUnavailable()) {
        // The lists go in this order whatever order Add saw them in. A write is therefore sent
        // before an AND, and an AND before an OR, even when they were added the other way round.
        SendList(writes_, kKindWrite);
        SendList(ands_, kKindAnd);
        SendList(ors_, kKindOr);
    }
    // Records are freed even when the DSP was unavailable or a claim gave up, so they are dropped,
    // not kept for a later send.
    FreeList(writes_);
    FreeList(ands_);
    FreeList(ors_);
}

void CCommandBatch::SendList(CPointerList& list, std::uint16_t kind)
{
    const std::vector<Record*> records = itemsOf<Record>(list);
    for (std::size_t first = 0; first < records.size(); first += kMaxMailboxRecords) {
        // Example: 300 records go as one chunk of 255, then one of 45.
        const int count = static_cast<int>(std::min<std::size_t>(kMaxMailboxRecords, records.size() - first));
        CDspHostPort& port = *port_;
        // A failed claim skips only this chunk; later chunks still try.
        if (!WaitHostPortFree(port))
            continue; // not sent; counted by the claim
        port.SetCommand(kind);
        port.SetPayloadAddress();
        port.WriteData(header(count, device_));
        for (int i = 0; i < count; ++i) {
            const Record* r = records[first + static_cast<std::size_t>(i)];
            // Example: reg 0x12 with value 0x34 goes as 0x3412.
            port.WriteData(static_cast<std::uint16_t>(r->value << 8 | r->reg));
        }
        SignalDsp();
        port.Release();
    }
}

void CCommandBatch::FreeList(CPointerList& list)
{
    for (Record* r : itemsOf<Record>(list))
        delete r;
    list.RemoveAll();
}

CRegReadRequest::CRegReadRequest(std::uint8_t device) : device_(device) {}

CRegReadRequest::~CRegReadRequest()
{
    Execute();
}

void CRegReadRequest::Add(std::uint8_t reg, std::uint8_t* destination)
{
    // The register is copied to the heap because the list stores only pointers; FreeRegisters
    // deletes it. The destination pointer is stored as given.
    registers_.AddTail(new std::uint8_t(reg));
    destinations_.AddTail(destination);
}

bool CRegReadRequest::Finish()
{
    // Execute empties the lists, so the destructor's later Execute finds nothing and sends
    // nothing.
    return Execute();
}

bool CRegReadRequest::Execute()
{
    const int total = registers_.GetCount();
    bool all = true;
    // Outside a configuration section an unavailable DSP is not asked: the
    // destinations keep their values.
    if (total > 0 && (port_->InConfig() || !port_->IsUnavailable())) {
        // Inside a configuration section the read is tried even when the status says unavailable.
        // A failed chunk leaves its destinations unchanged, and later chunks are still tried.
        for (int first = 0; first < total; first += kMaxMailboxRecords) {
            const int count = std::min(kMaxMailboxRecords, total - first);
            // The || stops at a failed Send, which holds nothing, so ReadBack runs only on a
            // claimed port.
            if (!Send(first, count) || !ReadBack(first, count))
                all = false;
        }
    } else if (total > 0) {
        all = false;
    }
    FreeRegisters();
    return all;
}

bool CRegReadRequest::Send(int first, int count)
{
    CDspHostPort& port = *port_;
    if (!WaitHostPortFree(port))
        return false;
    const std::vector<std::uint8_t*> regs = itemsOf<std::uint8_t>(registers_);
    port.SetCommand(kKindRead);
    port.SetPayloadAddress();
    port.WriteData(header(count, device_));
    for (int i = 0; i < count; ++i)
        port.WriteData(*regs[static_cast<std::size_t>(first + i)]);
    SignalDsp();
    return true; // the port stays claimed until ReadBack
}

bool CRegReadRequest::ReadBack(int first, int count)
{
    CDspHostPort& port = *port_;
    const std::int64_t start = qv::clock().monotonicMs();
    // The port stays claimed while the DSP works, and an idle status is taken as the sign that the
    // results are in place. At the limit, Release comes before CountFault, so the section is not
    // held while logging.
    while (!port.IsIdle()) {
        if (qv::clock().monotonicMs() - start >= kResultLimitMs) {
            port.Release();
            port.CountFault("register read: no result within 1 s");
            return false;
        }
        qv::clock().sleepFor(std::chrono::milliseconds(1));
    }
    const std::vector<std::uint8_t*> dest = itemsOf<std::uint8_t>(destinations_);
    port.SetResultAddress();
    for (int i = 0; i < count; ++i)
        *dest[static_cast<std::size_t>(first + i)] = static_cast<std::uint8_t>(port.ReadResult() & 0xFF);
    port.Release();
    return true;
}

void CRegReadRequest::FreeRegisters()
{
    for (std::uint8_t* r : itemsOf<std::uint8_t>(registers_))
        delete r;
    registers_.RemoveAll();
    // destinations_ holds the callers' pointers, which are removed but not deleted.
    destinations_.RemoveAll();
}
