// The chapter map played through the headless backend: entries and their states, one chapter
// expanded at a time, the level buttons, the return rule, and dragging against tapping.
#include <gmock/gmock.h>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "progress/ChapterScript.h"
#include "progress/LevelBttnScript.h"
#include "progress/LevelSelectionScript.h"
#include "shared/AnalyticsCustomFunc.h"
#include "shared/AppController.h"
#include "shared/PrefsKeys.h"
#include "shell/UiController.h"
#include "support/PlayFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;
using shared::AppController;
namespace Keys = MyFunctions::PrefsKeys;

// Runs the chapter map scene against a prepared store and taps its objects by name. A tap on an
// entry puts a "LevelPanel" right behind it in the list, and that panel's buttons carry global
// level numbers, five to a chapter. Tests therefore fill the store first, open the map, expand a
// chapter and only then reach for its level buttons. What must survive a visit sits in the store
// or in static members, so several tests leave the scene and come back.
class ChapterMap : public PlayFixture {
protected:
    // The static outlives a test, and a scene name left by an earlier one would steer the return
    // rule.
    ChapterMap() { shell::UiController::lastSceneName.clear(); }

    // Three frames let the list be built and settle. Tests about the very first frame load the
    // scene themselves and step once.
    void OpenMap() {
        engine->scenes.LoadScene("LevelSelection");
        Step(3);
    }
    std::string Active() const { return std::string(engine->scenes.ActiveName()); }
    // Neither lookup is checked for null, so the map has to be open.
    engine::Transform& Content() const { return *GameObject::Find("ChapterList")->transform.Find("Content"); }
    engine::ScrollView& Scroll() const {
        return *GameObject::Find("ChapterList")->GetComponent<engine::ScrollView>();
    }
    // The live children of the list, in order: "Chapter n" entries and "LevelPanel"s.
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        // A collapsed panel can still hang in the list until its destruction is carried out, so
        // objects being destroyed are left out of the count.
        for (engine::Transform* child : Content().Children())
            if (child->gameObject->ActiveSelf() && !child->gameObject->IsDestroying())
                names.push_back(child->gameObject->name);
        return names;
    }
    progress::ChapterScript& Entry(int chapter) const {
        return *Content()
                    .Find("Chapter " + std::to_string(chapter))
                    ->gameObject->GetComponent<progress::ChapterScript>();
    }
    // Takes the global number, not the level within its chapter: chapter 3 level 2 is 12. Buttons
    // exist only while their chapter is expanded; for others this throws, which fails the test
    // with a clear message instead of following a null pointer.
    progress::LevelBttnScript& LevelButton(int number) const {
        for (engine::Transform* child : Content().Children())
            if (engine::Transform* button = child->Find("Level " + std::to_string(number)))
                return *button->gameObject->GetComponent<progress::LevelBttnScript>();
        throw std::runtime_error("no level button " + std::to_string(number));
    }
    // How far down the content an entry's top lies, in canvas units (the scroll offset that puts
    // it at the view's top).
    float EntryTop(int chapter) const {
        const auto* rect = Content()
                               .Find("Chapter " + std::to_string(chapter))
                               ->gameObject->GetComponent<engine::RectTransform>();
        // The anchored position is that of the pivot, with y pointing up. For y = -300, a height
        // of 100 and a pivot at 0.5 the top lies 300 - 50 = 250 down.
        return -rect->AnchoredPosition().y - rect->SizeDelta().y * (1 - rect->Pivot().y);
    }
    static std::string PictureOf(const GameObject* object) {
        return object->GetComponent<engine::Image>()->picture;
    }
    // Opens levels 1 to openLevels; with 0 only the chapter itself is opened. Completion counters
    // are left alone.
    void Unlock(int chapter, int openLevels) {
        PlayerPrefs::SetInt(Keys::ChapterUnlockKey(chapter), 1);
        for (int m = 1; m <= openLevels; ++m) PlayerPrefs::SetInt(Keys::LevelUnlockKey(chapter, m), 1);
    }
    // The pixel centre of a drawn object, or nothing when the viewport culls or clips it away.
    std::optional<glm::vec2> Centre(const std::string& name) {
        // Layout runs first so the list is built from current rectangles, even after a scroll or
        // an expansion. The first drawn item of that name is the one returned.
        engine::DrawList::Layout(engine->world);
        for (const engine::DrawItem& item : engine::DrawList::Build(engine->world, engine::Camera::Main()))
            if (item.graphic->gameObject->name == name)
                return glm::vec2(item.toScreen * glm::vec4((item.rectMin + item.rectMax) / 2.0f, 0, 1));
        return std::nullopt;
    }
    // Press, moves and release get frames of their own, so the step count sets the speed: 600
    // pixels in 20 steps is 30 a frame. With steps below 1 the pointer would jump straight to the
    // release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        Down(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        Up(to);
        Step();
    }
};

