#pragma once
// A standard allocator over SmallBlocks, for the short lists an object keeps (its components).
#include <cstddef>

#include "engine/SmallBlocks.h"

namespace engine {

template <class T>
class SmallBlockAllocator {
public:
    using value_type = T;
    SmallBlockAllocator() = default;
    template <class U>
    SmallBlockAllocator(const SmallBlockAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(SmallBlocks::Take(count * sizeof(T))); }
    void deallocate(T* items, std::size_t count) { SmallBlocks::Give(items, count * sizeof(T)); }
    template <class U>
    bool operator==(const SmallBlockAllocator<U>&) const { return true; }
};

}  // namespace engine
