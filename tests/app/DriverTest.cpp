// The automation driver, in process against a small menu built here, and as the real program
// driven through its standard input and output.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/StateRegistry.h"
#include "engine/LocalClock.h"
#include "engine/PrefsStore.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/sdl/PngImage.h"
#include "play/Level.h"
#include "support/EngineFixture.h"
#include "support/InterfaceKit.h"
#include "support/Probe.h"

using namespace engine;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The menu's controller: the operations its buttons are bound to.
class MenuController : public Behaviour {
public:
    // Registers each operation under a text name. BuildMenu binds its buttons by these names, and
    // the driver's press command can find a button by the same name.
    void Awake() override {
        BindMethod("PlayButton", [this] { ++plays; });
        BindMethod("RateLink", [this] {
            // One press leaves two traces, a sound and an opened link, so the sounds and links
            // commands can be checked together.
            auto click = std::make_shared<AudioClip>();
            click->name = "click";
            // The source is looked up at the press and not in Awake, so it does not matter that
            // BuildMenu adds it after the controller.
            gameObject->GetComponent<AudioSource>()->PlayOneShot(click, 0.75f);
            Application::OpenUrl("market://details?id=" + Application::Identifier());
        });
        BindMethod("CloseDialogue", [this] { ++closes; });
    }
    int plays = 0;
    int closes = 0;
};

// Asks the game to quit in a given frame, as a quit button or the back key would.
class Quitter : public Behaviour {
public:
    void Update() override {
        // Comparing with == makes the request once, in this behaviour's fifth Update, even if more
        // frames were to run.
        if (++frames == 5) Application::Quit();
    }
    int frames = 0;
};

// Makes a 200 by 160 button whose click runs the named operation of the controller. The button is
// returned so that the caller can go on to deactivate it or make it refuse clicks.
Button* BoundButton(const std::string& name, GameObject& parent, glm::vec2 position,
                    MenuController& controller, const std::string& operation) {
    Button* button = kit::MakeButton(name, parent, {.size = {200, 160}, .position = position});
    button->Bind(&controller, operation);
    return button;
}

// Camera of size 7 on 1080 x 1920: canvas (x, y) is pixel (540 + x, 960 - y); world y 1 is 960/7 pixels.
void BuildMenu(Journal& journal) {
    kit::MakeCamera(7);
    GameObject* ui = GameObject::Create("UiController");
    auto* controller = ui->AddComponent<MenuController>();
    // A volume other than 1 lets the sounds test tell the product of both volumes from the play
    // scale alone.
    ui->AddComponent<AudioSource>()->SetVolume(0.8f);
    ui->AddComponent<kit::PointerRecorder>();
    // The probe writes the application's events to the journal under the name ui, for example
    // ui.Pause.
    ui->AddComponent<Probe>(journal, "ui");
    GameObject* canvas = kit::MakeCanvas();
    GameObject* title = kit::MakeImage("Title", *canvas, {.size = {600, 120}, .position = {0, 700}});
    title->GetComponent<Image>()->raycastTarget = false;
    title->AddComponent<Text>()->text = "LEXORAMA";
    GameObject* menu = kit::MakeScrim("Menu", *canvas);
    menu->GetComponent<Image>()->raycastTarget = false;
    BoundButton("Play", *menu, {0, 0}, *controller, "PlayButton");
    BoundButton("Rate", *menu, {0, -250}, *controller, "RateLink");
    // Hidden, Locked, Under and OffScreen each fail a press for one reason of their own: inactive,
    // not interactable, covered and off the screen. They share Play's operation, so a wrongly
    // accepted press would show in the count of plays.
    BoundButton("Hidden", *menu, {300, 300}, *controller, "PlayButton")->gameObject->SetActive(false);
    BoundButton("Locked", *menu, {-300, 300}, *controller, "PlayButton")->interactable = false;
    BoundButton("Under", *menu, {0, -600}, *controller, "PlayButton");
    // Made after the menu, so it lies in front of it. It is 400 tall around y -600 and spans -800
    // to -400, which hides the centre of Under. Ok is its own child and stays pressable.
    GameObject* dialogue = kit::MakeImage("Dialogue", *canvas, {.size = {600, 400}, .position = {0, -600}});
    BoundButton("Ok", *dialogue, {0, -110}, *controller, "CloseDialogue");
    GameObject* off = kit::MakeScrim("Far", *canvas);
    // This panel is the last one made on the canvas and lies in front of the others. If it took
    // raycasts it could cover their buttons, and presses meant for them would be refused.
    off->GetComponent<Image>()->raycastTarget = false;
    // Canvas x 2000 is pixel 2540, far beyond the right edge at 1080.
    BoundButton("OffScreen", *off, {2000, 0}, *controller, "PlayButton");
}

}  // namespace

// Runs the driver in process on the fixture's engine with the small menu loaded. Most commands go
// straight through Answer, one line in and one JSON value out; RunScript alone takes the way
// through the streams and Run.
class DriverTest : public EngineFixture {
protected:
    // A frame must run before the lookups, since the menu's objects exist only once the scene is
    // loaded. The sounds and the journal are then emptied so that a test sees what it caused
    // itself. The recorder keeps the loading frame, so tests that index its frames clear it first.
    void SetUp() override {
        engine.scenes.Add("Menu", [this] { BuildMenu(journal); });
        engine.scenes.LoadScene("Menu");
        Step();
        controller = GameObject::Find("UiController")->GetComponent<MenuController>();
        recorder = GameObject::Find("UiController")->GetComponent<kit::PointerRecorder>();
        headless.Audio().TakePlayed();
        journal.Clear();
    }
    // Puts back what is set through static calls and not through the fixture's own engine object:
    // the network override, the clock and the registered controller. Left in place, they could
    // reach the next test.
    void TearDown() override {
        Application::SetReachabilityOverride(std::nullopt);
        LocalClock::UseSystem();
        StateRegistry::Unregister("GameController");
        EngineFixture::TearDown();
    }
    // Takes the raw text, so that malformed lines can be sent too; SendJson is for lines that are
    // valid JSON by construction.
    json Send(const std::string& line) { return driver.Answer(line); }
    json SendJson(const json& command) { return driver.Answer(command.dump()); }
    // Matches a fragment, so the rest of the message may change. Reading the error with a default
    // makes an answer that lacks one fail the check instead of throwing.
    static void ExpectError(const json& answer, const std::string& fragment) {
        EXPECT_EQ(answer["ok"], false) << answer;
        EXPECT_THAT(answer.value("error", ""), HasSubstr(fragment)) << answer;
    }
    // Runs a whole script through Run, the way the program does, and returns the parsed answers.
    std::vector<json> RunScript(const std::string& script, int* exitCode = nullptr) {
        std::istringstream in(script);
        std::ostringstream out;
        // A second driver on the same engine, because the fixture's own driver is tied to streams
        // that stay empty.
        app::Driver runner(engine, in, out);
        const int code = runner.Run();
        if (exitCode) *exitCode = code;
        std::vector<json> answers;
        std::istringstream lines(out.str());
        // Each output line must be one complete JSON value: parse throws on anything else, which
        // fails the test.
        for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
        return answers;
    }

    Journal journal;
    std::istringstream noInput;
    std::ostringstream noOutput;
    // Must stay below the two streams: members are initialised in the order of their declaration,
    // and the driver is given references to both.
    app::Driver driver{engine, noInput, noOutput};
    MenuController* controller = nullptr;
    kit::PointerRecorder* recorder = nullptr;
};

// --- press ----------------------------------------------------------------------------------

