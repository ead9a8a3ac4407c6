#pragma once
// An animation controller: named triggers and booleans start property clips.
// Offsets move from the local position each object had when the clip started; Alpha sets a
// CanvasGroup's alpha where the object has one, else its picture's or label's colour alpha;
// Active sets the object active (value >= 0.5) or inactive: a key at time 0 acts when the clip
// starts, the last key when it ends.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/AnimationClip.h"
#include "engine/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    struct BoolState {
        std::string parameter;
        bool value;
        std::string clip;  // played when the parameter changes to value
    };
    struct Trigger {
        std::string name;
        std::string clip;
    };

    std::vector<AnimationClip> clips;
    std::vector<Trigger> triggers;
    std::vector<BoolState> boolStates;
    std::string defaultClip;  // played on enable, if set
    // An attention loop: while the player is away (AmbientRest) a looping clip ends its cycle and
    // rests at its start, and goes on with the next input.
    bool restsWhenQuiet = false;

    void SetTrigger(std::string_view name);  // plays the trigger's clip from its start; logs an unknown name
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    void Play(std::string_view clip);          // from its start; logs an unknown name
    void SeekTo(float seconds);                // the playing clip goes on from that time (within it)
    bool IsPlaying() const { return current != nullptr; }
    std::string_view CurrentClip() const;
    std::string_view LastTrigger() const { return lastTrigger; }  // for the automation driver

    void OnEnable() override;
    void OnDisable() override;  // a looping clip comes to rest at its start
    void Update() override;

private:
    struct Bound {
        Transform* target;
        glm::vec3 basePosition;
    };
    const AnimationClip* FindClip(std::string_view name) const;
    bool RestingAtStart() const;  // an attention loop between cycles while the player is away
    void Apply(float time);
    void ApplyActiveAtStart();
    void ApplyTrack(const AnimationTrack& track, Transform& target, glm::vec3 basePosition, float time);

    const AnimationClip* current = nullptr;
    std::vector<Bound> bound;  // per track of the current clip
    float clipTime = 0;
    std::vector<std::pair<std::string, bool>> bools;
    std::string lastTrigger;
};

}  // namespace engine
