/*
 * Drives a pool of fixed-size records through many allocations, one reuse and a complete release,
 * checking addresses, alignment and the live count on the way.
 */
#include "model/RecordPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

using namespace balanzo;

TEST(RecordPool, HandsOutDistinctAlignedRecordsAndReusesFreedOnes)
{
    RecordPool pool(100);
    std::vector<void *> records;
    // More than one block's worth.
    for (int i = 0; i < 50000; ++i) {
        void *record = pool.allocate();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(record) % alignof(std::max_align_t), 0u);
        // Writes all 100 bytes, so each record must really have that much room.
        std::memset(record, i & 0xFF, 100);
        records.push_back(record);
    }
    EXPECT_EQ(std::set<void *>(records.begin(), records.end()).size(), records.size());
    EXPECT_EQ(pool.liveRecords(), 50000u);

    void *freed = records[123];
    pool.release(freed);
    // Taking the record back makes records[123] live again, so the loop below releases each record
    // exactly once.
    EXPECT_EQ(pool.allocate(), freed) << "a freed record is used again";

    for (void *record : records)
        pool.release(record);
    EXPECT_EQ(pool.liveRecords(), 0u);
    // The blocks went back; the pool starts afresh.
    void *again = pool.allocate();
    std::memset(again, 0, 100);
    pool.release(again);
}
