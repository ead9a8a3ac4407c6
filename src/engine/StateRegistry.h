#pragma once
// A registry of plain-data state for the automation driver: each live controller or static class
// registers a function that describes its state as JSON under the name the code knows it by.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class StateRegistry {
public:
    using Snapshotter = std::function<nlohmann::json()>;

    // Unregisters its entry when it ends, unless a later registration took the name meanwhile.
    class Handle {
    public:
        Handle() = default;
        Handle(Handle&& other) noexcept;
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle();
        void Reset();  // unregisters now

    private:
        friend class StateRegistry;
        Handle(std::string name, std::uint64_t token) : name(std::move(name)), token(token) {}
        std::string name;
        std::uint64_t token = 0;  // 0: holds nothing
    };

    StateRegistry() = delete;

    static void Register(std::string name, Snapshotter snapshot);  // replaces an entry of that name
    [[nodiscard]] static Handle RegisterScoped(std::string name, Snapshotter snapshot);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);
    static nlohmann::json Snapshot();  // {name: its snapshot} for every entry
};

}  // namespace engine
