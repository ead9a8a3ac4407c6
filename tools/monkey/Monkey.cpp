/*
 * Drives the game with random commands and checks its answers against what the monkey itself has
 * seen. Run repeats Event, which sends one random action, and Observe, which notes level
 * completions, and calls Check every hundred events and at the end. All traffic goes through Send,
 * which writes the trace, restarts a game that quit and throws Ended when no usable answer comes.
 * Broken invariants are only recorded by Fail, so the run goes on after them. The expected
 * counters live in expectedPlays and outlast restarts, as does the data folder.
 */
#include "Monkey.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <utility>

#include "GameProcess.h"

using nlohmann::json;

namespace {

constexpr int kChapters = 250, kLevels = 5;

// Ceilings far above anything a scene needs (the chapter map holds a few thousand objects); a
// leak that grows with every event or visit crosses them within a long run.
const std::map<std::string, std::size_t> kCeilings{
    {"objects", 20000}, {"routines", 2000}, {"delayedCalls", 2000}, {"tweens", 4000}, {"listeners", 200}};

// {7, 3} gives "ChapterPlayed7LevelPlayed3". Observe, Start and CheckStore rely on this same
// spelling.
std::string PlayedKey(std::pair<int, int> at) {
    return "ChapterPlayed" + std::to_string(at.first) + "LevelPlayed" + std::to_string(at.second);
}

// The level that follows, wrapping at the end: {7, 3} gives {7, 4}, {7, 5} gives {8, 1}, and {250,
// 5} gives 250 % 250 + 1 = 1, so {1, 1}.
std::pair<int, int> Next(std::pair<int, int> at) {
    return at.second == kLevels ? std::pair{at.first % kChapters + 1, 1} : std::pair{at.first, at.second + 1};
}

// "Chapter 7" and "Chapter 7 Level 3": digits after "Chapter ", not the position key "Chapter ".
bool IsUnlockKey(const std::string& key) {
    // "Chapter " is eight characters long, so key[8] is the first one after it. The cast is needed
    // because isdigit is undefined for negative char values.
    return key.size() > 8 && key.starts_with("Chapter ") && std::isdigit(static_cast<unsigned char>(key[8]));
}

// A value that is not an integer counts as absent too, so callers get their default instead of an
// exception.
int IntKey(const json& keys, const std::string& key, int absent) {
    const auto found = keys.find(key);
    return found != keys.end() && found->is_number_integer() ? found->get<int>() : absent;
}

std::string Tail(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    // The last 4000 bytes, or the whole text when it is shorter.
    return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
}

// The buttons that show and take presses now.
std::vector<std::string> VisibleButtons(const json& scene) {
    std::vector<std::string> targets;
    for (const auto& object : scene.value("objects", json::array()))
        if (object.contains("button") && object["button"].value("visible", false))
            targets.push_back(object.value("path", ""));
    return targets;
}

}  // namespace

Monkey::Monkey(std::filesystem::path programPath, std::filesystem::path folder, std::uint32_t runSeed,
               const std::filesystem::path& traceFile)
    : program(std::move(programPath)),
      dataDir(std::move(folder)),
      seed(runSeed),
      random(runSeed),
      trace(traceFile) {}

// Defined here because the header only declares GameProcess, and the unique_ptr needs the full
// type to delete it.
Monkey::~Monkey() = default;

// Runs at the beginning and again after each quit. Adding the restart count gives every new
// process another seed, yet the same ones when the run is repeated.
void Monkey::Start() {
    game = std::make_unique<GameProcess>(
        program,
        std::vector<std::string>{"--headless", "--drive", "--data-dir", dataDir.string(), "--seed",
                                 std::to_string(seed + figures.restarts)},
        dataDir.parent_path() / "monkey-stderr.log");
    trace << "# start " << figures.restarts << "\n";
    // A fixed starting time, so that a run does not depend on the real clock.
    Send({{"cmd", "clock"}, {"set", "2026-06-06T10:00:00"}});
    const json keys = Send({{"cmd", "prefs"}})["keys"];
    // Takes over counters already stored, as in a data folder used before. Keys already expected
    // keep their value, so a count lost across a restart still shows up in CheckStore.
    for (const auto& [key, value] : keys.items())
        if (key.starts_with("ChapterPlayed") && !expectedPlays.contains(key))
            expectedPlays[key] = value.get<int>();
    wasComplete = true;  // a completion counts only after a level was seen in play
}

