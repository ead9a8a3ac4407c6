#pragma once
// The real play scene in the headless backend over small level records, driven by pointer
// presses on the tiles' real screen positions.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/headless/HeadlessBackend.h"
#include "play/GameController.h"

class PlayFixture : public ::testing::Test {
protected:
    PlayFixture();
    ~PlayFixture() override;

    // A new start of the program: its class-wide state as at start, a new engine over the store in
    // dataDir (empty: in memory) on a screen of that size, and the scene list.
    void NewRun(const std::filesystem::path& dataDir = {}, glm::ivec2 screen = {1080, 1920});
    // Opens "GamePlay" at chapter/level with coins, and lets the wheel settle.
    void Open(int chapter, int level, int coins = 500);
    void Step(int frames = 1) { engine->RunFrames(frames); }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    play::GameController& Game() const;
    nlohmann::json Wheel() const { return Game().WheelSnapshot(); }
    nlohmann::json Grid() const { return Game().GridSnapshot(); }
    glm::vec2 TileScreen(const std::string& letter, int skip = 0) const;  // the skip-th tile showing letter
    glm::vec2 TileScreen(char letter, int skip = 0) const { return TileScreen(std::string(1, letter), skip); }
    glm::vec2 WorldToScreen(glm::vec2 world) const;

    void Down(glm::vec2 screen);
    void Move(glm::vec2 screen);
    void Up(glm::vec2 screen);
    void Trace(const std::string& word);  // press, slide through the tiles (UTF-8 letters), release: a frame each
    bool Press(const std::string& objectName);  // clicks an interface button at its centre (2 frames)
    void Type(const std::string& text);         // typed on the keyboard, one frame
    void Key(engine::KeyPress::Kind kind);      // Backspace or Enter, one frame
    void Back();                                // Escape, one frame

    std::vector<std::string> TakeSounds();  // clip names played since the last take
    int Coins() const;

    std::unique_ptr<engine::Engine> engine;
    engine::HeadlessBackend* headless = nullptr;
};
