#pragma once
// Reads the write batches of a LevelDB log, keeping every one whose fragments all pass their
// checksums. LevelDB's own repair reads logs without checksums (a garbled record comes back as
// garbled keys), its reader drops the rest of a 32 KiB block after one bad fragment, and a garbled
// length that reaches past the end passes for a write torn by a crash, dropping the rest of the
// log unnoticed. This reader checks every fragment and goes on at the next sound one after damage,
// so one bad record costs only the keys written in it, and it tells damage from a torn tail.
#include <leveldb/write_batch.h>

#include <string_view>
#include <vector>

namespace engine {

class PrefsLogSalvage {
public:
    PrefsLogSalvage() = delete;

    struct Result {
        std::vector<leveldb::WriteBatch> batches;  // the sound ones, in the order written
        bool damaged = false;  // sound data follows bad bytes: more than the torn tail a crash leaves
    };

    static Result Read(std::string_view log);  // never fails; bad bytes are skipped
};

}  // namespace engine