TEST_F(DriverTest, PressClicksAButtonFoundByItsPathNameOrOperation) {
    int expected = 0;
    // The three targets are the full path, the object's name and the bound operation. Four more
    // buttons carry the operation PlayButton, none of them clickable, and the press still has to
    // reach Play.
    for (const char* target : {"Canvas/Menu/Play", "Play", "PlayButton"}) {
        const std::int64_t frame = engine.time.frameCount;
        json answer = SendJson(json{{"cmd", "press"}, {"target", target}});
        EXPECT_EQ(answer["ok"], true) << target << answer;
        EXPECT_EQ(answer["frame"], frame + 2) << target;  // the down frame and the up frame
        // Play sits at canvas (0, 0), the middle of the 1080 by 1920 screen.
        EXPECT_EQ(answer["screen"], json::array({540.0, 960.0})) << target;
        EXPECT_EQ(controller->plays, ++expected) << target;
    }
    EXPECT_EQ(Send(R"({"cmd":"press","target":"Ok"})")["ok"], true);
    EXPECT_EQ(controller->closes, 1);
}

TEST_F(DriverTest, PressRefusesButtonsThatCannotBeClicked) {
    struct Case {
        const char* target;
        const char* reason;
    };
    // The messages name a button in two ways: the inactive one as it was asked for, the locked and
    // the covered one by their full paths.
    for (const Case& c : {Case{"Nowhere", "no button has the path, name or operation \"Nowhere\""},
                          Case{"Hidden", "\"Hidden\" is inactive"},
                          Case{"Locked", "\"Canvas/Menu/Locked\" is not interactable"},
                          Case{"Under", "\"Canvas/Menu/Under\" is covered by \"Canvas/Dialogue\""},
                          Case{"OffScreen", "off the screen"}}) {
        const std::int64_t frame = engine.time.frameCount;
        ExpectError(SendJson(json{{"cmd", "press"}, {"target", c.target}}), c.reason);
        EXPECT_EQ(engine.time.frameCount, frame) << c.target;  // nothing was stepped
    }
    EXPECT_EQ(controller->plays, 0);
}

TEST_F(DriverTest, PressRefusesAButtonWhoseGroupRefusesInteraction) {
    // The group sits on the parent while the button's own flag stays true, so press and scene both
    // have to look at the groups above a button.
    GameObject::Find("Menu")->AddComponent<CanvasGroup>()->interactable = false;
    ExpectError(Send(R"({"cmd":"press","target":"Play"})"), "not interactable");
    json objects = Send(R"({"cmd":"scene"})")["objects"];
    const auto play = std::find_if(objects.begin(), objects.end(),
                                   [](const json& object) { return object["path"] == "Canvas/Menu/Play"; });
    ASSERT_NE(play, objects.end());
    EXPECT_EQ((*play)["button"]["interactable"], false);
}

TEST_F(DriverTest, PressAndSceneSeeOnlyTheEntriesOfAScrollViewThatAreInView) {
    // Ten entries 100 tall in a viewport 300 x 200 from screen y 410 to 610: two show at a time.
    ScrollView* list = kit::MakeScrollView("List", *GameObject::Find("Canvas"), {.size = {300, 200}, .position = {0, 450}});
    for (int i = 0; i < 10; ++i) kit::AddEntry(*list, "Entry " + std::to_string(i), 100)->Bind(controller, "PlayButton");
    Send(R"({"cmd":"step","frames":1})");
    // Asks for the scene afresh on every call, because scrolling changes the answer. An entry that
    // is not listed gives null, which equals neither true nor false, so both kinds of expectation
    // fail on it.
    const auto visible = [this](int entry) {
        const json scene = Send(R"({"cmd":"scene"})");
        for (const json& object : scene["objects"])
            if (object["path"] == "Canvas/List/Content/Entry " + std::to_string(entry)) return object["button"]["visible"];
        return json();
    };
    EXPECT_EQ(visible(1), true);
    EXPECT_EQ(visible(5), false);
    EXPECT_EQ(Send(R"({"cmd":"press","target":"Entry 1"})")["ok"], true);
    ExpectError(Send(R"({"cmd":"press","target":"Entry 5"})"), "\"Canvas/List/Content/Entry 5\" is scrolled out of its scroll view");
    EXPECT_EQ(controller->plays, 1);

    // Screen y 500 lies within the viewport's 410 to 610, so the wheel acts on this list. Negative
    // notches move towards the later entries: -2 gives an offset of plus two wheel steps.
    EXPECT_EQ(Send(R"({"cmd":"wheel","notches":-2,"x":540,"y":500,"space":"screen"})")["screen"], json::array({540.0, 500.0}));
    // The offset is read after a second of frames, by which time a scroll that glides has come to
    // rest.
    Send(R"({"cmd":"wait","seconds":1})");
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 2 * list->wheelStep);
    EXPECT_EQ(visible(1), false);
    EXPECT_EQ(visible(4), true);
    EXPECT_EQ(Send(R"({"cmd":"press","target":"Entry 4"})")["ok"], true);
    EXPECT_EQ(controller->plays, 2);
    ExpectError(Send(R"({"cmd":"wheel","notches":"many"})"), "notches");
}

// --- pointer and keys -----------------------------------------------------------------------

TEST_F(DriverTest, APointerPathReachesTheGameOneFrameAtATime) {
    // Drops the frame recorded while the menu loaded, so that index 0 is the first frame stepped
    // here.
    recorder->frames.clear();
    // Without a space field the coordinates are world units. With 960 pixels to 7 units, y -3.5
    // lies 480 pixels below the middle, at 960 + 480 = 1440.
    EXPECT_EQ(Send(R"({"cmd":"pointer","phase":"down","x":0,"y":-3.5})")["screen"],
              json::array({540.0, 1440.0}));
    Send(R"({"cmd":"step","frames":1})");
    // World x 1.75 is 1.75 * 960 / 7 = 240 pixels to the right of 540, hence the 780 expected
    // below.
    Send(R"({"cmd":"pointer","phase":"move","x":1.75,"y":-3.5,"space":"world"})");
    Send(R"({"cmd":"step","frames":1})");
    Send(R"({"cmd":"pointer","phase":"up","x":100,"y":200,"space":"screen"})");
    Send(R"({"cmd":"step","frames":2})");
    // The steps add up to 1 + 1 + 2 frames; the pointer commands run none themselves, they only
    // set what the next frame will see.
    ASSERT_EQ(recorder->frames.size(), 4u);
    const auto& f = recorder->frames;
    EXPECT_TRUE(f[0].down && f[0].held && !f[0].up);
    EXPECT_EQ(f[0].position, glm::vec2(540, 1440));
    EXPECT_TRUE(!f[1].down && f[1].held && !f[1].up);
    EXPECT_EQ(f[1].position, glm::vec2(780, 1440));
    // In the frame of the release up is set and held is already false; one frame later all three
    // flags are clear.
    EXPECT_TRUE(!f[2].down && !f[2].held && f[2].up);
    EXPECT_EQ(f[2].position, glm::vec2(100, 200));
    EXPECT_TRUE(!f[3].down && !f[3].held && !f[3].up);
}

TEST_F(DriverTest, ADownAndAnUpWithNoStepBetweenFallInOneFrame) {
    recorder->frames.clear();
    Send(R"({"cmd":"pointer","phase":"down","x":540,"y":960,"space":"screen"})");
    Send(R"({"cmd":"pointer","phase":"up","x":540,"y":960,"space":"screen"})");
    Send(R"({"cmd":"step","frames":1})");
    ASSERT_EQ(recorder->frames.size(), 1u);
    // Both edges survive although they fall into one frame. Held is false because it tells the
    // state after the release.
    EXPECT_TRUE(recorder->frames[0].down && recorder->frames[0].up && !recorder->frames[0].held);
    EXPECT_EQ(controller->plays, 1);  // a tap within one frame is a click
}

TEST_F(DriverTest, TheBackKeyGoesDownInTheNextFrameOnly) {
    // Stores one value for each Update, so the list shows in which frame the key went down and
    // that it did not stay down.
    struct BackRecorder : Behaviour {
        void Update() override { seen.push_back(Input::GetBackKeyDown()); }
        std::vector<bool> seen;
    };
    auto* back = GameObject::Create("Back")->AddComponent<BackRecorder>();
    EXPECT_EQ(Send(R"({"cmd":"key","key":"back"})")["ok"], true);
    Send(R"({"cmd":"step","frames":2})");
    EXPECT_THAT(back->seen, ElementsAre(true, false));
    ExpectError(Send(R"({"cmd":"key","key":"home"})"), "\"back\"");
}

