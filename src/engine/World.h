#pragma once
// The registry of live scene objects and the walker of their lifecycle steps.
// Structural changes during a walk are safe: destruction is deferred to the end of the frame
// (or, for destroy-now, leaves an empty entry that the walk skips), and behaviours created
// during a walk get their first step in the next frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LayoutPass.h"
#include "engine/ObjectId.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

class World {
public:
    // How many entries ahead the per-frame walks ask memory for the objects they will visit:
    // behaviours and rects lie scattered, and at 100,000 objects 16 was too short for its latency.
    static constexpr std::size_t kPrefetchAhead = 48;

    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    GameObject* Create(std::string name, Transform* parent);
    GameObject* Resolve(ObjectId id) const;  // null once destroyed
    GameObject* Find(std::string_view name) const;  // first active object of that name
    const std::vector<GameObject*>& Roots() const;  // top-level objects, creation order
    // Changes whenever objects, components, activity or order change; never repeats, across worlds.
    std::uint64_t Version() const { return version; }
    std::size_t ObjectCount() const { return liveCount; }
    LayoutPass& Layout() { return layout; }  // the interface layout pass, with its plan of this world

    // Objects made between BeginBuild and EndBuild (a scene, a template) wake together at the end,
    // so their fields are all set before any Awake runs.
    void BeginBuild() { ++buildDepth; }
    void EndBuild();

    void OnComponentAdded(Component* component, bool lateUpdates);  // lateUpdates: a behaviour with a late step
    void OnParentChanged(GameObject& object);
    void OnOrderChanged() { Changed(); }  // siblings reordered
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
    void EndBehaviours(GameObject& object);
    void Free(GameObject& object);  // takes its slot back and deletes it
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);  // leaves a hole, closed when the roots are next read
    void CloseRootHoles() const;
    void Changed();
    void Compact();

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    mutable std::vector<GameObject*> roots;  // null where a root left since the last read
    mutable std::vector<ObjectId> rootIds;   // beside them: a teardown reads no object to copy them
    mutable bool rootHoles = false;
    std::vector<Behaviour*> behaviours;  // creation order; null where destroyed
    std::vector<Behaviour*> lateBehaviours;  // those with a late step, the same way
    std::size_t startsDue = 0;  // behaviours gone live before their first step, since the last start walk
    std::vector<Behaviour*> pendingWake;
    std::vector<ObjectId> destroyQueue;
    std::vector<GameObject*> ending;  // the subtrees being destroyed, innermost call last
    std::vector<ObjectId> spareRoots;  // room for the roots a teardown ends
    std::size_t liveCount = 0;
    int buildDepth = 0;
    bool needsCompact = false;
    std::uint64_t version;
    LayoutPass layout;
};

}  // namespace engine
