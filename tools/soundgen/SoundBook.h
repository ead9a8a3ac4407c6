#pragma once
// Every sound of the game by file name, each built from the voices and finished the same way:
// no DC, silent ends, peak at -3 dBFS.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "SampleBuffer.h"

namespace soundgen {

class SoundBook {
public:
    SoundBook();
    bool Has(const std::string& name) const;             // whether a sound of this name exists
    SampleBuffer Render(const std::string& name) const;  // the finished sound; name must exist

    static constexpr double PeakDbfs = -3;       // one-shot sounds
    static constexpr double MusicPeakDbfs = -8;  // the music loops sit under the sounds by their own level

private:
    static SampleBuffer Note(int index);
    static SampleBuffer WordChime();
    static SampleBuffer Buzz();
    static SampleBuffer Coin();
    static SampleBuffer CoinBurst();
    static SampleBuffer CoinsAdded();
    static SampleBuffer Click();
    static SampleBuffer Fanfare();
    static SampleBuffer ChapterFanfare();
    static SampleBuffer WheelTick();
    static SampleBuffer AlreadyFound();
    static SampleBuffer ExtraWord();
    static SampleBuffer Shuffle();
    static SampleBuffer Denied();
    static SampleBuffer MenuMusic();
    static SampleBuffer PlayMusic();
    static SampleBuffer Strike(double seconds, std::uint64_t seed);  // a short burst of high noise

    struct Entry {
        std::function<SampleBuffer()> build;
        bool loops;  // loops keep their ends as they are: fading them would break the seam
    };
    std::map<std::string, Entry> entries;
};

}  // namespace soundgen
