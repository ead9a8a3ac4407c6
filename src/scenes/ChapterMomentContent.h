#pragma once
// The cleared chapter's moment in the play scene: the chapter's card large over the
// level-complete card, its marks, the "Chapter cleared" stamp, the next band's picture and name,
// and the clips that play them (ChapterMoment holds the timeline they follow).
namespace engine {
class GameObject;
}

namespace play {
class ChapterMoment;
}

namespace scenes {

class ChapterMomentContent {
public:
    // Builds the moment under canvas, its behaviour on controller; the scenery it reveals stays
    // below the world y sceneryCeiling, as the play scene's own.
    static play::ChapterMoment* Build(engine::GameObject* canvas, engine::GameObject* controller,
                                      float sceneryCeiling);
};

}  // namespace scenes
