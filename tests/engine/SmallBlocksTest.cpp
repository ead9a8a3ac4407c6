// Blocks come from chunks carved by size: a block must hold what was asked for without meeting
// another live block, keep the general allocator's alignment, and come back for the same size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/SmallBlocks.h"

using engine::SmallBlocks;

namespace {

class SmallBlocksTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SmallBlocksTest, LiveBlocksOfMixedSizesNeverOverlapAndKeepTheirAlignment) {
    const std::size_t bytes = GetParam();
    std::vector<std::pair<std::byte*, std::size_t>> live;
    for (int i = 0; i < 600; ++i)  // past one chunk of the largest size
        for (const std::size_t size : {bytes, std::size_t{1}, bytes + 1, std::size_t{24}}) {
            auto* block = static_cast<std::byte*>(SmallBlocks::Take(size));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << size;
            std::memset(block, 0xA5, size);  // the whole of it is writable
            live.emplace_back(block, size);
        }
    std::sort(live.begin(), live.end());
    for (std::size_t i = 1; i < live.size(); ++i)
        ASSERT_LE(live[i - 1].first + live[i - 1].second, live[i].first)
            << "sizes " << live[i - 1].second << ", " << live[i].second;
    for (const auto& [block, size] : live) SmallBlocks::Give(block, size);
}

class SmallBlocksKeptTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SmallBlocksKeptTest, AGivenBlockIsTakenAgainForTheSameSize) {
    const std::size_t bytes = GetParam();
    void* first = SmallBlocks::Take(bytes);
    SmallBlocks::Give(first, bytes);
    void* again = SmallBlocks::Take(bytes);
    if (SmallBlocks::kKeepBlocks) {
        EXPECT_EQ(again, first);
    }
    SmallBlocks::Give(again, bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallBlocksTest,
                         ::testing::Values(1, 8, 16, 17, 64, 80, 255, 296, 511, 512, 513, 4000));
INSTANTIATE_TEST_SUITE_P(KeptSizes, SmallBlocksKeptTest, ::testing::Values(1, 16, 17, 80, 296, 512));

}  // namespace