// After a quit this returns the old process's answer although a new game is already running.
// Callers that look for fields in it must therefore cope with their absence.
json Monkey::Send(const json& command) {
    trace << command.dump() << "\n";
    const std::optional<json> answer = game->Send(command);
    // No answer and an answer that is not valid JSON are treated alike: the process is killed, the
    // failure recorded with the end of its error log, and the run given up.
    if (!answer || answer->is_discarded()) {
        game->Kill();
        Fail("the program stopped answering " + command.dump() + "; its last words:\n" +
             Tail(dataDir.parent_path() / "monkey-stderr.log"));
        throw Ended{};
    }
    if (answer->value("quit", false)) {  // the back key on the main menu ends the game
        trace.flush();
        if (const int status = game->Finish(); status != 0)
            Fail("the game ended with status " + std::to_string(status));
        ++figures.restarts;
        Start();
    }
    return *answer;
}

void Monkey::Run(int events) {
    try {
        Start();
        while (figures.events < events) {
            Event();
            Observe();
            // With 250 events the checks come after 100 and 200, and once more after the loop.
            if (++figures.events % 100 == 0) Check();
        }
        Check();
        Send({{"cmd", "quit"}});
        if (const int status = game->Finish(); status != 0)
            Fail("the game ended with status " + std::to_string(status));
    } catch (const Ended&) {
    }
    trace.flush();
}

void Monkey::Event() {
    const json scene = Send({{"cmd", "scene"}});
    // A scene change is noticed only here, at the start of the next event, which is why lastPress
    // has to survive between events.
    const std::string previous = std::exchange(sceneName, scene.value("name", ""));
    if (sceneName != previous) LearnExit(previous);
    ++figures.eventsByScene[sceneName];
    // One roll picks the action, and each band's width is its share in percent: 0 to 34 is a
    // press, 35 to 44 a tap, and so on. Every draw from random shifts the ones after it, so adding
    // or removing a draw changes the whole run for a given seed.
    const unsigned roll = random() % 100;
    // Lets between 1 and most frames pass, both included.
    auto frames = [&](int most) {
        Send({{"cmd", "step"}, {"frames", 1 + static_cast<int>(random() % most)}});
    };
    if (roll < 35) {
        if (Overstayed() && random() % 2 == 0) Leave(scene);
        else Press(scene);
    } else if (roll < 45) {  // a tap anywhere
        const double x = random() % 1080, y = random() % 1920;
        Pointer("down", x, y);
        frames(3);
        Pointer("up", x, y);
        frames(2);
    } else if (roll < 62) {
        // Within the play scene rolls 45 to 51 trace a random path and 52 to 61 a real word;
        // elsewhere there is no wheel to trace, so the band presses a button.
        if (sceneName == "GamePlay")
            Trace(roll >= 52);
        else
            Press(scene);
    } else if (roll < 67) {
        lastPress.clear();  // a scene change now is the key's doing
        Send({{"cmd", "key"}, {"key", "back"}});
        frames(90);
    } else if (roll < 80) {
        frames(150);
    } else if (roll < 85) {
        // Each pause is followed by its resume and each blur by its focus, so the next event does
        // not start with the game suspended.
        const bool pause = random() % 2;
        Send({{"cmd", "app"}, {"event", pause ? "pause" : "blur"}});
        frames(30);
        Send({{"cmd", "app"}, {"event", pause ? "resume" : "focus"}});
        frames(5);
    } else if (roll < 90) {  // the clock jumps: minutes, hours or days
        Send({{"cmd", "clock"}, {"advance", static_cast<double>(random() % 200000)}});
        frames(5);
    } else if (roll < 94) {
        // From -10 to 10 notches, so both directions and no movement at all occur.
        Send({{"cmd", "wheel"},
              {"notches", static_cast<int>(random() % 21) - 10},
              {"x", random() % 1080},
              {"y", random() % 1920}});
        frames(20);
    } else if (roll < 96) {
        // The network is on in three cases out of four.
        Send({{"cmd", "device"}, {"network", random() % 4 != 0}});
    } else if (roll < 98) {  // the window turns or resizes
        // Widths run from 400 to 1299, and heights from 1.2 to 2.3 times the width: 400 with
        // factor 12 gives 480.
        const int width = 400 + static_cast<int>(random() % 900);
        Send({{"cmd", "device"},
              {"width", width},
              {"height", width * (12 + static_cast<int>(random() % 12)) / 10}});
        frames(3);
    } else {
        // The answers are not looked at, but Send still fails the run if one does not come.
        Send({{"cmd", "events"}});
        Send({{"cmd", "log"}});
        Send({{"cmd", "sounds"}});
        Send({{"cmd", "links"}});
    }
}

void Monkey::Press(const json& scene) {
    const std::vector<std::string> targets = VisibleButtons(scene);
    // With nothing to press, time moves on instead, so that a scene still opening can show its
    // buttons.
    if (targets.empty()) {
        Send({{"cmd", "step"}, {"frames", 10}});
        return;
    }
    PressTarget(targets[random() % targets.size()]);
}

