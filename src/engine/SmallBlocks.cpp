/*
 * Cuts a new block off the calling thread's chunk, starting another chunk when too little is left.
 */
#include "engine/SmallBlocks.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kChunkAlignment = 16;

// Chunks stay for the process and stay reachable, so no leak check counts them.
std::byte* NewChunk() {
    static std::mutex guard;
    static auto* chunks = new std::vector<std::byte*>;
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes, std::align_val_t{kChunkAlignment}));
    // Each thread carves its own chunk, but the list of chunks is shared.
    const std::lock_guard lock(guard);
    chunks->push_back(chunk);
    return chunk;
}

}  // namespace

void* SmallBlocks::Carve(std::size_t sizeClass) {
    static_assert(small_blocks::kGrain % kChunkAlignment == 0);
    // Class 0 gives 16 bytes and class 31 gives 512, so a fresh chunk fits any class.
    const std::size_t blockBytes = (sizeClass + 1) * small_blocks::kGrain;
    if (lists.carveLeft < blockBytes) {
        lists.carve = NewChunk();
        lists.carveLeft = kChunkBytes;
    }
    void* block = lists.carve;
    lists.carve += blockBytes;
    lists.carveLeft -= blockBytes;
    return block;
}

}  // namespace engine
