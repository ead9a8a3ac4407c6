#pragma once
// Placement of a scene object: local position, rotation and scale under an optional parent.
// The world matrix is kept between calls and made again when this transform's local values,
// its parent or anything above it changed, so it is never stale and rarely recomputed.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* const gameObject;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // Hierarchy
    Transform* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    Transform* GetChild(std::size_t index) const { return children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);  // keeps world placement by default
    int GetSiblingIndex() const;                    // position among the parent's children
    void SetSiblingIndex(int index);                // moves among the parent's children (clamped)
    void SetAsLastSibling();                        // moves to the end: drawn after its siblings
    Transform* Find(std::string_view path) const;  // child by name, "a/b" for deeper ones; null if absent
    bool IsChildOf(const Transform* ancestor) const;  // true for itself and its descendants

    // World placement
    glm::mat4 LocalMatrix() const;
    const glm::mat4& LocalToWorld() const;
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 world);
    glm::quat Rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 LossyScale() const;                       // world scale, ignoring shear
    glm::vec3 TransformPoint(glm::vec3 local) const;    // local to world
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    // 2D helpers: rotation about the screen's z axis in degrees
    float LocalEulerZ() const;
    void SetLocalEulerZ(float degrees);
    float EulerZ() const;
    void SetLocalPositionXY(glm::vec2 xy) { localPosition = {xy.x, xy.y, localPosition.z}; }

private:
    friend class World;
    void DetachFromParent();

    // The world matrix as last made, with what it was made from; stamps never repeat.
    struct WorldCache {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;  // 0: not made yet
        glm::mat4 matrix{1.0f};
    };
    const WorldCache& CurrentWorld() const;

    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable WorldCache world;
};

}  // namespace engine
