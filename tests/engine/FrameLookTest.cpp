// A frame that looks as the one on screen is not presented again; anything that changes what
// the renderers draw, input and window events bring a present back in that very frame.
#include <cstddef>
#include <functional>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/ReadingSettings.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"
#include "support/InterfaceKit.h"

using namespace engine;

namespace {

// Changes one thing of the scene at a time.
struct Changer : Behaviour {
    Image* image = nullptr;
    // The wait comes first, so the image has to be set before the time is up, not before the
    // routine is made. The seconds are taken by value and live on in the suspended routine.
    Routine RecolourAfter(float seconds) {
        co_await WaitForSeconds{seconds};
        image->color = Color::Hex(0x336699);
    }
};

class FrameLookTest : public EngineFixture {
protected:
    // The three frames at the end let the new scene settle and use up its first presents, so each
    // test starts from a picture that is already on screen and counts from zero change.
    void SetUp() override {
        headless.DecidePresents();
        camera = kit::MakeCamera();
        canvas = kit::MakeCanvas();
        button = kit::MakeButton("Button", *canvas, {.size = {300, 200}});
        image = button->gameObject->GetComponent<Image>();
        Step(3);
    }
    // Presents over the next frames.
    int PresentsOver(int frames) {
        // The backend's count keeps running, so only the difference counts. Calling this moves the
        // engine on by the given frames, which makes the order of calls in a test part of what it
        // checks.
        const int before = headless.Presents();
        Step(frames);
        return headless.Presents() - before;
    }

    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
};

}  // namespace

TEST_F(FrameLookTest, AStillSceneIsPresentedOnceAndThenNotAgain) {
    EXPECT_EQ(PresentsOver(120), 0);
    // A request brings one present although nothing looks different, and it is spent by that
    // frame: the ten frames after it bring none.
    engine.RequestPresent();
    EXPECT_EQ(PresentsOver(1), 1);
    EXPECT_EQ(PresentsOver(10), 0);
}

TEST_F(FrameLookTest, InputIsPresentedInItsOwnFrame) {
    const std::vector<std::function<void()>> inputs{
        [&] { headless.QueuePointer({PointerEvent::Phase::Move, {20, 30}}); },
        [&] { headless.QueueWheel(1); },
        [&] { headless.QueueBack(); },
        [&] { headless.QueueKey({.text = "a"}); },
    };
    // The inputs share one scene and run one after the other. The five quiet frames after each
    // show that an input is worth a single present and leave the next one a still start.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i]();
        EXPECT_EQ(PresentsOver(1), 1) << "input " << i;
        EXPECT_EQ(PresentsOver(5), 0) << "after input " << i;
    }
}

TEST_F(FrameLookTest, AHeldButtonSinksOnScreenEveryFrameUntilItRests) {
    // The point has to lie on the button, or the press would bring the one present for the input
    // and none for the sinking.
    headless.QueuePointer({PointerEvent::Phase::Down, {540, 960}});
    EXPECT_EQ(PresentsOver(1), 1);
    EXPECT_EQ(PresentsOver(3), 3);  // still sinking, with no new input
    // Long enough for the sinking to end. The pointer is still down afterwards, so the zero that
    // follows shows that holding by itself presents nothing.
    Step(60);
    EXPECT_EQ(PresentsOver(5), 0);  // held at its depth
    headless.QueuePointer({PointerEvent::Phase::Up, {540, 960}});
    EXPECT_EQ(PresentsOver(3), 3);  // springs back
    Step(60);
    EXPECT_EQ(PresentsOver(5), 0);
}

