// Sharing from the play scene: the ask-a-friend picture and the score share's screenshot, the
// desktop share card and its answers, and what a failed share leaves behind.
#include <gmock/gmock.h>

#include <map>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/LocalClock.h"
#include "engine/Texture2D.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "platform/HouseBanner.h"
#include "platform/ShareCard.h"
#include "services/AdsManager.h"
#include "services/NativeShareScript.h"
#include "services/SharePicture.h"
#include "services/ShareOnSocialMedia.h"
#include "shared/AnalyticsCustomFunc.h"
#include "support/HouseAds.h"
#include "support/InterfaceKit.h"
#include "support/PlayFixture.h"
#include "support/ScratchFolder.h"

using engine::Texture2D;
using shared::AnalyticsCustomFunc;

namespace {

class Sharing : public PlayFixture {
protected:
    void SetUp() override {
        engine::Application::SetDataFolder(scratch.Path());
        // A share gets its picture through this reader; the failed-share test takes it away to
        // make the share fail.
        headless->SetPixelReader(engine::OffscreenRenderer::Read);
        Open(1, 1);
        // Drops what was reported up to here, so that Values() gives only what the test itself
        // caused.
        AnalyticsCustomFunc::TakeReported();
    }
    void TearDown() override { engine::Application::SetDataFolder(std::nullopt); }

    // Presses the button while every frame drawn is kept; the frame of the click (the last one).
    Texture2D PressRecordingFrames(const std::string& button) {
        Texture2D drawn;
        headless->SetRenderer([&drawn](engine::Engine& e) { drawn = *engine::OffscreenRenderer::Read(e, 1, nullptr); });
        Press(button);
        headless->SetRenderer(nullptr);
        return drawn;
    }
    platform::ShareCard& Card() { return *dynamic_cast<platform::ShareCard*>(platform::ShareSheet::Instance()); }
    std::vector<std::string> Values() {
        std::vector<std::string> values;
        for (const auto& e : AnalyticsCustomFunc::TakeReported()) values.push_back(e.key + " " + e.value);
        return values;
    }
    std::filesystem::path SharedImage() const { return scratch / "cache" / "sharedImage.png"; }
    services::NativeShareScript& ScoreShare() {
        return *engine::GameObject::Find("LevelCompleteDialogue")->GetComponentInChildren<services::NativeShareScript>(true);
    }
    void CompleteLevel() {
        Trace("CAT");
        Trace("ACT");
        StepSeconds(1.5f);
    }
    // The object at the path (an active object's name, then children), or null.
    static const engine::GameObject* At(const std::string& path) {
        const auto slash = path.find('/');
        const engine::GameObject* object = engine::GameObject::Find(path.substr(0, slash));
        if (object && slash != std::string::npos) {
            const engine::Transform* child = object->transform.Find(path.substr(slash + 1));
            object = child ? child->gameObject : nullptr;
        }
        return object;
    }
    bool Active(const std::string& path) {
        const engine::GameObject* object = At(path);
        return object && object->ActiveInHierarchy();
    }

    // A word traced now leaves every cell of the grid hidden.
    void ExpectATracedWordReachesNothing() {
        Trace("CAT");
        StepSeconds(1);
        for (const auto& row : Grid())
            for (const auto& cell : row["cells"]) EXPECT_FALSE(cell["shown"].get<bool>());
    }
    // Pixels of the rect (screen pixels) that differ between the frame and a picture of it at scale.
    static int Differing(const Texture2D& frame, const Texture2D& picture, const kit::ScreenRect& rect, int scale) {
        int differing = 0;
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x)
                differing += frame.At(x, y) != picture.At(x * scale, y * scale);
        return differing;
    }
    // The mean of the red, green and blue values over the rect, in a picture at scale.
    static double Brightness(const Texture2D& picture, const kit::ScreenRect& rect, int scale) {
        double sum = 0;
        int count = 0;
        for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
            for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x, ++count) {
                const std::uint32_t rgb = picture.At(x * scale, y * scale);
                sum += ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
            }
        return sum / (3.0 * count);
    }
    kit::ScreenRect RectOf(const std::string& path) {
        const engine::GameObject* object = At(path);
        EXPECT_TRUE(object) << path;
        return object ? kit::ScreenRectOf(engine->world, *object) : kit::ScreenRect{};
    }

    ScratchFolder scratch;
};

}  // namespace