TEST_F(DriverTest, TypedTextAndEditingKeysArriveInTheNextFrameInOrder) {
    // Turns every key press into a text, with bracketed names for the editing keys, so one list
    // shows both the content and the order across the kinds.
    struct KeyRecorder : Behaviour {
        void Update() override {
            for (const KeyPress& key : Input::KeysDown())
                seen.push_back(key.kind == KeyPress::Kind::Text        ? key.text
                               : key.kind == KeyPress::Kind::Backspace ? "<backspace>"
                                                                       : "<enter>");
        }
        std::vector<std::string> seen;
    };
    auto* keys = GameObject::Create("Keys")->AddComponent<KeyRecorder>();
    // In the raw string the escape is left for the JSON parser to decode, while in the expected
    // list below C++ decodes it. Both must come to the same character.
    EXPECT_EQ(Send(R"({"cmd":"key","text":"ca\u00df"})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"key","key":"backspace"})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"key","key":"enter"})")["ok"], true);
    // The three commands were sent without a step between them, so they share the first frame and
    // must keep their order there. The second frame shows that no key is delivered twice.
    Send(R"({"cmd":"step","frames":2})");
    EXPECT_THAT(keys->seen, ElementsAre("ca\u00df", "<backspace>", "<enter>"));
    ExpectError(Send(R"({"cmd":"key","text":""})"), "empty");
    ExpectError(Send(R"({"cmd":"key","text":7})"), "\"text\"");
}

// --- reading the game -----------------------------------------------------------------------

TEST_F(DriverTest, TheSceneListsTheActiveObjectsWithTheirTextsAndButtons) {
    json scene = Send(R"({"cmd":"scene"})");
    EXPECT_EQ(scene["name"], "Menu");
    EXPECT_EQ(scene["position"], 0);
    std::map<std::string, json> byPath;
    for (const json& object : scene["objects"]) byPath[object["path"]] = object;
    // Tested with contains, because the map's [] would insert an empty entry for a path that is
    // missing.
    EXPECT_FALSE(byPath.contains("Canvas/Menu/Hidden"));
    EXPECT_EQ(byPath["Canvas/Title"]["text"], "LEXORAMA");
    EXPECT_NEAR(byPath["Canvas/Title"]["screen"][0].get<double>(), 540, 1e-3);
    // The title's canvas y of 700 is pixel 960 - 700 = 260.
    EXPECT_NEAR(byPath["Canvas/Title"]["screen"][1].get<double>(), 260, 1e-3);
    // The whole object is compared, so a field added to the button's description has to be added
    // here as well.
    EXPECT_EQ(byPath["Canvas/Menu/Play"]["button"],
              (json{{"operation", "PlayButton"}, {"interactable", true}, {"visible", true}}));
    EXPECT_EQ(byPath["Canvas/Far/OffScreen"]["button"]["visible"], false);
    EXPECT_EQ(byPath["Canvas/Menu/Locked"]["button"]["interactable"], false);
    EXPECT_EQ(byPath["Canvas/Dialogue/Ok"]["button"]["operation"], "CloseDialogue");
    json& rate = byPath["Canvas/Menu/Rate"];
    EXPECT_NEAR(rate["screen"][1].get<double>(), 1210, 1e-3);
    // 250 canvas units are 250 pixels on this screen, and 960 pixels are 7 world units, so the
    // button lies about 1.82 units below the centre.
    EXPECT_NEAR(rate["world"][1].get<double>(), -250 * 7 / 960.0,
                1e-4);  // the canvas sits over the camera's view
    EXPECT_FALSE(byPath["Main Camera"].contains("button"));
}

TEST_F(DriverTest, StateIsWhatTheRegisteredControllersReportNow) {
    int coins = 200;
    // The reporter runs at each state command and not when it is registered, so the later change
    // to 150 must show. It refers to a local variable and must not be called after this test;
    // TearDown unregisters it.
    StateRegistry::Register("GameController", [&coins] {
        return json{{"myAnswersList", {"CAT", "ACT"}}, {"coins", coins}};
    });
    coins = 150;
    json state = Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["GameController"]["coins"], 150);
    EXPECT_EQ(state["GameController"]["myAnswersList"], json::array({"CAT", "ACT"}));
}

TEST_F(DriverTest, StateCountsWhatTheEngineHoldsSoALongRunCanTellALeak) {
    // For the listeners only the difference is checked, since the canvases and the engine may have
    // listeners of their own.
    const json before = Send(R"({"cmd":"state"})")["Engine"];
    const std::size_t objects = engine.world.ObjectCount();
    EXPECT_EQ(before["objects"], objects);
    GameObject::Create("Extra");
    const auto listener = engine::Screen::SizeChanged().AddListener([](glm::ivec2) {});
    const json after = Send(R"({"cmd":"state"})")["Engine"];
    // Taken off before the checks, so that the listener is gone whatever their outcome is.
    engine::Screen::SizeChanged().RemoveListener(listener);
    EXPECT_EQ(after["objects"], objects + 1);
    EXPECT_EQ(after["listeners"], before["listeners"].get<int>() + 1);
    for (const char* kind : {"routines", "delayedCalls", "tweens"}) EXPECT_TRUE(after[kind].is_number()) << kind;
}

TEST_F(DriverTest, LevelAnswersTheRecordThroughTheRealLoader) {
    // The expected record comes from the same loader, so the test does not depend on which words
    // the first level holds.
    const std::optional<play::Level> record = play::Level::Load(1, 1);
    ASSERT_TRUE(record);
    json answer = Send(R"({"cmd":"level","chapter":1,"level":1})");
    EXPECT_EQ(answer["level"], (json{{"word", record->word},
                                     {"answersList", record->answersList},
                                     {"extraWordsList", record->extraWordsList}}));
    ExpectError(Send(R"({"cmd":"level","chapter":9999,"level":1})"), "Levels/Chapter_9999/Lvl_1");
    // Chapter 0 is refused for its range, whereas chapter 9999 is within it and fails only when
    // its record is looked up.
    ExpectError(Send(R"({"cmd":"level","chapter":0,"level":1})"), "\"chapter\" must be from 1");
    ExpectError(Send(R"({"cmd":"level","chapter":1})"), "\"level\" is missing");
}

TEST_F(DriverTest, PrefsShowsTheWholeStoreAndSetPrefWritesOneKey) {
    EXPECT_EQ(Send(R"({"cmd":"setpref","key":"Coins","int":200})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"setpref","key":"Volume","float":0.5})")["ok"], true);
    // The smallest 32-bit integer is still accepted, and a key may contain spaces.
    EXPECT_EQ(Send(R"({"cmd":"setpref","key":"Chapter 1 Level 2","int":-2147483648})")["ok"], true);
    EXPECT_EQ(Send(R"({"cmd":"prefs"})")["keys"],
              (json{{"Coins", 200}, {"Volume", 0.5}, {"Chapter 1 Level 2", -2147483648LL}}));
    EXPECT_EQ(engine.Store().GetInt("Coins"), 200);
    struct Case {
        const char* line;
        const char* reason;
    };
    // 2147483648 is one more than the largest int, and 1e39 is beyond the largest float of about
    // 3.4e38. Both are refused; they are neither wrapped around nor stored as infinity.
    for (const Case& c : {Case{R"({"cmd":"setpref","key":"Coins"})", "exactly one"},
                          Case{R"({"cmd":"setpref","key":"Coins","int":1,"float":1})", "exactly one"},
                          Case{R"({"cmd":"setpref","int":1})", "\"key\" is missing"},
                          Case{R"({"cmd":"setpref","key":"","int":1})", "\"key\" is empty"},
                          Case{R"({"cmd":"setpref","key":7,"int":1})", "\"key\" must be a text"},
                          Case{R"({"cmd":"setpref","key":"Coins","int":2147483648})", "\"int\" must be from"},
                          Case{R"({"cmd":"setpref","key":"Coins","int":1.5})", "whole number"},
                          Case{R"({"cmd":"setpref","key":"Coins","int":"9"})", "whole number"},
                          Case{R"({"cmd":"setpref","key":"Volume","float":1e39})", "\"float\" must be from"}})
        ExpectError(Send(c.line), c.reason);
    EXPECT_EQ(engine.Store().GetInt("Coins"), 200);  // refused writes change nothing
}

