/*
 * Keeps named snapshot functions in one map and calls them all to build a JSON object. Each
 * registration gets a fresh token; a scoped Handle carries its name and token, and erases the
 * entry only while both still match.
 */
#include "engine/StateRegistry.h"

#include <map>
#include <utility>

namespace engine {

namespace {

struct Entry {
    StateRegistry::Snapshotter snapshot;
    std::uint64_t token;
};

// Built on first use, so registering during static initialisation finds a ready map.
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

std::uint64_t nextToken = 1;

std::uint64_t Add(std::string name, StateRegistry::Snapshotter snapshot) {
    const std::uint64_t token = nextToken++;
    Entries().insert_or_assign(std::move(name), Entry{std::move(snapshot), token});
    return token;
}

}  // namespace

StateRegistry::Handle::Handle(Handle&& other) noexcept
    : name(std::move(other.name)), token(std::exchange(other.token, 0)) {}

StateRegistry::Handle& StateRegistry::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        Reset();
        name = std::move(other.name);
        token = std::exchange(other.token, 0);
    }
    return *this;
}

StateRegistry::Handle::~Handle() {
    Reset();
}

void StateRegistry::Handle::Reset() {
    if (token == 0) return;
    const auto found = Entries().find(name);
    // If token 1 registered a name and token 2 then replaced it, resetting the first handle leaves
    // the second entry alone.
    if (found != Entries().end() && found->second.token == token) Entries().erase(found);
    token = 0;
}

void StateRegistry::Register(std::string name, Snapshotter snapshot) {
    Add(std::move(name), std::move(snapshot));
}

StateRegistry::Handle StateRegistry::RegisterScoped(std::string name, Snapshotter snapshot) {
    // Copies name, since the handle needs it afterwards.
    const std::uint64_t token = Add(name, std::move(snapshot));
    return Handle(std::move(name), token);
}

void StateRegistry::Unregister(const std::string& name) {
    Entries().erase(name);
}

bool StateRegistry::IsRegistered(const std::string& name) {
    return Entries().contains(name);
}

nlohmann::json StateRegistry::Snapshot() {
    nlohmann::json state = nlohmann::json::object();
    // A snapshotter must not unregister its own entry: that would invalidate this iteration.
    for (const auto& [name, entry] : Entries()) state[name] = entry.snapshot();
    return state;
}

}  // namespace engine
