#include "engine/SmallBlocks.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kGrain = 16;        // every block's size is a multiple of this, as is its place
constexpr std::size_t kLargest = 512;     // larger blocks go to the general allocator
constexpr std::size_t kChunkBytes = 64 * 1024;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepBlocks = false;  // so the address sanitizer sees every block come and go
#else
constexpr bool kKeepBlocks = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// Each thread's free blocks by size, and the rest of the chunk it is carving.
struct Lists {
    std::array<FreeBlock*, kLargest / kGrain> free{};
    std::byte* carve = nullptr;
    std::size_t carveLeft = 0;
};
thread_local Lists lists;

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

// Chunks stay for the process and stay reachable, so no leak check counts them.
std::byte* NewChunk() {
    static std::mutex guard;
    static auto* chunks = new std::vector<std::byte*>;
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkBytes, std::align_val_t{kGrain}));
    const std::lock_guard lock(guard);
    chunks->push_back(chunk);
    return chunk;
}

}  // namespace

void* SmallBlocks::Take(std::size_t bytes) {
    if (!kKeepBlocks || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const std::size_t sizeClass = ClassOf(bytes);
    if (FreeBlock* block = lists.free[sizeClass]) {
        lists.free[sizeClass] = block->next;
        return block;
    }
    const std::size_t blockBytes = (sizeClass + 1) * kGrain;
    if (lists.carveLeft < blockBytes) {
        lists.carve = NewChunk();
        lists.carveLeft = kChunkBytes;
    }
    void* block = lists.carve;
    lists.carve += blockBytes;
    lists.carveLeft -= blockBytes;
    return block;
}

void SmallBlocks::Give(void* block, std::size_t bytes) {
    if (!block) return;
    if (!kKeepBlocks || bytes == 0 || bytes > kLargest) return ::operator delete(block);
    const std::size_t sizeClass = ClassOf(bytes);
    lists.free[sizeClass] = new (block) FreeBlock{lists.free[sizeClass]};
}

}  // namespace engine
