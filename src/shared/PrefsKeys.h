#pragma once
// Every key of the preference store, as the stored data spells it. Blanks count: "Chapter " ends in
// one, " Level " has one on each side. No other code writes a key text by hand.
#include <array>
#include <string>
#include <string_view>

namespace MyFunctions::PrefsKeys {

// Play progress.
inline constexpr std::string_view ChapterToPlay = "Chapter ";     // chapter to open next (default 1)
inline constexpr std::string_view LevelToPlay = " Level ";        // level within it (default 1)
inline constexpr std::string_view ProceduralId = "ProceduralId";  // global level number (default 1)
inline constexpr std::string_view LastChapter = "lastChapter";
inline constexpr std::string_view LastLevel = "lastLevel";
inline constexpr std::string_view ProgressUpdate = "ProgressUpdate";

// Economy and rewards.
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view GamePlayCount = "GamePlayCount";
inline constexpr std::string_view ExtraWords = "ExtraWords";
inline constexpr std::string_view LastTime = "LastTime";          // time of day of the last stamp
inline constexpr std::string_view LastDateTime = "LastDateTime";  // the same stamp's seconds since 2000-01-01
inline constexpr std::string_view CurrentTimer = "CurrentTimer";  // the one float key
inline constexpr std::string_view IsZero = "IsZero";
inline constexpr std::string_view IsFirstTimeGame = "IsFirstTimeGame";
inline constexpr std::string_view CanSpin = "CanSpin";
inline constexpr std::array<int, 5> VideoOfferSizes = {5, 10, 15, 20, 30};  // each counts under its own key

// Rating request.
inline constexpr std::string_view IsRated = "IsRated";
inline constexpr std::string_view RateCount = "RateCount";
inline constexpr std::string_view AllRateLinesShown = "AllRateLinesShown";

// Sound settings: 1 while the player keeps the channel muted (absent or 0: playing), so the
// music and sound switches keep their choice across runs.
inline constexpr std::string_view MusicMuted = "MusicMuted";
inline constexpr std::string_view SoundMuted = "SoundMuted";

// Beside the key table: whether the player lets analytics go to a collector (1 yes; default 0, no).
inline constexpr std::string_view AnalyticsConsent = "AnalyticsConsent";

// Beside the play keys: 1 once the first-level guide has done its work (a word was traced).
inline constexpr std::string_view FirstLevelGuideDone = "FirstLevelGuideDone";

// Beside the play keys, the player's settings: 1 while the choice is on (absent or 0: off).
inline constexpr std::string_view ColourSafePalette = "ColourSafePalette";  // cells and feedback apart without red and green
inline constexpr std::string_view LargeLetters = "LargeLetters";            // the puzzle's letters drawn larger
inline constexpr std::string_view ReducedMotion = "ReducedMotion";          // shorter flights, no shakes

// Beside the play keys, the level left unfinished, as texts: its record path, its found hidden words
// and its found extra words (each separated by single spaces), and its bought letters ("WORD:index",
// the letter's place in its word from 0). Coming back to that level shows them again.
inline constexpr std::string_view ResumeLevel = "ResumeLevel";
inline constexpr std::string_view ResumeFound = "ResumeFound";
inline constexpr std::string_view ResumeBought = "ResumeBought";
inline constexpr std::string_view ResumeExtra = "ResumeExtra";
// The coin cells a reveal has paid in rows whose word is not yet recorded found ("WORD:index"), so a
// reveal cut short pays the rest later and never a cell twice.
inline constexpr std::string_view ResumePaid = "ResumePaid";
// The same, for the daily puzzle's level, so chapter and daily progress never replace each other.
inline constexpr std::string_view DailyResumeLevel = "DailyResumeLevel";
inline constexpr std::string_view DailyResumeFound = "DailyResumeFound";
inline constexpr std::string_view DailyResumeBought = "DailyResumeBought";
inline constexpr std::string_view DailyResumeExtra = "DailyResumeExtra";
inline constexpr std::string_view DailyResumePaid = "DailyResumePaid";

// Beside the key table, the daily puzzle: "DailySolved-YYYY-MM-DD" holds 1 once that day's puzzle
// is solved; the streak is the count of consecutive solved days ending on its day (YYYYMMDD).
inline constexpr std::string_view DailyStreak = "DailyStreak";
inline constexpr std::string_view DailyStreakDay = "DailyStreakDay";
inline std::string DailySolvedKey(const std::string& isoDate) { return "DailySolved-" + isoDate; }

// Beside the key table: seconds this install has been played in front, counted by the advertising
// adapter for its frequency caps (the one float key beside "CurrentTimer").
inline constexpr std::string_view AdsPlaySeconds = "AdsPlaySeconds";

// Composed keys. The unlock keys share their fixed texts with ChapterToPlay and LevelToPlay; that the
// position keys look like a chapter key with the number missing is part of the stored format.
inline std::string ChapterUnlockKey(int chapter) {
    return std::string(ChapterToPlay) + std::to_string(chapter);
}
inline std::string LevelUnlockKey(int chapter, int level) {
    return ChapterUnlockKey(chapter) + std::string(LevelToPlay) + std::to_string(level);
}
inline std::string LevelPlayedKey(int chapter, int level) {
    return "ChapterPlayed" + std::to_string(chapter) + "LevelPlayed" + std::to_string(level);
}
inline std::string VideoOfferKey(int offerSize) {
    return std::to_string(offerSize);
}

}  // namespace MyFunctions::PrefsKeys
