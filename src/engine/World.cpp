#include "engine/World.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

namespace {
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;  // process-wide, so ids from an ended engine never match
    return ++serial;
}
}  // namespace

World::World() = default;
World::~World() { DestroyAll(false); }

// --- creation -------------------------------------------------------------------------------

GameObject* World::Create(std::string name, Transform* parent) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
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
    roots.push_back(object);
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

void World::OnComponentAdded(Component* component) {
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    if (!behaviour) return;
    behaviour->listIndex = behaviours.size();
    behaviours.push_back(behaviour);
    if (buildDepth > 0) pendingWake.push_back(behaviour);
    else Wake(*behaviour);
}

void World::EndBuild() {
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
        behaviour.awoken = true;
        behaviour.Awake();
    }
    UpdateLiveState(behaviour);
}

// --- activation -----------------------------------------------------------------------------

void World::OnParentChanged(GameObject& object) {
    if (object.transform.Parent()) RemoveRoot(&object);
    else if (std::find(roots.begin(), roots.end(), &object) == roots.end()) roots.push_back(&object);
    RefreshActive(object);
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf == active) return;
    object.activeSelf = active;
    RefreshActive(object);
}

void World::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform.Parent();
    const bool active = object.activeSelf && (!parent || parent->gameObject->activeInHierarchy);
    if (active == object.activeInHierarchy) return;
    object.activeInHierarchy = active;
    for (const auto& component : object.components)
        if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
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
    if (live) {
        behaviour.OnEnable();
    } else {
        behaviour.OnDisable();
    }
}

// --- frame steps ----------------------------------------------------------------------------

void World::RunStarts() {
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
        Behaviour* b = behaviours[i];
        if (b && b->started && b->live) b->Update();
    }
}

void World::RunLateUpdates() {
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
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
    object.destroying = true;
    destroyQueue.push_back(object.id);
}

void World::DestroyMarked() {
    while (!destroyQueue.empty()) {  // an OnDestroy may mark more
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue);
        for (ObjectId id : queue)
            if (GameObject* object = Resolve(id)) DestroyNow(*object);
    }
    if (needsCompact) Compact();
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
    out.push_back(&object);
    for (Transform* child : object.transform.Children()) CollectSubtree(*child->gameObject, out);
}

void World::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) o->destroying = true;
    for (GameObject* o : subtree)
        for (const auto& component : o->components)
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
                UpdateLiveState(*b);
                if (b->awoken) b->OnDestroy();
            }
    if (object.transform.parent) object.transform.DetachFromParent();
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (const auto& component : o->components)
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) behaviours[b->listIndex] = nullptr;
        RemoveRoot(o);
        const std::uint32_t index = o->id.index;
        slots[index].serial = 0;
        freeSlots.push_back(index);
        --liveCount;
        slots[index].object.reset();
    }
    needsCompact = true;
}

void World::DestroyAll(bool keepPersistent) {
    const std::vector<GameObject*> current = roots;
    for (GameObject* root : current)
        if (!(keepPersistent && root->persistent) && Resolve(root->id)) DestroyNow(*root);
    Compact();
}

void World::RemoveRoot(GameObject* object) {
    auto it = std::find(roots.begin(), roots.end(), object);
    if (it != roots.end()) roots.erase(it);
}

void World::Compact() {
    std::erase(behaviours, nullptr);
    for (std::size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->listIndex = i;
    needsCompact = false;
}

}  // namespace engine
