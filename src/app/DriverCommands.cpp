#include "app/DriverCommands.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <utility>

#include "app/Driver.h"
#include "app/LaunchOptions.h"
#include "app/SceneQuery.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameArea.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/LocalClock.h"
#include "engine/PointerDispatch.h"
#include "engine/PrefsStore.h"
#include "engine/Screen.h"
#include "engine/ScreenCapture.h"
#include "engine/StateRegistry.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "platform/AdvertisingAdapter.h"
#include "platform/DesktopNotifications.h"
#include "platform/EventLog.h"
#include "platform/OtlpExporter.h"
#include "platform/SessionStats.h"
#include "platform/ShareCard.h"
#include "play/Level.h"
#include "shared/AnalyticsCustomFunc.h"

namespace app {

namespace {

using nlohmann::json;
using Error = Driver::Error;

constexpr double kMaxCoordinate = 1e6;                    // pixels or world units, far beyond any screen
constexpr double kMaxClockAdvance = 100.0 * 366 * 86400;  // a century
constexpr int kMaxChapterOrLevel = 100000;
constexpr double kMaxWheelNotches = 1000;

json Point(glm::vec2 p) {
    return json::array({p.x, p.y});
}

// "quit" is present only when the game has asked to quit, so a script tests for the key itself.
// Stepping may then have run fewer frames than were asked for, and "frame" tells where it stopped.
json FrameAnswer(Driver& driver) {
    json answer{{"frame", driver.GetEngine().time.frameCount}};
    if (driver.GetEngine().QuitRequested()) answer["quit"] = true;
    return answer;
}

// --- time -----------------------------------------------------------------------------------

json StepCommand(Driver& driver, const json& command) {
    // Zero frames is allowed: nothing runs and the answer gives the current frame number.
    driver.Step(Driver::IntField(command, "frames", 0, Driver::kMaxFrames));
    return FrameAnswer(driver);
}

// ceil(S x 60) frames; the small margin keeps 0.1 s from becoming 7 frames through rounding.
json WaitCommand(Driver& driver, const json& command) {
    // The upper bound is kMaxFrames expressed in seconds, 100000 / 60 or about 1666.67, so a wait
    // cannot run more frames than a step can.
    const double seconds = Driver::NumberField(command, "seconds", 0, Driver::kMaxFrames / 60.0);
    // A part of a frame counts as a whole one: 0.06 s is 3.6 frames and runs 4, while 0.05 s runs
    // 3. For 0 s the margin makes the product slightly negative, and its ceiling is still 0.
    driver.Step(static_cast<int>(std::ceil(seconds * 60 - 1e-9)));
    return FrameAnswer(driver);
}

// --- input ----------------------------------------------------------------------------------

engine::PointerEvent::Phase PhaseField(const json& command) {
    const std::string phase = Driver::StringField(command, "phase", 16);
    if (phase == "down") return engine::PointerEvent::Phase::Down;
    if (phase == "move") return engine::PointerEvent::Phase::Move;
    if (phase == "up") return engine::PointerEvent::Phase::Up;
    throw Error("\"phase\" must be \"down\", \"move\" or \"up\"");
}

// Gives the point in screen coordinates whichever space the command uses. Without "space" the
// point is taken as a world point, which is placed at depth 0 and goes through the main camera; a
// screen point is returned unchanged and works without a camera.
glm::vec2 ScreenPointField(const json& command) {
    const glm::vec2 point(Driver::NumberField(command, "x", -kMaxCoordinate, kMaxCoordinate),
                          Driver::NumberField(command, "y", -kMaxCoordinate, kMaxCoordinate));
    const std::string space =
        Driver::Has(command, "space") ? Driver::StringField(command, "space", 16) : "world";
    if (space == "screen") return point;
    if (space != "world") throw Error("\"space\" must be \"world\" or \"screen\"");
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) throw Error("no camera to place a world point on the screen");
    return camera->WorldToScreenPoint({point, 0});
}

json PointerCommand(Driver& driver, const json& command) {
    // Both fields are read before anything is queued, so a command with a bad phase or point
    // leaves no event behind.
    const engine::PointerEvent::Phase phase = PhaseField(command);
    const glm::vec2 screen = ScreenPointField(command);
    driver.Backend().QueuePointer({phase, screen});
    return {{"screen", Point(screen)}};
}

// The wheel turns over the pointer, or over the point given (which the pointer moves to first).
json WheelCommand(Driver& driver, const json& command) {
    const double notches = Driver::NumberField(command, "notches", -kMaxWheelNotches, kMaxWheelNotches);
    json answer = json::object();
    // Either coordinate is enough to ask for a point, and ScreenPointField then requires both. A
    // lone "x" is therefore answered with an error about the missing "y" instead of being ignored.
    if (Driver::Has(command, "x") || Driver::Has(command, "y")) {
        const glm::vec2 screen = ScreenPointField(command);
        driver.Backend().QueuePointer({engine::PointerEvent::Phase::Move, screen});
        answer["screen"] = Point(screen);
    }
    driver.Backend().QueueWheel(static_cast<float>(notches));
    return answer;
}

// A key for the next frame: the back key (Escape), an editing key, or typed text.
json KeyCommand(Driver& driver, const json& command) {
    using Kind = engine::KeyPress::Kind;
    // "text" takes precedence: when a command holds both "text" and "key", the key is not read.
    if (Driver::Has(command, "text")) {
        const std::string text = Driver::StringField(command, "text", 256);
        if (text.empty()) throw Error("\"text\" must not be empty");
        driver.Backend().QueueKey({.kind = Kind::Text, .text = text});
        return json::object();
    }
    const std::string key = Driver::StringField(command, "key", 16);
    if (key == "back" || key == "escape") driver.Backend().QueueBack();
    else if (key == "backspace") driver.Backend().QueueKey({.kind = Kind::Backspace});
    else if (key == "enter") driver.Backend().QueueKey({.kind = Kind::Enter});
    else throw Error("\"key\" must be \"back\", \"escape\", \"backspace\" or \"enter\" (or give \"text\")");
    return json::object();
}

// A real click: down in one frame, up in the next, through the pointer dispatch.
json PressCommand(Driver& driver, const json& command) {
    engine::Engine& engine = driver.GetEngine();
    const engine::Button& button =
        SceneQuery::FindButton(engine, Driver::StringField(command, "target", 1024));
    const glm::vec2 point = SceneQuery::ClickPoint(engine, button);
    // Asks the dispatch what a pointer at this point would hit before queueing anything. A press
    // that could not reach the button thus ends in an error that names the reason, with no frame
    // run.
    const engine::PointerTarget target = engine::PointerDispatch::TargetAt(engine, point);
    const std::string path = "\"" + SceneQuery::PathOf(*button.gameObject) + "\"";
    // This comes before the interactable test because target describes whatever lies at the point.
    // If that is something else, its interactable flag says nothing about the wanted button.
    if (target.button != &button)
        throw Error(
            "the button " + path + " is covered" +
            (target.graphic ? " by \"" + SceneQuery::PathOf(*target.graphic->gameObject) + "\"" : ""));
    if (!target.interactable) throw Error("the button " + path + " is not interactable");
    // From here on the handler uses point, which is its own copy, and no longer touches button:
    // the click may change the scene and destroy the object it belongs to.
    driver.Backend().QueuePointer({engine::PointerEvent::Phase::Down, point});
    driver.Step(1);
    driver.Backend().QueuePointer({engine::PointerEvent::Phase::Up, point});
    driver.Step(1);
    json answer = FrameAnswer(driver);
    answer["screen"] = Point(point);
    return answer;
}

// --- reading the game -----------------------------------------------------------------------

json SceneCommand(Driver& driver, const json&) {
    engine::Engine& engine = driver.GetEngine();
    return {{"name", std::string(engine.scenes.ActiveName())},
            {"position", engine.scenes.ActivePosition()},
            {"objects", SceneQuery::ActiveObjects(engine)}};
}

// Listeners of the events that outlive scenes: a scene that adds one and never removes it
// leaves one more behind at every visit.
std::size_t LongLivedListeners(engine::Engine& engine) {
    std::size_t count = engine.scenes.sceneLoaded.ListenerCount() + engine::Screen::SizeChanged().ListenerCount() +
                        engine::Screen::SleepTimeoutChanged().ListenerCount() +
                        engine::Application::TargetFrameRateChanged().ListenerCount();
    // The adapter's events are counted only while an instance exists, so the total can rise when
    // one appears without any scene having left a listener behind. Compare counts taken in the
    // same situation.
    if (const platform::AdvertisingAdapter* adapter = platform::AdvertisingAdapter::Instance())
        count += adapter->OnRewardedVideoCompleted.ListenerCount() + adapter->OnNoVideoAvailble.ListenerCount() +
                 adapter->OnRewardedVideoClosedEarly.ListenerCount();
    return count;
}

// The controllers' state, and under "Engine" how much the engine holds, so a long run can tell
// growth from leaks.
json StateCommand(Driver& driver, const json&) {
    engine::Engine& engine = driver.GetEngine();
    json state = engine::StateRegistry::Snapshot();
    // Written after the snapshot is taken, so this entry replaces one that a controller might have
    // registered under the name "Engine".
    state["Engine"] = {{"objects", engine.world.ObjectCount()},
                       {"routines", engine.scheduler.RoutineCount()},
                       {"delayedCalls", engine.scheduler.CallCount()},
                       {"tweens", engine.tweens.Count()},
                       {"listeners", LongLivedListeners(engine)}};
    return state;
}

json LevelCommand(Driver&, const json& command) {
    const int chapter = Driver::IntField(command, "chapter", 1, kMaxChapterOrLevel);
    const int level = Driver::IntField(command, "level", 1, kMaxChapterOrLevel);
    // Reads the record through the game's own loader, independently of the scene that is showing,
    // so a script can look up the answers of a level that is not being played.
    const std::optional<play::Level> record = play::Level::Load(chapter, level);
    if (!record)
        throw Error("no level record at " + play::Level::PathFor(chapter, level) + " (the log says why)");
    return {{"level",
             {{"word", record->word},
              {"answersList", record->answersList},
              {"extraWordsList", record->extraWordsList}}}};
}

json PrefsCommand(Driver& driver, const json&) {
    json keys = json::object();
    for (const auto& [key, value] : driver.GetEngine().Store().Entries())
        keys[key] = DriverCommands::StoredJson(value);
    return {{"keys", keys}};
}

json SetPrefCommand(Driver& driver, const json& command) {
    const std::string key = Driver::StringField(command, "key", 256);
    if (key.empty()) throw Error("\"key\" is empty");
    const int given =
        Driver::Has(command, "int") + Driver::Has(command, "float") + Driver::Has(command, "text");
    if (given != 1) throw Error("give exactly one of \"int\", \"float\" and \"text\"");
    engine::PrefsStore& store = driver.GetEngine().Store();
    if (Driver::Has(command, "int"))
        store.SetInt(key, Driver::IntField(command, "int", INT_MIN, INT_MAX));
    else if (Driver::Has(command, "float"))
        store.SetFloat(key, static_cast<float>(Driver::NumberField(command, "float", -FLT_MAX, FLT_MAX)));
    else
        store.SetString(key, Driver::StringField(command, "text"));
    return json::object();
}

// --- what happened since the last call -----------------------------------------------------

json LogCommand(Driver&, const json&) {
    // The double braces matter: the inner pair is a key with its value, and the outer list makes
    // an object of it. With single braces the library would build the two-element array ["lines",
    // [...]], which Execute refuses because an answer must be an object.
    return {{"lines", engine::Debug::TakeCaptured()}};
}

json SoundsCommand(Driver& driver, const json&) {
    // Starts as an explicit array so that a call with nothing to report answers [] and not null,
    // which is what a default json value would print.
    json sounds = json::array();
    for (const auto& played : driver.Backend().Audio().TakePlayed())
        sounds.push_back({{"clip", played.clip}, {"volume", played.volume}});
    return {{"sounds", sounds}};
}

json EventsCommand(Driver&, const json&) {
    json events = json::array();
    for (const auto& reported : shared::AnalyticsCustomFunc::TakeReported())
        events.push_back({{"event", reported.event}, {"key", reported.key}, {"value", reported.value}});
    return {{"events", events}};
}

json LinksCommand(Driver& driver, const json&) {
    return {{"links", driver.Backend().TakeLinks()}};
}

// --- the outside services -------------------------------------------------------------------

json ShareCommand(Driver& driver, const json&) {
    json answer{{"open", false}, {"clipboard", driver.Backend().ClipboardText()}};
    // The cast gives null both when there is no share sheet and when the sheet is of another type.
    // The answer then holds just "open" as false and the clipboard text.
    const auto* card = dynamic_cast<const platform::ShareCard*>(platform::ShareSheet::Instance());
    if (!card) return answer;
    answer["open"] = card->IsOpen();
    // The request's fields are added whether or not the card is open, so a script should look at
    // "open" before it takes them as what is on screen.
    answer["file"] = card->Request().file.string();
    answer["subject"] = card->Request().subject;
    answer["text"] = card->Request().text;
    return answer;
}

json NotificationsCommand(Driver&, const json&) {
    const platform::DesktopNotifications* service = platform::DesktopNotifications::Live();
    if (!service) throw Error("no notification service in this run");
    json channels = json::array();
    for (const platform::NotificationChannel& c : service->Schedule().Channels())
        channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    json reminders = json::array();
    for (const platform::ScheduledReminder& r : service->Schedule().Reminders())
        reminders.push_back({{"title", r.notification.title},
                             {"text", r.notification.text},
                             {"fireTime", engine::LocalClock::Format(r.notification.fireTime)},
                             {"channel", r.channel},
                             {"smallIcon", r.notification.smallIcon},
                             {"largeIcon", r.notification.largeIcon},
                             {"color", r.notification.color},
                             {"state", platform::ReminderSchedule::StateName(r.state)}});
    return {{"channels", channels}, {"reminders", reminders},
            {"iconFolder", platform::DesktopNotifications::IconFolder().string()}};  // where shown reminders take their icons
}

json AnalyticsCommand(Driver&, const json&) {
    const platform::EventLog& log = platform::EventLog::DefaultInstance();
    platform::OtlpExporter& exporter = platform::OtlpExporter::DefaultInstance();
    // The figures are taken once into a local copy, so "queued", "sent", "dropped" and "reachable"
    // in one answer come from the same call and not from several moments.
    const platform::OtlpExporter::Stats stats = exporter.GetStats();
    const platform::SessionStats& sessions = platform::SessionStats::DefaultInstance();
    return {{"eventLog", {{"active", log.IsActive()},
                          {"file", log.CurrentFile().string()},
                          {"installId", log.Identity().installId},
                          {"run", log.Identity().runNumber}}},
            {"exporter", {{"collecting", exporter.Collecting()},
                          {"queued", stats.queued},
                          {"sent", stats.sent},
                          {"dropped", stats.dropped},
                          {"reachable", stats.reachable}}},
            {"sessions", {{"open", sessions.IsOpen()},
                          {"sessions", sessions.Current().sessions},
                          {"cleanExits", sessions.Current().cleanExits},
                          {"uncleanExits", sessions.Current().uncleanExits}}}};
}

// --- the world around the game --------------------------------------------------------------

json ClockCommand(Driver&, const json& command) {
    if (Driver::Has(command, "set")) {
        const auto at = engine::LocalClock::Parse(Driver::StringField(command, "set", 64));
        if (!at) throw Error("\"set\" must be a real date and time as YYYY-MM-DDTHH:MM:SS");
        engine::LocalClock::SetFixed(*at);
    }
    // Applied after "set", so a command with both fields fixes the time first and then moves it
    // on. The reader's lower bound of 0 means "advance" cannot turn the clock back, which takes a
    // "set". With neither field the command simply reads the clock.
    if (Driver::Has(command, "advance"))
        engine::LocalClock::Advance(Driver::NumberField(command, "advance", 0, kMaxClockAdvance));
    return {{"now", engine::LocalClock::Format(engine::LocalClock::Now())}};
}

json AppCommand(Driver& driver, const json& command) {
    engine::Engine& engine = driver.GetEngine();
    const std::string event = Driver::StringField(command, "event", 16);
    // Each pair of names shares one notice and differs in its flag: "pause" passes true and
    // "resume" false, just as "focus" passes true and "blur" false.
    if (event == "pause" || event == "resume")
        engine.NotifyPause(event == "pause");
    else if (event == "focus" || event == "blur")
        engine.NotifyFocus(event == "focus");
    else if (event == "quit")
        engine.NotifyQuit();
    else
        throw Error("\"event\" must be \"pause\", \"resume\", \"focus\", \"blur\" or \"quit\"");
    return json::object();
}

// The window's size, and the game's part of it: the screen, at its place.
void AddWindowArea(json& answer, const engine::GameArea& area) {
    answer["window"] = json::array({area.window.x, area.window.y});
    answer["screen"] = json::array({area.size.x, area.size.y});
    answer["at"] = json::array({area.origin.x, area.origin.y});
}

// Any of: the network's reachability; the window's size in pixels (as a window resized to it: the
// screen is the game's part of it, and pointer and scene coordinates stay the screen's);
// the device's system description ("os") and memory in megabytes ("memory").
json DeviceCommand(Driver& driver, const json& command) {
    const bool network = Driver::Has(command, "network");
    const bool screen = Driver::Has(command, "width") || Driver::Has(command, "height");
    const bool os = Driver::Has(command, "os"), memory = Driver::Has(command, "memory");
    if (!network && !screen && !os && !memory)
        throw Error("give \"network\", \"width\" and \"height\", \"os\" or \"memory\"");
    json answer = json::object();
    if (network) {
        const bool reachable = Driver::BoolField(command, "network");
        engine::Application::SetReachabilityOverride(reachable);
        answer["network"] = reachable;
    }
    if (screen) {
        const glm::ivec2 size(Driver::IntField(command, "width", LaunchOptions::kMinScreen, LaunchOptions::kMaxScreen),
                              Driver::IntField(command, "height", LaunchOptions::kMinScreen, LaunchOptions::kMaxScreen));
        driver.Backend().SetWindowSize(size);
        AddWindowArea(answer, driver.Backend().WindowArea());
    }
    if (os) engine::Application::SetOperatingSystem(Driver::StringField(command, "os", 256));
    if (memory) engine::Application::SetSystemMemorySize(Driver::IntField(command, "memory", 0, 1 << 24));
    answer["os"] = engine::Application::OperatingSystem();
    answer["memory"] = engine::Application::SystemMemorySize();
    return answer;
}

json ScreenshotCommand(Driver& driver, const json& command) {
    const std::string text = Driver::StringField(command, "path");
    // The file system ends a name at a NUL byte, so "store/CURRENT\0.png" would write "store/CURRENT".
    if (text.find('\0') != std::string::npos) throw Error("\"path\" must not hold a NUL byte");
    const std::filesystem::path path = text;
    if (path.extension() != ".png") throw Error("\"path\" must name a .png file");
    const std::filesystem::path& dataDir = driver.GetEngine().Config().dataDir;
    if (const std::string refused = dataDir.empty() ? "" : engine::ScreenCapture::RefusedPlace(path, dataDir);
        !refused.empty())
        throw Error("\"path\" " + refused);
    std::string error;
    if (!engine::OffscreenRenderer::Capture(driver.GetEngine(), path, &error))
        throw Error("screenshot: " + error);
    json answer = {{"path", path.string()}};
    AddWindowArea(answer, driver.Backend().WindowArea());
    return answer;
}

// Every showing label as the renderer fits it: its rect and the pixels its text takes there.
json LabelsCommand(Driver& driver, const json&) {
    std::string error;
    const auto labels = engine::OffscreenRenderer::FitLabels(driver.GetEngine(), &error);
    if (!labels) throw Error("labels: " + error);
    json list = json::array();
    for (const engine::FittedLabel& label : *labels)
        list.push_back({{"path", SceneQuery::PathOf(*label.text->gameObject)},
                        {"text", label.text->text},
                        {"box", {label.box.x, label.box.y}},
                        {"drawn", {label.drawn.x, label.drawn.y}},
                        {"fontSize", label.fontSize},
                        {"lines", label.lines},
                        {"fits", label.Fits()}});
    return {{"labels", list}};
}

json QuitCommand(Driver& driver, const json&) {
    // This only sets a flag. Run first writes the answer to this command, then leaves its loop and
    // notifies the engine of the quit.
    driver.Finish();
    return json::object();
}

using Command = json (*)(Driver&, const json&);

constexpr std::pair<const char*, Command> kCommands[] = {
    {"step", StepCommand},
    {"wait", WaitCommand},
    {"pointer", PointerCommand},
    {"wheel", WheelCommand},
    {"key", KeyCommand},
    {"press", PressCommand},
    {"scene", SceneCommand},
    {"state", StateCommand},
    {"level", LevelCommand},
    {"prefs", PrefsCommand},
    {"setpref", SetPrefCommand},
    {"log", LogCommand},
    {"sounds", SoundsCommand},
    {"links", LinksCommand},
    {"events", EventsCommand},
    {"share", ShareCommand},
    {"notifications", NotificationsCommand},
    {"analytics", AnalyticsCommand},
    {"clock", ClockCommand},
    {"app", AppCommand},
    {"device", DeviceCommand},
    {"screenshot", ScreenshotCommand},
    {"labels", LabelsCommand},
    {"quit", QuitCommand},
};

}  // namespace

json DriverCommands::StoredJson(const engine::PrefsStore::Value& value) {
    using Kind = engine::PrefsStore::Value::Kind;
    if (value.kind == Kind::Text) return value.textValue;
    return value.kind == Kind::Float ? json(value.floatValue) : json(value.intValue);
}

void DriverCommands::AddTo(Driver& driver) {
    for (const auto& entry : kCommands) {  // a plain copy: clang 14 cannot capture a structured binding
        const Command command = entry.second;
        // The lambda holds the driver by reference and is stored in that same driver's table. A
        // Driver cannot be copied, so the reference keeps pointing at the object that owns the
        // handler.
        driver.AddCommand(entry.first, [&driver, command](const json& c) { return command(driver, c); });
    }
}

}  // namespace app
