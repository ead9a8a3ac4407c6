#pragma once
// The interface layout pass: places screen-space canvases over the camera and lays out rects,
// parents before children, running each layout group before its own rect.
// The hierarchy walk is kept as a flat plan (the laid-out objects in hierarchy order, each with
// the one its rect is laid out in) while the world's version holds (no object, component,
// activity or order changed). Replaying it lays out only marked steps: a rect whose placement
// was set, and the children of a step whose frame changed; canvases, layout groups and scroll
// views are marked on every pass (the screen, the scaler, the camera and their children may
// change them). So a settled frame reads no plain rect; canvases, layout groups and scroll views
// still run.
// A scroll view's subtree is walked whole on every pass: which entries it lays out follows its
// offset and the entries' places.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class GameObject;
class RectTransform;
class World;

class LayoutPass {
public:
    void Run(World& world);  // lays out every active object's rect, as a walk of the hierarchy would
    // Marks a step of the plan made at that version to be laid out by the next replay (or later
    // in this one); a step of another plan is ignored, as that plan walks the hierarchy anyway.
    void Mark(std::uint32_t step, std::uint64_t plan) {
        if (plan == planVersion) MarkStep(step);
    }
    std::size_t StepsLastRun() const { return stepsLastRun; }  // the plan's steps the last pass laid out

    // What an element's children are laid out in: its rect's size and pivot (a zero size
    // outside any rect).
    struct Frame {
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.5f};
        bool operator==(const Frame&) const = default;
    };

private:
    struct Step {
        GameObject* object;
        RectTransform* rect;  // with plainRect: its rect, found once
        std::int32_t parent;  // the step whose frame it is laid out in; -1: none
        std::uint32_t end;    // the step after its subtree
        bool plainRect;       // a rect alone, no canvas or layout group beside it
        bool viewport;        // a scroll view: its subtree is walked whole
        Frame frame;          // what its children were last laid out in
    };
    void RecordAll(World& world, const Camera* camera);  // lays out by a walk of the hierarchy, making the plan
    void Record(GameObject& object, std::int32_t parent, const Camera* camera);
    void NoteStep(Step step);
    // Lays out the marked steps by the plan; false when a scroll view's walk changed the hierarchy
    // on the way (the plan's later steps may be stale), so the pass walks the hierarchy instead.
    bool Replay(const World& world, const Camera* camera);
    bool ReplayStep(std::uint32_t index, const World& world, const Camera* camera);
    void MarkStep(std::uint32_t step) { marked[step / 64] |= std::uint64_t{1} << (step % 64); }
    void MarkChildren(std::uint32_t step);
    Frame FrameOf(std::int32_t step) const { return step < 0 ? Frame{} : plan[step].frame; }

    std::vector<Step> plan;
    std::vector<std::uint64_t> marked;       // a bit per step: to be laid out
    std::vector<std::uint32_t> everyPass;    // steps marked on every pass (not a plain rect)
    std::uint64_t planVersion = 0;  // the world's version the plan was made at; 0: none
    std::size_t stepsLastRun = 0;
};

}  // namespace engine
