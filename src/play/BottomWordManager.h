#pragma once
// The letter wheel's layout and the preview row's tiles.
namespace engine {
class Transform;
struct Template;
}  // namespace engine

namespace play {

struct Level;

class BottomWordManager {
public:
    // Where the tiles of a wheel of n letters stand: the ring's radius and the tiles' scale.
    struct Ring {
        float radius;
        float tileScale;
    };
    static constexpr float kWidestRing = 1.3f;  // the wheel's disc holds no wider ring of tiles
    static constexpr float kCrowdedGap = 0.1f;  // between the touch circles of a crowded wheel's tiles

    // One tile per letter of the record's word, scrambled, on a circle round centerOfCharacter,
    // the first at 360/n degrees clockwise from straight up; RingFor says how far out and how large.
    static void DisplayGivenWord(const Level& currentLevel, engine::Transform* centerOfCharacter,
                                 const engine::Template& characterPrefab);
    // Neighbours stand 360/n whole degrees apart. While their touch circles (of touchRadius at the
    // template's scale) keep apart on the ring of belowWordsSpawnRadius, the tiles stand on it at
    // full size; a wheel too crowded for it (8 letters) takes the widest ring, and its tiles shrink
    // until their circles leave kCrowdedGap between them.
    static Ring RingFor(int letters, float touchRadius);
    // One preview tile showing the letter added last.
    static void DrawMatchedWord(const engine::Template& matchedWordPrefab, engine::Transform* matchedWordParent);
};

}  // namespace play
