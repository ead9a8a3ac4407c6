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
    // One tile per letter of the record's word, scrambled, on a circle round centerOfCharacter,
    // the first at 360/n degrees clockwise from straight up.
    static void DisplayGivenWord(const Level& currentLevel, engine::Transform* centerOfCharacter,
                                 const engine::Template& characterPrefab);
    // One preview tile showing the letter added last.
    static void DrawMatchedWord(const engine::Template& matchedWordPrefab, engine::Transform* matchedWordParent);
};

}  // namespace play