// --- entries ---------------------------------------------------------------------------------

TEST_F(ChapterMap, AFreshInstallationShowsChapterOneOpenAndEveryOtherChapterLocked) {
    OpenMap();
    // Exactly one child per chapter, so no panel is open on a first visit.
    EXPECT_EQ(Children().size(), 250u);
    EXPECT_EQ(Children().front(), "Chapter 1");
    EXPECT_EQ(Children().back(), "Chapter 250");
    // Nothing stored this mark beforehand; the map writes it when it opens.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::ChapterUnlockKey(1)), 1);
    EXPECT_EQ(PictureOf(Entry(1).chapterCompleted), "badge_progress");
    EXPECT_FALSE(Entry(1).isLockedBase->ActiveSelf());
    EXPECT_EQ(Entry(1).progressText->text, "0 / 5") << "no open level yet: the template's text";
    for (int chapter : {2, 3, 250}) {
        EXPECT_EQ(PictureOf(Entry(chapter).chapterCompleted), "badge_locked") << chapter;
        EXPECT_TRUE(Entry(chapter).isLockedBase->ActiveSelf()) << chapter;
        EXPECT_FALSE(Entry(chapter).progressText->gameObject->ActiveSelf()) << chapter;
    }
}

TEST_F(ChapterMap, EveryEntryIsACardOfItsBandsScenery) {
    OpenMap();
    struct Case {
        int chapter;
        const char* picture;
    };
    // A band is ten chapters wide and the sceneries repeat after seven bands. Chapter 71 is in
    // band (71 - 1) / 10 = 7, the same as band 0, and chapter 250 in band 24, the same as band 3.
    for (const Case c :
         {Case{1, "card_hills"}, Case{10, "card_hills"}, Case{11, "card_sea"}, Case{45, "card_desert"},
          Case{61, "card_night"}, Case{71, "card_hills"}, Case{250, "card_city"}})
        EXPECT_EQ(Entry(c.chapter).chapterPicture->picture, c.picture) << "chapter " << c.chapter;
}

