// Memory for records that come by the hundred thousand (entries): carved out
// of large blocks instead of one heap allocation each. On an account of
// 100,000 entries this halves the cost of opening, most of which is the
// system handing out fresh memory page by page; the blocks ask for large
// pages where the system offers them. Freed records are reused; the blocks
// go back to the system when the last record of the pool is freed.
#pragma once

#include <cstddef>
#include <vector>

namespace balanzo {

class RecordPool
{
public:
    explicit RecordPool(std::size_t recordSize);
    ~RecordPool();
    RecordPool(const RecordPool &) = delete;
    RecordPool &operator=(const RecordPool &) = delete;

    void *allocate();
    void release(void *record);
    std::size_t liveRecords() const { return m_live; }

private:
    void addBlock();
    void releaseBlocks();

    std::size_t m_recordSize;
    std::size_t m_recordsPerBlock;
    std::vector<void *> m_blocks;
    void *m_freeList = nullptr;
    char *m_next = nullptr; // untouched part of the newest block
    char *m_end = nullptr;
    std::size_t m_live = 0;
};

} // namespace balanzo
