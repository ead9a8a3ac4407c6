// Store and web links on the desktop: the web address each link becomes, the opener started on
// it (a stand-in program that writes down its arguments) or missing, and what the player sees
// when a button asks for a link that nothing can open.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/LinkOpener.h"
#include "support/HouseAds.h"
#include "support/PlayFixture.h"

using platform::LinkOpener;
namespace fs = std::filesystem;

namespace {

// One row of the address table: an empty optional as the address means that WebAddress must refuse
// the link.
struct AddressCase {
    const char* link;
    std::optional<std::string> address;
};

TEST(LinkOpenerTest, StoreLinksBecomeTheStoresWebPagesAndOtherLinksAreRefused) {
    // The search rows pin the escaping: "&", "=" and "#" in a query become %26, %3D and %23, so
    // publisher text cannot begin a new parameter or a fragment, while "+", ":" and an existing
    // %25 pass through unchanged and are not escaped twice. An id with a space or a line break is
    // refused instead of escaped, and "--help" is refused because an opener could read it as an
    // option.
    for (const AddressCase& c : {
             AddressCase{"market://details?id=com.lexorama.wordgame",
                         "https://play.google.com/store/apps/details?id=com.lexorama.wordgame"},
             AddressCase{"market://search?q=pub:Lexorama+Word+Games",
                         "https://play.google.com/store/search?q=pub:Lexorama+Word+Games"},
             AddressCase{"market://search?q=pub:A&b=c#d", "https://play.google.com/store/search?q=pub:A%26b%3Dc%23d"},
             AddressCase{"market://search?q=pub:100%25", "https://play.google.com/store/search?q=pub:100%25"},
             AddressCase{"market://search?q=pub:\"x\"", "https://play.google.com/store/search?q=pub:%22x%22"},
             AddressCase{"https://example.org/a?b=c", "https://example.org/a?b=c"},
             AddressCase{"market://details?id=a b", std::nullopt},
             AddressCase{"market://details?id=a\nb", std::nullopt},
             AddressCase{"--help", std::nullopt},
             AddressCase{"file:///etc/passwd", std::nullopt},
             AddressCase{"market://other?id=x", std::nullopt},
         })
        EXPECT_EQ(LinkOpener::WebAddress(c.link), c.address) << c.link;
}

class LinkOpenerRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        folder = fs::path(::testing::TempDir()) / ("lexorama-links-" + std::to_string(getpid()));
        fs::create_directories(folder);
        engine::Debug::BeginCapture();
    }
    void TearDown() override {
        // The program is set through a static call and so outlasts the fixture; without this reset
        // a later test in the same process would start a script from a folder that is gone.
        LinkOpener::SetProgram("xdg-open");
        engine::Debug::EndCapture();
        fs::remove_all(folder);
    }
    // A stand-in opener that writes its arguments, one a line, beside itself.
    fs::path StandIn() {
        const fs::path script = folder / "opener";
        // The shell's printf repeats its format for each argument, which gives one line apiece.
        // The text goes to a temporary name and is then renamed, so the ".args" file exists only
        // when complete: ArgumentsOf polls for its existence and could otherwise read half of it.
        // The stream is a temporary, closed at the end of this statement, before anything runs the
        // script.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n";
        // The script needs its execute bit, which a newly written file lacks.
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    // What the stand-in was given, once it has run (it runs aside: the game does not wait).
    std::string ArgumentsOf(const fs::path& script) {
        const fs::path args = script.string() + ".args";
        // Waits at most 500 times 10 ms, about five seconds. If the file never comes, the stream
        // fails to open and the result is empty text, so the caller's comparison fails instead of
        // the test hanging.
        for (int i = 0; i < 500 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(args);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
};

TEST_F(LinkOpenerRunTest, TheOpenerGetsTheWebAddressAsItsOnlyArgument) {
    const fs::path opener = StandIn();
    LinkOpener::SetProgram(opener.string());
    // The tail ";$(reboot)" would mean something to a shell; it must arrive as plain escaped text,
    // with ";", "$", "(" and ")" as %3B, %24, %28 and %29. A second argument would show up as an
    // extra line in the comparison.
    EXPECT_TRUE(LinkOpener::Open("market://search?q=pub:Lexorama+Games;$(reboot)"));
    EXPECT_EQ(ArgumentsOf(opener), "https://play.google.com/store/search?q=pub:Lexorama+Games%3B%24%28reboot%29\n");
    EXPECT_TRUE(engine::Debug::Contains("as https://play.google.com/store/search?q=pub:Lexorama+Games"));
}

TEST_F(LinkOpenerRunTest, AMissingOpenerIsOneLogLineAndNoFailure) {
    LinkOpener::SetProgram((folder / "no-such-opener").string());
    EXPECT_FALSE(LinkOpener::Open("market://details?id=com.lexorama.wordgame"));
    const std::vector<std::string> lines = engine::Debug::TakeCaptured();
    // An assertion that ends the test here, because the checks below index the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("no URL opener"));
    // The log line names the link as the caller gave it, not the web address made from it.
    EXPECT_THAT(lines[0], ::testing::HasSubstr("market://details?id=com.lexorama.wordgame"));
}

TEST_F(LinkOpenerRunTest, ALinkThatIsNeitherAStoreNorAWebLinkIsNotOpened) {
    const fs::path opener = StandIn();
    LinkOpener::SetProgram(opener.string());
    EXPECT_FALSE(LinkOpener::Open("file:///etc/passwd"));
    EXPECT_TRUE(engine::Debug::Contains("Link not opened"));
    EXPECT_FALSE(fs::exists(opener.string() + ".args"));
}

TEST_F(LinkOpenerRunTest, AFolderOpensAsItsAbsolutePathAndWhatIsNotAFolderDoesNot) {
    const fs::path opener = StandIn();
    LinkOpener::SetProgram(opener.string());
    // This path is the script StandIn has just written, so it exists but is a regular file.
    EXPECT_FALSE(LinkOpener::OpenFolder(folder / "opener"));
    EXPECT_TRUE(engine::Debug::Contains("Folder not opened (not a folder)"));
    EXPECT_TRUE(LinkOpener::OpenFolder(folder));
    EXPECT_EQ(ArgumentsOf(opener), fs::absolute(folder).string() + "\n");
}

// A null from Find counts as not shown, so this can be asked before any notice exists.
bool LinkNoticeShown() {
    const engine::GameObject* notice = engine::GameObject::Find("LinkNotice");
    return notice && notice->ActiveInHierarchy();
}

// The main menu over the real house-ads adapter, on a system with or without a link opener.
class LinksInTheMenu : public PlayFixture {
protected:
    void SetUp() override {
        // The adapter is in place before the menu scene loads over it.
        ads = InstallHouseAds();
        engine->scenes.LoadScene("MenuScene");
        Step(60);
    }
    // An interstitial whose advert has a page to open, on screen.
    void ShowAdvertWithALink() {
        // Adverts without an action button are closed and the next is requested, for at most two
        // rounds of the catalogue: with 4 adverts, 8 tries.
        for (std::size_t i = 0; i < 2 * ads->catalogue.Adverts().size(); ++i) {
            ads->ShowInterstitial();
            if (ads->IsShowing() && ads->card->parts.action->ActiveSelf()) return;
            ads->card->CloseEarly();
            StepSeconds(0.3f);
        }
        ADD_FAILURE() << "no interstitial with a link";
    }
    platform::HouseAdsAdapter* ads = nullptr;
};

TEST_F(LinksInTheMenu, AButtonWhoseLinkNothingCanOpenShowsANotice) {
    struct Case {
        const char* button;
        const char* link;  // "" for the advert's own page
    };
    // The links are compared as prefixes, so the empty one accepts whatever page the advert names.
    const Case cases[] = {
        {"RateButton", "market://details?id=com.lexorama.wordgame"},
        {"MoreGamesButton", "market://search?q=pub:"},
        {"OpenAdvert", ""},  // the advert's "Play"
    };
    // Both passes share one loaded menu, so each case has to leave neither a notice nor an advert
    // behind.
    for (const bool opener : {true, false}) {
        headless->SetLinkOpener(opener);
        for (const Case& c : cases) {
            const std::string name = std::string(c.button) + (opener ? " with an opener" : " without an opener");
            if (std::string_view(c.button) == "OpenAdvert") ShowAdvertWithALink();
            // Empties the record, so that the count below belongs to this press alone.
            headless->TakeLinks();
            ASSERT_TRUE(Press(c.button)) << name;
            const std::vector<std::string> links = headless->TakeLinks();
            EXPECT_EQ(links.size(), opener ? 1u : 0u) << name;
            if (!links.empty()) {
                EXPECT_TRUE(links[0].starts_with(c.link)) << name << ": " << links[0];
            }
            EXPECT_EQ(LinkNoticeShown(), !opener) << name;
            // Pressing the advert's button can leave the card up, and the next pass begins with
            // the menu's own buttons.
            if (ads->IsShowing()) ads->card->CloseEarly();
            StepSeconds(3);  // the notice has hidden itself
            EXPECT_FALSE(LinkNoticeShown()) << name;
        }
    }
}

// The rate request that a cleared chapter opens in the play scene: "Rate now" counts as rated
// and opens the store page, or shows the notice where nothing can open it.
class LinksInThePlayScene : public PlayFixture {};

TEST_F(LinksInThePlayScene, TheRateDialoguesRateNowOpensTheStorePageOrShowsTheNotice) {
    for (const bool opener : {true, false}) {
        const std::string name = opener ? "with an opener" : "without an opener";
        headless->SetLinkOpener(opener);
        // The first pass ends with this at 1, so it is cleared for the dialogue to be asked for
        // again.
        engine::PlayerPrefs::SetInt("IsRated", 0);
        for (int level = 1; level <= 5; ++level)
            engine::PlayerPrefs::SetInt("Chapter 4 Level " + std::to_string(level), 1);
        Open(4, 5);
        Trace("CAT");
        Trace("ACT");
        // Gives the dialogue time to appear after the second word clears the level.
        StepSeconds(0.7f);
        ASSERT_TRUE(Game().RateDialogue->ActiveSelf()) << name;
        headless->TakeLinks();
        ASSERT_TRUE(Press("RateNowButton")) << name;
        EXPECT_EQ(headless->TakeLinks(), opener ? std::vector<std::string>{"market://details?id=com.lexorama.wordgame"}
                                                : std::vector<std::string>{})
            << name;
        EXPECT_EQ(LinkNoticeShown(), !opener) << name;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsRated"), 1) << name;
        StepSeconds(3);  // the notice has hidden itself
        EXPECT_FALSE(LinkNoticeShown()) << name;
    }
}

}  // namespace