// One row is a state of the store and the card it must give. Both level counts start from level 1,
// so 4 means levels 1 to 4.
struct ChapterStateCase {
    bool chapterOpen;
    int openLevels;
    int completedLevels;
    const char* badge;
    const char* count;  // the shown count, or "" when the count is hidden
    bool veiled;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. A failing row then prints as, say, 1/5/4 instead of raw bytes.
void PrintTo(const ChapterStateCase& c, std::ostream* out) {
    *out << c.chapterOpen << "/" << c.openLevels << "/" << c.completedLevels;
}

// The fixture supplies the scene helpers and the interface supplies GetParam(), so the plain
// ChapterMap tests need no parameter.
class ChapterStates : public ChapterMap, public ::testing::WithParamInterface<ChapterStateCase> {};

TEST_P(ChapterStates, ShowTheLockTheBadgeAndTheCountOfCompletedLevels) {
    const ChapterStateCase c = GetParam();
    if (c.chapterOpen) PlayerPrefs::SetInt(Keys::ChapterUnlockKey(7), 1);
    for (int m = 1; m <= c.openLevels; ++m) PlayerPrefs::SetInt(Keys::LevelUnlockKey(7, m), 1);
    for (int m = 1; m <= c.completedLevels; ++m) PlayerPrefs::SetInt(Keys::LevelPlayedKey(7, m), 1);
    // Matching keys by prefix would take these two for level 5, and the row with four completed
    // levels would wrongly show "5 / 5".
    PlayerPrefs::SetInt(Keys::LevelUnlockKey(7, 5) + "0", 1);  // a longer key is another level's
    PlayerPrefs::SetInt(Keys::LevelPlayedKey(7, 5) + "0", 1);
    OpenMap();
    const progress::ChapterScript& entry = Entry(7);
    EXPECT_EQ(PictureOf(entry.chapterCompleted), c.badge);
    EXPECT_EQ(entry.isLockedBase->ActiveSelf(), c.veiled);
    // A hidden count may still hold some text, so there is nothing to compare.
    if (*c.count) {
        EXPECT_EQ(entry.progressText->text, c.count);
    }
}

// Badge and veil answer to different marks: five completed levels alone give the cleared badge,
// while the chapter's own mark alone lifts the veil and shows the count.
INSTANTIATE_TEST_SUITE_P(States, ChapterStates,
                         ::testing::Values(ChapterStateCase{false, 0, 0, "badge_locked", "", true},
                                           ChapterStateCase{true, 1, 0, "badge_progress", "0 / 5", false},
                                           ChapterStateCase{true, 2, 1, "badge_progress", "1 / 5", false},
                                           // the fifth level open but not yet played
                                           ChapterStateCase{true, 5, 4, "badge_progress", "4 / 5", false},
                                           ChapterStateCase{true, 5, 5, "badge_cleared", "5 / 5", false},
                                           // all five completed shows cleared even on a locked chapter
                                           ChapterStateCase{false, 5, 5, "badge_cleared", "", true}));

TEST_F(ChapterMap, AnUnlockMarkOtherThanOneReadsLocked) {
    // The mark is compared with 1, not tested for being non-zero.
    PlayerPrefs::SetInt(Keys::ChapterUnlockKey(2), 2);
    OpenMap();
    EXPECT_EQ(PictureOf(Entry(2).chapterCompleted), "badge_locked");
}

// --- expanding and collapsing ----------------------------------------------------------------

TEST_F(ChapterMap, OneChapterIsExpandedAtATimeAndACollapseLeavesEveryEntry) {
    Unlock(2, 1);
    OpenMap();
    ASSERT_TRUE(Press("Chapter 1"));
    auto names = Children();
    // 250 entries and one panel, which stands directly behind the chapter it belongs to.
    ASSERT_EQ(names.size(), 251u);
    EXPECT_EQ(names[1], "LevelPanel");
    EXPECT_TRUE(Entry(1).isOpened);
    EXPECT_TRUE(Entry(1).pointArrowObj->ActiveSelf());
    ASSERT_TRUE(Press("Chapter 2"));
    names = Children();
    // The count stays at 251 because chapter 1's panel goes as chapter 2's arrives. Chapter 2
    // moves up to index 1 with its own panel behind it.
    ASSERT_EQ(names.size(), 251u);
    EXPECT_EQ(names[1], "Chapter 2");
    EXPECT_EQ(names[2], "LevelPanel");
    EXPECT_FALSE(Entry(1).isOpened);
    EXPECT_EQ(AppController::levelsList.size(), 1u) << "the list keeps only the open panel";
    ASSERT_TRUE(Press("Chapter 2"));
    Step();
    EXPECT_EQ(Children().size(), 250u);
    EXPECT_FALSE(Entry(2).isOpened);
    EXPECT_EQ(PictureOf(Entry(2).pointArrowObj), "chevron_down");
    EXPECT_TRUE(AppController::levelsList.empty());
}

TEST_F(ChapterMap, ExpandingAndCollapsingWriteTheirLogLines) {
    OpenMap();
    engine::Debug::BeginCapture();
    ASSERT_TRUE(Press("Chapter 1"));
    ASSERT_TRUE(Press("Chapter 1"));
    const auto lines = engine::Debug::TakeCaptured();
    engine::Debug::EndCapture();
    // Other lines may be logged too, and their order is not checked.
    EXPECT_THAT(lines, ::testing::IsSupersetOf({"Up", "Down"}));
}

TEST_F(ChapterMap, ALockedChapterExpandsIntoLockedButtons) {
    OpenMap();
    ASSERT_TRUE(Press("Chapter 2"));
    Step();
    // Chapter 2 holds the global numbers (2 - 1) * 5 + 1 = 6 to 10.
    for (int number = 6; number <= 10; ++number) {
        EXPECT_TRUE(LevelButton(number).isLocked) << number;
        EXPECT_TRUE(LevelButton(number).levelLockedBase->ActiveSelf()) << number;
    }
}

TEST_F(ChapterMap, TheLastChapterExpandsWithItsPanelInView) {
    Unlock(250, 1);
    OpenMap();
    // At the end of the list a new panel lies below the view, so it shows only if the list scrolls
    // on after the expansion.
    Scroll().SetScrollOffset(Scroll().MaxScrollOffset());
    Step();
    ASSERT_TRUE(Press("Chapter 250"));
    Step(2);
    EXPECT_EQ(Children().back(), "LevelPanel");
    EXPECT_TRUE(Centre("Level 1250").has_value()) << "the panel at the bottom shows";
}

TEST_F(ChapterMap, ExpandingBelowAnOpenPanelKeepsTheTappedEntryUnderTheFinger) {
    Unlock(2, 1);
    OpenMap();
    ASSERT_TRUE(Press("Chapter 1"));
    Step();
    // The last 120 units above chapter 2 stay in view. Tapping chapter 3 removes the panel above
    // it, so without a matching change of the scroll offset the entry would jump up by the panel's
    // height.
    Scroll().SetScrollOffset(EntryTop(2) - 120);  // chapter 1's panel half above the view
    Step();
    const auto before = Centre("Chapter 3");
    ASSERT_TRUE(before);
    ASSERT_TRUE(Press("Chapter 3"));
    Step();
    const auto after = Centre("Chapter 3");
    ASSERT_TRUE(after);
    EXPECT_NEAR(after->y, before->y, 2.0f);
}

TEST_F(ChapterMap, ComingBackTheChapterTappedLastStandsExpandedInViewAndOneTapCollapsesIt) {
    for (int chapter = 1; chapter <= 40; ++chapter) Unlock(chapter, 5);
    OpenMap();
    // Brings chapter 40 into view so that it can be tapped.
    Scroll().SetScrollOffset(EntryTop(39));
    Step(2);
    ASSERT_TRUE(Press("Chapter 40"));
    // Leaves with the panel still open. The panel list is static, so an entry from this visit
    // would make it two after the return.
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    OpenMap();
    Step();
    EXPECT_TRUE(Entry(40).isOpened);
    EXPECT_EQ(AppController::levelsList.size(), 1u) << "the panel of the earlier visit is not kept";
    const auto names = Children();
    // Indices 0 to 39 are chapters 1 to 40, which puts the panel at 40. Level 200 is the chapter's
    // last button, 40 * 5.
    EXPECT_EQ(names[40], "LevelPanel");
    EXPECT_TRUE(Centre("Level 200").has_value());
    ASSERT_TRUE(Press("Chapter 40"));
    Step();
    EXPECT_EQ(Children().size(), 250u);
}

TEST_F(ChapterMap, APanelThePlayerClosedStaysClosedOnTheNextVisitAndOneTapOpensIt) {
    OpenMap();
    ASSERT_TRUE(Press("Chapter 1"));
    // The second tap closes the panel and must also clear what the next visit would reopen.
    ASSERT_TRUE(Press("Chapter 1"));
    Step();
    ASSERT_EQ(Children().size(), 250u);
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    OpenMap();
    Step();
    EXPECT_EQ(Children().size(), 250u) << "the closed panel came back";
    EXPECT_FALSE(Entry(1).isOpened);
    // If the map still took chapter 1 for open, this tap would be spent on closing it.
    ASSERT_TRUE(Press("Chapter 1"));
    Step();
    EXPECT_EQ(Children()[1], "LevelPanel");
}

TEST_F(ChapterMap, OpensWithTheChapterBeingPlayedInViewMarkedYouAreHere) {
    PlayerPrefs::SetInt(Keys::ChapterToPlay, 60);
    OpenMap();
    Step();
    EXPECT_TRUE(Centre("Chapter 60").has_value());
    // Chapter 1 being out of view shows that the list really scrolled.
    EXPECT_FALSE(Centre("Chapter 1").has_value());
    EXPECT_GE(EntryTop(60), Scroll().ScrollOffset()) << "the card's top is below the view's top edge";
    std::vector<int> marked;
    // Looks through all the entries, so a second tag on another chapter would fail too.
    for (int chapter = 1; chapter <= 250; ++chapter)
        if (Content().Find("Chapter " + std::to_string(chapter))->Find("YouAreHere"))
            marked.push_back(chapter);
    EXPECT_EQ(marked, std::vector<int>{60});
    EXPECT_TRUE(Centre("Tag").has_value()) << "the tag shows";
}

TEST_F(ChapterMap, EachBandOpensWithAStripNamingIt) {
    OpenMap();
    std::vector<std::pair<int, std::string>> strips;
    for (int chapter = 1; chapter <= 250; ++chapter)
        if (engine::Transform* strip =
                Content().Find("Chapter " + std::to_string(chapter))->Find("BandStrip"))
            strips.emplace_back(chapter, strip->gameObject->GetComponentInChildren<engine::Text>()->text);
    // 250 chapters in bands of ten give 25 strips, and strip i stands on chapter 10 * i + 1. Index
    // 7 is back at "Hills" because the names repeat after seven.
    ASSERT_EQ(strips.size(), 25u);
    EXPECT_EQ(strips[0], (std::pair<int, std::string>{1, "Hills"}));
    EXPECT_EQ(strips[1], (std::pair<int, std::string>{11, "Sea"}));
    EXPECT_EQ(strips[2], (std::pair<int, std::string>{21, "Forest"}));
    EXPECT_EQ(strips[6], (std::pair<int, std::string>{61, "Night"}));
    EXPECT_EQ(strips[7], (std::pair<int, std::string>{71, "Hills"}));
    EXPECT_FALSE(Entry(250).pathToNext->ActiveSelf()) << "the path ends at the last chapter";
    EXPECT_TRUE(Entry(249).pathToNext->ActiveSelf());
}

// A tap on something locked says what opens it, from the real store's unlock keys; the chapter
// still expands as every entry does, and an open one says nothing.
TEST_F(ChapterMap, ATapOnALockedChapterOrLevelSaysWhatOpensIt) {
    // The taps are made in order and the notice is read after the last one.
    struct Case {
        const char* what;
        int openChapters;     // chapters 1..n open, with all their levels
        int openLevelsOfNext; // levels open in chapter n + 1 (opening it when above 0)
        std::vector<std::string> taps;
        const char* notice;   // nothing when empty
    };
    // Notices name global numbers: level 6 is the first of chapter 2, so it waits for level 5 of
    // the chapter before. In that row the tap on locked chapter 2 comes first, and the level's
    // notice must be the one left showing.
    const Case cases[] = {
        {"LockedChapter", 3, 0, {"Chapter 4"}, "Finish chapter 3 to open it"},
        {"LockedLevel", 0, 2, {"Chapter 1", "Level 3"}, "Finish level 2 to open it"},
        {"FirstLevelOfALockedChapter",
         1,
         0,
         {"Chapter 1", "Chapter 2", "Level 6"},
         "Finish level 5 to open it"},
        {"OpenChapter", 2, 0, {"Chapter 2"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        // The constructor clears this once per test, not once per row, so it is cleared again
        // here.
        shell::UiController::lastSceneName.clear();
        for (int chapter = 1; chapter <= c.openChapters; ++chapter) Unlock(chapter, 5);
        if (c.openLevelsOfNext > 0) Unlock(c.openChapters + 1, c.openLevelsOfNext);
        OpenMap();
        for (const std::string& tap : c.taps) {
            ASSERT_TRUE(Press(tap)) << tap;
            Step();
        }
        GameObject* notice =
            Content().gameObject->GetComponent<progress::LevelSelectionScript>()->lockedNotice;
        ASSERT_NE(notice, nullptr);
        // The notice object exists even when nothing has been refused; it just stays inactive.
        if (*c.notice == 0) {
            EXPECT_FALSE(notice->ActiveSelf());
        } else {
            EXPECT_TRUE(notice->ActiveSelf());
            EXPECT_EQ(notice->GetComponentInChildren<engine::Text>()->text, c.notice);
        }
        EXPECT_EQ(Active(), "LevelSelection");
    }
}

// --- level buttons ---------------------------------------------------------------------------

TEST_F(ChapterMap, ChapterThreeLevelTwoStoresItsLevelAndOpensThePlaySceneBehindTheFade) {
    // Level 12 is (3 - 1) * 5 + 2, the second level of chapter 3.
    Unlock(3, 2);
    OpenMap();
    ASSERT_TRUE(Press("Chapter 3"));
    Step();
    EXPECT_EQ(LevelButton(12).levelNum->text, " Level 12");
    // Empties the events and sounds gathered while the map opened and expanded, so that what is
    // counted below comes from the level tap alone.
    shared::AnalyticsCustomFunc::TakeReported();
    TakeSounds();
    ASSERT_TRUE(Press("Level 12"));
    // The position is stored at the tap itself, before the fade has run and the play scene loads.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::ProceduralId), 12);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LevelToPlay), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::ChapterToPlay), 3);
    const auto events = shared::AnalyticsCustomFunc::TakeReported();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, "LevelSelection");
    EXPECT_EQ(events[0].value, "Level 12 Played");
    EXPECT_THAT(TakeSounds(), ::testing::ElementsAre("click"));
    EXPECT_EQ(engine::Camera::Main()
                  ->gameObject->GetComponent<shell::UiController>()
                  ->fadePanelAnimator->LastTrigger(),
              "FadeIn");
    // The scene changes only once the fade is over, and 1.1 seconds cover it.
    StepSeconds(1.1f);
    EXPECT_EQ(Active(), "GamePlay");
}

TEST_F(ChapterMap, ALockedButtonLogsAndChangesNothing) {
    Unlock(3, 1);
    OpenMap();
    ASSERT_TRUE(Press("Chapter 3"));
    Step();
    // Taken after expanding, because opening the map and a panel can write marks of their own.
    const auto before = engine->Store().Entries();
    engine::Debug::BeginCapture();
    ASSERT_TRUE(Press("Level 13"));
    const auto lines = engine::Debug::TakeCaptured();
    engine::Debug::EndCapture();
    // This line is logged for a locked level as well, so it is no sign that a level was loaded.
    EXPECT_THAT(lines, ::testing::Contains("Level Loaded"));
    // Longer than the fade, so a scene change started by the tap would have happened by now.
    StepSeconds(2);
    EXPECT_EQ(engine->Store().Entries(), before);
    EXPECT_EQ(Active(), "LevelSelection");
}

TEST_F(ChapterMap, ComingBackAQuickTapOnALockedLevelOfTheOpenPanelOpensNothing) {
    OpenMap();
    ASSERT_TRUE(Press("Chapter 2"));  // a locked chapter: all its levels are locked
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    // OpenMap() is not used because its three frames would let the buttons settle. The tap has to
    // arrive in the second frame, when a button that does not yet know its lock would act as open.
    engine->scenes.LoadScene("LevelSelection");
    Step();  // the map's first frame builds the list and the panel left open
    const auto at = Centre("Level 7");
    ASSERT_TRUE(at);
    // Press and release fall into one frame, the quickest tap there is.
    Down(*at);
    Up(*at);
    Step();
    StepSeconds(2);
    ASSERT_EQ(Active(), "LevelSelection") << "the locked level opened";
    EXPECT_TRUE(LevelButton(7).isLocked);
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::ProceduralId)) << "the locked level became the position";
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::ChapterToPlay));
}

