#include "engine/World.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
// Counts from 1, which leaves 0 free to mark an emptied slot.
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;  // process-wide, so ids from an ended engine never match
    return ++serial;
}

std::uint64_t NextVersion() {
    static std::uint64_t version = 0;  // process-wide, so a cache made for another world never matches
    return ++version;
}
}  // namespace

World::World() : version(NextVersion()) {}
// The body runs before the members are destroyed, so OnDisable and OnDestroy still find the slots
// and lists in place.
World::~World() { DestroyAll(false); }

// --- creation -------------------------------------------------------------------------------

GameObject* World::Create(std::string name, Transform* parent) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        // Reusing an index is sound because the slot gets a fresh serial below: an old id with the
        // same index no longer resolves.
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.serial = NextSerial();
    slot.object.reset(new GameObject(std::move(name), ObjectId{index, slot.serial}));
    GameObject* object = slot.object.get();
    ++liveCount;
    // Every object starts as a root; OnParentChanged takes it off that list once it has a parent.
    AddRoot(object);
    Changed();
    if (parent) object->transform.SetParent(parent, false);
    return object;
}

GameObject* World::Resolve(ObjectId id) const {
    if (id.IsEmpty() || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.serial == id.serial ? slot.object.get() : nullptr;
}

GameObject* World::Find(std::string_view name) const {
    for (const Slot& slot : slots)
        if (slot.object && slot.object->activeInHierarchy && slot.object->name == name) return slot.object.get();
    return nullptr;
}

void World::OnComponentAdded(Component* component, bool lateUpdates) {
    Changed();
    auto* behaviour = ComponentCast<Behaviour>(component);
    if (!behaviour) return;
    behaviour->listIndex = behaviours.size();
    behaviours.push_back(behaviour);
    if (lateUpdates) {
        behaviour->lateIndex = lateBehaviours.size();
        lateBehaviours.push_back(behaviour);
    }
    // Inside a build the behaviour is listed at once but not woken, so its fields can still be
    // filled in before Awake.
    if (buildDepth > 0) pendingWake.push_back(behaviour);
    else Wake(*behaviour);
}

void World::EndBuild() {
    // Builds nest: only the outermost EndBuild wakes what was gathered.
    if (--buildDepth > 0) return;
    std::vector<Behaviour*> waking;
    waking.swap(pendingWake);  // builds started by an Awake wake on their own
    for (Behaviour* b : waking)
        if (b && Resolve(b->gameObject->Id())) Wake(*b);
}

// Awake waits until the object is first active; OnEnable follows whenever it goes live.
void World::Wake(Behaviour& behaviour) {
    if (!behaviour.gameObject->activeInHierarchy || buildDepth > 0) return;
    if (!behaviour.awoken) {
        // Set before the call, so an Awake that leads back here, by toggling its own behaviour for
        // instance, does not run twice.
        behaviour.awoken = true;
        behaviour.Awake();
    }
    // Awake runs even for a disabled behaviour; only OnEnable needs the enabled flag. The flags
    // are read afresh here because Awake may have changed them.
    UpdateLiveState(behaviour);
}

// --- activation -----------------------------------------------------------------------------

void World::OnParentChanged(GameObject& object) {
    if (object.transform.Parent()) RemoveRoot(&object);
    else AddRoot(&object);
    Changed();
    RefreshActive(object);
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf == active) return;
    object.activeSelf = active;
    RefreshActive(object);
}

void World::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform.Parent();
    // An object is active only if its own flag and all its ancestors' are set. Switching on a
    // child under an inactive parent changes activeSelf but not this result, so the next line
    // returns and the subtree is left alone.
    const bool active = object.activeSelf && (!parent || parent->gameObject->activeInHierarchy);
    if (active == object.activeInHierarchy) return;
    object.activeInHierarchy = active;
    Changed();
    for (const auto& component : object.components)
        if (auto* b = ComponentCast<Behaviour>(component.get())) {
            if (active) {
                Wake(*b);
            } else {
                UpdateLiveState(*b);
                Engine::Current().scheduler.StopAll(b);  // an inactive object runs no routines
            }
        }
    const std::vector<Transform*> children = object.transform.Children();  // a step may reparent
    for (Transform* child : children) RefreshActive(*child->gameObject);
}

void World::SetBehaviourEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour.enabled == enabled) return;
    behaviour.enabled = enabled;
    if (enabled) Wake(behaviour);
    else UpdateLiveState(behaviour);
}

void World::UpdateLiveState(Behaviour& behaviour) {
    const bool live = behaviour.awoken && behaviour.enabled && behaviour.gameObject->activeInHierarchy &&
                      !behaviour.gameObject->destroying;
    if (live == behaviour.live) return;
    behaviour.live = live;
    if (live && !behaviour.started) ++startsDue;
    if (live) {
        behaviour.OnEnable();
    } else {
        if (behaviour.ownOnDisable) behaviour.OnDisable();
    }
}

// --- frame steps ----------------------------------------------------------------------------

void World::RunStarts() {
    if (startsDue == 0) return;
    startsDue = 0;  // those going live from here on count for the next walk
    // The size is fixed up front, so behaviours added by a Start wait for the next walk; entries
    // are read by index because such an addition may reallocate the list.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (!b || b->started || !b->live) continue;
        b->started = true;
        b->Start();
    }
}

