#pragma once
// The seconds this install has been played with the program in front, counted by the house-ads
// adapter for its frequency caps and kept across runs in the preference store under its key. It
// writes the store once per whole second, not every frame, so an idle frame stays unwritten.
#include <string>

namespace platform {

class HouseAdsPlayTime {
public:
    std::string key;  // the store key (handed in by the scene content); empty: kept in memory only

    void Load();                // the seconds stored under key, 0 for a fresh install
    void Count(float seconds);  // adds a frame's time in front
    void Save();                // writes the exact count now (pause, quit)
    double Seconds() const { return seconds; }

private:
    double seconds = 0;
    long long savedWhole = 0;  // the whole seconds last written
};

}  // namespace platform