TEST_F(DriverTest, LogSoundsAndLinksReportWhatHappenedSinceTheLastCall) {
    // The lines stand on both sides of a press, and the exact list expected below shows that the
    // press adds no line of its own.
    Debug::Log("first line");
    Send(R"({"cmd":"press","target":"RateLink"})");
    Debug::Log("second line");
    EXPECT_EQ(Send(R"({"cmd":"log"})")["lines"], json::array({"first line", "second line"}));
    EXPECT_EQ(Send(R"({"cmd":"log"})")["lines"], json::array());
    json sounds = Send(R"({"cmd":"sounds"})")["sounds"];
    // Stops the test if the count is wrong, because the next lines index into the list.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "click");
    EXPECT_NEAR(sounds[0]["volume"].get<double>(), 0.6, 1e-6);  // 0.75 on a source of 0.8
    EXPECT_EQ(Send(R"({"cmd":"sounds"})")["sounds"], json::array());
    EXPECT_EQ(Send(R"({"cmd":"links"})")["links"],
              json::array({"market://details?id=com.lexorama.wordgame"}));
    EXPECT_EQ(Send(R"({"cmd":"links"})")["links"], json::array());
}

// --- the world around the game --------------------------------------------------------------

TEST_F(DriverTest, TheClockIsSetAndRunsOnWithTheFrames) {
    // One second before midnight on New Year's Eve: the wait that follows carries over the minute,
    // the hour, the day, the month and the year at once.
    EXPECT_EQ(Send(R"({"cmd":"clock","set":"2024-12-31T23:59:59"})")["now"], "2024-12-31T23:59:59");
    Send(R"({"cmd":"wait","seconds":1})");
    EXPECT_EQ(Send(R"({"cmd":"clock"})")["now"], "2025-01-01T00:00:00");
    EXPECT_EQ(Send(R"({"cmd":"clock","advance":86400})")["now"], "2025-01-02T00:00:00");
    // February 29 does not exist in 2025, which is not a leap year, although the text has the
    // right form.
    ExpectError(Send(R"({"cmd":"clock","set":"2025-02-29T00:00:00"})"), "real date");
    ExpectError(Send(R"({"cmd":"clock","advance":-1})"), "\"advance\" must be from 0");
    // Neither refused command has moved the clock.
    EXPECT_EQ(Send(R"({"cmd":"clock"})")["now"], "2025-01-02T00:00:00");
}

TEST_F(DriverTest, AppEventsReachEveryBehaviourAndDeviceSetsTheNetwork) {
    for (const char* event : {"pause", "resume", "blur", "focus", "quit"})
        EXPECT_EQ(SendJson(json{{"cmd", "app"}, {"event", event}})["ok"], true) << event;
    // The quit event only passes the notice on to the behaviours. Unlike the quit command it does
    // not end the session, and the commands below are still answered.
    EXPECT_THAT(journal.lines, ElementsAre("ui.Pause", "ui.Resume", "ui.Blur", "ui.Focus", "ui.Quit"));
    ExpectError(Send(R"({"cmd":"app","event":"sleep"})"), "\"event\" must be");
    EXPECT_EQ(Send(R"({"cmd":"device","network":false})")["network"], false);
    EXPECT_FALSE(Application::InternetReachable());
    Send(R"({"cmd":"device","network":true})");
    EXPECT_TRUE(Application::InternetReachable());
    ExpectError(Send(R"({"cmd":"device","network":"off"})"), "true or false");
    ExpectError(Send(R"({"cmd":"device"})"), "give \"network\"");
    const json device = Send(R"({"cmd":"device","os":"Android OS 8.1.0 / API-27","memory":1023})");
    EXPECT_EQ(device["os"], "Android OS 8.1.0 / API-27");
    EXPECT_EQ(Application::SystemMemorySize(), 1023);
    ExpectError(Send(R"({"cmd":"device","memory":-1})"), "\"memory\"");
    // TearDown puts back the network override but not the system name or the memory size, so both
    // have to be reset here.
    Application::SetOperatingSystem(std::nullopt);
    Application::SetSystemMemorySize(std::nullopt);
    Application::SetReachabilityOverride(std::nullopt);
}

TEST_F(DriverTest, DeviceResizesTheScreenAndTheGameHearsOfItBeforeItsNextUpdate) {
    // Each Update writes down how many size changes had been heard by then. A 1 already in the
    // first Update proves that the notice comes before it, and a 1 again in the second that it is
    // not repeated.
    struct SizeProbe : Behaviour {
        void Awake() override {
            Screen::SizeChanged().AddListener(gameObject, [this](glm::ivec2 size) { heard.push_back(size); });
        }
        void Update() override { seenInUpdate.push_back(heard.size()); }
        std::vector<glm::ivec2> heard;
        std::vector<std::size_t> seenInUpdate;
    };
    auto* probe = GameObject::Create("Probe")->AddComponent<SizeProbe>();
    EXPECT_EQ(Send(R"({"cmd":"device","width":432,"height":960})")["screen"], json::array({432, 960}));
    EXPECT_EQ(Screen::Size(), glm::vec2(432, 960));
    Send(R"({"cmd":"step","frames":2})");
    EXPECT_THAT(probe->heard, ElementsAre(glm::ivec2(432, 960)));
    EXPECT_THAT(probe->seenInUpdate, ElementsAre(1u, 1u));
    const json objects = Send(R"({"cmd":"scene"})")["objects"];
    const auto play = std::find_if(objects.begin(), objects.end(),
                                   [](const json& object) { return object["path"] == "Canvas/Menu/Play"; });
    ASSERT_NE(play, objects.end());
    // Half of the new width of 432 is 216, whereas the button stood at 540 before.
    EXPECT_NEAR((*play)["screen"][0].get<double>(), 216, 1e-3) << "the canvas fits the new width";
    ExpectError(Send(R"({"cmd":"device","width":432})"), "\"height\"");
    ExpectError(Send(R"({"cmd":"device","width":8,"height":960})"), "\"width\" must be from 16");
}

TEST_F(DriverTest, StepAndWaitCountFrames) {
    struct Case {
        const char* line;
        int frames;
    };
    // A wait is counted in frames of 1/60 second and rounded up: 0.1 seconds are exactly 6 frames,
    // while 0.11 seconds are 6.6 and become 7.
    for (const Case& c :
         {Case{R"({"cmd":"step","frames":0})", 0}, Case{R"({"cmd":"step","frames":3})", 3},
          Case{R"({"cmd":"wait","seconds":0.1})", 6}, Case{R"({"cmd":"wait","seconds":0.11})", 7},
          Case{R"({"cmd":"wait","seconds":2})", 120}, Case{R"({"cmd":"wait","seconds":0})", 0}}) {
        const std::int64_t frame = engine.time.frameCount;
        EXPECT_EQ(Send(c.line)["frame"], frame + c.frames) << c.line;
    }
}

TEST_F(DriverTest, AScreenshotNeedsAPngName) {
    ExpectError(Send(R"({"cmd":"screenshot","path":"shot.txt"})"), ".png");
    ExpectError(Send(R"({"cmd":"screenshot"})"), "\"path\" is missing");
}

TEST_F(DriverTest, AScreenshotWritesAPngOfTheFrame) {
    // The process id in the name keeps test processes that run at the same time from sharing a
    // file.
    const std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("lexo-shot-" + std::to_string(::getpid()) + ".png");
    json answer = SendJson(json{{"cmd", "screenshot"}, {"path", png.string()}});
    ASSERT_EQ(answer["ok"], true) << answer;
    std::ifstream file(png, std::ios::binary);
    char magic[8] = {};
    file.read(magic, 8);
    // A PNG file begins with a byte that is not a letter, followed by the letters PNG. The buffer
    // starts out zeroed, so a file that is too short fails here as well.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(png);
}