TEST_F(ChapterMap, ALevelButtonShowsItsStateInTheFirstFrameItIsDrawn) {
    // Opens level 6 and leaves 7 locked. Checking both means that no single starting look of the
    // buttons can pass.
    Unlock(2, 1);
    OpenMap();
    ASSERT_TRUE(Press("Chapter 2"));
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    engine->scenes.LoadScene("LevelSelection");
    Step();
    ASSERT_TRUE(Centre("Level 7")) << "drawn in this frame";
    EXPECT_TRUE(LevelButton(7).levelLockedBase->ActiveSelf());
    EXPECT_FALSE(LevelButton(7).playButton->ActiveSelf());
    EXPECT_FALSE(LevelButton(6).levelLockedBase->ActiveSelf());
    EXPECT_TRUE(LevelButton(6).playButton->ActiveSelf());
}

// completed is a counter of plays, not a flag, which is why a row with 3 exists.
struct ButtonStateCase {
    bool open;
    int completed;
    bool lockShown, playShown, clearedShown;
    const char* picture;
};

void PrintTo(const ButtonStateCase& c, std::ostream* out) {
    *out << c.open << "/" << c.completed;
}

class LevelButtonStates : public ChapterMap, public ::testing::WithParamInterface<ButtonStateCase> {};

TEST_P(LevelButtonStates, FollowTheUnlockMarkAndTheCompletionCounter) {
    const ButtonStateCase c = GetParam();
    // Opens the chapter but none of its levels, so the level's own mark alone decides the lock.
    // Level 3 of chapter 2 is button 8.
    Unlock(2, 0);
    if (c.open) PlayerPrefs::SetInt(Keys::LevelUnlockKey(2, 3), 1);
    PlayerPrefs::SetInt(Keys::LevelPlayedKey(2, 3), c.completed);
    OpenMap();
    ASSERT_TRUE(Press("Chapter 2"));
    Step();
    const progress::LevelBttnScript& button = LevelButton(8);
    EXPECT_EQ(button.isLocked, !c.open);
    EXPECT_EQ(button.levelLockedBase->ActiveSelf(), c.lockShown);
    EXPECT_EQ(button.playButton->ActiveSelf(), c.playShown);
    EXPECT_EQ(button.levelClearedTag->ActiveSelf(), c.clearedShown);
    EXPECT_EQ(PictureOf(button.playButton), c.picture);
    // Showing the button stores its level within the chapter, 3, but only at exactly one
    // completion. With a counter of 3 nothing is written and the read gives 0.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LastLevel), c.completed == 1 ? 3 : 0);
}

