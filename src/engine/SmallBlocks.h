#pragma once
// Memory for objects, components and their objects' component lists: blocks of a few sizes,
// handed out from chunks kept for the life of the process and taken back onto a list per size,
// so a scene that ends and the next that starts reuse the same blocks without the general
// allocator's bookkeeping. Each thread keeps lists of its own; larger blocks go to the general
// allocator, and so does every block in a build with the address sanitizer.
#include <array>
#include <cstddef>
#include <new>

namespace engine {

namespace small_blocks {
inline constexpr std::size_t kGrain = 16;     // every block's size is a multiple of this, as is its place
inline constexpr std::size_t kLargest = 512;  // larger blocks go to the general allocator
struct FreeBlock {
    FreeBlock* next;
};
// A thread's free blocks by size, and the rest of the chunk it is carving.
struct Lists {
    std::array<FreeBlock*, kLargest / kGrain> free{};
    std::byte* carve = nullptr;
    std::size_t carveLeft = 0;
};
}  // namespace small_blocks

class SmallBlocks {
public:
    static void* Take(std::size_t bytes) {  // a block of at least that many bytes
        if (!kKeepBlocks || bytes == 0 || bytes > small_blocks::kLargest) return ::operator new(bytes);
        if (small_blocks::FreeBlock* block = lists.free[ClassOf(bytes)]) {
            lists.free[ClassOf(bytes)] = block->next;
            return block;
        }
        return Carve(ClassOf(bytes));
    }
    static void Give(void* block, std::size_t bytes) {  // takes back a block Take handed out for bytes
        if (!block) return;
        if (!kKeepBlocks || bytes == 0 || bytes > small_blocks::kLargest) return ::operator delete(block);
        lists.free[ClassOf(bytes)] = new (block) small_blocks::FreeBlock{lists.free[ClassOf(bytes)]};
    }

    // False under the address sanitizer (GCC names it by a macro, Clang by a feature), so that it
    // sees every block come and go.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kKeepBlocks = false;
#elif defined(__has_feature)
    static constexpr bool kKeepBlocks = !__has_feature(address_sanitizer);
#else
    static constexpr bool kKeepBlocks = true;
#endif

private:
    static std::size_t ClassOf(std::size_t bytes) {
        return (bytes + small_blocks::kGrain - 1) / small_blocks::kGrain - 1;
    }
    static void* Carve(std::size_t sizeClass);  // a new block from the thread's chunk
    static inline thread_local small_blocks::Lists lists;
};

}  // namespace engine
