#pragma once
// A fixture for tests of the preference store on a real disk: each test gets its own folder (in
// memory-backed /dev/shm where there is one, so syncs cost nothing), the store lives in "prefs"
// inside it, and folders moved aside next to the store are removed with the rest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/PrefsStore.h"
#include "support/StoreFiles.h"

inline std::filesystem::path FileNamedLike(const std::filesystem::path& dir, std::string_view part) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(part) != std::string::npos) return entry.path();
    ADD_FAILURE() << "no file named like " << part << " in " << dir;
    return {};
}

// A store played over three runs: the first two runs' keys sit in two tables (each run's
// opening turns the last log into a table), the third run's in the log.
inline void PlaySmallStore(const std::filesystem::path& dir) {
    for (int run = 1; run <= 3; ++run) {
        auto store = engine::PrefsStore::Open(dir);
        for (int frame = 1; frame <= 8; ++frame) {
            for (int level = 1; level <= 3; ++level)
                store->SetInt(
                    "Chapter " + std::to_string(run * 10 + frame) + " Level " + std::to_string(level), 1);
            store->SetInt("Coins", run * 100 + frame);
            store->SetFloat("CurrentTimer", frame / 4.0f);
            store->Flush(frame % 4 == 0);
        }
    }
}

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int tests = 0;
        const std::filesystem::path shm = "/dev/shm";
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) && access(shm.c_str(), W_OK) == 0
                ? shm
                : std::filesystem::temp_directory_path();
        root = base / ("lexo-prefs-test-" + std::to_string(getpid()) + "-" + std::to_string(++tests));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::Debug::BeginCapture();
    }
    void TearDown() override {
        engine::Debug::EndCapture();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path StoreDir() const { return root / "prefs"; }

    std::vector<std::filesystem::path> MovedAside() const { return Beside(".broken-"); }
    std::vector<std::filesystem::path> Beside(const std::string& part) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            if (entry.path().filename().string().starts_with("prefs" + part)) found.push_back(entry.path());
        return found;
    }

    std::filesystem::path root;
};
