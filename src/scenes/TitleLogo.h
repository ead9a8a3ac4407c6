#pragma once
// The game's name as its logo: LEXORAMA spelt in wheel-letter tiles along a gentle arch, each
// tile a raised key (a soft shadow, a darker edge below, a glint along its top) and the O in the
// accent colour, like a traced letter.
namespace engine {
class GameObject;
}

namespace scenes {

class TitleLogo {
public:
    // Centred at y on canvas; returns the logo's object ("Logo").
    static engine::GameObject* Build(engine::GameObject* canvas, float y, float tileSize);
};

}  // namespace scenes