TEST_F(Sharing, AskAFriendSavesTheFrameAsDrawnInTheCacheFolderAndOffersItOnTheCard) {
    const Texture2D drawn = PressRecordingFrames("AskFriendButton");
    StepSeconds(0.5f);
    const auto saved = Texture2D::LoadPNG(SharedImage());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 1080);
    EXPECT_EQ(saved->Height(), 1920);
    // PNG loses nothing, so the file can be compared with the drawn frame pixel by pixel.
    EXPECT_TRUE(*saved == drawn) << "the picture differs from the frame drawn when the button was pressed";
    ASSERT_TRUE(Card().IsOpen());
    EXPECT_EQ(Card().Request().file, SharedImage());
    EXPECT_EQ(Card().Request().subject, services::ShareOnSocialMedia::kSubject);
    EXPECT_EQ(Card().Request().text, std::string(services::ShareOnSocialMedia::kSubject) +
                                         "\n\n https://play.google.com/store/apps/details?id=com.lexorama.wordgame");
    EXPECT_TRUE(*Card().picture->texture == *saved);
    // Only the click is reported so far; the second event comes with the choice made on the card.
    EXPECT_THAT(Values(), ::testing::ElementsAre("AskaFriend Clicked"));
}

// On a tall phone the card was scaled by the screen's height alone and ran past both sides.
TEST_F(Sharing, TheOpenCardFitsInsideTheScreenOnEveryPhoneAndTabletShape) {
    for (const glm::ivec2 size :
         {glm::ivec2(1080, 2400), glm::ivec2(720, 1280), glm::ivec2(1080, 1920), glm::ivec2(1536, 2048)}) {
        headless->SetScreenSize(size);
        Step();
        Press("AskFriendButton");
        StepSeconds(1.5f);
        const engine::Transform* card = engine::GameObject::Find("ShareCard")->transform.Find("Panel/Card");
        ASSERT_NE(card, nullptr);
        const kit::ScreenRect rect = kit::ScreenRectOf(engine->world, *card->gameObject);
        EXPECT_GT(rect.max.x - rect.min.x, size.x / 2) << size.x << "x" << size.y;
        EXPECT_GE(rect.min.x, 0) << size.x << "x" << size.y;
        EXPECT_LE(rect.max.x, size.x) << size.x << "x" << size.y;
        EXPECT_GE(rect.min.y, 0) << size.x << "x" << size.y;
        EXPECT_LE(rect.max.y, size.y) << size.x << "x" << size.y;
        Press("CancelButton");
        StepSeconds(1.0f);
    }
}

TEST_F(Sharing, NoWordCanBeTracedUnderTheOpenCard) {
    Press("AskFriendButton");
    StepSeconds(0.5f);
    ExpectATracedWordReachesNothing();
    Press("CancelButton");
    StepSeconds(0.5f);
    Trace("CAT");
    StepSeconds(1);
    EXPECT_TRUE(Grid()[0]["cells"][0]["shown"].get<bool>() || Grid()[1]["cells"][0]["shown"].get<bool>());
}