void Monkey::PressTarget(const std::string& target) {
    // Kept so that LearnExit can credit this button if the next event finds another scene.
    lastPress = target;
    Send({{"cmd", "press"}, {"target", target}});  // covered ones answer an error
    Send({{"cmd", "step"}, {"frames", 1 + static_cast<int>(random() % 60)}});
}

// Only the last press is credited, and only once for each scene. After a back key lastPress is
// empty and nothing is learnt.
void Monkey::LearnExit(const std::string& from) {
    std::vector<std::string>& known = exits[from];
    if (!lastPress.empty() && std::find(known.begin(), known.end(), lastPress) == known.end())
        known.push_back(lastPress);
}

// More than half of the events in one scene, once there are enough to tell.
bool Monkey::Overstayed() const {
    // With 100 events played, 51 in this scene are enough (102 > 100) and 50 are not. Below 50
    // events the answer is no, since early on one scene naturally holds most of them.
    const auto here = figures.eventsByScene.find(sceneName);
    return figures.events >= 50 && here != figures.eventsByScene.end() && here->second * 2 > figures.events;
}

// Presses a showing button that once led out of this scene; while none shows, the back key first
// (it opens the dialogue such buttons often sit in), then any button when still none is known.
void Monkey::Leave(const json& scene) {
    // The buttons showing now that are also among the exits learnt for this scene.
    auto ways = [&](const json& now) {
        std::vector<std::string> found;
        for (const std::string& target : VisibleButtons(now))
            if (std::ranges::find(exits[sceneName], target) != exits[sceneName].end()) found.push_back(target);
        return found;
    };
    std::vector<std::string> open = ways(scene);
    if (open.empty()) {
        // Otherwise a scene change caused by the back key would be credited to the button pressed
        // before it.
        lastPress.clear();
        Send({{"cmd", "key"}, {"key", "back"}});
        Send({{"cmd", "step"}, {"frames", 30}});
        // The scene is asked for again because the back key may have changed which buttons show.
        const json now = Send({{"cmd", "scene"}});
        open = ways(now);
        if (open.empty()) return Press(now);
    }
    PressTarget(open[random() % open.size()]);
}

void Monkey::Pointer(const char* phase, double x, double y) {
    Send({{"cmd", "pointer"}, {"phase", phase}, {"x", x}, {"y", y}, {"space", "screen"}});
}

// Over the wheel's tiles: a word still hidden, or any path of tiles.
void Monkey::Trace(bool real) {
    const json state = Send({{"cmd", "state"}});
    const json wheel = state.value("wheel", json::array());
    // Past this point the wheel has at least one tile, which the remainders and the path below
    // depend on.
    if (wheel.empty()) return;
    std::vector<std::size_t> path;
    if (real) {
        const json& game = state["GameController"];
        // Finds the first answer not yet found and spells it; the break at the end of the body
        // means one word for each call.
        for (const auto& word : game.value("myAnswersList", json::array())) {
            const json found = game.value("myFoundAnswersList", json::array());
            if (std::find(found.begin(), found.end(), word) != found.end()) continue;
            // Marks tiles already used, so a word with two equal letters takes two different
            // tiles.
            std::vector<bool> taken(wheel.size(), false);
            // Letters are whole characters; the wheel names each tile's one.
            std::string rest = word.get<std::string>();
            // Spells the word from the front, one tile at a time. A letter can be several bytes
            // long: "é" takes two in UTF-8, so the whole letter is compared and letter.size()
            // bytes are erased.
            while (!rest.empty()) {
                bool matched = false;
                for (std::size_t i = 0; i < wheel.size() && !matched; ++i) {
                    const std::string letter = wheel[i].value("letter", "");
                    if (!taken[i] && !letter.empty() && rest.starts_with(letter)) {
                        taken[i] = matched = true;
                        path.push_back(i);
                        rest.erase(0, letter.size());
                    }
                }
                // When no free tile fits, the letters matched so far are traced as they are; if
                // there were none, the random path below takes over.
                if (!matched) break;
            }
            break;
        }
    }
    // Between one tile and as many as the wheel has; the same tile may come up more than once.
    if (path.empty())
        for (std::size_t n = 1 + random() % wheel.size(); n > 0; --n) path.push_back(random() % wheel.size());
    // The first tile presses down and the later ones move. The path is never empty here, so at
    // holds the last tile's point when the pointer is lifted.
    const char* phase = "down";
    json at;
    for (std::size_t tile : path) {
        at = wheel[tile]["screen"];
        Pointer(phase, at[0].get<double>(), at[1].get<double>());
        Send({{"cmd", "step"}, {"frames", 1 + static_cast<int>(random() % 3)}});
        phase = "move";
    }
    Pointer("up", at[0].get<double>(), at[1].get<double>());
    Send({{"cmd", "step"}, {"frames", 1 + static_cast<int>(random() % 40)}});
}

