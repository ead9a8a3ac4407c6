#pragma once
// Memory for components and their objects' component lists: blocks of a few sizes, handed out
// from chunks kept for the life of the process and taken back onto a list per size, so a scene
// that ends and the next that starts reuse the same blocks without the general allocator's
// bookkeeping. Each thread keeps lists of its own; larger blocks go to the general allocator.
#include <cstddef>

namespace engine {

class SmallBlocks {
public:
    static void* Take(std::size_t bytes);               // a block of at least that many bytes
    static void Give(void* block, std::size_t bytes);   // takes back a block Take handed out for bytes
};

}  // namespace engine
