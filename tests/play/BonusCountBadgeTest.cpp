// The count on the extra-words button: a badge with the words found towards the bonus while the
// bar fills, the dot carrying the count once it is full, nothing at an empty bar.
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "play/BonusCountBadge.h"
#include "support/PlayFixture.h"

class BonusBadge : public PlayFixture {
protected:
    play::BonusCountBadge& Badge() const {
        return *Game().extraWordsBttn->GetComponent<play::BonusCountBadge>();
    }
    // What the button shows: "" for nothing, "n" on the badge, "n!" on the dot.
    std::string Shown() const {
        const bool badge = Badge().counting->ActiveSelf(),
                   dot = Game().extraWordNotificationDot->ActiveSelf();
        EXPECT_FALSE(badge && dot) << "one of them at a time";
        if (dot) return Badge().readyText->text + "!";
        return badge ? Badge().countingText->text : "";
    }
};

TEST_F(BonusBadge, CountsTheWordsFoundTowardsTheBonusAndHandsTheCountToTheDotWhenFull) {
    engine::PlayerPrefs::SetInt("ExtraWords", 7);
    Open(1, 2);
    EXPECT_EQ(Shown(), "7");
    Trace("TAP");
    EXPECT_EQ(Shown(), "8");
    Trace("TAP");  // found again: no step
    EXPECT_EQ(Shown(), "8");
    Trace("PAT");
    Trace("NIP");
    EXPECT_EQ(Shown(), "10!");
    Trace("PIT");  // a full bar takes no more
    EXPECT_EQ(Shown(), "10!");
    Game().ClaimBonus_ExtraWord();
    EXPECT_EQ(Shown(), "");
    Trace("RAIN");
    EXPECT_EQ(Shown(), "1");
}

TEST_F(BonusBadge, ShowsTheStoredCountAsTheSceneOpens) {
    struct Case {
        int stored;
        std::string shown;
    };
    for (const Case& c : {Case{0, ""}, Case{3, "3"}, Case{9, "9"}, Case{10, "10!"}}) {
        engine::PlayerPrefs::SetInt("ExtraWords", c.stored);
        Open(1, 2);
        EXPECT_EQ(Shown(), c.shown) << c.stored;
    }
}
