#pragma once
// The third analytics service on the desktop. It collects on its own once initialised at start;
// the game reports no events to it. It keeps how many runs began, how many ended cleanly, how
// many did not (a crash, a kill, a power cut: the next run finds the last one still open) and how
// long the clean ones lasted, in "sessions.json" in the analytics folder.
#include <chrono>
#include <filesystem>

namespace platform {

class SessionStats {
public:
    struct Figures {
        int sessions = 0;        // runs begun, this one included
        int cleanExits = 0;      // runs that ended through End
        int uncleanExits = 0;    // runs found still open by the run after them
        double secondsRun = 0;   // summed over the clean runs
    };

    static SessionStats& DefaultInstance();  // the game's one

    // Reads the folder's figures (fresh ones when there are none or they are unreadable), counts
    // a run left open as unclean, counts this one and stores it as open. Nothing while one is open.
    void Begin(const std::filesystem::path& folder);
    // This run ends cleanly: adds its length and stores it as closed. Nothing without an open run.
    void End();
    bool IsOpen() const { return open; }
    const Figures& Current() const { return figures; }

private:
    void Read();
    void Write() const;

    std::filesystem::path file;
    Figures figures;
    bool open = false;
    std::chrono::steady_clock::time_point began;
};

}  // namespace platform
