/*
 * Puts the shared static fields back to their starting values and gives them out as JSON. The
 * reset repeats the initialisers of the header, so a changed or added field has to be carried over
 * here, or a reset run would differ from a fresh one.
 */
#include "shared/AppController.h"

#include <nlohmann/json.hpp>

#include "shared/DailyPuzzle.h"

namespace shared {

void AppController::ResetToProgramStart() {
    canMakeLine = true;
    clickOnTile = false;
    current_Char.clear();
    current_Word.clear();
    lineIndex = solvedWords = solvedChars = 0;
    levelComplete = false;
    // Both count from 1, so 0 would lie outside their ranges.
    currentLevel = currentChapter = 1;
    levelsList.clear();
    isExpandedlist = false;
    chapterIdPrevious = 0;
    // Notes start at 0, so -1 stands for no letter added yet.
    pianoSoundIndx = -1;
    isPianoSoundPlayed = false;
    updateCoins = false;
    isFromInAppVideo = false;
    DailyPuzzle::ResetToProgramStart();
}

// The values are copied, so later changes to the fields do not reach a snapshot already taken.
// levelsList is left out: it holds references to scene objects, not plain data.
nlohmann::json AppController::Snapshot() {
    return {{"canMakeLine", canMakeLine},        {"clickOnTile", clickOnTile},
            {"current_Char", current_Char},      {"current_Word", current_Word},
            {"lineIndex", lineIndex},            {"solvedWords", solvedWords},
            {"solvedChars", solvedChars},        {"levelComplete", levelComplete},
            {"currentLevel", currentLevel},      {"currentChapter", currentChapter},
            {"numOfLevels", numOfLevels},        {"numOfChapters", numOfChapters},
            {"pianoSoundIndx", pianoSoundIndx},  {"isPianoSoundPlayed", isPianoSoundPlayed},
            {"updateCoins", updateCoins},        {"isFromInAppVideo", isFromInAppVideo},
            {"isExpandedlist", isExpandedlist},  {"chapterIdPrevious", chapterIdPrevious}};
}

}  // namespace shared
