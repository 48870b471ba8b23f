#pragma once
// An ordered list of untyped pointers, doubly linked, whose nodes are taken
// from blocks of blockSize nodes and recycled through a free list. The list
// never owns or frees what its pointers point to. CPointerListIterator walks it
// through the CIterator interface, in insertion order.
#include <cstddef>

// A place in a CPointerList; null before the first and after the last element.
using POSITION = struct CPointerListNodeTag*;

class CPointerList {
  public:
    explicit CPointerList(int blockSize = 10);
    virtual ~CPointerList();
    CPointerList(const CPointerList&) = delete;
    CPointerList& operator=(const CPointerList&) = delete;

    // Appends; returns the new element's position.
    POSITION AddTail(void* pointer);
    // Puts the pointer in front of the first element; returns its position.
    POSITION AddHead(void* pointer);
    // Takes the first element out and returns it (callers test the count
    // first); its node goes back to the free list.
    void* RemoveHead();
    POSITION GetHeadPosition() const;
    // The element at position; position moves on to the next (null after the last).
    void* GetNext(POSITION& position) const;
    // The last element (callers test the count first).
    void* GetTail() const;
    int GetCount() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // Empties the list and releases every node block.
    void RemoveAll();
    // Node blocks held (the free nodes' blocks included).
    int GetBlockCount() const { return blockCount_; }

  private:
    struct Node;
    struct Block;
    Node* NewNode();

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    Node* free_ = nullptr;
    Block* blocks_ = nullptr;
    int count_ = 0;
    int blockCount_ = 0;
    int blockSize_;
};

class CIterator {
  public:
    virtual ~CIterator() = default;
    virtual void First() = 0;
    virtual bool IsDone() const = 0;
    virtual void Next() = 0;
    virtual void* CurrentItem() const = 0;
};

class CPointerListIterator final : public CIterator {
  public:
    explicit CPointerListIterator(const CPointerList* list) : list_(list) {}
    void First() override;
    bool IsDone() const override { return position_ == nullptr; }
    void Next() override;
    void* CurrentItem() const override;

  private:
    const CPointerList* list_;
    POSITION position_ = nullptr;
};
