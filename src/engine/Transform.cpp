/*
 * Keeps the parent and child links of the scene tree and converts between local and world
 * placement. Only local values are stored as truth; world position, rotation and scale are worked
 * out through the parents on request, and world setters turn their argument into local values.
 * Matrices are cached per transform and checked against the parents by stamp.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World placement must be read before relinking, since it depends on the old parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();
    DetachFromParent();
    parent = newParent;
    if (parent) parent->children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3. An
        // axis where the parent is 0 can't be divided, so it takes the world scale as is.
        localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    gameObject->OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent) return 0;
    const auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so index counts places among the other siblings and size() means
    // the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    Engine::Current().world.OnOrderChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent ? parent->children.size() : 0)); }

// Searches depth first along the path and backtracks: for "a/b" with two children named "a", the
// second is tried when the first has no "b".
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->gameObject->name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == ancestor) return true;
    return false;
}

// Applied to a point, this scales first, then rotates, then translates.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

// Checks the chain up to the root on each call, but multiplies matrices only where something
// changed. A rebuilt parent gets a new stamp, say 8 instead of 5; its child still holds
// parentStamp 5, so it rebuilds too, and so on down as each is asked.
const Transform::WorldCache& Transform::CurrentWorld() const {
    static std::uint64_t lastStamp = 0;
    const WorldCache* above = parent ? &parent->CurrentWorld() : nullptr;
    const std::uint64_t aboveStamp = above ? above->stamp : 0;
    // The local fields are public and can change without notice, so they are compared by value.
    // The parent pointer is compared as well as its stamp, to catch a move to another parent.
    if (world.stamp != 0 && world.parent == parent && world.parentStamp == aboveStamp &&
        world.position == localPosition && world.rotation == localRotation && world.scale == localScale)
        return world;
    world.matrix = above ? above->matrix * LocalMatrix() : LocalMatrix();
    world.position = localPosition;
    world.rotation = localRotation;
    world.scale = localScale;
    world.parent = parent;
    world.parentStamp = aboveStamp;
    world.stamp = ++lastStamp;
    return world;
}

const glm::mat4& Transform::LocalToWorld() const { return CurrentWorld().matrix; }

glm::vec3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(glm::vec3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(glm::quat world) {
    // Solves parent * local = world for local; quaternion products don't commute, so the inverse
    // must stand on the left.
    localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

glm::vec3 Transform::LossyScale() const { return parent ? parent->LossyScale() * localScale : localScale; }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

// Undoes each level's placement in turn rather than inverting the whole matrix: a parent
// flattened to a zero scale on one axis (a grid pressed onto the screen plane) keeps the other
// axes invertible, and the flat axis reads 0.
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    // Goes to the root first, then undoes translation, rotation and scale at each level on the way
    // down. Without parent or rotation, world x 5 at localPosition 1 and scale 2 gives (5 - 1) / 2
    // = 2.
    const glm::vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const glm::vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
    auto divide = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {divide(unrotated.x, localScale.x), divide(unrotated.y, localScale.y), divide(unrotated.z, localScale.z)};
}

namespace {
// The angle of the rotated x axis: stable for screen-plane rotations, where Euler decompositions
// may flip to an equivalent (180, 180, z - 180) triple.
float AngleAboutZ(glm::quat q) {
    // A quarter turn takes the x axis to (0, 1, 0), and atan2(1, 0) gives 90. Results lie within
    // -180 to 180, so 270 reads back as -90.
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}
}  // namespace

float Transform::LocalEulerZ() const { return AngleAboutZ(localRotation); }

void Transform::SetLocalEulerZ(float degrees) {
    // Replaces the whole rotation, dropping any tilt about x or y.
    localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

float Transform::EulerZ() const { return AngleAboutZ(Rotation()); }

}  // namespace engine