TEST_F(FrameLookTest, ARoutineThatChangesTheLookIsPresentedInTheFrameItRuns) {
    auto* changer = GameObject::Create("Changer")->AddComponent<Changer>();
    changer->image = image;
    changer->StartCoroutine(changer->RecolourAfter(0.5f));
    // The loop ends at the recolouring or after 60 frames, whichever comes first. The untouched
    // colour of the button's image is Color{}, which serves as the sign that the routine has not
    // got there yet.
    for (int frame = 0; frame < 60 && image->color == Color{}; ++frame) {
        const int presented = PresentsOver(1);
        // The colour is read after the frame has run, so the expected count belongs to that same
        // frame: 0 while the routine waits, 1 in the frame that recolours, not one later.
        EXPECT_EQ(presented, image->color == Color{} ? 0 : 1) << "frame " << frame;
    }
    // Tells a loop that saw the change from one that ran out of frames with nothing but zeros.
    EXPECT_NE(image->color, Color{});
}

TEST_F(FrameLookTest, ATweenIsPresentedEveryFrameItMovesAndNotAfter) {
    Tween::MoveLocal(button->transform(), {0, 2, 0}, 0.5f);
    // The first frame is counted apart, as a tween that began to show a frame late would fail
    // here. These 21 frames lie within the half second, and the 30 that follow carry it past its
    // end.
    EXPECT_EQ(PresentsOver(1), 1);
    EXPECT_EQ(PresentsOver(20), 20);
    Step(30);
    EXPECT_EQ(PresentsOver(10), 0);
}

TEST_F(FrameLookTest, RegainedFocusIsPresentedAsTheWindowsPixelsMayBeGone) {
    // Losing focus changes nothing in the picture and brings no present. Only the return does, and
    // once.
    engine.NotifyFocus(false);
    EXPECT_EQ(PresentsOver(1), 0);
    engine.NotifyFocus(true);
    EXPECT_EQ(PresentsOver(1), 1);
    EXPECT_EQ(PresentsOver(5), 0);
}

TEST_F(FrameLookTest, AWindowAroundTheScreenThatChangesIsPresented) {
    // No object of the scene is touched, so the present can come only from the new window size.
    headless.SetWindowSize({1600, 1920});
    EXPECT_EQ(PresentsOver(1), 1);
    EXPECT_EQ(PresentsOver(5), 0);
}

