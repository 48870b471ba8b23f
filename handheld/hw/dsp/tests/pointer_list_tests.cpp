/*
 * Tests CPointerList, a list of untyped pointers whose nodes come from blocks sized by the
 * constructor argument, and its iterator. The checks cover visiting order through
 * CPointerListIterator and through GetNext. They cover block counts as nodes are added: with ten
 * nodes per block, 12 nodes need 2 blocks and 25 need 3. RemoveAll must free every block yet leave
 * the pointed-to objects as they were. A queue built from AddHead, AddTail and RemoveHead must
 * reuse freed nodes instead of taking new blocks.
 */
#include "CPointerList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Collects, in order, the pointers the iterator yields from First until IsDone.
std::vector<void*> visit(const CPointerList& list)
{
    std::vector<void*> seen;
    CPointerListIterator it(&list);
    for (it.First(); !it.IsDone(); it.Next())
        seen.push_back(it.CurrentItem());
    return seen;
}

TEST(PointerList, AnIteratorOnAnEmptyListIsDoneAfterFirst)
{
    CPointerList list(10);
    CPointerListIterator it(&list);
    // On an empty list the iterator is already done before First is called.
    EXPECT_TRUE(it.IsDone()) << "before First";
    it.First();
    EXPECT_TRUE(it.IsDone());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetBlockCount(), 0);
}

TEST(PointerList, ElementsAreVisitedInTheOrderTheyWereAdded)
{
    int values[12] = {};
    CPointerList list(10);
    std::vector<void*> added;
    for (int& v : values) {
        list.AddTail(&v);
        added.push_back(&v);
    }
    EXPECT_EQ(visit(list), added);
    EXPECT_EQ(list.GetTail(), &values[11]);
    POSITION p = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(p), &values[0]);
    EXPECT_EQ(list.GetNext(p), &values[1]);
    // Twelve nodes at ten to a block need two blocks.
    EXPECT_EQ(list.GetBlockCount(), 2) << "ten nodes to a block";
}

TEST(PointerList, RemoveAllReleasesEveryBlockAndLeavesThePointedToObjectsAlone)
{
    std::vector<int> values(25);
    for (int i = 0; i < 25; ++i)
        values[i] = 100 + i;
    CPointerList list(10);
    for (int& v : values)
        list.AddTail(&v);
    EXPECT_EQ(list.GetCount(), 25);
    EXPECT_EQ(list.GetBlockCount(), 3);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetBlockCount(), 0);
    EXPECT_TRUE(visit(list).empty());
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(values[i], 100 + i);
    // The list is usable again.
    list.AddTail(&values[3]);
    EXPECT_EQ(visit(list), std::vector<void*>{&values[3]});
    EXPECT_EQ(list.GetBlockCount(), 1);
}

TEST(PointerList, AQueueTakesFromTheHeadAndRecyclesItsNodes)
{
    int a = 1, b = 2, c = 3;
    CPointerList list(10);
    // RemoveHead on an empty list returns nullptr.
    EXPECT_EQ(list.RemoveHead(), nullptr) << "an empty list";
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddHead(&c);
    EXPECT_EQ(visit(list), (std::vector<void*>{&c, &a, &b}));
    EXPECT_EQ(list.RemoveHead(), &c);
    EXPECT_EQ(list.RemoveHead(), &a);
    EXPECT_EQ(list.GetTail(), &b);
    EXPECT_EQ(list.RemoveHead(), &b);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetTail(), nullptr);
    // Taking and adding for ever stays within the first block.
    for (int i = 0; i < 100; ++i) {
        list.AddHead(&a);
        list.AddTail(&b);
        list.RemoveHead();
        list.RemoveHead();
    }
    EXPECT_EQ(list.GetBlockCount(), 1);
}

} // namespace
