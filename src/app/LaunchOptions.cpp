/*
 * Turns argv into LaunchOptions using CLI11, refusing bad values before the program acts on them.
 * Validators in the unnamed namespace check single values, while needs and excludes rules tie
 * options to one another. Flags and the scene name are written straight into the caller's struct.
 * Other values land in locals first and are copied over once the whole line has parsed, so an
 * optional field stays empty when its option was absent.
 */
#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <string_view>

#include "platform/OtlpExporter.h"

namespace app {

namespace {

// Accepts text only if from_chars consumes all of it: "1080px" stops at the p and is refused, as
// is a number too large for int. A negative number parses but then fails the range test.
std::optional<int> Dimension(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (value < LaunchOptions::kMinScreen || value > LaunchOptions::kMaxScreen) return std::nullopt;
    return value;
}

// Splits at the first x, so "1080x1920" gives 1080 and 1920, while "10x20x30" leaves "20x30" as
// the height, which Dimension refuses.
std::optional<glm::ivec2> ScreenSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = Dimension(text.substr(0, x));
    const auto height = Dimension(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return glm::ivec2(*width, *height);
}

// For CLI11 an empty string from a validator means the value is accepted; other text is the error
// shown to the user. The validators below follow the same convention.
const CLI::Validator kScreen(
    [](std::string& text) {
        return ScreenSize(text) ? std::string()
                                : "expected WIDTHxHEIGHT in pixels, each from " + std::to_string(LaunchOptions::kMinScreen) +
                                      " to " + std::to_string(LaunchOptions::kMaxScreen) + ", got \"" + text + "\"";
    },
    "WxH");

// A folder that does not exist yet passes; only an empty name or an existing non-folder is
// refused. The error_code overload keeps file system errors from being thrown out of the check.
const CLI::Validator kNotAFile(
    [](std::string& text) {
        if (text.empty()) return std::string("the folder name is empty");
        std::error_code ec;
        const auto status = std::filesystem::status(text, ec);
        return std::filesystem::exists(status) && !std::filesystem::is_directory(status)
                   ? "\"" + text + "\" exists and is not a folder"
                   : std::string();
    },
    "DIR");

const CLI::Validator kFileName(
    [](std::string& text) {
        if (text.empty()) return std::string("the file name is empty");
        std::error_code ec;
        return std::filesystem::is_directory(text, ec) ? "\"" + text + "\" is a folder" : std::string();
    },
    "FILE");

const CLI::Validator kCollectorUrl(
    [](std::string& text) {
        return platform::OtlpExporter::CheckEndpoint(text) == platform::DependencyStatus::Available
                   ? std::string()
                   : "\"" + text + "\" is not an http:// or https:// URL with a host";
    },
    "URL");

}  // namespace

std::optional<int> LaunchOptions::Parse(int argc, const char* const* argv, LaunchOptions& options,
                                        std::ostream& out, std::ostream& err) {
    CLI::App cli("Lexorama: a word puzzle game.", "lexorama");
    std::string dataDir, screen, screenshot, ads = "house";
    // Wider than the stored 32-bit seed so that the range check sees the number as typed:
    // 4294967296 is refused instead of wrapping to 0 in the cast below.
    std::int64_t seed = 0;
    auto* headless =
        cli.add_flag("--headless", options.headless, "run without a window, in fixed 1/60 s frames");
    auto* drive =
        cli.add_flag("--drive", options.drive, "read driver commands from stdin, one JSON object a line")
            ->needs(headless);
    auto* dataOption =
        cli.add_option("--data-dir", dataDir, "folder for the store, log and cache")->check(kNotAFile);
    auto* seedOption =
        cli.add_option("--seed", seed, "seed of the random source")
            ->check(CLI::Range(std::int64_t{0}, std::int64_t{std::numeric_limits<std::uint32_t>::max()}));
    auto* screenOption =
        cli.add_option("--screen", screen, "window size in pixels (points in a window)")
            ->check(kScreen);
    cli.add_option("--scene", options.scene, "start at this scene instead of the first");
    auto* shotOption =
        cli.add_option("--screenshot", screenshot, "headless: draw the last frame into this PNG")
            ->check(kFileName)
            ->needs(headless)
            ->excludes(drive);
    int frames = 0;
    auto* framesOption =
        cli.add_option("--frames", frames, "frames to run before ending (headless: default 10; a window: until closed)")
            ->check(CLI::Range(1, kMaxFrames))
            ->excludes(drive);
    std::string endpoint;
    auto* endpointOption =
        cli.add_option("--analytics-endpoint", endpoint,
                       "send analytics to this OpenTelemetry collector (OTLP/HTTP, e.g. http://localhost:4318), "
                       "if the player consents")
            ->check(kCollectorUrl);
    cli.add_flag("--deliver-reminders", options.deliverReminders,
                 "show the reminders that are due and end (for a user timer)")
        ->excludes(headless);
    cli.add_option("--ads", ads, "house: the game's own house adverts (default); off: no advertising at all")
        ->check(CLI::IsMember({"house", "off"}));
    cli.add_flag("--verbose", options.verbose, "also write the debug log to the terminal (stderr)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help on out or the reason on err. CLI11 has a separate nonzero code for each
        // kind of error; all become 2 here. Fields bound directly may already be set by then.
        const int code = cli.exit(e, out, err);
        return code == 0 ? 0 : 2;
    }
    if (*dataOption) options.dataDir = dataDir;
    if (*seedOption) options.seed = static_cast<std::uint32_t>(seed);
    // kScreen ran this same function on the text during parsing, so the result holds a size here.
    if (*screenOption) options.screen = ScreenSize(screen);
    if (*shotOption) options.screenshot = screenshot;
    if (*framesOption) options.frames = frames;
    if (*endpointOption) options.analyticsEndpoint = endpoint;
    options.houseAds = ads == "house";
    return std::nullopt;
}

}  // namespace app