// The lock outranks completion: the second row has been completed, yet it shows neither the
// cleared tag nor the replay picture.
INSTANTIATE_TEST_SUITE_P(States, LevelButtonStates,
                         ::testing::Values(ButtonStateCase{false, 0, true, false, false, "badge_play"},
                                           ButtonStateCase{false, 1, true, false, false, "badge_play"},
                                           ButtonStateCase{true, 0, false, true, false, "badge_play"},
                                           ButtonStateCase{true, 1, false, true, true, "badge_replay"},
                                           ButtonStateCase{true, 3, false, true, true, "badge_replay"}));

TEST_F(ChapterMap, TheFirstLevelOpensItselfOnAFreshInstallationAndNoOtherDoes) {
    OpenMap();
    ASSERT_TRUE(Press("Chapter 1"));
    Step();
    EXPECT_FALSE(LevelButton(1).isLocked);
    // The test itself stored no mark, so this one was written while the map opened or the panel
    // expanded.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::LevelUnlockKey(1, 1)), 1);
    for (int number = 2; number <= 5; ++number) EXPECT_TRUE(LevelButton(number).isLocked) << number;
}

// --- the return rule and the back key --------------------------------------------------------

TEST_F(ChapterMap, OpenedFromTheMenuTheBackKeyReturnsToTheMenu) {
    engine->scenes.LoadScene("MenuScene");
    Step(2);
    // Going in through the menu's own button lets the shell record lastSceneName, which the back
    // key then follows.
    ASSERT_TRUE(Press("ChapterMapButton"));
    StepSeconds(1.1f);
    ASSERT_EQ(Active(), "LevelSelection");
    EXPECT_EQ(shell::UiController::lastSceneName, "MenuScene");
    // The key is only queued here; the next Step handles it, and the fade needs its time after
    // that.
    headless->QueueBack();
    Step();
    StepSeconds(1.1f);
    EXPECT_EQ(Active(), "MenuScene");
}

