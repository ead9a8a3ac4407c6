#pragma once
// The long corruption sweep: every truncation length of every file of a played store, each file
// deleted and zero-filled, and seeded bit flips, each damaged copy opened in a child process of its
// own, so a crash is counted or a hang is counted instead of ending the sweep.
#include <cstdint>
#include <filesystem>

#include "support/StoreDamageSweep.h"

struct DamageFigures {
    int truncations = 0;
    int removals = 0;  // each file deleted, then zero-filled
    int flips = 0;
    int crashes = 0;  // opens that ended by a signal or a bad exit
    int hangs = 0;    // opens that sent nothing for 30 s, twice
    StoreDamageSweep::Figures truncated, removed, flipped;
};

// storeDir is read, never changed; the damaged copies live in a folder of their own in memory-
// backed /dev/shm where there is one (a trial syncs several times), removed at the end.
DamageFigures RunDamageSweep(const std::filesystem::path& storeDir, int flips, std::uint32_t seed);
