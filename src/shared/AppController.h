#pragma once
// The small state that the play scene's objects and the other scenes share: plain static fields
// that live for the whole run, are never saved, and keep their values across scene changes.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Ref.h"

namespace shared {

class AppController {
public:
    AppController() = delete;

    static inline bool canMakeLine = true;      // tracing allowed; false while a dialogue covers the scene
    static inline bool clickOnTile = false;     // a trace is in progress
    static inline std::string current_Char;     // the letter added to the trace last
    static inline std::string current_Word;     // the word traced so far
    static inline int lineIndex = 0;            // letters in the trace
    static inline int solvedWords = 0;          // hidden words found in this level
    static inline int solvedChars = 0;          // grid letters revealed in this level
    static inline bool levelComplete = false;   // tracing stops
    static inline int currentLevel = 1;         // 1..numOfLevels
    static inline int currentChapter = 1;       // 1..numOfChapters
    static constexpr int numOfLevels = 5;
    static constexpr int numOfChapters = 250;
    static constexpr float belowWordsSpawnRadius = 1.2f;  // the letter wheel's radius, world units
    static inline std::vector<engine::ObjectRef> levelsList;  // level panels made by the chapter list
    static inline bool isExpandedlist = false;
    static inline int chapterIdPrevious = 0;
    static inline int pianoSoundIndx = -1;      // note of the letter added last, 0..5
    static inline bool isPianoSoundPlayed = false;
    static inline bool updateCoins = false;     // refresh the play scene's coin label next frame
    static inline bool isFromInAppVideo = false;  // a video for coins is under way
    static constexpr int videoCoins = 50;          // what that video pays

    static void ResetToProgramStart();  // the values of a fresh run (tests and the driver)
    static nlohmann::json Snapshot();   // plain data for the automation driver
};

}  // namespace shared
