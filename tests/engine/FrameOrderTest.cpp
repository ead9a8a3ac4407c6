// The frame order of ARCHITECTURE.md, observed through probes that record each step.
#include <gmock/gmock.h>

#include "engine/PrefsStore.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace engine;

namespace {

// Records one line for each stage of a frame in a shared journal and compares the whole sequence
// with the expected one. OrderProbe covers updates, its routine, a delayed call and a tween, a
// plain Probe on the victim covers disabling and destruction, and the renderer adds its own line.
// The first frame only starts things; the second is the one examined. The last test queues pointer
// events and notes what an update sees of them.
class OrderProbe : public Probe {
public:
    using Probe::Probe;
    Routine Waits() {
        for (;;) {
            co_await NextFrame{};
            journal.Add("routine");
            co_await EndOfFrame{};
            journal.Add("end of frame");
        }
    }
    void Start() override {
        StartCoroutine(Waits());
        // Invoke finds the call by this name, so the binding has to be made before the update that
        // asks for it.
        BindMethod("Call", [this] { journal.Add("delayed call"); });
    }
    void Update() override {
        journal.Add("update");
        // Acts once, in the examined frame. Both the delay and the tween's length are 0, so both
        // fall due within the frame that starts them.
        if (dieNext && !tweened) {
            tweened = true;
            Invoke("Call", 0);
            Tween::Move(transform(), {1, 0, 0}, 0).OnComplete([this] { journal.Add("tween"); });
        }
    }
    void LateUpdate() override {
        journal.Add("late");
        // Asked for before the victim's own LateUpdate, which still runs: the destruction waits
        // until after the end-of-frame routines.
        if (dieNext) GameObject::Destroy(victim);
    }
    bool tweened = false;
    bool dieNext = false;
    GameObject* victim = nullptr;
};

}  // namespace

class FrameOrder : public EngineFixture {
protected:
    Journal journal;  // outlives the probes, which the fixture destroys after the test
};

TEST_F(FrameOrder, StepsRunInTheDocumentedOrder) {
    OrderProbe* probe = GameObject::Create("probe")->AddComponent<OrderProbe>(journal, "p");
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>(journal, "victim");
    Step();  // first frame: Start, then the routine waits for the next frame
    // Drops the lines of the first frame, so that the list below holds one frame only.
    journal.Clear();
    probe->victim = victim;
    probe->dieNext = true;
    engine.Store().SetInt("k", 1);
    headless.SetRenderer([&](Engine&) { journal.Add("render"); });
    engine.RequestPresent();  // nothing on screen changes in this frame, and it is drawn all the same
    const std::int64_t before = Time::FrameCount();
    Step();
    using ::testing::ElementsAre;
    EXPECT_THAT(journal.lines,
                ElementsAre("update", "victim.Update", "routine", "delayed call", "tween", "late",
                            "victim.LateUpdate", "render", "end of frame", "victim.OnDisable", "victim.OnDestroy"));
    EXPECT_EQ(Time::FrameCount(), before + 1);
}

TEST_F(FrameOrder, InputOfAFrameIsSeenByThatFramesUpdates) {
    struct Reader : Behaviour {
        std::vector<std::string> seen;
        void Update() override {
            if (Input::GetPointerDown()) seen.push_back("down");
            if (Input::GetPointer()) seen.push_back("held");
            if (Input::GetPointerUp()) seen.push_back("up");
        }
    };
    Reader* reader = GameObject::Create("reader")->AddComponent<Reader>();
    headless.QueuePointer({PointerEvent::Phase::Down, {10, 10}});
    headless.QueuePointer({PointerEvent::Phase::Up, {10, 10}});
    Step();
    EXPECT_THAT(reader->seen, ::testing::ElementsAre("down", "up"));  // a tap within one frame is never held
    reader->seen.clear();
    headless.QueuePointer({PointerEvent::Phase::Down, {10, 10}});
    // The first of these frames gives "down" and "held", the second "held" alone. The frame of the
    // release gives "up" without "held".
    Step(2);
    headless.QueuePointer({PointerEvent::Phase::Up, {20, 10}});
    Step();
    EXPECT_THAT(reader->seen, ::testing::ElementsAre("down", "held", "held", "up"));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(20, 10));
}
