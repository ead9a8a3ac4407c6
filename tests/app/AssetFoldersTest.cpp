// An installed program finds its assets in share/lexorama beside its bin folder, wherever the
// prefix is; a program elsewhere keeps the compiled-in folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/AssetFolders.h"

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
