#pragma once
// A record beside the store ("prefs.ledger") of every key and stored value the store held at its
// last synced moment, and of the notice a start raised that the player has not seen yet. A start
// compares what it found with it, so keys lost since (a log deleted, emptied, cut or zero-filled,
// a repair that could not keep everything) are told, and a kill before the notice showed cannot
// hide the loss.
//
// The record costs nothing per frame: it is written only at synced moments, after the store's own
// synced write, through a new file, fsync and rename. Before the first write past the record, the
// record is renamed "prefs.ledger.stale": the store has moved on from it, so its keys must all be
// there, but their values may be newer (frames written without sync survive a kill). Kept under its
// plain name, nothing has been written since: the store must hold exactly its keys and values.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/PrefsRecovery.h"
#include "engine/PrefsStore.h"

namespace engine {

class PrefsLedger {
public:
    using Records = PrefsRecovery::Records;
    using Notice = PrefsStore::Notice;
    struct Loss {
        std::vector<std::string> missing;  // keys recorded that the store no longer holds
        std::vector<std::string> changed;  // keys whose values differ although nothing was written since
        bool Any() const { return !missing.empty() || !changed.empty(); }
    };

    explicit PrefsLedger(const std::filesystem::path& store);  // reads the record beside store, if any
    static std::vector<std::filesystem::path> Paths(const std::filesystem::path& store);  // its possible names

    Loss Compare(const Records& found) const;  // what the record holds that found has lost
    bool Recorded() const { return state != State::Absent; }
    const std::string& Problem() const { return problem; }  // why no record was read ("" when one was)
    std::optional<Notice> Held() const { return held; }      // the notice a start raised and nobody saw
    bool Stale() const { return state != State::Exact; }

    void Hold(Notice notice);          // keeps notice across kills until Release; written at once
    void Release();                    // the held notice has been shown
    void Record(const Records& records);  // the store now holds exactly these, durably
    void MarkStale();                  // before the first write past the record; one rename

private:
    enum class State { Absent, Exact, Stale };

    void Load();
    bool Write(const std::filesystem::path& path);
    void ReportWriteFailure(const std::string& what);

    std::filesystem::path exact, stale;  // the record, the record moved past
    State state = State::Absent;
    std::string problem = "missing";
    std::string body;  // the recorded keys and values as stored
    Records kept;      // the record as read at start
    std::optional<Notice> held;
    bool writeFailed = false;  // logged once per run
};

}  // namespace engine