TEST_F(DriverTest, LabelsTellEachLabelsRectAndWhetherItsTextFits) {
    GameObject* canvas = GameObject::Create("LabelCanvas");
    canvas->AddComponent<engine::Canvas>();
    // Both labels get the same text, the same 120 by 60 rect and the same smallest font size, so
    // the fit mode alone decides whether the text fits.
    for (const auto& [name, fit] :
         {std::pair{"Clipped", Text::Fit::None}, std::pair{"Shrunk", Text::Fit::Shrink}}) {
        GameObject* object = GameObject::Create(name, &canvas->transform);
        object->AddComponent<RectTransform>()->SetSizeDelta({120, 60});
        auto* label = object->AddComponent<Text>();
        label->text = "far too long for its rect";
        label->fit = fit;
        label->minFontSize = 10;
    }
    const json answer = Send(R"({"cmd":"labels"})");
    ASSERT_EQ(answer["ok"], true) << answer;
    std::map<std::string, bool> fits;
    for (const json& label : answer["labels"]) fits[label["path"]] = label["fits"];
    EXPECT_EQ(fits["LabelCanvas/Clipped"], false) << answer;
    EXPECT_EQ(fits["LabelCanvas/Shrunk"], true) << answer;
}

// --- bad input ------------------------------------------------------------------------------

TEST_F(DriverTest, MalformedCommandsAreAnsweredWithAReasonAndChangeNothing) {
    struct Case {
        std::string line;
        const char* reason;
    };
    // The cases go from the bare line over the JSON form and the command's name to the types and
    // ranges of the fields. 1e400 overflows a double and fails in the parser. 18446744073709551615
    // is the largest unsigned 64-bit number and would turn into -1 if read as signed, and 1e20 is
    // larger than any 64-bit integer.
    const std::vector<Case> cases = {
        {"", "empty line"},
        {"   \t", "empty line"},
        {"{\"cmd\":\"step\"", "invalid JSON"},
        {"not json", "invalid JSON"},
        {"{\"cmd\":\"step\",\"frames\":NaN}", "invalid JSON"},
        {"{\"cmd\":\"step\",\"frames\":1e400}", "invalid JSON"},
        {"[1,2]", "a command is a JSON object"},
        {"42", "a command is a JSON object"},
        {"{}", "\"cmd\" is missing"},
        {"{\"cmd\":7}", "\"cmd\" must be a text"},
        {"{\"cmd\":\"dance\"}", "unknown command \"dance\""},
        {"{\"cmd\":\"" + std::string(200, 'x') + "\"}", "longer than 64 bytes"},
        {"{\"cmd\":\"step\"}", "\"frames\" is missing"},
        {"{\"cmd\":\"step\",\"frames\":\"ten\"}", "\"frames\" must be a whole number"},
        {"{\"cmd\":\"step\",\"frames\":-1}", "\"frames\" must be from 0 to 100000"},
        {"{\"cmd\":\"step\",\"frames\":100001}", "\"frames\" must be from 0 to 100000"},
        {"{\"cmd\":\"step\",\"frames\":18446744073709551615}", "\"frames\" must be from 0 to 100000"},
        {"{\"cmd\":\"step\",\"frames\":1e20}", "whole number"},
        {"{\"cmd\":\"wait\",\"seconds\":1e9}", "\"seconds\" must be from 0"},
        {"{\"cmd\":\"wait\",\"seconds\":true}", "\"seconds\" must be a number"},
        {"{\"cmd\":\"pointer\",\"phase\":\"tap\",\"x\":0,\"y\":0}", "\"phase\" must be"},
        {"{\"cmd\":\"pointer\",\"phase\":\"down\",\"x\":0}", "\"y\" is missing"},
        {"{\"cmd\":\"pointer\",\"phase\":\"down\",\"x\":1e300,\"y\":0}", "\"x\" must be from"},
        {"{\"cmd\":\"pointer\",\"phase\":\"down\",\"x\":0,\"y\":0,\"space\":\"canvas\"}",
         "\"space\" must be"},
        {"{\"cmd\":\"press\"}", "\"target\" is missing"},
        {"{\"cmd\":\"press\",\"target\":[\"Play\"]}", "\"target\" must be a text"},
    };
    // Taken before all the cases and compared after them, so a refused command that still ran a
    // frame would show.
    const std::int64_t frame = engine.time.frameCount;
    for (const Case& c : cases) ExpectError(Send(c.line), c.reason);
    EXPECT_EQ(engine.time.frameCount, frame);
    EXPECT_TRUE(recorder->frames.size() == 1u);  // only the loading frame: no pointer reached the game
    // The driver goes on working after all the refusals.
    EXPECT_EQ(Send(R"({"cmd":"step","frames":1})")["ok"], true);
}

TEST_F(DriverTest, RunAnswersEveryLineThenSendsTheQuitNotices) {
    // The padding alone is as long as the limit, so the braces and keys around it push the line
    // just over. It is well-formed JSON otherwise, which leaves its length as the first thing
    // wrong with it.
    const std::string overlong =
        "{\"cmd\":\"step\",\"pad\":\"" + std::string(app::Driver::kMaxLineBytes, ' ') + "\"}";
    // Five lines in one script: a good command, an empty line, the overlong one, one that ends in
    // a carriage return and newline, and a last one without a newline.
    const std::string script =
        "{\"cmd\":\"step\",\"frames\":2}\n\n" + overlong + "\nnonsense\r\n{\"cmd\":\"scene\"}";
    int exitCode = -1;
    std::vector<json> answers = RunScript(script, &exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0]["ok"], true);
    ExpectError(answers[1], "empty line");
    // The overlong line gets one answer. Its remainder has to be read and dropped, or it would be
    // taken for further commands and the count of five would be wrong.
    ExpectError(answers[2], "line longer than 65536 bytes");
    ExpectError(answers[3], "invalid JSON");
    EXPECT_EQ(answers[4]["name"], "Menu");  // the last line needs no newline
    // The end of the input counts as an orderly quit: the exit code is 0 and the behaviours still
    // get their notice.
    EXPECT_EQ(journal.lines.back(), "ui.Quit");
}

TEST_F(DriverTest, QuitEndsTheRunAfterItsAnswer) {
    std::vector<json> answers = RunScript("{\"cmd\":\"quit\"}\n{\"cmd\":\"step\",\"frames\":1}\n");
    // The step that follows quit is never answered.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (json{{"ok", true}}));
    // The quit notice is sent exactly once, although the command and the end of the run could each
    // cause one.
    EXPECT_THAT(journal.lines, ElementsAre("ui.Quit"));
}

TEST_F(DriverTest, TheGameQuittingEndsTheRunWithinTheStep) {
    GameObject::Create("Quitter")->AddComponent<Quitter>();
    std::vector<json> answers = RunScript("{\"cmd\":\"step\",\"frames\":100}\n{\"cmd\":\"scene\"}\n");
    // The step that was cut short still gets its answer, marked with quit, but the scene command
    // after it does not.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["quit"], true);
    EXPECT_EQ(answers[0]["frame"], 1 + 5);  // the loading frame, then five
}

TEST_F(DriverTest, AddedCommandsAreAnsweredLikeTheGenericOnes) {
    int asked = 0;
    // A handler returns only its own fields; the driver adds ok to them.
    driver.AddCommand("events", [&asked](const json&) {
        ++asked;
        return json{
            {"events", json::array({{{"event", "USERS"}, {"key", "Level"}, {"value", "1 Completed"}}})}};
    });
    driver.AddCommand("ads", [](const json& command) {
        // Whatever goes wrong in a handler becomes an error answer: a missing field is reported by
        // BoolField, and the handler's own exception by its text.
        if (!app::Driver::BoolField(command, "available")) throw std::runtime_error("no adapter");
        return json::object();
    });
    // A name that is already taken replaces the built-in command.
    driver.AddCommand("step", [](const json&) { return json{{"replaced", true}}; });
    EXPECT_EQ(Send(R"({"cmd":"events"})")["events"][0]["key"], "Level");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Send(R"({"cmd":"ads","available":true})"), (json{{"ok", true}}));
    ExpectError(Send(R"({"cmd":"ads","available":false})"), "no adapter");
    ExpectError(Send(R"({"cmd":"ads"})"), "\"available\" is missing");
    EXPECT_EQ(Send(R"({"cmd":"step","frames":1})")["replaced"], true);
}

