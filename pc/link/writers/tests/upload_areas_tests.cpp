/*
 * Exercises the record and graph slot areas that upload pieces fill. A first piece opens the next
 * slot, later pieces append to it, and a slot reads back as exactly the bytes that arrived. The
 * tests cover the limits on slot count and slot size, the reasons given for a refused piece, the
 * length-bounded graph view, direct placement with StoreAt, and the zeroing done by Reset and
 * ClearSlots. The fixture resets both global areas before and after each test, so no bytes carry
 * over.
 */
#include "u_upload_areas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class UploadAreas : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        RecordSlots.Reset();
        GraphSlots.Reset();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(UploadAreas, PiecesFillOneSlotPerRecord)
{
    const std::vector<std::uint8_t> a(1024, 0xA1), b(500, 0xB2), c(984, 0xC3);
    // A first piece opens slot 0 and a continuation piece appends to it: 1024 + 500 gives a fill
    // offset of 1524 in one record.
    ASSERT_TRUE(RecordSlots.StorePiece(true, a.data(), a.size()));
    ASSERT_TRUE(RecordSlots.StorePiece(false, b.data(), b.size()));
    EXPECT_EQ(RecordSlots.ReceivedCount, 1);
    EXPECT_EQ(RecordSlots.FillOffset, 1524);
    // The next first piece opens slot 1, so the fill offset restarts at that piece's 984 bytes.
    ASSERT_TRUE(RecordSlots.StorePiece(true, c.data(), c.size()));
    EXPECT_EQ(RecordSlots.ReceivedCount, 2);
    EXPECT_EQ(RecordSlots.FillOffset, 984);

    // Each record reads as exactly the bytes that arrived for it.
    const qv::ByteReader first = RecordSlots.Record(0);
    EXPECT_EQ(first.size(), 1524u);
    EXPECT_EQ(first.u8(1023), 0xA1);
    EXPECT_EQ(first.u8(1024), 0xB2);
    EXPECT_EQ(RecordSlots.Record(1).size(), 984u);
    EXPECT_EQ(RecordSlots.Record(1).u8(983), 0xC3);
    EXPECT_THROW(RecordSlots.Record(1).u8(984), qv::BoundsError);
    // A slot that got no piece reads as empty, while an index of kUploadSlotCount lies past the
    // area and throws.
    EXPECT_EQ(RecordSlots.Record(2).size(), 0u);
    EXPECT_THROW(RecordSlots.Record(kUploadSlotCount), qv::BoundsError);
}

TEST_F(UploadAreas, RefusesMoreThanTheSlotsHold)
{
    const std::vector<std::uint8_t> piece(1024, 1);
    QString why;
    for (std::size_t k = 0; k < kUploadSlotCount; ++k)
        ASSERT_TRUE(RecordSlots.StorePiece(true, piece.data(), piece.size())) << k;
    // With all 151 slots taken, another first piece is refused with a reason, and the count stays
    // at 151.
    EXPECT_FALSE(RecordSlots.StorePiece(true, piece.data(), piece.size(), &why));
    EXPECT_EQ(why, QStringLiteral("Больше 151 записей не помещается"));
    EXPECT_EQ(RecordSlots.ReceivedCount, 151);

    // A record that outgrows its slot: the piece that would overflow is refused whole.
    GraphSlots.Reset();
    const std::vector<std::uint8_t> big(kGraphSlotSize - 100, 2);
    ASSERT_TRUE(GraphSlots.StorePiece(true, big.data(), big.size()));
    // kGraphSlotSize - 100 bytes leave room for 100 more: 101 are refused without storing any, and
    // exactly 100 fill the slot to 40960.
    EXPECT_FALSE(GraphSlots.StorePiece(false, piece.data(), 101, &why));
    EXPECT_EQ(why, QStringLiteral("Запись 1 длиннее 40960 байт"));
    EXPECT_EQ(GraphSlots.FillOffset, static_cast<std::int32_t>(big.size()));
    EXPECT_TRUE(GraphSlots.StorePiece(false, piece.data(), 100));
    EXPECT_EQ(GraphSlots.FillOffset, static_cast<std::int32_t>(kGraphSlotSize));

    GraphSlots.Reset();
    // After Reset no record is open, so a continuation piece has nowhere to go.
    EXPECT_FALSE(GraphSlots.StorePiece(false, piece.data(), 10, &why));
    EXPECT_EQ(why, QStringLiteral("Часть записи пришла раньше её первой части"));
}

