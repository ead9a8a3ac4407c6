#pragma once
// Loads data assets from tests/data/levels and captures the log; restores both afterwards.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Resources.h"

class FixtureLevels : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::filesystem::path(LEXO_TEST_DATA_DIR) / "levels");
        engine::Debug::BeginCapture();
    }
    void TearDown() override {
        engine::Debug::EndCapture();
        engine::Resources::SetRoot(savedRoot);
    }

private:
    std::filesystem::path savedRoot = engine::Resources::Root();
};