// A level counts as completed when the play state turns complete; it must then have moved the
// stored position on from that level and raised that level's counter by exactly one.
void Monkey::Observe() {
    const json app = Send({{"cmd", "state"}}).value("AppController", json::object());
    const bool complete = app.value("levelComplete", false);
    // Only the change from incomplete to complete counts, as the state can stay complete over
    // several events.
    if (complete && !wasComplete) {
        ++figures.levelsCompleted;
        // playing still names the level from before the completion, whatever the game now reports
        // as current.
        const std::string key = PlayedKey(playing);
        ++expectedPlays[key];
        const json keys = Send({{"cmd", "prefs"}})["keys"];
        // Finishing chapter 7 level 5 must leave the stored position at 8/1. Missing position keys
        // read as 1.
        const std::pair<int, int> next = Next(playing);
        if (IntKey(keys, "Chapter ", 1) != next.first || IntKey(keys, " Level ", 1) != next.second)
            Fail("completing chapter " + std::to_string(playing.first) + " level " +
                 std::to_string(playing.second) + " left the position at " +
                 std::to_string(IntKey(keys, "Chapter ", 1)) + "/" +
                 std::to_string(IntKey(keys, " Level ", 1)));
        if (IntKey(keys, key, 0) != expectedPlays[key])
            Fail(key + " is " + std::to_string(IntKey(keys, key, 0)) + " after a completion, not " +
                 std::to_string(expectedPlays[key]));
    }
    // Updated only while the level is incomplete, so that the completed level is still known when
    // the change is seen.
    if (!complete) playing = {app.value("currentChapter", 1), app.value("currentLevel", 1)};
    wasComplete = complete;
}

void Monkey::Check() {
    ++figures.checks;
    CheckStore(Send({{"cmd", "prefs"}})["keys"]);
    CheckCensus();
}

void Monkey::CheckStore(const json& keys) {
    // A store without the key counts as a balance of 0.
    if (const int coins = IntKey(keys, "Coins", 0); coins < 0)
        Fail("the coin balance is " + std::to_string(coins));
    const int chapter = IntKey(keys, "Chapter ", 1), level = IntKey(keys, " Level ", 1);
    const std::string open = "Chapter " + std::to_string(chapter) + " Level " + std::to_string(level);
    const bool first = chapter == 1 && level == 1;  // open by the rules, before anything wrote its key
    // Besides being in range, the position must have its own unlock key set to 1, except for 1/1.
    if (chapter < 1 || chapter > kChapters || level < 1 || level > kLevels ||
        (!first && IntKey(keys, open, 0) != 1))
        Fail("the stored position " + std::to_string(chapter) + "/" + std::to_string(level) +
             " is not an open level");
    for (const auto& [key, value] : keys.items()) {
        if (IsUnlockKey(key) && value != 0 && value != 1)
            Fail("the unlock key \"" + key + "\" holds " + value.dump());
        if (key.starts_with("ChapterPlayed")) {
            const auto expected = expectedPlays.find(key);
            // A counter for a level never seen completed is expected to be 0, so one raised
            // without a completion is reported.
            const int want = expected == expectedPlays.end() ? 0 : expected->second;
            if (value != want)
                Fail(key + " is " + value.dump() + ", but " + std::to_string(want) +
                     " completions were seen");
        }
    }
    // The loop above sees only keys that exist; this one also catches expected counters missing
    // from the store.
    for (const auto& [key, want] : expectedPlays)
        if (IntKey(keys, key, 0) != want) Fail(key + " is missing or short of " + std::to_string(want));
}

void Monkey::CheckCensus() {
    const json census = Send({{"cmd", "state"}}).value("Engine", json::object());
    for (const auto& [kind, ceiling] : kCeilings) {
        // A kind the engine does not report counts as 0. The peaks are those seen at checks, not
        // between them.
        const std::size_t count = census.value(kind, std::size_t{0});
        figures.peak[kind] = std::max(figures.peak[kind], count);
        if (count > ceiling)
            Fail("the engine holds " + std::to_string(count) + " " + kind + " in " + sceneName);
    }
}

// Records the failure and returns, so the caller goes on. The first 50 are also printed at once;
// later ones are only kept in figures, which decide the exit status.
void Monkey::Fail(const std::string& what) {
    const std::string line = "event " + std::to_string(figures.events) + ": " + what;
    if (figures.failures.size() < 50) std::cerr << line << std::endl;
    figures.failures.push_back(line);
}
