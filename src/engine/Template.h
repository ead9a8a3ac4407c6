#pragma once
// A template: a function that builds an object tree, plus the template's own placement.
// Instantiating builds a fresh tree (no copy of live components) and applies that placement.
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;  // adds components and children to root
    glm::vec3 position{0.0f};                     // world position of a new copy
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};   // world rotation of a new copy
    glm::vec3 scale{1.0f};                        // local scale of a new copy

    GameObject* Instantiate(Transform* parent = nullptr) const;  // last child of parent
    GameObject* Instantiate(glm::vec3 worldPosition, glm::quat worldRotation, Transform* parent = nullptr) const;
};

}  // namespace engine
