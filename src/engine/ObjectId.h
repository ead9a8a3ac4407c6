#pragma once
// The identity of a scene object: a registry slot plus a serial that is never reused,
// so an id kept past its object's destruction reads as empty instead of finding a newer object.
#include <cstdint>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint64_t serial = 0;  // 0 is never issued: the default id is empty

    bool IsEmpty() const { return serial == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine
