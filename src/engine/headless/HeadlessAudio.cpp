/*
 * Stands in for a sound device by bookkeeping alone. Each play goes into a bounded record; Play
 * also adds a voice whose end time is fixed at the start, and IsPlaying compares that with the
 * clock.
 */
#include "engine/headless/HeadlessAudio.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/AudioClip.h"
#include "engine/Time.h"

namespace engine {

void HeadlessAudio::Record(Played sound) {
    if (played.size() == kPlayedKept) played.pop_front();
    played.push_back(std::move(sound));
}

void HeadlessAudio::PlayOneShot(const AudioClip& clip, float volume, Channel channel) {
    Record({clip.name, volume, channel, true});
}

VoiceId HeadlessAudio::Play(const AudioClip& clip, float volume, bool loop, Channel channel) {
    Record({clip.name, volume, channel, false});
    const double now = Time::RealSinceStart();
    std::erase_if(voices, [now](const Voice& v) { return now >= v.endsAt; });  // ended voices are forgotten
    // A 2 s clip started at 10 s ends at 12 s; infinity keeps a looping voice until Stop removes
    // it.
    const double end = loop ? std::numeric_limits<double>::infinity() : now + clip.Length();
    voices.push_back({nextVoice, end, volume});
    return nextVoice++;
}

void HeadlessAudio::Stop(VoiceId voice) {
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void HeadlessAudio::SetVolume(VoiceId voice, float volume) {
    // Changes the voice only: the record keeps the volume the sound started with. An id already
    // forgotten matches nothing.
    for (Voice& v : voices)
        if (v.id == voice) v.volume = volume;
}

bool HeadlessAudio::IsPlaying(VoiceId voice) const {
    // The time check is needed because an ended voice stays listed until the next Play clears it
    // out.
    return std::any_of(voices.begin(), voices.end(),
                       [voice](const Voice& v) { return v.id == voice && Time::RealSinceStart() < v.endsAt; });
}

void HeadlessAudio::SetChannelVolume(Channel channel, float volume) {
    channelVolumes[static_cast<int>(channel)] = volume;
}

float HeadlessAudio::ChannelVolume(Channel channel) const { return channelVolumes[static_cast<int>(channel)]; }

std::vector<HeadlessAudio::Played> HeadlessAudio::TakePlayed() {
    std::vector<Played> taken(std::make_move_iterator(played.begin()), std::make_move_iterator(played.end()));
    played.clear();
    return taken;
}

}  // namespace engine
