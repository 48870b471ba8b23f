/*
 * Defines the process-wide upload areas and control state, and the slot storage that both areas
 * share. Pieces enter through StorePiece, which opens a new slot with a record's first piece and
 * appends later pieces at FillOffset. StoreAt does the bounds checks and keeps Received[k] as the
 * high-water mark that Data uses to cut what readers see. Reset on each area clears the shared
 * slots and that area's own per-slot array.
 */
#include "u_upload_areas.h"

#include <algorithm>
#include <cstring>

#include <QCoreApplication>

TRecordSlots RecordSlots;
TGraphSlots GraphSlots;
std::uint8_t RecordCount = 0;
std::array<QString, kUploadSlotCount> RecordNames;
std::uint16_t SavedRecordCount = 0;
double GraphBytesExpected = 0;
double GraphBytesReceived = 0;
int UploadStage = 0;
int ResendCount = 0;
int BadFrameCount = 0;
bool TwoPassFlag = false;
bool SecondPassDone = false;
bool PicturesDone = false;
bool UploadBusy = false;
std::int32_t PieceOffset = 0;

template <std::size_t SlotSize> qv::ByteReader TUploadSlots<SlotSize>::Data(std::size_t k) const
{
    // An index past the last slot throws instead of giving an empty reader.
    if (k >= kUploadSlotCount)
        throw qv::BoundsError("slot " + std::to_string(k) + " does not exist (there are " +
                              std::to_string(kUploadSlotCount) + ")");
    // Received is clamped to SlotSize, so the reader never extends past the slot array.
    return qv::ByteReader(Slot[k].data(), std::min<std::size_t>(Received[k], SlotSize),
                          "slot " + std::to_string(k));
}

template <std::size_t SlotSize>
bool TUploadSlots<SlotSize>::StoreAt(std::size_t k, std::size_t offset, const std::uint8_t* bytes,
                                     std::size_t length, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (k >= kUploadSlotCount)
        return fail(QCoreApplication::translate("u_upload_areas", "Больше %1 записей не помещается")
                        .arg(kUploadSlotCount));
    // Offset is checked first so that SlotSize - offset cannot wrap, and the length test is
    // written so that offset + length cannot overflow. E.g. with 40960-byte slots, offset 40000
    // with length 1000 is refused (41000 > 40960).
    if (offset > SlotSize || length > SlotSize - offset)
        return fail(QCoreApplication::translate("u_upload_areas", "Запись %1 длиннее %2 байт")
                        .arg(k + 1)
                        .arg(SlotSize));
    if (length > 0)
        std::memcpy(Slot[k].data() + offset, bytes, length);
    const auto end = static_cast<std::uint32_t>(offset + length);
    // Offset 0 restarts the record, so the count is set rather than raised: with Received 500,
    // StoreAt(k, 0, …, 100) leaves 100, while StoreAt(k, 600, …, 100) makes it 700.
    Received[k] = offset == 0 ? end : std::max(Received[k], end);
    return true;
}

template <std::size_t SlotSize>
bool TUploadSlots<SlotSize>::StorePiece(bool firstPiece, const std::uint8_t* bytes, std::size_t length,
                                        QString* error)
{
    if (firstPiece) {
        // A failed store leaves ReceivedCount and FillOffset untouched, so the next first piece
        // goes to the same slot again.
        if (!StoreAt(ReceivedCount, 0, bytes, length, error))
            return false;
        ++ReceivedCount;
        FillOffset = static_cast<std::int32_t>(length);
        return true;
    }
    // Keeps ReceivedCount - 1 from wrapping when no slot has been opened yet.
    if (ReceivedCount == 0) {
        if (error)
            *error =
                QCoreApplication::translate("u_upload_areas", "Часть записи пришла раньше её первой части");
        return false;
    }
    if (!StoreAt(ReceivedCount - 1u, static_cast<std::size_t>(FillOffset), bytes, length, error))
        return false;
    FillOffset += static_cast<std::int32_t>(length);
    return true;
}

template <std::size_t SlotSize> void TUploadSlots<SlotSize>::ClearSlots()
{
    ReceivedCount = 0;
    FillOffset = 0;
    // Zeroing Received alone already hides old bytes from Data; the slot bytes of all 151 slots
    // are zeroed as well.
    Received.fill(0);
    for (auto& slot : Slot)
        slot.fill(0);
}

// The member definitions are in this file, so only these two slot sizes have code.
template struct TUploadSlots<kRecordSlotSize>;
template struct TUploadSlots<kGraphSlotSize>;

void TRecordSlots::Reset()
{
    ClearSlots();
    EventPeriodCodes.fill(0);
}

qv::ByteReader TGraphSlots::Graph(std::size_t k) const
{
    const qv::ByteReader block = Data(k);
    // Lengths[k] is taken within the reader that Data returns, so it is measured against the bytes
    // received in slot k, not against the whole slot.
    return block.sub(0, Lengths[k], "event data " + std::to_string(k));
}

void TGraphSlots::Reset()
{
    ClearSlots();
    Lengths.fill(0);
}
