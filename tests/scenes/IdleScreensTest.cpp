// The real menu, chapter map and first play level left alone come to a standstill: once their
// ambient motion has rested nothing is presented, and the next touch is presented at once.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/AmbientRest.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/FrameLook.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "play/FirstLevelGuide.h"
#include "support/PlayFixture.h"

namespace {

constexpr float kLongestMote = 8;  // seconds: the menu's motes live 5 to 8
constexpr double kLongestGuideRound = 4;  // seconds: the first level's guide over its word

std::string PathOf(const engine::GameObject* object) {
    std::string path;
    for (; object; object = object->transform.Parent() ? object->transform.Parent()->gameObject : nullptr)
        path = "/" + object->name + path;
    return path;
}

class IdleScreens : public PlayFixture, public ::testing::WithParamInterface<const char*> {
protected:
    IdleScreens() {
        engine::Resources::SetRoot(LEXO_ASSETS_DIR);
        NewRun();
        headless->DecidePresents();
    }
    // The objects whose drawn look changed over the frames, so a failure names what still moves.
    std::string Moving(int frames) {
        std::map<const engine::Graphic*, std::uint64_t> last;
        std::map<std::string, int> changed;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            for (const engine::DrawItem& item :
                 engine::DrawList::Build(engine->world, engine::Camera::Main())) {
                const std::uint64_t look = engine::FrameLook::Of({item}, nullptr, {});
                const auto seen = last.find(item.graphic);
                if (seen != last.end() && seen->second != look) ++changed[PathOf(item.graphic->gameObject)];
                last[item.graphic] = look;
            }
        }
        std::string names;
        for (const auto& [path, count] : changed) names += path + " (" + std::to_string(count) + " frames) ";
        return names;
    }
};

}  // namespace

TEST_P(IdleScreens, ComeToAStandstillAndAnswerTheNextTouchAtOnce) {
    const std::string scene = GetParam();
    if (scene == "GamePlay") Open(1, 1);
    else engine->scenes.LoadScene(scene);
    const double quiet = scene == "GamePlay" ? play::FirstLevelGuide::kWatchedSeconds + kLongestGuideRound
                                             : engine::AmbientRest::kQuietSeconds + kLongestMote + 1;
    StepSeconds(static_cast<float>(quiet));
    const int before = headless->Presents();
    EXPECT_EQ(Moving(180), "") << "still moving on " << scene;
    EXPECT_EQ(headless->Presents(), before) << scene;
    Down({540, 1900});
    Step();
    EXPECT_EQ(headless->Presents(), before + 1) << scene;
}

INSTANTIATE_TEST_SUITE_P(Scenes, IdleScreens, ::testing::Values("MenuScene", "LevelSelection", "GamePlay"));
