/*
 * Plays clips through the current engine's audio output and keeps only the voice number it gets
 * back, where zero means there is nothing to stop, query or adjust.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/Engine.h"

namespace engine {

namespace {
AudioOutput* Output() { return Engine::HasCurrent() ? &Engine::Current().GetBackend().Audio() : nullptr; }
}  // namespace

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Play() {
    Stop();
    if (clip && !mute) voice = Output()->Play(*clip, volume, loop, channel);
}

void AudioSource::Stop() {
    if (voice == 0) return;
    // The output is null when no engine is current, and the destructor comes through here too, so
    // a source may outlive the engine.
    if (AudioOutput* output = Output()) output->Stop(voice);
    voice = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& shot, float volumeScale) {
    if (shot && !mute) Output()->PlayOneShot(*shot, volume * volumeScale, channel);
}

bool AudioSource::IsPlaying() const { return voice != 0 && Output()->IsPlaying(voice); }

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (voice != 0) Output()->SetVolume(voice, volume);
}

}  // namespace engine