void World::RunUpdates() {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        // At i = 0 this asks for entry 48, so the object is on its way into the cache when the
        // walk reaches it; the bound keeps the read inside the list.
        if (i + kPrefetchAhead < count) __builtin_prefetch(behaviours[i + kPrefetchAhead]);
        Behaviour* b = behaviours[i];
        if (b && b->started && b->live) b->Update();
    }
}

void World::RunLateUpdates() {
    const std::size_t count = lateBehaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = lateBehaviours[i];
        if (b && b->started && b->live) b->LateUpdate();
    }
}

void World::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& call) {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = behaviours[i]; b && b->live) call(*b);
}

// --- destruction ----------------------------------------------------------------------------

void World::MarkDestroy(GameObject& object) {
    if (object.destroying) return;
    // Marking calls nothing by itself: OnDisable and OnDestroy follow when DestroyMarked reaches
    // the object. The check above keeps it from being queued twice.
    object.destroying = true;
    destroyQueue.push_back(object.id);
}

void World::DestroyMarked() {
    while (!destroyQueue.empty()) {  // an OnDestroy may mark more
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue);
        // A marked child may already have gone with its marked parent; its id then no longer
        // resolves and is passed over.
        for (ObjectId id : queue)
            if (GameObject* object = Resolve(id)) DestroyNow(*object);
    }
    if (needsCompact) Compact();
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
    out.push_back(&object);
    for (Transform* child : object.transform.Children()) CollectSubtree(*child->gameObject, out);
}

// The subtree is gathered on a stack kept by the world (a destroy from an OnDestroy stacks its
// own above), so ending a scene of many roots allocates nothing per root.
void World::DestroyNow(GameObject& object) {
    const std::size_t first = ending.size();
    CollectSubtree(object, ending);
    const std::size_t last = ending.size();
    for (std::size_t i = first; i < last; ++i) ending[i]->destroying = true;
    for (std::size_t i = first; i < last; ++i) EndBehaviours(*ending[i]);
    if (object.transform.parent) object.transform.DetachFromParent();
    RemoveRoot(&object);  // the only root of the subtree
    Changed();
    for (std::size_t i = last; i-- > first;) Free(*ending[i]);
    ending.resize(first);
    needsCompact = true;
}

// A destroyed object's behaviours go dead (OnDisable where they were live), then OnDestroy where
// Awake ran, and leave the walks' lists (which skip them from their OnDisable on anyway).
void World::EndBehaviours(GameObject& object) {
    if (!object.HasKind(Component::kBehaviour)) return;
    for (const auto& component : object.components)
        if (auto* b = ComponentCast<Behaviour>(component.get())) {
            UpdateLiveState(*b);
            if (b->awoken && b->ownOnDestroy) b->OnDestroy();
            behaviours[b->listIndex] = nullptr;
            if (b->lateIndex != Behaviour::kNoLateStep) lateBehaviours[b->lateIndex] = nullptr;
        }
}

void World::Free(GameObject& object) {
    const std::uint32_t index = object.id.index;
    slots[index].serial = 0;
    freeSlots.push_back(index);
    --liveCount;
    slots[index].object.reset();
}

// The roots' ids are copied (an OnDestroy may make or end roots, and a new one may take the place
// of one that ended) into a list whose room is kept for the next scene; a teardown begun inside
// this one copies into a list of its own.
void World::DestroyAll(bool keepPersistent) {
    std::vector<ObjectId> current;
    current.swap(spareRoots);
    CloseRootHoles();
    current.assign(rootIds.begin(), rootIds.end());
    for (const ObjectId id : current)
        if (GameObject* root = Resolve(id); root && !(keepPersistent && root->persistent)) DestroyNow(*root);
    current.clear();
    spareRoots.swap(current);
    CloseRootHoles();  // now, while only the kept roots stand, not when the next scene's are read
    Compact();
}

const std::vector<GameObject*>& World::Roots() const {
    CloseRootHoles();
    return roots;
}

void World::CloseRootHoles() const {
    if (!rootHoles) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (!roots[i]) continue;
        roots[kept] = roots[i];
        rootIds[kept] = rootIds[i];
        roots[kept]->rootIndex = kept;
        ++kept;
    }
    roots.resize(kept);
    rootIds.resize(kept);
    rootHoles = false;
}

void World::AddRoot(GameObject* object) {
    if (object->rootIndex != GameObject::kNotRoot) return;
    object->rootIndex = roots.size();
    roots.push_back(object);
    rootIds.push_back(object->id);
}

void World::RemoveRoot(GameObject* object) {
    if (object->rootIndex == GameObject::kNotRoot) return;
    roots[object->rootIndex] = nullptr;
    object->rootIndex = GameObject::kNotRoot;
    rootHoles = true;
}

void World::Changed() { version = NextVersion(); }

void World::Compact() {
    // Erasing shifts the later entries, so this belongs between walks, and the stored indexes are
    // rewritten because DestroyNow clears entries through them.
    std::erase(behaviours, nullptr);
    for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->listIndex = i;
    std::erase(lateBehaviours, nullptr);
    for (std::size_t i = 0; i < lateBehaviours.size(); ++i) lateBehaviours[i]->lateIndex = i;
    needsCompact = false;
}

}  // namespace engine
