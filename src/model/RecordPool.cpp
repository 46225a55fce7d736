/*
 * Hands out slots of one size cut from 4 MiB blocks: a freed slot first, then the next untouched
 * one, then a new block. Free slots are chained through their own first bytes, so a record must
 * return to the pool it came from, and only once. Blocks go back all together, when the live count
 * reaches zero or the pool is destroyed.
 */
#include "model/RecordPool.h"

#include <algorithm>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace balanzo {
namespace {

constexpr std::size_t kBlockBytes = std::size_t(4) << 20; // two large pages

void *allocateBlock()
{
#if defined(__linux__)
    void *block
        = mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    // Only a hint: the result is ignored because the block works with ordinary pages too.
    madvise(block, kBlockBytes, MADV_HUGEPAGE);
    return block;
#else
    return ::operator new(kBlockBytes);
#endif
}

void freeBlock(void *block)
{
#if defined(__linux__)
    munmap(block, kBlockBytes);
#else
    ::operator delete(block);
#endif
}

} // namespace

// A slot must hold the free-list pointer and suit any ordinary type: with 16-byte alignment, 20
// bytes become 32.
RecordPool::RecordPool(std::size_t recordSize)
    : m_recordSize((std::max(recordSize, sizeof(void *)) + alignof(std::max_align_t) - 1)
                   / alignof(std::max_align_t) * alignof(std::max_align_t))
    , m_recordsPerBlock(kBlockBytes / m_recordSize)
{
}

RecordPool::~RecordPool()
{
    releaseBlocks();
}

void *RecordPool::allocate()
{
    void *record = nullptr;
    if (m_freeList) {
        record = m_freeList;
        m_freeList = *static_cast<void **>(m_freeList);
    } else {
        if (m_next == m_end)
            addBlock();
        record = m_next;
        m_next += m_recordSize;
    }
    ++m_live;
    return record;
}

void RecordPool::release(void *record)
{
    if (!record)
        return;
    *static_cast<void **>(record) = m_freeList;
    m_freeList = record;
    if (--m_live == 0)
        releaseBlocks();
}

void RecordPool::addBlock()
{
    void *block = allocateBlock();
    m_blocks.push_back(block);
    m_next = static_cast<char *>(block);
    m_end = m_next + m_recordsPerBlock * m_recordSize;
}

void RecordPool::releaseBlocks()
{
    for (void *block : m_blocks)
        freeBlock(block);
    m_blocks.clear();
    // These pointers lead into the blocks just freed; once null, the next allocate() adds a block.
    m_freeList = nullptr;
    m_next = m_end = nullptr;
}

} // namespace balanzo