// Each field a renderer reads: changing it alone must be presented in the frame it changed.
TEST_F(FrameLookTest, EveryDrawnFieldOfEveryGraphicKindIsPresentedWhenItChanges) {
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    auto* gradient = kit::MakeImage("Back", *canvas, {.size = {1080, 1920}})->AddComponent<Gradient>();
    auto* text = kit::MakeImage("Label", *canvas, {.size = {400, 100}})->AddComponent<Text>();
    // The text needs letters and has to follow the reading scale, or the font and scale cases
    // below would have nothing to change.
    text->text = "WORD";
    text->followsReadingScale = true;
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // Two points make index 1 valid for the "line point" case, and three in the case after it a
    // real change.
    line->SetPositionCount(2);
    auto* pool = GameObject::Create("Pool")->AddComponent<ParticleSystem>();
    auto* group = canvas->AddComponent<CanvasGroup>();
    Step(3);
    struct Case {
        const char* field;
        std::function<void()> change;
    };
    // The cases run in this order on one scene and their changes pile up, so a new case has to set
    // a value that differs from what the earlier ones left. The pool is empty until the last case,
    // so its look and picture count even with no particle alive.
    const std::vector<Case> cases{
        {"colour", [&] { image->color.a = 0.5f; }},
        {"picture", [&] { image->picture = "coin"; }},
        {"texture", [&] { image->texture = std::make_shared<Texture2D>(); }},
        {"shape", [&] { image->shape = Shape::Circle; }},
        {"corner radius", [&] { image->cornerRadius = 12; }},
        {"preserve aspect", [&] { image->preserveAspect = true; }},
        {"fill", [&] { image->fillAmount = 0.4f; }},
        {"slices", [&] { image->sliceBorder = 20; }},
        {"place", [&] { image->transform().localPosition.x += 1; }},
        {"scale", [&] { image->transform().localScale.y = 1.1f; }},
        {"canvas group", [&] { group->alpha = 0.7f; }},
        {"button disabled", [&] { button->interactable = false; }},
        {"camera colour", [&] { camera->backgroundColor = Color::Hex(0x102030); }},
        {"camera size", [&] { camera->orthographicSize = 6; }},
        {"sprite picture", [&] { sprite->picture = "coin"; }},
        {"sprite shape", [&] { sprite->shape = Shape::RoundedRect; }},
        {"sprite size", [&] { sprite->size = {2, 1}; }},
        {"sprite corners", [&] { sprite->cornerRadius = 0.2f; }},
        {"sprite order", [&] { sprite->sortingOrder = 5; }},
        {"gradient top", [&] { gradient->top = Color::Hex(0x884422); }},
        {"gradient bottom", [&] { gradient->bottom = Color::Hex(0x224488); }},
        {"text", [&] { text->text = "WORDS"; }},
        {"font size", [&] { text->fontSize = 40; }},
        {"reading scale", [&] { ReadingSettings::SetTextScale(1.2f); }},
        {"horizontal", [&] { text->horizontal = Text::HorizontalAlign::Left; }},
        {"vertical", [&] { text->vertical = Text::VerticalAlign::Top; }},
        {"fit", [&] { text->fit = Text::Fit::Shrink; }},
        {"smallest fit", [&] { text->minFontSize = 12; }},
        {"line point", [&] { line->SetPosition(1, {1, 2, 0}); }},
        {"line points", [&] { line->SetPositionCount(3); }},
        {"line width", [&] { line->width = 0.3f; }},
        {"line corners", [&] { line->numCornerVertices = 4; }},
        {"line caps", [&] { line->numCapVertices = 4; }},
        {"particle look", [&] { pool->look = ParticleSystem::Look::Spark; }},
        {"particle picture", [&] { pool->picture = "sparkle"; }},
        {"particles emitted", [&] { pool->Emit({.count = 3}); }},
    };
    for (const Case& c : cases) {
        // Stops the test if the scene is still moving, since a present could then not be put down
        // to the change that follows.
        ASSERT_EQ(PresentsOver(1), 0) << "before " << c.field;
        c.change();
        EXPECT_EQ(PresentsOver(1), 1) << c.field;
        Step(180);  // live particles end
    }
    // The scale is not part of the scene and would otherwise carry over into later tests.
    ReadingSettings::SetTextScale(1);
}

TEST_F(FrameLookTest, LiveParticlesArePresentedEveryFrameUntilTheLastEnds) {
    auto* pool = GameObject::Create("Pool")->AddComponent<ParticleSystem>();
    // Both ends of the life range are equal, so all five particles end together: alive through the
    // first 20 frames, gone after 40.
    pool->Emit({.count = 5, .life = {0.5f, 0.5f}});
    EXPECT_EQ(PresentsOver(20), 20);
    Step(20);
    EXPECT_EQ(PresentsOver(10), 0);
}

TEST_F(FrameLookTest, ANewPhotoAtTheAddressOfTheOneItReplacedIsPresented) {
    // Both photos live in one block, so the second stands where the first did whatever the
    // allocator would do (the address sanitizer never hands a freed block out again).
    alignas(Texture2D) std::byte block[sizeof(Texture2D)];
    // Builds a photo inside the block. The deleter runs the destructor alone, because the memory
    // is the block's and must not be freed.
    const auto inBlock = [&block] {
        return std::shared_ptr<const Texture2D>(new (block) Texture2D(8, 8),
                                                [](const Texture2D* photo) { photo->~Texture2D(); });
    };
    image->texture = inBlock();
    Step(2);
    // The first photo has to go before the second is built. A plain assignment would build over
    // the living one and then run the old deleter on the new photo, at the same address.
    image->texture.reset();
    image->texture = inBlock();
    // Address and size match the photo drawn before, so a comparison by pointer alone would count
    // 0 here.
    EXPECT_EQ(PresentsOver(1), 1);
    EXPECT_EQ(PresentsOver(5), 0);
    image->texture.reset();  // before the block goes
}
