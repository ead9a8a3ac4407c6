#pragma once
// Sums of stored values (coins, counters) that stop at the ends of the 32-bit range instead of
// overflowing: a store can hold any value, and signed overflow is undefined behaviour.
#include <limits>

namespace MyFunctions {

// a + b, clamped to the range of int.
constexpr int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace MyFunctions
