#pragma once
// An engine event with listeners. A listener given an owner never runs once that owner is
// destroyed; listeners added or removed while the event runs take effect for the next run.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Ref.h"

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    ListenerId AddListener(std::function<void(Args...)> call) { return Add({}, false, std::move(call)); }
    ListenerId AddListener(ObjectRef owner, std::function<void(Args...)> call) {
        return Add(owner, true, std::move(call));
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    bool HasListener(ListenerId id) const {
        return std::any_of(listeners.begin(), listeners.end(), [id](const Listener& l) { return l.id == id; });
    }
    std::size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) {
        std::erase_if(listeners, [](const Listener& l) { return l.owned && !l.owner; });
        const std::vector<Listener> snapshot = listeners;
        for (const Listener& l : snapshot) {
            if (!HasListener(l.id) || (l.owned && !l.owner)) continue;  // removed or ended meanwhile
            l.call(args...);
        }
    }

private:
    struct Listener {
        ListenerId id;
        ObjectRef owner;
        bool owned;
        std::function<void(Args...)> call;
    };
    // Listeners whose owner has gone are dropped here too, so an event that outlives scenes
    // does not gather them until it next runs.
    ListenerId Add(ObjectRef owner, bool owned, std::function<void(Args...)> call) {
        std::erase_if(listeners, [](const Listener& l) { return l.owned && !l.owner; });
        listeners.push_back({nextId, owner, owned, std::move(call)});
        return nextId++;
    }

    std::vector<Listener> listeners;
    ListenerId nextId = 1;
};

}  // namespace engine
