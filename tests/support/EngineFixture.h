#pragma once
// A headless engine with an in-memory store for one test.
#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture()
        : engine(std::make_unique<engine::HeadlessBackend>(), engine::EngineConfig{}),
          headless(*engine.BackendAs<engine::HeadlessBackend>()) {}

    // Objects go first, while the test's own members that their steps may touch still exist.
    void TearDown() override { engine.world.DestroyAll(false); }
    void Step(int frames = 1) { engine.RunFrames(frames); }

    engine::Engine engine;
    engine::HeadlessBackend& headless;
};