// --- the real program -----------------------------------------------------------------------

namespace {

// The built program with its standard input and output on pipes.
class ProgramSession {
public:
    // Forks and runs the program with one pipe for each direction. If a pipe, the fork or a stream
    // fails, the constructor does not throw. The caller has to check Started before it writes or
    // reads, since both need their stream.
    explicit ProgramSession(const std::vector<std::string>& args) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDERR_FILENO);  // the log lines
            // The child closes the original descriptors once they are copied. Were it to keep the
            // writing end of its own input pipe, it would never see the end of the input when the
            // parent closes its side.
            for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1], devNull}) ::close(fd);
            std::vector<char*> argv{const_cast<char*>(LEXO_PROGRAM)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the list by this null pointer. The other entries point into
            // args, which is still alive at the call.
            argv.push_back(nullptr);
            ::execv(LEXO_PROGRAM, argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        // The streams take over the two descriptors that the parent keeps, so closing a stream
        // closes its pipe end too.
        input = ::fdopen(toChild[1], "w");
        output = ::fdopen(fromChild[0], "r");
    }
    // Closing the input comes first, because that is what makes the program end; waiting for it
    // beforehand could last forever. A child already collected by ExitCode must not be waited for
    // again.
    ~ProgramSession() {
        CloseInput();
        if (output) std::fclose(output);
        if (pid > 0 && !waited) ::waitpid(pid, nullptr, 0);
    }
    bool Started() const { return pid > 0 && input && output; }
    // Output to a pipe is held in a buffer, so each line is flushed. Otherwise the program would
    // wait for the command while the test waits for its answer.
    void Write(const std::string& line) {
        std::fputs((line + "\n").c_str(), input);
        std::fflush(input);
    }
    // Blocks until a line is complete or the output ends, and returns nothing at the end. Text
    // that is not JSON gives a discarded value rather than an exception, so the expectations can
    // report it.
    std::optional<json> ReadAnswer() {
        std::string line;
        for (int c = std::fgetc(output); c != EOF && c != '\n'; c = std::fgetc(output))
            line.push_back(char(c));
        if (line.empty()) return std::nullopt;
        return json::parse(line, nullptr, false);
    }
    // Relies on the program sending exactly one line for each line it gets; an extra answer would
    // shift all those after it. If the output has ended, the result is null.
    json Ask(const std::string& line) {
        Write(line);
        return ReadAnswer().value_or(json());
    }
    // Clearing the pointer lets the destructor call this again without closing the stream twice.
    void CloseInput() {
        if (input) std::fclose(input);
        input = nullptr;
    }
    // Blocks until the program has ended, so it must be told to quit or have its input closed
    // first. A death by signal is told as a shell does it, 128 plus the number: signal 11 gives
    // 139. Call it once, since the child is gone after the wait.
    int ExitCode() {
        int status = 0;
        ::waitpid(pid, &status, 0);
        waited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid = -1;
    FILE* input = nullptr;
    FILE* output = nullptr;
    bool waited = false;
};

// Gives every test a data folder of its own and removes it afterwards. The process id in its name
// keeps test processes running side by side apart.
class ProgramDriverTest : public ::testing::Test {
protected:
    static void ExpectErrorAnswer(const json& answer, const std::string& fragment) {
        EXPECT_EQ(answer["ok"], false) << answer;
        EXPECT_THAT(answer.value("error", ""), HasSubstr(fragment));
    }
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("lexo-drive-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::vector<std::string> Args() const {
        return {"--headless", "--drive", "--scene", "Demo", "--seed", "7", "--data-dir", dataDir.string()};
    }
    std::filesystem::path dataDir;
};

}  // namespace

TEST_F(ProgramDriverTest, AScriptedSessionIsAnsweredLineByLineAndEndsWithZero) {
    ProgramSession program(Args());
    ASSERT_TRUE(program.Started());
    json scene = program.Ask(R"({"cmd":"scene"})");
    // Started tells only that the pipes and the fork worked. A program that could not be executed
    // shows up here, as a null answer.
    ASSERT_EQ(scene["ok"], true) << scene;
    EXPECT_EQ(scene["name"], "Demo");
    // Press the first button the scene offers, through its path.
    std::string target;
    // The target is taken from the scene's own list, so the test knows none of Demo's button
    // names. The check for an empty target keeps the first match.
    for (const json& object : scene["objects"])
        if (object.contains("button") && object["button"]["interactable"] == true && target.empty())
            target = object["path"];
    ASSERT_FALSE(target.empty()) << "the Demo scene has no interactable button";
    json pressed = program.Ask(json{{"cmd", "press"}, {"target", target}}.dump());
    EXPECT_EQ(pressed["ok"], true) << pressed;
    // A pointer path across the screen, then steps.
    for (const char* line :
         {R"({"cmd":"pointer","phase":"down","x":0,"y":-3.2})", R"({"cmd":"step","frames":1})",
          R"({"cmd":"pointer","phase":"move","x":1,"y":-2.6})", R"({"cmd":"step","frames":1})",
          R"({"cmd":"pointer","phase":"up","x":300,"y":1500,"space":"screen"})",
          R"({"cmd":"step","frames":3})"})
        EXPECT_EQ(program.Ask(line)["ok"], true) << line;
    EXPECT_EQ(program.Ask(R"({"cmd":"setpref","key":"Coins","int":321})")["ok"], true);
    EXPECT_EQ(program.Ask(R"({"cmd":"prefs"})")["keys"]["Coins"], 321);
    // Bad lines: each one answered with an error, and the session goes on.
    for (const std::string& line :
         {std::string("{oops"), std::string(R"({"cmd":"fly"})"), std::string(R"({"cmd":"step"})"),
          std::string(R"({"cmd":"step","frames":"many"})"), std::string(R"({"cmd":"step","frames":1e300})"),
          std::string(R"({"cmd":"wait","seconds":-5})"), std::string(""), std::string(100000, '{')}) {
        // The 100000 braces are over the line limit of 65536 bytes, and the empty string sends a
        // bare newline. Each must bring exactly one answer, or the step below would read a
        // leftover error.
        json answer = program.Ask(line);
        EXPECT_EQ(answer["ok"], false) << line.substr(0, 40);
        EXPECT_TRUE(answer["error"].is_string()) << line.substr(0, 40);
    }
    json stepped = program.Ask(R"({"cmd":"step","frames":1})");
    EXPECT_EQ(stepped["ok"], true);
    program.CloseInput();  // end of input ends the program cleanly
    // Returns once the program has closed its output, so this also waits for the end of the
    // session.
    EXPECT_FALSE(program.ReadAnswer());
    EXPECT_EQ(program.ExitCode(), 0);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs"));  // the store lives in the given folder
}

// A run started in another scene brings the services up as a run from the splash does.
TEST_F(ProgramDriverTest, ARunStartedInAnotherSceneHasTheAnalyticsServicesUp) {
    ProgramSession program({"--headless", "--drive", "--scene", "GamePlay", "--data-dir", dataDir.string()});
    ASSERT_TRUE(program.Started());
    const json analytics = program.Ask(R"({"cmd":"analytics"})");
    EXPECT_EQ(analytics["eventLog"]["active"], true) << analytics;
    EXPECT_EQ(analytics["sessions"]["open"], true) << analytics;
    program.CloseInput();
    EXPECT_EQ(program.ExitCode(), 0);
}

