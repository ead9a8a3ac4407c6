/*
 * Plays property clips on an object and its children. SetTrigger, SetBool and OnEnable lead to
 * Play, which resolves the clip's tracks into bound; Update then advances clipTime and writes the
 * sampled values to the targets. Tracks and bound share one index, so bound belongs to the clip in
 * current. A one-shot clip clears current when it ends, while a loop wraps and may rest at time
 * zero.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/AmbientRest.h"
#include "engine/CanvasGroup.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Time.h"

namespace engine {

// Keys (1, 0) and (3, 10) give 5 at time 2. Two keys at one time make a step: the first value
// holds up to and including that time, the second applies just after it. A track without keys
// yields 0.
float AnimationTrack::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (time > t1) continue;
        const auto& [t0, v0] = keys[i - 1];
        return t1 > t0 ? v0 + (v1 - v0) * (time - t0) / (t1 - t0) : v1;
    }
    return keys.back().second;
}

void Animator::SetTrigger(std::string_view name) {
    // Recorded before the lookup, so LastTrigger also reports a name that matches no trigger.
    lastTrigger = std::string(name);
    auto it = std::find_if(triggers.begin(), triggers.end(), [&](const Trigger& t) { return t.name == name; });
    if (it == triggers.end()) {
        Debug::Log("Animator on " + gameObject->name + ": no trigger named " + std::string(name));
        return;
    }
    Play(it->clip);
}

void Animator::SetBool(std::string_view parameter, bool value) {
    auto it = std::find_if(bools.begin(), bools.end(), [&](const auto& b) { return b.first == parameter; });
    // An unchanged value must not restart its clip. A parameter that was never set differs from
    // one set to false: its first SetBool(false) still plays the matching clip, though GetBool
    // already returned false.
    if (it != bools.end() && it->second == value) return;
    if (it == bools.end()) bools.emplace_back(std::string(parameter), value);
    else it->second = value;
    for (const BoolState& state : boolStates)
        if (state.parameter == parameter && state.value == value) Play(state.clip);
}

bool Animator::GetBool(std::string_view parameter) const {
    auto it = std::find_if(bools.begin(), bools.end(), [&](const auto& b) { return b.first == parameter; });
    return it != bools.end() && it->second;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    auto it = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == name; });
    return it == clips.end() ? nullptr : &*it;
}

void Animator::Play(std::string_view clip) {
    const AnimationClip* found = FindClip(clip);
    if (!found) {
        Debug::Log("Animator on " + gameObject->name + ": no clip named " + std::string(clip));
        return;
    }
    // Points into clips, so that vector must not be changed while a clip plays.
    current = found;
    clipTime = 0;
    bound.clear();
    for (const AnimationTrack& track : found->tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        // A path that finds no child still gets an entry, with a null target, to keep bound in
        // step with the tracks; such a track is skipped wherever values are applied.
        bound.push_back({target, target ? target->localPosition : glm::vec3(0.0f)});
    }
    // Needs the completed bound, as does Apply, since both index it by track.
    ApplyActiveAtStart();
    Apply(0);
}

std::string_view Animator::CurrentClip() const { return current ? std::string_view(current->name) : ""; }

void Animator::OnEnable() {
    if (!defaultClip.empty()) Play(defaultClip);
}

// A looping clip has no end to settle at: disabling puts what it moves back where the clip begins.
void Animator::OnDisable() {
    // Only the targets are put back; clipTime is kept, so without a default clip the next Update
    // goes on from there.
    if (current && current->loop) Apply(0);
}

void Animator::SeekTo(float seconds) {
    // Nothing is drawn from the new time until the next Update, which first adds its frame time; a
    // seek to the full length therefore ends a one-shot clip there.
    if (current) clipTime = std::clamp(seconds, 0.0f, current->length);
}

void Animator::Update() {
    if (!current || RestingAtStart()) return;
    clipTime += Time::DeltaTime();
    if (clipTime < current->length) {
        Apply(clipTime);
        return;
    }
    // A loop of zero length takes the one-shot path below, as the wrapping could never finish.
    // Otherwise the surplus carries over: with length 2, a time of 4.5 becomes 0.5.
    if (current->loop && current->length > 0) {
        while (clipTime >= current->length) clipTime -= current->length;
        // Exactly zero rather than the surplus, because RestingAtStart recognises a resting loop
        // by that value.
        if (restsWhenQuiet && AmbientRest::Resting()) clipTime = 0;  // a cycle ends: the loop rests
        Apply(clipTime);
        return;
    }
    const AnimationClip* ending = current;
    current = nullptr;  // an Active track may switch this very object off
    // The end is sampled at the length itself, however far the frame overshot: with length 1, a
    // step from 0.98 to 1.03 still applies the value at 1.
    clipTime = ending->length;
    // The bound on the index also covers a clip played from within this loop, which would refill
    // bound.
    for (std::size_t i = 0; i < ending->tracks.size() && i < bound.size(); ++i)
        if (bound[i].target) ApplyTrack(ending->tracks[i], *bound[i].target, bound[i].basePosition, clipTime);
}

bool Animator::RestingAtStart() const {
    return restsWhenQuiet && current->loop && clipTime == 0 && AmbientRest::Resting();
}

// An Active track keyed at time 0 switches its object at the start (an opening dialogue appears
// before it fades in); every Active track sets its last value when the clip ends.
void Animator::ApplyActiveAtStart() {
    for (std::size_t i = 0; i < current->tracks.size(); ++i) {
        const AnimationTrack& track = current->tracks[i];
        if (bound[i].target && track.property == AnimationTrack::Property::Active && !track.keys.empty() &&
            track.keys.front().first <= 0)
            bound[i].target->gameObject->SetActive(track.keys.front().second >= 0.5f);
    }
}

// Active tracks act only at the start and the end of a clip, so a closing clip can switch its object off.
void Animator::Apply(float time) {
    for (std::size_t i = 0; i < current->tracks.size(); ++i)
        if (bound[i].target && current->tracks[i].property != AnimationTrack::Property::Active)
            ApplyTrack(current->tracks[i], *bound[i].target, bound[i].basePosition, time);
}

void Animator::ApplyTrack(const AnimationTrack& track, Transform& target, glm::vec3 basePosition, float time) {
    const float value = track.Sample(time);
    using P = AnimationTrack::Property;
    switch (track.property) {
        case P::Scale: target.localScale = {value, value, target.localScale.z}; break;
        case P::ScaleX: target.localScale.x = value; break;
        case P::ScaleY: target.localScale.y = value; break;
        // Added to the position saved by Play, not to the present one, so repeated frames don't
        // pile up: base 40 and value 10 give 50 each time.
        case P::OffsetX: target.localPosition.x = basePosition.x + value; break;
        case P::OffsetY: target.localPosition.y = basePosition.y + value; break;
        case P::EulerZ: target.SetLocalEulerZ(value); break;
        case P::Active: target.gameObject->SetActive(value >= 0.5f); break;
        case P::Alpha:
            if (auto* group = target.gameObject->GetComponent<CanvasGroup>()) group->alpha = value;
            else if (auto* graphic = target.gameObject->GetComponent<Graphic>()) graphic->color.a = value;
            break;
    }
}

}  // namespace engine
