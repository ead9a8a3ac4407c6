/*
 * Checks that JSON assets load by a path relative to the root, given without its ending, and that
 * paths which might leave the root are refused with a log line.
 */
#include <gtest/gtest.h>

#include "support/FixtureLevels.h"

#include "engine/Debug.h"
#include "engine/Resources.h"

using engine::Debug;
using engine::Resources;

class ResourcesLoadJson : public FixtureLevels {};

TEST_F(ResourcesLoadJson, ReadsThePathUnderTheRootWithTheJsonEnding) {
    const std::optional<nlohmann::json> json = Resources::LoadJson("Levels/Chapter_1/Lvl_1");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(json->at("word"), "tca");
    EXPECT_FALSE(Resources::LoadJson("Levels/Chapter_1/Lvl_1.json").has_value())
        << "the ending is added, not expected";
}

TEST_F(ResourcesLoadJson, RefusesPathsThatCouldLeaveTheRoot) {
    // Each of these would reach a real file if it were followed.
    const std::string fixture =
        (std::filesystem::path(LEXO_TEST_DATA_DIR) / "levels/Levels/Chapter_1/Lvl_1").string();
    // In turn: a ".." that stays inside the root, one that climbs out of it, an absolute path, and
    // an empty one.
    const std::string paths[] = {"Levels/../Levels/Chapter_1/Lvl_1", "../levels/Levels/Chapter_1/Lvl_1",
                                 fixture, ""};
    for (const std::string& path : paths) {
        EXPECT_FALSE(Resources::LoadJson(path).has_value()) << path;
        EXPECT_TRUE(Debug::Contains("refused asset path \"" + path + "\"")) << path;
        // Taking the lines also empties the log, so each path is counted alone.
        EXPECT_EQ(Debug::TakeCaptured().size(), 1u) << path;
    }
}