// Two copies on one data folder would overwrite each other's progress: the second stops at once.
TEST_F(ProgramDriverTest, ASecondCopyOnTheSameDataFolderSaysSoAndEndsWithThree) {
    ProgramSession first(Args());
    ASSERT_TRUE(first.Started());
    // Waiting for this answer makes sure that the first copy is up and using the folder before the
    // second is started.
    EXPECT_EQ(first.Ask(R"({"cmd":"setpref","key":"Coins","int":295})")["ok"], true);

    // The error stream is joined to the output, since popen reads the output alone. The quotes
    // keep a folder name with spaces in one piece.
    const std::string command = std::string(LEXO_PROGRAM) + " --headless --frames 1 --data-dir '" + dataDir.string() + "' 2>&1";
    FILE* second = ::popen(command.c_str(), "r");
    ASSERT_NE(second, nullptr);
    std::string said;
    for (int c = std::fgetc(second); c != EOF; c = std::fgetc(second)) said.push_back(char(c));
    const int status = ::pclose(second);
    EXPECT_THAT(said, ::testing::StartsWith("Lexorama is already running"));
    // One newline means that a single line was said, with no log output around it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(WEXITSTATUS(status), 3);

    EXPECT_EQ(first.Ask(R"({"cmd":"prefs"})")["keys"]["Coins"], 295) << "the first copy plays on";
    first.CloseInput();
    EXPECT_EQ(first.ExitCode(), 0);
}

TEST_F(ProgramDriverTest, QuitAnswersAndEndsTheProgram) {
    ProgramSession program(Args());
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.Ask(R"({"cmd":"quit"})"), (json{{"ok", true}}));
    EXPECT_FALSE(program.ReadAnswer());
    EXPECT_EQ(program.ExitCode(), 0);
}

// Where each letter of the wheel stands after the start and after each of three shuffles, in a
// fresh store.
std::vector<json> SeededWheelOrders(const std::filesystem::path& dataDir) {
    ProgramSession program({"--headless", "--drive", "--scene", "GamePlay", "--seed", "11", "--data-dir",
                            dataDir.string()});
    std::vector<json> orders;
    program.Ask(R"({"cmd":"wait","seconds":1.2})");
    // Each round reads the wheel first and shuffles afterwards. The first entry is therefore the
    // wheel as dealt, the next three are the shuffled ones, and the result of the last press is
    // never read.
    for (int shuffle = 0; shuffle <= 3; ++shuffle) {
        json places = json::array();
        const json state = program.Ask(R"({"cmd":"state"})");
        for (const json& tile : state["wheel"])
            places.push_back({tile["letter"], std::lround(tile["screen"][0].get<double>()),
                              std::lround(tile["screen"][1].get<double>())});
        orders.push_back(places);
        program.Ask(R"({"cmd":"press","target":"ShuffleGivenWords"})");
        // The tiles get a second to reach their new places; positions read while they move would
        // depend on the moment of the reading.
        program.Ask(R"({"cmd":"wait","seconds":1.0})");
    }
    return orders;
}

TEST_F(ProgramDriverTest, WithASeedTheProgramRepeatsEveryShuffle) {
    const std::vector<json> first = SeededWheelOrders(dataDir / "first");
    ASSERT_EQ(first.size(), 4u);
    // Guards the comparison below, since two runs that both read an empty wheel would be equal as
    // well.
    EXPECT_EQ(first[0].size(), 3u) << "the first level's wheel";
    EXPECT_EQ(first, SeededWheelOrders(dataDir / "second"));
}

// --screen names the window: a wide one gives the game its fitted part, and the screenshot is
// the whole window.
TEST_F(ProgramDriverTest, AWideScreenIsAWindowWhoseFittedPartTheGameTakes) {
    ProgramSession program({"--headless", "--drive", "--screen", "1600x900", "--scene", "MenuScene",
                            "--data-dir", (dataDir / "store").string()});
    ASSERT_TRUE(program.Started());
    const std::filesystem::path shot = dataDir / "wide.png";
    const json answer = program.Ask(json{{"cmd", "screenshot"}, {"path", shot.string()}}.dump());
    EXPECT_EQ(answer["window"], json::array({1600, 900})) << answer;
    // The game's part takes the full height of 900 and a width of 675, three quarters of it. It is
    // centred in the window: (1600 - 675) / 2 is 462.5, cut to 462.
    EXPECT_EQ(answer["screen"], json::array({675, 900}));
    EXPECT_EQ(answer["at"], json::array({462, 0}));
    const auto image = engine::PngImage::Load(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 1600);
    EXPECT_EQ(image->Height(), 900);
    const json objects = program.Ask(R"({"cmd":"scene"})")["objects"];
    const auto play = std::find_if(objects.begin(), objects.end(), [](const json& object) {
        return object["path"] == "MenuCanvas/PlayButton";
    });
    ASSERT_NE(play, objects.end());
    // Half of the fitted width of 675 is 337.5. Counted in window pixels the button would be near
    // 800.
    EXPECT_NEAR((*play)["screen"][0].get<double>(), 337.5, 1) << "scene coordinates are the game's screen's";
}

TEST_F(ProgramDriverTest, AnUnknownStartSceneEndsWithTwo) {
    ProgramSession program(
        {"--headless", "--drive", "--scene", "NoSuchScene", "--data-dir", dataDir.string()});
    ASSERT_TRUE(program.Started());
    // No command is sent at all. Closing the input makes sure that a program which did start would
    // also come to an end, with another code.
    program.CloseInput();
    EXPECT_EQ(program.ExitCode(), 2);
}

