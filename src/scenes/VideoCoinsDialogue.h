#pragma once
// The play scene's watch-a-video-for-coins dialogue, opened from the coin counter, with a way on
// to the video offer panel.
namespace engine {
class GameObject;
}
namespace play {
class GameController;
}

namespace scenes {

void BuildVideoCoinsDialogue(engine::GameObject* canvas, play::GameController& game, engine::GameObject* videoShop);

}  // namespace scenes