// Back from a while away with the card still open, the app-open advert shows over it; closing
// the advert must leave the card's hold on the input in place.
TEST_F(Sharing, AnAdvertClosedOverTheOpenCardLeavesTheGameBeneathWithoutInput) {
    engine::LocalClock::SetFixed(*engine::LocalClock::Parse("2026-03-07T10:00:00"));
    platform::HouseAdsAdapter* ads = InstallHouseAds();
    StepSeconds(0.5f);
    Press("AskFriendButton");
    StepSeconds(0.5f);
    ASSERT_TRUE(Card().IsOpen());
    engine->NotifyPause(true);
    engine::LocalClock::Advance(ads->settings.appOpenAwaySeconds);
    engine->NotifyPause(false);
    ASSERT_TRUE(ads->IsShowing());
    Press("CloseAdvert");
    StepSeconds(0.5f);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_TRUE(Card().IsOpen());
    EXPECT_TRUE(engine::Input::IsBlocked());
    ExpectATracedWordReachesNothing();
    Press("CancelButton");
    StepSeconds(0.5f);
    EXPECT_FALSE(engine::Input::IsBlocked());
    engine::LocalClock::UseSystem();
}

// The adverts are drawn over the game for the player here; the friend gets the game's frame.
TEST_F(Sharing, TheAskAFriendPictureIsTheFrameWithoutTheAdvertOverIt) {
    platform::HouseAdsAdapter* ads = InstallHouseAds();
    StepSeconds(0.5f);
    services::AdsManager::Instance()->ShowSingleBanner(platform::BannerPos::Bottom);
    auto* banner = static_cast<platform::HouseBanner*>(ads->Banners[1].banner);
    ASSERT_TRUE(banner->IsShown());
    const kit::ScreenRect strip = RectOf("BannerBottom");
    const Texture2D drawn = PressRecordingFrames("AskFriendButton");
    StepSeconds(0.5f);
    const auto saved = Texture2D::LoadPNG(SharedImage());
    ASSERT_TRUE(saved);
    const int stripPixels = static_cast<int>((strip.max.x - strip.min.x) * (strip.max.y - strip.min.y));
    EXPECT_GT(Differing(drawn, *saved, strip, 1), stripPixels / 2) << "the banner is in the picture";
    const float edge = 4;  // the banner's soft edge towards the game
    EXPECT_EQ(Differing(drawn, *saved, {{0, 0}, {1080, strip.min.y - edge}}, 1), 0)
        << "the game above the banner differs";
    EXPECT_TRUE(banner->IsShown()) << "the player's screen keeps its banner";
}

// The level-complete card is the score; the dim behind it and the banner above it are not.
TEST_F(Sharing, TheScorePictureShowsTheCardOverTheGameWithoutItsDimOrTheBanner) {
    platform::HouseAdsAdapter* ads = InstallHouseAds();
    StepSeconds(0.5f);
    CompleteLevel();
    auto* banner = static_cast<platform::HouseBanner*>(ads->Banners.front().banner);
    ASSERT_TRUE(banner->IsShown()) << "the dialogue shows the top banner";
    const kit::ScreenRect strip = RectOf("BannerTop");
    const kit::ScreenRect card = RectOf("LevelCompleteDialogue/Panel/Card");
    const Texture2D drawn = PressRecordingFrames("ShareScoreButton");
    const auto shot = Texture2D::LoadPNG(scratch / "screenshot.png");
    ASSERT_TRUE(shot);
    const int scale = services::NativeShareScript::kSizeFactor;
    const kit::ScreenRect beside{{0, card.min.y}, {card.min.x, card.max.y}};  // the game left of the card
    EXPECT_GT(Brightness(*shot, beside, scale), Brightness(drawn, beside, 1) + 40) << "the dim is in the picture";
    const int stripPixels = static_cast<int>((strip.max.x - strip.min.x) * (strip.max.y - strip.min.y));
    EXPECT_GT(Differing(drawn, *shot, strip, scale), stripPixels / 2) << "the banner is in the picture";
    EXPECT_TRUE(Active("LevelCompleteDialogue/Panel/Scrim")) << "the player's screen keeps its dim";
    EXPECT_TRUE(banner->IsShown());
}

