#pragma once
// The preference keys that several classes share, read and written through the current store.
// Text arguments are whole keys, composed with PrefsKeys.
#include <string_view>

namespace MyFunctions {

class MyPrefsValues {
public:
    MyPrefsValues() = delete;

    static int GetCoins();                                     // "Coins", 0 when absent
    static void SetCoins(int coinsVal);                        // writes "Coins"
    static void AddCoins(int change);                          // "Coins" + change, kept within int's range
    static int GetGamesPlayCount();                            // "GamePlayCount", 0 when absent
    static void SetGamesPlayedCount(int gameCount);            // writes "GamePlayCount"
    static int GetProceduralID();                              // "ProceduralId", 1 when absent
    static void SetProceduralId(int curLevelID);               // writes "ProceduralId"
    static void SetLastChapter(int curLevelID);                // writes "lastChapter"
    static void SetLastLevel(int curLevelID);                  // writes "lastLevel"
    static void SetPrefsToUnlock(std::string_view levelName);  // writes the unlock mark 1 under levelName
    static bool GetIfUnlocked(std::string_view levelName);     // whether levelName holds exactly 1
    static void SetPrevoiusUnlocked(std::string_view unlockedName, int unlockedId);  // writes unlockedId
    static int GetPrevoiusUnlocked(std::string_view unlockedName);       // its value, 1 when absent
    static void SetLevelIsPlayed(std::string_view chapterAndLevelName);  // counter + 1 (absent is 0)
    static void SetProgressUpdate(int updateValue);                      // writes "ProgressUpdate"
    static float GetCurrentTimerArm();                                   // "CurrentTimer", 0 when absent
    static void SetCurrentTimerArm(float curTimer);                      // writes "CurrentTimer"
    static bool GetCanSpin();                                            // whether "CanSpin" holds exactly 1
    static void SetCanSpin(int val);                                     // writes "CanSpin"
};

}  // namespace MyFunctions
