/*
 * Makes the object persistent before asking, so a late answer finds it alive.
 */
#include "services/ServiceStart.h"

#include "engine/GameObject.h"

namespace services {

void ServiceStart::Start() {
    engine::GameObject::DontDestroyOnLoad(gameObject);
    Ask();
}

}  // namespace services
