/*
 * Gives typed access to shared preference values, with no copy held here, so each read asks the
 * store and each write goes straight to it. Some methods use a fixed key, others take the whole
 * key from the caller. The default for an absent key is chosen per value: positions start at 1,
 * counters and marks at 0.
 */
#include "shared/MyPrefsValues.h"

#include "engine/PlayerPrefs.h"
#include "shared/PrefsKeys.h"
#include "util/Saturating.h"

namespace MyFunctions {

using engine::PlayerPrefs;

namespace {

constexpr int kYes = 1;    // unlock marks and the spin flag mean yes only at exactly 1; absent or other is no
constexpr int kFirst = 1;  // default of the position keys, so a fresh install starts at the first level

}  // namespace

int MyPrefsValues::GetCoins() {
    return PlayerPrefs::GetInt(PrefsKeys::Coins);
}

void MyPrefsValues::SetCoins(int coinsVal) {
    PlayerPrefs::SetInt(PrefsKeys::Coins, coinsVal);
}

void MyPrefsValues::AddCoins(int change) {
    // A negative change takes coins away. The sum stops at the limits of int instead of
    // overflowing, but not at zero, so the balance can go negative.
    SetCoins(SaturatingAdd(GetCoins(), change));
}

int MyPrefsValues::GetGamesPlayCount() {
    return PlayerPrefs::GetInt(PrefsKeys::GamePlayCount);
}

void MyPrefsValues::SetGamesPlayedCount(int gameCount) {
    PlayerPrefs::SetInt(PrefsKeys::GamePlayCount, gameCount);
}

int MyPrefsValues::GetProceduralID() {
    return PlayerPrefs::GetInt(PrefsKeys::ProceduralId, kFirst);
}

void MyPrefsValues::SetProceduralId(int curLevelID) {
    PlayerPrefs::SetInt(PrefsKeys::ProceduralId, curLevelID);
}

void MyPrefsValues::SetLastChapter(int curLevelID) {
    PlayerPrefs::SetInt(PrefsKeys::LastChapter, curLevelID);
}

void MyPrefsValues::SetLastLevel(int curLevelID) {
    PlayerPrefs::SetInt(PrefsKeys::LastLevel, curLevelID);
}

void MyPrefsValues::SetPrefsToUnlock(std::string_view levelName) {
    PlayerPrefs::SetInt(levelName, kYes);
}

bool MyPrefsValues::GetIfUnlocked(std::string_view levelName) {
    // An absent key reads as 0 and so counts as locked.
    return PlayerPrefs::GetInt(levelName) == kYes;
}

void MyPrefsValues::SetPrevoiusUnlocked(std::string_view unlockedName, int unlockedId) {
    PlayerPrefs::SetInt(unlockedName, unlockedId);
}

int MyPrefsValues::GetPrevoiusUnlocked(std::string_view unlockedName) {
    // Unlike the unlock marks, this value is an id, and an absent key means the first one rather
    // than none.
    return PlayerPrefs::GetInt(unlockedName, kFirst);
}

void MyPrefsValues::SetLevelIsPlayed(std::string_view chapterAndLevelName) {
    // The first play turns an absent key into 1, the second makes it 2; at int's maximum the count
    // stays there.
    PlayerPrefs::SetInt(chapterAndLevelName, SaturatingAdd(PlayerPrefs::GetInt(chapterAndLevelName), 1));
}

void MyPrefsValues::SetProgressUpdate(int updateValue) {
    PlayerPrefs::SetInt(PrefsKeys::ProgressUpdate, updateValue);
}

float MyPrefsValues::GetCurrentTimerArm() {
    return PlayerPrefs::GetFloat(PrefsKeys::CurrentTimer);
}

void MyPrefsValues::SetCurrentTimerArm(float curTimer) {
    PlayerPrefs::SetFloat(PrefsKeys::CurrentTimer, curTimer);
}

bool MyPrefsValues::GetCanSpin() {
    return PlayerPrefs::GetInt(PrefsKeys::CanSpin) == kYes;
}

void MyPrefsValues::SetCanSpin(int val) {
    // Stored as given, but GetCanSpin accepts 1 alone, so a value such as 2 reads back as false.
    PlayerPrefs::SetInt(PrefsKeys::CanSpin, val);
}

}  // namespace MyFunctions
