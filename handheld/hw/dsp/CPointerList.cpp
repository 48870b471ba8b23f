/*
 * Implements the pointer list with nodes carved from heap blocks. NewNode takes a node from a free
 * list; when that list is empty, it allocates one block of blockSize_ nodes and chains them all
 * onto it. Removed nodes go back to the free list, and only RemoveAll returns blocks to the heap.
 * The iterator reads through GetHeadPosition and GetNext without changing the list.
 */
#include "CPointerList.h"

#include <algorithm>
#include <new>

struct CPointerListNodeTag {};

// Node derives from the tag type, so a Node* converts to POSITION on return, and GetNext casts it
// back.
struct CPointerList::Node : CPointerListNodeTag {
    Node* next;
    Node* prev;
    void* data;
};

// A block's nodes follow its header in the same allocation.
struct CPointerList::Block {
    Block* next;
    Node* nodes() { return reinterpret_cast<Node*>(this + 1); }
};

// A block size below 1 becomes 1, so every block holds at least one node.
CPointerList::CPointerList(int blockSize) : blockSize_(std::max(blockSize, 1)) {}

CPointerList::~CPointerList()
{
    RemoveAll();
}

CPointerList::Node* CPointerList::NewNode()
{
    if (!free_) {
        auto* raw = static_cast<unsigned char*>(::operator new(sizeof(Block) + sizeof(Node) * blockSize_));
        // The new block goes on the front of the block chain.
        auto* block = new (raw) Block{blocks_};
        blocks_ = block;
        ++blockCount_;
        Node* nodes = block->nodes();
        // Chained so that the block's first node is handed out first.
        for (int i = blockSize_ - 1; i >= 0; --i) {
            Node* n = new (&nodes[i]) Node{};
            n->next = free_;
            free_ = n;
        }
    }
    Node* n = free_;
    free_ = n->next;
    return n;
}

POSITION CPointerList::AddTail(void* pointer)
{
    Node* n = NewNode();
    n->data = pointer;
    n->next = nullptr;
    n->prev = tail_;
    if (tail_)
        tail_->next = n;
    else
        head_ = n;
    tail_ = n;
    ++count_;
    return n;
}

POSITION CPointerList::AddHead(void* pointer)
{
    Node* n = NewNode();
    n->data = pointer;
    n->prev = nullptr;
    n->next = head_;
    if (head_)
        head_->prev = n;
    else
        tail_ = n;
    head_ = n;
    ++count_;
    return n;
}

void* CPointerList::RemoveHead()
{
    Node* n = head_;
    if (!n)
        return nullptr;
    head_ = n->next;
    if (head_)
        head_->prev = nullptr;
    else
        tail_ = nullptr;
    --count_;
    void* data = n->data;
    // The node stays in its block, so the count drops but GetBlockCount does not.
    n->next = free_;
    free_ = n;
    return data;
}

POSITION CPointerList::GetHeadPosition() const
{
    return head_;
}

void* CPointerList::GetNext(POSITION& position) const
{
    Node* n = static_cast<Node*>(position);
    position = n->next;
    return n->data;
}

void* CPointerList::GetTail() const
{
    return tail_ ? tail_->data : nullptr;
}

void CPointerList::RemoveAll()
{
    // Freeing the blocks frees every node, listed or free, so any position a caller still holds
    // becomes invalid.
    while (blocks_) {
        Block* next = blocks_->next;
        blocks_->~Block();
        ::operator delete(blocks_);
        blocks_ = next;
    }
    head_ = tail_ = free_ = nullptr;
    count_ = 0;
    blockCount_ = 0;
}

void CPointerListIterator::First()
{
    position_ = list_->GetHeadPosition();
}

void CPointerListIterator::Next()
{
    // At the end Next does nothing, so IsDone stays true.
    if (position_)
        list_->GetNext(position_);
}

void* CPointerListIterator::CurrentItem() const
{
    POSITION p = position_;
    // GetNext moves only the copy p, so reading the current item leaves the iterator where it is.
    return p ? list_->GetNext(p) : nullptr;
}
