#pragma once
// The areas an upload fills and the record parsers read: one slot per uploaded
// record, one block per record's event or graph data, and the upload's control
// state. Static for the whole process; reset at the start of every upload.
#include "byte_reader.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kUploadSlotCount = 151;
inline constexpr std::size_t kRecordSlotSize = 0x12001; // 73,729 bytes
inline constexpr std::size_t kGraphSlotSize = 40960;

// Slot storage shared by both areas: a piece either opens the next slot or
// continues the current one, and never runs past the slot or the last slot.
template <std::size_t SlotSize> struct TUploadSlots {
    std::array<std::array<std::uint8_t, SlotSize>, kUploadSlotCount> Slot;
    // Slots in use (the received-record count).
    std::uint8_t ReceivedCount = 0;
    // Write position in the current slot (ReceivedCount - 1).
    std::int32_t FillOffset = 0;
    // Bytes that arrived in each slot. What lies past them is not this
    // upload's data, so no reader ever sees it.
    std::array<std::uint32_t, kUploadSlotCount> Received{};

    // Exactly the bytes that arrived in slot k.
    qv::ByteReader Data(std::size_t k) const;
    // Copies the bytes to slot k at offset; false with a reason when they do not
    // fit. Offset 0 starts the slot's record over.
    bool StoreAt(std::size_t k, std::size_t offset, const std::uint8_t* bytes, std::size_t length,
                 QString* error = nullptr);
    // Piece 0 of a record opens the next slot at offset 0; later pieces append at
    // FillOffset. False with a reason (nothing stored) when the record or slot is full.
    bool StorePiece(bool firstPiece, const std::uint8_t* bytes, std::size_t length, QString* error = nullptr);
    // Empties every slot: no count, no bytes received, the bytes zeroed.
    void ClearSlots();
};

struct TRecordSlots : TUploadSlots<kRecordSlotSize> {
    // Event period code of slot k's record (0 = 1 min, 1 = 15 min, 2 = 60 min).
    std::array<std::uint8_t, kUploadSlotCount> EventPeriodCodes{};

    qv::ByteReader Record(std::size_t k) const { return Data(k); }
    void Reset();
};

struct TGraphSlots : TUploadSlots<kGraphSlotSize> {
    // Bytes of data in each block.
    std::array<std::uint32_t, kUploadSlotCount> Lengths{};

    // Block k, cut to its length.
    qv::ByteReader Graph(std::size_t k) const;
    void Reset();
};

extern TRecordSlots RecordSlots;
extern TGraphSlots GraphSlots;

// Records announced by the instrument for the current pass.
extern std::uint8_t RecordCount;
// Names of the uploaded records, in slot order (written by the parsers):
// trimmed, but for the telecontrol testers' names, which keep their blanks.
extern std::array<QString, kUploadSlotCount> RecordNames;
// Records the last parser run stored as new rows.
extern std::uint16_t SavedRecordCount;
// Expected and received event/graph bytes of the upload (progress).
extern double GraphBytesExpected;
extern double GraphBytesReceived;

// Upload control state.
extern int UploadStage;
extern int ResendCount;
extern int BadFrameCount;
extern bool TwoPassFlag;
extern bool SecondPassDone;
extern bool PicturesDone;
extern bool UploadBusy;
extern std::int32_t PieceOffset;
