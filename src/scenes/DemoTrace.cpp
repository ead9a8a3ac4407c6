/*
 * Turns pointer input into a trace over the wheel's letter tiles. While the pause dialogue is
 * closed, Update looks up the tile under the pointer and grows or shrinks the trace through Join,
 * Leave and Clear, which also repaint the tiles and the preview row. The trace line is rebuilt
 * from the same list at the end of the frame, so that list of tile indices is the one state the
 * views follow. Awake binds the names by which buttons can reach the actions.
 */
#include "scenes/DemoTrace.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/SceneManager.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "scenes/Palette.h"

namespace scenes {

using namespace engine;

void DemoTrace::Awake() {
    BindMethod("OpenPause", [this] { OpenPause(); });
    BindMethod("ClosePause", [this] { ClosePause(); });
    BindMethod("Shuffle", [this] { Shuffle(); });
    BindMethod("Replay", [] { Engine::Current().scenes.LoadScene("Demo"); });
}

void DemoTrace::Update() {
    const bool paused = dialogue && dialogue->ActiveSelf();
    if (Input::GetBackKeyDown()) paused ? ClosePause() : OpenPause();
    const Camera* camera = Camera::Main();
    if (paused || !camera) return;
    const glm::vec2 pointer(camera->ScreenToWorldPoint(Input::PointerPosition()));
    if (Input::GetPointerDown()) {
        Clear();
        if (const int tile = TileAt(pointer); tile >= 0) Join(tile);
    }
    if (!trace.empty() && Input::GetPointer()) {
        const int tile = TileAt(pointer);
        // With tiles 4, 1, 6 traced, moving back onto 1 takes out 6. The size check keeps size() -
        // 2 from wrapping round on a short trace. Any other tile already traced is ignored, so an
        // index never appears twice.
        const bool backOverLast = trace.size() >= 2 && tile == trace[trace.size() - 2];
        if (backOverLast) {
            Leave();
        } else if (tile >= 0 && std::find(trace.begin(), trace.end(), tile) == trace.end()) {
            Join(tile);
        }
    }
    if (Input::GetPointerUp()) Clear();
    RefreshLine(pointer, Input::GetPointer());
}

int DemoTrace::TileAt(glm::vec2 world) const {
    // A ray of zero length tests just the point under the pointer. A hit on a collider that
    // belongs to no tile also ends in -1.
    const RaycastHit2D hit = Physics2D::Raycast(world, glm::vec2(0.0f));
    if (!hit) return -1;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].root.Get() == hit.collider->gameObject) return static_cast<int>(i);
    return -1;
}

void DemoTrace::Join(int tile) {
    trace.push_back(tile);
    ShowTile(tile, true);
    // The trace already holds the new tile, so its size picks the note. Past the end the last note
    // repeats: with 6 notes, the eighth tile plays index 5.
    if (audio && !notes.empty()) audio->PlayOneShot(notes[std::min(trace.size(), notes.size()) - 1]);
    RefreshPreview();
}

// Sliding back over the previous tile takes the last one out, as a finger expects.
void DemoTrace::Leave() {
    ShowTile(trace.back(), false);
    trace.pop_back();
    RefreshPreview();
}

void DemoTrace::Clear() {
    for (int tile : trace) ShowTile(tile, false);
    trace.clear();
    RefreshPreview();
}

void DemoTrace::ShowTile(int tile, bool traced) {
    const Tile& t = tiles[static_cast<std::size_t>(tile)];
    if (t.back) t.back->SetActive(traced);
    if (t.letter) t.letter->color = traced ? Palette::TextLight : Palette::LetterDark;
}

void DemoTrace::RefreshPreview() {
    // Centres the row on x = 0: three letters at spacing 0.8 start at -0.8 and end at 0.8. The
    // empty case avoids subtracting 1 from an unsigned zero.
    const float first = -0.5f * pillSpacing * static_cast<float>(trace.size() - (trace.empty() ? 0 : 1));
    for (std::size_t i = 0; i < pills.size(); ++i) {
        const Pill& pill = pills[i];
        if (!pill.root) continue;
        const bool shown = i < trace.size();
        pill.root->SetActive(shown);
        if (!shown) continue;
        pill.root->transform.SetLocalPositionXY({first + pillSpacing * static_cast<float>(i), 0});
        const Tile& tile = tiles[static_cast<std::size_t>(trace[i])];
        if (pill.letter && tile.letter) pill.letter->text = tile.letter->text;
    }
}

void DemoTrace::RefreshLine(glm::vec2 pointer, bool following) {
    if (!line) return;
    // The extra point is the loose end that follows the pointer; an empty trace draws nothing.
    const int count = static_cast<int>(trace.size()) + (following && !trace.empty() ? 1 : 0);
    line->SetPositionCount(count);
    for (std::size_t i = 0; i < trace.size(); ++i)
        line->SetPosition(static_cast<int>(i), tiles[static_cast<std::size_t>(trace[i])].root->transform.Position());
    if (count > static_cast<int>(trace.size())) line->SetPosition(count - 1, glm::vec3(pointer, 0));
}

void DemoTrace::OpenPause() {
    if (!dialogue) return;
    Clear();
    // Update returns early while the dialogue is open, so the line has to be emptied here.
    RefreshLine(glm::vec2(0.0f), false);
    dialogue->SetActive(true);
    if (card) {
        card->transform.localScale = glm::vec3(0.85f, 0.85f, 1);
        Tween::Scale(card->transform, glm::vec3(1.0f), 0.25f).SetEase(Ease::OutBack);
    }
}

void DemoTrace::Shuffle() {
    Clear();
    std::vector<std::string> letters;
    for (const Tile& tile : tiles) letters.push_back(tile.letter ? tile.letter->text : "");
    const std::vector<std::string> before = letters;
    // Redealing until the order changes would never end if the letters were all equal, or fewer
    // than two; varied is then false and one pass is enough.
    const bool varied = std::adjacent_find(letters.begin(), letters.end(), std::not_equal_to<>()) != letters.end();
    do {
        std::shuffle(letters.begin(), letters.end(), Engine::Current().random);
    } while (varied && letters == before);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].letter) tiles[i].letter->text = letters[i];
}

void DemoTrace::ClosePause() {
    if (dialogue) dialogue->SetActive(false);
}

}  // namespace scenes
