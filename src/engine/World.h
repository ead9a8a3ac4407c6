#pragma once
// The registry of live scene objects and the walker of their lifecycle steps.
// Structural changes during a walk are safe: destruction is deferred to the end of the frame
// (or, for destroy-now, leaves an empty entry that the walk skips), and behaviours created
// during a walk get their first step in the next frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ObjectId.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    GameObject* Create(std::string name, Transform* parent);
    GameObject* Resolve(ObjectId id) const;  // null once destroyed
    GameObject* Find(std::string_view name) const;  // first active object of that name
    const std::vector<GameObject*>& Roots() const { return roots; }  // top-level objects, creation order
    std::size_t ObjectCount() const { return liveCount; }

    // Objects made between BeginBuild and EndBuild (a scene, a template) wake together at the end,
    // so their fields are all set before any Awake runs.
    void BeginBuild() { ++buildDepth; }
    void EndBuild();

    void OnComponentAdded(Component* component);
    void OnParentChanged(GameObject& object);
    void SetActive(GameObject& object, bool active);
    void SetBehaviourEnabled(Behaviour& behaviour, bool enabled);
    void MarkDestroy(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyAll(bool keepPersistent);  // scene change (true) or shutdown (false)

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void DestroyMarked();
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& call);  // application notices

private:
    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint64_t serial = 0;
    };

    void RefreshActive(GameObject& object);
    void Wake(Behaviour& behaviour);
    void UpdateLiveState(Behaviour& behaviour);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
    void RemoveRoot(GameObject* object);
    void Compact();

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<GameObject*> roots;
    std::vector<Behaviour*> behaviours;  // creation order; null where destroyed
    std::vector<Behaviour*> pendingWake;
    std::vector<ObjectId> destroyQueue;
    std::size_t liveCount = 0;
    int buildDepth = 0;
    bool needsCompact = false;
};

}  // namespace engine
