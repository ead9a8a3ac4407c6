#pragma once
// A box collider of a size centred on its object's position (plus offset).
#include "engine/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{1.0f};  // local units

protected:
    bool ContainsLocal(glm::vec2 local) const override;
};

}  // namespace engine