TEST_F(UploadAreas, GraphViewEndsAtItsLength)
{
    const std::vector<std::uint8_t> events{0xFE, 10, 5, 7, 8, 9, 10, 0, 0, 0};
    ASSERT_TRUE(GraphSlots.StorePiece(true, events.data(), events.size()));
    // The graph view is bounded by Lengths[k], set here by hand, not by the fill offset; a length
    // beyond the slot size throws.
    GraphSlots.Lengths[0] = static_cast<std::uint32_t>(GraphSlots.FillOffset);
    const qv::ByteReader g = GraphSlots.Graph(0);
    EXPECT_EQ(g.size(), events.size());
    EXPECT_THROW(g.u8(events.size()), qv::BoundsError);
    GraphSlots.Lengths[1] = kGraphSlotSize + 1;
    EXPECT_THROW(GraphSlots.Graph(1), qv::BoundsError);
}

TEST_F(UploadAreas, StoreAtWritesAnywhereInsideASlot)
{
    const std::vector<std::uint8_t> piece{1, 2, 3};
    // StoreAt accepts a piece that ends exactly at the end of the last slot, 150. It refuses one
    // that would pass the end by a byte, or whose offset would wrap.
    EXPECT_TRUE(RecordSlots.StoreAt(150, kRecordSlotSize - 3, piece.data(), piece.size()));
    EXPECT_EQ(RecordSlots.Record(150).u8(kRecordSlotSize - 1), 3);
    EXPECT_FALSE(RecordSlots.StoreAt(150, kRecordSlotSize - 2, piece.data(), piece.size()));
    EXPECT_FALSE(RecordSlots.StoreAt(0, static_cast<std::size_t>(-1), piece.data(), piece.size()));
}

TEST_F(UploadAreas, AnUploadStartsOnEmptySlotsAndSeesNoEarlierBytes)
{
    const std::vector<std::uint8_t> full(984, 0xC3), part(390, 0x5A);
    ASSERT_TRUE(RecordSlots.StorePiece(true, full.data(), full.size()));
    ASSERT_TRUE(GraphSlots.StorePiece(true, full.data(), full.size()));

    RecordSlots.Reset();
    GraphSlots.Reset();
    EXPECT_EQ(RecordSlots.Record(0).size(), 0u);
    // Reset zeroes the slot bytes, not only the counts.
    EXPECT_EQ(RecordSlots.Slot[0][500], 0);
    EXPECT_EQ(GraphSlots.Slot[0][500], 0);

    // The next upload's short record ends where its bytes end.
    ASSERT_TRUE(RecordSlots.StorePiece(true, part.data(), part.size()));
    EXPECT_EQ(RecordSlots.Record(0).size(), 390u);
    EXPECT_THROW(RecordSlots.Record(0).u8(390), qv::BoundsError);

    // Network pieces: in order from offset 0; offset 0 starts the record over.
    const std::vector<std::uint8_t> piece(1024, 7);
    // A piece at offset 0 starts slot 1's record, and one at 1024 continues it to 1224 bytes.
    // Another piece at 0 cuts it back to 100.
    ASSERT_TRUE(RecordSlots.StoreAt(1, 0, piece.data(), piece.size()));
    ASSERT_TRUE(RecordSlots.StoreAt(1, 1024, piece.data(), 200));
    EXPECT_EQ(RecordSlots.Record(1).size(), 1224u);
    ASSERT_TRUE(RecordSlots.StoreAt(1, 0, piece.data(), 100));
    EXPECT_EQ(RecordSlots.Record(1).size(), 100u);

    // A second pass starts on empty slots too.
    RecordSlots.ClearSlots();
    EXPECT_EQ(RecordSlots.ReceivedCount, 0);
    EXPECT_EQ(RecordSlots.Record(1).size(), 0u);
    EXPECT_EQ(RecordSlots.Slot[1][5], 0);
}

} // namespace