// With --ads off the game runs without an adapter: a whole level played through, with its pause,
// skip and continue, asks for adverts that do nothing.
TEST_F(ProgramDriverTest, WithAdsOffAWholeLevelPlaysAndEveryAdvertRequestDoesNothing) {
    ProgramSession program({"--headless", "--drive", "--scene", "GamePlay", "--ads", "off", "--data-dir",
                            dataDir.string()});
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.Ask(R"({"cmd":"ads"})")["adapter"], "off");
    const json device = program.Ask(R"({"cmd":"device","network":true})");  // as SDL describes it
    EXPECT_THAT(device.value("os", ""), ::testing::StartsWith("Linux "));
    EXPECT_GT(device.value("memory", 0), 64);
    ExpectErrorAnswer(program.Ask(R"({"cmd":"ads","action":"finish"})"), "--ads off");
    program.Ask(R"({"cmd":"wait","seconds":1.2})");
    // The order matters: each button can be pressed only if the one before it has left its
    // dialogue open or closed it. LaterButton after WatchButton shows that the offer stays open
    // when no advert can play.
    for (const char* target : {"PauseButton", "ResumeButton", "SkipButton", "WatchButton", "LaterButton"}) {
        EXPECT_EQ(program.Ask(json{{"cmd", "press"}, {"target", target}}.dump())["ok"], true) << target;
        program.Ask(R"({"cmd":"wait","seconds":0.4})");
    }
    // Read once for all the words: nothing shuffles the wheel from here on, so the tile places
    // hold.
    const json state = program.Ask(R"({"cmd":"state"})");
    for (const json& word : state["GameController"]["myAnswersList"]) {
        // Marks the tiles this word has used, so a letter that occurs twice is traced over two
        // different tiles.
        std::vector<bool> used(state["wheel"].size(), false);
        const std::string letters = word;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            for (std::size_t t = 0; t < used.size(); ++t) {
                const json& tile = state["wheel"][t];
                if (used[t] || tile["letter"] != std::string(1, letters[i])) continue;
                used[t] = true;
                const char* phase = i == 0 ? "down" : "move";
                program.Ask(json{{"cmd", "pointer"}, {"phase", phase}, {"x", tile["screen"][0]},
                                 {"y", tile["screen"][1]}, {"space", "screen"}}.dump());
                // Every tile gets a frame of its own. Several moves before one step would show the
                // game the last position alone, and the tiles between would be missed.
                program.Ask(R"({"cmd":"step","frames":1})");
                // The pointer is lifted over the last tile, in a frame after the one that reached
                // it.
                if (i + 1 == letters.size()) {
                    program.Ask(json{{"cmd", "pointer"}, {"phase", "up"}, {"x", tile["screen"][0]},
                                     {"y", tile["screen"][1]}, {"space", "screen"}}.dump());
                    program.Ask(R"({"cmd":"step","frames":1})");
                }
                break;
            }
        }
    }
    // Leaves time for the completion dialogue to come up before its button is pressed.
    program.Ask(R"({"cmd":"wait","seconds":2.2})");
    EXPECT_EQ(program.Ask(R"({"cmd":"press","target":"CompleteDialogueContinueBttn"})")["ok"], true);
    program.Ask(R"({"cmd":"wait","seconds":2.3})");
    // The spaces around the name are part of the key.
    EXPECT_EQ(program.Ask(R"({"cmd":"prefs"})")["keys"][" Level "], 2);
    EXPECT_EQ(program.Ask(R"({"cmd":"scene"})")["name"], "GamePlay");
    const json events = program.Ask(R"({"cmd":"events"})")["events"];
    EXPECT_FALSE(std::any_of(events.begin(), events.end(), [](const json& e) { return e["key"] == "AdShown"; }))
        << events;
    // Also proves that events are being recorded, without which finding no AdShown above would
    // mean nothing.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const json& e) { return e["key"] == "Level" && e["value"] == "1 Completed"; }))
        << events;
    EXPECT_EQ(program.Ask(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(program.ExitCode(), 0);
}

// Every move of the game, from the splash, with presses on buttons and the back key alone (no
// adverts: their interstitials would cover the buttons between the moves).
TEST_F(ProgramDriverTest, PressAndTheBackKeyWalkEveryMoveOfTheGame) {
    ProgramSession program({"--headless", "--drive", "--seed", "7", "--ads", "off", "--data-dir", dataDir.string()});
    ASSERT_TRUE(program.Started());
    // Every command on the walk must be answered with ok, so a button that is covered or missing
    // fails at its own step and is named in the message.
    auto ask = [&](const json& command) {
        const json answer = program.Ask(command.dump());
        EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
    };
    auto press = [&](const std::string& target) { ask({{"cmd", "press"}, {"target", target}}); };
    // The key counts in the next frame only, so that frame is run at once.
    auto back = [&] {
        ask({{"cmd", "key"}, {"key", "back"}});
        ask({{"cmd", "step"}, {"frames", 1}});
    };
    auto settle = [&](double seconds) { ask({{"cmd", "wait"}, {"seconds", seconds}}); };
    auto scene = [&] { return program.Ask(R"({"cmd":"scene"})")["name"].get<std::string>(); };

    settle(3.2);
    EXPECT_EQ(scene(), "MenuScene");
    // A fresh store holds 200 coins once the menu is reached.
    EXPECT_EQ(program.Ask(R"({"cmd":"prefs"})")["keys"]["Coins"], 200);
    press("ChapterMapButton");
    settle(1.2);
    EXPECT_EQ(scene(), "LevelSelection");
    back();
    settle(1.2);
    EXPECT_EQ(scene(), "MenuScene");
    press("ChapterMapButton");
    settle(1.2);
    press("Chapter 1");
    press("Level 1");
    settle(1.2);
    EXPECT_EQ(scene(), "GamePlay");
    press("PauseButton");
    settle(0.4);
    press("ChapterMapButton");
    settle(1.2);
    EXPECT_EQ(scene(), "LevelSelection");
    back();
    settle(1.2);
    EXPECT_EQ(scene(), "GamePlay") << "the chapter map opened from play goes back to play";
    // The two presses of the back key must leave the play screen as they found it: the pause
    // button is pressed right after them and would be refused if a dialogue still covered it.
    back();
    settle(0.4);
    back();
    settle(0.4);
    press("PauseButton");
    settle(0.4);
    press("HomeButton");
    settle(1.2);
    EXPECT_EQ(scene(), "MenuScene");
    press("PlayButton");
    settle(1.2);
    EXPECT_EQ(scene(), "GamePlay");
    press("PauseButton");
    settle(0.4);
    press("HomeButton");
    settle(1.2);
    // The game quits within the step that back sends. That step is still answered, and the output
    // ends after it.
    back();
    EXPECT_FALSE(program.ReadAnswer()) << "the menu's back key ends the game";
    EXPECT_EQ(program.ExitCode(), 0);
}

// The data folder holds the store, the logs and the schedules: a screenshot never lands there,
// whether the path names it plainly, through "..", or through a link, dangling ones included (it
// would create the file it points at, say the store's next log).
TEST(DriverScreenshot, RefusesANameWithANulByteAnyPlaceInTheDataFolderAndAnyLink) {
    const auto dir = std::filesystem::temp_directory_path() / ("lexo-shot-store-" + std::to_string(::getpid()));
    const auto elsewhere = std::filesystem::temp_directory_path() / ("lexo-shot-beside-" + std::to_string(::getpid()));
    // Clears what a broken-off run with the same process id may have left; creating a link fails
    // where its name already exists.
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(elsewhere);
    std::filesystem::create_directories(elsewhere);
    {
        // The engine and the driver live in this inner block, so they are gone before the folders
        // are deleted at the end.
        engine::Engine engine(std::make_unique<engine::HeadlessBackend>(), engine::EngineConfig{.dataDir = dir});
        engine.RunFrames(1);
        std::istringstream noInput;
        std::ostringstream noOutput;
        app::Driver driver{engine, noInput, noOutput};
        const std::filesystem::path store = engine::Engine::StoreFolder(dir);
        ASSERT_TRUE(std::filesystem::exists(store / "CURRENT"));
        const std::string current = (store / "CURRENT").string();
        std::filesystem::create_symlink(store / "000099.log", elsewhere / "into-store.png");
        std::filesystem::create_symlink(elsewhere / "nowhere.png", elsewhere / "dangling.png");
        // A link to a folder: in a path through it the last part is an ordinary name, so the place
        // it really leads to must be worked out to see that it lies in the data folder.
        std::filesystem::create_symlink(dir, elsewhere / "data");
        // In the first case a NUL byte follows the name of the store's CURRENT file. The text ends
        // in .png, but a C file function stops at the NUL and would open CURRENT itself.
        const struct {
            std::string path;
            const char* reason;
        } cases[] = {
            {current + std::string(1, '\0') + ".png", "NUL byte"},
            {(store / "shot.png").string(), "inside the data folder"},
            {(dir / "." / "prefs" / ".." / "prefs" / "x.png").string(), "inside the data folder"},
            {(dir / "shot.png").string(), "inside the data folder"},
            {(elsewhere / "data" / "shot.png").string(), "inside the data folder"},
            {(elsewhere / "into-store.png").string(), "is a link"},
            {(elsewhere / "dangling.png").string(), "is a link"},
        };
        for (const auto& c : cases) {
            // dump writes the NUL byte as an escape, so the line is valid JSON and the byte
            // reaches the check of the path.
            const json answer = driver.Answer(json{{"cmd", "screenshot"}, {"path", c.path}}.dump());
            EXPECT_EQ(answer["ok"], false) << answer;
            EXPECT_THAT(answer.value("error", ""), HasSubstr(c.reason)) << answer;
        }
        std::ifstream kept(store / "CURRENT");
        std::string first;
        std::getline(kept, first);
        // Searching backwards from position 0 can match at the very start only, so this tests the
        // beginning of the line.
        EXPECT_EQ(first.rfind("MANIFEST-", 0), 0u) << "the store's CURRENT file is untouched";
        EXPECT_FALSE(std::filesystem::exists(store / "000099.log"));
        EXPECT_FALSE(std::filesystem::exists(elsewhere / "nowhere.png"));
        // The counterpart to the refusals: a plain name in the very folder that holds the links is
        // accepted.
        const json beside = driver.Answer(json{{"cmd", "screenshot"}, {"path", (elsewhere / "shot.png").string()}}.dump());
        EXPECT_EQ(beside["ok"], true) << beside;
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(elsewhere);
}
