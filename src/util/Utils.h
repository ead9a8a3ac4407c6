#pragma once
// Shared scene helpers.
namespace engine {
class GameObject;
class Transform;
struct Template;
}  // namespace engine

namespace MyFunctions {

class Utils {
public:
    // A copy of the template at the template's world position and rotation, the last child of
    // parentTransform (keeping that world position), with the template's local scale.
    static engine::GameObject* SpawnObject(const engine::Template& objToSpawn, engine::Transform* parentTransform);
    // Destroys every child at the end of the frame: code later in this frame still counts them.
    static void DeleteAllChilds(engine::GameObject* parentObj);
};

}  // namespace MyFunctions