TEST_F(ChapterMap, OpenedFromPlayTheBackButtonAndKeyReturnToPlayAndHomeGoesToTheMenu) {
    Open(1, 1);
    ASSERT_TRUE(Press("PauseButton"));
    // Gives the pause dialogue time to open before a button on it is pressed.
    Step(20);
    ASSERT_TRUE(Press("ChapterMapButton"));
    StepSeconds(1.1f);
    ASSERT_EQ(Active(), "LevelSelection");
    EXPECT_EQ(shell::UiController::lastSceneName, "GamePlay");
    ASSERT_TRUE(Press("BackButton"));
    StepSeconds(1.1f);
    EXPECT_EQ(Active(), "GamePlay") << "the back button names the menu; the rule goes to play";
    ASSERT_TRUE(Press("PauseButton"));
    Step(20);
    ASSERT_TRUE(Press("ChapterMapButton"));
    StepSeconds(1.1f);
    // The second round takes the same way in but leaves by the key, which must agree with the
    // button.
    headless->QueueBack();
    Step();
    StepSeconds(1.1f);
    EXPECT_EQ(Active(), "GamePlay");
    ASSERT_TRUE(Press("PauseButton"));
    Step(20);
    ASSERT_TRUE(Press("ChapterMapButton"));
    StepSeconds(1.1f);
    // The map was again opened from play, yet home does not follow the return rule.
    ASSERT_TRUE(Press("HomeButton"));
    StepSeconds(1.1f);
    EXPECT_EQ(Active(), "MenuScene");
}

