/*
 * Builds small hierarchies of objects, takes them through frames, switching on and off, and
 * teardown, and compares the callbacks they receive with an exact ordered list. Probes write lines
 * such as "a.Update" into one journal that the test reads back. Step() runs the frames, so what is
 * expected before a Step has to happen inside the call that caused it. Tests about later frames
 * clear the journal first, which keeps the wake and start lines out of their lists.
 */
#include <gmock/gmock.h>

#include "engine/Template.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using engine::GameObject;
using ::testing::ElementsAre;

class Lifecycle : public EngineFixture {
protected:
    // The object and its probe share the tag, so the object can be found by the name its journal
    // lines carry. With no parent, or an active one, Awake and OnEnable are already in the journal
    // when this returns.
    Probe* MakeProbe(const std::string& tag, engine::Transform* parent = nullptr) {
        return GameObject::Create(tag, parent)->AddComponent<Probe>(journal, tag);
    }
    // One journal for all probes of a test, so the order between objects shows and not just the
    // order within one.
    Journal journal;
};

TEST_F(Lifecycle, AnObjectMadeOutsideABuildWakesAtOnceAndStartsOnTheNextFrame) {
    MakeProbe("a");
    EXPECT_THAT(journal.lines, ElementsAre("a.Awake", "a.OnEnable"));
    Step();
    EXPECT_THAT(journal.lines, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, ObjectsOfOneBuildWakeTogetherAfterTheirFieldsAreSet) {
    engine::Template tpl{.name = "t", .build = [this](GameObject& root) {
                             Probe* p = root.AddComponent<Probe>(journal, "first");
                             // Marks the moment between adding the component and renaming it. It
                             // comes first in the expected list, so adding a component inside a
                             // build does not wake it, and the later lines carry the new name.
                             journal.Add("fields set");
                             p->name = "renamed";
                         }};
    tpl.Instantiate();
    EXPECT_THAT(journal.lines, ElementsAre("fields set", "renamed.Awake", "renamed.OnEnable"));
}

TEST_F(Lifecycle, UpdatesRunInCreationOrder) {
    MakeProbe("a");
    MakeProbe("b");
    MakeProbe("c");
    journal.Clear();
    // Uses up the first frame, whose Start lines would otherwise mix with the updates.
    Step();
    journal.Clear();
    Step();
    // The frame goes step by step, not object by object: the last Update comes before the first
    // LateUpdate.
    EXPECT_THAT(journal.lines, ElementsAre("a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                                           "c.LateUpdate"));
}

TEST_F(Lifecycle, AnInactiveObjectWakesOnlyWhenFirstActivated) {
    GameObject* parent = GameObject::Create("parent");
    // Has to come before the child is made, since a child under an active parent would wake inside
    // MakeProbe.
    parent->SetActive(false);
    MakeProbe("child", &parent->transform);
    Step(2);
    EXPECT_TRUE(journal.lines.empty());
    parent->SetActive(true);
    // Waking happens inside SetActive, without a Step. Start is absent because it waits for a
    // frame.
    EXPECT_THAT(journal.lines, ElementsAre("child.Awake", "child.OnEnable"));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildrenAndReactivatingEnablesThemAgain) {
    GameObject* parent = GameObject::Create("parent");
    Probe* child = MakeProbe("child", &parent->transform);
    Step();
    journal.Clear();
    parent->SetActive(false);
    // Only the effective state follows the parent. The child's own flag stays true, so it comes
    // back when the parent does.
    EXPECT_FALSE(child->gameObject->ActiveInHierarchy());
    EXPECT_TRUE(child->gameObject->ActiveSelf());
    Step();
    parent->SetActive(true);
    Step();
    // The frame run while the parent was off adds no line, and coming back repeats OnEnable but
    // neither Awake nor Start.
    EXPECT_THAT(journal.lines, ElementsAre("child.OnDisable", "child.OnEnable", "child.Update", "child.LateUpdate"));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    Probe* a = MakeProbe("a");
    Probe* b = MakeProbe("b");
    a->BindMethod("kill b", [b] { GameObject::Destroy(b->gameObject); });
    Step();
    journal.Clear();
    // Taken while b is alive. After the Step the raw pointer b dangles, while the reference can
    // still be asked whether its object exists.
    const engine::ObjectRef bRef = b->gameObject;
    a->CallMethod("kill b");
    Step();
    // Destroy only marks the object: b still gets its whole frame, and its end follows the last
    // LateUpdate of all objects.
    EXPECT_THAT(journal.lines, ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable",
                                           "b.OnDestroy"));
    EXPECT_FALSE(bRef);
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildren) {
    GameObject* parent = GameObject::Create("parent");
    MakeProbe("child", &parent->transform);
    const engine::ObjectRef childRef = parent->transform.GetChild(0)->gameObject;
    GameObject::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_THAT(journal.lines, ElementsAre("child.Awake", "child.OnEnable", "child.OnDisable", "child.OnDestroy"));
    // The parent has no probe and so leaves no journal line; the count shows that it went too.
    EXPECT_EQ(engine.world.ObjectCount(), 0u);
}

TEST_F(Lifecycle, ABehaviourMadeDuringUpdateStartsOnTheNextFrame) {
    Probe* maker = MakeProbe("maker");
    Step();
    maker->BindMethod("make", [this] { MakeProbe("late"); });
    journal.Clear();
    maker->CallMethod("make");
    Step();
    // Start of the new probe precedes even the Update of the older maker, because waiting starts
    // run before the frame's first update.
    EXPECT_THAT(journal.lines,
                ElementsAre("late.Awake", "late.OnEnable", "late.Start", "maker.Update", "late.Update",
                            "maker.LateUpdate", "late.LateUpdate"));
}

TEST_F(Lifecycle, ADisabledBehaviourIsNotUpdatedAndStartsWhenEnabled) {
    Probe* p = MakeProbe("p");
    // Disabled after waking but before its first frame, so Start is still owed. It runs in the
    // first frame after enabling, and Awake is not repeated.
    p->SetEnabled(false);
    Step();
    EXPECT_THAT(journal.lines, ElementsAre("p.Awake", "p.OnEnable", "p.OnDisable"));
    journal.Clear();
    p->SetEnabled(true);
    Step();
    EXPECT_THAT(journal.lines, ElementsAre("p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"));
}

TEST_F(Lifecycle, ApplicationNoticesReachLiveBehavioursOnly) {
    MakeProbe("live");
    MakeProbe("off")->SetEnabled(false);
    journal.Clear();
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    engine.NotifyFocus(false);
    engine.NotifyQuit();
    // The second notice must add nothing; the list below has a single Quit.
    engine.NotifyQuit();
    EXPECT_THAT(journal.lines, ElementsAre("live.Pause", "live.Resume", "live.Blur", "live.Quit"));
}

TEST_F(Lifecycle, FindReturnsActiveObjectsByName) {
    GameObject* a = GameObject::Create("Target");
    EXPECT_EQ(GameObject::Find("Target"), a);
    a->SetActive(false);
    // An inactive object gives the same nullptr as an unknown name, so a caller can't tell the two
    // apart.
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    EXPECT_EQ(GameObject::Find("Nothing"), nullptr);
}

TEST_F(Lifecycle, AStaleReferenceStaysEmptyWhenItsSlotIsReused) {
    GameObject* first = GameObject::Create("first");
    const engine::ObjectRef ref = first;
    const engine::Ref<Probe> probe = first->AddComponent<Probe>(journal, "p");
    GameObject::DestroyImmediate(first);
    GameObject* second = GameObject::Create("second");  // takes the freed slot
    // Without reuse of the index, the empty references below would prove little. With it, they
    // show that a reference tells the old occupant of a slot from the new one.
    EXPECT_EQ(second->Id().index, ref.Id().index);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
}

TEST_F(Lifecycle, ASceneChangeEndsTheRootsInCreationOrderAndKeepsThePersistentOnes) {
    MakeProbe("a");
    MakeProbe("a1", &GameObject::Find("a")->transform);
    Probe* kept = MakeProbe("kept");
    GameObject::DontDestroyOnLoad(kept->gameObject);
    MakeProbe("c");
    Step();
    journal.Clear();
    // With true, the object marked by DontDestroyOnLoad stays. A parent ends before its child, and
    // a whole subtree before the next root: a, a1, then c.
    engine.world.DestroyAll(true);
    EXPECT_THAT(journal.lines, ElementsAre("a.OnDisable", "a.OnDestroy", "a1.OnDisable", "a1.OnDestroy",
                                           "c.OnDisable", "c.OnDestroy"));
    GameObject* later = GameObject::Create("later");
    // The survivor keeps its place and a new root goes behind it.
    EXPECT_THAT(engine.world.Roots(), ElementsAre(kept->gameObject, later));
}

// An OnDestroy that ends another root at once and makes a new one, in the middle of a teardown
// of subtrees: each object ends once, in order, and the new root outlives the teardown.
class EndsAnotherAndMakesOne : public Probe {
public:
    EndsAnotherAndMakesOne(Journal& j, GameObject* other, GameObject*& madeOne)
        : Probe(j, "ender"), victim(other), made(madeOne) {}
    void OnDestroy() override {
        // Goes first so that the ender's own line is written before those of the victim.
        Probe::OnDestroy();
        // The victim is a later root that the running teardown has not reached yet, so the
        // teardown must cope with finding it gone.
        GameObject::DestroyImmediate(victim.Get());
        made = GameObject::Create("made during teardown");
    }
    engine::ObjectRef victim;
    GameObject*& made;  // the test's own: this behaviour is gone once the teardown ends
};

TEST_F(Lifecycle, ATeardownSurvivesAnOnDestroyThatEndsAndMakesRoots) {
    Probe* first = MakeProbe("first");
    MakeProbe("first.child", &first->transform());
    GameObject* enderRoot = GameObject::Create("ender root");
    Probe* victim = MakeProbe("victim");
    for (int i = 0; i < 40; ++i) MakeProbe("victim.child", &victim->transform());  // outgrows the kept stack
    GameObject* made = nullptr;
    // The ender sits below a root made before the victim, so the nested destroy strikes in the
    // middle of a subtree walk while the victim still lives.
    GameObject::Create("ender", &enderRoot->transform)
        ->AddComponent<EndsAnotherAndMakesOne>(journal, victim->gameObject, made);
    Probe* last = MakeProbe("last");
    const engine::ObjectRef victimRef = victim->gameObject, lastRef = last->gameObject;
    Step();
    journal.Clear();
    engine.world.DestroyAll(false);
    // Stops the test here if lines are missing, since the ranges below would otherwise run past
    // the journal's ends.
    ASSERT_GE(journal.lines.size(), 8u);
    EXPECT_THAT(std::vector(journal.lines.begin(), journal.lines.begin() + 8),
                ElementsAre("first.OnDisable", "first.OnDestroy", "first.child.OnDisable",
                            "first.child.OnDestroy", "ender.OnDisable", "ender.OnDestroy", "victim.OnDisable",
                            "victim.OnDestroy"));
    EXPECT_THAT(std::vector(journal.lines.end() - 2, journal.lines.end()),
                ElementsAre("last.OnDisable", "last.OnDestroy"));
    // Four probes up to the victim give 8 lines, its 40 children 80 and the last root 2, so 90.
    // "ender root" has no probe and adds none.
    EXPECT_EQ(journal.lines.size(), 8u + 2 * 40 + 2) << "every object ends exactly once";
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(lastRef);
    EXPECT_THAT(engine.world.Roots(), ElementsAre(made));
    EXPECT_EQ(engine.world.ObjectCount(), 1u);
}

TEST_F(Lifecycle, RootsKeepTheirOrderThroughDestroysAndReparenting) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    GameObject* d = GameObject::Create("d");
    GameObject::DestroyImmediate(b);
    c->transform.SetParent(&a->transform);
    EXPECT_THAT(engine.world.Roots(), ElementsAre(a, d));
    // A root that returns goes to the end, not to its old place: a, d, c instead of a, c, d.
    c->transform.SetParent(nullptr);
    EXPECT_THAT(engine.world.Roots(), ElementsAre(a, d, c));
    GameObject::Destroy(a);
    Step();
    EXPECT_THAT(engine.world.Roots(), ElementsAre(d, c));
}

namespace {
// Overrides nothing itself, so its LateUpdate comes from Probe. A test for the step that looked
// only at the most derived class would miss it.
struct InheritsItsLateStep : Probe {
    using Probe::Probe;
};
// The counterpart, with an Update but no LateUpdate anywhere below Behaviour, so it must leave
// just one line a frame.
struct UpdatesOnly : engine::Behaviour {
    explicit UpdatesOnly(Journal& j) : journal(j) {}
    void Update() override { journal.Add("only.Update"); }
    Journal& journal;
};
}  // namespace

TEST_F(Lifecycle, TheLateStepReachesEveryBehaviourThatHasOneInherited) {
    GameObject::Create("only")->AddComponent<UpdatesOnly>(journal);
    GameObject::Create("sub")->AddComponent<InheritsItsLateStep>(journal, "sub");
    Step();
    journal.Clear();
    Step();
    EXPECT_THAT(journal.lines, ElementsAre("only.Update", "sub.Update", "sub.LateUpdate"));
}