TEST_F(Sharing, TwoSharesInARowOverwriteTheSameFile) {
    const Texture2D first = PressRecordingFrames("AskFriendButton");
    StepSeconds(0.5f);
    Press("CancelButton");
    StepSeconds(0.5f);
    // A found word changes the scene, so the second picture must differ from the first. Without
    // this step the last comparison could not tell an overwritten file from an old one.
    Trace("CAT");
    StepSeconds(1);
    const Texture2D second = PressRecordingFrames("AskFriendButton");
    StepSeconds(0.5f);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(scratch / "cache")) files.push_back(entry.path().filename());
    // Exactly one file: the second share neither adds a numbered copy nor leaves a temporary file
    // behind.
    EXPECT_THAT(files, ::testing::ElementsAre("sharedImage.png"));
    const auto saved = Texture2D::LoadPNG(SharedImage());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(*saved == second);
    EXPECT_FALSE(*saved == first);
}

TEST_F(Sharing, EachChoiceOfTheCardDoesItsPartAndIsReported) {
    struct Case {
        std::string button;
        std::string reported;
        std::string link;       // opened, if any
        bool copied = false;    // the message went to the clipboard, and a notice says so
        bool folder = false;    // the picture's folder opened
    };
    const Case cases[] = {
        {"CopyButton", "AskaFriend Shared through Clipboard", "", true},
        {"EmailButton", "AskaFriend Shared through E-mail",
         "mailto:?subject=Hey%20Friend%2C%20I%27m%20kinda%20stuck%21%20Please%20help%20me%20to%20find%20out%20the%20words"
         "%20to%20complete%20this%20level...&body=Hey%20Friend%2C%20I%27m%20kinda%20stuck%21%20Please%20help%20me%20to%20"
         "find%20out%20the%20words%20to%20complete%20this%20level...%0D%0A%0D%0A%20https%3A%2F%2Fplay.google.com%2Fstore%2Fapps"
         "%2Fdetails%3Fid%3Dcom.lexorama.wordgame"},
        {"FolderButton", "AskaFriend Unknown", "", false, true},
        {"CancelButton", "AskaFriend NotShared", ""},
        {"back", "AskaFriend NotShared", ""},
    };
    for (const Case& c : cases) {
        headless->SetClipboardText("");
        Press("AskFriendButton");
        StepSeconds(0.5f);
        headless->TakeLinks();
        headless->TakeFolders();
        if (c.button == "back") {
            headless->QueueBack();
            Step();
        } else {
            Press(c.button);
        }
        StepSeconds(0.5f);
        EXPECT_FALSE(Card().IsOpen()) << c.button;
        EXPECT_THAT(Values(), ::testing::ElementsAre("AskaFriend Clicked", c.reported)) << c.button;
        EXPECT_EQ(headless->TakeLinks(), c.link.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.link})
            << c.button;
        EXPECT_EQ(headless->ClipboardText(), c.copied ? Card().Request().text : "") << c.button;
        EXPECT_EQ(Active("CopiedNotice"), c.copied) << c.button;
        EXPECT_EQ(headless->TakeFolders(), c.folder ? std::vector<std::filesystem::path>{scratch / "cache"}
                                                    : std::vector<std::filesystem::path>{})
            << c.button;
        ASSERT_TRUE(engine::GameObject::Find("PauseDialogue"));
        EXPECT_FALSE(Active("PauseDialogue/Panel")) << "the back key reached the game under the card";
        StepSeconds(3);  // the notice has hidden itself
    }
}

// On a computer where nothing opens an e-mail or a folder, the player is told so and may choose
// again; what did not happen is not reported.
TEST_F(Sharing, AChoiceThatNothingOpensIsToldLeavesTheCardOpenAndIsNotReported) {
    struct Case {
        std::string button;
        std::string notice;
    };
    const Case cases[] = {{"EmailButton", "NoEmailNotice"}, {"FolderButton", "NoFolderNotice"}};
    headless->SetLinkOpener(false);
    for (const Case& c : cases) {
        Press("AskFriendButton");
        StepSeconds(0.5f);
        Press(c.button);
        StepSeconds(0.5f);
        EXPECT_TRUE(Card().IsOpen()) << c.button;
        EXPECT_TRUE(Active(c.notice)) << c.button;
        EXPECT_THAT(Values(), ::testing::ElementsAre("AskaFriend Clicked")) << c.button;
        EXPECT_TRUE(headless->TakeLinks().empty()) << c.button;
        EXPECT_TRUE(headless->TakeFolders().empty()) << c.button;
        Press("CopyButton");
        StepSeconds(0.5f);
        EXPECT_FALSE(Card().IsOpen()) << c.button;
        EXPECT_THAT(Values(), ::testing::ElementsAre("AskaFriend Shared through Clipboard")) << c.button;
        EXPECT_TRUE(Active("CopiedNotice")) << c.button;
        EXPECT_FALSE(Active(c.notice)) << c.button;  // the notices share one place: the newest shows
        StepSeconds(3);  // the copied notice has hidden itself
    }
}