// --- dragging and tapping --------------------------------------------------------------------

TEST_F(ChapterMap, AShortWobbleIsATapAndALongDragScrollsWithoutExpanding) {
    OpenMap();
    const glm::vec2 at = *Centre("Chapter 3");
    // Eight pixels stay under the drag threshold, so the release expands chapter 3.
    Drag(at, at + glm::vec2(0, 8), 2);
    EXPECT_EQ(Children().size(), 251u) << "a press moving under the threshold still taps";
    // Closes that panel again, so the count after the long drag starts from 250.
    ASSERT_TRUE(Press("Chapter 3"));
    Step();
    const float before = Scroll().ScrollOffset();
    Drag(at, at - glm::vec2(0, 600), 20);
    // Lets any glide end before the offset is read.
    Step(120);
    // The drag began on a card, so a release taken for a tap would have left 251 children.
    EXPECT_EQ(Children().size(), 250u);
    EXPECT_GT(Scroll().ScrollOffset(), before + 400);
}

TEST_F(ChapterMap, AFlingGlidesOnAndComesToRestInsideTheList) {
    OpenMap();
    const glm::vec2 at = *Centre("Chapter 6");
    // About 117 pixels a frame, against 30 in the long drag above, so the list is still moving
    // fast at the release.
    Drag(at, at - glm::vec2(0, 700), 6);
    const float released = Scroll().ScrollOffset();
    ASSERT_TRUE(Scroll().IsMoving());
    int frames = 0;
    // The limit turns a list that never settles into a failure instead of an endless loop.
    while (Scroll().IsMoving() && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_LT(frames, 600) << "never came to rest";
    EXPECT_GT(Scroll().ScrollOffset(), released + 300) << "it glided on after the release";
    // Gliding must not carry the list beyond its end.
    EXPECT_LE(Scroll().ScrollOffset(), Scroll().MaxScrollOffset());
    EXPECT_EQ(Children().size(), 250u);
}
