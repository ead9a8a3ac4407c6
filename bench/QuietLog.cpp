// The debug log stays off the terminal while benchmarks run, so their figures stay readable.
#include "engine/Debug.h"

namespace {
const bool quiet = [] {
    engine::Debug::SetEcho(false);
    return true;
}();
}  // namespace
