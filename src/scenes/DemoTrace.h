#pragma once
// The demo's wheel behaviour: press a letter tile, drag through others, release to clear.
// Each new tile turns accent-coloured, plays the next note and joins the preview row; the trace
// line runs from tile to tile and on to the pointer. Also opens and closes the pause dialogue.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/LineRenderer.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace scenes {

class DemoTrace : public engine::Behaviour {
public:
    struct Tile {
        engine::ObjectRef root;   // carries the collider
        engine::ObjectRef back;   // the accent disc shown while traced
        engine::Ref<engine::Text> letter;
    };
    struct Pill {
        engine::ObjectRef root;
        engine::Ref<engine::Text> letter;
    };

    // Set by the scene.
    std::vector<Tile> tiles;
    std::vector<Pill> pills;
    float pillSpacing = 0.8f;  // world units between preview pills
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::AudioSource> audio;
    std::vector<std::shared_ptr<const engine::AudioClip>> notes;  // played in turn as tiles join
    engine::ObjectRef dialogue;  // the pause dialogue's root
    engine::ObjectRef card;      // its card, which springs open

    void Awake() override;
    void Update() override;

    const std::vector<int>& Trace() const { return trace; }  // tile indices in the order joined
    void OpenPause();
    void ClosePause();
    void Shuffle();  // deals the letters to the tiles in a new order

private:
    int TileAt(glm::vec2 world) const;
    void Join(int tile);
    void Leave();
    void Clear();
    void ShowTile(int tile, bool traced);
    void RefreshPreview();
    void RefreshLine(glm::vec2 pointer, bool following);

    std::vector<int> trace;
};

}  // namespace scenes