TEST_F(Sharing, TheScoreShareCapturesTwiceTheScreenAndRestoresTheSceneWhenThePlayerIsBack) {
    CompleteLevel();
    ASSERT_TRUE(Active("ContinueButton"));
    Press("ShareScoreButton");
    EXPECT_FALSE(Active("ContinueButton"));
    EXPECT_FALSE(Active("ShareScoreButton"));
    EXPECT_TRUE(Active("ShareBrand"));
    EXPECT_TRUE(ScoreShare().isProcessing);
    const auto screenshot = scratch / "screenshot.png";
    // Read without another step: by the time Press returns, the picture is on disk and the buttons
    // have made way for the brand.
    const auto picture = Texture2D::LoadPNG(screenshot);
    ASSERT_TRUE(picture);
    // Twice the 1080 x 1920 screen in each direction, so four times its pixels.
    EXPECT_EQ(picture->Width(), 2160);
    EXPECT_EQ(picture->Height(), 3840);
    StepSeconds(0.5f);
    ASSERT_TRUE(Card().IsOpen());
    EXPECT_EQ(Card().Request().file, screenshot);
    EXPECT_EQ(Card().Request().subject, "Share your new score");

    // A second press while the card is open does nothing.
    const auto written = std::filesystem::last_write_time(screenshot);
    // Called directly, as the button itself is hidden at this point.
    ScoreShare().ShareBtnPress();
    // Longer than the one second after which a share without a lost focus goes on. With the card
    // open the scene must stay as it is.
    StepSeconds(2);
    EXPECT_EQ(std::filesystem::last_write_time(screenshot), written);
    EXPECT_TRUE(Card().IsOpen());
    EXPECT_FALSE(Active("ContinueButton"));

    Press("CancelButton");
    // A tenth of a second is enough: closing the card restores the scene at once, without waiting
    // out that second.
    StepSeconds(0.1f);
    EXPECT_TRUE(Active("ContinueButton"));
    EXPECT_TRUE(Active("ShareScoreButton"));
    EXPECT_FALSE(Active("ShareBrand"));
    EXPECT_FALSE(ScoreShare().isProcessing);
}

// A sheet that takes the picture and never takes the focus, as a platform may.
TEST_F(Sharing, WithoutALostFocusTheScoreShareGoesOnOnceTheSecondIsOver) {
    // Counts the shares, drops the completion without calling it and reports itself closed. The
    // score share thus gets neither an answer nor a change of focus and has only its own timer to
    // go on.
    struct QuietSheet : platform::ShareSheet {
        int shares = 0;
        void Share(const platform::ShareRequest&, Completion) override { ++shares; }
        bool IsOpen() const override { return false; }
    } quiet;
    CompleteLevel();
    // Fetched before the other sheet is registered, since Card() casts whichever sheet is
    // registered at the time.
    platform::ShareCard& card = Card();
    platform::ShareSheet::Register(&quiet);
    Press("ShareScoreButton");
    StepSeconds(1.2f);  // 0.3 s before the hand-over, then 1 s
    EXPECT_EQ(quiet.shares, 1);
    EXPECT_TRUE(ScoreShare().isProcessing);
    // Makes 1.4 s in all, past the 1.3 s at which the share ends; the check before it, at 1.2 s,
    // still falls within the wait.
    StepSeconds(0.2f);
    EXPECT_FALSE(ScoreShare().isProcessing);
    EXPECT_TRUE(Active("ContinueButton"));
    // The quiet sheet is a local object, so the card has to be registered again before this test
    // returns.
    platform::ShareSheet::Register(&card);
}

