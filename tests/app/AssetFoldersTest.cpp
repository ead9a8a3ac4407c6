// An installed program finds its assets in share/lexorama beside its bin folder, wherever the
// prefix is; a program elsewhere keeps the compiled-in folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "app/AssetFolders.h"
#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "engine/sdl/SdlRenderer.h"
#include "platform/DesktopNotifications.h"
#include "scenes/HouseAdsContent.h"

namespace fs = std::filesystem;

TEST(AssetFolders, AProgramInBinFindsTheLevelsUnderShareLexorama) {
    const fs::path prefix = fs::temp_directory_path() / ("lexo-prefix-" + std::to_string(::getpid()));
    fs::create_directories(prefix / "bin");
    EXPECT_FALSE(app::AssetFolders::InstalledNextTo(prefix / "bin"));  // no assets installed yet
    fs::create_directories(prefix / "share" / "lexorama" / "Levels");
    const auto found = app::AssetFolders::InstalledNextTo(prefix / "bin/");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (prefix / "share" / "lexorama").lexically_normal());
    EXPECT_FALSE(app::AssetFolders::InstalledNextTo(prefix / "share" / "lexorama" / "Levels"));
    fs::remove_all(prefix);
}

// An installed copy runs where the source tree it was built from is not: nothing may still be
// looked for in the compiled-in folder once another is in use.
TEST(AssetFolders, EveryAssetIsLookedForInTheFolderInUse) {
    const fs::path folder = fs::temp_directory_path() / "installed" / "share" / "lexorama";
    app::AssetFolders::Use(folder);
    const std::pair<const char*, fs::path> looked[] = {
        {"levels and meanings", engine::Resources::Root()},
        {"font", engine::SdlRenderer::FontFile()},
        {"advert catalogue", scenes::HouseAdsContent::CatalogueFile()},
        {"reminder icons", platform::DesktopNotifications::IconFolder()},
    };
    engine::Resources::SetAssetsFolder(LEXO_ASSETS_DIR);
    engine::AudioClip::SetFolder(fs::path(LEXO_GENERATED_DIR) / "sounds");
    for (const auto& [what, path] : looked) {
        const fs::path inside = path.lexically_relative(folder);
        EXPECT_TRUE(!inside.empty() && *inside.begin() != "..") << what << " looked for in " << path;
    }
}
