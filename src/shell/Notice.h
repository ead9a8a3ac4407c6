#pragma once
// A short notice (no connection, no video): shown by activating its object, it hides itself
// after a while or when its button calls "Hide".
#include "engine/Behaviour.h"

namespace shell {

class Notice : public engine::Behaviour {
public:
    Notice();
    float autoHideSeconds = 2.5f;
    void OnEnable() override;
    void Hide();
};

}  // namespace shell