// The mend: a share that fails on the way gives the scene back, tells the player once, logs once.
TEST_F(Sharing, AFailedShareRestoresTheSceneTellsThePlayerAndLogsOneLine) {
    engine::Debug::BeginCapture();
    // Without a reader there is no picture, so both kinds of share fail at the capture, before a
    // card opens.
    headless->SetPixelReader(nullptr);
    Press("AskFriendButton");
    StepSeconds(0.2f);
    EXPECT_FALSE(Card().IsOpen());
    EXPECT_TRUE(Active("ShareFailedNotice"));
    // That the level can still be played to its end shows that the failed share did not leave the
    // input blocked.
    CompleteLevel();
    Press("ShareScoreButton");
    StepSeconds(0.2f);
    EXPECT_FALSE(ScoreShare().isProcessing);
    EXPECT_TRUE(Active("ContinueButton"));
    EXPECT_FALSE(Active("ShareBrand"));
    const auto lines = engine::Debug::TakeCaptured();
    engine::Debug::EndCapture();
    // Each share is pressed once and must log one line, so a failure reported at two stages would
    // make the count 2.
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.starts_with("Ask a friend: the share failed"); }), 1);
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& l) { return l.starts_with("Score share: the share failed"); }), 1);

    // With the reader back the same button works again, so the failure left no share marked as
    // running.
    headless->SetPixelReader(engine::OffscreenRenderer::Read);
    Press("ShareScoreButton");
    StepSeconds(0.5f);
    EXPECT_TRUE(Card().IsOpen()) << "the share is offered again";
}

// What the picture leaves out, the adverts (the banner a play dialogue shows, the interstitial a
// pause may bring) and the open dialogue's dim, it leaves out whole: it equals the same frame
// drawn with neither there, pixel for pixel.
struct LeftOutCase {
    const char* dialogue;
    bool completed;  // the level-complete card, else the pause dialogue
    friend void PrintTo(const LeftOutCase& c, std::ostream* out) { *out << c.dialogue; }
};

class SharePictureLeftOut : public Sharing, public ::testing::WithParamInterface<LeftOutCase> {};

TEST_P(SharePictureLeftOut, ThePictureIsTheFrameWithoutTheAdvertsAndTheDim) {
    const LeftOutCase& c = GetParam();
    platform::HouseAdsAdapter* ads = InstallHouseAds();
    StepSeconds(0.5f);
    if (c.completed) {
        CompleteLevel();
    } else {
        Press("PauseButton");
    }
    StepSeconds(0.5f);
    auto* banner = const_cast<engine::GameObject*>(At("BannerTop"));
    auto* dim = const_cast<engine::GameObject*>(At(std::string(c.dialogue) + "/Panel/Scrim"));
    ASSERT_TRUE(banner && banner->ActiveInHierarchy()) << "a play dialogue shows the top banner";
    ASSERT_TRUE(dim && dim->ActiveInHierarchy());
    std::string error;
    const engine::ObjectRef dims[] = {dim};
    const auto picture = services::SharePicture::Read(dims, &error);
    ASSERT_TRUE(picture) << error;
    ads->gameObject->SetActive(false);
    dim->SetActive(false);
    const auto without = engine::OffscreenRenderer::Read(*engine, 1, nullptr);
    ASSERT_TRUE(without);
    EXPECT_EQ(Differing(*without, *picture, {{0, 0}, {1080, 1920}}, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Sharing, SharePictureLeftOut,
                         ::testing::Values(LeftOutCase{"LevelCompleteDialogue", true},
                                           LeftOutCase{"PauseDialogue", false}),
                         [](const auto& info) { return std::string(info.param.dialogue); });
