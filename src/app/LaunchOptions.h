#pragma once
// The program's command line:
//   lexorama [--headless] [--drive] [--data-dir DIR] [--seed N] [--screen WxH] [--scene NAME]
//            [--screenshot FILE] [--frames N] [--verbose] [--ads house|off] [--analytics-endpoint URL]
//   lexorama --deliver-reminders [--data-dir DIR]
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <ostream>
#include <string>

namespace app {

struct LaunchOptions {
    bool headless = false;                            // no window: the fixed-step backend
    bool drive = false;                               // the automation driver on stdin/stdout (headless)
    std::optional<std::filesystem::path> dataDir;     // the store, log and cache; else XDG or a temporary one
    std::optional<std::uint32_t> seed;                // else 1 headless, the wall clock in a window;
                                                      // given, every shuffle draws from it too
    std::optional<glm::ivec2> screen;                 // pixels headless, window points on screen
    std::string scene;                                // empty: the first scene of the list (the splash);
                                                      // another gets the splash's service starts too
    std::optional<std::filesystem::path> screenshot;  // headless: draw the last frame into this PNG
    std::optional<int> frames;                        // frames to run before ending: headless 10 unless given,
                                                      // a window until closed unless given
    bool houseAds = true;                             // --ads house (the default); --ads off: no adapter
    bool verbose = false;                             // the debug log also on stderr, not only in its file
    std::optional<std::string> analyticsEndpoint;     // the collector for this run, over the stored setting
    bool deliverReminders = false;                    // show the reminders that are due, then end

    static constexpr glm::ivec2 kHeadlessScreen{1080, 1920};
    static constexpr int kMinScreen = 16;     // pixels, each side
    static constexpr int kMaxScreen = 16384;
    static constexpr int kMaxFrames = 1000000;
    static constexpr int kHeadlessFrames = 10;  // headless without the driver, when --frames is not given

    // Reads argv into options. nullopt: go on; otherwise the exit code to end with now
    // (0 after --help, printed on out; 2 after a bad command line, with the reason on err).
    static std::optional<int> Parse(int argc, const char* const* argv, LaunchOptions& options,
                                    std::ostream& out, std::ostream& err);
};

}  // namespace app
